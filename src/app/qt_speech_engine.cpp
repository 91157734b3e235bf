#include "app/qt_speech_engine.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <algorithm>

namespace quillora {

namespace {

QLocale localeOf(const QString& lang)
{
    return lang == QStringLiteral("en") ? QLocale(QLocale::English, QLocale::UnitedStates)
                                        : QLocale(QLocale::French, QLocale::France);
}

// "fr-FR" as voice_choice expects it, from Qt's "fr_FR".
std::string localeName(const QLocale& locale)
{
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-')).toStdString();
}

} // namespace

QtSpeechEngine::QtSpeechEngine(QObject* parent) : SpeechEngine(parent) {}

QtSpeechEngine::~QtSpeechEngine() = default;

QTextToSpeech* QtSpeechEngine::engine()
{
    if (!m_started) {
        m_started = true;
        // speech-dispatcher first: it speaks French and English (espeak-ng voices) and plays
        // through whatever sound server the desktop runs; flite knows English only.
        const QStringList engines = QTextToSpeech::availableEngines();
        m_engine = engines.contains(QStringLiteral("speechd")) ? new QTextToSpeech(QStringLiteral("speechd"), this)
                                                                : new QTextToSpeech(this);
        if (m_engine->state() == QTextToSpeech::Error) {
            delete m_engine;
            m_engine = nullptr;
            setState(State::Error);
            return nullptr;
        }
        connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
            switch (s) {
            case QTextToSpeech::Speaking:
                setState(State::Speaking);
                break;
            case QTextToSpeech::Error:
                setState(State::Error);
                break;
            default:
                setState(State::Ready);
                break;
            }
        });
    }
    return m_engine;
}

bool QtSpeechEngine::available()
{
    QTextToSpeech* tts = engine();
    return tts && tts->state() != QTextToSpeech::Error;
}

std::vector<Voice> QtSpeechEngine::voices()
{
    std::vector<Voice> out;
    QTextToSpeech* tts = engine();
    if (!tts)
        return out;
    // The engine lists the voices of its current locale only: walk every locale it offers, then
    // go back to the one it had.
    const QLocale current = tts->locale();
    for (const QLocale& locale : tts->availableLocales()) {
        tts->setLocale(locale);
        for (const QVoice& voice : tts->availableVoices())
            out.push_back(Voice{voice.name().toStdString(), localeName(voice.locale()), {}});
    }
    tts->setLocale(current);
    return out;
}

void QtSpeechEngine::say(const QString& text, const QString& lang, const Voice& voice, double rate,
                         double pitch)
{
    QTextToSpeech* tts = engine();
    if (!tts) {
        setState(State::Error);
        return;
    }
    tts->stop();
    // A chosen voice is listed under its own locale ("fr-CA"), which may not be the language's
    // usual one.
    tts->setLocale(voice.locale.empty() ? localeOf(lang) : QLocale(QString::fromStdString(voice.locale)));
    if (!voice.name.empty()) {
        const QString name = QString::fromStdString(voice.name);
        for (const QVoice& candidate : tts->availableVoices()) {
            if (candidate.name() == name) {
                tts->setVoice(candidate);
                break;
            }
        }
    }
    tts->setRate(std::clamp(rate, -1.0, 1.0));
    tts->setPitch(std::clamp(pitch, -1.0, 1.0));
    tts->say(text);
}

void QtSpeechEngine::stop()
{
    if (m_engine)
        m_engine->stop();
    setState(m_state == State::Error ? State::Error : State::Ready);
}

void QtSpeechEngine::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

} // namespace quillora

/*
 * Starts and stops the reading of one text and keeps the speaking flag in step with the engine.
 * toggle() hands the text over, and the engine's state signals later end the reading or report an
 * error. The engine last used is remembered, so a stop reaches the one that was given the text.
 */
#include "screens/lesson/tts_button_model.h"

#include <algorithm>
#include <cmath>

namespace quillora {

TtsButtonModel::TtsButtonModel(QObject* parent) : ScreenModel(parent)
{
    // The label comes from the interface texts and is notified by speakingChanged, so new texts
    // must raise that signal too.
    connect(this, &ScreenModel::textsChanged, this, &TtsButtonModel::speakingChanged);
}

TtsButtonModel::~TtsButtonModel()
{
    // Only a reading started by this button is stopped.
    if (m_speaking && m_engine)
        m_engine->stop();
}

SpeechEngine* TtsButtonModel::engine() const
{
    return services() ? services()->speech() : nullptr;
}

void TtsButtonModel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Another lesson shows: what was being read is no longer on screen.
    if (m_speaking) {
        if (m_engine)
            m_engine->stop();
        setSpeaking(false);
    }
    emit textChanged();
}

QString TtsButtonModel::label() const
{
    // The class's own text() hides the base class's lookup, hence the qualified name.
    return ScreenModel::text(m_speaking ? QStringLiteral("lesson.stopReading") : QStringLiteral("lesson.readAloud"));
}

double TtsButtonModel::engineRate(double storedRate)
{
    // A clamp would let NaN through, since its comparisons are all false.
    if (std::isnan(storedRate))
        return 0.0;
    // For example 0.35 gives -0.3, 0.5 gives 0 and 0.7 gives 0.4.
    return std::clamp((storedRate - 0.5) * 2.0, -1.0, 1.0);
}

Voice TtsButtonModel::chooseVoice(const ReadAloudSettings& settings, const QString& lang, SpeechEngine& engine)
{
    const std::string code = lang.toStdString();
    if (const auto chosen = parseVoiceId(settings.voice, code))
        return Voice{chosen->name, chosen->locale, {}};
    if (auto best = bestVoice(engine.voices(), code))
        return *best;
    return {};
}

void TtsButtonModel::toggle()
{
    if (m_speaking) {
        if (m_engine)
            m_engine->stop();
        setSpeaking(false);
        return;
    }
    const QString trimmed = m_text.trimmed();
    if (trimmed.isEmpty())
        return;
    SpeechEngine* speech = engine();
    if (!speech || !speech->available()) {
        failed();
        return;
    }
    // Connecting once per engine keeps each state from arriving twice after several presses.
    if (m_engine != speech) {
        if (m_engine)
            disconnect(m_engine, nullptr, this, nullptr);
        m_engine = speech;
        connect(speech, &SpeechEngine::stateChanged, this, &TtsButtonModel::onEngineState);
    }
    const ReadAloudSettings settings = services()->readAloudSettings();
    const Voice voice = chooseVoice(settings, lang(), *speech);
    // Both flags are set before say(), because a state reported from within that call would be
    // ignored while m_speaking is false.
    m_heardSpeaking = false;
    setSpeaking(true);
    speech->say(trimmed, lang(), voice, engineRate(settings.rate), 0.0);
}

void TtsButtonModel::onEngineState(SpeechEngine::State state)
{
    // Late states that follow a stop are dropped here.
    if (!m_speaking)
        return;
    switch (state) {
    case SpeechEngine::State::Speaking:
        m_heardSpeaking = true;
        break;
    case SpeechEngine::State::Ready:
        if (m_heardSpeaking)
            setSpeaking(false);
        break;
    case SpeechEngine::State::Error:
        failed();
        break;
    }
}

void TtsButtonModel::failed()
{
    setSpeaking(false);
    emit snackBar(ScreenModel::text(QStringLiteral("lesson.ttsUnavailable")));
}

void TtsButtonModel::setSpeaking(bool speaking)
{
    if (speaking == m_speaking)
        return;
    m_speaking = speaking;
    emit speakingChanged();
}

} // namespace quillora

#pragma once

#include "app/speech_engine.h"
#include "screens/common/screen_model.h"

#include <QPointer>
#include <QString>

namespace quillora {

// The read-aloud button: reads a text in the interface language with the learner's voice and
// rate, and stops when pressed again, when the text changes (another lesson) or when the button
// goes away. A computer without a working engine gets a message instead of silence.
class TtsButtonModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool speaking READ speaking NOTIFY speakingChanged)
    Q_PROPERTY(QString label READ label NOTIFY speakingChanged)

public:
    explicit TtsButtonModel(QObject* parent = nullptr);
    ~TtsButtonModel() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool speaking() const { return m_speaking; }
    QString label() const;

    Q_INVOKABLE void toggle();

    // The engine's rate (-1 to 1, 0 normal) for the stored setting (0.35 to 0.7, 0.5 normal):
    // the stored scale is twice as fine, so that the settings' steps stay small around normal.
    static double engineRate(double storedRate);
    // The voice to ask for: the learner's stored choice when it belongs to the language, else the
    // best the engine offers for it, else none (the engine's default).
    static Voice chooseVoice(const ReadAloudSettings& settings, const QString& lang, SpeechEngine& engine);

signals:
    void textChanged();
    void speakingChanged();

private:
    SpeechEngine* engine() const;
    void onEngineState(SpeechEngine::State state);
    void setSpeaking(bool speaking);
    void failed();

    QString m_text;
    bool m_speaking = false;
    // Set once the engine has reported speaking our text: a "ready" before that is the end of
    // what was read before, not of ours.
    bool m_heardSpeaking = false;
    QPointer<SpeechEngine> m_engine;
};

} // namespace quillora

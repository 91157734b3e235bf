#pragma once

#include "app/speech_engine.h"

#include <memory>

class QTextToSpeech;

namespace quillora {

// The platform's speech engine through Qt TextToSpeech (speech-dispatcher or flite on Linux, the
// system engine on Windows). Started on first use, so that a computer without an engine starts
// as fast as any other.
class QtSpeechEngine final : public SpeechEngine {
    Q_OBJECT

public:
    explicit QtSpeechEngine(QObject* parent = nullptr);
    ~QtSpeechEngine() override;

    bool available() override;
    std::vector<Voice> voices() override;
    void say(const QString& text, const QString& lang, const Voice& voice, double rate,
             double pitch) override;
    void stop() override;
    State state() const override { return m_state; }

private:
    QTextToSpeech* engine();
    void setState(State state);

    QTextToSpeech* m_engine = nullptr;
    bool m_started = false;
    State m_state = State::Ready;
};

} // namespace quillora

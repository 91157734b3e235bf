#pragma once

#include "logic/voice_choice.h"

#include <QObject>
#include <QString>

#include <vector>

namespace quillora {

// The read-aloud engine as the interface sees it. The application uses the platform's engine
// (QtSpeechEngine); tests use a fake that records what was said.
class SpeechEngine : public QObject {
    Q_OBJECT

public:
    enum class State { Ready, Speaking, Error };

    using QObject::QObject;
    ~SpeechEngine() override = default;

    // False when no engine could be started on this computer (nothing installed, or the engine
    // reported an error); reading aloud then shows a message instead.
    virtual bool available() = 0;
    // The voices the engine offers, in every language.
    virtual std::vector<Voice> voices() = 0;

    // Speaks the text with these settings, after stopping whatever was being read.
    // `lang` is the interface language ("fr" or "en"); `voice` empty means the engine's default
    // voice for that language; `rate` and `pitch` range from -1 to 1, 0 being normal.
    virtual void say(const QString& text, const QString& lang, const Voice& voice, double rate,
                     double pitch) = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;

signals:
    void stateChanged(quillora::SpeechEngine::State state);
};

} // namespace quillora

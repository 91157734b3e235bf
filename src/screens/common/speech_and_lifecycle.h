#pragma once

namespace quillora {

class AppLifecycle;
class SpeechEngine;

// What lessons need of the computer: reading aloud, and the application's life cycle (study time
// is not counted while it is in the background, and is written before it quits).
class SpeechAndLifecycle {
public:
    virtual ~SpeechAndLifecycle() = default;

    // The speech engine; null when the computer has none.
    virtual SpeechEngine* speech() = 0;
    // Null when the life cycle is not observed.
    virtual AppLifecycle* lifecycle() = 0;
};

} // namespace quillora

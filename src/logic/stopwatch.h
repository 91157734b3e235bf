#pragma once

#include "logic/clock.h"

#include <chrono>
#include <optional>

namespace quillora {

// Measures running time on the injected clock, between starts and stops, so that time spent
// stopped (the application in the background) is left out.
class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock) : clock_(clock) {}

    void start()
    {
        if (!since_)
            since_ = clock_.now();
    }
    void stop()
    {
        if (since_)
            total_ += clamped(clock_.now() - *since_);
        since_.reset();
    }
    void reset()
    {
        total_ = {};
        since_.reset();
    }
    bool running() const { return since_.has_value(); }
    std::chrono::microseconds elapsed() const
    {
        return total_ + (since_ ? clamped(clock_.now() - *since_) : std::chrono::microseconds{});
    }

private:
    // A clock set back while running counts as no time rather than as negative time.
    static std::chrono::microseconds clamped(TimePoint::duration d)
    {
        return std::max(std::chrono::duration_cast<std::chrono::microseconds>(d), std::chrono::microseconds{});
    }

    const Clock& clock_;
    std::optional<TimePoint> since_;
    std::chrono::microseconds total_{};
};

} // namespace quillora

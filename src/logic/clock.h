#pragma once

#include <chrono>

namespace quillora {

using TimePoint = std::chrono::system_clock::time_point;

// Source of "now", injected so that tests can fix the time (greetings, streaks, stamps).
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
    // The process-wide real clock, for callers that were given none.
    static const Clock& instance();
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start = {}) : now_(start) {}
    TimePoint now() const override { return now_; }
    void set(TimePoint t) { now_ = t; }
    void advance(std::chrono::microseconds d) { now_ += d; }

private:
    TimePoint now_;
};

} // namespace quillora

#pragma once

#include "logic/clock.h"

#include <algorithm>
#include <chrono>

namespace quillora {

// Measures the study time of one stay on a lesson, on the injected clock. Time counts while the
// lesson's window is shown (not minimised or hidden) and the learner has used the keyboard or the
// mouse in the last ten minutes. Another window in front does not stop it: the learner may be
// watching the lesson's video in the browser. Opening the lesson, and showing its window again,
// count as using it.
class StudyTimer {
public:
    static constexpr std::chrono::minutes idleLimit{10};

    explicit StudyTimer(const Clock& clock) : clock_(clock) {}

    void start()
    {
        if (running_)
            return;
        running_ = true;
        mark_ = clock_.now();
        lastInput_ = mark_;
    }
    void stop()
    {
        if (!running_)
            return;
        total_ = counted(clock_.now());
        running_ = false;
    }
    // Forgets the time measured; whether the window is shown stays known.
    void reset()
    {
        total_ = {};
        running_ = false;
    }
    void noteInput()
    {
        settle();
        lastInput_ = clock_.now();
    }
    // Bringing the window back is the learner's doing: it counts as using it.
    void setShown(bool shown)
    {
        settle();
        if (shown && !shown_)
            lastInput_ = clock_.now();
        shown_ = shown;
    }
    bool running() const { return running_; }
    std::chrono::microseconds elapsed() const { return running_ ? counted(clock_.now()) : total_; }

private:
    // The time counted up to `now`: from the last settled moment, while shown, and no later than
    // ten minutes after the last input. A clock set back counts as no time.
    std::chrono::microseconds counted(TimePoint now) const
    {
        if (!shown_)
            return total_;
        const TimePoint end = std::min(now, lastInput_ + idleLimit);
        return total_ + std::max(std::chrono::duration_cast<std::chrono::microseconds>(end - mark_),
                                 std::chrono::microseconds{});
    }
    void settle()
    {
        if (!running_)
            return;
        const TimePoint now = clock_.now();
        total_ = counted(now);
        mark_ = now;
    }

    const Clock& clock_;
    bool running_ = false;
    bool shown_ = true;
    TimePoint mark_{};
    TimePoint lastInput_{};
    std::chrono::microseconds total_{};
};

} // namespace quillora

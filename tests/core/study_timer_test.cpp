/*
 * Checks how much study time is counted across waits, inputs, hiding and stopping. A settable
 * clock replaces real time: each case starts a fresh timer, then moves the clock and fires an
 * event step by step, and finally reads the elapsed time.
 */
#include "logic/study_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quillora {
namespace {

using namespace std::chrono_literals;

class TestClock final : public Clock {
public:
    TimePoint now() const override { return at; }
    // Moved by hand between events; the starting date only has to be fixed, since differences are
    // what count.
    TimePoint at{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17}};
};

struct Step {
    std::chrono::seconds wait; // before the event
    std::function<void(StudyTimer&)> event;
};

TEST(StudyTimer, CountsWhileShownAndUsedInTheLastTenMinutes)
{
    const auto input = [](StudyTimer& t) { t.noteInput(); };
    const auto hide = [](StudyTimer& t) { t.setShown(false); };
    const auto show = [](StudyTimer& t) { t.setShown(true); };
    const auto stop = [](StudyTimer& t) { t.stop(); };
    const auto nothing = [](StudyTimer&) {};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::chrono::seconds expected;
    };
    // An opening or an input keeps the count running for 600 s at most. Input after 500 s moves
    // the limit to 1100, so a further hour adds 600. With the clock set back from 60 to -30, that
    // span counts as 0 and only the last 10 s remain.
    const std::vector<Case> cases = {
        {"read without touching anything for five minutes", {{300s, nothing}}, 300s},
        {"left alone for an hour: ten minutes from the opening", {{3600s, nothing}}, 600s},
        {"each input gives ten more minutes", {{500s, input}, {3600s, nothing}}, 1100s},
        {"minimised time is not counted", {{60s, hide}, {600s, input}, {60s, show}, {30s, nothing}}, 90s},
        {"an input while minimised does not count the time hidden", {{60s, hide}, {60s, input}, {60s, nothing}}, 60s},
        {"a clock set back counts no negative time", {{60s, nothing}, {-90s, input}, {10s, nothing}}, 10s},
        {"stopped time is not counted", {{100s, stop}, {100s, nothing}}, 100s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock;
        StudyTimer timer(clock);
        timer.start();
        for (const Step& step : c.steps) {
            // The clock moves before the event, so the wait belongs to the state the timer was in
            // until then.
            clock.at += step.wait;
            step.event(timer);
        }
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(timer.elapsed()), c.expected);
    }
}

} // namespace
} // namespace quillora

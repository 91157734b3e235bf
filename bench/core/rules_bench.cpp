// The rules the dashboard and the course page run on every load: gamification over a large
// activity history, and the item sequence with section unlocking of a 200-item course.

#include "logic/gamification.h"
#include "logic/html_text.h"
#include "logic/section_unlock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace quillora;

namespace {

// history() divides each index to get a day, and these counts keep the oldest day under the 730 at
// which stamp() wraps: 19,999 / 30 = 666, 1,999 / 3 = 666, 39,999 / 55 = 727. A larger count needs
// a larger divisor, or old records land on recent days again.
constexpr int kAttempts = 20'000;
constexpr int kProgress = 2'000;
constexpr int kSessions = 40'000;

// A day of the two years before 2024-05-17, as stored: UTC, milliseconds, "Z".
std::string stamp(int daysBack, int minute)
{
    using namespace std::chrono;
    // Both arguments wrap, so a plain loop index can be passed: stamp(50, 1500) goes back 50 days
    // to 28 March and keeps 1500 % 1440 = 60 minutes, giving "2024-03-28T01:00:00.000Z".
    const auto t = sys_days{year{2024} / 5 / 17} - days{daysBack % 730} + minutes{minute % 1440};
    const year_month_day d{floor<days>(t)};
    // Flooring to the day leaves a remainder from 0 to 23:59, which is the time of day.
    const hh_mm_ss<minutes> hm{t - floor<days>(t)};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:00.000Z", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                  static_cast<long>(hm.hours().count()), static_cast<long>(hm.minutes().count()));
    return buf;
}

struct History {
    std::vector<Attempt> attempts;
    std::vector<Progress> progress;
    std::vector<Session> sessions;
};

const History& history()
{
    // Built on the first call and shared by reference afterwards, so a benchmark that calls
    // history() before its loop keeps the construction out of its timing.
    static const History h = [] {
        History out;
        for (int i = 0; i < kAttempts; ++i) {
            Attempt a;
            a.id = "a" + std::to_string(i);
            // 100 and 7 share no factor, so the pairs run through 700 different quizzes before
            // repeating.
            a.quizId = "course-" + std::to_string(i % 100) + "-q" + std::to_string(i % 7);
            // 101 is prime, so any 101 attempts in a row take every percentage from 0 to 100 once.
            a.percentage = (i * 37) % 101;
            a.finishedAt = stamp(i / 30, i);
            out.attempts.push_back(std::move(a));
        }
        for (int i = 0; i < kProgress; ++i) {
            Progress p;
            p.courseId = "course-" + std::to_string(i);
            // From 0 to 11 completed lessons, so records with an empty list are covered too. The
            // percentage below is set separately and does not follow from this list.
            for (int l = 0; l < i % 12; ++l)
                p.completedLessonIds.push_back(p.courseId + "-l" + std::to_string(l));
            p.percentComplete = (i * 13) % 101;
            p.lastAccessAt = stamp(i / 3, i);
            out.progress.push_back(std::move(p));
        }
        for (int i = 0; i < kSessions; ++i) {
            Session s;
            s.startedAt = stamp(i / 55, i);
            out.sessions.push_back(std::move(s));
        }
        return out;
    }();
    return h;
}

void BM_ComputeGamification(benchmark::State& state)
{
    const History& h = history();
    // A fixed time keeps runs comparable. It is noon of the day the newest records carry, and
    // those lie in its first hour, so no record is in the future.
    const TimePoint now = std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{12};
    for (auto _ : state)
        benchmark::DoNotOptimize(computeGamification(h.attempts, now, h.progress, h.sessions));
}
BENCHMARK(BM_ComputeGamification)->Unit(benchmark::kMillisecond);

// 160 lessons with real-sized bodies and 40 quizzes spread over 20 sections.
Course bigCourse()
{
    Course c;
    c.id = "course-m1";
    c.sequentialUnlock = true;
    for (int i = 0; i < 160; ++i) {
        Lesson l;
        l.id = "l" + std::to_string(i);
        l.body = {std::string(4000, 'x'), std::string(4000, 'y')};
        // Sections are dealt out in turn, so the lessons of one section are never adjacent:
        // "Section 0" holds l0, l20, l40 and so on, 8 lessons in all.
        const std::string section = "Section " + std::to_string(i % 20);
        l.section = LocalizedText{section, section};
        c.lessons.push_back(std::move(l));
    }
    for (int i = 0; i < 40; ++i) {
        Quiz q;
        q.id = "q" + std::to_string(i);
        q.requiredForCertificate = i == 39;
        // Quizzes i and i + 20 share a section and have the same parity, so even sections hold two
        // gating quizzes and odd sections none.
        q.gatesProgression = i % 2 == 0;
        const std::string section = "Section " + std::to_string(i % 20);
        q.section = LocalizedText{section, section};
        c.quizzes.push_back(std::move(q));
    }
    return c;
}

void BM_OrderedItemsAndUnlock(benchmark::State& state)
{
    const Course course = bigCourse();
    // Each of these is one of the two gating quizzes in its section: q0 is passed in "Section 0",
    // q20 is not.
    const IdSet passed = {"q0", "q2", "q4", "q6"};
    for (auto _ : state) {
        const std::vector<CourseItem> items = orderedCourseItems(course);
        const SectionUnlock unlock = computeSectionUnlock(course, passed, 2);
        // Summing the answers and handing over the total keeps the compiler from dropping the
        // per-item checks.
        int allowed = 0;
        for (const CourseItem& item : items)
            allowed += unlock.allows(item) ? 1 : 0;
        benchmark::DoNotOptimize(allowed);
    }
}
BENCHMARK(BM_OrderedItemsAndUnlock)->Unit(benchmark::kMicrosecond);

// A long lesson body turned into speakable text when the learner presses "Listen".
void BM_HtmlToPlainText(benchmark::State& state)
{
    std::string html;
    // Each part mixes nested tags, entities, a list and spaces before punctuation, so the
    // conversion meets all of them 200 times.
    for (int i = 0; i < 200; ++i)
        html += "<h3>Partie " + std::to_string(i) +
                "</h3><p>Le <strong>numérique</strong> transforme l&rsquo;administration&nbsp;: "
                "<a href=\"https://example.org\">voir</a> , <em>exemple</em> "
                ".</p><ul><li>un</li><li>deux</li></ul>";
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlToPlainText(html));
}
BENCHMARK(BM_HtmlToPlainText)->Unit(benchmark::kMillisecond);

} // namespace

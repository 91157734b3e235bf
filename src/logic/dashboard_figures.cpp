/*
 * Walks the course list to build a stat for each active, enrolled module, adding up progress and
 * quiz scores on the way, then turns the sums into averages. The rewards do not go through that
 * filter: they take the thresholds of all listed courses. Study seconds are dropped into a fixed
 * row of local days. The highlight and the display order work on the finished stats and return
 * pointers into that vector, so it must stay alive and unchanged while they are in use.
 */
#include "logic/dashboard_figures.h"

#include "logic/module_progress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace quillora {

namespace {

// Rounded half away from zero, as every percentage of the application.
std::int64_t roundedMean(std::int64_t sum, std::int64_t count)
{
    // No values average to 0 instead of dividing by zero; a sum of 5 over 2 gives 2.5 and so 3.
    return count == 0 ? 0 : std::llround(static_cast<double>(sum) / static_cast<double>(count));
}

std::chrono::sys_days daysOf(const CivilDate& date)
{
    return std::chrono::sys_days{std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
                                 std::chrono::day{static_cast<unsigned>(date.day)}};
}

CivilDate civilOf(std::chrono::sys_days days)
{
    const std::chrono::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::chrono::sys_days firstChartDay(TimePoint now)
{
    // Today is one of the fourteen days, hence the minus one: on the 20th the chart starts on the
    // 7th.
    return daysOf(localDate(now)) - std::chrono::days{kStudyChartDays - 1};
}

// Study time per local day over the last fourteen days, today included.
void addStudyDays(DashboardFigures& figures, const std::vector<StudySpan>& sessions, TimePoint now)
{
    const std::chrono::sys_days first = firstChartDay(now);
    const std::chrono::sys_days today = first + std::chrono::days{kStudyChartDays - 1};
    figures.studyDays.clear();
    // Each day gets its entry first, even without any study, so that a day's distance from the
    // first one is its index in the loop below.
    for (auto day = first; day <= today; day += std::chrono::days{1})
        figures.studyDays.push_back({civilOf(day), 0});
    for (const StudySpan& session : sessions) {
        if (session.durationSec <= 0)
            continue;
        const std::optional<TimePoint> start = parseIsoDateTime(session.startedAt);
        if (!start)
            continue;
        // A session counts whole on the local day it started, even when it runs past midnight.
        const std::chrono::sys_days day = daysOf(localDate(*start));
        // Sessions from before the chart can arrive here, since studyChartLowerBound starts two
        // days early. They must add to neither a day nor the total, and this check also keeps the
        // index below within 0 to 13.
        if (day < first || day > today)
            continue;
        figures.studyDays[static_cast<std::size_t>((day - first).count())].seconds += session.durationSec;
        figures.studySeconds += session.durationSec;
    }
}

// An absent access sorts as the empty text, that is after any date.
const std::string& accessKey(const CourseStat& stat)
{
    // Static because the function returns a reference to it.
    static const std::string none;
    return stat.lastAccessAt ? *stat.lastAccessAt : none;
}

int groupRank(CourseState state)
{
    switch (state) {
    case CourseState::inProgress:
        return 0;
    case CourseState::notStarted:
        return 1;
    case CourseState::completed:
        return 2;
    }
    // The switch covers every enumerator; any other value would sort with the completed modules.
    return 2;
}

} // namespace

CourseState CourseStat::state() const
{
    // Tested first, so a module at 100 % counts as completed even without a recorded access.
    if (percent >= 100)
        return CourseState::completed;
    if (!lastAccessAt && percent < 1)
        return CourseState::notStarted;
    return CourseState::inProgress;
}

std::string studyChartLowerBound(TimePoint now)
{
    // The exact local day of each session is decided once its time is read.
    const CivilDate from = civilOf(firstChartDay(now) - std::chrono::days{2});
    // Ten characters and the terminator fit. The zero padding makes text order agree with date
    // order.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", from.year, from.month, from.day);
    return text;
}

DashboardFigures computeDashboardFigures(const DashboardRecords& records, TimePoint now)
{
    DashboardFigures figures;
    figures.learner = records.learner;

    // The rewards and the "assessments passed" tile count one set: every quiz whose best attempt
    // reaches the quiz's own threshold.
    PassThresholds thresholds;
    // Inactive and unenrolled modules are included. emplace keeps the first threshold if a quiz id
    // occurs twice, and without a course list the map stays empty, so computeGamification judges
    // each quiz by 50.
    if (records.courses)
        for (const Course& course : *records.courses)
            for (const Quiz& quiz : course.quizzes)
                thresholds.emplace(quiz.id, passThresholdOf(quiz));
    figures.rewards =
        computeGamification(records.bestOfAnyLearner, records.activityDays, now, records.progress, thresholds);
    figures.quizzesPassed = figures.rewards.quizzesPassed;

    std::int64_t scoreSum = 0;
    std::int64_t attemptedQuizzes = 0;
    std::int64_t percentSum = 0;
    if (records.courses) {
        for (const Course& course : *records.courses) {
            // A module skipped here adds to no average and no count, though its quizzes can still
            // count in the rewards.
            if (!course.active || !records.enrolledCourseIds.contains(course.id))
                continue;
            // Without a learner nothing is summed and averageScore stays empty, which differs from
            // an average of 0.
            if (records.learner) {
                for (const Quiz& quiz : course.quizzes) {
                    const auto best = records.learnerBest.find(quiz.id);
                    if (best == records.learnerBest.end())
                        continue;
                    // One best per attempted quiz: bests of 80 and 45 average 62.5, rounded to 63.
                    // Quizzes never attempted do not lower the score.
                    scoreSum += best->second;
                    ++attemptedQuizzes;
                }
            }
            const ModuleProgress module = moduleProgressOf(course, records.progress, records.learnerBest);
            CourseStat stat{course, module.percent, module.lastAccessAt};
            percentSum += stat.percent;
            // The state has to be read before stat is moved into the vector.
            switch (stat.state()) {
            case CourseState::completed:
                ++figures.completedCount;
                break;
            case CourseState::inProgress:
                ++figures.inProgressCount;
                break;
            case CourseState::notStarted:
                break;
            }
            figures.courseStats.push_back(std::move(stat));
        }
    }
    if (attemptedQuizzes > 0)
        figures.averageScore = roundedMean(scoreSum, attemptedQuizzes);
    // Modules not started weigh in as well: one at 100 and two at 0 give 33.
    figures.averageProgress = roundedMean(percentSum, static_cast<std::int64_t>(figures.courseStats.size()));
    addStudyDays(figures, records.recentStudy, now);
    return figures;
}

Highlight highlightOf(const std::vector<CourseStat>& stats)
{
    const CourseStat* resume = nullptr;
    for (const CourseStat& stat : stats) {
        // Strictly more recent only: equal dates keep the first in course-list order.
        if (stat.state() == CourseState::inProgress && (!resume || accessKey(stat) > accessKey(*resume)))
            resume = &stat;
    }
    if (resume)
        return {HighlightKind::resume, resume};
    for (const CourseStat& stat : stats) {
        if (stat.state() == CourseState::notStarted)
            return {HighlightKind::start, &stat};
    }
    // Nothing in progress and nothing left to start means that every module in the list is
    // completed.
    if (!stats.empty())
        return {HighlightKind::allDone, nullptr};
    return {};
}

std::vector<const CourseStat*> yourCoursesOrder(const std::vector<CourseStat>& stats)
{
    std::vector<const CourseStat*> order;
    order.reserve(stats.size());
    for (const CourseStat& stat : stats)
        order.push_back(&stat);
    // The rank decides first. Within a rank the greater access text goes first, so a module
    // without an access, whose key is empty, ends its group.
    std::stable_sort(order.begin(), order.end(), [](const CourseStat* a, const CourseStat* b) {
        const int ra = groupRank(a->state());
        const int rb = groupRank(b->state());
        if (ra != rb)
            return ra < rb;
        return accessKey(*a) > accessKey(*b);
    });
    return order;
}

} // namespace quillora

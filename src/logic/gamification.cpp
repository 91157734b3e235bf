/*
 * Turns best quiz results, progress records and activity times into points, a level, a streak and
 * badges. The overload taking raw attempts and sessions reduces them to one best per quiz and a
 * list of times, then calls the other, so both score by the same rules. Activity times become
 * sorted, distinct day numbers, and the streak functions rely on both properties. The current
 * streak goes into the result, while the longest one only decides the streak badges.
 */
#include "logic/gamification.h"

#include "logic/iso_time.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

namespace quillora {
namespace {

using DayNumber = std::int64_t; // days since 1970-01-01

std::optional<int> number(std::string_view digits)
{
    // Nine digits at most keep the value under 1,000,000,000, which fits a 32-bit int, so the loop
    // cannot overflow.
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The day named by the first ten characters of an ISO timestamp ("YYYY-MM-DD"). A text that
// names no calendar day (empty, damaged) is no active day rather than a failure of the dashboard.
std::optional<DayNumber> dayOf(std::string_view timestamp)
{
    // A text shorter than ten characters is taken whole; starting at 0, substr does not throw even
    // on an empty one.
    const std::string_view key = timestamp.substr(0, 10);
    const std::size_t dash1 = key.find('-');
    const std::size_t dash2 = dash1 == std::string_view::npos ? dash1 : key.find('-', dash1 + 1);
    // Exactly two dashes are required. A leading dash passes this test but leaves the year empty,
    // which number refuses.
    if (dash2 == std::string_view::npos || key.find('-', dash2 + 1) != std::string_view::npos)
        return std::nullopt;
    const auto y = number(key.substr(0, dash1));
    const auto m = number(key.substr(dash1 + 1, dash2 - dash1 - 1));
    const auto d = number(key.substr(dash2 + 1));
    if (!y || !m || !d)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*y},
                                           std::chrono::month{static_cast<unsigned>(*m)},
                                           std::chrono::day{static_cast<unsigned>(*d)}};
    // Refuses a day such as 30 February, which sys_days would otherwise carry over into March.
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

// Sorted, without repetitions.
using ActiveDays = std::vector<DayNumber>;

bool isActive(const ActiveDays& days, DayNumber day)
{
    return std::binary_search(days.begin(), days.end(), day);
}

// A streak survives until the end of the day after the last active day.
std::int64_t currentStreak(const ActiveDays& days, DayNumber today)
{
    // Counting starts today, or yesterday when today has no activity yet. With active days 10, 11
    // and 12 the streak is 3 on day 12 and still 3 on day 13, then 0 on day 14.
    DayNumber day = today;
    if (!isActive(days, day)) {
        day = today - 1;
        if (!isActive(days, day))
            return 0;
    }
    std::int64_t count = 0;
    while (isActive(days, day)) {
        ++count;
        --day;
    }
    return count;
}

std::int64_t bestStreak(const ActiveDays& days)
{
    std::int64_t best = 0;
    std::int64_t run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Days 3, 4, 5, 9 give runs of 1, 2, 3, 1 and a best of 3. A repeated day would restart
        // the run at 1, so duplicates must be gone by now.
        run = (i > 0 && days[i] == days[i - 1] + 1) ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

ActiveDays activeDays(const std::vector<std::string>& activityTimes, const std::vector<Progress>& progress)
{
    ActiveDays days;
    days.reserve(activityTimes.size() + progress.size());
    auto add = [&days](const std::string& timestamp) {
        if (const auto day = dayOf(timestamp))
            days.push_back(*day);
    };
    for (const std::string& time : activityTimes)
        add(time);
    // A progress record adds one day at most, that of its last access.
    for (const Progress& p : progress)
        add(p.lastAccessAt);
    // unique removes only neighbouring repeats, so the sort has to come first; isActive's binary
    // search needs the order too.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

} // namespace

std::size_t GamificationStats::earnedBadges() const
{
    return static_cast<std::size_t>(
        std::count_if(badges.begin(), badges.end(), [](const GameBadge& b) { return b.earned; }));
}

GamificationStats computeGamification(const std::vector<Attempt>& attempts, TimePoint now,
                                      const std::vector<Progress>& progress,
                                      const std::vector<Session>& sessions, const PassThresholds& thresholds)
{
    BestPercentages bestByQuiz;
    std::vector<std::string> activityTimes;
    activityTimes.reserve(attempts.size() + sessions.size());
    for (const Session& s : sessions)
        activityTimes.push_back(s.startedAt);
    for (const Attempt& a : attempts) {
        // The first attempt sets the quiz's best and later ones can only raise it: 40, 75, 60
        // leaves 75.
        const auto [it, isNew] = bestByQuiz.try_emplace(a.quizId, a.percentage);
        if (!isNew)
            it->second = std::max(it->second, a.percentage);
        activityTimes.push_back(a.finishedAt);
    }
    return computeGamification(bestByQuiz, activityTimes, now, progress, thresholds);
}

GamificationStats computeGamification(const BestPercentages& bestByQuiz,
                                      const std::vector<std::string>& activityTimes, TimePoint now,
                                      const std::vector<Progress>& progress, const PassThresholds& thresholds)
{
    std::int64_t lessonsDone = 0;
    std::int64_t coursesCompleted = 0;
    for (const Progress& p : progress) {
        lessonsDone += static_cast<std::int64_t>(p.completedLessonIds.size());
        coursesCompleted += p.percentComplete >= 100 ? 1 : 0;
    }

    std::int64_t quizzesPassed = 0;
    std::int64_t perfectQuizzes = 0;
    for (const auto& [quizId, best] : bestByQuiz) {
        const auto threshold = thresholds.find(quizId);
        // A quiz without a known threshold is judged by 50, the same fallback as passThresholdOf,
        // so the two must change together.
        quizzesPassed += best >= (threshold == thresholds.end() ? 50 : threshold->second) ? 1 : 0;
        perfectQuizzes += best >= 100 ? 1 : 0;
    }

    GamificationStats stats;
    // A perfect quiz normally earns both its 20 for passing and the extra 10. Six lessons, two
    // passed quizzes, one of them perfect, and one completed course give 60 + 40 + 10 + 50 = 160.
    stats.xp = 10 * lessonsDone + 20 * quizzesPassed + 10 * perfectQuizzes + 50 * coursesCompleted;
    // Levels start at 1, and the remainder is the progress within the level: (level - 1) *
    // xpPerLevel + xpInLevel gives xp back.
    stats.level = stats.xp / GamificationStats::xpPerLevel + 1;
    stats.xpInLevel = stats.xp % GamificationStats::xpPerLevel;
    stats.quizzesPassed = quizzesPassed;

    const ActiveDays days = activeDays(activityTimes, progress);
    // Today is the UTC day here, whereas the dashboard's study chart uses local days, so for part
    // of the day the two can differ on the date.
    const CivilDate today = utcDate(now);
    const DayNumber todayNumber =
        std::chrono::sys_days{std::chrono::year{today.year} / today.month / today.day}
            .time_since_epoch()
            .count();
    stats.streak = currentStreak(days, todayNumber);
    const std::int64_t best = bestStreak(days);

    // The streak badges look at the longest run in the data, so breaking a streak does not take
    // them away. All badges are worked out afresh on each call from the records given.
    stats.badges = {
        {"firstLesson", "school", lessonsDone >= 1},
        {"fiveLessons", "menu_book", lessonsDone >= 5},
        {"firstQuiz", "quiz", quizzesPassed >= 1},
        {"perfect", "stars", perfectQuizzes >= 1},
        {"courseComplete", "workspace_premium", coursesCompleted >= 1},
        {"streak3", "local_fire_department", best >= 3},
        {"streak7", "whatshot", best >= 7},
    };
    return stats;
}

} // namespace quillora

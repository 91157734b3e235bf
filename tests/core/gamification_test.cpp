/*
 * Checks computeGamification, which turns attempts, a moment in time, progress records, sessions
 * and optional pass thresholds into points, a level, a streak and badges. The small builders fill
 * just the fields a case needs, and the moment is passed in, so results do not depend on the day
 * of the run. The expected numbers follow from 10 points a lesson, 20 a passed quiz, 10 more for a
 * perfect one and 50 a completed course, with a new level at each 100 points.
 */
#include "logic/gamification.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quillora {
namespace {

using namespace std::chrono;

TimePoint utc(int y, unsigned m, unsigned d, int hour = 12)
{
    return sys_days{year{y} / month{m} / day{d}} + hours{hour};
}

Attempt attempt(const std::string& quizId, std::int64_t percentage, const std::string& finishedAt = "")
{
    Attempt a;
    a.quizId = quizId;
    a.percentage = percentage;
    a.finishedAt = finishedAt;
    return a;
}

// Lesson ids restart at l0 in each record, so two records share ids; their lessons are still
// summed. An empty lastAccessAt adds no active day.
Progress progress(std::size_t lessons, std::int64_t percent = 0, const std::string& lastAccessAt = "")
{
    Progress p;
    for (std::size_t i = 0; i < lessons; ++i)
        p.completedLessonIds.push_back("l" + std::to_string(i));
    p.percentComplete = percent;
    p.lastAccessAt = lastAccessAt;
    return p;
}

Session session(const std::string& startedAt)
{
    Session s;
    s.startedAt = startedAt;
    return s;
}

// Keeps the order of stats.badges, so the lists expected below must follow that order.
std::vector<std::string> earned(const GamificationStats& stats)
{
    std::vector<std::string> ids;
    for (const GameBadge& b : stats.badges)
        if (b.earned)
            ids.push_back(b.id);
    return ids;
}

TEST(Gamification, NothingDoneGivesLevelOneAndAllSevenBadgesUnearned)
{
    const GamificationStats stats = computeGamification({}, utc(2024, 5, 17), {}, {});
    EXPECT_EQ(stats.xp, 0);
    EXPECT_EQ(stats.level, 1);
    EXPECT_EQ(stats.xpInLevel, 0);
    EXPECT_EQ(stats.streak, 0);
    EXPECT_EQ(stats.earnedBadges(), 0u);
    const std::vector<GameBadge> expected = {
        {"firstLesson", "school", false},
        {"fiveLessons", "menu_book", false},
        {"firstQuiz", "quiz", false},
        {"perfect", "stars", false},
        {"courseComplete", "workspace_premium", false},
        {"streak3", "local_fire_department", false},
        {"streak7", "whatshot", false},
    };
    EXPECT_EQ(stats.badges, expected);
}

TEST(Gamification, PointsCountLessonsBestQuizScoresAndCompletedCourses)
{
    // Five lessons give 50 and q1 adds 20 once, its best score of 60 passing the default 50, which
    // makes 70. A course at 99 percent earns no bonus.
    const GamificationStats stats =
        computeGamification({attempt("q1", 40), attempt("q1", 60), attempt("q1", 55)}, utc(2024, 5, 17),
                            {progress(3), progress(2, 99)}, {});
    EXPECT_EQ(stats.xp, 70);
    EXPECT_EQ(stats.level, 1);
    EXPECT_EQ(earned(stats), (std::vector<std::string>{"firstLesson", "fiveLessons", "firstQuiz"}));

    // A perfect quiz is passed and perfect (30 points), several attempts counting once; a
    // completed course is worth 50; 250 points reach level 3.
    const GamificationStats more =
        computeGamification({attempt("q1", 100), attempt("q1", 100), attempt("q2", 49)}, utc(2024, 5, 17),
                            {progress(17, 100), progress(0, 100)}, {});
    EXPECT_EQ(more.xp, 170 + 30 + 100); // 17 lessons, one perfect quiz, two courses
    // 25 lessons are 250 points: two full levels of 100 put the learner in level 3, with 50 points
    // into it.
    EXPECT_EQ(computeGamification({}, utc(2024, 5, 17), {progress(25)}, {}).level, 3);
    EXPECT_EQ(computeGamification({}, utc(2024, 5, 17), {progress(25)}, {}).xpInLevel, 50);
}

TEST(Gamification, StreaksFollowUtcCalendarDays)
{
    struct Case {
        const char* name;
        std::vector<std::string> days;
        TimePoint now;
        std::int64_t streak;
        std::vector<std::string> badges;
    };
    // The streak is the run of days ending today or yesterday, while the badges go by the longest
    // run. With runs of 2, 4 and 1 days the streak is 1, yet the 4 days earn streak3. Hours do not
    // matter: 23:00 on 18 May is 39 hours after the last activity and keeps the streak, midnight
    // one hour later ends it. Stamps such as 2024-03-01T1 show that the date part is enough.
    const Case cases[] = {
        {"second of two days",
         {"2024-05-16T08:00:00.000Z", "2024-05-17T08:00:00.000Z"},
         utc(2024, 5, 17),
         2,
         {}},
        {"day after the last",
         {"2024-05-16T08:00:00.000Z", "2024-05-17T08:00:00.000Z"},
         utc(2024, 5, 18, 23),
         2,
         {}},
        {"two days after the last",
         {"2024-05-16T08:00:00.000Z", "2024-05-17T08:00:00.000Z"},
         utc(2024, 5, 19, 0),
         0,
         {}},
        {"23:30 and 00:30 are two days",
         {"2024-05-16T23:30:00.000Z", "2024-05-17T00:30:00.000Z"},
         utc(2024, 5, 17),
         2,
         {}},
        {"across a month end",
         {"2024-04-29T10:00:00Z", "2024-04-30T10:00:00Z", "2024-05-01T10:00:00Z"},
         utc(2024, 5, 1),
         3,
         {"streak3"}},
        {"across a leap day",
         {"2024-02-28T10:00:00Z", "2024-02-29T10:00:00Z", "2024-03-01T10:00:00Z"},
         utc(2024, 3, 2),
         3,
         {"streak3"}},
        {"no leap day in 2023", {"2023-02-28T10:00:00Z", "2023-03-01T10:00:00Z"}, utc(2023, 3, 1), 2, {}},
        {"across a year end", {"2023-12-31T10:00:00Z", "2024-01-01T10:00:00Z"}, utc(2024, 1, 1), 2, {}},
        {"runs of 2, 4 and 1",
         {"2024-03-01T1", "2024-03-02T1", "2024-03-10T1", "2024-03-11T1", "2024-03-12T1", "2024-03-13T1",
          "2024-03-20T1"},
         utc(2024, 3, 20),
         1,
         {"streak3"}},
        {"a week",
         {"2024-03-01", "2024-03-02", "2024-03-03", "2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07"},
         utc(2024, 4, 1),
         0,
         {"streak3", "streak7"}},
        {"damaged stamps are no active day",
         {"", "garbage", "2024-02-30T10:00:00Z", "2024-05-17"},
         utc(2024, 5, 17),
         1,
         {}},
    };
    for (const Case& c : cases) {
        std::vector<Session> sessions;
        for (const std::string& d : c.days)
            sessions.push_back(session(d));
        const GamificationStats stats = computeGamification({}, c.now, {}, sessions);
        EXPECT_EQ(stats.streak, c.streak) << c.name;
        EXPECT_EQ(earned(stats), c.badges) << c.name;
    }
}

TEST(Gamification, ActiveDaysComeFromSessionsAttemptsAndProgress)
{
    // One day from each source, 15 to 17 May, joins into a run of 3. The attempt scored 0 and the
    // progress holds no lesson, so activity does not depend on success.
    const GamificationStats stats =
        computeGamification({attempt("q", 0, "2024-05-15T10:00:00.000Z")}, utc(2024, 5, 17),
                            {progress(0, 0, "2024-05-16T10:00:00Z")}, {session("2024-05-17T10:00:00Z")});
    EXPECT_EQ(stats.streak, 3);
    EXPECT_EQ(earned(stats), (std::vector<std::string>{"streak3"}));
}

TEST(Gamification, AQuizPassesAtItsOwnThresholdAndOneNoLongerOfferedAtFifty)
{
    const PassThresholds thresholds = {{"final", 70}, {"easy", 40}};
    const std::vector<Attempt> attempts = {attempt("final", 60), attempt("easy", 40), attempt("gone", 50),
                                           attempt("gone2", 49)};
    // Thresholds are inclusive: easy at exactly 40 and gone at exactly the default 50 pass, while
    // final misses 70 and gone2 misses 50. Two passes of 20 points give 40.
    const GamificationStats stats = computeGamification(attempts, utc(2024, 5, 17), {}, {}, thresholds);
    EXPECT_EQ(stats.quizzesPassed, 2); // "easy" and "gone"
    EXPECT_EQ(stats.xp, 40);

    const GamificationStats below = computeGamification({attempt("final", 60)}, utc(2024, 5, 17), {}, {}, thresholds);
    EXPECT_EQ(below.quizzesPassed, 0);
    // An attempt alone does not earn firstQuiz: the badge needs a pass.
    EXPECT_EQ(earned(below), std::vector<std::string>{});
}

} // namespace
} // namespace quillora

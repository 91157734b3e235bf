// A learner with years of history: opening the profile, with the home shell drawn and the
// dashboard's figures shown, reads attempts and sessions only through aggregates and indexes,
// never row by row, so that the start stays as fast as with a week of history.

#include "app_test_support.h"

#include "data/database.h"
#include "data/learning_repository.h"
#include "logic/iso_time.h"
#include "support/activity_row_reads.h"
#include "support/course_builder.h"
#include "support/zone_guard.h"
#include "support/state_wait.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <chrono>

namespace quillora::testing {
namespace {

using View = AppState::View;

constexpr int kAttempts = 3000;
constexpr int kSessions = 6000;
constexpr int kUnsynced = 7;
constexpr int kDaysOfHistory = 100;

// The fixture's "now" minus `daysAgo` days at 08:00 UTC, as stored.
std::string dayStamp(const TimePoint now, int daysAgo)
{
    const auto day = std::chrono::floor<std::chrono::days>(now) - std::chrono::days{daysAgo};
    return formatUtcIso(day + std::chrono::hours{8});
}

class LargeProfileOpeningTest : public AppStateTest {
protected:
    // Two modules of three quizzes, both enrolled, with thousands of attempts and sessions spread
    // over the last hundred days; a few records still wait to be sent.
    LearnerProfile writeLargeProfile()
    {
        const Learner learner = sampleLearner();
        const LearnerProfile profile = createRegisteredProfile(dir, learner);
        sqlite::Connection db = openAppDatabase(dir.path().string(), profile.dbFile);
        LearningRepository repository(db);
        sqlite::Transaction tx(db);
        std::vector<std::string> quizzes;
        for (const char* course : {"alpha", "beta"}) {
            std::vector<Quiz> courseQuizzes;
            for (int q = 0; q < 3; ++q) {
                quizzes.push_back(std::string(course) + "-q" + std::to_string(q));
                courseQuizzes.push_back(makeQuiz(quizzes.back()));
            }
            repository.upsertCourses({makeCourse(course, {makeLesson(std::string(course) + "-l1")}, courseQuizzes)});
            repository.enroll(learner.id, course);
        }
        const TimePoint now = clock.now();
        for (int i = 0; i < kAttempts; ++i) {
            Attempt a;
            a.id = "attempt-" + std::to_string(i);
            a.learnerId = learner.id;
            a.quizId = quizzes[static_cast<std::size_t>(i) % quizzes.size()];
            a.percentage = 40 + i % 61;
            a.score = a.percentage;
            a.maxScore = 100;
            a.startedAt = a.finishedAt = dayStamp(now, i % kDaysOfHistory);
            a.synced = i >= kUnsynced;
            repository.saveAttempt(a);
        }
        for (int i = 0; i < kSessions; ++i) {
            Session s;
            s.id = "session-" + std::to_string(i);
            s.learnerId = learner.id;
            s.startedAt = dayStamp(now, i % kDaysOfHistory);
            s.durationSec = 60;
            s.synced = true;
            repository.saveSession(s);
        }
        tx.commit();
        return profile;
    }

    ZoneGuard zone{"UTC"};
    std::unique_ptr<QQmlApplicationEngine> engine;
};

TEST_F(LargeProfileOpeningTest, OpeningReadsNoAttemptOrSessionInFull)
{
    const LearnerProfile profile = writeLargeProfile();
    writeRegistry(dir, {profile}, profile.id);
    network.placementDone = true;

    const ActivityRowReads reads;
    startAndWaitFor(View::Home);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app().sync()->pending() == kUnsynced; }, kStateWaitMs));

    QQuickWindow* window = loadMainWindow(app(), engine);
    ASSERT_NE(window, nullptr);
    window->resize(1280, 900);
    window->show();
    QObject* dashboard = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (dashboard = findNamedObject(window->contentItem(), QStringLiteral("dashboardModel"), false)); },
        kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard->property("loading").toBool(); }, kStateWaitMs));
    // The figures come from the whole history: a hundred active days in a row, a minute of study
    // per session on each of the last fourteen days.
    EXPECT_EQ(dashboard->property("streakDays").toInt(), kDaysOfHistory);
    EXPECT_TRUE(dashboard->property("hasStudyTime").toBool());
    EXPECT_EQ(reads.count(), 0u);

    // The count sees a full read: it would catch the decoding coming back.
    repo().listSessions();
    EXPECT_EQ(reads.count(), static_cast<std::size_t>(kSessions));
}

} // namespace
} // namespace quillora::testing

#include "app/app_test_support.h"

#include "screens/sync_indicator_model.h"

namespace quillora::testing {
namespace {

using View = AppState::View;
using namespace std::chrono_literals;

// A registered learner on the home shell, last synchronised at the clock's "now".
class SchedulingTest : public AppStateTest {
protected:
    void SetUp() override
    {
        network.sync = NetworkScript::Outcome::Succeed;
        network.placementDone = true;
        startAndWaitFor(View::Welcome);
        registerLearner(sampleLearner());
        app().onPlacementDone();
        ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == 3 && !syncRunning(); }, 1000));
        ASSERT_TRUE(app().sync()->lastSyncTime());
    }

    bool syncRunning() { return app().sync()->syncInFlight(); }

    // Lets timers and queued work run for a while.
    static void settle(int ms = 150) { QTest::qWait(ms); }
};

TEST_F(SchedulingTest, ReturningToTheForegroundRespectsTheCoolDownOnlyWhenNothingIsPending)
{
    clock.advance(2min);
    const int before = network.syncCalls;
    lifecycle.resume();
    settle();
    EXPECT_EQ(network.syncCalls, before);

    saveUnsyncedAttempt("a1");
    app().sync()->refreshPending();
    app().sync()->autoSync();
    settle();
    EXPECT_GE(network.syncCalls, before + 1);
    EXPECT_EQ(app().sync()->pending(), 0);

    // Past the cool-down, a return syncs even with nothing pending.
    const int afterPending = network.syncCalls;
    clock.advance(6min);
    lifecycle.resume();
    settle();
    EXPECT_EQ(network.syncCalls, afterPending + 1);
}

TEST_F(SchedulingTest, SavesWithinTheDebounceCauseOneSynchronisation)
{
    const int before = network.syncCalls;
    for (const char* id : {"a1", "a2", "a3"}) {
        saveUnsyncedAttempt(id);
        app().sync()->refreshPending();
        EXPECT_TRUE(app().sync()->autoSyncScheduled());
    }
    EXPECT_EQ(app().sync()->pending(), 3);
    EXPECT_EQ(network.syncCalls, before);
    settle(limits.autoSyncDebounce.count() + 150);
    EXPECT_EQ(network.syncCalls, before + 1);
    EXPECT_EQ(app().sync()->pending(), 0);
}

TEST_F(SchedulingTest, RefreshWithNothingPendingSchedulesNothing)
{
    app().sync()->refreshPending();
    EXPECT_FALSE(app().sync()->autoSyncScheduled());
}

TEST_F(SchedulingTest, GoingFromOfflineToOnlineSyncsEvenRightAfterASync)
{
    const int before = network.syncCalls;
    // The state starts online: a first report of a connection changes nothing.
    connectivity.report(true);
    settle();
    EXPECT_EQ(network.syncCalls, before);

    connectivity.report(false);
    settle();
    EXPECT_FALSE(app().sync()->online());
    EXPECT_EQ(network.syncCalls, before);

    connectivity.report(true);
    settle();
    EXPECT_TRUE(app().sync()->online());
    EXPECT_EQ(network.syncCalls, before + 1);
}

TEST_F(SchedulingTest, RequestsDuringARunJoinIt)
{
    network.sync = NetworkScript::Outcome::Hang;
    const int before = network.syncCalls;
    const auto first = app().sync()->doSync();
    const auto second = app().sync()->doSync();
    EXPECT_EQ(first, second);
    network.sync = NetworkScript::Outcome::Succeed;
    network.gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isSettled(); }, 1000));
    EXPECT_TRUE(first->value());
    EXPECT_EQ(network.syncCalls, before + 1);
    // Once settled, the next request starts a new run.
    EXPECT_NE(app().sync()->doSync(), first);
}

TEST_F(SchedulingTest, AFailedRunKeepsTheLastSyncTimeAndThePendingCount)
{
    saveUnsyncedAttempt("a1");
    app().sync()->refreshPending();
    const auto lastSync = app().sync()->lastSyncTime();
    clock.advance(1min);
    network.sync = NetworkScript::Outcome::Fail;
    const auto run = app().sync()->doSync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->isSettled(); }, 1000));
    EXPECT_FALSE(run->value());
    EXPECT_EQ(app().sync()->lastSyncTime(), lastSync);
    EXPECT_EQ(app().sync()->pending(), 1);
}

TEST_F(SchedulingTest, TwoTapsOnTheIndicatorStartOneRunAndReportItsOutcome)
{
    SyncIndicatorModel indicator;
    indicator.bindApp(&app());
    std::vector<bool> outcomes;
    QObject::connect(&indicator, &SyncIndicatorModel::finished, [&](bool ok) { outcomes.push_back(ok); });
    network.sync = NetworkScript::Outcome::Hang;
    const int before = network.syncCalls;

    indicator.tap();
    EXPECT_TRUE(indicator.busy());
    indicator.tap();
    network.sync = NetworkScript::Outcome::Fail;
    network.gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !indicator.busy(); }, 1000));
    EXPECT_EQ(network.syncCalls, before + 1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST(SyncIndicatorBadge, ShowsTheCountUpTo99)
{
    EXPECT_EQ(SyncIndicatorModel::badgeTextFor(99), "99");
    EXPECT_EQ(SyncIndicatorModel::badgeTextFor(100), "99+");
    EXPECT_EQ(SyncIndicatorModel::badgeTextFor(1), "1");
}

TEST_F(AppStateTest, WithoutAnOpenProfileNothingSynchronises)
{
    LearnerProfile first = ProfileRegistry::newProfile().withLearner(sampleLearner("a"), clock.now());
    LearnerProfile second = ProfileRegistry::newProfile().withLearner(sampleLearner("b"), clock.now());
    writeRegistry(dir, {first, second});
    startAndWaitFor(View::ProfilePicker);
    network.sync = NetworkScript::Outcome::Succeed;
    lifecycle.resume();
    connectivity.report(false);
    connectivity.report(true);
    const auto run = app().sync()->doSync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->isSettled(); }, 1000));
    EXPECT_FALSE(run->value());
    EXPECT_EQ(network.syncCalls, 0);
}

} // namespace
} // namespace quillora::testing

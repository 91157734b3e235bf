#include "app/app_test_support.h"

#include "screens/sync_indicator_model.h"
#include "support/state_wait.h"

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
        ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == 3 && !syncRunning(); }, kStateWaitMs));
        ASSERT_TRUE(app().sync()->lastSyncTime());
    }

    bool syncRunning() { return app().sync()->syncInFlight(); }

    // A run starts at once when it starts at all (its first step is taken before the call
    // returns), so "no run" is checked without waiting; waits are for a run to be over.
    bool waitForRuns(int calls)
    {
        return QTest::qWaitFor([&] { return network.syncCalls == calls && !syncRunning(); }, kStateWaitMs);
    }
};

TEST_F(SchedulingTest, ReturningToTheForegroundRespectsTheCoolDownOnlyWhenNothingIsPending)
{
    clock.advance(2min);
    const int before = network.syncCalls;
    lifecycle.resume();
    EXPECT_EQ(network.syncCalls, before);
    EXPECT_FALSE(syncRunning());

    saveUnsyncedAttempt("a1");
    app().sync()->refreshPending();
    app().sync()->autoSync();
    ASSERT_TRUE(waitForRuns(before + 1));
    EXPECT_EQ(app().sync()->pending(), 0);
    // The debounced run asked for by the save joins nothing and is not needed any more.
    app().sync()->autoSync();
    EXPECT_EQ(network.syncCalls, before + 1);

    // Past the cool-down, a return syncs even with nothing pending.
    const int afterPending = network.syncCalls;
    clock.advance(6min);
    lifecycle.resume();
    EXPECT_TRUE(waitForRuns(afterPending + 1));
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
    ASSERT_TRUE(waitForRuns(before + 1));
    EXPECT_EQ(app().sync()->pending(), 0);
    // One timer for the three saves, and it has fired.
    EXPECT_FALSE(app().sync()->autoSyncScheduled());
    EXPECT_EQ(network.syncCalls, before + 1);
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
    EXPECT_EQ(network.syncCalls, before);

    connectivity.report(false);
    EXPECT_FALSE(app().sync()->online());
    EXPECT_EQ(network.syncCalls, before);

    connectivity.report(true);
    EXPECT_TRUE(app().sync()->online());
    EXPECT_TRUE(waitForRuns(before + 1));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isSettled(); }, kStateWaitMs));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->isSettled(); }, kStateWaitMs));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !indicator.busy(); }, kStateWaitMs));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->isSettled(); }, kStateWaitMs));
    EXPECT_FALSE(run->value());
    EXPECT_EQ(network.syncCalls, 0);
}

} // namespace
} // namespace quillora::testing

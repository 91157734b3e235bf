#include "app/app_test_support.h"

#include "api/api_errors.h"
#include "models/json_read.h"
#include "screens/common/sync_indicator_model.h"
#include "support/state_wait.h"
#include "sync/sync_engine.h"

#include "course_test_data.h"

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
        limits.syncRetryDelays = {2s, 60s};
        startAndWaitFor(View::Welcome);
        registerLearner(sampleLearner());
        app().onPlacementDone();
        ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == 3 && !syncRunning(); }, kStateWaitMs));
        ASSERT_TRUE(app().sync()->lastSyncTime());
    }

    bool syncRunning() { return app().sync()->syncInFlight(); }

    // A run starts at once when it starts at all (its first step is taken before the call
    // returns), so "no run" is checked without waiting; waits are for a run to be over.
    bool waitForRuns(int calls, int timeoutMs = kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return network.syncCalls == calls && !syncRunning(); }, timeoutMs);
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

// The indicator follows the root state's synchronisation through its services: the badge comes
// with a record to send, before any run, and the button is busy during the automatic run.
TEST_F(SchedulingTest, TheIndicatorFollowsThePendingCountAndTheAutomaticRun)
{
    SyncIndicatorModel indicator;
    indicator.bindApp(&app());
    int badgeChanges = 0;
    QObject::connect(&indicator, &SyncIndicatorModel::badgeChanged, [&] { ++badgeChanges; });
    std::vector<bool> busyStates;
    QObject::connect(&indicator, &ScreenModel::busyChanged, [&] { busyStates.push_back(indicator.busy()); });
    const int before = network.syncCalls;

    saveUnsyncedAttempt("a1");
    app().sync()->refreshPending();
    EXPECT_GE(badgeChanges, 1);
    EXPECT_TRUE(indicator.badgeVisible());
    EXPECT_EQ(indicator.badgeText(), QStringLiteral("1"));
    EXPECT_TRUE(busyStates.empty());

    ASSERT_TRUE(waitForRuns(before + 1));
    ASSERT_FALSE(busyStates.empty());
    EXPECT_TRUE(busyStates.front());
    EXPECT_FALSE(indicator.busy());
    EXPECT_FALSE(indicator.badgeVisible());
}

// A failed run is tried again by itself, after the first of the growing delays; the indicator
// says why it failed and when the next try comes, and "up to date" only once a run succeeded.
TEST_F(SchedulingTest, AFailedRunIsRetriedByItselfAndTheIndicatorSaysWhyAndWhen)
{
    SyncIndicatorModel indicator;
    indicator.bindApp(&app());
    network.sync = NetworkScript::Outcome::Fail;
    network.failure = std::make_exception_ptr(ConnectionError("GET /api/reference: refused",
                                                              TransportFailure::unreachable));
    const int before = network.syncCalls;
    clock.advance(2min);
    saveUnsyncedAttempt("a1");
    app().sync()->refreshPending(); // the debounced automatic run fails
    ASSERT_TRUE(waitForRuns(before + 1, 30000));
    EXPECT_EQ(app().sync()->failureKey(), QStringLiteral("sync.failure.unreachable"));
    ASSERT_TRUE(app().sync()->retryScheduled());
    const QDateTime expectedTry = app().sync()->lastSyncAt().addMSecs(2 * 60'000 + 2'000);
    EXPECT_EQ(app().sync()->nextTryAt(), expectedTry) << "the first retry delay counts from the failure";
    EXPECT_TRUE(indicator.statusText().startsWith(QStringLiteral("Non synchronisé : le serveur est injoignable.")))
        << indicator.statusText().toStdString();

    // No action: the retry comes, and succeeds.
    network.sync = NetworkScript::Outcome::Succeed;
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == before + 2 && !syncRunning(); }, 30000));
    EXPECT_TRUE(app().sync()->failureKey().isEmpty());
    EXPECT_FALSE(app().sync()->retryScheduled());
    EXPECT_EQ(indicator.statusText(), QStringLiteral("À jour"));
}

// Each failure waits longer before the next try; a success starts the ladder again.
TEST_F(SchedulingTest, RetriesOfFailedRunsComeAfterGrowingDelaysThenTheInterval)
{
    network.sync = NetworkScript::Outcome::Fail;
    std::vector<qint64> delays;
    const auto recordDelay = [&] {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch());
        delays.push_back(app().sync()->nextTryAt().toMSecsSinceEpoch() - now.count());
    };
    const int before = network.syncCalls;
    app().sync()->doSync();
    ASSERT_TRUE(waitForRuns(before + 1, 30000));
    recordDelay();
    // The first retry comes by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == before + 2 && !syncRunning(); }, 30000));
    recordDelay();
    for (int i = 0; i < 2; ++i) {
        app().sync()->doSync();
        ASSERT_TRUE(waitForRuns(before + 3 + i, 30000));
        recordDelay();
    }
    // The fixture's ladder is 2 s, 60 s, then its 5-minute cool-down.
    EXPECT_EQ(delays, (std::vector<qint64>{2'000, 60'000, 300'000, 300'000}));
}

// A screen's own request answered by the server shows the line is back: the failed run is tried
// again at once instead of at its retry time.
TEST_F(SchedulingTest, TheServerAnsweringAScreensRequestBringsTheRetryForward)
{
    network.sync = NetworkScript::Outcome::Fail;
    network.failure = std::make_exception_ptr(TimeoutError("GET /api/reference: no response"));
    const int failed = network.syncCalls;
    app().sync()->doSync();
    // The first retry, 2 s later, fails too: the next one is a minute away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == failed + 2 && !syncRunning(); }, 30000));
    ASSERT_TRUE(app().sync()->retryScheduled());
    const int before = network.syncCalls;
    network.sync = NetworkScript::Outcome::Succeed;
    network.reportServerReached();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == before + 1 && !syncRunning(); }, 30000));
    EXPECT_TRUE(app().sync()->failureKey().isEmpty());
}

// The indicator's words for every state: a run going on, each failure cause with the next try,
// records waiting, up to date after a success, and nothing claimed before any run succeeded.
TEST(SyncIndicatorStatus, SaysWhatTheLastRunCameToInTheInterfaceLanguage)
{
    using Status = SyncIndicatorModel::Status;
    const QDateTime next(QDate(2024, 5, 17), QTime(14, 5));
    struct Case {
        Status status;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {{true, 3, true, {}, {}}, "en", "Syncing…"},
        {{false, 3, true, "sync.failure.offline", next}, "en", "Not synced: this computer is offline. Next try at 14:05."},
        {{false, 0, true, "sync.failure.unreachable", next}, "en", "Not synced: the server cannot be reached. Next try at 14:05."},
        {{false, 0, false, "sync.failure.certificate", next}, "en", "Not synced: the server’s certificate is not trusted. Next try at 14:05."},
        {{false, 1, true, "sync.failure.proxyRefused", next}, "en", "Not synced: the proxy refused the connection. Next try at 14:05."},
        {{false, 1, true, "sync.failure.proxyLogin", next}, "fr", "Non synchronisé : le proxy demande une identification. Prochain essai à 14:05."},
        {{false, 1, true, "sync.failure.refused", next}, "fr", "Non synchronisé : le serveur a refusé les données. Prochain essai à 14:05."},
        {{false, 1, true, "sync.failure.server", next}, "en", "Not synced: the server ran into a problem. Next try at 14:05."},
        {{false, 4, true, {}, {}}, "fr", "Synchronisation en attente"},
        {{false, 0, true, {}, {}}, "fr", "À jour"},
        {{false, 0, false, {}, {}}, "en", "Not synced yet"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SyncIndicatorModel::statusTextFor(QString::fromLatin1(c.lang), c.status).toStdString(), c.expected);
}

// What the engine's errors come to in the indicator's words.
TEST(SyncFailureCause, NamesWhatALearnerCanActOn)
{
    const std::pair<std::exception_ptr, SyncFailure> cases[] = {
        {std::make_exception_ptr(ConnectionError("x", TransportFailure::offline)), SyncFailure::offline},
        {std::make_exception_ptr(ConnectionError("x", TransportFailure::unreachable)), SyncFailure::unreachable},
        {std::make_exception_ptr(ConnectionError("x", TransportFailure::certificate)), SyncFailure::certificate},
        {std::make_exception_ptr(ConnectionError("x", TransportFailure::proxyRefused)), SyncFailure::proxyRefused},
        {std::make_exception_ptr(ConnectionError("x", TransportFailure::proxyLogin)), SyncFailure::proxyLogin},
        {std::make_exception_ptr(TimeoutError("x")), SyncFailure::unreachable},
        {std::make_exception_ptr(ApiException("/api/stats", 413)), SyncFailure::refused},
        {std::make_exception_ptr(ApiException("/api/content", 503)), SyncFailure::serverTrouble},
        {std::make_exception_ptr(DecodeError("Course", "id", "missing")), SyncFailure::serverTrouble},
        {std::make_exception_ptr(std::runtime_error("disk I/O error")), SyncFailure::local},
    };
    for (const auto& [failure, cause] : cases)
        EXPECT_EQ(classifySyncFailure(failure), cause) << syncFailureDetail(failure);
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

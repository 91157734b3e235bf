/*
 * Exercises the worker that runs synchronisations on a thread of its own: where its reports and
 * errors arrive, how requests made during a run are merged, and how it stops. Each case starts
 * from a prepared database file and a fake server, creates a worker from settings(), and waits on
 * the calling thread with runBlocking. Most pass the task through outcome(), which turns the
 * expected errors into words that can be compared. Stored results are read back through a second
 * connection, so they must really have reached the file.
 */
#include "sync/sync_worker.h"

#include "api/api_errors.h"
#include "api/run_blocking.h"
#include "data/database.h"
#include "data/learning_repository.h"

#include "support/fake_programme_server.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillora;
using namespace quillora::test;
using namespace std::chrono_literals;
namespace s = quillora::test::samples;

namespace {

class SyncWorkerTest : public ::testing::Test {
protected:
    // The connection opened here is dropped at once. Only the file matters, since the worker is
    // given its path and not a connection.
    SyncWorkerTest()
    {
        openAppDatabase(dir.path().string(), "learning.db"); // as the profile opening leaves it
        server.putAdministration(s::administration("minfi", 3));
        server.putCourse(s::course("c1", 4));
    }

    // The limit bounds how long a request may wait for the server. The stop case raises it so that
    // a timeout cannot end the run before the stop does.
    SyncWorkerSettings settings(std::chrono::milliseconds limit = 2s) const
    {
        // No retries: these cases are about the worker, and each failure is to reach the caller.
        return {dir.file("learning.db"), dir.path().string(), server.url(),
                ResponseLimitedClient::defaultLimits(limit), SyncTuning{}};
    }

    // Awaits the task, catching its error, and says how it ended.
    static QCoro::Task<std::string> outcome(QCoro::Task<> task)
    {
        try {
            // The task is taken by value and so lives in this coroutine until it finishes. Errors
            // of other types are not caught here and pass on to whoever awaits the outcome.
            co_await std::move(task);
            co_return "ok";
        } catch (const SyncStopped&) {
            co_return "stopped";
        } catch (const ConnectionError&) {
            co_return "connection";
        } catch (const ApiException& e) {
            co_return "api " + std::to_string(e.statusCode());
        }
    }

    // Both outlive the worker, which each case creates as a local variable.
    quillora::testing::TempDir dir;
    FakeProgrammeServer server;
};

} // namespace

TEST_F(SyncWorkerTest, RunsOnItsOwnThreadAndReportsOnTheCallersThread)
{
    SyncWorker worker(settings());
    std::vector<QString> steps;
    bool reportedOnCaller = true;
    // Connected without a context object, the lambda runs on whichever thread emits the signal, so
    // the thread check inside shows where the worker really reports from.
    QObject::connect(&worker, &SyncWorker::stepCompleted, [&](const QString& step, const QString&) {
        steps.push_back(step);
        reportedOnCaller =
            reportedOnCaller && QThread::currentThread() == QCoreApplication::instance()->thread();
    });

    EXPECT_EQ(runBlocking(outcome(worker.sync())), "ok");
    QCoreApplication::processEvents(); // step reports queued behind the result

    // Steps with nothing to do are reported too: no learner is registered, yet all eight arrive.
    EXPECT_EQ(steps.size(), 8u);
    EXPECT_TRUE(reportedOnCaller);
    sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
    LearningRepository repo(db);
    EXPECT_EQ(repo.getCursor("contentSince"), 4);
    EXPECT_EQ(repo.listCourses()->size(), 1u);
}

TEST_F(SyncWorkerTest, ARunsErrorReachesTheCaller)
{
    server.http().on("GET", "/api/content", Reply::withStatus(502));
    SyncWorker worker(settings());
    EXPECT_EQ(runBlocking(outcome(worker.sync())), "api 502");
    // The worker goes on serving later requests.
    server.http().on("GET", "/api/content", Reply::json({{"courses", Json::array()}}));
    EXPECT_EQ(runBlocking(outcome(worker.sync())), "ok");
}

// The first request starts a run; the second and third arrive while it is busy and share the next
// one. Three callers get "ok" from two runs.
TEST_F(SyncWorkerTest, RequestsDuringARunShareOneFollowingRunAndRunsNeverOverlap)
{
    std::atomic<int> inFlight{0};
    std::atomic<int> mostInFlight{0};
    // The pause keeps the first run open long enough for an overlapping one to show up as a count
    // of 2.
    server.http().on("GET", "/api/reference", [&](const RecordedRequest&) {
        const int now = ++inFlight;
        mostInFlight = std::max(mostInFlight.load(), now);
        std::this_thread::sleep_for(150ms);
        --inFlight;
        return Reply::json({{"administrations", Json::array()}, {"regions", Json::array()}});
    });
    SyncWorker worker(settings());
    auto all = [&]() -> QCoro::Task<std::vector<std::string>> {
        // All three requests are made before the first is awaited. Awaiting them one by one would
        // leave nothing to merge.
        auto first = outcome(worker.sync());
        auto second = outcome(worker.sync());
        auto third = outcome(worker.sync());
        std::vector<std::string> out;
        out.push_back(co_await std::move(first));
        out.push_back(co_await std::move(second));
        out.push_back(co_await std::move(third));
        co_return out;
    };
    EXPECT_EQ(runBlocking(all()), (std::vector<std::string>{"ok", "ok", "ok"}));
    EXPECT_EQ(server.http().requestsTo("GET", "/api/reference").size(), 2u);
    EXPECT_EQ(mostInFlight.load(), 1);
}

TEST_F(SyncWorkerTest, StopEndsARunWaitingOnTheServerPromptlyAndRefusesLaterRequests)
{
    server.http().on("GET", "/api/content", Reply::hang());
    SyncWorker worker(settings(30s));
    QObject::connect(&worker, &SyncWorker::stepCompleted, [&](const QString& step, const QString&) {
        if (step == QLatin1String("reference")) // the content request is now hanging
            QTimer::singleShot(100, [&] {
                // The content request hangs until the 30 s limit: a stop that waited for it
                // instead of ending it would run out of 20 s. A shorter bound would measure the
                // machine's speed, not the stop.
                QElapsedTimer clock;
                clock.start();
                EXPECT_TRUE(worker.stop(20s));
                EXPECT_LT(clock.elapsed(), 20000);
            });
    });
    const std::string ended = runBlocking(outcome(worker.sync()));
    // The run may end through its broken request or through the stop itself, depending on which is
    // noticed first, so both words are accepted.
    EXPECT_TRUE(ended == "connection" || ended == "stopped") << ended;
    EXPECT_EQ(runBlocking(outcome(worker.sync())), "stopped");

    sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
    LearningRepository repo(db);
    EXPECT_EQ(repo.getCursor("adminSince"), 3) << "the finished step's work stays";
    // The interrupted step stored nothing, so the next run would ask for content from the start.
    EXPECT_EQ(repo.getCursor("contentSince"), 0);
}

// Creating the worker succeeds even though the folder does not exist; the error comes out of the
// run.
TEST_F(SyncWorkerTest, AProfileWithoutADatabaseFailsItsRunsWithoutStoppingTheWorker)
{
    SyncWorkerSettings broken = settings();
    broken.databasePath = dir.file("missing-folder/learning.db");
    SyncWorker worker(broken);
    // Awaited without outcome(), which lets only some error types become words and would not name
    // this one.
    EXPECT_THROW(runBlocking(worker.sync()), std::exception);
    // The failed run must leave the thread able to finish within the second allowed.
    EXPECT_TRUE(worker.stop(1s));
}

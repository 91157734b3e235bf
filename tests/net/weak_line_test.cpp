// Synchronisation over a weak line, against a loopback server shaped in each test: a slow reader,
// a body limit, a connection cut after the server stored a batch, a server silent mid-body.

#include "api/api_errors.h"

#include "sync_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace quillora;
using namespace quillora::test;
using namespace std::chrono_literals;
namespace s = quillora::test::samples;

namespace {

constexpr const char* kLearner = "L-1";

// Retries that wait little, so that the cases stay quick.
RetryPolicy quickRetries()
{
    return RetryPolicy{{50ms, 100ms, 200ms}, 30s};
}

class WeakLineTest : public quillora::testing::RepositoryTest {
protected:
    FakeProgrammeServer server;
    IoResourceFiles files{dir.path().string(), nullptr};

    void SetUp() override
    {
        server.putCourse(s::course("c1", 3));
        Json learner = s::learner(kLearner, true);
        repo.saveLearner(Learner::fromJson(learner));
    }

    // `count` unsynced attempts, about 250 bytes each on the wire.
    void studyOffline(int count)
    {
        db.exec("PRAGMA synchronous = OFF"); // setting up only
        db.exec("BEGIN");
        for (int i = 0; i < count; ++i)
            repo.saveAttempt(Attempt::fromJson(s::attempt("a-" + std::to_string(i), kLearner)));
        db.exec("COMMIT");
    }

    void runSync(ApiClient& api, SyncTuning tuning)
    {
        SyncEngine engine{repo, api, files, std::move(tuning)};
        runBlocking(engine.sync());
    }

    std::vector<RecordedRequest> uploads() const { return server.http().requestsTo("POST", "/api/stats"); }

    // How many times the server received each id.
    std::map<std::string, int> receipts() const
    {
        std::map<std::string, int> out;
        for (const std::string& id : server.uploadedIds())
            ++out[id];
        return out;
    }
};

TEST_F(WeakLineTest, AnUploadReadAt20KilobytesASecondSucceedsWithTheDefaultLimits)
{
    studyOffline(2400); // about 600 KB
    server.http().shapeUploads(UploadShaping{20 * 1024});
    ApiClient api{server.url()};

    runSync(api, SyncTuning{RetryPolicy::standard()});

    EXPECT_EQ(repo.getUnsynced().total(), 0u);
    std::size_t bytes = 0;
    for (const RecordedRequest& upload : uploads())
        bytes += upload.body.size();
    EXPECT_GT(bytes, 550u * 1024) << "the case is meant to send about 600 KB";
    for (const auto& [id, times] : receipts())
        EXPECT_EQ(times, 1) << id << " sent again: a batch timed out";
}

TEST_F(WeakLineTest, BatchesStayUnderTheServersBodyLimitAndNoAcceptedRecordIsSentAgain)
{
    studyOffline(5000);
    server.setStatsBodyLimit(256 * 1024);
    ApiClient api{server.url(), 5s};

    runSync(api, SyncTuning{quickRetries()});

    EXPECT_EQ(repo.getUnsynced().total(), 0u);
    const auto received = receipts();
    EXPECT_EQ(received.size(), 5000u);
    for (const auto& [id, times] : received)
        EXPECT_EQ(times, 1) << id;
    EXPECT_GT(uploads().size(), 1u);
    for (const RecordedRequest& upload : uploads()) {
        EXPECT_LE(upload.body.size(), 256u * 1024);
        // Every batch has the body the server has always read.
        const Json body = upload.json();
        std::vector<std::string> keys;
        for (const auto& [key, value] : body.items())
            keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"attempts", "progress", "sessions", "enrollments", "platform"}));
    }
}

TEST_F(WeakLineTest, ALimitBelowTheBatchSizeHalvesTheBatchesUntilTheyPass)
{
    studyOffline(1000);
    server.setStatsBodyLimit(40 * 1024);
    ApiClient api{server.url(), 5s};

    runSync(api, SyncTuning{RetryPolicy::none()});

    EXPECT_EQ(repo.getUnsynced().total(), 0u);
    for (const auto& [id, times] : receipts())
        EXPECT_EQ(times, 1) << id;
}

TEST_F(WeakLineTest, ARecordAloneAboveTheLimitFailsTheRunWithTheServersRefusal)
{
    studyOffline(3);
    server.setStatsBodyLimit(100);
    ApiClient api{server.url(), 5s};
    try {
        runSync(api, SyncTuning{quickRetries()});
        FAIL() << "the run succeeded";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.statusCode(), 413);
    }
    EXPECT_EQ(repo.getUnsynced().total(), 3u);
}

// The server stores a batch and the connection breaks before its answer arrives: only that batch
// goes again, within the run when retries are on, or with the next run when they are not.
TEST_F(WeakLineTest, ACutAfterTheServerStoredABatchSendsOnlyThatBatchAgain)
{
    for (const bool retries : {true, false}) {
        SCOPED_TRACE(retries ? "retried within the run" : "sent by the next run");
        server.http().clearRequests();
        const int first = retries ? 0 : 5000;
        db.exec("BEGIN");
        for (int i = first; i < first + 2000; ++i)
            repo.saveAttempt(Attempt::fromJson(s::attempt("a-" + std::to_string(i), kLearner)));
        db.exec("COMMIT");
        const std::size_t before = server.uploadedIds().size();
        int answered = 0;
        server.http().setFault("POST", "/api/stats", [&answered](Reply reply) {
            if (++answered == 2)
                reply.bodyFault = BodyFault::cutShort;
            return reply;
        });
        ApiClient api{server.url(), 5s};
        const SyncTuning tuning{retries ? quickRetries() : RetryPolicy::none()};
        if (retries) {
            runSync(api, tuning);
        } else {
            EXPECT_THROW(runSync(api, tuning), ConnectionError);
            runSync(api, tuning);
        }
        server.http().clearFault();

        EXPECT_EQ(repo.getUnsynced().total(), 0u);
        const std::vector<std::string> all = server.uploadedIds();
        const std::vector<RecordedRequest> sent = uploads();
        ASSERT_GE(sent.size(), 3u);
        std::set<std::string> secondBatch;
        const Json cutBatch = sent[1].json();
        for (const Json& attempt : cutBatch.at("attempts"))
            secondBatch.insert(attempt.at("id").get<std::string>());
        EXPECT_EQ(sent[2].json().at("attempts"), sent[1].json().at("attempts")) << "the cut batch goes first";
        std::map<std::string, int> times;
        for (std::size_t i = before; i < all.size(); ++i)
            ++times[all[i]];
        EXPECT_EQ(times.size(), 2000u);
        std::set<std::string> twice;
        for (const auto& [id, n] : times)
            if (n > 1)
                twice.insert(id);
        EXPECT_EQ(twice, secondBatch);
    }
}

// The line goes dead in the middle of a batch (the server reads and answers nothing), then comes
// back: the stalled attempt gives up, and a retry within the run gets the batch through.
TEST_F(WeakLineTest, AServerSilentInTheMiddleOfABodyIsOutlastedByTheRunsOwnRetries)
{
    studyOffline(1200); // about 300 KB: more than the connection's buffers hold
    server.http().shapeUploads(UploadShaping{0, 100 * 1024, 4s});
    ExchangeLimits limits = ResponseLimitedClient::defaultLimits(2s, 2s);
    limits.setUp = 2s;
    limits.sendStall = 1s;
    ApiClient api{server.url(), limits};

    runSync(api, SyncTuning{RetryPolicy{{500ms, 1s}, 30s}});

    EXPECT_EQ(repo.getUnsynced().total(), 0u);
    EXPECT_GT(uploads().size(), 1u) << "the outage was meant to fail an attempt";
}

// Pulls are retried too: a content answer cut once does not fail the run, and the reference lists
// received before it are not asked for again.
TEST_F(WeakLineTest, APullCutOnceIsRetriedWithinTheRunWithoutRepeatingTheEarlierSteps)
{
    server.putAdministration(s::administration("minfi", 3));
    int answered = 0;
    server.http().setFault("GET", "/api/content", [&answered](Reply reply) {
        if (++answered == 1)
            reply.bodyFault = BodyFault::reset;
        return reply;
    });
    ApiClient api{server.url(), 5s};

    runSync(api, SyncTuning{quickRetries()});

    EXPECT_EQ(repo.getCursor("contentSince"), 3);
    EXPECT_EQ(server.http().requestsTo("GET", "/api/content").size(), 2u);
    EXPECT_EQ(server.http().requestsTo("GET", "/api/reference").size(), 1u);
}

// What is not worth trying again fails at once.
TEST_F(WeakLineTest, ARefusalIsNotRetried)
{
    server.http().on("GET", "/api/content", Reply::withStatus(400));
    ApiClient api{server.url(), 5s};
    EXPECT_THROW(runSync(api, SyncTuning{quickRetries()}), ApiException);
    EXPECT_EQ(server.http().requestsTo("GET", "/api/content").size(), 1u);
}

} // namespace

/*
 * Exercises ApiClient against a loopback HTTP server, checking both what goes over the wire and
 * how answers are turned into values or errors. A test registers a reply for a method and path,
 * runs the client's coroutine to its end with runBlocking, then inspects the result and the
 * requests recorded by the server. A later reply for the same method and path takes the place of
 * the earlier one, which several tests use to walk through cases. Recorded requests accumulate
 * within a test, so checks for a single request must come before the second call.
 */
#include "api/api_client.h"
#include "api/api_errors.h"
#include "api/run_blocking.h"
#include "models/json_read.h"

#include "support/loopback_server.h"
#include "support/wire_samples.h"
#include "support/state_wait.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillora;
using namespace quillora::test;
using namespace std::chrono_literals;
namespace s = quillora::test::samples;

namespace {

class ApiClientTest : public ::testing::Test {
protected:
    // Declared before api, which takes its address from it; members are built in this order and
    // destroyed in reverse, so the server outlives the client.
    LoopbackServer server;
    ApiClient api{server.url(), quillora::testing::kAnsweringServerLimit};

    // Fails the test unless exactly one request has arrived so far. With none it returns an empty
    // request, because front() on an empty list is undefined.
    RecordedRequest onlyRequest() const
    {
        const auto all = server.requests();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? RecordedRequest{} : all.front();
    }
};

Learner sampleLearner()
{
    return Learner::fromJson(s::learner("L-1"));
}

// Every operation, called with fixed arguments, for the tables of cases below.
struct Operation {
    const char* name;
    const char* method;
    const char* path; // decoded
    // Hides the differing result types, so the operations can share one table; errors still reach
    // whoever awaits the task.
    std::function<QCoro::Task<void>(ApiClient&)> call;
};

// Takes the task by value, so it lives in this coroutine's frame until it is finished. The result
// is thrown away, an exception passes through.
template <typename T> QCoro::Task<void> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// The arguments are fixed because the expected messages contain them: the zero cursors appear in
// since=0, and L-1 in the advice path. An entry that raises ApiException needs its message in the
// status test's map.
std::vector<Operation> everyOperation()
{
    return {
        {"getReference", "GET", "/api/reference", [](ApiClient& a) { return discard(a.getReference(0, 0)); }},
        {"getContent", "GET", "/api/content", [](ApiClient& a) { return discard(a.getContent(0)); }},
        {"getResources", "GET", "/api/resources", [](ApiClient& a) { return discard(a.getResources(0)); }},
        {"upsertLearner", "POST", "/api/learners",
         [](ApiClient& a) { return discard(a.upsertLearner(sampleLearner())); }},
        {"restoreLearner", "POST", "/api/learners/restore",
         [](ApiClient& a) { return discard(a.restoreLearner("1990-04-12", "699000000")); }},
        {"submitPlacement", "POST", "/api/placement/submit",
         [](ApiClient& a) {
             return discard(a.submitPlacement("L-1", "c1", {{"q1", "o1"}}));
         }},
        {"getCommunityLinks", "GET", "/api/community",
         [](ApiClient& a) { return discard(a.getCommunityLinks()); }},
        {"uploadStats", "POST", "/api/stats",
         [](ApiClient& a) { return discard(a.uploadStats({}, {}, {}, {})); }},
        {"getPlacementAdvice", "GET", "/api/placement/L-1",
         [](ApiClient& a) { return discard(a.getPlacementAdvice("L-1")); }},
        {"downloadResourceFile", "GET", "/api/resources/r7/file",
         [](ApiClient& a) { return discard(a.downloadResourceFile("r7")); }},
        {"downloadCertificate", "POST", "/api/certificate",
         [](ApiClient& a) { return discard(a.downloadCertificate(CertificateRequest{})); }},
        {"deleteLearner", "DELETE", "/api/learners/L-1",
         [](ApiClient& a) { return discard(a.deleteLearner("L-1", "M-42", "699000000")); }},
    };
}

} // namespace

TEST_F(ApiClientTest, PullsSendTheirCursorsAsQueriesAndKeepTheOrderReceived)
{
    // Ids arrive out of alphabetical order and one course is marked deleted, so that sorting or
    // filtering by the client would show.
    server.on("GET", "/api/reference",
              Reply::json({{"administrations", {s::administration("a2", 7), s::administration("a1", 3)}},
                           {"regions", Json::array()}}));
    server.on("GET", "/api/content",
              Reply::json({{"courses", {s::course("c2", 4), s::course("c1", 9, true)}}}));
    server.on("GET", "/api/resources", Reply::json({{"resources", {s::resource("r1", "c1", 2)}}}));

    const ReferenceLists reference = runBlocking(api.getReference(0, 12));
    const std::vector<Course> courses = runBlocking(api.getContent(5));
    // The cursor is too large for 32 bits, so narrowing it would change the query checked below.
    const std::vector<CourseResource> resources = runBlocking(api.getResources(123456789012));

    ASSERT_EQ(reference.administrations.size(), 2u);
    EXPECT_EQ(reference.administrations[0].id, "a2");
    EXPECT_EQ(reference.administrations[1].version, 3);
    EXPECT_TRUE(reference.regions.empty());
    ASSERT_EQ(courses.size(), 2u);
    EXPECT_EQ(courses[0].id, "c2");
    EXPECT_TRUE(courses[1].deleted);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].id, "r1");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/api/reference?adminSince=0&regionSince=12");
    EXPECT_EQ(requests[1].target, "/api/content?since=5");
    EXPECT_EQ(requests[2].target, "/api/resources?since=123456789012");
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_FALSE(r.hasHeader("Content-Type"));
        EXPECT_TRUE(r.body.empty());
    }
}

TEST_F(ApiClientTest, PostsCarryJsonBodiesWithTheirMembersInOrder)
{
    // The returned id differs from the L-1 that was sent: the caller must get the server's id, not
    // its own.
    server.on("POST", "/api/learners", Reply::json({{"id", "SRV-9"}, {"merged", true}}));
    server.on("POST", "/api/placement/submit", Reply::json({{"ok", 1}}));
    const Learner learner = sampleLearner();

    const UpsertedLearner upserted = runBlocking(api.upsertLearner(learner));
    const Json placementAnswer = runBlocking(api.submitPlacement("L-1", "c1", {{"q2", "o4"}, {"q1", "o1"}}));
    EXPECT_EQ(upserted.id, "SRV-9");
    EXPECT_TRUE(upserted.merged);
    EXPECT_EQ(placementAnswer, (Json{{"ok", 1}}));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/api/learners");
    EXPECT_EQ(requests[0].body, learner.toJson().dump());
    // The outer members keep the order they are written in, while the answers come out sorted by
    // question id: q2 was passed first, yet q1 leads.
    EXPECT_EQ(requests[1].body, R"({"learnerId":"L-1","courseId":"c1","answers":{"q1":"o1","q2":"o4"}})");
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
    }
}

TEST_F(ApiClientTest, StatsUploadSendsEveryKindAndThePlatformAndReadsOptionalLists)
{
    server.on("POST", "/api/stats", Reply::json(Json::object()));
    const Attempt a = Attempt::fromJson(s::attempt("a1", "L-1"));
    const Enrollment e = Enrollment::fromJson(s::enrollment("L-1", "c1"));
    const Progress p = Progress::fromJson(s::progress("p1", "L-1", "c1"));
    Session session;
    session.id = "s1";
    session.learnerId = "L-1";
    session.startedAt = "2024-02-01T10:00:00.000Z";
    session.durationSec = 30;

    // An empty object is a valid answer: each of the three lists may be absent.
    const StatsUploadResult empty = runBlocking(api.uploadStats({a}, {e}, {p}, {session}));
    EXPECT_TRUE(empty.acceptedIds.empty());
    EXPECT_TRUE(empty.approvedCertificates.empty());
    EXPECT_TRUE(empty.staffWithdrawnCourses.empty());

    const Json sent = onlyRequest().json();
    std::vector<std::string> keys;
    // Compared as a list and not as a set, because the order in the body is fixed; it is not the
    // order of uploadStats's parameters, where enrolments come second.
    for (const auto& [key, value] : sent.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"attempts", "progress", "sessions", "enrollments", "platform"}));
    EXPECT_EQ(sent["platform"], "windows");
    EXPECT_EQ(sent["attempts"][0], a.toJson());
    EXPECT_EQ(sent["progress"][0], p.toJson());
    EXPECT_EQ(sent["sessions"][0].dump(), session.toJson().dump());
    EXPECT_EQ(sent["enrollments"][0], e.toJson());

    // A null list reads as empty, just as an absent one does.
    server.on("POST", "/api/stats",
              Reply::json({{"acceptedIds", {"a1", "p1"}},
                           {"approvedCertificates", nullptr},
                           {"staffWithdrawnCourses", {"c3"}}}));
    const StatsUploadResult full = runBlocking(api.uploadStats({}, {}, {}, {}));
    EXPECT_EQ(full.acceptedIds, (std::vector<std::string>{"a1", "p1"}));
    EXPECT_TRUE(full.approvedCertificates.empty());
    EXPECT_EQ(full.staffWithdrawnCourses, std::vector<std::string>{"c3"});

    // One element of the wrong type refuses the whole answer; a1 is not returned on its own.
    server.on("POST", "/api/stats", Reply::json({{"acceptedIds", {"a1", 2}}}));
    EXPECT_THROW(runBlocking(api.uploadStats({}, {}, {}, {})), DecodeError);
}

TEST_F(ApiClientTest, CommunityLinksTreatMissingAndNullAsEmpty)
{
    server.on("GET", "/api/community", Reply::json(Json::object()));
    const CommunityLinks none = runBlocking(api.getCommunityLinks());
    EXPECT_EQ(none.telegram, "");
    EXPECT_EQ(none.whatsapp, "");

    server.on("GET", "/api/community", Reply::json({{"whatsapp", "https://wa.me/x"}, {"telegram", nullptr}}));
    const CommunityLinks some = runBlocking(api.getCommunityLinks());
    EXPECT_EQ(some.whatsapp, "https://wa.me/x");
    EXPECT_EQ(some.telegram, "");
}

TEST_F(ApiClientTest, RestoreSendsPhoneThenBirthDateAndTreats404AsNoAccount)
{
    // For a restore, 404 means that no account matches, so it gives an empty optional and no
    // exception.
    server.on("POST", "/api/learners/restore", Reply::withStatus(404));
    EXPECT_FALSE(runBlocking(api.restoreLearner("1990-04-12", "699000000")).has_value());
    // Read here while there is still a single request. The arguments are two strings, birth date
    // first, whereas the body puts the phone first; swapping them would still compile.
    EXPECT_EQ(onlyRequest().body, R"({"phone":"699000000","birthDate":"1990-04-12"})");

    server.on("POST", "/api/learners/restore",
              Reply::json({{"learner", s::learner("SRV-1", true)},
                           {"progress", {s::progress("p1", "SRV-1", "c1")}},
                           {"attempts", {s::attempt("a1", "SRV-1"), s::attempt("a2", "SRV-1")}},
                           {"enrollments", {s::enrollment("SRV-1", "c1")}},
                           {"approvedCertificates", {"c1"}}}));
    const auto account = runBlocking(api.restoreLearner("1990-04-12", "699000000"));
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->learner.id, "SRV-1");
    EXPECT_EQ(account->progress.size(), 1u);
    EXPECT_EQ(account->attempts.size(), 2u);
    EXPECT_EQ(account->enrollments.size(), 1u);
    EXPECT_EQ(account->approvedCertificates, std::vector<std::string>{"c1"});

    // All five members are required.
    server.on("POST", "/api/learners/restore",
              Reply::json({{"learner", s::learner("SRV-1")},
                           {"progress", Json::array()},
                           {"attempts", Json::array()},
                           {"enrollments", Json::array()}}));
    // approvedCertificates is the one left out here; unlike the list of that name in the stats
    // answer, it has no default.
    EXPECT_THROW(runBlocking(api.restoreLearner("1990-04-12", "699000000")), DecodeError);
}

TEST_F(ApiClientTest, PlacementAdviceEncodesTheIdAsOneSegmentAndReads404AsNone)
{
    server.on("GET", "/api/placement/*", Reply::json({{"modules", Json::array()}}));
    const auto advice = runBlocking(api.getPlacementAdvice("L-1"));
    ASSERT_TRUE(advice.has_value());
    EXPECT_EQ(*advice, (Json{{"modules", Json::array()}}));

    server.on("GET", "/api/placement/*", Reply::withStatus(404));
    // The slash becomes %2F and the space %20, so the id stays one segment; left unencoded,
    // ../stats would point to another path.
    EXPECT_FALSE(runBlocking(api.getPlacementAdvice("../stats x")).has_value());
    EXPECT_EQ(server.requests().back().target, "/api/placement/..%2Fstats%20x");

    // 404 is read as no advice, but 403 raises, and the message names the method and path.
    server.on("GET", "/api/placement/*", Reply::withStatus(403));
    try {
        runBlocking(api.getPlacementAdvice("L-1"));
        FAIL() << "expected ApiException";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.message(), "GET /api/placement/L-1");
        EXPECT_EQ(e.statusCode(), 403);
    }
}

TEST_F(ApiClientTest, ResourceFileComesBackByteForByteWithProgressAndAPlainErrorOnFailure)
{
    std::string bytes = "%PDF-1.7\n";
    // The length is given because the literal starts with a zero byte; without it the string would
    // be empty. The other bytes would show any text decoding or newline conversion.
    bytes += std::string("\0\x01\xff\r\n", 5);
    // Brings the body to 9 + 5 + 200000 = 200014 bytes, the figure the last progress call has to
    // report.
    bytes += std::string(200000, 'z');
    server.on("GET", "/api/resources/r7/file", Reply::bytes(bytes, "application/pdf"));
    // Starts at a value no real count has, so a callback that never runs is noticed.
    std::int64_t lastReceived = -1;
    const QByteArray file = runBlocking(api.downloadResourceFile(
        "r7", [&](std::int64_t received, std::int64_t) { lastReceived = received; }));
    EXPECT_EQ(file.toStdString(), bytes);
    EXPECT_EQ(lastReceived, static_cast<std::int64_t>(bytes.size()));

    server.on("GET", "/api/resources/r7/file", Reply::withStatus(410));
    try {
        runBlocking(api.downloadResourceFile("r7"));
        FAIL() << "expected UnexpectedStatusError";
    } catch (const UnexpectedStatusError& e) {
        // This operation has its own error type, whose text joins method, path and status with an
        // arrow.
        EXPECT_STREQ(e.what(), "GET /api/resources/r7/file \u2192 410");
        EXPECT_EQ(e.statusCode(), 410);
    }
}

TEST_F(ApiClientTest, CertificatePostsTheRequestAndReturnsThePdf)
{
    server.on("POST", "/api/certificate", Reply::bytes("%PDF-certificate", "application/pdf"));
    CertificateRequest request;
    request.learnerName = "Awa Ngono";
    request.courseTitle = "Module 1";
    request.score = 8;
    request.maxScore = 10;
    request.percentage = 80;
    request.dateIso = "2024-03-05T09:00:00.000Z";
    request.matricule = "M-42";
    EXPECT_EQ(runBlocking(api.downloadCertificate(request)).toStdString(), "%PDF-certificate");
    const RecordedRequest sent = onlyRequest();
    EXPECT_EQ(sent.body, request.toJson().dump());
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
}

TEST_F(ApiClientTest, DeleteLearnerTrustsOnly204)
{
    struct Case {
        int status;
        const char* outcome; // "true", "false" or "throws"
    };
    // 204 is a deletion and 404 an account that was not there; 200 raises although it is a success
    // status, so an unexpected answer is not taken for a finished deletion.
    for (const Case c : {Case{204, "true"}, Case{404, "false"}, Case{200, "throws"}, Case{500, "throws"}}) {
        // Registered with the decoded path; the client sends the space as %20, as the check on the
        // target shows.
        server.on("DELETE", "/api/learners/L 1", Reply::withStatus(c.status));
        try {
            const bool deleted = runBlocking(api.deleteLearner("L 1", "M-42", "699000000"));
            // For a status that should raise, this comparison fails by itself, since neither
            // "true" nor "false" equals "throws".
            EXPECT_EQ(deleted ? "true" : "false", std::string(c.outcome)) << c.status;
        } catch (const ApiException& e) {
            EXPECT_EQ(std::string(c.outcome), "throws") << c.status;
            EXPECT_EQ(e.message(), "delete_learner_failed");
            EXPECT_EQ(e.statusCode(), c.status);
        }
    }
    const RecordedRequest sent = server.requests().front();
    EXPECT_EQ(sent.target, "/api/learners/L%201");
    EXPECT_EQ(sent.body, R"({"matricule":"M-42","phone":"699000000"})");
    // Unlike the POST operations, this one sends a JSON body without declaring it as such.
    EXPECT_NE(sent.header("Content-Type"), "application/json");
}

TEST_F(ApiClientTest, UnexpectedStatusesRaiseApiExceptionWithEachOperationsMessage)
{
    // Most messages are the path with its query, if it has one; advice adds the method, and
    // deletion has a fixed code. downloadResourceFile is absent because it raises another type.
    const std::map<std::string, std::string> messages = {
        {"getReference", "/api/reference?adminSince=0&regionSince=0"},
        {"getContent", "/api/content?since=0"},
        {"getResources", "/api/resources?since=0"},
        {"upsertLearner", "/api/learners"},
        {"restoreLearner", "/api/learners/restore"},
        {"submitPlacement", "/api/placement/submit"},
        {"getCommunityLinks", "/api/community"},
        {"uploadStats", "/api/stats"},
        {"getPlacementAdvice", "GET /api/placement/L-1"},
        {"downloadCertificate", "/api/certificate"},
        {"deleteLearner", "delete_learner_failed"},
    };
    for (const Operation& op : everyOperation()) {
        // 500 is an error for every operation here, whereas 404 has a meaning of its own for
        // restoring, advice and deletion.
        server.on(op.method, op.path, Reply::withStatus(500, R"({"error":"boom"})"));
        try {
            runBlocking(op.call(api));
            ADD_FAILURE() << op.name << " did not fail";
        } catch (const ApiException& e) {
            // Stops before at() can throw for a name without an entry, and catches a file download
            // that raises the wrong type.
            ASSERT_TRUE(messages.count(op.name)) << op.name << " must not raise ApiException";
            EXPECT_EQ(e.message(), messages.at(op.name)) << op.name;
            EXPECT_EQ(e.statusCode(), 500);
            EXPECT_EQ(std::string(e.what()), "Requête API échouée : " + messages.at(op.name) + " (500)");
        } catch (const UnexpectedStatusError&) {
            EXPECT_STREQ(op.name, "downloadResourceFile");
        }
    }
}

TEST_F(ApiClientTest, MalformedSuccessfulAnswersAreDecodingErrors)
{
    struct Case {
        const char* method;
        const char* path;
        Reply reply;
        std::function<QCoro::Task<void>(ApiClient&)> call;
    };
    // 1.0 equals 1 as a number but is held as a floating value; a version must be an integer in
    // the JSON.
    Json fractionalVersion = s::course("c1", 1);
    fractionalVersion["version"] = 1.0;
    const auto content = [](ApiClient& a) { return discard(a.getContent(0)); };
    const auto upsert = [](ApiClient& a) { return discard(a.upsertLearner(sampleLearner())); };
    // Just the body is at fault in these answers: text that is no JSON, the wrong top-level type,
    // a missing member, or a member or element of the wrong type.
    const Case cases[] = {
        {"GET", "/api/content", Reply::bytes("not json", "application/json"), content},
        {"GET", "/api/content", Reply::json(Json::array()), content},
        {"GET", "/api/content", Reply::json(Json::object()), content},
        {"GET", "/api/content", Reply::json({{"courses", {"c1"}}}), content},
        {"GET", "/api/content", Reply::json({{"courses", {fractionalVersion}}}), content},
        {"GET", "/api/reference", Reply::json({{"administrations", Json::array()}}),
         [](ApiClient& a) { return discard(a.getReference(0, 0)); }},
        {"GET", "/api/resources", Reply::json({{"resources", {{{"id", "r1"}}}}}),
         [](ApiClient& a) { return discard(a.getResources(0)); }},
        {"POST", "/api/learners", Reply::json({{"id", "x"}}), upsert},
        {"POST", "/api/learners", Reply::json({{"id", 5}, {"merged", false}}), upsert},
        {"GET", "/api/community", Reply::json({{"whatsapp", 3}}),
         [](ApiClient& a) { return discard(a.getCommunityLinks()); }},
        {"GET", "/api/placement/L-1", Reply::bytes("[1]", "application/json"),
         [](ApiClient& a) { return discard(a.getPlacementAdvice("L-1")); }},
    };
    for (const Case& c : cases) {
        server.on(c.method, c.path, c.reply);
        EXPECT_THROW(runBlocking(c.call(api)), DecodeError) << c.path << " " << c.reply.body;
    }
}

TEST_F(ApiClientTest, AnswersAreReadInTheirDeclaredCharacterSet)
{
    // 0xE9 is é in ISO-8859-1 and is not valid UTF-8 in this place, so the text comes out right
    // only if the charset parameter is honoured.
    Reply latin1 = Reply::bytes("{\"whatsapp\":\"\xe9t\xe9\"}", "application/json; charset=iso-8859-1");
    server.on("GET", "/api/community", latin1);
    EXPECT_EQ(runBlocking(api.getCommunityLinks()).whatsapp, "été");
}

TEST(ApiClientLimit, AServerThatNeverAnswersFailsEveryOperation)
{
    LoopbackServer server;
    // Kept short because each operation has to run into it: twelve in turn take about 12 × 150 ms
    // = 1.8 s.
    ApiClient api(server.url(), 150ms);
    // The account deletion included: a server that accepts the connection and never answers must
    // not leave the learner waiting for ever.
    for (const Operation& op : everyOperation()) {
        server.on(op.method, op.path, Reply::hang());
        EXPECT_THROW(runBlocking(op.call(api)), TimeoutError) << op.name;
    }

    // An answer that starts within the limit is waited for.
    ApiClient patient(server.url(), 30s);
    Reply slow = Reply::withStatus(204);
    // Longer than the 150 ms of the first client and far below the 30 s of this one, so a slow
    // start alone must not count as a failure.
    slow.delayBeforeHeaders = 500ms;
    server.on("DELETE", "/api/learners/L-1", slow);
    EXPECT_TRUE(runBlocking(patient.deleteLearner("L-1", "M-42", "699000000")));
}

TEST(ApiClientUrl, RefusesPlainHttpToARemoteServer)
{
    // The constructor itself refuses, before any request; a trailing slash on an https address is
    // accepted.
    EXPECT_THROW(ApiClient(QStringLiteral("http://api.example.org")), std::invalid_argument);
    EXPECT_NO_THROW(ApiClient(QStringLiteral("https://api.example.org/")));
}

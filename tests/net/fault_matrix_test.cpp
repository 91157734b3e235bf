// Every endpoint the synchronisation, the history restore, the placement advice, the certificate and
// the resource download use, against every way a server or a line can fail: each case ends in
// success or in one of the client's reported failures within a bound, leaves cursors, synced flags
// and files consistent, and a clean run afterwards catches up.

#include "api/api_errors.h"
#include "data/placement_store.h"
#include "models/json_read.h"
#include "sync/certificate_file.h"
#include "sync/placement_sync.h"
#include "sync/resource_service.h"

#include "recording_opener.h"
#include "sync_fixture.h"
#include "support/state_wait.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

using namespace quillora;
using namespace quillora::test;
using namespace std::chrono_literals;
namespace s = quillora::test::samples;

namespace {

enum class Fault {
    serverError,
    clientError,
    notFound,
    conflict,
    cutShort,
    reset,
    wrongTypes,
    notAnObject,
    emptyBody,
    hugeBody,
    noAnswer,
    stall,
};

const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::serverError:
        return "Status500";
    case Fault::clientError:
        return "Status400";
    case Fault::notFound:
        return "Status404";
    case Fault::conflict:
        return "Status409";
    case Fault::cutShort:
        return "BodyCutShort";
    case Fault::reset:
        return "ResetMidBody";
    case Fault::wrongTypes:
        return "WrongTypes";
    case Fault::notAnObject:
        return "NotAnObject";
    case Fault::emptyBody:
        return "EmptyBody";
    case Fault::hugeBody:
        return "HugeBody";
    case Fault::noAnswer:
        return "NoAnswer";
    case Fault::stall:
        return "StallMidBody";
    }
    return "?";
}

bool isStatus(Fault fault)
{
    return fault == Fault::serverError || fault == Fault::clientError || fault == Fault::notFound ||
           fault == Fault::conflict;
}

bool isTransport(Fault fault)
{
    return fault == Fault::cutShort || fault == Fault::reset || fault == Fault::noAnswer || fault == Fault::stall;
}

// Every member of a JSON object given a value of another type; anything else, a number.
Json wrongTypes(const std::string& body)
{
    const Json parsed = Json::parse(body, nullptr, false);
    if (!parsed.is_object())
        return Json{{"unexpected", 7}};
    Json out = Json::object();
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_array())
            out[key] = Json{{"not", "a list"}};
        else if (value.is_string())
            out[key] = 7;
        else if (value.is_object())
            out[key] = Json::array({1, 2});
        else
            out[key] = "seven";
    }
    return out;
}

// The real answer, broken the way `fault` says.
Reply broken(Fault fault, Reply reply)
{
    switch (fault) {
    case Fault::serverError:
        return Reply::withStatus(500, R"({"error":"internal"})");
    case Fault::clientError:
        return Reply::withStatus(400, R"({"error":"bad request"})");
    case Fault::notFound:
        return Reply::withStatus(404, R"({"error":"not found"})");
    case Fault::conflict:
        return Reply::withStatus(409, R"({"error":"conflict"})");
    case Fault::cutShort:
        reply.bodyFault = BodyFault::cutShort;
        return reply;
    case Fault::reset:
        reply.bodyFault = BodyFault::reset;
        return reply;
    case Fault::stall:
        reply.bodyFault = BodyFault::stall;
        return reply;
    case Fault::wrongTypes:
        reply.body = wrongTypes(reply.body).dump();
        return reply;
    case Fault::notAnObject:
        reply.body = "[1,2,3]";
        return reply;
    case Fault::emptyBody:
        reply.body.clear();
        return reply;
    case Fault::hugeBody:
        // Trailing white space keeps a JSON answer valid; the whole is far above any real answer.
        reply.body.append(std::size_t{32} << 20, ' ');
        reply.chunks = 64; // headers first, as a server streaming a large answer does
        return reply;
    case Fault::noAnswer:
        return Reply::hang();
    }
    return reply;
}

// What the application does that reaches the endpoint.
enum class Flow { sync, placementAdvice, resourceDownload, certificate };

// How a flow takes a broken answer from the endpoint.
enum class Tolerance {
    none,         // every failure ends the flow with its error
    statusesOnly, // an unexpected status is taken in stride (the history restore)
    everything,   // best effort: nothing the server does stops the flow
    rawBytes,     // the body is taken as it comes: only statuses and transport failures fail
};

struct Endpoint {
    const char* name;
    const char* method;
    const char* path;
    Flow flow;
    Tolerance tolerance;
};

const Endpoint kEndpoints[] = {
    {"Reference", "GET", "/api/reference", Flow::sync, Tolerance::none},
    {"Content", "GET", "/api/content", Flow::sync, Tolerance::none},
    {"Resources", "GET", "/api/resources", Flow::sync, Tolerance::none},
    {"Learner", "POST", "/api/learners", Flow::sync, Tolerance::none},
    {"Restore", "POST", "/api/learners/restore", Flow::sync, Tolerance::statusesOnly},
    {"AdviceAfterRestore", "GET", "/api/placement/*", Flow::sync, Tolerance::everything},
    {"PlacementSubmit", "POST", "/api/placement/submit", Flow::sync, Tolerance::everything},
    {"Community", "GET", "/api/community", Flow::sync, Tolerance::everything},
    {"Stats", "POST", "/api/stats", Flow::sync, Tolerance::none},
    {"PlacementAdvice", "GET", "/api/placement/*", Flow::placementAdvice, Tolerance::everything},
    {"ResourceFile", "GET", "/api/resources/*", Flow::resourceDownload, Tolerance::rawBytes},
    {"Certificate", "POST", "/api/certificate", Flow::certificate, Tolerance::rawBytes},
};

const Fault kFaults[] = {Fault::serverError, Fault::clientError, Fault::notFound,  Fault::conflict,
                         Fault::cutShort,    Fault::reset,       Fault::wrongTypes, Fault::notAnObject,
                         Fault::emptyBody,   Fault::hugeBody,    Fault::noAnswer,  Fault::stall};

enum class Outcome { success, failure, either };

Outcome expected(const Endpoint& endpoint, Fault fault)
{
    if (isTransport(fault))
        return endpoint.tolerance == Tolerance::everything ? Outcome::success : Outcome::failure;
    if (fault == Fault::hugeBody)
        return Outcome::success;
    switch (endpoint.tolerance) {
    case Tolerance::none:
        return Outcome::failure;
    case Tolerance::statusesOnly:
        return isStatus(fault) ? Outcome::success : Outcome::failure;
    case Tolerance::everything:
        return Outcome::success;
    case Tolerance::rawBytes:
        return isStatus(fault) ? Outcome::failure : Outcome::either;
    }
    return Outcome::either;
}

// A failure the client reports, as opposed to a crash or an error it does not know.
bool isReportedFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException&) {
        return true;
    } catch (const ConnectionError&) {
        return true;
    } catch (const TimeoutError&) {
        return true;
    } catch (const DecodeError&) {
        return true;
    } catch (const UnexpectedStatusError&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(not a std::exception)";
    }
}

constexpr const char* kLearner = "L-1";
constexpr std::int64_t kAdminVersion = 3;
constexpr std::int64_t kRegionVersion = 4;
constexpr std::int64_t kContentVersion = 12;
constexpr std::int64_t kResourceVersion = 5;
const std::string kFileBytes = "%PDF-1.4 fiche r1";

using Case = std::tuple<std::size_t, Fault>;

class FaultMatrix : public quillora::testing::RepositoryTest, public ::testing::WithParamInterface<Case> {
protected:
    FakeProgrammeServer server;
    // A server that falls silent meets limits far shorter than the application's, which keeps
    // those cases quick; whatever the machine's speed, silence ends in a time-out. Any other answer
    // (a 32 MB one included) is awaited as long as a loaded machine may need, so that only a fault
    // ends it early. The bound on each flow is what is checked.
    ApiClient api{server.url(), silent() ? 1500ms : quillora::testing::kAnsweringServerLimit,
                  silent() ? 1000ms : quillora::testing::kAnsweringServerLimit};
    IoResourceFiles files{dir.path().string(), nullptr};
    SyncEngine engine{repo, api, files};
    RecordingOpener opener;
    ResourceService resources{repo, api, files};

    const Endpoint& endpoint() const { return kEndpoints[std::get<0>(GetParam())]; }
    Fault fault() const { return std::get<1>(GetParam()); }
    bool silent() const { return fault() == Fault::noAnswer || fault() == Fault::stall; }

    void SetUp() override
    {
        server.putAdministration(s::administration("minfi", kAdminVersion));
        server.putRegion(s::region("centre", kRegionVersion));
        server.putCourse(s::course("c1", 11));
        server.putCourse(s::course("c2", kContentVersion));
        server.putResource(s::resource("r1", "c1", kResourceVersion), kFileBytes);
        server.setCommunityLinks({{"whatsapp", "https://wa.me/1"}, {"telegram", "https://t.me/q"}});
        server.setStaffDecisions({"c1"}, {});
        Json account{{"learner", s::learner(kLearner, true)},
                     {"progress", Json::array({s::progress("p-srv", kLearner, "c1")})},
                     {"attempts", Json::array({s::attempt("a-srv", kLearner)})},
                     {"enrollments", Json::array({s::enrollment(kLearner, "c1")})},
                     {"approvedCertificates", Json::array({"c1"})}};
        server.setRestoreAccount(account);
        server.setPlacementAdvice(
            kLearner, Json{{"submittedAt", "2024-02-01T10:00:00.000Z"},
                           {"modules", {{{"courseId", "c2"},
                                         {"sectionTitle", s::text("Titre")},
                                         {"recommendation", "passage-c2"}}}}});

        // A registered learner whose history is still on the server, with work of its own waiting:
        // a study session, an enrolment and placement answers (none of which counts as history).
        repo.saveLearner(Learner::fromJson(s::learner(kLearner)));
        Session session;
        session.id = "s1";
        session.learnerId = kLearner;
        session.startedAt = "2024-02-01T10:00:00.000Z";
        session.durationSec = 60;
        repo.saveSession(session);
        repo.enroll(kLearner, "c2");
        repo.savePlacementSubmission({{"pq1", "o2"}}, "c2", kLearner, "2024-02-01T10:00:00.000Z");
    }

    void TearDown() override { QDir(QDir::tempPath()).remove(QString::fromStdString(certificateName())); }

    std::string certificateName() const
    {
        return certificateFileName(std::string("fault-") + endpoint().name + "-" + faultName(fault()));
    }

    // Runs the endpoint's flow to its end; the error it ended with, if any. A flow still running
    // after the watchdog's bound has hung: its requests are aborted and the case fails.
    std::exception_ptr runFlow()
    {
        bool hung = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            hung = true;
            api.abortAll();
        });
        watchdog.start(std::chrono::milliseconds(quillora::testing::kStateWaitMs));
        std::exception_ptr error;
        try {
            runBlocking(flow());
        } catch (...) {
            error = std::current_exception();
        }
        EXPECT_FALSE(hung) << "the flow did not end by itself";
        return error;
    }

    QCoro::Task<> flow()
    {
        switch (endpoint().flow) {
        case Flow::sync:
            co_await engine.sync();
            break;
        case Flow::placementAdvice:
            co_await recoverPlacementAdvice(repo, api, kLearner);
            break;
        case Flow::resourceDownload: {
            const CourseResource r1 = CourseResource::fromJson(s::resource("r1", "c1", kResourceVersion));
            co_await resources.download(r1);
            break;
        }
        case Flow::certificate: {
            CertificateRequest request;
            request.learnerName = "Awa Ngono";
            request.courseTitle = "Module c1";
            request.dateIso = "2024-02-01T10:00:00.000Z";
            const QByteArray pdf = co_await api.downloadCertificate(request);
            savePdf(pdf, certificateName(), opener);
            break;
        }
        }
    }

    // The flows other than synchronisation start from a profile that has synchronised; the server's
    // placement advice then changes, so that adopting it shows.
    void prepare()
    {
        if (endpoint().flow == Flow::sync)
            return;
        runBlocking(engine.sync());
        server.setPlacementAdvice(kLearner, Json{{"submittedAt", "2024-03-01T10:00:00.000Z"},
                                                 {"modules", {{{"courseId", "c1"},
                                                               {"sectionTitle", s::text("Titre")},
                                                               {"recommendation", "passage-c5"}}}}});
    }

    // A cursor is either where it started or at the newest version, and then every record of its
    // kind is stored: it never stands for data the profile does not hold.
    void expectCursorsBehindTheirData()
    {
        const std::int64_t admin = repo.getCursor("adminSince");
        EXPECT_TRUE(admin == 0 || (admin == kAdminVersion && repo.listAdministrations().size() == 1u));
        const std::int64_t region = repo.getCursor("regionSince");
        EXPECT_TRUE(region == 0 || (region == kRegionVersion && repo.listRegions().size() == 1u));
        const std::int64_t content = repo.getCursor("contentSince");
        EXPECT_TRUE(content == 0 || (content == kContentVersion && repo.listCourses()->size() == 2u));
        const std::int64_t resource = repo.getCursor("resourceSince");
        EXPECT_TRUE(resource == 0 || (resource == kResourceVersion && repo.listResources("c1").size() == 1u));
    }

    // Only what the server has received is flagged as synced.
    void expectSyncedFlagsBackedByTheServer()
    {
        const std::vector<std::string> uploaded = server.uploadedIds();
        const std::set<std::string> received(uploaded.begin(), uploaded.end());
        const UnsyncedRecords unsynced = repo.getUnsynced();
        const bool sessionPending = !unsynced.sessions.empty();
        EXPECT_TRUE(sessionPending || received.count("s1")) << "session s1 flagged synced unsent";
        const std::string enrolment = "enr-" + std::string(kLearner) + "-c2";
        const bool enrolmentPending = std::any_of(unsynced.enrollments.begin(), unsynced.enrollments.end(),
                                                  [&](const Enrollment& e) { return e.id == enrolment; });
        EXPECT_TRUE(enrolmentPending || received.count(enrolment)) << "enrolment flagged synced unsent";
        const auto learner = repo.getCurrentLearner();
        ASSERT_TRUE(learner.has_value());
        EXPECT_TRUE(!learner->synced || !server.upsertedLearners().empty());
        const bool placementPending = !repo.pendingPlacementSubmissions().empty();
        EXPECT_TRUE(placementPending || !server.http().requestsTo("POST", "/api/placement/submit").empty());
    }

    // A downloaded file exists exactly when its row names it, whole.
    void expectFilesMatchTheirRows()
    {
        const auto rows = repo.listResources("c1");
        const QDir folder(QString::fromStdString((dir.path() / "resources").string()));
        const QStringList onDisk = folder.entryList(QDir::Files | QDir::Hidden);
        if (rows.empty() || !rows.front().localPath) {
            EXPECT_TRUE(onDisk.isEmpty()) << onDisk.join(',').toStdString();
            return;
        }
        EXPECT_EQ(onDisk, QStringList{QStringLiteral("r1.pdf")});
        QFile file(QString::fromStdString(*rows.front().localPath));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Faults that change the body without breaking the transfer leave their own bytes.
        const bool bodyReplaced = fault() == Fault::hugeBody || fault() == Fault::emptyBody ||
                                  fault() == Fault::wrongTypes || fault() == Fault::notAnObject;
        if (!bodyReplaced) {
            EXPECT_EQ(file.readAll().toStdString(), kFileBytes);
        }
    }

    void expectCertificateWholeOrAbsent(bool succeeded)
    {
        const QString path = QDir(QDir::tempPath()).absoluteFilePath(QString::fromStdString(certificateName()));
        EXPECT_EQ(QFile::exists(path), succeeded);
    }

    // After a clean run everything is where it belongs.
    void expectCaughtUp()
    {
        switch (endpoint().flow) {
        case Flow::sync: {
            EXPECT_EQ(repo.getUnsynced().total(), 0u);
            EXPECT_TRUE(repo.pendingPlacementSubmissions().empty());
            EXPECT_TRUE(repo.getCurrentLearner()->synced);
            EXPECT_EQ(repo.getCursor("adminSince"), kAdminVersion);
            EXPECT_EQ(repo.getCursor("regionSince"), kRegionVersion);
            EXPECT_EQ(repo.getCursor("contentSince"), kContentVersion);
            EXPECT_EQ(repo.getCursor("resourceSince"), kResourceVersion);
            const auto attempts = repo.listAllAttempts();
            ASSERT_EQ(attempts.size(), 1u);
            EXPECT_EQ(attempts[0].id, "a-srv");
            EXPECT_EQ(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
            EXPECT_EQ(repo.getSetting("community.whatsapp"), "https://wa.me/1");
            break;
        }
        case Flow::placementAdvice: {
            const auto advice = PlacementStore(repo).localAdvice();
            ASSERT_EQ(advice.size(), 1u);
            EXPECT_EQ(advice[0].courseId, "c1");
            break;
        }
        case Flow::resourceDownload: {
            const auto rows = repo.listResources("c1");
            ASSERT_EQ(rows.size(), 1u);
            ASSERT_TRUE(rows[0].localPath.has_value());
            QFile file(QString::fromStdString(*rows[0].localPath));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), kFileBytes);
            break;
        }
        case Flow::certificate:
            expectCertificateWholeOrAbsent(true);
            break;
        }
    }
};

TEST_P(FaultMatrix, EndsCleanlyWithinItsBoundStaysConsistentAndCatchesUp)
{
    prepare();
    server.http().setFault(endpoint().method, endpoint().path,
                           [fault = fault()](Reply reply) { return broken(fault, std::move(reply)); });

    const std::exception_ptr error = runFlow();
    if (error) {
        EXPECT_TRUE(isReportedFailure(error)) << "unreported failure: " << describe(error);
    }
    switch (expected(endpoint(), fault())) {
    case Outcome::success:
        EXPECT_FALSE(error) << describe(error);
        break;
    case Outcome::failure:
        EXPECT_TRUE(error) << "the broken answer was taken as a success";
        break;
    case Outcome::either:
        break;
    }
    expectCursorsBehindTheirData();
    expectSyncedFlagsBackedByTheServer();
    expectFilesMatchTheirRows();
    if (endpoint().flow == Flow::certificate && error) {
        expectCertificateWholeOrAbsent(false);
    }

    server.http().clearFault();
    const std::exception_ptr retry = runFlow();
    ASSERT_FALSE(retry) << describe(retry);
    expectCaughtUp();
    expectFilesMatchTheirRows();
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(kEndpoints[std::get<0>(info.param)].name) + "_" + faultName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EndpointByFault, FaultMatrix,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kEndpoints)),
                                            ::testing::ValuesIn(kFaults)),
                         caseName);

} // namespace

/*
 * Runs the sync engine against a fake programme server and a real profile database, then checks
 * both sides: the requests the server received and the rows, cursors and settings the repository
 * holds. A typical case seeds the server and the repository, calls sync() and compares; many then
 * clear the recorded requests and sync again, because what the second run asks for or leaves out
 * shows what the first one remembered. The table of failing steps builds its own database, server
 * and engine for each row instead of sharing the fixture's, so that no row sees another's state.
 */
#include "api/api_errors.h"
#include "data/placement_store.h"
#include "models/json_read.h"

#include "sync_fixture.h"
#include "support/state_wait.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillora;
using namespace quillora::test;
namespace s = quillora::test::samples;

namespace {

// Adds seeding helpers that write straight to the repository, so the server hears of a learner or
// record only when sync() runs.
class SyncEngineTest : public SyncTest {
protected:
    // The defaults describe a profile that still has to be uploaded and that qualifies for a
    // history restore. Cases about other steps pass their own birth date to keep the restore out
    // of the way.
    void registerLearner(const std::string& id, bool synced = false,
                         const std::string& birthDate = "1990-04-12")
    {
        repo.saveLearner(Learner::fromJson(s::learner(id, synced, birthDate)));
    }

    // One unsynced record of each kind for the learner.
    void studyAsLearner(const std::string& learnerId)
    {
        // The ids are fixed, so a test can single out a record, as the statistics case does when
        // the server refuses "a1". The learner must be the registered one if the records are to
        // follow a change of id.
        repo.saveAttempt(attempt("a1", learnerId, "q1"));
        repo.saveProgress(progress("p1", learnerId, "c1", 40));
        Session session;
        session.id = "s1";
        session.learnerId = learnerId;
        session.startedAt = "2024-02-01T10:00:00.000Z";
        session.durationSec = 60;
        repo.saveSession(session);
        repo.enroll(learnerId, "c1");
    }
};

} // namespace

// No learner is registered here, so the run consists of pulls only.
TEST_F(SyncEngineTest, FirstSyncOfANewProfileSendsZeroCursorsAndStoresEveryKind)
{
    server.putAdministration(s::administration("minfi", 3));
    server.putAdministration(s::administration("minsante", 7));
    server.putCourse(s::course("c1", 11));
    server.putResource(s::resource("r1", "c1", 5));
    server.setCommunityLinks({{"whatsapp", "https://wa.me/1"}});

    sync();

    // The whole list is compared, which fixes the order of the steps and also proves that nothing
    // was posted.
    EXPECT_EQ(received(), (std::vector<std::string>{
                              "GET /api/reference?adminSince=0&regionSince=0",
                              "GET /api/content?since=0",
                              "GET /api/resources?since=0",
                              "GET /api/community",
                          }));
    EXPECT_EQ(repo.listAdministrations().size(), 2u);
    ASSERT_EQ(repo.listCourses()->size(), 1u);
    EXPECT_EQ(repo.listResources("c1").size(), 1u);
    // The two administrations carry versions 3 and 7, and the cursor takes the greater.
    EXPECT_EQ(repo.getCursor("adminSince"), 7);
    // A cursor that was never written reads as 0. The next check tells the two apart: the server
    // had no regions, so nothing was stored under that name.
    EXPECT_EQ(repo.getCursor("regionSince"), 0);
    EXPECT_FALSE(repo.getSetting("regionSince").has_value());
    EXPECT_EQ(repo.getCursor("contentSince"), 11);
    EXPECT_EQ(repo.getCursor("resourceSince"), 5);
    EXPECT_EQ(repo.getSetting("community.whatsapp"), "https://wa.me/1");
    EXPECT_EQ(repo.getSetting("community.telegram"), "");
    // The account screen shows when the profile last synchronised in full.
    EXPECT_EQ(repo.lastSuccessfulSync(), clock.now());
}

// The second run finds something new for two kinds only: regions go from 4 to 9 and resources from
// 5 to 6, while administrations and content get empty answers and must keep 7 and 11.
TEST_F(SyncEngineTest, EachCursorMovesWithItsOwnKindAndStaysOnAnEmptyAnswer)
{
    server.putAdministration(s::administration("minfi", 7));
    server.putRegion(s::region("centre", 4));
    server.putCourse(s::course("c1", 11));
    server.putResource(s::resource("r1", "c1", 5));
    sync();

    // Without this the indexes below would point at the first run's requests.
    server.http().clearRequests();
    server.putRegion(s::region("littoral", 9));
    server.putResource(s::resource("r2", "c1", 6));
    sync();

    const auto requests = received();
    EXPECT_EQ(requests[0], "GET /api/reference?adminSince=7&regionSince=4");
    EXPECT_EQ(requests[1], "GET /api/content?since=11");
    EXPECT_EQ(requests[2], "GET /api/resources?since=5");
    EXPECT_EQ(repo.getCursor("adminSince"), 7);
    EXPECT_EQ(repo.getCursor("regionSince"), 9);
    EXPECT_EQ(repo.getCursor("contentSince"), 11);
    EXPECT_EQ(repo.getCursor("resourceSince"), 6);
    EXPECT_EQ(repo.listRegions().size(), 2u);

    // The cursor is the greatest version received, not compared with the stored one.
    server.http().on("GET", "/api/content", Reply::json({{"courses", {s::course("c1", 3)}}}));
    sync();
    // The fixed reply ignores the since value and offers version 3 while 11 is stored, so the
    // cursor goes back from 11 to 3.
    EXPECT_EQ(repo.getCursor("contentSince"), 3);
}

// Covers three ways a downloaded resource can be touched: its course is deleted (r1), it is
// deleted itself (r2), or it only gets a newer version (r3). The first two lose row and file; the
// third keeps both.
TEST_F(SyncEngineTest, DeletedCoursesAndResourcesTakeTheirRowsAndDownloadedFilesWithThem)
{
    server.putCourse(s::course("c1", 1));
    server.putCourse(s::course("c2", 2));
    server.putResource(s::resource("r1", "c1", 1));
    server.putResource(s::resource("r2", "c2", 2));
    server.putResource(s::resource("r3", "c2", 3));
    sync();
    const std::string r1 = download("r1");
    const std::string r2 = download("r2");
    const std::string r3 = download("r3");

    // Only the course is marked deleted. The server sends no deletion for r1, so the engine has to
    // find the course's resources and their files itself.
    server.putCourse(s::course("c1", 4, /*deleted=*/true));
    server.putResource(s::resource("r2", "c2", 5, /*deleted=*/true));
    server.putResource(s::resource("r3", "c2", 6)); // a newer version of a downloaded file
    sync();

    EXPECT_FALSE(exists(r1));
    EXPECT_FALSE(exists(r2));
    EXPECT_TRUE(exists(r3));
    ASSERT_EQ(repo.listCourses()->size(), 1u);
    EXPECT_EQ(repo.listCourses()->front().id, "c2");
    EXPECT_TRUE(repo.listResources("c1").empty());
    const auto kept = repo.listResources("c2");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].resource.version, 6);
    // The row moved from version 3 to 6, yet the path of the earlier download must survive the
    // update, or the file would stay on disk with nothing pointing to it.
    EXPECT_EQ(kept[0].localPath, r3);
    EXPECT_EQ(repo.getCursor("resourceSince"), 6);

    // A pull of deletions alone still moves the cursor.
    server.putResource(s::resource("r3", "c2", 8, true));
    sync();
    EXPECT_FALSE(exists(r3));
    EXPECT_TRUE(repo.listResources("c2").empty());
    EXPECT_EQ(repo.getCursor("resourceSince"), 8);
}

TEST_F(SyncEngineTest, ALearnerAlreadySyncedIsNotSentAgain)
{
    registerLearner("L-1", /*synced=*/true, /*birthDate=*/"");
    sync();
    EXPECT_EQ(countTo("POST", "/api/learners"), 0u);
}

// The server answers the registration with an id of its own. The local id must be replaced in the
// learner, the pending placement and all four kinds of record before the later steps build their
// bodies, or the server would receive records under an id it did not assign.
TEST_F(SyncEngineTest, ANewServerIdReachesEveryRecordBeforePlacementsAndStatisticsGoUp)
{
    registerLearner("L-local", false, "");
    studyAsLearner("L-local");
    repo.savePlacementSubmission({{"q1", "o1"}}, "c1", "L-local", "2024-02-01T09:00:00.000Z");
    server.setServerLearnerId("SRV-1");

    sync();

    const auto learner = repo.getCurrentLearner();
    ASSERT_TRUE(learner.has_value());
    EXPECT_EQ(learner->id, "SRV-1");
    EXPECT_TRUE(learner->synced);
    const auto placements = server.http().requestsTo("POST", "/api/placement/submit");
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].json()["learnerId"], "SRV-1");
    // at(0) throws when no statistics were sent, so the case fails here instead of reading past
    // the end.
    const Json stats = server.http().requestsTo("POST", "/api/stats").at(0).json();
    for (const char* kind : {"attempts", "progress", "sessions", "enrollments"}) {
        ASSERT_EQ(stats[kind].size(), 1u) << kind;
        EXPECT_EQ(stats[kind][0]["learnerId"], "SRV-1") << kind;
    }
    EXPECT_EQ(repo.getUnsynced().total(), 0u);
    EXPECT_TRUE(repo.pendingPlacementSubmissions().empty());

    // Nothing left to send: the next run sends neither the learner nor statistics.
    server.http().clearRequests();
    sync();
    EXPECT_EQ(countTo("POST", "/api/learners"), 0u);
    EXPECT_EQ(countTo("POST", "/api/stats"), 0u);
    EXPECT_EQ(countTo("POST", "/api/placement/submit"), 0u);
}

TEST_F(SyncEngineTest, AFailingPlacementUploadStaysPendingWhileTheOthersGo)
{
    registerLearner("L-1", true, "");
    repo.savePlacementSubmission({{"q1", "o1"}}, "c1", "L-1", "2024-02-01T09:00:00.000Z");
    repo.savePlacementSubmission({{"q2", "o2"}}, "c2", "L-1", "2024-02-01T09:00:00.000Z");
    repo.savePlacementSubmission({{"q3", "o3"}}, "c3", "L-1", "2024-02-01T09:00:00.000Z");
    // The handler decides by the body, so one submission out of three fails while the path stays
    // the same.
    server.http().on("POST", "/api/placement/submit", [](const RecordedRequest& r) {
        return r.json()["courseId"] == "c2" ? Reply::withStatus(500) : Reply::json({{"ok", true}});
    });

    sync(); // the failure does not end the run

    const auto pending = repo.pendingPlacementSubmissions();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].courseId, "c2");
    // Three requests for three submissions: the refusal of c2 neither holds back the others nor is
    // repeated within the run.
    EXPECT_EQ(countTo("POST", "/api/placement/submit"), 3u);
    EXPECT_EQ(countTo("GET", "/api/community"), 1u);

    server.http().clearRequests();
    server.http().on("POST", "/api/placement/submit", Reply::json({{"ok", true}}));
    sync();
    const auto resent = server.http().requestsTo("POST", "/api/placement/submit");
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(resent[0].json()["courseId"], "c2");
    EXPECT_TRUE(repo.pendingPlacementSubmissions().empty());
}

// A synced learner with a birth date and no local history is what triggers the restore. The
// restored rows must land in the repository, and the second run must then see them as history.
TEST_F(SyncEngineTest, AFreshDeviceGetsTheLearnersHistoryBack)
{
    registerLearner("SRV-1", true);
    server.setRestoreAccount(Json{{"learner", s::learner("SRV-1", true)},
                                  {"progress", {s::progress("p9", "SRV-1", "c1")}},
                                  {"attempts", {s::attempt("a9", "SRV-1")}},
                                  {"enrollments", {s::enrollment("SRV-1", "c1")}},
                                  {"approvedCertificates", {"c1"}}});
    server.setStaffDecisions({"c1"}, {});
    server.setPlacementAdvice(
        "SRV-1",
        Json{{"modules",
              {{{"courseId", "c1"}, {"sectionTitle", s::text("M1")}, {"recommendation", "passage-c2"}}}}});

    sync();

    const auto restore = server.http().requestsTo("POST", "/api/learners/restore");
    ASSERT_EQ(restore.size(), 1u);
    // The body is compared as text, so the fields, their order and the absence of any other field
    // are all fixed.
    EXPECT_EQ(restore[0].body, R"({"phone":"699000000","birthDate":"1990-04-12"})");
    EXPECT_EQ(repo.listAllAttempts().size(), 1u);
    EXPECT_EQ(repo.listProgress().size(), 1u);
    EXPECT_EQ(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
    const auto advice = PlacementStore(repo).adviceFor("c1");
    ASSERT_TRUE(advice.has_value());
    EXPECT_EQ(advice->recommendation, "passage-c2");

    // History now exists: no second restore.
    server.http().clearRequests();
    sync();
    EXPECT_EQ(countTo("POST", "/api/learners/restore"), 0u);
}

// Each half removes one condition of the restore: first the birth date, then the empty history.
TEST_F(SyncEngineTest, RestoreIsSkippedWithoutBirthDateOrWithLocalHistory)
{
    registerLearner("L-1", true, "");
    sync();
    EXPECT_EQ(countTo("POST", "/api/learners/restore"), 0u);

    registerLearner("L-1", true, "1990-04-12");
    // Stored as synced, so it is the mere presence of local progress that prevents the restore,
    // not a pending upload.
    repo.saveProgress(progress("p1", "L-1", "c1", 10, {}, /*synced=*/true));
    sync();
    EXPECT_EQ(countTo("POST", "/api/learners/restore"), 0u);
}

// A refusal by status is tolerated at this step. The statistics request that follows is the proof
// that the run went on.
TEST_F(SyncEngineTest, ARestoreAnswered404OrRefusedChangesNothingAndTheRunGoesOn)
{
    registerLearner("L-1", true);
    // A session does not count as history: the restore is still attempted below although sessions
    // are stored.
    repo.saveSession(Session{"s1", "L-1", std::nullopt, std::nullopt, "2024-02-01T10:00:00.000Z", 30, false});
    for (int status : {404, 500}) {
        server.http().clearRequests();
        server.http().on("POST", "/api/learners/restore", Reply::withStatus(status));
        // Each pass needs a fresh unsynced record, because the previous pass has already uploaded
        // the others and a run with nothing to send makes no statistics request.
        repo.saveSession(Session{"s" + std::to_string(status), "L-1", std::nullopt, std::nullopt,
                                 "2024-02-01T10:00:00.000Z", 30, false});
        sync();
        // The restore is asked for again in the second pass, so a failed one is not remembered as
        // done.
        EXPECT_EQ(countTo("POST", "/api/learners/restore"), 1u) << status;
        EXPECT_EQ(countTo("POST", "/api/stats"), 1u) << status;
        EXPECT_TRUE(repo.listAllAttempts().empty());
        EXPECT_EQ(repo.getCurrentLearner()->id, "L-1");
    }
}

// Staff decisions arrive with the answer to the statistics upload. With nothing to upload there is
// no answer, so the server's newer approval of c2 does not reach the profile and the stored set
// stays at c1.
TEST_F(SyncEngineTest, WithNothingUnsyncedNoStatisticsAreSentAndDecisionsStayAsTheyWere)
{
    registerLearner("L-1", true, "");
    repo.saveStaffDecisions({"c1"}, {});
    server.setStaffDecisions({"c1", "c2"}, {});
    sync();
    EXPECT_EQ(countTo("POST", "/api/stats"), 0u);
    EXPECT_EQ(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
}

// Five records go up: the four from studyAsLearner and a second enrolment. The server refuses a1,
// so four are marked and one stays unsynced for the next run.
TEST_F(SyncEngineTest, StatisticsMarkOnlyAcceptedRecordsAndStoreTheStaffDecisions)
{
    registerLearner("L-1", true, "");
    studyAsLearner("L-1");
    repo.enroll("L-1", "c2");
    server.refuseIds({"a1"});
    server.setStaffDecisions({"c1"}, {"c2"});

    sync();

    const UnsyncedRecords left = repo.getUnsynced();
    ASSERT_EQ(left.attempts.size(), 1u);
    EXPECT_EQ(left.attempts[0].id, "a1");
    EXPECT_EQ(left.total(), 1u);
    EXPECT_EQ(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
    // The learner was enrolled in c1 and c2. Being named in the second list of decisions takes c2
    // out of the active set.
    EXPECT_EQ(repo.activeEnrollmentCourseIds("L-1"), std::set<std::string>{"c1"});

    server.http().clearRequests();
    sync();
    const Json again = server.http().requestsTo("POST", "/api/stats").at(0).json();
    EXPECT_EQ(again["attempts"].size(), 1u);
    EXPECT_EQ(again["progress"].size() + again["sessions"].size() + again["enrollments"].size(), 0u);
}

// The server adds a lesson to a module the learner had finished: the record sent carries the
// figure the screens now show, under its own id and with its own last access, and a run that
// changes nothing sends nothing.
TEST_F(SyncEngineTest, AModuleTheServerChangedHasItsProgressRecomputedBeforeItIsSent)
{
    registerLearner("L-1", true, "");
    repo.upsertCourses({Course::fromJson(s::course("c1", 11))});
    // Stored as already synced, so only the recalculation after the content pull can make this
    // record due for upload.
    repo.saveProgress(progress("p1", "L-1", "c1", 100, {"c1-l1"}, true, "2024-02-01T10:00:00.000Z"));
    Json changed = s::course("c1", 12);
    changed["lessons"].push_back(Json{{"id", "c1-l2"},
                                      {"title", {{"fr", "Leçon 2"}, {"en", "Lesson 2"}}},
                                      {"body", {{"fr", "<p>Suite</p>"}, {"en", "<p>Next</p>"}}},
                                      {"imageRefs", Json::array()}});
    server.putCourse(changed);

    sync();

    const auto uploads = server.http().requestsTo("POST", "/api/stats");
    ASSERT_EQ(uploads.size(), 1u);
    const Json sent = uploads[0].json()["progress"];
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"], "p1");
    // One completed lesson out of two, where it was one out of one before the change.
    EXPECT_EQ(sent[0]["percentComplete"], 50);
    EXPECT_EQ(sent[0]["completedLessonIds"], Json::array({"c1-l1"}));
    EXPECT_EQ(sent[0]["lastAccessAt"], "2024-02-01T10:00:00.000Z");
    const std::vector<Progress> stored = repo.listProgress();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].percentComplete, 50);
    // The recalculation made the record unsynced and the accepted upload marked it again; without
    // that mark the next run would send it once more.
    EXPECT_TRUE(stored[0].synced);

    server.http().clearRequests();
    sync();
    EXPECT_EQ(countTo("POST", "/api/stats"), 0u);
}

// Each row makes one endpoint answer 500 and checks how far the run got. Failures at the restore,
// the placement upload and the community links are tolerated; at the other steps they end the run.
TEST_F(SyncEngineTest, AFailureAtAStepKeepsWhatEarlierStepsStored)
{
    struct Case {
        const char* method;
        const char* path;
        // Whether the error reaches the caller of sync().
        bool runFails;
        const char* firstRequestNotMade; // nullptr: every step ran
    };
    // Statistics are the last step, so that row fails the run and still has no request left
    // unmade.
    const Case cases[] = {
        {"GET", "/api/reference", true, "GET /api/content"},
        {"GET", "/api/content", true, "GET /api/resources"},
        {"GET", "/api/resources", true, "POST /api/learners"},
        {"POST", "/api/learners", true, "POST /api/learners/restore"},
        {"POST", "/api/learners/restore", false, nullptr},
        {"POST", "/api/placement/submit", false, nullptr},
        {"GET", "/api/community", false, nullptr},
        {"POST", "/api/stats", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Declared first, so it is destroyed last, after the connection and the file store that
        // work inside it.
        quillora::testing::TempDir folder;
        sqlite::Connection db = openAppDatabase(folder.path().string(), "learning.db");
        LearningRepository repository(db);
        FakeProgrammeServer fresh;
        ApiClient client(fresh.url(), quillora::testing::kAnsweringServerLimit);
        IoResourceFiles store(folder.path().string(), nullptr);
        SyncEngine run(repository, client, store);
        fresh.putAdministration(s::administration("minfi", 3));
        fresh.putCourse(s::course("c1", 4));
        fresh.putResource(s::resource("r1", "c1", 5));
        // The learner, the session and the placement give the upload steps something to send. The
        // session is the only history, so the restore is attempted as well.
        repository.saveLearner(Learner::fromJson(s::learner("L-1")));
        repository.saveSession(
            Session{"s1", "L-1", std::nullopt, std::nullopt, "2024-02-01T10:00:00Z", 5, false});
        repository.savePlacementSubmission({{"q", "o"}}, "c1", "L-1", "2024-02-01T10:00:00Z");
        fresh.http().on(c.method, c.path, Reply::withStatus(500));

        // Recorded instead of asserted in place, so that rows that must throw and rows that must
        // not share one check. An exception of another type escapes and fails the test.
        bool failed = false;
        try {
            runBlocking(run.sync());
        } catch (const ApiException& e) {
            failed = true;
            EXPECT_EQ(e.statusCode(), 500);
        }
        EXPECT_EQ(failed, c.runFails);

        // The order in which the engine takes its steps; the checks below use positions in this
        // list, counted from 0.
        const std::vector<std::string> order = {"GET /api/reference",         "GET /api/content",
                                                "GET /api/resources",         "POST /api/learners",
                                                "POST /api/learners/restore", "POST /api/placement/submit",
                                                "GET /api/community",         "POST /api/stats"};
        const auto stepOf = [&](const std::string& path) {
            return std::find(order.begin(), order.end(), std::string(c.method) + " " + path) - order.begin();
        };
        const auto failedAt = stepOf(c.path);
        // A step's result is stored only if the failure came later. When /api/resources fails,
        // failedAt is 2: adminSince is 3 and contentSince is 4, but resourceSince is still 0 and
        // the learner is unsynced.
        EXPECT_EQ(repository.getCursor("adminSince"), failedAt > 0 ? 3 : 0);
        EXPECT_EQ(repository.getCursor("contentSince"), failedAt > 1 ? 4 : 0);
        EXPECT_EQ(repository.getCursor("resourceSince"), failedAt > 2 ? 5 : 0);
        EXPECT_EQ(repository.getCurrentLearner()->synced, failedAt > 3);
        // The submission has gone when the tolerated restore failed (4) or a later step did (6,
        // 7), and is still pending when its own upload failed (5) or was never reached.
        EXPECT_EQ(repository.pendingPlacementSubmissions().empty(), failedAt >= 4 && failedAt != 5);
        // The one record is the session. It goes up last, so any failure that ends the run leaves
        // it unsynced.
        EXPECT_EQ(repository.getUnsynced().total(), c.runFails ? 1u : 0u);
        // A tolerated failure still counts as a full synchronisation.
        EXPECT_EQ(repository.lastSuccessfulSync().has_value(), !c.runFails);
        if (c.firstRequestNotMade) {
            for (const auto& r : fresh.http().requests())
                EXPECT_NE(r.method + " " + r.path, c.firstRequestNotMade);
            EXPECT_TRUE(fresh.uploadedIds().empty());
        }
    }
}

// Unlike a refusal by status, a restore answer that cannot be decoded is thrown out of sync().
TEST_F(SyncEngineTest, TransportFailuresOfTheRestoreEndTheRun)
{
    registerLearner("L-1", true);
    server.http().on("POST", "/api/learners/restore", Reply::bytes("not json", "application/json"));
    EXPECT_THROW(sync(), DecodeError);
    EXPECT_EQ(countTo("POST", "/api/stats"), 0u);
}

TEST_F(SyncEngineTest, AStopRequestEndsTheRunBeforeTheNextStep)
{
    std::atomic<bool> stop{false};
    // The engine is given only the address, so the flag has to live as long as any run that reads
    // it.
    engine.setStopFlag(&stop);
    std::vector<std::string> steps;
    engine.setObserver([&](const SyncStepReport& report) {
        steps.push_back(syncStepName(report.step));
        // Raised while content is being reported, so that step has finished and the run ends
        // before resources are requested.
        if (report.step == SyncStep::content)
            stop = true;
    });
    EXPECT_THROW(sync(), SyncStopped);
    EXPECT_EQ(steps, (std::vector<std::string>{"reference", "content"}));
    EXPECT_EQ(countTo("GET", "/api/resources"), 0u);
}

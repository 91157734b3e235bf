/*
 * Checks the repository against an SQLite database by writing through some methods and reading
 * back through others or through plain SQL on the same connection. Activity rows carry a synced
 * flag that keeps them in the upload list until markSynced sets it, and several tests turn on when
 * that flag changes. Operations over several tables, such as changing the learner id or restoring
 * from the server, must succeed or fail as a whole. Nested transactions are also tested directly,
 * without the repository.
 */
#include "support/repository_fixture.h"

#include <gtest/gtest.h>

using namespace quillora;
using quillora::testing::RepositoryTest;

namespace {

// Gives -1 when the query has no value, so an empty answer cannot pass for a count of 0.
std::int64_t count(sqlite::Connection& db, const std::string& sql)
{
    return db.queryInt(sql).value_or(-1);
}

CourseResource resource(const std::string& id, const std::string& courseId, std::int64_t sortOrder = 0)
{
    CourseResource r;
    r.id = id;
    r.courseId = courseId;
    r.title = {"t", "t"};
    r.url = "https://example.org/" + id;
    r.version = 1;
    r.sortOrder = sortOrder;
    return r;
}

} // namespace

using LearnerRepository = RepositoryTest;
using CourseRepository = RepositoryTest;
using ActivityRepository = RepositoryTest;
using ResourceRepository = RepositoryTest;

TEST_F(LearnerRepository, RowMappingAndSyncedFlag)
{
    EXPECT_FALSE(repo.getCurrentLearner());
    Learner l = learner("u1");
    l.birthDate = "1990-03-05";
    repo.saveLearner(l);
    EXPECT_EQ(repo.getCurrentLearner(), l);
    repo.saveLearner(learner("u2"));
    repo.markLearnerSynced();
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM learner WHERE synced = 1"), 2);
    // The flag reads as synced for 1, as saved by the marking above, but not for another non-zero
    // value such as 2.
    db.exec("UPDATE learner SET synced = 2");
    EXPECT_FALSE(repo.getCurrentLearner()->synced);
}

TEST_F(LearnerRepository, AdministrationGroupColumns)
{
    db.exec("INSERT INTO administrations VALUES ('a','A','A','Ministères',NULL,1), "
            "('b','B','B',NULL,'Ministries',1)");
    auto admins = repo.listAdministrations();
    ASSERT_EQ(admins.size(), 2u);
    // A missing English group name is filled from the French one, but an English name without a
    // French one gives no group at all.
    EXPECT_EQ(admins[0].group, (LocalizedText{"Ministères", "Ministères"}));
    EXPECT_FALSE(admins[1].group);

    repo.upsertReference({Administration{"a", {"A2", "A2"}, LocalizedText{"G", "G-en"}, 2}},
                         {Region{"centre", {"Centre", "Centre"}, 1}});
    for (const auto& a : repo.listAdministrations())
        EXPECT_EQ(a.version, a.id == "a" ? 2 : 1);
    EXPECT_EQ(repo.listRegions().size(), 1u);
}

TEST_F(LearnerRepository, SetLearnerIdMovesEverythingInOneTransaction)
{
    repo.saveLearner(learner("local"));
    repo.saveAttempt(attempt("a1", "local", "q1"));
    repo.saveProgress(progress("p1", "local", "c-1", 40));
    repo.saveSession(Session{"s1", "local", "l1", "c-1", "2024-01-01T00:00:00.000Z", 30, true});
    repo.enroll("local", "c-1");
    repo.saveAttempt(attempt("other", "someone-else", "q1"));

    repo.setLearnerId("local", "server-42");

    EXPECT_EQ(repo.getCurrentLearner()->id, "server-42");
    EXPECT_EQ(repo.attemptsByQuiz("server-42").of("q1").size(), 1u);
    EXPECT_EQ(repo.listProgress()[0].learnerId, "server-42");
    EXPECT_EQ(repo.listSessions()[0].learnerId, "server-42");
    EXPECT_TRUE(repo.listSessions()[0].synced); // flags untouched
    // An enrolment's id contains the learner id, so more than the learner column has to change:
    // the id column and, inside the JSON, both id and learnerId.
    auto st = db.prepare("SELECT id, json FROM enrollments");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "enr-server-42-c-1");
    const Json json = Json::parse(st.text(1));
    EXPECT_EQ(json["id"], "enr-server-42-c-1");
    EXPECT_EQ(json["learnerId"], "server-42");
    EXPECT_EQ(json["courseId"], "c-1");
    EXPECT_EQ(repo.attemptsByQuiz("someone-else").of("q1").size(), 1u);

    // A failure half-way rolls everything back.
    db.exec("INSERT INTO progress VALUES ('bad', 'server-42', 'c-2', 'not json', 0)");
    // The text that is not JSON makes the move fail. The learner and the attempt must then still
    // be under server-42, whatever had been changed by that point.
    EXPECT_ANY_THROW(repo.setLearnerId("server-42", "again"));
    EXPECT_EQ(repo.getCurrentLearner()->id, "server-42");
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM attempts WHERE learner_id = 'server-42'"), 1);
}

TEST_F(CourseRepository, CacheIsKeptUntilCoursesChange)
{
    repo.upsertCourses({course("c1"), course("c2")});
    const CourseList first = repo.listCourses();
    EXPECT_EQ(first->size(), 2u);
    // Comparing pointers and not contents shows that the second call returned the kept list
    // without building a new one.
    EXPECT_EQ(repo.listCourses().get(), first.get());
    // Even an empty upsert drops the cache: the next list is a new object with equal contents.
    EXPECT_TRUE(repo.upsertCourses({}).empty());
    const CourseList second = repo.listCourses();
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(*second, *first);

    // Another connection (the synchronisation worker) writes: the cache must notice.
    sqlite::Connection other(db.path());
    LearningRepository worker(other);
    worker.upsertCourses({course("c3")});
    // The write did not pass through repo, so the cache cannot rely on the repository's own writes
    // alone to know that it is out of date.
    EXPECT_EQ(repo.listCourses()->size(), 3u);
}

TEST_F(CourseRepository, DeletedCoursesRemoveRowsProgressAndResources)
{
    repo.upsertCourses({course("c1"), course("c2")});
    repo.saveProgress(progress("p1", "u", "c1", 10));
    repo.saveProgress(progress("p2", "u", "c2", 10));
    repo.saveAttempt(attempt("a1", "u", "q-of-c1"));
    repo.upsertResources({resource("r1", "c1"), resource("r2", "c1"), resource("r3", "c2")});
    repo.setResourceLocalPath("r1", "/docs/resources/r1.pdf");

    // An incoming course marked deleted is removed with its progress and resources. The call
    // returns the local paths of the removed resources, which can no longer be looked up
    // afterwards; r2 had no download and adds none.
    const auto paths = repo.upsertCourses({course("c1", {}, true)});
    EXPECT_EQ(paths, std::vector<std::string>{"/docs/resources/r1.pdf"});
    EXPECT_EQ(repo.listCourses()->size(), 1u);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM progress"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM resources"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM attempts"), 1); // history of a removed module stays
}

TEST_F(ActivityRepository, AttemptsGroupedAndSorted)
{
    repo.saveAttempt(attempt("a3", "u", "q2", "2024-01-03T00:00:00.000Z"));
    repo.saveAttempt(attempt("a2", "u", "q1", "2024-01-02T00:00:00.000Z"));
    repo.saveAttempt(attempt("a1", "u", "q1", "2024-01-01T00:00:00.000Z"));
    repo.saveAttempt(attempt("x", "v", "q1"));
    const auto grouped = repo.attemptsByQuiz("u");
    // Quizzes come in the order their attempts were first saved, q2 before q1, although q1 has the
    // older dates. Within a quiz the attempts are sorted by time, a1 before a2.
    EXPECT_EQ(grouped.quizOrder, (std::vector<std::string>{"q2", "q1"}));
    ASSERT_EQ(grouped.of("q1").size(), 2u);
    EXPECT_EQ(grouped.of("q1")[0].id, "a1");
    EXPECT_EQ(repo.listAttemptsForQuiz("u", "q1")[1].id, "a2");
    EXPECT_EQ(repo.listAllAttempts().size(), 4u);
}

TEST_F(ActivityRepository, ColumnsWinOverJsonOnReading)
{
    Attempt a = attempt("a1", "u", "q1");
    a.synced = true;
    repo.saveAttempt(a);
    // The stored JSON still says u and synced. Reading takes both from the columns, so an UPDATE
    // of a column is enough to change the record that comes out.
    db.exec("UPDATE attempts SET synced = 0, learner_id = 'moved'");
    const auto read = repo.listAllAttempts().at(0);
    EXPECT_FALSE(read.synced);
    EXPECT_EQ(read.learnerId, "moved");
}

TEST_F(ActivityRepository, ProgressMerge)
{
    repo.saveProgress(progress("p40", "u", "c", 40, {"l1", "l2"}, true, "2024-01-02T00:00:00.000Z"));
    repo.saveProgress(progress("p60", "u", "c", 60, {"l2", "l3"}, false, "2024-01-01T00:00:00.000Z"));
    repo.saveProgress(progress("pv", "v", "c", 10));
    // The two records of learner u become one: id and percentage come from the furthest, p60, the
    // lessons are united without repeats, and the access date is the later one, from p40. The
    // record of v stays separate although the course is the same.
    const auto list = repo.listProgress();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "p60");
    EXPECT_EQ(list[0].percentComplete, 60);
    EXPECT_EQ(list[0].completedLessonIds, (std::vector<std::string>{"l1", "l2", "l3"}));
    EXPECT_EQ(list[0].lastAccessAt, "2024-01-02T00:00:00.000Z");
    EXPECT_FALSE(list[0].synced);
    EXPECT_EQ(list[1].learnerId, "v");
}

TEST_F(ActivityRepository, EnrollWithdrawAndReenroll)
{
    // Withdrawing without an enrolment returns nothing and must not create a row.
    EXPECT_FALSE(repo.unenroll("u", "c"));
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM enrollments"), 0);

    const Enrollment e = repo.enroll("u", "c");
    EXPECT_EQ(e.id, "enr-u-c");
    EXPECT_EQ(e.enrolledAt, formatLocalIso(clock.now()));
    // Stands in for an upload, so that the enrolment's return to the unsynced list can be put down
    // to the withdrawal.
    db.exec("UPDATE enrollments SET synced = 1");
    clock.advance(std::chrono::hours(1));
    const auto w = repo.unenroll("u", "c");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->status, EnrollmentStatus::withdrawn);
    EXPECT_EQ(w->unenrolledAt, formatLocalIso(clock.now()));
    EXPECT_TRUE(repo.activeEnrollmentCourseIds("u").empty());
    EXPECT_EQ(repo.getUnsynced().enrollments.size(), 1u);

    clock.advance(std::chrono::hours(1));
    // Learner and course give the same id again, so the enrolment is revived: the status returns
    // to active, the withdrawal date goes and enrolledAt takes the new time.
    repo.enroll("u", "c");
    const auto again = repo.getUnsynced().enrollments.at(0);
    EXPECT_EQ(again.status, EnrollmentStatus::active);
    EXPECT_FALSE(again.unenrolledAt);
    EXPECT_EQ(again.enrolledAt, formatLocalIso(clock.now()));
    EXPECT_EQ(repo.activeEnrollmentCourseIds("u"), std::set<std::string>{"c"});
}

TEST_F(ActivityRepository, StaffDecisionsMirrorListsAndWithdrawEnrolments)
{
    repo.enroll("u", "c1");
    repo.enroll("v", "c1");
    repo.enroll("u", "c2");
    repo.saveStaffDecisions({"c0"}, {});
    // The second call replaces the first, so c0 disappears. c1 is in both lists but needs one row,
    // so c1, c2 and c3 make three. The decisions name no learner, so the enrolments of u and v
    // alike are withdrawn.
    repo.saveStaffDecisions({"c1", "c3"}, {"c1", "c2"});
    EXPECT_EQ(repo.approvedCertificateCourseIds(), (std::set<std::string>{"c1", "c3"}));
    EXPECT_EQ(repo.staffWithdrawnCourseIds(), (std::set<std::string>{"c1", "c2"}));
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM staff_decisions"), 3);
    EXPECT_TRUE(repo.activeEnrollmentCourseIds("u").empty());
    EXPECT_TRUE(repo.activeEnrollmentCourseIds("v").empty());
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM enrollments WHERE synced = 1"), 3); // decided by the server
}

TEST_F(ActivityRepository, UnsyncedAndMarkSyncedAcrossBindLimit)
{
    // More ids than SQLite accepts by default as bound parameters of one statement, so markSynced
    // cannot simply bind the whole list at once.
    constexpr int kIds = 50'000;
    {
        sqlite::Transaction tx(db);
        auto insert = db.prepare("INSERT INTO sessions (id, learner_id, json, synced) VALUES (?, 'u', ?, 0)");
        for (int i = 0; i < kIds; ++i) {
            const std::string id = "s" + std::to_string(i);
            insert.bind(1, id).bind(2, Session{id, "u", {}, {}, "t", 1, false}.toJson().dump()).run();
            insert.reset();
        }
        tx.commit();
    }
    repo.saveAttempt(attempt("a1", "u", "q"));
    repo.enroll("u", "c");
    EXPECT_EQ(repo.countUnsynced(), static_cast<std::size_t>(kIds + 2));
    EXPECT_EQ(repo.countUnsyncedActivity(), static_cast<std::size_t>(kIds + 1)); // not the enrolment
    const auto unsynced = repo.getUnsynced();
    EXPECT_EQ(unsynced.sessions.size(), static_cast<std::size_t>(kIds));

    // Session, attempt and enrolment ids go in one list with no mention of their table; markSynced
    // has to find each in the right one.
    std::vector<std::string> ids;
    for (const auto& s : unsynced.sessions)
        ids.push_back(s.id);
    ids.push_back("a1");
    ids.push_back("enr-u-c");
    repo.markSynced(ids);
    EXPECT_EQ(repo.countUnsynced(), 0u);
    repo.markSynced({}); // nothing to do
}

TEST_F(ActivityRepository, PlacementSubmissions)
{
    repo.savePlacementSubmission({{"q1", "a"}, {"q2", "b"}}, "c1", "u", "2024-01-01T00:00:00.000Z");
    repo.savePlacementSubmission({{"q1", "c"}}, "c1", "u", "2024-01-02T00:00:00.000Z");
    repo.savePlacementSubmission({{"q9", "z"}}, "c2", "u", "2024-01-02T00:00:00.000Z");
    repo.markPlacementSubmissionSynced("c2");
    repo.retargetPlacementSubmissions("server-1");
    // The second submission for c1 replaced the first, and c2 is out as synced, which leaves one.
    const auto pending = repo.pendingPlacementSubmissions();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].answers, (std::map<std::string, std::string>{{"q1", "c"}}));
    EXPECT_EQ(pending[0].learnerId, "server-1");
    db.exec("UPDATE placement_submissions SET answers = '{\"q1\":3}', synced = 0 WHERE course_id = 'c2'");
    // A stored answer that is a number is read as its text, 3 becoming "3", and does not fail the
    // list.
    EXPECT_EQ(repo.pendingPlacementSubmissions().at(1).answers.at("q1"), "3");
}

TEST_F(ActivityRepository, RestoreThenWipe)
{
    repo.saveSession(Session{"s", "u", {}, {}, "t", 5, false});
    repo.enroll("u", "c0");
    // A session and an enrolment alone do not count as history; after the restore has brought an
    // attempt and progress, the answer changes.
    EXPECT_TRUE(repo.hasNoLocalHistory());

    Attempt a = attempt("a1", "u", "q1");
    Progress p = progress("p1", "u", "c1", 50, {"l1"}, false);
    Enrollment e{"enr-u-c1", "u", "c1", "2024-01-01T10:00:00.000", {}, EnrollmentStatus::active, false};
    repo.restoreFromServer({"c1"}, {a}, {e}, learner("u"), {p});
    EXPECT_FALSE(repo.hasNoLocalHistory());
    EXPECT_TRUE(repo.getCurrentLearner()->synced);
    EXPECT_EQ(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
    const auto unsynced = repo.getUnsynced();
    EXPECT_EQ(unsynced.attempts.size(), 1u);    // sent without "synced": uploaded again
    EXPECT_EQ(unsynced.enrollments.size(), 1u); // only the local one; restored enrolments are synced

    repo.setSetting("ui.theme", "dark");
    repo.setCursor("contentSince", 9);
    repo.setSetting("sync_lastRun", "x");
    repo.setSetting("learner_cache", "x");
    repo.upsertCourses({course("c1")});
    // Wiping empties the learner's tables and removes the settings sync_lastRun and learner_cache,
    // but keeps the theme, the content cursor and the courses.
    repo.wipeLearnerData();
    for (const char* table : {"attempts", "progress", "placement_submissions", "enrollments", "sessions",
                              "staff_decisions", "learner"})
        EXPECT_EQ(count(db, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_EQ(repo.getSetting("ui.theme"), "dark");
    EXPECT_EQ(repo.getCursor("contentSince"), 9);
    EXPECT_FALSE(repo.getSetting("sync_lastRun"));
    EXPECT_FALSE(repo.getSetting("learner_cache"));
    EXPECT_EQ(repo.listCourses()->size(), 1u);
}

TEST_F(ActivityRepository, RestoreCutShortWritesNothing)
{
    // The last write of a restore fails: neither the learner nor any of its history may stay,
    // or the next attempt would leave two learner rows.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON staff_decisions BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Attempt a = attempt("a1", "u", "q1");
    Progress p = progress("p1", "u", "c1", 50, {"l1"}, false);
    Enrollment e{"enr-u-c1", "u", "c1", "2024-01-01T10:00:00.000", {}, EnrollmentStatus::active, false};
    // In SQLite, ABORT undoes just the statement that failed and leaves the transaction open, so
    // the empty tables below prove that the restore rolls back its earlier writes as well.
    EXPECT_THROW(repo.restoreFromServer({"c1"}, {a}, {e}, learner("u"), {p}), sqlite::Error);
    for (const char* table : {"learner", "attempts", "progress", "enrollments", "staff_decisions"})
        EXPECT_EQ(count(db, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;

    db.exec("DROP TRIGGER refuse");
    repo.restoreFromServer({"c1"}, {a}, {e}, learner("u"), {p});
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM learner"), 1);
    EXPECT_EQ(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
}

TEST(SqliteTransaction, InnerRollbackKeepsOuterWorkAndOuterRollbackUndoesAll)
{
    sqlite::Connection db(":memory:");
    db.exec("CREATE TABLE t (v INTEGER)");
    {
        sqlite::Transaction outer(db);
        db.exec("INSERT INTO t VALUES (1)");
        {
            // Opened inside outer, this one acts as a savepoint: without a commit its destructor
            // undoes row 2 and leaves row 1.
            sqlite::Transaction inner(db);
            db.exec("INSERT INTO t VALUES (2)");
        } // not committed: only its own row goes
        {
            sqlite::Transaction inner(db);
            db.exec("INSERT INTO t VALUES (3)");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM t"), 2);
    // The sum tells which rows survived: 1 + 3 = 4, whereas a pair including 2 would give 3 or 5.
    EXPECT_EQ(count(db, "SELECT SUM(v) FROM t"), 4);
    {
        sqlite::Transaction outer(db);
        {
            sqlite::Transaction inner(db);
            db.exec("INSERT INTO t VALUES (5)");
            inner.commit();
        }
    } // the outer rollback takes the committed savepoint with it
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM t"), 2);
}

TEST_F(ResourceRepository, ListSortUpsertKeepsDownloadAndDelete)
{
    repo.upsertResources(
        {resource("r2", "c", 2), resource("r0", "c", 0), resource("r1", "c", 1), resource("x", "d")});
    // Sorted by sortOrder and not by the order of saving; x belongs to course d and is not listed.
    auto list = repo.listResources("c");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].resource.id, "r0");
    EXPECT_EQ(list[2].resource.id, "r2");

    repo.setResourceLocalPath("r1", "/docs/resources/r1.pdf");
    CourseResource newer = resource("r1", "c", 1);
    newer.version = 2;
    repo.upsertResources({newer});
    list = repo.listResources("c");
    // The newer version carries no local path, so the upsert must keep the one recorded before, or
    // the downloaded file would be forgotten.
    EXPECT_EQ(list[1].localPath, "/docs/resources/r1.pdf");
    EXPECT_EQ(list[1].resource.version, 2);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM resources WHERE downloaded_at IS NOT NULL"), 1);

    repo.clearResourceLocalPath("r0"); // never downloaded: still fine
    EXPECT_TRUE(repo.deleteResources({}).empty());
    // An unknown id is passed over, and r2 has no local path, so the result names one file. Of the
    // three resources of c, r0 remains.
    EXPECT_EQ(repo.deleteResources({"r1", "r2", "missing"}),
              std::vector<std::string>{"/docs/resources/r1.pdf"});
    EXPECT_EQ(repo.listResources("c").size(), 1u);
}

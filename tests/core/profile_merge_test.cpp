/*
 * Checks the merging of a second copy of a learner's database into the one in use. The fixture
 * keeps both in one temporary folder, repo working on db and other on otherDb, and starts them
 * with the same learner and course. Each test writes to the two sides to stage a shared past and
 * separate changes, then calls merge(), which reads other.db from disk, and checks the outcome on
 * this computer's side. Both repositories share one clock, so moving it sets the order of changes
 * across the copies.
 */
#include "data/profile_merge.h"

#include "data/database.h"
#include "data/progress_service.h"

#include "support/course_builder.h"
#include "support/repository_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace quillora {
namespace {

using quillora::testing::makeCourse;
using quillora::testing::makeLesson;
using quillora::testing::makeQuiz;

// This computer's profile (the fixture's) and the copy that went on living on another computer.
class ProfileMergeTest : public quillora::testing::RepositoryTest {
protected:
    ProfileMergeTest()
        : otherDb(openAppDatabase(dir.path().string(), "other.db")), other(otherDb, clock),
          module(makeCourse("c1", {makeLesson("L1"), makeLesson("L2"), makeLesson("L3"), makeLesson("L4")},
                            {makeQuiz("Q1", nullptr, quillora::testing::QuizKind::gating, 50)}))
    {
        for (LearningRepository* r : {&repo, &other}) {
            r->upsertCourses({module});
            r->saveLearner(learner("L-1"));
        }
    }

    // Closes otherDb first, so the merge reads a file that this connection no longer holds. It
    // stays closed afterwards; a test that merges again has to open it anew.
    MergeSummary merge()
    {
        otherDb.close();
        return mergeProfileCopy(repo, dir.file("other.db"), clock);
    }

    // Reads the flags straight from the table. The name is pasted into the SQL unescaped, so pass
    // only fixed table names.
    std::map<std::string, bool> syncedById(const std::string& table)
    {
        std::map<std::string, bool> out;
        sqlite::Statement st = db.prepare("SELECT id, synced FROM " + table);
        while (st.step())
            out[st.text(0)] = st.integer(1) == 1;
        return out;
    }

    static Attempt passing(const std::string& id)
    {
        Attempt a = attempt(id, "L-1", "Q1");
        a.percentage = 80;
        return a;
    }

    // Must stay declared before other, which is built on it: members are constructed in this order
    // and destroyed in reverse.
    sqlite::Connection otherDb;
    LearningRepository other;
    Course module;
};

TEST_F(ProfileMergeTest, UnitesRecordsByIdKeepingSyncedWhenEitherCopyHadIt)
{
    // Before the two copies parted: a1 and s1, sent from this computer only.
    for (LearningRepository* r : {&repo, &other}) {
        r->saveAttempt(attempt("a1", "L-1", "Q1"));
        Session s;
        s.id = "s1";
        s.learnerId = "L-1";
        s.startedAt = "2024-05-01T10:00:00.000Z";
        s.durationSec = 60;
        r->saveSession(s);
        r->enroll("L-1", "c1");
    }
    // The flags are split on purpose: a1 is marked as sent only here, s1 and the enrollment only
    // in the other copy, so each side has something to contribute.
    repo.markSynced({"a1"});
    other.markSynced({"s1", enrollmentId("L-1", "c1")});
    // Afterwards each gained its own.
    repo.saveAttempt(attempt("a-here", "L-1", "Q1"));
    other.saveAttempt(attempt("a-there", "L-1", "Q1"));
    other.savePlacementSubmission({{"q", "o"}}, "c2", "L-1", "2024-05-02T10:00:00.000Z");

    const MergeSummary summary = merge();

    // Only a-there is new, as a1 exists on both sides. The session count stays 0 although s1 takes
    // over the other copy's synced flag: the summary counts added records, not changed flags.
    EXPECT_EQ(summary.attempts, 1u);
    EXPECT_EQ(summary.sessions, 0u);
    EXPECT_EQ(summary.enrollments, 0u);
    EXPECT_EQ(summary.placementSubmissions, 1u);
    EXPECT_EQ(syncedById("attempts"),
              (std::map<std::string, bool>{{"a1", true}, {"a-here", false}, {"a-there", false}}));
    EXPECT_EQ(syncedById("sessions"), (std::map<std::string, bool>{{"s1", true}}));
    EXPECT_EQ(syncedById("enrollments"), (std::map<std::string, bool>{{enrollmentId("L-1", "c1"), true}}));
    ASSERT_EQ(repo.pendingPlacementSubmissions().size(), 1u);
    EXPECT_EQ(repo.pendingPlacementSubmissions()[0].courseId, "c2");

    // Merging the same copy again adds nothing.
    otherDb = sqlite::Connection(dir.file("other.db"));
    EXPECT_EQ(merge().added(), 0u);
}

TEST_F(ProfileMergeTest, RecomputesTheProgressOfACourseFromTheLessonsAndPassesOfBoth)
{
    // One record, started before the copies parted, then rewritten on each side.
    ProgressService here(repo, clock, [] { return std::string("p1"); });
    // Both services hand out the id p1, so the two sides hold the same progress record, as if it
    // had been made before they parted.
    ProgressService there(other, clock, [] { return std::string("p1"); });
    here.markLessonCompleted(module, "L-1", "L1");
    there.markLessonCompleted(module, "L-1", "L1");
    repo.markSynced({"p1"});
    other.markSynced({"p1"});
    here.markLessonCompleted(module, "L-1", "L2");
    there.markLessonCompleted(module, "L-1", "L3");
    other.saveAttempt(passing("a-pass"));
    // Brings the passed quiz into the other copy's own progress record, which saving the attempt
    // was not relied on to do.
    there.refreshCourseProgress(module, "L-1");

    const MergeSummary summary = merge();

    EXPECT_EQ(summary.recomputed, 1u);
    const std::vector<Progress> progress = repo.listProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].id, "p1");
    EXPECT_EQ(std::set<std::string>(progress[0].completedLessonIds.begin(), progress[0].completedLessonIds.end()),
              (std::set<std::string>{"L1", "L2", "L3"}));
    // Three lessons of four and the one quiz passed: four items of five.
    EXPECT_EQ(progress[0].percentComplete, 80);
    // Both sides had p1 marked as sent before their later changes, but the united result matches
    // neither of those states, so it must go out again.
    EXPECT_FALSE(progress[0].synced);
}

TEST_F(ProfileMergeTest, AnEnrolmentKeepsItsLatestStateAndThatStatesSyncedFlag)
{
    clock.set(TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}});
    for (LearningRepository* r : {&repo, &other}) {
        r->enroll("L-1", "c1");
        r->enroll("L-1", "c2");
        r->markSynced({enrollmentId("L-1", "c1"), enrollmentId("L-1", "c2")});
    }
    clock.set(TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 3}});
    other.unenroll("L-1", "c1"); // later than anything here: it stands
    clock.set(TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 4}});
    repo.unenroll("L-1", "c2"); // here, later than the copy's state

    merge();

    EXPECT_EQ(repo.activeEnrollmentCourseIds("L-1"), std::set<std::string>{});
    // Unlike attempts, a synced flag on the older state does not carry over. For c1 the unsent
    // change of 3 May beats the sent state of 1 May, and for c2 that of 4 May does.
    EXPECT_EQ(syncedById("enrollments"),
              (std::map<std::string, bool>{{enrollmentId("L-1", "c1"), false}, {enrollmentId("L-1", "c2"), false}}));
}

TEST_F(ProfileMergeTest, TheLearnerKnownToTheServerGivesItsIdToEverything)
{
    // This copy never reached the server; the other one did and got the server's id.
    repo.saveAttempt(attempt("a-here", "L-1", "Q1"));
    // From here on the other copy knows the learner as S-9, while this one still has L-1 on the
    // learner and on a-here.
    other.setLearnerId("L-1", "S-9");
    other.markLearnerSynced();
    other.saveAttempt(attempt("a-there", "S-9", "Q1"));

    merge();

    const auto learner = repo.getCurrentLearner();
    ASSERT_TRUE(learner);
    EXPECT_EQ(learner->id, "S-9");
    EXPECT_TRUE(learner->synced);
    // Covers a-here as well, which was saved under L-1 and has to be moved to the new id; the
    // count below shows that neither attempt was lost on the way.
    for (const Attempt& a : repo.listAllAttempts())
        EXPECT_EQ(a.learnerId, "S-9") << a.id;
    EXPECT_EQ(repo.listAllAttempts().size(), 2u);
}

} // namespace
} // namespace quillora

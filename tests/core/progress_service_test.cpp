/*
 * Checks how course progress is worked out and stored. Finished lessons and passed quizzes meet in
 * one percentage over their total, which the service writes into a progress record. Saved attempts
 * count in a computed answer at once, but the stored percentage waits for the service to mark a
 * lesson or refresh the course. The later tests compare the database's best percentages and quiz
 * history with what fully decoded attempts give, refused values included.
 */
#include "data/progress_service.h"
#include "models/json_read.h"

#include "support/course_builder.h"
#include "support/repository_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace quillora {
namespace {

using quillora::testing::makeCourse;
using quillora::testing::makeLesson;
using quillora::testing::makeQuiz;
using quillora::testing::QuizKind;

// Adds a service with predictable ids to the repository fixture, which supplies the database, the
// repository and the clock. The module has three lessons and one quiz passed at 60, four items
// worth 25 percent each, and the percentages expected for it follow from that.
class ProgressServiceTest : public quillora::testing::RepositoryTest {
protected:
    // The lambda counts up ids and returns id-1, id-2 and so on, so ids also tells whether a test
    // made a new record (1) or rewrote a stored one (0).
    ProgressServiceTest()
        : service(repo, clock, [this] { return "id-" + std::to_string(++ids); }),
          module(makeCourse("c1", {makeLesson("L1"), makeLesson("L2"), makeLesson("L3")},
                            {makeQuiz("Q1", nullptr, QuizKind::gating, 60)}))
    {
    }

    Attempt scored(const std::string& id, const std::string& quizId, std::int64_t percentage)
    {
        Attempt a = attempt(id, "learner-1", quizId);
        a.percentage = percentage;
        return a;
    }

    int ids = 0;
    ProgressService service;
    Course module;
};

TEST_F(ProgressServiceTest, MarkingLessonsBuildsOneRecordWithTheCoursePercent)
{
    const Progress first = service.markLessonCompleted(module, "learner-1", "L1");
    EXPECT_EQ(first, (Progress{"id-1", "learner-1", "c1", {"L1"}, 25, "2024-05-17T09:00:00.000Z", false}));
    EXPECT_EQ(repo.listProgress(), std::vector<Progress>{first});

    repo.saveAttempt(scored("a1", "Q1", 59));
    EXPECT_EQ(service.refreshCourseProgress(module, "learner-1").percentComplete, 25);
    repo.saveAttempt(scored("a2", "Q1", 60));
    repo.saveAttempt(scored("a3", "Q1", 10)); // a later, lower attempt does not undo the pass
    // Lesson L1 and quiz Q1 make two of four items, 50 percent. The highest attempt decides, and
    // the refresh rewrites id-1 without asking for another id.
    const Progress afterQuiz = service.refreshCourseProgress(module, "learner-1");
    EXPECT_EQ(afterQuiz.id, "id-1");
    EXPECT_EQ(afterQuiz.completedLessonIds, std::vector<std::string>{"L1"});
    EXPECT_EQ(afterQuiz.percentComplete, 50);
    EXPECT_EQ(service.passedQuizzes(module, "learner-1"), IdSet{"Q1"});
    EXPECT_EQ(ids, 1);
}

TEST_F(ProgressServiceTest, MarkingTheSameLessonAgainRewritesWithoutDuplicate)
{
    service.markLessonCompleted(module, "learner-1", "L2");
    // Sets the synced flag first, so that the last check proves that a rewrite clears it and the
    // record will be sent again.
    repo.markSynced({"id-1"});
    clock.advance(std::chrono::minutes(5));
    const Progress again = service.markLessonCompleted(module, "learner-1", "L2");
    EXPECT_EQ(again.completedLessonIds, std::vector<std::string>{"L2"});
    EXPECT_EQ(again.lastAccessAt, "2024-05-17T09:05:00.000Z");
    EXPECT_FALSE(repo.listProgress()[0].synced);
}

TEST_F(ProgressServiceTest, KeepsLessonsThatLeftTheCourseWithoutCountingThem)
{
    // L3 and L1 are two of the four items, so 50 percent; gone stays in the list but matches no
    // lesson of the course and adds nothing. The stored percentage of 0 is worked out afresh.
    repo.saveProgress(progress("old-id", "learner-0", "c1", 0, {"gone", "L3"}));
    const Progress p = service.markLessonCompleted(module, "learner-1", "L1");
    EXPECT_EQ(p.id, "old-id"); // the record found for the course, whatever its learner
    EXPECT_EQ(p.learnerId, "learner-1");
    EXPECT_EQ(p.completedLessonIds, (std::vector<std::string>{"gone", "L3", "L1"}));
    EXPECT_EQ(p.percentComplete, 50);
    EXPECT_EQ(ids, 0);
}

// Two devices wrote a record each for the module: the learner has done what both say, and the
// record rewritten is the first one.
TEST_F(ProgressServiceTest, AModulesRecordsCountTogetherAndTheFirstIsRewritten)
{
    repo.saveProgress(progress("p1", "learner-1", "c1", 25, {"L1"}, true, "2024-05-10T08:00:00.000Z"));
    repo.saveProgress(progress("p2", "learner-0", "c1", 25, {"L2", "L1"}, true, "2024-05-12T08:00:00.000Z"));
    // The lessons are united without repeats, L1 and L2, and the later access date wins. The first
    // record still says 25 where the union gives 50, which makes it stale until the next write.
    const ModuleProgress before = service.moduleProgress(module, "learner-1");
    EXPECT_EQ(before.completedLessonIds, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(before.percent, 50);
    EXPECT_EQ(before.lastAccessAt, "2024-05-12T08:00:00.000Z");
    EXPECT_TRUE(before.storedRecordStale());

    const Progress written = service.markLessonCompleted(module, "learner-1", "L3");
    EXPECT_EQ(written.id, "p1");
    EXPECT_EQ(written.completedLessonIds, (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(written.percentComplete, 75);
    EXPECT_EQ(service.moduleProgress(module, "learner-1").percent, 75);
    EXPECT_FALSE(service.moduleProgress(module, "learner-1").storedRecordStale());
    // Without a learner no quiz counts, whatever the attempts.
    repo.saveAttempt(scored("a1", "Q1", 90));
    // Computed from the attempts at once, with no refresh in between: three lessons and the quiz
    // give 100, while having no learner leaves the three lessons, 75.
    EXPECT_EQ(service.moduleProgress(module, "learner-1").percent, 100);
    EXPECT_EQ(service.moduleProgress(module, std::nullopt).percent, 75);
}

TEST_F(ProgressServiceTest, RefreshWithoutRecordStartsEmpty)
{
    // A course with no lessons or quizzes has nothing to divide by; the percentage must then be 0.
    const Course empty = makeCourse("c2", {}, {});
    const Progress p = service.refreshCourseProgress(empty, "learner-1");
    EXPECT_TRUE(p.completedLessonIds.empty());
    EXPECT_EQ(p.percentComplete, 0);
}

// The course page, the contents panel and the dashboard read only each quiz's best percentage,
// computed by the database. Over a real profile they must give what the pass rule gave over every
// decoded attempt, stored values that the strict reader refuses included.
struct HistoryCase {
    const char* name;
    // (quiz, learner, the "percentage" member as stored, or null to leave the member out)
    std::vector<std::tuple<std::string, std::string, const char*>> attempts;
};

TEST_F(ProgressServiceTest, BestPercentagesGiveThePassRulesAnswerOverEveryAttempt)
{
    const Course course = makeCourse("c1", {makeLesson("L1")},
                                     {makeQuiz("Q1", nullptr, QuizKind::gating, 60), makeQuiz("Q2"),
                                      makeQuiz("Q3", nullptr, QuizKind::finalExam, 100)});
    const std::vector<HistoryCase> cases = {
        {"no attempt", {}},
        {"below, at and above the thresholds; a later lower attempt",
         {{"Q1", "learner-1", "59"}, {"Q1", "learner-1", "60"}, {"Q1", "learner-1", "5"},
          {"Q2", "learner-1", "49"}, {"Q3", "learner-1", "100"}}},
        {"another learner's and another course's attempts",
         {{"Q1", "learner-2", "100"}, {"X9", "learner-1", "100"}, {"Q2", "learner-1", "0"}}},
        {"out of range", {{"Q1", "learner-1", "-20"}, {"Q2", "learner-1", "250"}, {"Q3", "learner-1", "99"}}},
        {"absent", {{"Q1", "learner-1", "80"}, {"Q2", "learner-1", nullptr}}},
        {"null", {{"Q2", "learner-1", "null"}}},
        {"a real", {{"Q2", "learner-1", "80.0"}}},
        {"text", {{"Q2", "learner-1", "\"80\""}}},
        {"refused, but another learner's", {{"Q2", "learner-2", "\"80\""}, {"Q2", "learner-1", "70"}}},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts by clearing the attempts of the one before.
        db.exec("DELETE FROM attempts");
        int n = 0;
        for (const auto& [quizId, learnerId, stored] : c.attempts) {
            Attempt a = attempt("a" + std::to_string(++n), learnerId, quizId);
            repo.saveAttempt(a);
            // An Attempt holds its percentage as an integer and cannot carry a text or a real. The
            // row is therefore saved in good form first and its JSON column replaced afterwards,
            // with Json::parse keeping 80.0 a real and "80" a text.
            Json json = a.toJson();
            if (stored)
                json["percentage"] = Json::parse(stored);
            else
                json.erase("percentage");
            db.prepare("UPDATE attempts SET json = ? WHERE id = ?").bind(1, json.dump()).bind(2, a.id).run();
        }

        std::optional<IdSet> before; // what the rule said over decoded attempts; none when it failed
        try {
            // Decoding the learner's attempts one by one gives the reference answer; a refused
            // value throws here and leaves before empty.
            const AttemptsByQuiz all = repo.attemptsByQuiz("learner-1");
            IdSet passed;
            for (const Quiz& quiz : course.quizzes) {
                std::vector<std::int64_t> percentages;
                for (const Attempt& a : all.of(quiz.id))
                    percentages.push_back(a.percentage);
                if (isQuizPassed(quiz, percentages))
                    passed.insert(quiz.id);
            }
            before = passed;
        } catch (const DecodeError&) {
        }

        // The expected result is computed and not listed, and agreement covers failure too: where
        // decoding throws, the quick queries must throw the same error and not skip the row.
        if (before) {
            EXPECT_EQ(service.passedQuizzes(course, "learner-1"), *before);
            EXPECT_EQ(passedQuizIds(course, repo.bestPercentageByQuiz("learner-1")), *before);
        } else {
            EXPECT_THROW(service.passedQuizzes(course, "learner-1"), DecodeError);
            EXPECT_THROW(repo.bestPercentageByQuiz("learner-1"), DecodeError);
        }
    }
    // The best values themselves, which the dashboard averages.
    EXPECT_EQ(repo.bestPercentageByQuiz("learner-1"), (BestPercentages{{"Q2", 70}}));
}

TEST_F(ProgressServiceTest, BestPercentagesOfOneCourseIgnoreOtherCoursesAndBrokenRows)
{
    repo.saveAttempt(scored("a1", "Q1", 40));
    repo.saveAttempt(scored("a2", "Q1", 75));
    repo.saveAttempt(scored("a3", "Q9", 90));
    db.exec("UPDATE attempts SET json = '{' WHERE id = 'a3'"); // not even JSON
    // The quiz list keeps the query away from the broken Q9 row. Q2 has no attempt and is missing
    // from the result, not present with 0; without the list the same row makes the call fail.
    EXPECT_EQ(repo.bestPercentageByQuiz("learner-1", {"Q1", "Q2"}), (BestPercentages{{"Q1", 75}}));
    EXPECT_EQ(service.passedQuizzes(module, "learner-1"), IdSet{"Q1"});
    EXPECT_THROW(repo.bestPercentageByQuiz("learner-1"), std::exception);
}

} // namespace
TEST_F(ProgressServiceTest, QuizHistoryCountsBestAndLatestByFinishingTime)
{
    EXPECT_EQ(repo.quizHistory("learner-1", "Q1").count, 0);
    EXPECT_FALSE(repo.quizHistory("learner-1", "Q1").latest);

    // Written out of order: the latest is the one that finished last, not the last written.
    const std::vector<std::tuple<const char*, const char*, std::int64_t>> written = {
        {"a1", "2024-03-02T10:00:00.000Z", 80},
        {"a2", "2024-03-05T09:00:00.000Z", 30},
        {"a3", "2024-03-03T08:00:00.000Z", 95},
        {"a4", "2024-03-05T09:00:00.000Z", 10}, // finished with a2: the first written stays
    };
    for (const auto& [id, finishedAt, percentage] : written) {
        Attempt a = scored(id, "Q1", percentage);
        a.startedAt = a.finishedAt = finishedAt;
        repo.saveAttempt(a);
    }
    repo.saveAttempt(scored("other-quiz", "Q2", 100));
    // Later and higher than the attempts of learner-1, so it would take both the best and the
    // latest place if the learner were not part of the query.
    Attempt otherLearner = attempt("other-learner", "learner-2", "Q1", "2025-01-01T00:00:00.000Z");
    otherLearner.percentage = 100;
    repo.saveAttempt(otherLearner);

    const QuizHistory history = repo.quizHistory("learner-1", "Q1");
    EXPECT_EQ(history.count, 4);
    EXPECT_EQ(history.bestPercentage, 95);
    ASSERT_TRUE(history.latest);
    EXPECT_EQ(history.latest->id, "a2");

    // A stored percentage the full reader would refuse is refused here too.
    db.exec("UPDATE attempts SET json = json_set(json, '$.percentage', 80.5) WHERE id = 'a1'");
    // a1 is neither the best nor the latest attempt, yet its 80.5 is enough to fail the call: the
    // check is not limited to those two.
    EXPECT_THROW(repo.quizHistory("learner-1", "Q1"), DecodeError);
}

} // namespace quillora

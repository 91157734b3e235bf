#include "data/progress_service.h"

#include "support/course_builder.h"
#include "support/repository_fixture.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using quillora::testing::makeCourse;
using quillora::testing::makeLesson;
using quillora::testing::makeQuiz;
using quillora::testing::QuizKind;

class ProgressServiceTest : public quillora::testing::RepositoryTest {
protected:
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
    repo.markSynced({"id-1"});
    clock.advance(std::chrono::minutes(5));
    const Progress again = service.markLessonCompleted(module, "learner-1", "L2");
    EXPECT_EQ(again.completedLessonIds, std::vector<std::string>{"L2"});
    EXPECT_EQ(again.lastAccessAt, "2024-05-17T09:05:00.000Z");
    EXPECT_FALSE(repo.listProgress()[0].synced);
}

TEST_F(ProgressServiceTest, KeepsLessonsThatLeftTheCourseWithoutCountingThem)
{
    repo.saveProgress(progress("old-id", "learner-0", "c1", 0, {"gone", "L3"}));
    const Progress p = service.markLessonCompleted(module, "learner-1", "L1");
    EXPECT_EQ(p.id, "old-id"); // the record found for the course, whatever its learner
    EXPECT_EQ(p.learnerId, "learner-1");
    EXPECT_EQ(p.completedLessonIds, (std::vector<std::string>{"gone", "L3", "L1"}));
    EXPECT_EQ(p.percentComplete, 50);
    EXPECT_EQ(ids, 0);
}

TEST_F(ProgressServiceTest, RefreshWithoutRecordStartsEmpty)
{
    const Course empty = makeCourse("c2", {}, {});
    const Progress p = service.refreshCourseProgress(empty, "learner-1");
    EXPECT_TRUE(p.completedLessonIds.empty());
    EXPECT_EQ(p.percentComplete, 0);
}

} // namespace
} // namespace quillora

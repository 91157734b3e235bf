// One module's progress seen from the four screens that show it: the catalogue, the course page,
// the contents panel and the dashboard, over one real profile database. Whatever happened to the
// module's records, they show one figure, and the record the server is sent carries it.

#include "app/course_test_data.h"
#include "data/progress_service.h"
#include "screens/course/course_detail_view_model.h"
#include "screens/home/course_list_view_model.h"
#include "screens/course/course_toc_model.h"
#include "screens/home/dashboard_view_model.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillora {
namespace {

using namespace quillora::testing;

Progress record(const std::string& id, std::vector<std::string> lessons, std::int64_t storedPercent,
                const std::string& lastAccess)
{
    Progress p;
    p.id = id;
    p.learnerId = "learner-9";
    p.courseId = "m";
    p.completedLessonIds = std::move(lessons);
    p.percentComplete = storedPercent;
    p.lastAccessAt = lastAccess;
    p.synced = true;
    return p;
}

Attempt passedAttempt(const std::string& quizId, std::int64_t percentage)
{
    Attempt a;
    a.id = "att-" + quizId;
    a.learnerId = "learner-9";
    a.quizId = quizId;
    a.percentage = percentage;
    a.score = percentage;
    a.maxScore = 100;
    a.startedAt = "2024-05-16T10:00:00.000Z";
    a.finishedAt = "2024-05-16T10:05:00.000Z";
    a.synced = true;
    return a;
}

// Two lessons and a quiz that passes at 70.
Course module(std::vector<std::string> lessonIds = {"l1", "l2"}, std::int64_t version = 1)
{
    std::vector<Lesson> lessons;
    for (const std::string& id : lessonIds)
        lessons.push_back(makeLesson(id));
    Course course = makeCourse("m", lessons, {makeQuiz("q", nullptr, QuizKind::gating, 70)});
    course.version = version;
    return course;
}

struct FigureCase {
    const char* name;
    // What the profile holds before the screens open: as written, then changed by the
    // synchronisation, another device or a restore.
    std::function<void(LearningRepository&)> arrange;
    int expectedPercent;
    std::vector<std::string> expectedLessons; // what the rewritten record holds
};

struct Screens {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    CourseListViewModel catalogue;
    CourseDetailViewModel coursePage;
    CourseTocModel contents;
    DashboardViewModel dashboard;

    Screens()
    {
        services->placementFile = R"({"sections": []})";
        services->repo.saveLearner(catalogueLearner());
        services->repo.enroll("learner-9", "m");
        for (ScreenModel* screen : std::initializer_list<ScreenModel*>{&catalogue, &coursePage, &contents, &dashboard})
            screen->setServices(services);
        coursePage.setCourseId(QStringLiteral("m"));
        contents.setCourseId(QStringLiteral("m"));
        contents.setLearnerId(QStringLiteral("learner-9"));
    }

    void loadAll()
    {
        catalogue.load();
        coursePage.load();
        contents.load();
        dashboard.load();
        // The dashboard reads on a pooled thread: a loaded machine may take its time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard.loading(); }, 30000));
    }

    int dashboardPercent() const
    {
        for (const CourseStat& stat : dashboard.figures()->courseStats)
            if (stat.course.id == "m")
                return static_cast<int>(stat.percent);
        return -1;
    }
};

TEST(OneProgressFigure, TheFourScreensShowTheSameFigureAndTheRecordSentCarriesIt)
{
    const std::vector<FigureCase> cases = {
        {"a content update adds a lesson",
         [](LearningRepository& repo) {
             repo.upsertCourses({module()});
             repo.saveProgress(record("p1", {"l1", "l2"}, 67, "2024-05-16T08:00:00.000Z"));
             repo.upsertCourses({module({"l1", "l2", "l3"}, 2)});
         },
         50, {"l1", "l2"}},
        {"an attempt arrives by synchronisation",
         [](LearningRepository& repo) {
             repo.upsertCourses({module()});
             repo.saveProgress(record("p1", {"l1"}, 33, "2024-05-16T08:00:00.000Z"));
             repo.restoreFromServer({}, {passedAttempt("q", 80)}, {}, catalogueLearner(), {});
         },
         67, {"l1"}},
        {"an attempt below the quiz's own threshold passes nothing",
         [](LearningRepository& repo) {
             repo.upsertCourses({module()});
             repo.saveProgress(record("p1", {"l1"}, 33, "2024-05-16T08:00:00.000Z"));
             repo.saveAttempt(passedAttempt("q", 60));
         },
         33, {"l1"}},
        {"two records of the module with different lessons",
         [](LearningRepository& repo) {
             repo.upsertCourses({module()});
             repo.saveProgress(record("p1", {"l1"}, 33, "2024-05-16T08:00:00.000Z"));
             repo.saveProgress(record("p2", {"l2"}, 33, "2024-05-17T08:00:00.000Z"));
         },
         67, {"l1", "l2"}},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screens screens;
        LearningRepository& repo = screens.services->repo;
        c.arrange(repo);
        screens.loadAll();

        ASSERT_EQ(screens.catalogue.courses()->count(), 1);
        EXPECT_EQ(screens.catalogue.card(0).percent, c.expectedPercent) << "catalogue";
        EXPECT_EQ(screens.coursePage.percent(), c.expectedPercent) << "course page";
        EXPECT_EQ(screens.contents.percent(), c.expectedPercent) << "contents panel";
        EXPECT_EQ(screens.dashboardPercent(), c.expectedPercent) << "dashboard";

        // What the synchronisation does before it sends: the first record is rewritten with the
        // figure shown, under its own id and with its own last access.
        const std::vector<Progress> before = repo.listProgress();
        ProgressService(repo, screens.services->clock()).refreshStoredRecords(*repo.listCourses(), "learner-9");
        const std::vector<Progress> after = repo.listProgress();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after[0].id, "p1");
        EXPECT_EQ(after[0].percentComplete, c.expectedPercent);
        EXPECT_EQ(after[0].completedLessonIds, c.expectedLessons);
        EXPECT_EQ(after[0].lastAccessAt, before[0].lastAccessAt);
        EXPECT_EQ(after[0].synced, before[0].percentComplete == c.expectedPercent &&
                                       before[0].completedLessonIds == c.expectedLessons);
    }
}

} // namespace
} // namespace quillora

/*
 * Drives the course list model over a test repository and checks what a learner would read on the
 * page. The content cases follow one path: a CourseListScreen is built with or without the
 * enrolment filter, rows are written to its repository, and load() turns them into cards. Rows
 * written later show only after another load(). Two models can be given the same services, to
 * compare the filtered and the full list. The grid arithmetic is static and needs neither services
 * nor a load.
 */
#include "app/course_test_data.h"
#include "screens/home/course_list_view_model.h"
#include "list_model_checks.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using namespace quillora::testing;

struct CourseListScreen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    CourseListViewModel model;

    explicit CourseListScreen(bool enrolledOnly)
    {
        // Comes before the filter and the services are set, so the checks meet the model while it
        // is still empty.
        testing::checkListModels(&model);
        model.setEnrolledOnly(enrolledOnly);
        model.setServices(services);
    }
};

// c2 is the inactive one and sits in the middle, so a list of c1 then c3 shows both the filtering
// and the kept order.
std::vector<Course> catalogue()
{
    Course withMinutes = sequentialModule("c1");
    Course hidden = freeModule("c2");
    hidden.active = false;
    Course plain = freeModule("c3");
    return {withMinutes, hidden, plain};
}

TEST(CourseList, StaysLoadingUntilTheFirstLoadThenShowsActiveCoursesInStoredOrder)
{
    CourseListScreen screen(false);
    screen.services->repo.upsertCourses(catalogue());
    // The rows are already stored, yet the model still reports loading: receiving services does
    // not load anything by itself.
    EXPECT_TRUE(screen.model.loading());
    screen.model.load();
    EXPECT_FALSE(screen.model.loading());
    EXPECT_EQ(screen.model.courseIds(), (QStringList{"c1", "c3"}));
    // No learner: nobody is enrolled, and "My courses" is empty.
    EXPECT_FALSE(screen.model.card(0).enrolled);
    CourseListScreen mine(true);
    // The constructor gave this screen services of its own. Both the field and the model are
    // switched, so that the two screens read one repository.
    mine.services = screen.services;
    mine.model.setServices(screen.services);
    mine.model.load();
    EXPECT_TRUE(mine.model.empty());
    EXPECT_EQ(mine.model.emptyTitle(), QStringLiteral("myCourses.empty"));
    EXPECT_EQ(mine.model.title(), QStringLiteral("nav.myCourses"));
    EXPECT_EQ(screen.model.title(), QStringLiteral("courses.title"));
}

TEST(CourseList, MyCoursesKeepsOnlyActiveEnrolmentsOfActiveModules)
{
    CourseListScreen screen(true);
    TestServices& s = *screen.services;
    s.repo.upsertCourses(catalogue());
    s.repo.saveLearner(catalogueLearner());
    s.repo.enroll("learner-9", "c1");
    s.repo.enroll("learner-9", "c2"); // inactive: shown nowhere
    s.repo.enroll("learner-9", "c3");
    // Enrolled then withdrawn: a past enrolment must not count, which leaves c1 alone in the
    // filtered list.
    s.repo.unenroll("learner-9", "c3");
    screen.model.load();
    EXPECT_EQ(screen.model.courseIds(), QStringList{"c1"});
    EXPECT_TRUE(screen.model.card(0).enrolled);

    CourseListScreen all(false);
    all.model.setServices(screen.services);
    all.model.load();
    EXPECT_EQ(all.model.courseIds(), (QStringList{"c1", "c3"}));
    EXPECT_TRUE(all.model.card(0).enrolled);
    EXPECT_FALSE(all.model.card(1).enrolled);
}

TEST(CourseList, CardsCarryDurationItemCountAndTheModulesOneProgressFigure)
{
    CourseListScreen screen(false);
    TestServices& s = *screen.services;
    s.texts.insert(QStringLiteral("duration.about"), QStringLiteral("About"));
    s.texts.insert(QStringLiteral("duration.minutes"), QStringLiteral("min"));
    s.texts.insert(QStringLiteral("progress.complete"), QStringLiteral("complete"));
    s.repo.upsertCourses(catalogue());
    s.repo.saveLearner(catalogueLearner());
    // The card shows the figure computed from what was done (1 of 6 items), not a stale stored one.
    s.repo.saveProgress(progressOn("c1", {"l1"}, 120));
    screen.model.setLang(QStringLiteral("en"));
    screen.model.load();
    const CourseCardRow first = screen.model.card(0);
    EXPECT_EQ(first.durationText, QStringLiteral("en:About 45 en:min"));
    EXPECT_EQ(first.itemCountText, QStringLiteral("6"));
    // 1 of 6 is 16.67 %, rounded to 17; cutting off the decimals would give 16.
    EXPECT_EQ(first.percent, 17);
    EXPECT_EQ(first.percentText, QStringLiteral("17% en:complete"));
    EXPECT_EQ(first.title, QStringLiteral("Module c1"));
    EXPECT_EQ(first.description, QStringLiteral("Description EN"));
    const CourseCardRow second = screen.model.card(1);
    // A module without a duration gets an empty text, not a label around a zero.
    EXPECT_TRUE(second.durationText.isEmpty());
    EXPECT_EQ(second.percent, 0);
    EXPECT_EQ(second.itemCountText, QStringLiteral("3"));
}

TEST(CourseList, AReloadShowsAnEnrolmentMadeMeanwhileAndAFailedLoadKeepsWhatShows)
{
    CourseListScreen screen(true);
    TestServices& s = *screen.services;
    s.repo.upsertCourses(catalogue());
    s.repo.saveLearner(catalogueLearner());
    screen.model.load();
    EXPECT_TRUE(screen.model.empty());
    // Created after the first load, so the single signal counted below belongs to the reload.
    QSignalSpy loaded(&screen.model, &CourseListViewModel::loadedChanged);
    s.repo.enroll("learner-9", "c3");
    screen.model.load();
    EXPECT_EQ(screen.model.courseIds(), QStringList{"c3"});
    EXPECT_EQ(loaded.count(), 1);

    // Makes the next read of enrolments fail. The model must keep the c3 card and must not stay in
    // its loading state.
    s.db.exec("DROP TABLE enrollments");
    screen.model.load();
    EXPECT_EQ(screen.model.courseIds(), QStringList{"c3"});
    EXPECT_FALSE(screen.model.loading());
}

struct GridCase {
    double width;
    int columns;
    double cardWidth;
};

TEST(CourseList, GridColumnsFollowTheWidthCappedAt1200)
{
    // The width is first capped at 1200, then loses 48, then 24 for two columns or 48 for three.
    // 1187 gives two cards of 557.5 and 1188 three of 364, so the third column starts exactly
    // there. 1920 counts as 1200 and gives 368; 500 still keeps two columns, of 214 each.
    for (const GridCase& c : {GridCase{1024, 2, (1024 - 48 - 24) / 2.0}, GridCase{1187, 2, (1187 - 48 - 24) / 2.0},
                              GridCase{1188, 3, (1188 - 48 - 48) / 3.0}, GridCase{1200, 3, 1104 / 3.0},
                              GridCase{1920, 3, 1104 / 3.0}, GridCase{500, 2, (500 - 48 - 24) / 2.0}}) {
        EXPECT_EQ(CourseListViewModel::gridColumns(c.width), c.columns) << c.width;
        EXPECT_DOUBLE_EQ(CourseListViewModel::cardWidth(c.width), c.cardWidth) << c.width;
    }
    EXPECT_DOUBLE_EQ(CourseListViewModel::gridWidth(1920), 1200);
}

} // namespace
} // namespace quillora

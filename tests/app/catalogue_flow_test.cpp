// From the home shell through the real interface: the catalogue, a module, enrolment, the module's
// placement test and back, with what the database holds at each step.

#include "app/app_assets.h"
#include "app/app_test_support.h"
#include "app/interface_strings.h"
#include "app/ui_driver.h"
#include "data/placement_store.h"
#include "data/seed_loader.h"
#include "screens/course/course_detail_view_model.h"
#include "screens/home/course_list_view_model.h"
#include "screens/course/placement_view_model.h"
#include "support/state_wait.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace quillora::testing {
namespace {

class CatalogueFlow : public AppStateTest {
protected:
    CatalogueFlow()
    {
        // The shipped modules, whose placement tests are the shipped ones too.
        assets[kCoursesSeedAsset] = readAppAsset(kCoursesSeedAsset);
    }
    ~CatalogueFlow() override { engine.reset(); }

    void openHome()
    {
        startRegisteredHome();
        window = loadMainWindow(app(), engine);
        ASSERT_NE(window, nullptr);
        window->resize(1280, 900);
        window->show();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, kStateWaitMs));
    }

    // The object of that name that shows, once it does.
    template <typename T = QQuickItem> T* shown(const QString& name)
    {
        T* found = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (found = qobject_cast<T*>(findNamedObject(window->contentItem(), name, true))) != nullptr; },
            kStateWaitMs);
        return found;
    }
    void click(const QString& name)
    {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        clickItem(window, item);
    }
    // Chooses an answer from the keyboard: focus on the choice, then Enter.
    void choose(const QString& name)
    {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
    }
    // The view model of a home shell's tab, built or not yet shown.
    template <typename T> T* tabModel(int tab, const QString& name)
    {
        T* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                const QString tabName = QStringLiteral("tab-%1").arg(tab);
                auto* loader =
                    qobject_cast<QQuickItem*>(findNamedObject(window->contentItem(), tabName, false));
                return loader && (found = qobject_cast<T*>(findNamedObject(loader, name, false))) != nullptr;
            },
            kStateWaitMs);
        return found;
    }
    QString t(const char* key) { return InterfaceStrings::text(QStringLiteral("fr"), QString::fromLatin1(key)); }

    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

TEST_F(CatalogueFlow, EnrolTakeThePlacementTestAndComeBackToUnlockedContents)
{
    openHome();
    const std::string course = "tn-m1";
    const QString courseId = QString::fromStdString(course);
    auto* shell = shown<QObject>(QStringLiteral("homeShellModel"));
    ASSERT_NE(shell, nullptr);
    QMetaObject::invokeMethod(shell, "select", Q_ARG(int, 2));

    // The catalogue: open the module.
    click(QStringLiteral("courseCard:") + courseId);
    auto* detail = shown<CourseDetailViewModel>(QStringLiteral("courseDetail"));
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->loading(); }, kStateWaitMs));
    EXPECT_EQ(detail->enrolment(), CourseDetailViewModel::Enrolment::NotEnrolled);

    // Enrol, confirming the rules.
    click(QStringLiteral("enrollButton"));
    click(QStringLiteral("dialogYesButton"));

    // No advice yet: the module's placement test opens.
    auto* placement = shown<PlacementViewModel>(QStringLiteral("modulePlacement"));
    ASSERT_NE(placement, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return placement->stage() == PlacementViewModel::Stage::Quiz; }, kStateWaitMs));
    EXPECT_EQ(repo().activeEnrollmentCourseIds("learner-1"), std::set<std::string>{course});
    const UnsyncedRecords unsynced = repo().getUnsynced();
    ASSERT_EQ(unsynced.enrollments.size(), 1u);
    EXPECT_EQ(unsynced.enrollments[0].courseId, course);

    // Every answer right, chosen from the keyboard wherever the shuffle put it.
    const std::optional<PlacementSectionData> section = loadPlacementSection(readAppAsset, course);
    ASSERT_TRUE(section);
    for (const PlacementQuestionData& question : section->questions) {
        const QString id = QString::fromStdString(question.id);
        const int position = placement->optionOrder(id).indexOf(QString::fromStdString(question.correctOptionId));
        ASSERT_GE(position, 0);
        choose(QStringLiteral("choice:%1:%2").arg(id).arg(position));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return placement->canFinish(); }, kStateWaitMs));
    click(QStringLiteral("finishButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return placement->stage() == PlacementViewModel::Stage::Advice; }, kStateWaitMs));
    auto* adviceText = shown(QStringLiteral("adviceText"));
    ASSERT_NE(adviceText, nullptr);
    EXPECT_EQ(adviceText->property("text").toString(), t("placement.recoC5"));
    const auto advice = PlacementStore(repo()).adviceFor(course);
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->recommendation, "passage-c5");
    const auto submissions = repo().pendingPlacementSubmissions();
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_EQ(submissions[0].courseId, course);
    EXPECT_EQ(submissions[0].answers.size(), section->questions.size());

    // Back on the module: the recommendation shows and the first sections are open.
    // The page is gone once closed: its result is read as it closes.
    bool leftThroughStart = false;
    QObject::connect(placement, &PlacementViewModel::closed,
                     [&leftThroughStart, placement] { leftThroughStart = placement->result(); });
    // From the keyboard: the advice replaces the questions in place, and a mouse click aimed
    // while that layout is still moving can miss the button.
    auto* start = qobject_cast<QQuickItem*>(shown(QStringLiteral("adviceStartButton")));
    ASSERT_NE(start, nullptr);
    settle(window);
    start->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftThroughStart; }, kStateWaitMs));
    settle(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->bannerText().startsWith(t("placement.badge")); }, kStateWaitMs));
    EXPECT_EQ(detail->bannerText(), t("placement.badge") + QStringLiteral(" — ") + t("placement.recoC5"));
    EXPECT_EQ(detail->enrolment(), CourseDetailViewModel::Enrolment::Enrolled);
    EXPECT_EQ(detail->primaryText(), t("course.start"));
    auto* firstRow = shown(QStringLiteral("contentsRow:0"));
    ASSERT_NE(firstRow, nullptr);
    EXPECT_FALSE(firstRow->property("locked").toBool());

    // Back to the catalogue: the module carries the badge, and "My courses" lists it. The return
    // reloads the tab in sight once, and not the tab kept hidden behind it.
    auto* catalogue = tabModel<CourseListViewModel>(2, QStringLiteral("courseList"));
    auto* hiddenTab = tabModel<CourseListViewModel>(1, QStringLiteral("courseList"));
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(hiddenTab, nullptr);
    QSignalSpy catalogueReloads(catalogue->courses(), &QAbstractItemModel::dataChanged);
    QSignalSpy hiddenReloads(hiddenTab->courses(), &QAbstractItemModel::dataChanged);
    click(QStringLiteral("appBarLeading"));
    EXPECT_FALSE(catalogue->enrolledOnly());
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue->card(0).enrolled; }, kStateWaitMs));
    EXPECT_EQ(catalogue->card(0).courseId, courseId);
    settle(window);
    EXPECT_EQ(catalogueReloads.count(), 1);
    EXPECT_EQ(hiddenReloads.count(), 0);
    QMetaObject::invokeMethod(shell, "select", Q_ARG(int, 1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* mine = shown<CourseListViewModel>(QStringLiteral("courseList"));
            return mine && mine->enrolledOnly() && mine->courseIds() == QStringList{courseId};
        },
        kStateWaitMs));
}

} // namespace
} // namespace quillora::testing

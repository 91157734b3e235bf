// A learner reads the first lessons of a seed module through the real interface, offscreen: each
// lesson is scrolled to its end, turns done, and the next button leads on, until the module's
// first quiz takes the lesson page's place. The database then holds the progress record and one
// study session per lesson.

#include "app/app_assets.h"
#include "app/app_test_support.h"
#include "app/navigator.h"
#include "app/page_table.h"
#include "app/ui_driver.h"
#include "data/database.h"
#include "logic/course_structure.h"
#include "screens/common/course_lookup.h"
#include "support/state_wait.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <algorithm>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;
using View = AppState::View;

class LessonFlow : public AppStateTest {
protected:
    void openHome()
    {
        assets["assets/seed/courses.json"] = readAppAsset("assets/seed/courses.json");
        profile = createRegisteredProfile(dir, learner);
        writeRegistry(dir, {profile}, profile.id);
        network.placementDone = true;
        startAndWaitFor(View::Home);
        repo().enroll(learner.id, "tn-m1");
        AppState::setInstance(&app());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->load(QUrl(QStringLiteral("qrc:/Quillora/Main.qml")));
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        ASSERT_NE(window, nullptr);
        window->resize(1280, 800);
    }
    QObject* find(const QString& name) { return findNamedObject(window->contentItem(), name, true); }
    Navigator* navigator()
    {
        return engine->singletonInstance<Navigator*>(qmlTypeId("Quillora.App", 1, 0, "Navigator"));
    }
    QObject* pages() { return find(QStringLiteral("pages")); }

    Learner learner = sampleLearner();
    LearnerProfile profile;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

TEST_F(LessonFlow, ReadingLessonsToTheirEndLeadsToTheQuiz)
{
    openHome();
    navigator()->navigate(
        PageRequest::lesson(QStringLiteral("tn-m1"), 0, QString::fromStdString(learner.id)));
    QObject* lesson = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (lesson = find(QStringLiteral("lesson"))) != nullptr; }, kStateWaitMs));
    EXPECT_NE(find(QStringLiteral("courseToc")), nullptr) << "the wide layout shows the contents";

    // The lessons before the module's first quiz, in the order the module presents them.
    const CourseList courses = repo().listCourses();
    const Course* course = findCourse(courses, "tn-m1");
    ASSERT_NE(course, nullptr);
    std::vector<std::string> expected;
    for (const CourseItem& item : orderedCourseItems(*course)) {
        if (!item.isLesson())
            break;
        expected.push_back(item.id());
    }
    ASSERT_GE(expected.size(), 2u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(lesson->property("lessonId").toString().toStdString(), expected[i]);
        auto* scroll = qobject_cast<QQuickItem*>(find(QStringLiteral("lessonScroll")));
        ASSERT_NE(scroll, nullptr);
        // A seed lesson is longer than the window: the hint stands until the end is reached.
        ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->property("contentHeight").toReal() > scroll->height(); }, kStateWaitMs));
        EXPECT_FALSE(lesson->property("reachedEnd").toBool());
        ASSERT_NE(find(QStringLiteral("scrollHint")), nullptr);
        clock.advance(30s);

        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return lesson->property("reachedEnd").toBool(); }, kStateWaitMs));

        auto* next = qobject_cast<QQuickItem*>(find(QStringLiteral("lessonNext")));
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return next->isVisible() && next->isEnabled() && next->opacity() == 1.0; }, kStateWaitMs));
        // From the keyboard, as a learner without a mouse moves on.
        next->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        if (i + 1 < expected.size()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return lesson->property("position").toInt() == int(i) + 1; }, kStateWaitMs));
        }
    }

    // The quiz page takes the lesson page's place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("lesson")) == nullptr; }, kStateWaitMs));
    EXPECT_EQ(pages()->property("depth").toInt(), 2);

    const std::vector<Progress> progress = repo().listProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].courseId, "tn-m1");
    EXPECT_EQ(progress[0].completedLessonIds, expected);
    EXPECT_FALSE(progress[0].synced);
    const std::vector<Session> sessions = repo().listSessions();
    ASSERT_EQ(sessions.size(), expected.size());
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        EXPECT_EQ(sessions[i].lessonId, expected[i]);
        EXPECT_EQ(sessions[i].durationSec, 30);
        EXPECT_EQ(sessions[i].learnerId, learner.id);
    }
    EXPECT_GT(app().sync()->pending(), 0);
}

TEST_F(LessonFlow, ASessionIsWrittenWhenTheLearnerLogsOutFromALesson)
{
    openHome();
    navigator()->navigate(
        PageRequest::lesson(QStringLiteral("tn-m1"), 1, QString::fromStdString(learner.id)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("lesson")) != nullptr; }, kStateWaitMs));
    clock.advance(42s);
    app().logout();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app().view() == View::ProfilePicker; }, kStateWaitMs));
    sqlite::Connection db = openAppDatabase(dir.path().string(), profile.dbFile);
    const std::vector<Session> sessions = LearningRepository(db).listSessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].lessonId, "tn-m1-l2");
    EXPECT_EQ(sessions[0].durationSec, 42);
}

// Qt's text view lets only the pointer follow a link: the lesson puts a keyboard stop over each
// one, named by its words, which Enter follows under the same rules as a click.
// From the keyboard alone, the "scroll to continue" hint is a Tab stop that scrolls the text, and
// once the end is reached the next button that takes its place has the focus: a learner who
// cannot scroll by sight reaches "Next" without hunting for it.
TEST_F(LessonFlow, TheScrollHintLeadsTheKeyboardToTheNextButton)
{
    openHome();
    window->resize(800, 600);
    navigator()->navigate(
        PageRequest::lesson(QStringLiteral("tn-m1"), 0, QString::fromStdString(learner.id)));
    QObject* lesson = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (lesson = find(QStringLiteral("lesson"))) != nullptr; }, kStateWaitMs));
    auto* hint = qobject_cast<QQuickItem*>(find(QStringLiteral("scrollHint")));
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(lesson->property("showScrollHint").toBool());
    settle(window);
    hint->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(hint->hasActiveFocus());
    for (int press = 0; press < 100 && lesson->property("showScrollHint").toBool(); ++press) {
        QTest::keyClick(window, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(lesson->property("reachedEnd").toBool());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem* focused = window->activeFocusItem();
            return focused && focused->objectName() == QLatin1String("lessonNext") && focused->isVisible();
        },
        kStateWaitMs))
        << "the focus is on " << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "nothing");
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lesson->property("position").toInt() == 1; }, kStateWaitMs));
    // The next lesson's text, named with its title, has the focus.
    auto* text = qobject_cast<QQuickItem*>(find(QStringLiteral("lessonScroll")));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->hasActiveFocus(); }, kStateWaitMs))
        << "the focus is on " << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() + " "
                                      + window->activeFocusItem()->metaObject()->className() : "nothing");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name), lesson->property("title").toString());
}

TEST_F(LessonFlow, AnInTextLinkIsReachedWithTabAndFollowedWithEnter)
{
    openHome();
    const CourseList courses = repo().listCourses();
    const Course* course = findCourse(courses, "tn-m1");
    ASSERT_NE(course, nullptr);
    const std::vector<CourseItem> items = orderedCourseItems(*course);
    const auto withLink = std::find_if(items.begin(), items.end(), [](const CourseItem& item) {
        return item.isLesson() && item.lesson->body.fr.find("href=\"app://resources\"") != std::string::npos;
    });
    ASSERT_NE(withLink, items.end()) << "a seed lesson links to the module's resources";
    navigator()->navigate(PageRequest::lesson(QStringLiteral("tn-m1"), int(withLink - items.begin()),
                                              QString::fromStdString(learner.id)));
    QObject* lesson = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (lesson = find(QStringLiteral("lesson"))) != nullptr; }, kStateWaitMs));
    auto* scroll = qobject_cast<QQuickItem*>(find(QStringLiteral("lessonScroll")));
    ASSERT_NE(scroll, nullptr);
    settle(window);
    scroll->forceActiveFocus(Qt::TabFocusReason);

    QQuickItem* link = nullptr;
    for (int tab = 0; tab < 20 && !link; ++tab) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        if (focused && focused->property("href").toString() == QStringLiteral("app://resources"))
            link = focused;
    }
    ASSERT_NE(link, nullptr) << "Tab never reached the link to the resources";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty());
    EXPECT_GT(link->width(), 0);
    EXPECT_GT(link->height(), 0);
    EXPECT_TRUE(scroll->contains(link->mapToItem(scroll, QPointF(link->width() / 2, link->height() / 2))))
        << "the focused link is scrolled into view";

    QSignalSpy pushed(navigator(), &Navigator::pushRequested);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0][0].toUrl(), PageRequest::resources(QStringLiteral("tn-m1")).url());
}

} // namespace
} // namespace quillora::testing

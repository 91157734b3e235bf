// The home and profile tabs driven through the real interface, offscreen: the dashboard shows the
// enrolled module, "See all" selects My courses, the profile tab's settings change the whole
// interface, and signing out leads to the profile picker.

#include "app_test_support.h"

#include "app/accessible_states.h"
#include "app/app_theme.h"
#include "app/interface_strings.h"
#include "support/course_builder.h"
#include "support/zone_guard.h"
#include "support/state_wait.h"

#include <QAccessible>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace quillora::testing {
namespace {

using View = AppState::View;

class HomeTabsFlowTest : public AppStateTest {
protected:
    void openHome()
    {
        const Learner learner = sampleLearner();
        const LearnerProfile profile = createRegisteredProfile(dir, learner);
        writeRegistry(dir, {profile}, profile.id);
        network.placementDone = true;
        startAndWaitFor(View::Home);
        repo().upsertCourses({makeCourse("numeric", {makeLesson("l1"), makeLesson("l2")}, {makeQuiz("q1")})});
        repo().enroll(learner.id, "numeric");

        // As the application does: the states screen readers are told come from our own interfaces.
        installAccessibleStates();
        window = loadMainWindow(app(), engine);
        ASSERT_NE(window, nullptr);
        window->resize(1280, 900);
        window->show();
    }

    QObject* find(const QString& name) { return findNamedObject(window->contentItem(), name, false); }
    // What assistive technologies are told of an item that can be on or off.
    enum class Checkable { NotCheckable, Unchecked, Checked };
    static Checkable checkState(QObject* item)
    {
        QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        if (!accessible || !accessible->state().checkable)
            return Checkable::NotCheckable;
        return accessible->state().checked ? Checkable::Checked : Checkable::Unchecked;
    }
    QObject* waitFor(const QString& name)
    {
        QObject* found = nullptr;
        return QTest::qWaitFor([&] { return (found = find(name)) != nullptr; }, kStateWaitMs) ? found : nullptr;
    }
    AppTheme* theme()
    {
        return engine->singletonInstance<AppTheme*>(qmlTypeId("Quillora.App", 1, 0, "AppTheme"));
    }

    // The greeting depends on the local hour: 09:00 here.
    ZoneGuard zone{"UTC"};
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

TEST_F(HomeTabsFlowTest, DashboardSeeAllProfileSettingsAndSignOut)
{
    openHome();

    // Home: the enrolled module is the one to start and the one listed.
    QObject* dashboard = waitFor(QStringLiteral("dashboardModel"));
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard->property("loading").toBool(); }, kStateWaitMs));
    EXPECT_EQ(dashboard->property("highlightTitle").toString(), QStringLiteral("Module numeric"));
    QObject* highlight = find(QStringLiteral("highlightCard"));
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlight->property("visible").toBool(); }, kStateWaitMs))
        << "a module to start is highlighted";
    auto* greeting = qobject_cast<QQuickItem*>(find(QStringLiteral("greeting")));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->property("text").toString(), QStringLiteral("Bonjour, Awa"));

    // "See all" selects My courses.
    QObject* shell = find(QStringLiteral("homeShellModel"));
    QObject* seeAll = find(QStringLiteral("seeAll"));
    ASSERT_NE(seeAll, nullptr);
    QMetaObject::invokeMethod(seeAll, "actionTriggered");
    EXPECT_EQ(shell->property("selectedIndex").toInt(), 1);

    // Enter on a tab of the side rail chooses it, as Space does.
    auto* catalogueTab = qobject_cast<QQuickItem*>(waitFor(QStringLiteral("railTab2")));
    ASSERT_NE(catalogueTab, nullptr);
    catalogueTab->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(shell->property("selectedIndex").toInt(), 2);
    // Screen readers hear which tab is the current one.
    EXPECT_EQ(checkState(catalogueTab), Checkable::Checked);
    EXPECT_EQ(checkState(find(QStringLiteral("railTab1"))), Checkable::Unchecked);

    // Profile: the page names the community link it opens (one that is no web address is refused).
    repo().setSetting("community.whatsapp", "tg://resolve?domain=x");
    QMetaObject::invokeMethod(shell, "select", Q_ARG(int, 3));
    QObject* account = waitFor(QStringLiteral("accountModel"));
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return account->property("hasWhatsapp").toBool(); }, kStateWaitMs));
    QSignalSpy refused(account, SIGNAL(snackBar(QString)));
    QMetaObject::invokeMethod(find(QStringLiteral("whatsappRow")), "clicked");
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toString(), InterfaceStrings::text(QStringLiteral("fr"), QStringLiteral("community.notWebLink")));

    // Language, theme and text size reach the whole interface.
    const int fontBefore = greeting->property("font").value<QFont>().pixelSize();

    QObject* language = waitFor(QStringLiteral("languageControl"));
    ASSERT_NE(language, nullptr);
    // Texts of the table, through the page's model and through Strings, follow the language
    // as well as the texts the models make.
    QObject* editInfo = find(QStringLiteral("editInfoButton"));
    QObject* homeTab = find(QStringLiteral("railTab0"));
    ASSERT_NE(editInfo, nullptr);
    ASSERT_NE(homeTab, nullptr);
    const auto text = [](QObject* item) { return item->property("text").toString(); };
    EXPECT_EQ(text(editInfo), QStringLiteral("Modifier mes informations"));
    EXPECT_EQ(text(homeTab), QStringLiteral("Accueil"));
    QMetaObject::invokeMethod(language, "chosen", Q_ARG(int, 1));
    EXPECT_EQ(app().lang(), QStringLiteral("en"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return greeting->property("text").toString() == QStringLiteral("Hello, Awa"); }, kStateWaitMs));
    EXPECT_EQ(text(editInfo), QStringLiteral("Edit my information"));
    EXPECT_EQ(text(homeTab), QStringLiteral("Home"));

    // The theme button is a toggle, heard on or off; the segment chosen is heard as checked.
    QObject* themeToggle = find(QStringLiteral("themeToggle"));
    EXPECT_EQ(checkState(themeToggle), Checkable::Unchecked);
    QObject* themeControl = find(QStringLiteral("themeControl"));
    QMetaObject::invokeMethod(themeControl, "chosen", Q_ARG(int, 2));
    EXPECT_TRUE(app().settings()->isDark());
    ASSERT_NE(theme(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return theme()->dark(); }, kStateWaitMs));
    EXPECT_EQ(checkState(themeToggle), Checkable::Checked);
    std::vector<Checkable> segments;
    std::vector<QQuickItem*> items{qobject_cast<QQuickItem*>(themeControl)};
    while (!items.empty()) {
        QQuickItem* item = items.back();
        items.pop_back();
        const QList<QQuickItem*> children = item->childItems();
        items.insert(items.end(), children.rbegin(), children.rend());
        if (item != themeControl && checkState(item) != Checkable::NotCheckable)
            segments.push_back(checkState(item));
    }
    EXPECT_EQ(segments, (std::vector<Checkable>{Checkable::Unchecked, Checkable::Unchecked, Checkable::Checked}));

    QObject* larger = find(QStringLiteral("textLarger"));
    ASSERT_NE(larger, nullptr);
    QMetaObject::invokeMethod(larger, "clicked");
    EXPECT_DOUBLE_EQ(app().settings()->textScale(), 1.15);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return greeting->property("font").value<QFont>().pixelSize() > fontBefore; }, kStateWaitMs));
    EXPECT_EQ(repo().getSetting("ui.textScale"), "1.15");

    // Sign out: the profile picker.
    QMetaObject::invokeMethod(account, "confirmLogout");
    EXPECT_TRUE(waitForView(View::ProfilePicker));
}

} // namespace
} // namespace quillora::testing

// The home shell as the application builds it at start: the navigation the window's width asks
// for, the selected tab at once, the hidden tabs once the shell has been drawn, and the tab state
// kept when the width changes.

#include "app_test_support.h"
#include "support/state_wait.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <ostream>
#include <string>

namespace quillora::testing {
namespace {

// Starts the application with a registered learner and finds items of the loaded window by object
// name, so renaming one in the QML breaks these tests.
class HomeShellTest : public AppStateTest {
protected:
    // Returns void because the ASSERT macros need it. The window gets its width before the wait
    // for the shell model.
    void openHome(int width)
    {
        startRegisteredHome();
        window = loadMainWindow(app(), engine);
        ASSERT_NE(window, nullptr);
        window->resize(width, 900);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shellModel() != nullptr; }, kStateWaitMs));
    }
    QObject* find(const QString& name) { return findNamedObject(window->contentItem(), name, false); }
    QObject* shellModel() { return find(QStringLiteral("homeShellModel")); }
    // The page a tab has built, or null while the tab is missing or still empty.
    QObject* tabPage(int index)
    {
        QObject* tab = find(QStringLiteral("tab-%1").arg(index));
        return tab ? tab->property("item").value<QObject*>() : nullptr;
    }
    // An item can be visible and yet have no size, so both are required.
    bool shown(const QString& name)
    {
        const auto* item = qobject_cast<QQuickItem*>(find(name));
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }

    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

// `built` is the navigation expected at `width`, `absent` the one that must not exist there. After
// the change to `resizedTo` they swap roles.
struct WidthCase {
    int width;
    const char* built;
    const char* absent;
    int resizedTo;
};

// GoogleTest finds this by its name and uses it to print the parameter of a failing case.
void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << c.width << " then " << c.resizedTo << " wide";
}

class HomeShellWidths : public HomeShellTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(HomeShellWidths, BuildOnlyTheNavigationTheWidthAsksForAndSwapItKeepingTheTab)
{
    const WidthCase& c = GetParam();
    const QString built = QString::fromLatin1(c.built);
    const QString absent = QString::fromLatin1(c.absent);
    openHome(c.width);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(built); }, kStateWaitMs));
    EXPECT_EQ(find(absent), nullptr);

    // Tab 2 is picked because 0 is the starting tab: a shell that forgot its selection would fall
    // back to 0 and be noticed.
    QMetaObject::invokeMethod(shellModel(), "select", Q_ARG(int, 2));
    ASSERT_NE(tabPage(2), nullptr);
    // The mark lives on this one page object, so a page built anew would not carry it.
    tabPage(2)->setProperty("testMark", true);
    window->resize(c.resizedTo, 900);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(absent); }, kStateWaitMs));
    EXPECT_EQ(find(built), nullptr);
    EXPECT_EQ(shellModel()->property("selectedIndex").toInt(), 2);
    ASSERT_NE(tabPage(2), nullptr);
    EXPECT_TRUE(tabPage(2)->property("testMark").isValid()) << "the selected tab was built anew";
}

// 1024 is the first wide width.
INSTANTIATE_TEST_SUITE_P(Widths, HomeShellWidths,
                         ::testing::Values(WidthCase{1280, "sideRail", "bottomNav", 800},
                                           WidthCase{1024, "sideRail", "bottomNav", 1023},
                                           WidthCase{1023, "bottomNav", "sideRail", 1024}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ: "From1024To1023".
                             return "From" + std::to_string(info.param.width) + "To" +
                                    std::to_string(info.param.resizedTo);
                         });

TEST_F(HomeShellTest, BuildsTheSelectedTabAtOnceTheHiddenOnesOnceDrawnAndKeepsThemWhileHidden)
{
    openHome(1280);
    ASSERT_NE(tabPage(0), nullptr);
    // The hidden tabs wait for the first drawing, so the window must be shown before the loop can
    // see them appear.
    window->show();
    for (int index = 1; index < 4; ++index)
        EXPECT_TRUE(QTest::qWaitFor([&] { return tabPage(index) != nullptr; }, kStateWaitMs)) << "tab " << index;

    // Hidden tabs stay alive; the tab chosen starts afresh. Pages are told apart by a mark, not by
    // address, which a new page may reuse.
    const auto mark = [&](int index) { tabPage(index)->setProperty("testMark", index); };
    const auto marked = [&](int index) { return tabPage(index) && tabPage(index)->property("testMark").isValid(); };
    mark(0);
    mark(2);
    // Tab 0 becomes hidden and keeps its marked page, while tab 2 is entered and gets a new page
    // without the mark.
    QMetaObject::invokeMethod(shellModel(), "select", Q_ARG(int, 2));
    EXPECT_TRUE(marked(0));
    ASSERT_NE(tabPage(2), nullptr);
    EXPECT_FALSE(marked(2));
    // The new page needs its own mark, so that going back to tab 0 can show that tab 2 survives
    // being hidden.
    mark(2);
    QMetaObject::invokeMethod(shellModel(), "select", Q_ARG(int, 0));
    EXPECT_TRUE(marked(2));
    ASSERT_NE(tabPage(0), nullptr);
    EXPECT_FALSE(marked(0));
}

} // namespace
} // namespace quillora::testing

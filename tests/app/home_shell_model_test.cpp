/*
 * Checks, on the models alone and without a window, how the home shell counts tab rebuilds and
 * sets up its pages, and how a profile name becomes initials.
 */
#include "app/page_table.h"
#include "screens/home/home_shell_model.h"
#include "screens/onboarding/profile_picker_view_model.h"
#include "list_model_checks.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(HomeShell, SelectingATabAgainDoesNothingAndAnotherTabStartsAfresh)
{
    HomeShellModel shell;
    testing::checkListModels(&shell);
    EXPECT_EQ(shell.selectedIndex(), 0);
    EXPECT_EQ(shell.tabKeys(), (QStringList{"dashboard-0", "my-courses-0", "catalogue-0", "account-0"}));

    shell.select(1);
    shell.select(1);
    // Only the first select(1) counts, since the second finds the tab already selected.
    EXPECT_EQ(shell.rebuildCounters(), (QList<int>{0, 1, 0, 0}));

    // Dashboard → catalogue → dashboard: the dashboard is rebuilt, the catalogue keeps its key.
    shell.select(0);
    shell.select(2);
    shell.select(0);
    EXPECT_EQ(shell.selectedIndex(), 0);
    // Each change of tab adds one to the tab being entered: dashboard twice, my-courses and
    // catalogue once each.
    EXPECT_EQ(shell.tabKeys(), (QStringList{"dashboard-2", "my-courses-1", "catalogue-1", "account-0"}));

    // Indexes outside the four tabs are ignored.
    shell.select(7);
    shell.select(-1);
    EXPECT_EQ(shell.selectedIndex(), 0);
}

TEST(HomeShell, TheCourseListIsShownTwiceWithItsFilter)
{
    HomeShellModel shell;
    EXPECT_EQ(shell.tab(1).page, Page::CourseList);
    EXPECT_EQ(shell.tab(2).page, Page::CourseList);
    EXPECT_EQ(shell.tab(1).pageProperties.value("enrolledOnly"), true);
    EXPECT_EQ(shell.tab(2).pageProperties.value("enrolledOnly"), false);
    EXPECT_TRUE(shell.tab(0).pageProperties.isEmpty());
    EXPECT_EQ(shell.tabs()->count(), HomeShellModel::kTabCount);
}

// Middle names are skipped, a single name gives one letter, and a blank name gives "?". Accented
// initials are raised too: "élodie" gives "É".
TEST(ProfilePicker, InitialsTakeTheFirstAndLastNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  anna  maria   lopez ", "AL"}, {"amadou", "A"}, {"", "?"}, {"   ", "?"}, {"élodie ngo", "ÉN"},
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(ProfilePickerViewModel::initials(QString::fromUtf8(name)), QString::fromUtf8(initials))
            << name;
}

} // namespace
} // namespace quillora

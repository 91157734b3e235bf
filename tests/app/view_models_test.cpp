/*
 * Checks small parts of the interface's logic directly, without opening a window: tab selection,
 * the wide-layout limit, initials, colours, progress values, text sizes, start options and the
 * links that may be opened. Many of the checks call a function and compare its result. The tab
 * shell and the theme are objects that carry state from one step to the next, so the order of
 * their steps matters. The start options are also read from the process environment, which one
 * test sets and then clears.
 */
#include "app/app_colors.h"
#include "app/app_theme.h"
#include "app/launch_options.h"
#include "app/url_launcher.h"
#include "screens/home_shell_model.h"
#include "screens/profile_picker_view_model.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// A tab's key is its name followed by its rebuild counter, so a raised counter gives the tab a new
// key.
TEST(HomeShell, SelectingATabAgainDoesNothingAndAnotherTabStartsAfresh)
{
    HomeShellModel shell;
    EXPECT_EQ(shell.selectedIndex(), 0);
    EXPECT_EQ(shell.tabKeys(), (QStringList{"dashboard-0", "my-courses-0", "catalogue-0", "account-0"}));

    // The second call finds tab 1 already selected and changes nothing, so its counter reads 1 and
    // not 2.
    shell.select(1);
    shell.select(1);
    EXPECT_EQ(shell.rebuildCounters(), (QList<int>{0, 1, 0, 0}));

    // Dashboard → catalogue → dashboard: the dashboard is rebuilt, the catalogue keeps its key.
    shell.select(0);
    shell.select(2);
    shell.select(0);
    EXPECT_EQ(shell.selectedIndex(), 0);
    // From {0, 1, 0, 0} the counters went to {1, 1, 0, 0}, {1, 1, 1, 0} and {2, 1, 1, 0}: a
    // counter rises when its tab is entered, not when it is left.
    EXPECT_EQ(shell.tabKeys(), (QStringList{"dashboard-2", "my-courses-1", "catalogue-1", "account-0"}));

    // With four tabs the valid indexes are 0 to 3; anything outside is ignored and not clamped, or
    // 7 would have moved the selection to the last tab.
    shell.select(7);
    shell.select(-1);
    EXPECT_EQ(shell.selectedIndex(), 0);
}

// Tabs 1 and 2 differ by the enrolledOnly property, and tab 0 passes no properties at all.
TEST(HomeShell, TheCourseListIsShownTwiceWithItsFilter)
{
    EXPECT_EQ(HomeShellModel::pageProperties(1).value("enrolledOnly"), true);
    EXPECT_EQ(HomeShellModel::pageProperties(2).value("enrolledOnly"), false);
    EXPECT_TRUE(HomeShellModel::pageProperties(0).isEmpty());
}

TEST(Breakpoint, WideFrom1024)
{
    EXPECT_FALSE(AppTheme::isWide(1023));
    EXPECT_TRUE(AppTheme::isWide(1024));
}

// Runs of spaces count as one separator and middle names are skipped: "anna maria lopez" gives A
// and L. A single name gives one letter, and a name of nothing but spaces gives "?".
TEST(ProfilePicker, InitialsTakeTheFirstAndLastNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  anna  maria   lopez ", "AL"}, {"amadou", "A"}, {"", "?"}, {"   ", "?"}, {"élodie ngo", "ÉN"},
    };
    // The names hold accented letters as several UTF-8 bytes, so they must be decoded before a
    // first letter can be taken and put in capitals.
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(ProfilePickerViewModel::initials(QString::fromUtf8(name)), QString::fromUtf8(initials))
            << name;
}

// Brightness is a yes-or-no flag that cannot be blended, so it switches at 0.5, that value
// included.
TEST(Palette, BlendingHalfWayAlreadyHasTheTargetBrightness)
{
    const AppColors& light = AppColors::light();
    const AppColors& dark = AppColors::darkPalette();
    EXPECT_FALSE(light.lerp(dark, 0.49).dark);
    EXPECT_TRUE(light.lerp(dark, 0.5).dark);
    // At both ends the whole palette must compare equal, so blending may leave no rounding error
    // there.
    EXPECT_EQ(light.lerp(dark, 1.0), dark);
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    // fromRgba reads the number as alpha, red, green, blue, so the leading FF makes the colour
    // opaque.
    EXPECT_EQ(dark.primary, QColor::fromRgba(0xFF8DB3E2));
}

// The drawn fraction stays between 0 and 1, while the label repeats the raw number: 120 fills the
// bar fully but reads "120%".
TEST(ProgressBar, ClampsItsFillButAnnouncesTheValueGiven)
{
    EXPECT_DOUBLE_EQ(AppTheme::progressFraction(120), 1.0);
    EXPECT_DOUBLE_EQ(AppTheme::progressFraction(-5), 0.0);
    EXPECT_DOUBLE_EQ(AppTheme::progressFraction(45), 0.45);
    EXPECT_TRUE(AppTheme::progressComplete(100));
    EXPECT_TRUE(AppTheme::progressComplete(120));
    EXPECT_FALSE(AppTheme::progressComplete(99));
    EXPECT_EQ(AppTheme::percentLabel(120), "120%");
    EXPECT_EQ(AppTheme::percentLabel(-5), "-5%");
}

// Sizes are a base times the scale: 14 × 1.5 = 21, and the 48 of DisplaySmall matches a base of
// 32. The fonts are read again after the change, because the scale applies to the list the theme
// then returns.
TEST(Theme, TextRolesFollowTheTextScale)
{
    AppTheme theme;
    EXPECT_EQ(theme.fonts().at(AppTheme::BodyMedium).pixelSize(), 14);
    theme.setTextScale(1.5);
    EXPECT_EQ(theme.fonts().at(AppTheme::BodyMedium).pixelSize(), 21);
    EXPECT_EQ(theme.fonts().at(AppTheme::DisplaySmall).pixelSize(), 48);
}

TEST(LaunchOptions, ServerMustUseHttpsExceptOnThisComputer)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://api.example.org", true},
        {"http://api.example.org", false},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:8080", true},
        {"http://[::1]:9000", true},
        {"ftp://example.org", false},
        {"https://", false},
    };
    for (const auto& [url, accepted] : cases)
        EXPECT_EQ(isAcceptableServerUrl(QUrl(QString::fromLatin1(url))), accepted) << url;
}

TEST(LaunchOptions, CommandLineWinsOverTheEnvironment)
{
    qputenv("QUILLORA_DATA_DIR", "/tmp/from-env");
    const LaunchParse fromEnv = parseLaunchOptions({"quillora"});
    ASSERT_TRUE(fromEnv.options);
    EXPECT_EQ(fromEnv.options->dataDir, "/tmp/from-env");

    // The environment variable is still set here; without it this parse could not show which of
    // the two sources wins.
    const LaunchParse fromArgs =
        parseLaunchOptions({"quillora", "--data-dir", "/tmp/from-args", "--server", "http://127.0.0.1:1"});
    ASSERT_TRUE(fromArgs.options);
    EXPECT_EQ(fromArgs.options->dataDir, "/tmp/from-args");
    EXPECT_EQ(fromArgs.options->serverUrl, QUrl("http://127.0.0.1:1"));
    // The environment belongs to the whole process, so the variable is cleared once the comparison
    // is done.
    qunsetenv("QUILLORA_DATA_DIR");

    const LaunchParse refused = parseLaunchOptions({"quillora", "--server", "http://example.org"});
    EXPECT_FALSE(refused.options);
    EXPECT_EQ(refused.exitCode, 2);
    // Asking for the version also yields no options, so a caller must look at exitCode to tell it
    // (0) from a refused command line (2).
    const LaunchParse version = parseLaunchOptions({"quillora", "--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.message.startsWith("quillora "));
}

TEST(UrlLauncher, OpensOnlyWebMailAndLocalFiles)
{
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl("https://example.org/x")));
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl("mailto:contact@example.org")));
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl::fromLocalFile("/tmp/doc.pdf")));
    EXPECT_FALSE(UrlLauncher::isAllowed(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(UrlLauncher::isAllowed(QUrl("smb://server/share")));
    // An allowed scheme is not enough: a web address without a host is refused too.
    EXPECT_FALSE(UrlLauncher::isAllowed(QUrl("http:///nohost")));
}

} // namespace
} // namespace quillora

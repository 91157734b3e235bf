/*
 * Checks the theme's pure calculations: the width breakpoint, blending and contrast of the two
 * palettes, progress values and scaled fonts. Most checks sit on a boundary or just beside it,
 * where a changed comparison or rounding would show first. The contrast test goes through both
 * palettes, so a colour edited in either is measured against the backgrounds listed there.
 */
#include "app/app_colors.h"
#include "app/app_theme.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(Breakpoint, WideFrom1024)
{
    EXPECT_FALSE(AppTheme::isWide(1023));
    EXPECT_TRUE(AppTheme::isWide(1024));
}

TEST(Palette, BlendingHalfWayAlreadyHasTheTargetBrightness)
{
    const AppColors& light = AppColors::light();
    const AppColors& dark = AppColors::darkPalette();
    // The dark flag cannot be blended like a colour, so it switches at 0.5, that value included.
    // The two ends must give back the exact palettes.
    EXPECT_FALSE(light.lerp(dark, 0.49).dark);
    EXPECT_TRUE(light.lerp(dark, 0.5).dark);
    EXPECT_EQ(light.lerp(dark, 1.0), dark);
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    EXPECT_EQ(dark.primary, QColor::fromRgba(0xFF8DB3E2));
}

TEST(Palette, EveryTextColourReadsOnEveryBackgroundItIsDrawnOn)
{
    // Text roles (and the coloured words: links, results, badges, errors) over the fills they are
    // drawn on, to WCAG AA for normal text.
    using Role = QColor AppColors::*;
    // Pointers to members let one table of roles serve both palettes; a new text colour needs a
    // row here to be measured.
    const std::pair<const char*, Role> texts[] = {
        {"text", &AppColors::text},         {"textMuted", &AppColors::textMuted}, {"primary", &AppColors::primary},
        {"secondary", &AppColors::secondary}, {"accent", &AppColors::accent},      {"success", &AppColors::success},
        {"danger", &AppColors::danger},
    };
    const std::pair<const char*, Role> fills[] = {
        {"background", &AppColors::background}, {"surface", &AppColors::surface}, {"surfaceMuted", &AppColors::surfaceMuted}};
    for (const bool dark : {false, true}) {
        const AppColors& colors = AppColors::forDark(dark);
        for (const auto& [textName, text] : texts)
            for (const auto& [fillName, fill] : fills)
                EXPECT_GE(contrastRatio(colors.*text, colors.*fill), 4.5)
                    << textName << " on " << fillName << (dark ? " (dark)" : " (light)");
        EXPECT_GE(contrastRatio(colors.onPrimary, colors.primary), 4.5) << dark;
        EXPECT_GE(contrastRatio(onSecondaryColor(colors), colors.secondary), 4.5) << "secondary button, dark " << dark;
    }
    // Fixes the formula itself: black on white is (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x6E, 0x92, 0xC8), Qt::white), 3.18, 0.01) << "the old secondary button";
}

TEST(ProgressBar, ClampsItsFillButAnnouncesTheValueGiven)
{
    // The fraction stays within 0 to 1 so the bar cannot overflow, while the label below keeps 120
    // and -5 as given.
    EXPECT_DOUBLE_EQ(AppTheme::progressFraction(120), 1.0);
    EXPECT_DOUBLE_EQ(AppTheme::progressFraction(-5), 0.0);
    EXPECT_DOUBLE_EQ(AppTheme::progressFraction(45), 0.45);
    EXPECT_TRUE(AppTheme::progressComplete(100));
    EXPECT_TRUE(AppTheme::progressComplete(120));
    EXPECT_FALSE(AppTheme::progressComplete(99));
    EXPECT_EQ(AppTheme::percentLabel(120), "120%");
    EXPECT_EQ(AppTheme::percentLabel(-5), "-5%");
}

TEST(Theme, TextRolesFollowTheTextScale)
{
    AppTheme theme;
    EXPECT_EQ(theme.fonts().at(AppTheme::BodyMedium).pixelSize(), 14);
    theme.setTextScale(1.5);
    // 14 × 1.5 = 21; the fonts are read again after the change, since the scale must reach roles
    // already asked for.
    EXPECT_EQ(theme.fonts().at(AppTheme::BodyMedium).pixelSize(), 21);
    EXPECT_EQ(theme.fonts().at(AppTheme::DisplaySmall).pixelSize(), 48);
}

} // namespace
} // namespace quillora

#pragma once

#include <QColor>

namespace quillora {

// The palette every screen draws with. Colours carry meaning (green success, red danger, gold
// completion), so both instances are fixed constants.
struct AppColors {
    bool dark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor accent;
    QColor background;
    QColor surface;
    QColor surfaceMuted;
    QColor text;
    QColor textMuted;
    QColor border;
    QColor success;
    QColor danger;

    static const AppColors& light();
    static const AppColors& darkPalette();
    static const AppColors& forDark(bool dark) { return dark ? darkPalette() : light(); }

    // Blends towards `other`; the brightness flips to the target's at the half-way point so that
    // widgets choosing by brightness switch mid-animation rather than at its end.
    AppColors lerp(const AppColors& other, double t) const;

    bool operator==(const AppColors&) const = default;
};

// Colour of the one soft shadow under cards and filled buttons.
QColor softShadowColor(const AppColors& colors);

// Border of the controls one types in or picks from: at least 3:1 against the surface and the
// background of its palette (the decorative `border` of cards is much lighter).
QColor controlBorderColor(const AppColors& colors);

// Text and icons on a `secondary` fill (the secondary button): white on the light palette's deep
// blue, the dark background's navy on the dark palette's light blue, where white reads poorly.
QColor onSecondaryColor(const AppColors& colors);

// The WCAG contrast ratio of two opaque colours, from 1 (same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace quillora

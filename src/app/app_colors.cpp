/*
 * Builds the two fixed palettes, blends between them and picks the extra colours that depend on a
 * palette's brightness. Each palette is a function-local static made on first use, so callers can
 * hold the reference until the program exits, while a blend is returned by value. The extra
 * colours look only at `dark`, so during a blend they jump at the half-way point instead of
 * fading.
 */
#include "app/app_colors.h"

#include <algorithm>
#include <cmath>

namespace quillora {

namespace {

// Reads 0xAARRGGBB. QColor's own constructor from a QRgb would ignore the alpha byte.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Linear per channel, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3. It does not limit t,
// which is left to the caller.
QColor mix(const QColor& from, const QColor& to, double t)
{
    auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace

const AppColors& AppColors::light()
{
    // The values are matched to the fields by position, and all the colours share one type:
    // reordering the fields without reordering both palettes and lerp() still compiles but swaps
    // colours.
    static const AppColors palette{false,
                                   argb(0xFF1B2A4A),
                                   argb(0xFFFFFFFF),
                                   argb(0xFF35558A),
                                   argb(0xFF86671A),
                                   argb(0xFFF5F6F8),
                                   argb(0xFFFFFFFF),
                                   argb(0xFFEAEDF2),
                                   argb(0xFF1F2937),
                                   argb(0xFF5B6472),
                                   argb(0xFFD8DEE7),
                                   argb(0xFF3C6E47),
                                   argb(0xFF8C2F2F)};
    return palette;
}

const AppColors& AppColors::darkPalette()
{
    static const AppColors palette{true,
                                   argb(0xFF8DB3E2),
                                   argb(0xFF10192B),
                                   argb(0xFF6E92C8),
                                   argb(0xFFD3AC4A),
                                   argb(0xFF10192B),
                                   argb(0xFF1B2536),
                                   argb(0xFF16202F),
                                   argb(0xFFE9EDF4),
                                   argb(0xFF9AA7BB),
                                   argb(0xFF2A3850),
                                   argb(0xFF6FB284),
                                   argb(0xFFD97777)};
    return palette;
}

AppColors AppColors::lerp(const AppColors& other, double t) const
{
    // A t outside 0 to 1 would carry the channels beyond both palettes.
    t = std::clamp(t, 0.0, 1.0);
    return AppColors{t >= 0.5 ? other.dark : dark,       mix(primary, other.primary, t),
                     mix(onPrimary, other.onPrimary, t), mix(secondary, other.secondary, t),
                     mix(accent, other.accent, t),       mix(background, other.background, t),
                     mix(surface, other.surface, t),     mix(surfaceMuted, other.surfaceMuted, t),
                     mix(text, other.text, t),           mix(textMuted, other.textMuted, t),
                     mix(border, other.border, t),       mix(success, other.success, t),
                     mix(danger, other.danger, t)};
}

QColor softShadowColor(const AppColors& colors)
{
    // The light shadow repeats that palette's `primary` as a literal, so a change there does not
    // reach it.
    QColor shadow = colors.dark ? QColor(Qt::black) : argb(0xFF1B2A4A);
    shadow.setAlphaF(colors.dark ? 0.35f : 0.06f);
    return shadow;
}

QColor controlBorderColor(const AppColors& colors)
{
    return colors.dark ? argb(0xFF74839A) : argb(0xFF7B8594);
}

QColor onSecondaryColor(const AppColors& colors)
{
    return colors.dark ? argb(0xFF10192B) : argb(0xFFFFFFFF);
}

// Each channel is made linear before weighting: a grey of 0.5 has luminance of about 0.214, and
// against black gives 0.264 / 0.05, about 5.3. The order of the arguments does not matter, and
// alpha is ignored.
double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace quillora

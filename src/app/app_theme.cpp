/*
 * Turns a brightness flag, two text scales and a table of role styles into the colours and fonts
 * that QML binds to. setDark starts an animation whose ticks run through blendTo, the one place
 * that replaces m_colors after construction. Fonts are built lazily by fonts() into m_fonts; both
 * places that change a scale empty that cache and then emit, so a binding woken by the signal
 * rebuilds the list.
 */
#include "app/app_theme.h"

#include <QEvent>

#include "app/bundled_fonts.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillora {

namespace {

// size is in pixels before the two scales apply. muted does not go into the QFont, so callers ask
// for it separately through mutedRole.
struct RoleStyle {
    bool serif;
    int size;
    QFont::Weight weight;
    bool tightSpacing;
    bool muted;
};

// Order follows AppTheme::Role.
constexpr std::array<RoleStyle, 16> kRoles{{
    {true, 32, QFont::DemiBold, true, false},
    {true, 26, QFont::DemiBold, true, false},
    {true, 22, QFont::DemiBold, true, false},
    {true, 20, QFont::DemiBold, true, false},
    {false, 16, QFont::DemiBold, false, false},
    {false, 14, QFont::DemiBold, false, false},
    {false, 16, QFont::Normal, false, false},
    {false, 14, QFont::Normal, false, false},
    {false, 12, QFont::Normal, false, true},
    {false, 15, QFont::DemiBold, false, false},
    {true, 21, QFont::DemiBold, false, false},
    {true, 18, QFont::DemiBold, false, false},
    {false, 14, QFont::Bold, false, false},
    {false, 13, QFont::DemiBold, false, false},
    {false, 12, QFont::DemiBold, false, false},
    {false, 10, QFont::Bold, false, false},
}};

const RoleStyle& styleOf(int role)
{
    // An out-of-range role gets the nearest end of the table: -1 reads entry 0, 99 reads entry 15.
    return kRoles[static_cast<std::size_t>(std::clamp(role, 0, static_cast<int>(kRoles.size()) - 1))];
}

} // namespace

// m_from can copy m_colors here because the class declares m_colors first.
AppTheme::AppTheme(QObject* parent) : QObject(parent), m_colors(AppColors::light()), m_from(m_colors)
{
    m_transition.setDuration(kThemeChangeMs);
    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    connect(&m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { blendTo(value.toDouble()); });
    readDesktopScale();
    // The desktop's text size is followed while the application runs.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->installEventFilter(this);
}

bool AppTheme::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of other objects too, so the watched test
    // keeps one font change from being handled repeatedly.
    if (event->type() == QEvent::ApplicationFontChange && watched == QCoreApplication::instance())
        readDesktopScale();
    return QObject::eventFilter(watched, event);
}

qreal AppTheme::desktopScaleFor(int desktopFontPixels)
{
    constexpr qreal kUsualPixels = 15.0;
    // 12 px gives 0.8, raised to 1; 18 px gives 1.2; 40 px gives 2.67, cut to 2.
    return std::clamp(desktopFontPixels / kUsualPixels, 1.0, 2.0);
}

void AppTheme::readDesktopScale()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // QFontInfo turns the desktop's point size into pixels at the screen's logical resolution,
    // so both a larger font and a higher text DPI setting count.
    const qreal scale = desktopScaleFor(QFontInfo(QGuiApplication::font()).pixelSize());
    if (qFuzzyCompare(scale, m_desktopScale))
        return;
    m_desktopScale = scale;
    m_fonts.clear();
    emit textScaleChanged();
    emit fontsChanged();
}

QColor AppTheme::withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QColor AppTheme::scrim() const
{
    return withAlpha(QColor(Qt::black), 0.45);
}

void AppTheme::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    // The target is set before the animation starts, since blendTo reads it from m_dark at each
    // tick.
    m_dark = dark;
    m_transition.stop();
    // Starting from the colours now shown means that switching back halfway through a blend
    // continues without a jump.
    m_from = m_colors;
    m_transition.start();
    emit darkChanged();
}

void AppTheme::finishTransition()
{
    // Stopping does not move the animation to its end value, so the last step is applied by hand.
    m_transition.stop();
    blendTo(1.0);
}

void AppTheme::blendTo(double t)
{
    const AppColors next = m_from.lerp(AppColors::forDark(m_dark), t);
    if (next == m_colors)
        return;
    m_colors = next;
    emit colorsChanged();
}

void AppTheme::setTextScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_textScale))
        return;
    m_textScale = scale;
    m_fonts.clear();
    emit textScaleChanged();
    emit fontsChanged();
}

QString AppTheme::sansFamily() const
{
    return bundledFontFamilies().sans;
}
QString AppTheme::serifFamily() const
{
    return bundledFontFamilies().serif;
}
QString AppTheme::iconFamily() const
{
    return bundledFontFamilies().icons;
}

QList<QFont> AppTheme::fonts() const
{
    // Every text item reads this list: it is built once per text scale, not once per read.
    if (!m_fonts.isEmpty())
        return m_fonts;
    QList<QFont>& result = m_fonts;
    result.reserve(static_cast<qsizetype>(kRoles.size()));
    for (const RoleStyle& style : kRoles) {
        QFont font(style.serif ? serifFamily() : sansFamily());
        // Size 14 with scales 1.3 and 1.2 gives 21.84, so 22 px. The floor of 1 is there because
        // QFont rejects pixel sizes of zero or less.
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(style.size * m_textScale * m_desktopScale))));
        font.setWeight(style.weight);
        if (style.tightSpacing)
            font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        result.append(font);
    }
    return result;
}

qreal AppTheme::lineHeight(int role)
{
    return styleOf(role).serif ? 1.18 : 1.5;
}

bool AppTheme::mutedRole(int role)
{
    return styleOf(role).muted;
}

qreal AppTheme::progressFraction(int percent)
{
    return std::clamp(percent, 0, 100) / 100.0;
}

QString AppTheme::percentLabel(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace quillora

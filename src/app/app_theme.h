#pragma once

#include "app/app_colors.h"

#include <QFont>
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// The look of the whole interface: the palette (blended over 200 ms when the brightness
// changes), the ten text roles scaled by the learner's text scale, and the width at which
// screens switch to their wide layout.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    // The desktop's own text size, relative to a usual one (1 unless the desktop asks for more).
    Q_PROPERTY(qreal desktopTextScale READ desktopTextScale NOTIFY textScaleChanged)

    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceMuted READ surfaceMuted NOTIFY colorsChanged)
    Q_PROPERTY(QColor text READ text NOTIFY colorsChanged)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY colorsChanged)
    Q_PROPERTY(QColor border READ border NOTIFY colorsChanged)
    Q_PROPERTY(QColor success READ success NOTIFY colorsChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(bool paletteDark READ paletteDark NOTIFY colorsChanged)
    // Derived roles, so that screens never mix colours themselves: the dimming behind dialogs,
    // the hover and press washes, the text-selection and chosen-answer fills, the light tints
    // behind icons and pills, and the two colours that must stand out at 3:1 against the
    // surfaces (the borders of controls, and the focus ring).
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor pressedFill READ pressedFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectionFill READ selectionFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor chosenFill READ chosenFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryTint READ primaryTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryTint READ secondaryTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor successTint READ successTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor accentTint READ accentTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor mutedTint READ mutedTint NOTIFY colorsChanged)
    // The rewards card's level plate: night blue with a gold number in both palettes.
    Q_PROPERTY(QColor levelPlate READ levelPlate CONSTANT)
    Q_PROPERTY(QColor levelNumber READ levelNumber CONSTANT)
    Q_PROPERTY(QColor controlBorder READ controlBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY colorsChanged)
    Q_PROPERTY(int focusRingWidth READ focusRingWidth CONSTANT)
    // The video card of lessons: dark navy in both themes, with white text, a translucent disc
    // behind the play icon and the host line in white at 85 %.
    Q_PROPERTY(QColor videoCard READ videoCard CONSTANT)
    Q_PROPERTY(QColor videoCardDisc READ videoCardDisc CONSTANT)
    Q_PROPERTY(QColor videoCardMuted READ videoCardMuted CONSTANT)

    Q_PROPERTY(QString sansFamily READ sansFamily CONSTANT)
    Q_PROPERTY(QString serifFamily READ serifFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(QList<QFont> fonts READ fonts NOTIFY fontsChanged)
    Q_PROPERTY(int wideBreakpoint READ wideBreakpoint CONSTANT)

public:
    enum Role {
        DisplaySmall,
        HeadlineMedium,
        HeadlineSmall,
        TitleLarge,
        TitleMedium,
        TitleSmall,
        BodyLarge,
        BodyMedium,
        BodySmall,
        LabelLarge,
        TopBarTitle, // the page title in the bar at the top
        SerifTitle, // sheet titles, the welcome tagline
        FieldLabel, // the caption above a form field
        LabelMedium, // field errors, help lines, small actions
        LabelSmall, // pills, badges, navigation labels
        Counter, // the count on the sync button
    };
    Q_ENUM(Role)

    static constexpr int kWideBreakpoint = 1024;
    static constexpr int kThemeChangeMs = 200;

    explicit AppTheme(QObject* parent = nullptr);

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);
    qreal desktopTextScale() const { return m_desktopScale; }
    // How much larger than usual the desktop's text is (its font size in pixels against 15,
    // the size of the common desktop defaults at 96 dpi); never below 1, at most 2.
    static qreal desktopScaleFor(int desktopFontPixels);

    const AppColors& colors() const { return m_colors; }
    QColor primary() const { return m_colors.primary; }
    QColor onPrimary() const { return m_colors.onPrimary; }
    QColor secondary() const { return m_colors.secondary; }
    QColor accent() const { return m_colors.accent; }
    QColor background() const { return m_colors.background; }
    QColor surface() const { return m_colors.surface; }
    QColor surfaceMuted() const { return m_colors.surfaceMuted; }
    QColor text() const { return m_colors.text; }
    QColor textMuted() const { return m_colors.textMuted; }
    QColor border() const { return m_colors.border; }
    QColor success() const { return m_colors.success; }
    QColor danger() const { return m_colors.danger; }
    QColor shadow() const { return softShadowColor(m_colors); }
    bool paletteDark() const { return m_colors.dark; }
    QColor scrim() const;
    QColor videoCard() const { return QColor::fromRgb(0x1B2A4A); }
    QColor videoCardDisc() const { return QColor(255, 255, 255, 51); }
    QColor videoCardMuted() const { return QColor(255, 255, 255, 217); }
    QColor hoverFill() const { return withAlpha(m_colors.text, 0.05); }
    QColor pressedFill() const { return withAlpha(m_colors.text, 0.10); }
    QColor selectionFill() const { return withAlpha(m_colors.secondary, 0.25); }
    QColor chosenFill() const { return withAlpha(m_colors.secondary, 0.10); }
    QColor primaryTint() const { return withAlpha(m_colors.primary, 0.15); }
    QColor secondaryTint() const { return withAlpha(m_colors.secondary, 0.15); }
    QColor successTint() const { return withAlpha(m_colors.success, 0.15); }
    QColor accentTint() const { return withAlpha(m_colors.accent, 0.15); }
    QColor mutedTint() const { return withAlpha(m_colors.textMuted, 0.15); }
    static QColor levelPlate() { return QColor(0x1B, 0x2A, 0x4A); }
    static QColor levelNumber() { return QColor(0xF2, 0xC2, 0x18); }
    QColor controlBorder() const { return controlBorderColor(m_colors); }
    QColor onSecondary() const { return onSecondaryColor(m_colors); }
    QColor focusRing() const { return m_colors.secondary; }
    static int focusRingWidth() { return 2; }
    static QColor withAlpha(QColor color, qreal alpha);

    QString sansFamily() const;
    QString serifFamily() const;
    QString iconFamily() const;
    QList<QFont> fonts() const;
    int wideBreakpoint() const { return kWideBreakpoint; }

    Q_INVOKABLE static qreal lineHeight(int role);
    Q_INVOKABLE static bool mutedRole(int role);
    Q_INVOKABLE static bool isWide(qreal width) { return width >= kWideBreakpoint; }

    // The percentage bar: its fill, whether it shows as complete, and what it is announced as.
    Q_INVOKABLE static qreal progressFraction(int percent);
    Q_INVOKABLE static bool progressComplete(int percent) { return percent >= 100; }
    Q_INVOKABLE static QString percentLabel(int percent);

    // Jumps to the target palette (tests and screenshots, which must not catch a blend).
    Q_INVOKABLE void finishTransition();

signals:
    void darkChanged();
    void textScaleChanged();
    void colorsChanged();
    void fontsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void blendTo(double t);
    void readDesktopScale();

    bool m_dark = false;
    qreal m_textScale = 1.0;
    qreal m_desktopScale = 1.0;
    mutable QList<QFont> m_fonts; // the text roles at the current scale, once read
    AppColors m_colors;
    AppColors m_from;
    QVariantAnimation m_transition;
};

} // namespace quillora

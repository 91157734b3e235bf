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
    };
    Q_ENUM(Role)

    static constexpr int kWideBreakpoint = 1024;
    static constexpr int kThemeChangeMs = 200;

    explicit AppTheme(QObject* parent = nullptr);

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);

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

private:
    void blendTo(double t);

    bool m_dark = false;
    qreal m_textScale = 1.0;
    mutable QList<QFont> m_fonts; // the text roles at the current scale, once read
    AppColors m_colors;
    AppColors m_from;
    QVariantAnimation m_transition;
};

} // namespace quillora

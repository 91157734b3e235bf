#pragma once

#include "app/ui_settings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <string>

namespace quillora {

class PlatformLook;

// The interface settings of the run: applied at once, stored in the open profile without waiting
// (through the writer the root state gives), the language also in the device's registry.
class SettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root state owns the settings; reach them as AppScope.settings.")

    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)
    Q_PROPERTY(Theme themeMode READ themeModeValue NOTIFY themeModeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(qreal textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(QString ttsVoice READ ttsVoice NOTIFY ttsVoiceChanged)
    Q_PROPERTY(qreal ttsRate READ ttsRate NOTIFY ttsRateChanged)
    Q_PROPERTY(int autoSyncCooldownMinutes READ autoSyncCooldownMinutes NOTIFY autoSyncCooldownChanged)

public:
    enum class Theme { System, Light, Dark };
    Q_ENUM(Theme)

    // Writes one stored setting of the open profile; the language is also remembered device-wide.
    using SettingWriter = std::function<void(const char* key, const std::string& value)>;
    using LangRememberer = std::function<void(const std::string& code)>;

    explicit SettingsController(PlatformLook* look, QObject* parent = nullptr);

    void setPersistence(SettingWriter writer, LangRememberer rememberLang);

    const UiSettings& values() const { return m_settings; }
    // Takes new values as a whole (a profile's stored settings at its opening); stores nothing.
    void apply(const UiSettings& next);

    QString lang() const { return QString::fromStdString(m_settings.lang); }
    ThemeMode themeMode() const { return m_settings.themeMode; }
    Theme themeModeValue() const { return static_cast<Theme>(m_settings.themeMode); }
    bool isDark() const;
    qreal textScale() const { return m_settings.textScale; }
    QString ttsVoice() const;
    qreal ttsRate() const { return m_settings.ttsRate; }
    std::chrono::seconds autoSyncCooldown() const { return m_settings.autoSyncCooldown; }
    int autoSyncCooldownMinutes() const;

    void setThemeMode(ThemeMode mode);
    Q_INVOKABLE void setTheme(Theme mode) { setThemeMode(static_cast<ThemeMode>(mode)); }
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void setLang(const QString& code);
    Q_INVOKABLE void toggleLang();
    Q_INVOKABLE void setTextScale(double scale);
    Q_INVOKABLE void setTtsRate(double rate);
    Q_INVOKABLE void setTtsVoice(const QString& voice);
    void setAutoSyncCooldown(std::chrono::seconds cooldown);
    Q_INVOKABLE void setAutoSyncCooldownMinutes(int minutes);

signals:
    void langChanged();
    void themeModeChanged();
    void isDarkChanged();
    void textScaleChanged();
    void ttsVoiceChanged();
    void ttsRateChanged();
    void autoSyncCooldownChanged();

private:
    void write(const char* key, const std::string& value);
    // A decimal setting, stored in its shortest exact form.
    void setDecimal(double UiSettings::*field, double value, const char* key);

    PlatformLook* m_look;
    UiSettings m_settings;
    SettingWriter m_writer;
    LangRememberer m_rememberLang;
};

} // namespace quillora

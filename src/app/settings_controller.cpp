/*
 * Holds the interface settings of the run, signals which of them changed and passes changes on to
 * storage. A setter ignores an unchanged value, edits a copy of the current settings, hands it to
 * apply() and then writes the new value as text. apply() swaps the whole set in before it emits
 * anything, so a slot reading any setting sees the new values. Until setPersistence() has supplied
 * a writer, changes live in memory only.
 */
#include "app/settings_controller.h"

#include "app/decimal_text.h"
#include "app/platform_look.h"

#include <cmath>
#include <utility>

namespace quillora {

SettingsController::SettingsController(PlatformLook* look, QObject* parent) : QObject(parent), m_look(look)
{
    if (m_look)
        connect(m_look, &PlatformLook::systemDarkChanged, this, [this] {
            // Under a fixed light or dark mode the system's switch does not alter isDark().
            if (m_settings.themeMode == ThemeMode::System)
                emit isDarkChanged();
        });
}

void SettingsController::setPersistence(SettingWriter writer, LangRememberer rememberLang)
{
    m_writer = std::move(writer);
    m_rememberLang = std::move(rememberLang);
}

void SettingsController::apply(const UiSettings& next)
{
    // Read before the swap, because isDark() looks at m_settings. Going from System on a dark
    // desktop to Dark changes themeMode but leaves isDark true, so only themeModeChanged is
    // emitted.
    const bool wasDark = isDark();
    // `next` must not refer to m_settings itself: the old value is moved out before the new one is
    // assigned. The setters pass a copy.
    const UiSettings previous = std::exchange(m_settings, next);
    if (previous.lang != next.lang)
        emit langChanged();
    if (previous.themeMode != next.themeMode)
        emit themeModeChanged();
    if (wasDark != isDark())
        emit isDarkChanged();
    if (previous.textScale != next.textScale)
        emit textScaleChanged();
    if (previous.ttsVoice != next.ttsVoice)
        emit ttsVoiceChanged();
    if (previous.ttsRate != next.ttsRate)
        emit ttsRateChanged();
    if (previous.autoSyncCooldown != next.autoSyncCooldown)
        emit autoSyncCooldownChanged();
}

void SettingsController::write(const char* key, const std::string& value)
{
    if (m_writer)
        m_writer(key, value);
}

bool SettingsController::isDark() const
{
    // Without a platform look, System counts as light.
    if (m_settings.themeMode == ThemeMode::System)
        return m_look && m_look->systemDark();
    return m_settings.themeMode == ThemeMode::Dark;
}

void SettingsController::setThemeMode(ThemeMode mode)
{
    if (mode == m_settings.themeMode)
        return;
    UiSettings next = m_settings;
    next.themeMode = mode;
    apply(next);
    write(setting_keys::theme, themeModeName(mode));
}

void SettingsController::toggleTheme()
{
    // Starts from what is shown, not from the mode, so it also leaves System: on a dark desktop it
    // fixes Light.
    setThemeMode(isDark() ? ThemeMode::Light : ThemeMode::Dark);
}

void SettingsController::setLang(const QString& code)
{
    const std::string lang = code.toStdString();
    if (!isSupportedLang(lang) || lang == m_settings.lang)
        return;
    UiSettings next = m_settings;
    next.lang = lang;
    apply(next);
    write(setting_keys::lang, lang);
    if (m_rememberLang)
        m_rememberLang(lang);
}

void SettingsController::toggleLang()
{
    setLang(m_settings.lang == "fr" ? QStringLiteral("en") : QStringLiteral("fr"));
}

void SettingsController::setTextScale(double scale)
{
    // A NaN held as the scale would differ from itself, and every later apply() would signal a
    // change. Infinities are ignored too, not clamped.
    if (std::isfinite(scale))
        setDecimal(&UiSettings::textScale, clampTextScale(scale), setting_keys::textScale);
}

void SettingsController::setTtsRate(double rate)
{
    if (std::isfinite(rate))
        setDecimal(&UiSettings::ttsRate, clampTtsRate(rate), setting_keys::ttsRate);
}

void SettingsController::setDecimal(double UiSettings::*field, double value, const char* key)
{
    // The value arrives already clamped, so asking for more at the end of the range stops here,
    // with no signal and no write.
    if (value == m_settings.*field)
        return;
    UiSettings next = m_settings;
    next.*field = value;
    apply(next);
    write(key, shortestDecimal(value));
}

void SettingsController::setTtsVoice(const QString& voice)
{
    // An empty name means no chosen voice: held as an empty optional, stored as an empty string.
    std::optional<std::string> chosen;
    if (!voice.isEmpty())
        chosen = voice.toStdString();
    if (chosen == m_settings.ttsVoice)
        return;
    UiSettings next = m_settings;
    next.ttsVoice = chosen;
    apply(next);
    write(setting_keys::ttsVoice, chosen.value_or(std::string()));
}

void SettingsController::setAutoSyncCooldown(std::chrono::seconds cooldown)
{
    if (cooldown == m_settings.autoSyncCooldown)
        return;
    UiSettings next = m_settings;
    next.autoSyncCooldown = cooldown;
    apply(next);
    // Storage holds whole minutes, rounded towards zero: 90 seconds stay 90 in memory but are
    // written as "1".
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(cooldown).count();
    write(setting_keys::cooldownMinutes, std::to_string(minutes));
}

void SettingsController::setAutoSyncCooldownMinutes(int minutes)
{
    setAutoSyncCooldown(std::chrono::minutes(minutes));
}

int SettingsController::autoSyncCooldownMinutes() const
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(m_settings.autoSyncCooldown).count());
}

QString SettingsController::ttsVoice() const
{
    return QString::fromStdString(m_settings.ttsVoice.value_or(std::string()));
}

} // namespace quillora

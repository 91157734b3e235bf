#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace quillora {

enum class ThemeMode { System, Light, Dark };

// The interface settings a profile carries in its key/value store. They live in memory for the
// whole run: a profile opened after another keeps the previous values its own store lacks.
struct UiSettings {
    ThemeMode themeMode = ThemeMode::System;
    std::string lang = "fr";
    double textScale = 1.0;
    std::optional<std::string> ttsVoice;
    double ttsRate = 0.5;
    std::chrono::seconds autoSyncCooldown{std::chrono::minutes(5)};
};

namespace setting_keys {
inline constexpr const char* lang = "ui.lang";
inline constexpr const char* theme = "ui.theme";
inline constexpr const char* cooldownMinutes = "ui.sync.cooldownMin";
inline constexpr const char* textScale = "ui.textScale";
inline constexpr const char* ttsVoice = "ui.tts.voice";
inline constexpr const char* ttsRate = "ui.tts.rate";
} // namespace setting_keys

using SettingLookup = std::function<std::optional<std::string>(const std::string& key)>;

// Applies what a profile stored, key by key. A value that is absent or out of its stored bounds
// leaves the value in memory, except the theme, which falls back to the system's.
void applyStoredSettings(UiSettings& settings, const SettingLookup& lookup);

bool isSupportedLang(const std::string& code);
std::string themeModeName(ThemeMode mode);

// Bounds of the values the settings screen may set (narrower than what a stored value may be).
double clampTextScale(double scale);
double clampTtsRate(double rate);

} // namespace quillora

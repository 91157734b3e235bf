/*
 * Turns the texts of a profile's key/value store into typed interface settings.
 * applyStoredSettings() looks up each key, parses numbers strictly and assigns only values that
 * pass their check, so one bad entry does not disturb the others. The two clamp functions work
 * apart from it and pull a number to the nearest bound instead of refusing it.
 */
#include "app/ui_settings.h"

#include <algorithm>
#include <charconv>

namespace quillora {

namespace {

// The whole text must be a number: "12" parses, while "12min", " 12" and an empty text give none.
// The decimal sign is a point whatever the locale.
template <typename Number> std::optional<Number> parseWhole(const std::string& text)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

bool isSupportedLang(const std::string& code)
{
    return code == "fr" || code == "en";
}

std::string themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return "light";
    case ThemeMode::Dark:
        return "dark";
    case ThemeMode::System:
        break;
    }
    return "system";
}

void applyStoredSettings(UiSettings& settings, const SettingLookup& lookup)
{
    if (const auto lang = lookup(setting_keys::lang); lang && isSupportedLang(*lang))
        settings.lang = *lang;

    // Reset before the lookup, so a missing or unknown name does not keep the previous profile's
    // theme.
    settings.themeMode = ThemeMode::System;
    if (const auto theme = lookup(setting_keys::theme)) {
        for (ThemeMode mode : {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark})
            if (*theme == themeModeName(mode))
                settings.themeMode = mode;
    }

    if (const auto text = lookup(setting_keys::cooldownMinutes)) {
        // Capped so that a corrupt huge value cannot overflow the conversion to seconds.
        constexpr long long kMaxMinutes = 1'000'000'000;
        // "15" gives 900 seconds; "0" and "-5" leave the cool-down as it was.
        if (const auto minutes = parseWhole<long long>(*text); minutes && *minutes > 0)
            settings.autoSyncCooldown = std::chrono::minutes(std::min(*minutes, kMaxMinutes));
    }
    if (const auto text = lookup(setting_keys::textScale)) {
        // A stored 1.8 is taken as it is, although clampTextScale() would turn it into 1.5. A
        // parsed "nan" fails both comparisons and is dropped.
        if (const auto scale = parseWhole<double>(*text); scale && *scale >= 0.5 && *scale <= 2.0)
            settings.textScale = *scale;
    }
    if (const auto voice = lookup(setting_keys::ttsVoice); voice && !voice->empty())
        settings.ttsVoice = *voice;
    if (const auto text = lookup(setting_keys::ttsRate)) {
        if (const auto rate = parseWhole<double>(*text); rate && *rate > 0 && *rate <= 1.0)
            settings.ttsRate = *rate;
    }
}

double clampTextScale(double scale)
{
    return std::clamp(scale, 0.85, 1.5);
}

double clampTtsRate(double rate)
{
    return std::clamp(rate, 0.35, 0.7);
}

} // namespace quillora

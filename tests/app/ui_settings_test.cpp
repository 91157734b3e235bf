/*
 * Checks how stored text becomes interface settings and how numbers become text. The settings
 * tests set chosen values on a UiSettings, pass applyStoredSettings a callback that stands in for
 * the store, and then read the fields. The callback answers nullopt for a key it does not hold,
 * which leaves that field alone. A refused number or language also leaves its field alone, while
 * an unknown theme replaces the old one with System. The last test covers shortestDecimal by
 * itself.
 */
#include "app/decimal_text.h"
#include "app/ui_settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>

namespace quillora {
namespace {

// One stored entry with the expected value of all three fields, so a row also fails when its value
// lands in a field it does not belong to.
struct StoredCase {
    const char* key;
    const char* value;
    // What the field reads afterwards, starting from the defaults with a text scale of 1.15.
    double textScale;
    // The rows that store something else, or a refused rate, expect 0.5 here and 5 minutes below;
    // those are the defaults.
    double ttsRate;
    long cooldownMinutes;
};

// Shown in test listings and failures instead of the case's bytes.
void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.key << " = \"" << c.value << '"';
}

class StoredSettingsTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredSettingsTest, AcceptsOnlyValuesWithinTheirStoredBounds)
{
    const StoredCase& c = GetParam();
    UiSettings settings;
    // Set before loading, so refusing must mean leaving the field alone, not moving to the nearest
    // limit: "2.5" has to give 1.15 back, not 2.0.
    settings.textScale = 1.15;
    applyStoredSettings(settings, [&](const std::string& key) -> std::optional<std::string> {
        // The key is a std::string, so this compares text although the row holds a plain pointer.
        if (key == c.key)
            return c.value;
        return std::nullopt;
    });
    EXPECT_DOUBLE_EQ(settings.textScale, c.textScale);
    EXPECT_DOUBLE_EQ(settings.ttsRate, c.ttsRate);
    // Cast to whole minutes so that count() can be compared with the row's number whatever unit
    // the field is held in.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(settings.autoSyncCooldown).count(),
              c.cooldownMinutes);
}

// The limits themselves are accepted: 0.5 and 2.0 for the scale, 1.0 for the rate. "nan" has its
// own row because it compares false with both limits, so a check that merely looks for "too small"
// or "too large" would let it in. "15.5" must give 5, which shows that the leading 15 is not taken
// from a text that does not read as a whole number.
INSTANTIATE_TEST_SUITE_P(Values, StoredSettingsTest,
                         ::testing::Values(StoredCase{"ui.textScale", "0.4", 1.15, 0.5, 5},
                                           StoredCase{"ui.textScale", "2.5", 1.15, 0.5, 5},
                                           StoredCase{"ui.textScale", "2.0", 2.0, 0.5, 5},
                                           StoredCase{"ui.textScale", "0.5", 0.5, 0.5, 5},
                                           StoredCase{"ui.textScale", "big", 1.15, 0.5, 5},
                                           StoredCase{"ui.textScale", "nan", 1.15, 0.5, 5},
                                           StoredCase{"ui.tts.rate", "0", 1.15, 0.5, 5},
                                           StoredCase{"ui.tts.rate", "1.0", 1.15, 1.0, 5},
                                           StoredCase{"ui.tts.rate", "1.01", 1.15, 0.5, 5},
                                           StoredCase{"ui.sync.cooldownMin", "0", 1.15, 0.5, 5},
                                           StoredCase{"ui.sync.cooldownMin", "-3", 1.15, 0.5, 5},
                                           StoredCase{"ui.sync.cooldownMin", "abc", 1.15, 0.5, 5},
                                           StoredCase{"ui.sync.cooldownMin", "15", 1.15, 0.5, 15},
                                           StoredCase{"ui.sync.cooldownMin", "15.5", 1.15, 0.5, 5}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                             // Readable case names, e.g. "ui_textScale_0_4" (test names allow
                             // letters, digits and underscores only).
                             std::string name = std::string(info.param.key) + "_" + info.param.value;
                             // GoogleTest needs unique names within the suite. A minus becomes
                             // "m", so "-3" ends in "_m3" and stays apart from a value with other
                             // punctuation. The cast matters because isalnum is undefined for
                             // negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = c == '-' ? 'm' : '_';
                             return name;
                         });

TEST(StoredSettings, ThemeFallsBackToSystemButLanguageAndVoiceKeepTheirValue)
{
    UiSettings settings;
    settings.themeMode = ThemeMode::Dark;
    settings.lang = "en";
    settings.ttsVoice = "Amélie|fr-FR";
    const std::map<std::string, std::string> stored{
        {"ui.theme", "purple"}, {"ui.lang", "de"}, {"ui.tts.voice", ""}};
    // Both arms of the conditional need one type, hence the explicit std::optional around the
    // found value.
    applyStoredSettings(settings, [&](const std::string& key) -> std::optional<std::string> {
        const auto it = stored.find(key);
        return it == stored.end() ? std::nullopt : std::optional(it->second);
    });
    // Dark was set and "purple" names no theme, so Dark does not survive, whereas the unknown
    // language "de" leaves "en" in place.
    EXPECT_EQ(settings.themeMode, ThemeMode::System);
    EXPECT_EQ(settings.lang, "en");
    EXPECT_EQ(settings.ttsVoice, "Amélie|fr-FR");
}

// 0.1 + 0.2 is a different double from 0.3, so it needs all 17 digits to read back unchanged,
// while 1.15 needs three. A whole number keeps ".0".
TEST(DecimalText, IsTheShortestFormThatReadsBackWithWholeNumbersKeepingAPoint)
{
    EXPECT_EQ(shortestDecimal(1.5), "1.5");
    EXPECT_EQ(shortestDecimal(1.0), "1.0");
    EXPECT_EQ(shortestDecimal(1.15), "1.15");
    EXPECT_EQ(shortestDecimal(0.35), "0.35");
    EXPECT_EQ(shortestDecimal(2.0), "2.0");
    EXPECT_EQ(shortestDecimal(0.1 + 0.2), "0.30000000000000004");
}

} // namespace
} // namespace quillora

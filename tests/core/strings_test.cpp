/*
 * Guards the text catalogue: its key set, its language fallback and the exact wording of selected
 * texts. The first test walks the list of keys and looks each one up in French and English; the
 * other two query chosen keys. The lookup takes a language code and a key, and returns the key
 * itself when it knows no text for it, which the completeness check relies on.
 */
#include "i18n/strings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace quillora {
namespace {

TEST(Strings, EveryKeyHasATextInBothLanguagesAndAreasHaveTheListedSizes)
{
    const auto keys = stringKeys();
    ASSERT_EQ(keys.size(), 390u);
    // A set drops repeats, so its size falls below the list's as soon as one key occurs twice.
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), keys.size()) << "duplicate key";

    std::map<std::string, int> perArea;
    for (std::string_view key : keys) {
        // The area is the part before the first dot: nav.home counts under nav. A key without a
        // dot would count under its whole name and fail the comparison below.
        perArea[std::string(key.substr(0, key.find('.')))]++;
        for (const char* lang : {"fr", "en"}) {
            const std::string text = t(lang, key);
            EXPECT_FALSE(text.empty()) << lang << " " << key;
            // A missing text comes back as the key, which is not empty, so the check above alone
            // would not notice it.
            EXPECT_NE(text, key) << lang << " " << key;
        }
    }
    // The counts add up to the 390 keys asserted above, so a new key means raising both its area's
    // number and the total; a new area needs its own entry.
    const std::map<std::string, int> expected = {
        {"app", 2},         {"welcome", 6},         {"register", 30},  {"profile", 5},   {"lang", 3},
        {"legal", 1},       {"globalPlacement", 6}, {"delete", 19},    {"community", 8}, {"certificate", 7},
        {"enrollment", 17}, {"restore", 11},        {"courses", 4},    {"common", 5},    {"nav", 10},
        {"lesson", 7},      {"placement", 15},      {"course", 9},     {"unlock", 3},    {"resources", 16},
        {"duration", 2},    {"progress", 2},        {"status", 3},     {"quiz", 14},     {"result", 18},
        {"sync", 16},        {"theme", 2},           {"error", 6},      {"profiles", 7},  {"logout", 7},
        {"picker", 2},      {"myCourses", 2},       {"dashboard", 23}, {"account", 36},  {"rewards", 7},
        {"badge", 7},       {"startup", 2},     {"a11y", 16},      {"backups", 12},  {"recovery", 3},
        {"export", 5},      {"import", 5},          {"transfer", 9},
    };
    EXPECT_EQ(perArea, expected);
}

TEST(Strings, LookupFallsBackToFrenchForUnknownLanguagesAndToTheKeyForUnknownKeys)
{
    EXPECT_EQ(t("fr", "nav.home"), "Accueil");
    EXPECT_EQ(t("en", "nav.home"), "Home");
    // Codes match exactly: neither other case nor a region suffix selects English.
    for (const char* lang : {"de", "", "EN", "en-US"})
        EXPECT_EQ(t(lang, "nav.home"), "Accueil") << lang;
    // Badge names are composed at run time; an id without text shows as its key, in both languages.
    EXPECT_EQ(t("en", "badge.unknownBadge"), "badge.unknownBadge");
    EXPECT_EQ(t("fr", "badge.unknownBadge"), "badge.unknownBadge");
    EXPECT_EQ(t("en", "badge.streak7"), "Marathoner");
}

TEST(Strings, TextsKeepTheirExactPunctuationAndPlaceholders)
{
    struct Case {
        const char* lang;
        const char* key;
        const char* text;
    };
    // The lookup fills nothing in, so {n}, {total} and {name} must come back untouched; the spaces
    // around "and our" belong to the text as well.
    const Case cases[] = {
        // typographic apostrophe in one text, plain apostrophe in another
        {"fr", "profiles.title", "Qui se forme aujourd’hui ?"},
        {"fr", "courses.emptyHint",
         "Synchronisez pour récupérer vos modules dès qu’une connexion est disponible."},
        {"en", "lesson.ttsUnavailable",
         "Audio playback unavailable: check the device’s text-to-speech engine and volume."},
        {"en", "register.consentAnd", " and our "},
        {"en", "picker.search", "Search…"},
        {"fr", "welcome.feature.offline", "Fonctionne 100 % hors ligne"},
        {"en", "rewards.badgesEarned", "{n}/{total} earned"},
        {"fr", "globalPlacement.resultIntro",
         "Merci {name}. Voici, module par module, le point de départ que nous vous conseillons. Vous restez "
         "libre de suivre les modules dans l’ordre qui vous convient."},
        {"fr", "account.syncDelayValue", "Toutes les {n} min"},
        {"en", "register.duplicateName", "Registered under the name {n}."},
        {"fr", "quiz.confirm.title", "Confirmer l’envoi de vos réponses ?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t(c.lang, c.key), c.text) << c.lang << " " << c.key;
}

} // namespace
} // namespace quillora

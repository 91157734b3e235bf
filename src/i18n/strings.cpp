/*
 * Merges the entry lists of the separate areas into one lookup table per language on first use,
 * then answers from memory. Both t() and stringKeys() go through tables(), so neither needs a
 * set-up call. The maps and the key list hold views into the entries' own text, which must
 * therefore live as long as the program; only t() makes a copy.
 */
#include "i18n/strings.h"

#include "i18n/string_entries.h"

#include <unordered_map>

namespace quillora {

namespace {

using TextMap = std::unordered_map<std::string_view, std::string_view>;

struct Tables {
    std::vector<std::string_view> keys;
    TextMap fr;
    TextMap en;
};

// The local static is built by the first caller, and the language guarantees that simultaneous
// first calls build it once. It is const afterwards, so threads can read it without a lock.
const Tables& tables()
{
    static const Tables built = [] {
        Tables tb;
        // The order of this list is the order of stringKeys(). A new area takes effect only once
        // its function is added here.
        for (auto area : {strings::onboardingEntries(), strings::accountEntries(), strings::learningEntries(),
                          strings::dashboardEntries(), strings::accessibilityEntries(),
                          strings::profileDataEntries()}) {
            for (const strings::StringEntry& e : area) {
                // Keys must be unique across all areas. A repeated one would be listed twice here,
                // while emplace keeps the text of the area read first and ignores the later one.
                tb.keys.push_back(e.key);
                tb.fr.emplace(e.key, e.fr);
                tb.en.emplace(e.key, e.en);
            }
        }
        return tb;
    }();
    return built;
}

const TextMap& mapFor(std::string_view lang)
{
    // The comparison is exact: "EN" and "en-GB" do not match and read the French table.
    return lang == "en" ? tables().en : tables().fr;
}

} // namespace

// For example, t("en", "nav.home") gives "Home", t("de", "nav.home") gives "Accueil", and a
// misspelt "nav.hom" comes back as "nav.hom", which makes the mistake visible on screen.
std::string t(std::string_view lang, std::string_view key)
{
    const TextMap& map = mapFor(lang);
    const auto it = map.find(key);
    return std::string(it == map.end() ? key : it->second);
}

// Copies the list on each call, but the views inside it point at the static entries and remain
// valid after the returned vector is gone.
std::vector<std::string_view> stringKeys()
{
    return tables().keys;
}

} // namespace quillora

/*
 * Turns the speech engine's loosely typed voice descriptions into plain records, then filters and
 * ranks them by language, or arranges them for display with variants under their base. The chosen
 * voice is stored as one string, its name and locale joined by a bar, and parsing that string
 * checks the locale against the language again. Nothing here keeps state between calls.
 */
#include "logic/voice_choice.h"

#include "logic/ascii_case.h"

#include <algorithm>
#include <map>

namespace quillora {
namespace {

// A missing or null value gives an empty string. A value of another type is kept as its JSON text,
// so the number 3 becomes "3".
std::string text(const Json& raw, const char* key)
{
    const auto it = raw.find(key);
    if (it == raw.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool isEnglish(std::string_view lang)
{
    return lang == "en";
}

} // namespace

Voice normalizeVoice(const Json& raw)
{
    if (!raw.is_object())
        return {};
    return {text(raw, "name"), text(raw, "locale"), text(raw, "quality")};
}

int voiceScore(const Voice& voice, std::string_view preferredLocale)
{
    // Only the voice's own fields are lowered, so the preferred locale must already be lower case.
    // A voice of quality "Premium", with "Neural" in its name and the locale "fr-FR", scores 40 +
    // 20 + 5 = 65 for "fr-fr".
    const std::string quality = asciiLower(voice.quality);
    const std::string name = asciiLower(voice.name);
    int score = 0;
    if (quality.find("premium") != std::string::npos)
        score += 40;
    else if (quality.find("enhanced") != std::string::npos)
        score += 30;
    if (name.find("premium") != std::string::npos || name.find("enhanced") != std::string::npos ||
        name.find("neural") != std::string::npos)
        score += 20;
    if (asciiLower(voice.locale) == preferredLocale)
        score += 5;
    return score;
}

std::vector<Voice> voicesForLang(const std::vector<Voice>& voices, std::string_view lang)
{
    const std::string_view prefix = isEnglish(lang) ? "en" : "fr";
    const std::string_view preferred = isEnglish(lang) ? "en-us" : "fr-fr";
    // Points into the caller's vector, so that sorting moves small records and the voices are
    // copied once, at the end.
    struct Ranked {
        int score;
        const Voice* voice;
    };
    std::vector<Ranked> ranked;
    for (const Voice& v : voices)
        if (!v.name.empty() && asciiLower(v.locale).starts_with(prefix))
            ranked.push_back({voiceScore(v, preferred), &v});
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.score != b.score ? a.score > b.score : a.voice->name < b.voice->name;
    });
    std::vector<Voice> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked)
        out.push_back(*r.voice);
    return out;
}

std::optional<Voice> bestVoice(const std::vector<Voice>& voices, std::string_view lang)
{
    std::vector<Voice> ranked = voicesForLang(voices, lang);
    if (ranked.empty())
        return std::nullopt;
    return std::move(ranked.front());
}

namespace {

// "french+m1" → "french"; a name without a variant is its own base.
std::string_view baseNameOf(std::string_view name)
{
    return name.substr(0, name.find('+'));
}

} // namespace

std::vector<VoiceLine> groupVoiceVariants(const std::vector<Voice>& voices)
{
    // A base voice is identified by its name and locale; its variants share both.
    auto keyOf = [](std::string_view name, const std::string& locale) { return std::string(name) + "|" + locale; };
    // Emplace keeps the first index for a key: when a base voice is listed twice, the variants go
    // to the first and the second forms a group of its own.
    std::map<std::string, std::size_t> baseIndex;
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (voices[i].name.find('+') == std::string::npos)
            baseIndex.emplace(keyOf(voices[i].name, voices[i].locale), i);

    // The groups in order of first appearance: the base's index, then its variants' indices.
    std::vector<std::pair<std::size_t, std::vector<std::size_t>>> groups;
    std::map<std::size_t, std::size_t> groupOfBase;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        // A voice leads its own group unless it is a variant whose base is known. With
        // "french+m1", "english", "french" in one locale, the first voice opens the group of index
        // 2, so the result is french, french+m1, english.
        std::size_t baseAt = i;
        if (voices[i].name.find('+') != std::string::npos)
            if (const auto base = baseIndex.find(keyOf(baseNameOf(voices[i].name), voices[i].locale));
                base != baseIndex.end())
                baseAt = base->second;
        auto [group, isNew] = groupOfBase.try_emplace(baseAt, groups.size());
        if (isNew)
            groups.push_back({baseAt, {}});
        if (i != baseAt)
            groups[group->second].second.push_back(i);
    }
    std::vector<VoiceLine> lines;
    lines.reserve(voices.size());
    for (const auto& [baseAt, variants] : groups) {
        lines.push_back({voices[baseAt], false});
        for (std::size_t v : variants)
            lines.push_back({voices[v], true});
    }
    return lines;
}

std::string voiceId(const Voice& voice)
{
    return voice.name + "|" + voice.locale;
}

std::optional<VoiceChoice> parseVoiceId(const std::optional<std::string>& id, std::string_view lang)
{
    // An unset or empty id, one without a bar and one with an empty name all give no choice. So
    // does an empty locale, since it cannot start with the language's prefix.
    if (!id || id->empty())
        return std::nullopt;
    const std::size_t bar = id->find('|');
    if (bar == std::string::npos || bar == 0)
        return std::nullopt;
    VoiceChoice choice{id->substr(0, bar), id->substr(bar + 1)};
    if (!asciiLower(choice.locale).starts_with(isEnglish(lang) ? "en" : "fr"))
        return std::nullopt;
    return choice;
}

} // namespace quillora

#pragma once

// Choosing a read-aloud voice among those the speech engine offers, and the stored form of the
// learner's choice ("name|locale", setting "ui.tts.voice").

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

using Json = nlohmann::ordered_json;

struct Voice {
    std::string name;
    std::string locale;
    std::string quality; // empty when the engine does not report one
    bool operator==(const Voice&) const = default;
};

// A voice as the engine described it (a map of any values); anything else is an empty voice.
Voice normalizeVoice(const Json& raw);

// Ranking points: quality "premium" 40 or "enhanced" 30, a name mentioning premium, enhanced or
// neural +20, the exact preferred locale (lower case, "fr-fr") +5.
int voiceScore(const Voice& voice, std::string_view preferredLocale);

// The named voices of the language ("en" for English, French for any other code), best first;
// equal scores by name.
std::vector<Voice> voicesForLang(const std::vector<Voice>& voices, std::string_view lang);
std::optional<Voice> bestVoice(const std::vector<Voice>& voices, std::string_view lang);

std::string voiceId(const Voice& voice);

// One line of the voice list: a voice, and whether it is a variant ("french+m1") listed under its
// base voice ("french").
struct VoiceLine {
    Voice voice;
    bool variant = false;
    bool operator==(const VoiceLine&) const = default;
};

// The voices with each base voice's variants gathered right under it. Bases keep the order in
// which they (or a variant of theirs) first come; variants keep their order. A variant whose base
// voice is not offered stands on its own.
std::vector<VoiceLine> groupVoiceVariants(const std::vector<Voice>& voices);

struct VoiceChoice {
    std::string name;
    std::string locale;
    bool operator==(const VoiceChoice&) const = default;
};

// The stored choice when it is well formed and belongs to the language; otherwise none, which
// means "automatic" (a voice chosen while the interface was in the other language is not used).
std::optional<VoiceChoice> parseVoiceId(const std::optional<std::string>& id, std::string_view lang);

} // namespace quillora

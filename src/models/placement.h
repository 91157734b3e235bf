#pragma once

// Placement tests and the advice derived from them. Placement texts keep one language (French
// when the source has it), whatever the interface language.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

using Json = nlohmann::ordered_json;

// Question id -> chosen option id; a question without an entry is unanswered.
using PlacementAnswers = std::map<std::string, std::string>;

// A placement text: an object gives its "fr" string, else its "en" string, else ""; a string is
// used as it is; a number or boolean gives its JSON text; absent or null gives "".
std::string placementText(const Json* value);

struct PlacementOption {
    std::string id;
    std::string label;
    bool operator==(const PlacementOption&) const = default;
};

struct PlacementQuestionData {
    std::string id;
    std::string prompt;
    std::vector<PlacementOption> options;
    std::string correctOptionId; // empty when the file gives none: never answered correctly

    static PlacementQuestionData fromJson(const Json& json);
    bool operator==(const PlacementQuestionData&) const = default;
};

struct PlacementSectionData {
    std::string courseId;
    std::string title;
    std::vector<PlacementQuestionData> questions;

    // The number of questions whose answer is their correct option.
    std::size_t score(const PlacementAnswers& answers) const;

    static PlacementSectionData fromJson(const Json& json);
    bool operator==(const PlacementSectionData&) const = default;
};

// The sections of the placement test file ({"sections": [...]}, in test order). Raises
// DecodeError when the file is malformed.
std::vector<PlacementSectionData> parsePlacementSections(const Json& file);

struct PlacementModuleAdvice {
    std::string courseId;
    std::string sectionTitle;
    std::string recommendation; // "socle", "passage-c2" or "passage-c5"

    static PlacementModuleAdvice fromJson(const Json& json);
    // The title is written in both languages, as the server expects.
    Json toJson() const;
    bool operator==(const PlacementModuleAdvice&) const = default;
};

struct PlacementAdvice {
    std::vector<PlacementModuleAdvice> modules;
    std::string submittedAt; // UTC, possibly empty

    static PlacementAdvice fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const PlacementAdvice&) const = default;
};

} // namespace quillora

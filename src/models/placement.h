#pragma once

// Placement tests and the advice derived from them. Placement texts carry both languages as the
// file gives them; each screen shows the interface language's text.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

using Json = nlohmann::ordered_json;

// Question id -> chosen option id; a question without an entry is unanswered.
using PlacementAnswers = std::map<std::string, std::string>;

// A placement text in French and English. The file may give only one of them, or a plain string
// for both, so reading falls back to the other language rather than showing nothing.
struct PlacementText {
    std::string fr;
    std::string en;

    PlacementText() = default;
    // The same text in both languages (a plain string in the file).
    PlacementText(std::string both) : fr(both), en(std::move(both)) {}
    PlacementText(const char* both) : PlacementText(std::string(both)) {}
    PlacementText(std::string french, std::string english) : fr(std::move(french)), en(std::move(english)) {}

    // "en" gives English, any other code French; the other language when that one is empty.
    const std::string& in(std::string_view lang) const;
    Json toJson() const;
    bool operator==(const PlacementText&) const = default;
};

// An object gives its "fr" and "en" strings; a string is used for both; a number or boolean gives
// its JSON text; absent or null gives empty texts.
PlacementText placementText(const Json* value);

struct PlacementOption {
    std::string id;
    PlacementText label;
    bool operator==(const PlacementOption&) const = default;
};

struct PlacementQuestionData {
    std::string id;
    PlacementText prompt;
    std::vector<PlacementOption> options;
    std::string correctOptionId; // empty when the file gives none: never answered correctly

    static PlacementQuestionData fromJson(const Json& json);
    bool operator==(const PlacementQuestionData&) const = default;
};

struct PlacementSectionData {
    std::string courseId;
    PlacementText title;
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
    PlacementText sectionTitle;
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

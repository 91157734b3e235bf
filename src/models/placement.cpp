/*
 * Reads placement tests and the advice drawn from them, scores a section's answers, and writes the
 * advice back to JSON. Texts pass through placementText, which tolerates odd shapes instead of
 * failing, whereas required ids and recommendations stay strict. Absent lists are read as empty.
 */
#include "models/placement.h"

#include "models/json_read.h"
#include "models/json_write.h"

namespace quillora {

using namespace json_read;

namespace {

PlacementOption optionFromJson(const Json& json)
{
    constexpr const char* R = "PlacementOption";
    requireObject(json, R);
    return {requiredString(json, R, "id"), placementText(memberOrNull(json, "label"))};
}

} // namespace

// Returns a reference into this object. With fr empty and en "Yes", in("fr") gives "Yes"; the
// result is empty only when both texts are.
const std::string& PlacementText::in(std::string_view lang) const
{
    const bool english = lang == "en";
    const std::string& wanted = english ? en : fr;
    return wanted.empty() ? (english ? fr : en) : wanted;
}

Json PlacementText::toJson() const
{
    // Going through in() fills an empty language from the other, so a text with only fr "Bases" is
    // written with "Bases" twice and does not read back equal. The nested braces form an object
    // because each inner pair starts with a string.
    return Json{{"fr", in("fr")}, {"en", in("en")}};
}

PlacementText placementText(const Json* value)
{
    if (value == nullptr || value->is_null())
        return {};
    if (value->is_string())
        return PlacementText(value->get<std::string>());
    if (value->is_object()) {
        const auto member = [value](const char* lang) {
            const Json* text = memberOrNull(*value, lang);
            // A language that is absent or not a string becomes empty, which in() then covers with
            // the other one.
            return text != nullptr && text->is_string() ? text->get<std::string>() : std::string();
        };
        return {member("fr"), member("en")};
    }
    // Numbers, booleans and arrays end here: 5 becomes "5" and [1,2] becomes "[1,2]".
    return PlacementText(value->dump());
}

PlacementQuestionData PlacementQuestionData::fromJson(const Json& json)
{
    constexpr const char* R = "PlacementQuestion";
    requireObject(json, R);
    PlacementQuestionData q;
    q.id = requiredString(json, R, "id");
    q.prompt = placementText(memberOrNull(json, "prompt"));
    // Absent or null options give an empty list, but a member of another type raises DecodeError.
    q.options = optionalObjectArray<PlacementOption>(json, R, "options", optionFromJson);
    q.correctOptionId = optionalString(json, R, "correctOptionId").value_or("");
    return q;
}

std::size_t PlacementSectionData::score(const PlacementAnswers& answers) const
{
    std::size_t correct = 0;
    for (const PlacementQuestionData& q : questions) {
        const auto it = answers.find(q.id);
        // The test for an empty correctOptionId keeps a question without a key from matching an
        // empty stored answer. With correct options a, b and none, and answers a, c and an empty
        // string, the score is 1.
        if (!q.correctOptionId.empty() && it != answers.end() && it->second == q.correctOptionId)
            ++correct;
    }
    return correct;
}

PlacementSectionData PlacementSectionData::fromJson(const Json& json)
{
    constexpr const char* R = "PlacementSection";
    requireObject(json, R);
    PlacementSectionData s;
    s.courseId = requiredString(json, R, "courseId");
    s.title = placementText(memberOrNull(json, "title"));
    s.questions =
        optionalObjectArray<PlacementQuestionData>(json, R, "questions", PlacementQuestionData::fromJson);
    return s;
}

// A file without sections gives an empty list; a root that is not an object fails, as does any
// malformed section.
std::vector<PlacementSectionData> parsePlacementSections(const Json& file)
{
    constexpr const char* R = "PlacementTest";
    requireObject(file, R);
    return optionalObjectArray<PlacementSectionData>(file, R, "sections", PlacementSectionData::fromJson);
}

PlacementModuleAdvice PlacementModuleAdvice::fromJson(const Json& json)
{
    constexpr const char* R = "PlacementModuleAdvice";
    requireObject(json, R);
    PlacementModuleAdvice a;
    a.courseId = requiredString(json, R, "courseId");
    a.sectionTitle = placementText(memberOrNull(json, "sectionTitle"));
    a.recommendation = requiredString(json, R, "recommendation");
    return a;
}

Json PlacementModuleAdvice::toJson() const
{
    Json json = Json::object();
    json["courseId"] = courseId;
    json["sectionTitle"] = sectionTitle.toJson();
    json["recommendation"] = recommendation;
    return json;
}

PlacementAdvice PlacementAdvice::fromJson(const Json& json)
{
    constexpr const char* R = "PlacementAdvice";
    requireObject(json, R);
    PlacementAdvice a;
    // A missing submission time becomes an empty string, and toJson writes it out even when empty.
    a.submittedAt = optionalString(json, R, "submittedAt").value_or("");
    a.modules =
        optionalObjectArray<PlacementModuleAdvice>(json, R, "modules", PlacementModuleAdvice::fromJson);
    return a;
}

Json PlacementAdvice::toJson() const
{
    Json json = Json::object();
    json["submittedAt"] = submittedAt;
    json["modules"] = recordsToJson(modules);
    return json;
}

} // namespace quillora

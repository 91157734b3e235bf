/*
 * Reads and writes bilingual texts and supplies the member readers that other records use for
 * them.
 */
#include "models/localized_text.h"

#include "models/json_read.h"

namespace quillora {

LocalizedText LocalizedText::fromJson(const Json& json)
{
    json_read::requireObject(json, "LocalizedText");
    LocalizedText text;
    // A missing or null language becomes an empty string, so {"fr":"Oui"} gives an empty en, but a
    // number raises DecodeError.
    text.fr = json_read::optionalString(json, "LocalizedText", "fr").value_or("");
    text.en = json_read::optionalString(json, "LocalizedText", "en").value_or("");
    return text;
}

Json LocalizedText::toJson() const
{
    Json json = Json::object();
    json["fr"] = fr;
    json["en"] = en;
    return json;
}

std::optional<LocalizedText> optionalLocalizedText(const Json& obj, const char* record, const char* key)
{
    if (json_read::isMissing(obj, key))
        return std::nullopt;
    const Json& value = obj.at(key);
    // Checked here so that the error names the owning member, such as Course.title, and not
    // LocalizedText.(root).
    if (!value.is_object())
        throw DecodeError(record, key, std::string("expected an object, got ") + value.type_name());
    return LocalizedText::fromJson(value);
}

LocalizedText requiredLocalizedText(const Json& obj, const char* record, const char* key)
{
    if (json_read::isMissing(obj, key))
        throw DecodeError(record, key, "required member is missing");
    // The dereference is valid because a missing member has already raised, leaving a value or an
    // exception.
    return *optionalLocalizedText(obj, record, key);
}

} // namespace quillora

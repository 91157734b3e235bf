#include "models/localized_text.h"

#include "models/json_read.h"

namespace quillora {

LocalizedText LocalizedText::fromJson(const Json& json)
{
    json_read::requireObject(json, "LocalizedText");
    LocalizedText text;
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

} // namespace quillora

/*
 * Converts administrations and regions between JSON and structs, each with a required id,
 * bilingual name and integer version.
 */
#include "models/reference.h"

#include "models/json_read.h"

namespace quillora {

using namespace json_read;

Administration Administration::fromJson(const Json& json)
{
    constexpr const char* R = "Administration";
    requireObject(json, R);
    Administration a;
    a.id = requiredString(json, R, "id");
    a.name = requiredLocalizedText(json, R, "name");
    // The group is optional, but when present it must be an object; a plain string fails.
    a.group = optionalLocalizedText(json, R, "group");
    a.version = requiredInt(json, R, "version");
    return a;
}

Json Administration::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name.toJson();
    if (group)
        json["group"] = group->toJson();
    json["version"] = version;
    return json;
}

Region Region::fromJson(const Json& json)
{
    constexpr const char* R = "Region";
    requireObject(json, R);
    // Braced values are evaluated left to right and assigned by position, so their order matters,
    // and with several bad members the first one listed is reported.
    return {requiredString(json, R, "id"), requiredLocalizedText(json, R, "name"),
            requiredInt(json, R, "version")};
}

Json Region::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name.toJson();
    json["version"] = version;
    return json;
}

} // namespace quillora

/*
 * Converts course resources between JSON and CourseResource, with the kind held as an enum in
 * memory and as text in JSON. Absent optionals are omitted on writing and come back empty on
 * reading.
 */
#include "models/course_resource.h"

#include "models/json_read.h"

namespace quillora {

using namespace json_read;

// An unknown kind does not fail, so "Link" or "video" becomes a file and is later written back as
// "file".
ResourceKind resourceKindFromJson(const std::string& text)
{
    return text == "link" ? ResourceKind::link : ResourceKind::file;
}

CourseResource CourseResource::fromJson(const Json& json)
{
    constexpr const char* R = "CourseResource";
    requireObject(json, R);
    CourseResource r;
    r.id = requiredString(json, R, "id");
    r.courseId = requiredString(json, R, "courseId");
    // The leniency covers the text only: a missing or non-string kind still raises DecodeError.
    r.kind = resourceKindFromJson(requiredString(json, R, "kind"));
    r.title = requiredLocalizedText(json, R, "title");
    r.description = optionalLocalizedText(json, R, "description");
    r.url = requiredString(json, R, "url");
    r.mimeType = optionalString(json, R, "mimeType");
    r.sizeBytes = optionalInt(json, R, "sizeBytes");
    r.checksum = optionalString(json, R, "checksum");
    r.version = requiredInt(json, R, "version");
    // A resource without a sortOrder gets 0, and toJson then writes that 0 explicitly.
    r.sortOrder = optionalInt(json, R, "sortOrder").value_or(0);
    r.deleted = optionalBool(json, R, "deleted", false);
    return r;
}

Json CourseResource::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["courseId"] = courseId;
    json["kind"] = kind == ResourceKind::link ? "link" : "file";
    json["title"] = title.toJson();
    if (description)
        json["description"] = description->toJson();
    json["url"] = url;
    if (mimeType)
        json["mimeType"] = *mimeType;
    if (sizeBytes)
        json["sizeBytes"] = *sizeBytes;
    if (checksum)
        json["checksum"] = *checksum;
    json["version"] = version;
    json["sortOrder"] = sortOrder;
    // Written only when true, since fromJson takes an absent member as false.
    if (deleted)
        json["deleted"] = true;
    return json;
}

} // namespace quillora

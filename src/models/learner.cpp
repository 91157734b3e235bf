/*
 * Converts learner records between JSON and Learner. Identity and contact members are required on
 * reading, while gender, birth date and job title may be absent and are then left out on writing.
 */
#include "models/learner.h"

#include "models/json_read.h"

namespace quillora {

using namespace json_read;

Learner Learner::fromJson(const Json& json)
{
    constexpr const char* R = "Learner";
    requireObject(json, R);
    Learner l;
    // Required strings are checked for presence and type only, so an empty string passes.
    l.id = requiredString(json, R, "id");
    l.fullName = requiredString(json, R, "fullName");
    l.phone = requiredString(json, R, "phone");
    l.matricule = requiredString(json, R, "matricule");
    l.administrationId = requiredString(json, R, "administrationId");
    l.regionId = requiredString(json, R, "regionId");
    l.createdAt = requiredString(json, R, "createdAt");
    // A record that does not state synced is taken as not synced; toJson writes the flag in both
    // states.
    l.synced = optionalBool(json, R, "synced", false);
    // Any string is accepted for these three, without a check of its format.
    l.gender = optionalString(json, R, "gender");
    l.birthDate = optionalString(json, R, "birthDate");
    l.jobTitle = optionalString(json, R, "jobTitle");
    return l;
}

Json Learner::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["fullName"] = fullName;
    json["phone"] = phone;
    json["matricule"] = matricule;
    json["administrationId"] = administrationId;
    json["regionId"] = regionId;
    if (gender)
        json["gender"] = *gender;
    if (birthDate)
        json["birthDate"] = *birthDate;
    if (jobTitle)
        json["jobTitle"] = *jobTitle;
    json["createdAt"] = createdAt;
    json["synced"] = synced;
    return json;
}

} // namespace quillora

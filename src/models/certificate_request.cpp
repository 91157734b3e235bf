/*
 * Writes a certificate request as JSON; nothing here reads one back.
 */
#include "models/certificate_request.h"

namespace quillora {

Json CertificateRequest::toJson() const
{
    // The ordered JSON type keeps insertion order, so moving an assignment changes the text sent.
    Json json = Json::object();
    json["learnerName"] = learnerName;
    json["courseTitle"] = courseTitle;
    json["score"] = score;
    json["maxScore"] = maxScore;
    json["percentage"] = percentage;
    json["dateIso"] = dateIso;
    // Presence decides, not content: an empty string is still written.
    if (matricule)
        json["matricule"] = *matricule;
    if (administration)
        json["administration"] = *administration;
    if (certificateStatement)
        json["certificateStatement"] = *certificateStatement;
    if (certificateId)
        json["certificateId"] = *certificateId;
    return json;
}

} // namespace quillora

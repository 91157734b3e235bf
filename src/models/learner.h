#pragma once

#include "models/localized_text.h"

#include <optional>
#include <string>

namespace quillora {

struct Learner {
    std::string id;
    std::string fullName;
    std::string phone;
    std::string matricule;
    std::string administrationId;
    std::string regionId;
    std::string createdAt; // ISO-8601, UTC when made on this device
    bool synced = false;
    std::optional<std::string> gender;    // "f" or "m"
    std::optional<std::string> birthDate; // YYYY-MM-DD
    std::optional<std::string> jobTitle;

    static Learner fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Learner&) const = default;
};

} // namespace quillora

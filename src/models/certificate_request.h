#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

using Json = nlohmann::ordered_json;

// What the server needs to generate a certificate PDF; sent as the body of the certificate call.
struct CertificateRequest {
    std::string learnerName;
    std::string courseTitle; // in the interface language
    std::int64_t score = 0;
    std::int64_t maxScore = 0;
    std::int64_t percentage = 0;
    std::string dateIso; // request time, UTC
    std::optional<std::string> matricule;
    std::optional<std::string> administration;
    std::optional<std::string> certificateStatement;
    std::optional<std::string> certificateId;

    // Members in this order; the optional ones only when present.
    Json toJson() const;
    bool operator==(const CertificateRequest&) const = default;
};

} // namespace quillora

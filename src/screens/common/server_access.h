#pragma once

#include "api/api_client.h"
#include "models/certificate_request.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <optional>
#include <string>

namespace quillora {

class ResourceDownloads;

// What the server said when asked for the registration of a phone number and date of birth.
struct AccountLookup {
    enum class Status {
        Found,
        NotFound,
        Ambiguous,   // several accounts match (HTTP 409)
        Unreachable, // any other failure: no network, time-out, another status, a malformed answer
    };
    Status status = Status::Unreachable;
    std::optional<RestoredAccount> account; // set when found
};

// What reaches beyond the computer: the open profile's server, and the applications that take
// an address (browser, mail, file viewer).
class ServerAccess {
public:
    virtual ~ServerAccess() = default;

    // Whether the device has a connection now (a request may still fail).
    virtual bool online() = 0;

    // Asks the server for the registration; never throws.
    virtual QCoro::Task<AccountLookup> lookUpAccount(std::string birthDate, std::string phone) = 0;
    // Takes over the learner's placement advice stored on the server; never throws.
    virtual QCoro::Task<> recoverPlacementAdvice(std::string learnerId) = 0;
    // Deletes the registration on the server: true when deleted, false when the server no longer
    // had it. Throws on any other outcome (no server, no connection, a server error).
    virtual QCoro::Task<bool> deleteLearner(std::string learnerId, std::string matricule, std::string phone) = 0;
    // Asks the server for the certificate PDF. Throws when there is no server, no connection or
    // an error status.
    virtual QCoro::Task<QByteArray> downloadCertificate(CertificateRequest request) = 0;

    // The open profile's server client of the interface thread, for downloading resources; null
    // while no profile is open or when the profile talks to no server. Lives as long as these
    // services.
    virtual ApiClient* downloadClient() = 0;
    // The open profile's resource downloads, which go on when the page that started them closes;
    // null while no profile is open or when the profile talks to no server.
    virtual ResourceDownloads* resourceDownloads() = 0;

    // Hands the address to an external application; false when none took it.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace quillora

#pragma once

#include <exception>
#include <string>

namespace quillora {

// Why a synchronisation failed, in the terms a learner or support staff can act on.
enum class SyncFailure {
    offline,         // no network at all
    unreachable,     // the server does not take or answer the connection
    certificate,     // the server's certificate is not trusted
    proxyRefused,    // the proxy refused the connection
    proxyLogin,      // the proxy asks for a login
    refused,         // the server refused what was sent (4xx)
    serverTrouble,   // the server failed (5xx) or answered something unreadable
    local,           // the profile's own data could not be read or written
};

SyncFailure classifySyncFailure(const std::exception_ptr& failure);

// The string-table key of the failure's plain-words explanation.
const char* syncFailureKey(SyncFailure failure);

// The failure's technical detail for support staff, in English whatever the interface language:
// the request and status of a refusal, the transport's own words otherwise.
std::string syncFailureDetail(const std::exception_ptr& failure);

} // namespace quillora

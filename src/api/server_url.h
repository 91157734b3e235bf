#pragma once

#include <QString>

#include <string>

namespace quillora {

// "localhost" or a loopback address (127.0.0.0/8, ::1).
bool isLoopbackHost(const QString& host);

// The server base URL without trailing slash. Plain http is refused unless the host is loopback
// (development and tests): learners' personal data must not cross the network in clear.
// Raises std::invalid_argument for anything else.
QString checkedBaseUrl(const QString& url);

// An identifier as one path segment: every byte outside the unreserved set is percent-encoded,
// so an id holding "/", "?" or ".." cannot reach another endpoint. Ordinary ids are unchanged.
QString pathSegment(const std::string& id);

} // namespace quillora

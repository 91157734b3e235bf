#pragma once

#include <memory>

class QNetworkAccessManager;

namespace quillora {

// A network access manager for the calling thread that goes through the proxy the system is set up
// with (environment or desktop settings), except for loopback hosts, which are always reached
// directly. Compressed answers are requested; the exchange inflates them itself (decodeContent).
// Certificates named by SSL_CERT_FILE / SSL_CERT_DIR are trusted besides the system's.
std::unique_ptr<QNetworkAccessManager> createNetworkAccess();

} // namespace quillora

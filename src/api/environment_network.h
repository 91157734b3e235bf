#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QString>

#include <functional>
#include <optional>

namespace quillora {

// Reads an environment variable; empty when unset.
using EnvironmentReader = std::function<QString(const char* name)>;

// The proxy the environment names for a request to `host` over `scheme` ("http" or "https"):
// `https_proxy`/`HTTPS_PROXY` (`http_proxy`/`HTTP_PROXY`), then `all_proxy`/`ALL_PROXY`, unless
// `no_proxy`/`NO_PROXY` lists the host. A value without a scheme is an http proxy, as curl and
// most tools read it. NoProxy when a variable is set but `no_proxy` excludes the host; none when
// no variable applies (the desktop's settings then decide).
std::optional<QNetworkProxy> environmentProxy(const QString& scheme, const QString& host,
                                              const EnvironmentReader& environment);

// Adds the certificates named by SSL_CERT_FILE and SSL_CERT_DIR (as OpenSSL and curl read them)
// to the system's trusted ones, for every connection made afterwards; variables naming the system's
// own store add nothing. Once per process.
void trustEnvironmentCertificates();

} // namespace quillora

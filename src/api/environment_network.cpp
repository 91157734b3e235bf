/*
 * Turns environment variables into network settings: the proxy for one request, and extra
 * certificate authorities for the whole process. The proxy answer depends only on its arguments
 * and the reader passed in, so it can be asked for each request. The certificates are read
 * straight from the process environment and merged into Qt's default TLS configuration, which
 * connections pick up when they are created, so that step has to come before them.
 */
#include "api/environment_network.h"

#include "logging/log_categories.h"

#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <mutex>

namespace quillora {
namespace {

// The order of the names is their priority. A value of blanks only counts as unset, so the next
// name is tried.
QString firstSet(const EnvironmentReader& environment, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString value = environment(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// A listed name covers itself and its subdomains: ".example.org" and "*.example.org" both become
// "example.org", which matches "a.example.org" but not "myexample.org", because a dot must precede
// the suffix.
bool excluded(const QString& host, const QString& noProxy)
{
    const QString lowerHost = host.toLower();
    for (QString entry : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed().toLower();
        if (entry == QLatin1String("*"))
            return true;
        if (const qsizetype colon = entry.lastIndexOf(QLatin1Char(':')); colon > 0 && !entry.contains(QLatin1Char(']')))
            entry.truncate(colon); // a port: every port of the host is meant
        while (entry.startsWith(QLatin1Char('.')) || entry.startsWith(QLatin1Char('*')))
            entry.remove(0, 1);
        if (entry.isEmpty())
            continue;
        if (lowerHost == entry || lowerHost.endsWith(QLatin1Char('.') + entry))
            return true;
    }
    return false;
}

// The system's own stores, already trusted: environments often point the variables at them, and
// reading them again would cost a second at the first connection for nothing.
bool isSystemStore(const QString& path)
{
    // Resolves symbolic links, so a link into a system store is recognised. A path that does not
    // exist gives an empty string and matches no store.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const char* store : {"/etc/ssl", "/etc/pki", "/usr/share/ca-certificates", "/usr/local/share/ca-certificates",
                              "/etc/ca-certificates", "/usr/lib/ssl", "/etc/openssl"})
        if (canonical == QLatin1String(store) || canonical.startsWith(QLatin1String(store) + QLatin1Char('/')))
            return true;
    return false;
}

// PEM is tried first, then DER; a file holding neither adds nothing.
QList<QSslCertificate> certificatesIn(const QString& path)
{
    QList<QSslCertificate> found = QSslCertificate::fromPath(path, QSsl::Pem);
    if (found.isEmpty())
        found = QSslCertificate::fromPath(path, QSsl::Der);
    return found;
}

} // namespace

std::optional<QNetworkProxy> environmentProxy(const QString& scheme, const QString& host,
                                              const EnvironmentReader& environment)
{
    const QString value = scheme == QLatin1String("https")
                              ? firstSet(environment, {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
                              : firstSet(environment, {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"});
    if (value.isEmpty())
        return std::nullopt;
    // Checked after the proxy variables: an exclusion list on its own leaves the choice to the
    // desktop's settings.
    if (excluded(host, firstSet(environment, {"no_proxy", "NO_PROXY"})))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    // Without a scheme, the host in "proxy.local:3128" would not be read as a host.
    const QUrl url(value.contains(QLatin1String("://")) ? value : QStringLiteral("http://") + value);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString proxyScheme = url.scheme().toLower();
    const bool socks = proxyScheme.startsWith(QLatin1String("socks"));
    // A missing port becomes 1080 for SOCKS and 8080 otherwise.
    QNetworkProxy proxy(socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy, url.host(),
                        static_cast<quint16>(url.port(socks ? 1080 : 8080)));
    if (!url.userName().isEmpty()) {
        // Decoded because credentials are percent-encoded in a URL: "p%40ss" stands for "p@ss".
        proxy.setUser(url.userName(QUrl::FullyDecoded));
        proxy.setPassword(url.password(QUrl::FullyDecoded));
    }
    return proxy;
}

void trustEnvironmentCertificates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QList<QSslCertificate> extra;
        if (const QString file = qEnvironmentVariable("SSL_CERT_FILE"); !file.isEmpty() && !isSystemStore(file))
            extra += certificatesIn(file);
        // Each directory is read without its subdirectories.
        if (const QString dirs = qEnvironmentVariable("SSL_CERT_DIR"); !dirs.isEmpty())
            for (const QString& dir : dirs.split(QDir::listSeparator(), Qt::SkipEmptyParts))
                if (!isSystemStore(dir))
                    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Readable))
                        extra += certificatesIn(QDir(dir).filePath(name));
        if (extra.isEmpty())
            return;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Setting the list replaces the previous one, so the system's certificates must be
        // included.
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        QSslConfiguration::setDefaultConfiguration(configuration);
        qCInfo(lcNet) << "trusting" << extra.size() << "certificates named by SSL_CERT_FILE / SSL_CERT_DIR";
    });
}

} // namespace quillora

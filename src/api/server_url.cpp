/*
 * Validates the server's base URL, letting plain http through only when the loopback test accepts
 * its host, and escapes identifiers for use in a path.
 */
#include "api/server_url.h"

#include <QHostAddress>
#include <QUrl>

#include <stdexcept>

namespace quillora {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    // A name other than localhost does not parse as an address and stays null, so it counts as
    // remote without any DNS lookup.
    return !address.isNull() && address.isLoopback();
}

QString checkedBaseUrl(const QString& url)
{
    QString trimmed = url.trimmed();
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QUrl parsed(trimmed, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || parsed.hasQuery() || parsed.hasFragment())
        throw std::invalid_argument("invalid server URL: " + url.toStdString());
    if (scheme == QLatin1String("https"))
        return trimmed;
    if (scheme == QLatin1String("http") && isLoopbackHost(parsed.host()))
        return trimmed;
    throw std::invalid_argument("the server URL must use https (plain http only on loopback): " +
                                url.toStdString());
}

QString pathSegment(const std::string& id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(id)));
}

} // namespace quillora

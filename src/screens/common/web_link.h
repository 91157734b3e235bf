#pragma once

#include <QString>
#include <QUrl>

namespace quillora {

// A web address that may be handed to the browser: http or https with a host. Links from
// content or from the server that are anything else (a local file, a program's scheme, text
// that does not parse) are refused rather than launched.
inline bool isWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace quillora

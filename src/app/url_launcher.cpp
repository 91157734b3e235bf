#include "app/url_launcher.h"

#include <QDesktopServices>

namespace quillora {

bool UrlLauncher::isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || url.isLocalFile();
}

bool UrlLauncher::open(const QUrl& url)
{
    return isAllowed(url) && QDesktopServices::openUrl(url);
}

} // namespace quillora

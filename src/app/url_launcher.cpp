#include "app/url_launcher.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace quillora {

namespace {

// On a Linux desktop, xdg-open reports success as soon as it starts, whether or not a program
// takes the file; the learner would press "Open" and see nothing. The desktop's MIME database
// tells beforehand whether a program is set for the file's type. When it cannot be asked, the
// opener is left to try.
bool someProgramOpens(const QUrl& url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!url.isLocalFile())
        return true;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    return process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
           !process.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(url);
    return true;
#endif
}

} // namespace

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
    return isAllowed(url) && someProgramOpens(url) && QDesktopServices::openUrl(url);
}

} // namespace quillora

/*
 * Supplies the application's name, version and desktop id from build-time values.
 */
#include "session/app_identity.h"

#include "session/build_commit.h"

#include <QCoreApplication>

namespace quillora {

const char* desktopAppId()
{
    return QUILLORA_APP_ID;
}

void setApplicationIdentity()
{
    // These setters are static, so they can run before an application object exists, and must
    // precede any use of defaultDataDir(), whose path contains the name.
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    // An organisation name would add a folder level (~/.local/share/<organisation>/Quillora).
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLORA_VERSION));
}

QString versionLine(const QString& program)
{
    const QString commit = QString::fromLatin1(buildCommit());
    QString line = program + QLatin1Char(' ') + QStringLiteral(QUILLORA_VERSION);
    if (!commit.isEmpty())
        line += QStringLiteral(" (commit %1)").arg(commit);
    return line;
}

} // namespace quillora

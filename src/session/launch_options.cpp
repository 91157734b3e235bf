#include "session/launch_options.h"

#include "api/server_url.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace quillora {

bool isAcceptableServerUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    return isLoopbackHost(url.host());
}

QString defaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

LaunchParse parseLaunchOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quillora: learning application for the programme in digital transformation."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Folder holding the profiles and their databases (default: the documents folder; "
                       "also QUILLORA_DATA_DIR)."),
        QStringLiteral("DIR"));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Base URL of the programme's server, HTTPS (also QUILLORA_SERVER_URL)."),
        QStringLiteral("URL"));
    parser.addOptions({help, version, dataDir, server});

    LaunchParse result;
    if (!parser.parse(arguments)) {
        result.message = parser.errorText() + QStringLiteral("\n\n") + parser.helpText();
        result.exitCode = 2;
        return result;
    }
    if (parser.isSet(help)) {
        result.message = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.message = QStringLiteral("quillora %1\n").arg(QStringLiteral(QUILLORA_VERSION));
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.message = QStringLiteral("Unexpected argument: %1\n\n%2")
                             .arg(parser.positionalArguments().constFirst(), parser.helpText());
        result.exitCode = 2;
        return result;
    }

    LaunchOptions options;
    const QString envDir = qEnvironmentVariable("QUILLORA_DATA_DIR");
    options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir)
                      : !envDir.isEmpty()   ? envDir
                                            : defaultDataDir();
    options.dataDir = QDir(options.dataDir).absolutePath();

    const QString envServer = qEnvironmentVariable("QUILLORA_SERVER_URL");
    const QString serverText = parser.isSet(server)   ? parser.value(server)
                               : !envServer.isEmpty() ? envServer
                                                      : QStringLiteral(QUILLORA_SERVER_URL_DEFAULT);
    options.serverUrl = QUrl(serverText, QUrl::StrictMode);
    if (!isAcceptableServerUrl(options.serverUrl)) {
        result.message = QStringLiteral("Refused server address \"%1\": it must start with https:// "
                                        "(http:// is accepted for this computer only).\n")
                             .arg(serverText);
        result.exitCode = 2;
        return result;
    }
    result.options = options;
    return result;
}

} // namespace quillora

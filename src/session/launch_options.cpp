/*
 * Turns the command line, the environment and the built-in defaults into the options a start runs
 * with, or into a message and an exit code when it should not go on. The parsing settles argument
 * errors, help and version first, then resolves the data folder and the server address. The result
 * carries options only on the last return; the earlier ones leave them empty. The help text names
 * the default data folder, so setApplicationIdentity() must have run before the parsing.
 */
#include "session/launch_options.h"

#include "api/server_url.h"
#include "session/app_identity.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace quillora {

// An address without a host is refused whatever its scheme, and a scheme other than https or http
// is refused even for a loopback host.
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
    // The application's own folder, not the user's Documents: the registry, the databases, the
    // lock file and the downloaded resources are not documents the user should meet there.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString dataDirHelp()
{
    return QStringLiteral("Folder holding the profile registry, one database per profile, the downloaded "
                          "course files and the support log (default: %1, created at first start; also "
                          "QUILLORA_DATA_DIR).")
        .arg(QDir::toNativeSeparators(defaultDataDir()));
}

namespace {

// The arguments are read before an application object exists, when Qt cannot name the program.
QString helpOf(const QCommandLineParser& parser)
{
    return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quillora"));
}

} // namespace

LaunchParse parseLaunchOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quillora: learning application for the programme in digital transformation."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), dataDirHelp(), QStringLiteral("DIR"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Also log debugging messages (terminal and support log)."));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Base URL of the programme's server (also QUILLORA_SERVER_URL): https, or http on this "
                       "computer."),
        QStringLiteral("URL"));
    parser.addOptions({help, version, dataDir, server, verbose});

    LaunchParse result;
    // parse() only reports an error, where process() would print it and end the program itself;
    // here the caller gets the text and exit code 2.
    if (!parser.parse(arguments)) {
        result.message = parser.errorText() + QStringLiteral("\n\n") + helpOf(parser);
        result.exitCode = 2;
        return result;
    }
    // Help and version are answered before stray arguments and the server address are checked, so
    // they still work, with exit code 0, when QUILLORA_SERVER_URL holds a refused address.
    if (parser.isSet(help)) {
        result.message = helpOf(parser);
        return result;
    }
    if (parser.isSet(version)) {
        result.message = versionLine(QStringLiteral("quillora")) + QLatin1Char('\n');
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.message = QStringLiteral("Unexpected argument: %1\n\n%2")
                             .arg(parser.positionalArguments().constFirst(), helpOf(parser));
        result.exitCode = 2;
        return result;
    }

    LaunchOptions options;
    const QString envDir = qEnvironmentVariable("QUILLORA_DATA_DIR");
    // An environment variable that is set but empty counts as not set, so the default applies.
    options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir)
                      : !envDir.isEmpty()   ? envDir
                                            : defaultDataDir();
    // A relative folder is fixed against the working directory now: "data" given in /home/a
    // becomes /home/a/data and stays so if the directory changes later.
    options.dataDir = QDir(options.dataDir).absolutePath();
    options.verbose = parser.isSet(verbose);

    const QString envServer = qEnvironmentVariable("QUILLORA_SERVER_URL");
    const QString serverText = parser.isSet(server)   ? parser.value(server)
                               : !envServer.isEmpty() ? envServer
                                                      : QStringLiteral(QUILLORA_SERVER_URL_DEFAULT);
    // Strict mode makes a malformed address invalid instead of repairing it, so the check below
    // refuses it. The built-in default passes through the same check.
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

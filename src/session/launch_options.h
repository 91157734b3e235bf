#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace quillora {

// Where the application keeps its files and which server it talks to, from the command line,
// then the environment (QUILLORA_DATA_DIR, QUILLORA_SERVER_URL), then the defaults.
struct LaunchOptions {
    QString dataDir;
    QUrl serverUrl;
    bool verbose = false; // debugging messages too
};

struct LaunchParse {
    std::optional<LaunchOptions> options;
    // Printed instead of starting (help, version, or what is wrong with the arguments).
    QString message;
    int exitCode = 0;
};

LaunchParse parseLaunchOptions(const QStringList& arguments);

// The server must be reached over HTTPS; plain HTTP is accepted for loopback addresses only
// (development and tests).
bool isAcceptableServerUrl(const QUrl& url);

// The platform's application-data folder (~/.local/share/Quillora, %APPDATA%\Quillora); needs
// setApplicationIdentity() first.
QString defaultDataDir();
// The --data-dir line of both executables' help: what the folder holds and where it is by default.
QString dataDirHelp();

} // namespace quillora

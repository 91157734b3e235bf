#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillora::cli {

enum class Command { profiles, open, sync, pending, log, backup, backups, restore, exportProfile, importProfile };

struct CliOptions {
    QString dataDir;
    QString serverUrl; // checked: https, or http on loopback
    Command command = Command::profiles;
    std::optional<QString> profileId;
    // The backup to restore, the file to export to or to import.
    QString argument;
};

struct CliParse {
    std::optional<CliOptions> options;
    QString message; // printed instead of running: help, or what is wrong (exit code 2)
    int exitCode = 0;
};

// --data-dir and --server, else QUILLORA_DATA_DIR and QUILLORA_SERVER_URL, else the application's
// data folder (the application's default) and the built-in server address; then the command and
// its arguments: an optional profile id; the backup's name for restore, the file for export and
// import.
CliParse parseCliOptions(const QStringList& arguments);

} // namespace quillora::cli

#pragma once

// The rolling backups of the profiles' databases, in "backups/<database name>/" inside the data
// folder: one self-contained database file per backup, named after the UTC moment it was taken.

#include "data/sqlite.h"
#include "logic/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

inline constexpr const char* kBackupFolderName = "backups";

struct BackupEntry {
    std::string name; // the file name, which is also how the screens and the CLI name a backup
    std::string path;
    TimePoint takenAt;
    std::uintmax_t sizeBytes = 0;
};

class ProfileBackups {
public:
    // How many backups each profile keeps; the oldest go first.
    static constexpr std::size_t kKept = 7;
    // The automatic backup while a profile stays open is taken at most this often.
    static constexpr std::chrono::hours kInterval{24};

    explicit ProfileBackups(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    // The profile's backups, newest first. Files of other names are not backups and are ignored.
    std::vector<BackupEntry> list(const std::string& dbFile) const;

    // Backs up the open database, then removes the oldest beyond kKept. A failure throws and
    // leaves the earlier backups as they were.
    BackupEntry take(sqlite::Connection& db, const std::string& dbFile, TimePoint now) const;

    // No backup yet, or the newest is at least kInterval away from `now` (either way, so that a
    // clock set back does not stop the backups for good).
    bool isDue(const std::string& dbFile, TimePoint now) const;

    // Puts a copy of the newest backup that passes the health check at `target` (which must not
    // hold a database: the damaged one has been moved aside). Returns it, or none when no backup
    // is usable. Never throws: a failed restore leaves `target` absent.
    std::optional<BackupEntry> restoreNewestHealthy(const std::string& dbFile, const std::string& target) const;

    // Replaces the profile's closed database at `target` by the backup named `name`. The current
    // state is backed up first, so that the restore itself can be undone. Throws
    // std::invalid_argument for an unknown backup or one that fails the health check, and leaves
    // the database as it was on any failure.
    BackupEntry restore(const std::string& dbFile, const std::string& name, const std::string& target,
                        TimePoint now) const;

    // Deletes every backup of the profile (the profile is being forgotten). Throws on failure.
    void removeAll(const std::string& dbFile) const;

    std::string folderFor(const std::string& dbFile) const;

private:
    void prune(const std::string& dbFile) const;

    std::string dataDir_;
};

// The backup file name for a moment: "2026-03-05T14-07-09.120Z.db" (UTC, no colon, so that it
// is a valid name on every platform), and back.
std::string backupFileName(TimePoint takenAt);
std::optional<TimePoint> backupTimeFromName(const std::string& name);

} // namespace quillora

#pragma once

// Opening a profile's database: schema creation and upgrade to the current version, the health
// check, and recovery from a damaged file.

#include "data/sqlite.h"

#include <functional>
#include <string>

namespace quillora {

inline constexpr int kSchemaVersion = 10;

struct DatabaseOptions {
    // How long a statement waits for another connection (the sync worker) to finish writing.
    int busyTimeoutMs = 5000;
};

// Creates the twelve tables if missing and adds the optional columns and the indexes older files lack.
void applyLocalSchema(sqlite::Connection& db);

// Opens the file and brings it to the current schema version. Throws sqlite::Error.
sqlite::Connection openDatabaseAtCurrentVersion(const std::string& path, const DatabaseOptions& options = {});

// A second connection for reading away from the interface thread: read-only, never creating the
// file nor changing its schema. Throws sqlite::Error when the file is missing or not at the
// current version (the profile that owned it was closed or forgotten meanwhile).
sqlite::Connection openDatabaseForReading(const std::string& path, const DatabaseOptions& options = {});

// "PRAGMA quick_check(1)" answers "ok" (any letter case). Damage errors mean not healthy;
// other errors (busy, I/O) are thrown, since they say nothing about the file's content.
bool isDatabaseHealthy(sqlite::Connection& db);

// Called once a damaged file has been moved aside, before an empty one is created in its place: it
// may put a healthy copy (a backup) at the path, and says whether it did.
using DamagedFileReplacement = std::function<bool(const std::string& path)>;

// Opens a healthy database at the current version. A damaged file (corrupt, not a database, or
// failing the quick check) is moved aside as "<path>.damaged" with its companions; `replacement`
// may then put a copy in its place, and when it does not (or the copy does not open healthy) a
// new empty database is created. Busy, locked, full-disk, permission and I/O errors are thrown
// and the file is kept: it may hold the learner's only copy of unsynced work.
sqlite::Connection openDatabaseWithRecovery(const std::string& path, const DatabaseOptions& options = {},
                                            const DamagedFileReplacement& replacement = {});

// The database `fileName` in the data folder. The file name must be a plain file name.
sqlite::Connection openAppDatabase(const std::string& dataDir, const std::string& fileName,
                                   const DatabaseOptions& options = {},
                                   const DamagedFileReplacement& replacement = {});

// Deletes the database file at `path` and its journal companions, if there. Throws
// std::filesystem::filesystem_error when deleting fails.
void removeDatabaseFiles(const std::string& path);

// Deletes the profile's database file and its journal companions. Throws std::invalid_argument for a
// file name that is not a plain file name, std::filesystem::filesystem_error when deleting fails.
void deleteAppDatabase(const std::string& dataDir, const std::string& fileName);

} // namespace quillora

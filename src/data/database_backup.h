#pragma once

// A consistent copy of a database that may be in use. A plain file copy of a WAL database can
// catch the main file and its log at different moments; SQLite's online backup API reads the
// pages inside one read transaction, so the copy is the database as of one commit.

#include "data/sqlite.h"

#include <string>

namespace quillora {

// Copies `source` into a self-contained file at `destination` (rollback journal, no "-wal"
// companion), synced to disk. The copy is written under a temporary name and renamed into place,
// so `destination` is either absent or complete. Throws sqlite::Error or std::system_error;
// nothing is left at `destination` on failure.
void backupDatabaseTo(sqlite::Connection& source, const std::string& destination);

// Whether the file at `path` opens as a database and passes the quick check. Never throws.
bool isHealthyDatabaseFile(const std::string& path);

} // namespace quillora

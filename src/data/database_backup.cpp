#include "data/database_backup.h"

#include "data/database.h"
#include "data/durable_file.h"

#include <sqlite3.h>

#include <filesystem>

namespace quillora {
namespace fs = std::filesystem;

namespace {

void removeQuietly(const std::string& path)
{
    try {
        removeDatabaseFiles(path);
    } catch (const fs::filesystem_error&) {
        // What a failed backup leaves is cleared by the next one.
    }
}

void copyPages(sqlite::Connection& source, sqlite::Connection& target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        throw sqlite::Error(sqlite3_extended_errcode(target.handle()),
                            std::string("backup: ") + sqlite3_errmsg(target.handle()));
    // All pages in one step: one read transaction on the source, so one consistent state.
    const int stepCode = sqlite3_backup_step(backup, -1);
    const int finishCode = sqlite3_backup_finish(backup);
    if (stepCode != SQLITE_DONE)
        throw sqlite::Error(stepCode, std::string("backup: ") + sqlite3_errstr(stepCode));
    if (finishCode != SQLITE_OK)
        throw sqlite::Error(sqlite3_extended_errcode(target.handle()),
                            std::string("backup: ") + sqlite3_errmsg(target.handle()));
}

} // namespace

void backupDatabaseTo(sqlite::Connection& source, const std::string& destination)
{
    const std::string partial = destination + ".part";
    removeQuietly(partial);
    try {
        {
            sqlite::Connection target(partial);
            target.exec("PRAGMA synchronous = FULL");
            copyPages(source, target);
            // The source's WAL mark travels with its first page; a backup must stand alone, so
            // that it can be copied, checked and restored as one file.
            target.exec("PRAGMA journal_mode = DELETE");
        }
        replaceDurably(partial, destination);
        syncFolder(fs::path(destination).parent_path().string());
    } catch (...) {
        removeQuietly(partial);
        throw;
    }
}

bool isHealthyDatabaseFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    try {
        sqlite::Connection db(path);
        return isDatabaseHealthy(db) && db.queryInt("PRAGMA user_version").value_or(0) > 0;
    } catch (...) {
        return false;
    }
}

} // namespace quillora

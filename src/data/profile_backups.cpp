/*
 * Keeps dated copies of each profile's database in a folder of its own and puts them back when
 * needed. The file names are the only index: list parses them into times and sorts newest first,
 * and prune, isDue and both restores depend on that order or on its entries. take writes a copy
 * and then prunes. The restores write to a staging file beside the target and swap it in, so that
 * a half-written copy never stands under the target's name.
 */
#include "data/profile_backups.h"

#include "data/database_backup.h"
#include "data/durable_file.h"
#include "logic/file_names.h"
#include "logic/iso_time.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace quillora {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".db";

// These are the files SQLite keeps beside a database. A log left from one database could be
// replayed into another file put under the same name. Errors are ignored, since usually some of
// the files do not exist.
void removeCompanions(const std::string& path)
{
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        fs::remove(path + suffix, ec);
}

} // namespace

std::string backupFileName(TimePoint takenAt)
{
    std::string name = formatUtcIso(std::chrono::time_point_cast<std::chrono::milliseconds>(takenAt));
    // Only the time holds colons, at positions 13 and 16; backupTimeFromName turns exactly those
    // two back.
    std::replace(name.begin(), name.end(), ':', '-');
    return name + std::string(kExtension);
}

std::optional<TimePoint> backupTimeFromName(const std::string& name)
{
    // "YYYY-MM-DDTHH-MM-SS.mmmZ.db": the two dashes of the time become colons again.
    constexpr std::size_t kLength = 24;
    // The length test comes first so that the fixed positions exist: 24 characters of time plus 3
    // of extension make 27. The digits are left for parseIsoDateTime to judge.
    if (name.size() != kLength + kExtension.size() || !name.ends_with(kExtension) || name[10] != 'T' ||
        name[13] != '-' || name[16] != '-' || name[kLength - 1] != 'Z')
        return std::nullopt;
    std::string iso = name.substr(0, kLength);
    iso[13] = ':';
    iso[16] = ':';
    return parseIsoDateTime(iso);
}

std::string ProfileBackups::folderFor(const std::string& dbFile) const
{
    // The name becomes part of a path that removeAll deletes recursively, so it must not lead
    // elsewhere. "anna.db" gives the folder "backups/anna".
    if (!isPlainFileName(dbFile))
        throw std::invalid_argument("database file name is not a plain file name: " + dbFile);
    return (fs::path(dataDir_) / kBackupFolderName / fs::path(dbFile).stem()).string();
}

std::vector<BackupEntry> ProfileBackups::list(const std::string& dbFile) const
{
    std::vector<BackupEntry> out;
    std::error_code ec;
    // With an error code, a missing folder gives an empty loop instead of an exception, so a
    // profile without backups has an empty list.
    for (const auto& item : fs::directory_iterator(folderFor(dbFile), ec)) {
        const std::string name = item.path().filename().string();
        const auto takenAt = backupTimeFromName(name);
        std::error_code sizeError;
        const auto size = item.file_size(sizeError);
        if (!takenAt || sizeError || !item.is_regular_file(sizeError))
            continue;
        out.push_back(BackupEntry{name, item.path().string(), *takenAt, size});
    }
    std::sort(out.begin(), out.end(), [](const BackupEntry& a, const BackupEntry& b) {
        return a.takenAt != b.takenAt ? a.takenAt > b.takenAt : a.name > b.name;
    });
    return out;
}

BackupEntry ProfileBackups::take(sqlite::Connection& db, const std::string& dbFile, TimePoint now) const
{
    const fs::path folder = folderFor(dbFile);
    fs::create_directories(folder);
    const std::string name = backupFileName(now);
    const std::string path = (folder / name).string();
    backupDatabaseTo(db, path);
    // Reached only once the new copy is complete: if the backup throws, no earlier one has been
    // removed.
    prune(dbFile);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The time is read back from the name, so it has the same millisecond precision as the entries
    // from list.
    return BackupEntry{name, path, *backupTimeFromName(name), ec ? 0 : size};
}

void ProfileBackups::prune(const std::string& dbFile) const
{
    std::error_code ec;
    // What an interrupted backup left behind.
    for (const auto& item : fs::directory_iterator(folderFor(dbFile), ec))
        if (item.path().extension() == ".part" || item.path().string().ends_with(".part-journal"))
            fs::remove(item.path(), ec);
    const std::vector<BackupEntry> all = list(dbFile);
    // The list is newest first, so with nine backups the entries at 7 and 8 go. A file that cannot
    // be deleted does not make the backup fail.
    for (std::size_t i = kKept; i < all.size(); ++i)
        fs::remove(all[i].path, ec);
}

bool ProfileBackups::isDue(const std::string& dbFile, TimePoint now) const
{
    const std::vector<BackupEntry> all = list(dbFile);
    if (all.empty())
        return true;
    const auto age = now - all.front().takenAt;
    // With the newest backup 23 hours old nothing is due, at 24 hours it is. A newest backup dated
    // 2 hours ahead is tolerated, one dated 30 hours ahead makes a backup due.
    return age >= kInterval || age <= -kInterval;
}

std::optional<BackupEntry> ProfileBackups::restoreNewestHealthy(const std::string& dbFile,
                                                                const std::string& target) const
{
    try {
        for (const BackupEntry& entry : list(dbFile)) {
            if (!isHealthyDatabaseFile(entry.path))
                continue;
            removeCompanions(target);
            const std::string staging = target + ".restoring";
            try {
                writeDurably(staging, readWholeFile(entry.path));
                replaceDurably(staging, target);
                syncFolder(fs::path(target).parent_path().string());
                return entry;
            } catch (...) {
                // A failure at this point ends the search: older backups are tried only when a
                // newer one fails the health check. The target is removed too, so the caller never
                // finds a doubtful file there.
                std::error_code ec;
                fs::remove(staging, ec);
                fs::remove(target, ec);
                return std::nullopt;
            }
        }
    } catch (...) {
    }
    return std::nullopt;
}

BackupEntry ProfileBackups::restore(const std::string& dbFile, const std::string& name, const std::string& target,
                                    TimePoint now) const
{
    const std::vector<BackupEntry> all = list(dbFile);
    const auto chosen =
        std::find_if(all.begin(), all.end(), [&name](const BackupEntry& e) { return e.name == name; });
    if (chosen == all.end())
        throw std::invalid_argument("no backup named " + name);
    if (!isHealthyDatabaseFile(chosen->path))
        throw std::invalid_argument("the backup " + name + " is damaged");
    const BackupEntry entry = *chosen;

    // Staged first: keeping the current state below may rotate the chosen backup out.
    const std::string staging = target + ".restoring";
    try {
        writeDurably(staging, readWholeFile(entry.path));
        std::error_code ec;
        if (fs::exists(target, ec)) {
            sqlite::Connection current(target);
            take(current, dbFile, now);
            // The log belongs to the file being replaced: it must be empty before the swap.
            current.exec("PRAGMA wal_checkpoint(TRUNCATE)");
            current.close();
            // Data left in the log means another connection still uses the database. Throwing here
            // comes before the swap, so the current file stays in place.
            if (fs::exists(target + "-wal", ec) && fs::file_size(target + "-wal", ec) > 0)
                throw std::runtime_error("the profile's database is still in use");
        }
        replaceDurably(staging, target);
        // Removed after the swap, so that a failed swap leaves the old database together with its
        // own files.
        removeCompanions(target);
        syncFolder(fs::path(target).parent_path().string());
    } catch (...) {
        // A separate error code keeps a failed cleanup from replacing the exception that is passed
        // on.
        std::error_code ec;
        fs::remove(staging, ec);
        throw;
    }
    return entry;
}

void ProfileBackups::removeAll(const std::string& dbFile) const
{
    fs::remove_all(folderFor(dbFile));
}

} // namespace quillora

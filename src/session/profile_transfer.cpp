/*
 * Packs a profile and a snapshot of its database into one file, and brings such a file into the
 * local registry. Export copies the live database to a scratch folder, reads the learner from that
 * copy and encodes it with the profile. Import decodes the file into a scratch copy, checks and
 * upgrades it there, then looks for the same learner among the registered profiles. A match is
 * merged into the database already here; otherwise the scratch copy becomes a new database, which
 * is registered last.
 */
#include "session/profile_transfer.h"

#include "data/database.h"
#include "data/database_backup.h"
#include "data/durable_file.h"
#include "logging/log_categories.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>

namespace quillora {
namespace fs = std::filesystem;

namespace {

// Leftovers of an import interrupted before its rename.
constexpr const char* kStagingSuffix = ".importing";

// Turns a std::runtime_error from the read into the unreadable kind, so that callers report a file
// they cannot read as a ProfileFileError.
std::string readFileBytes(const std::string& path)
{
    try {
        return readWholeFile(path);
    } catch (const std::runtime_error& e) {
        throw ProfileFileError(ProfileFileError::Kind::unreadable, e.what());
    }
}

struct LearnerIdentity {
    std::string id;
    std::string phone;
};

// An empty learner table gives nullopt. A database error is left to the caller: learnerInFile()
// takes it for no learner, importProfile() for a damaged file.
std::optional<LearnerIdentity> learnerIn(sqlite::Connection& db)
{
    sqlite::Statement st = db.prepare("SELECT id, phone FROM learner LIMIT 1");
    if (!st.step())
        return std::nullopt;
    return LearnerIdentity{st.text(0), st.text(1)};
}

std::optional<LearnerIdentity> learnerInFile(const std::string& path)
{
    // With the error code, a path that cannot be examined counts as no learner instead of
    // throwing, and no connection is opened.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    try {
        sqlite::Connection db(path);
        return learnerIn(db);
    } catch (const sqlite::Error&) {
        return std::nullopt;
    }
}

// Plain equality comes first, so two identical strings match, even two empty ones, whatever
// samePhone() makes of them.
bool sameLine(const std::string& a, const std::string& b)
{
    return a == b || samePhone(a, b);
}

} // namespace

void exportProfile(sqlite::Connection& db, const LearnerProfile& profile, const std::string& server, TimePoint now,
                   const std::string& destination)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/quillora-export-XXXXXX"));
    if (!scratch.isValid())
        throw ProfileFileError(ProfileFileError::Kind::unreadable, "no temporary folder available");
    const std::string snapshot = scratch.filePath(QStringLiteral("profile.db")).toStdString();
    // From here on only the snapshot is read, so the learner id and the database bytes agree even
    // if `db` is written to meanwhile.
    backupDatabaseTo(db, snapshot);

    ProfileFileContents contents;
    {
        // The enclosing block closes this connection before the snapshot's bytes are read.
        sqlite::Connection copy(snapshot);
        const auto learner = learnerIn(copy);
        if (!learner)
            throw ProfileFileError(ProfileFileError::Kind::noLearner,
                                   "nobody is registered in this profile: there is nothing to export");
        contents.learnerId = learner->id;
    }
    contents.server = server;
    contents.exportedAt = now;
    contents.profile = profile;
    contents.database = readFileBytes(snapshot);

    // Kept in the destination's own folder, so that the replacement stays within one file system.
    const std::string partial = destination + ".part";
    try {
        writeDurably(partial, encodeProfileFile(contents));
        replaceDurably(partial, destination);
        // Made absolute first: a bare file name has an empty parent path, which names no folder to
        // flush.
        syncFolder(fs::absolute(destination).parent_path().string());
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(partial, ec);
        throw ProfileFileError(ProfileFileError::Kind::unreadable,
                               "cannot write " + destination + ": " + e.what());
    }
    qCInfo(lcStorage).noquote() << "profile" << QString::fromStdString(profile.id) << "exported,"
                                << contents.database.size() << "bytes of database";
}

ImportResult importProfile(ProfileStorage& storage, ProfileRegistry& registry, const std::string& file)
{
    ProfileFileContents contents = decodeProfileFile(readFileBytes(file), storage.server());

    // The database is checked, and brought to this version's schema, in a scratch copy first.
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/quillora-import-XXXXXX"));
    if (!scratch.isValid())
        throw ProfileFileError(ProfileFileError::Kind::unreadable, "no temporary folder available");
    const std::string copyPath = scratch.filePath(QStringLiteral("profile.db")).toStdString();
    writeDurably(copyPath, contents.database);
    // Not needed again: the merge and the new profile both work from the scratch copy, which gets
    // the current schema below.
    contents.database.clear();
    if (!isHealthyDatabaseFile(copyPath))
        throw ProfileFileError(ProfileFileError::Kind::damaged, "the profile file's database is damaged");
    LearnerIdentity incoming;
    try {
        sqlite::Connection copy = openDatabaseAtCurrentVersion(copyPath);
        const auto learner = learnerIn(copy);
        if (!learner || learner->id != contents.learnerId)
            throw ProfileFileError(ProfileFileError::Kind::damaged,
                                   "the profile file's database does not hold its learner");
        incoming = *learner;
        // Leaves write-ahead logging, so that the main file holds everything: a new profile is
        // made from its bytes alone, without a log beside it.
        copy.exec("PRAGMA journal_mode = DELETE");
    } catch (const sqlite::Error& e) {
        throw ProfileFileError(ProfileFileError::Kind::damaged,
                               std::string("the profile file's database cannot be read: ") + e.what());
    }

    // The same learner: the same profile carried back, or the same learner id.
    const std::string dataDir = storage.dataDir();
    std::optional<LearnerProfile> same;
    std::optional<LearnerIdentity> sameLearner;
    // The first match wins. A database here that cannot be read yields no learner, but its profile
    // can still match by profile id.
    for (const LearnerProfile& here : registry.profiles()) {
        const auto learnerHere = learnerInFile(storage.databasePath(here.dbFile));
        if (here.id == contents.profile.id || (learnerHere && learnerHere->id == incoming.id)) {
            same = here;
            sameLearner = learnerHere;
            break;
        }
    }

    if (same) {
        // When the local database gave no learner, the registry's phone stands in, or an empty
        // string if it has none.
        const std::string phoneHere = sameLearner ? sameLearner->phone : same->phone.value_or("");
        if (!sameLine(phoneHere, incoming.phone))
            throw ProfileFileError(ProfileFileError::Kind::otherLearner,
                                   "the profile file belongs to another learner than the profile " + same->id +
                                       " of this computer (another phone number)");
        const std::string path = storage.databasePath(same->dbFile);
        sqlite::Connection db = openDatabaseAtCurrentVersion(path);
        // Checked before the backup, so that a damaged database is neither backed up nor merged
        // into.
        if (!isDatabaseHealthy(db))
            throw std::runtime_error("the profile " + same->id + " of this computer is damaged; open it first");
        // A failed backup is only logged, and the merge goes on without it.
        try {
            storage.backups().take(db, same->dbFile, storage.clock().now());
        } catch (const std::exception& e) {
            qCWarning(lcStorage).noquote() << "backup before merging" << QString::fromStdString(same->id)
                                           << "failed:" << e.what();
        }
        LearningRepository repository(db, storage.clock());
        // Reads the scratch copy, so it has to finish before `scratch` goes out of scope. The
        // result carries the registry's entry, not the profile details in the file.
        ImportResult result{ImportResult::Kind::merged, *same, mergeProfileCopy(repository, copyPath, storage.clock())};
        qCInfo(lcStorage).noquote() << "profile file merged into" << QString::fromStdString(same->id) << ":"
                                    << result.merged.added() << "records added," << result.merged.recomputed
                                    << "courses recomputed";
        return result;
    }

    // The profile keeps its id. A file of that name that the registry does not list can only be
    // what an import of this same profile left when it was interrupted: it is replaced.
    LearnerProfile added = contents.profile;
    std::error_code ec;
    // Profile id "ab12" gives "learning-ab12.db", staged as "learning-ab12.db.importing" in the
    // same folder.
    added.dbFile = "learning-" + added.id + ".db";
    const std::string target = storage.databasePath(added.dbFile);
    const std::string staging = target + kStagingSuffix;
    fs::create_directories(dataDir);
    try {
        writeDurably(staging, readFileBytes(copyPath));
        replaceDurably(staging, target);
        syncFolder(dataDir);
    } catch (...) {
        fs::remove(staging, ec);
        throw;
    }
    // Listed only once its database is in place: an interruption between the two leaves an
    // unlisted file, not an entry without a database.
    try {
        registry.add(added);
    } catch (...) {
        // Unlisted, the file would only be an orphan.
        fs::remove(target, ec);
        throw;
    }
    qCInfo(lcStorage).noquote() << "profile file added as" << QString::fromStdString(added.id);
    return ImportResult{ImportResult::Kind::added, added, {}};
}

} // namespace quillora

#include "data/database.h"

#include "data/durable_file.h"
#include "logic/file_names.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace quillora {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTables[] = {
    "CREATE TABLE IF NOT EXISTS learner (id TEXT PRIMARY KEY, full_name TEXT NOT NULL, phone TEXT NOT NULL, "
    "matricule TEXT NOT NULL, administration_id TEXT NOT NULL, region_id TEXT NOT NULL, gender TEXT, "
    "birth_date TEXT, job_title TEXT, created_at TEXT NOT NULL, synced INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS administrations (id TEXT PRIMARY KEY, name_fr TEXT NOT NULL, name_en TEXT "
    "NOT NULL, "
    "group_fr TEXT, group_en TEXT, version INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS regions (id TEXT PRIMARY KEY, name_fr TEXT NOT NULL, name_en TEXT NOT NULL, "
    "version INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS courses (id TEXT PRIMARY KEY, json TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS attempts (id TEXT PRIMARY KEY, learner_id TEXT NOT NULL, quiz_id TEXT NOT "
    "NULL, "
    "json TEXT NOT NULL, synced INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS progress (id TEXT PRIMARY KEY, learner_id TEXT NOT NULL, course_id TEXT NOT "
    "NULL, "
    "json TEXT NOT NULL, synced INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, learner_id TEXT NOT NULL, json TEXT NOT NULL, "
    "synced INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS staff_decisions (course_id TEXT PRIMARY KEY, "
    "certificate_approved INTEGER NOT NULL DEFAULT 0, withdrawn_by_staff INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS enrollments (id TEXT PRIMARY KEY, learner_id TEXT NOT NULL, "
    "course_id TEXT NOT NULL, json TEXT NOT NULL, synced INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS resources (id TEXT PRIMARY KEY, course_id TEXT NOT NULL, json TEXT NOT NULL, "
    "local_path TEXT, downloaded_at TEXT)",
    "CREATE TABLE IF NOT EXISTS placement_submissions (course_id TEXT PRIMARY KEY, learner_id TEXT NOT NULL, "
    "answers TEXT NOT NULL, submitted_at TEXT NOT NULL, synced INTEGER NOT NULL DEFAULT 0)",
};

constexpr const char* kAddedColumns[] = {
    "ALTER TABLE administrations ADD COLUMN group_fr TEXT",
    "ALTER TABLE administrations ADD COLUMN group_en TEXT",
    "ALTER TABLE learner ADD COLUMN gender TEXT",
    "ALTER TABLE learner ADD COLUMN birth_date TEXT",
    "ALTER TABLE learner ADD COLUMN job_title TEXT",
    // The attempt's percentage when the stored JSON holds it as an integer, else null; computed by
    // SQLite from the JSON, so that no writer (this version or an older one) can let it drift.
    "ALTER TABLE attempts ADD COLUMN percentage INTEGER GENERATED ALWAYS AS (CASE WHEN json_valid(json) AND "
    "json_type(json, '$.percentage') = 'integer' THEN json_extract(json, '$.percentage') END) VIRTUAL",
    // The times the dashboard's streak and study chart need, null where the stored JSON lacks
    // them or holds another type: the database computes the figures without the rows being read
    // into records, and the chart finds its recent sessions through the index below.
    "ALTER TABLE attempts ADD COLUMN finished_at TEXT GENERATED ALWAYS AS (CASE WHEN json_valid(json) AND "
    "json_type(json, '$.finishedAt') = 'text' THEN json_extract(json, '$.finishedAt') END) VIRTUAL",
    "ALTER TABLE sessions ADD COLUMN started_at TEXT GENERATED ALWAYS AS (CASE WHEN json_valid(json) AND "
    "json_type(json, '$.startedAt') = 'text' THEN json_extract(json, '$.startedAt') END) VIRTUAL",
    "ALTER TABLE sessions ADD COLUMN duration_sec INTEGER GENERATED ALWAYS AS (CASE WHEN json_valid(json) AND "
    "json_type(json, '$.durationSec') = 'integer' THEN json_extract(json, '$.durationSec') END) VIRTUAL",
};

// The course page and the contents panel read each quiz's best percentage at every opening, the
// dashboard the recent study time; the indexes find those rows without scanning a long history.
constexpr const char* kAddedIndexes[] = {
    "CREATE INDEX IF NOT EXISTS attempts_best_percentage ON attempts (learner_id, quiz_id, percentage)",
    "CREATE INDEX IF NOT EXISTS attempts_finished_at ON attempts (finished_at)",
    "CREATE INDEX IF NOT EXISTS sessions_started_at ON sessions (started_at, duration_sec)",
};

const char* const kCompanionSuffixes[] = {"-wal", "-journal", "-shm"};

// Moves a damaged file and its journal companions aside as one quarantined copy, replacing an
// older quarantined copy. The shared-memory index is rebuilt by SQLite and can simply go.
void quarantine(const std::string& path)
{
    const std::string aside = path + ".damaged";
    for (const char* suffix : kCompanionSuffixes)
        fs::remove(aside + suffix);
    fs::rename(path, aside);
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        if (fs::exists(path + suffix, ec))
            fs::rename(path + suffix, aside + suffix);
    }
    fs::remove(path + "-shm");
}

} // namespace

void applyLocalSchema(sqlite::Connection& db)
{
    for (const char* sql : kCreateTables)
        db.exec(sql);
    for (const char* sql : kAddedColumns) {
        try {
            db.exec(sql);
        } catch (const sqlite::Error& e) {
            if (std::string_view(e.what()).find("duplicate column name") == std::string_view::npos)
                throw;
        }
    }
    for (const char* sql : kAddedIndexes)
        db.exec(sql);
}

sqlite::Connection openDatabaseAtCurrentVersion(const std::string& path, const DatabaseOptions& options)
{
    sqlite::Connection db(path);
    db.exec("PRAGMA busy_timeout = " + std::to_string(options.busyTimeoutMs));
    // WAL lets the sync worker write while the interface reads; FULL makes a committed
    // transaction survive a power cut.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
    const std::int64_t version = db.queryInt("PRAGMA user_version").value_or(0);
    if (version != kSchemaVersion) {
        sqlite::Transaction tx(db, sqlite::Transaction::Kind::exclusive);
        if (version < kSchemaVersion)
            applyLocalSchema(db);
        db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        tx.commit();
    }
    return db;
}

sqlite::Connection openDatabaseForReading(const std::string& path, const DatabaseOptions& options)
{
    sqlite::Connection db(path, sqlite::Connection::Mode::readOnly);
    db.exec("PRAGMA busy_timeout = " + std::to_string(options.busyTimeoutMs));
    const std::int64_t version = db.queryInt("PRAGMA user_version").value_or(0);
    if (version != kSchemaVersion)
        throw sqlite::Error(SQLITE_CANTOPEN, "not a profile database at the current version: " + path);
    return db;
}

bool isDatabaseHealthy(sqlite::Connection& db)
{
    try {
        sqlite::Statement st = db.prepare("PRAGMA quick_check(1)");
        if (!st.step() || st.isNull(0))
            return false;
        std::string result = st.text(0);
        std::transform(result.begin(), result.end(), result.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return result == "ok";
    } catch (const sqlite::Error& e) {
        if (e.isDamage())
            return false;
        throw;
    }
}

namespace {

// The healthy database at `path`, or none when it is damaged; other failures are thrown.
std::optional<sqlite::Connection> openIfHealthy(const std::string& path, const DatabaseOptions& options)
{
    try {
        sqlite::Connection db = openDatabaseAtCurrentVersion(path, options);
        if (isDatabaseHealthy(db)) {
            // The check read every page of the file through the page cache; the pages it kept
            // would stay in memory for the whole session, most of them never read again.
            db.exec("PRAGMA shrink_memory");
            return db;
        }
        db.close();
    } catch (const sqlite::Error& e) {
        if (!e.isDamage())
            throw;
    }
    return std::nullopt;
}

} // namespace

void removeDatabaseFiles(const std::string& path)
{
    fs::remove(path);
    for (const char* suffix : kCompanionSuffixes)
        fs::remove(path + suffix);
}

sqlite::Connection openDatabaseWithRecovery(const std::string& path, const DatabaseOptions& options,
                                            const DamagedFileReplacement& replacement)
{
    if (auto db = openIfHealthy(path, options))
        return std::move(*db);
    quarantine(path);
    if (replacement && replacement(path)) {
        if (auto db = openIfHealthy(path, options))
            return std::move(*db);
        // A copy that fails too is only a copy: the original stays in quarantine.
        removeDatabaseFiles(path);
    }
    return openDatabaseAtCurrentVersion(path, options);
}

namespace {

std::string pathInDataDir(const std::string& dataDir, const std::string& fileName)
{
    if (!isPlainFileName(fileName))
        throw std::invalid_argument("database file name is not a plain file name: " + fileName);
    return (fs::path(dataDir) / fileName).string();
}

} // namespace

sqlite::Connection openAppDatabase(const std::string& dataDir, const std::string& fileName,
                                   const DatabaseOptions& options, const DamagedFileReplacement& replacement)
{
    createFoldersDurably(dataDir);
    return openDatabaseWithRecovery(pathInDataDir(dataDir, fileName), options, replacement);
}

void deleteAppDatabase(const std::string& dataDir, const std::string& fileName)
{
    removeDatabaseFiles(pathInDataDir(dataDir, fileName));
}

} // namespace quillora

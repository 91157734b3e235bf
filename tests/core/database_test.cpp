/*
 * Exercises opening, upgrading, recovering, reading and deleting profile databases on real SQLite
 * files, then the settings and cursors kept in them. The usual path is to write a file through a
 * raw connection or as raw bytes, let that handle go out of scope, reopen the path through one of
 * the opening functions, and check both the schema and what LearningRepository reads back. That
 * order matters: a handle left open could still hold a lock or unwritten data when the file is
 * reopened. Every test works in its own TempDir, so none depends on files left by another.
 */
#include "data/database.h"
#include "data/learning_repository.h"
#include "models/json_read.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

using namespace quillora;
using quillora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> columnsOf(sqlite::Connection& db, const std::string& table)
{
    std::vector<std::string> cols;
    auto st = db.prepare("SELECT name FROM pragma_table_info(?)");
    st.bind(1, table);
    while (st.step())
        cols.push_back(st.text(0));
    return cols;
}

// The steps SQLite plans for a query, one a line.
// A profile file as an older version wrote it: its attempts table (and what `more` adds), at the
// given schema version, so that the next opening migrates it.
void writeOlderProfile(const std::string& path, int version, const std::vector<std::string>& more)
{
    sqlite::Connection old(path);
    old.exec("CREATE TABLE attempts (id TEXT PRIMARY KEY, learner_id TEXT NOT NULL, quiz_id TEXT NOT NULL, "
             "json TEXT NOT NULL, synced INTEGER NOT NULL)");
    for (const std::string& sql : more)
        old.exec(sql);
    old.exec("PRAGMA user_version = " + std::to_string(version));
}

// Prepares the query behind EXPLAIN QUERY PLAN, so SQLite reports how it would run it instead of
// running it, and placeholders can stay unbound. Column 3 holds the readable detail, which names
// the index chosen; callers search the joined text for that name.
std::string queryPlan(sqlite::Connection& db, const std::string& sql)
{
    auto plan = db.prepare("EXPLAIN QUERY PLAN " + sql);
    std::string steps;
    while (plan.step())
        steps += plan.text(3) + "\n";
    return steps;
}

std::set<std::string> tablesOf(sqlite::Connection& db)
{
    std::set<std::string> names;
    auto st = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (st.step())
        names.insert(st.text(0));
    return names;
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(Database, NewFileHasCurrentSchema)
{
    TempDir dir;
    auto db = openAppDatabase(dir.path().string(), "learning.db");
    EXPECT_EQ(db.queryInt("PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(tablesOf(db),
              (std::set<std::string>{"learner", "administrations", "regions", "courses", "attempts",
                                     "progress", "sessions", "kv", "staff_decisions", "enrollments",
                                     "resources", "placement_submissions"}));
    // In a new file birth_date and job_title come before created_at, while an upgraded file has
    // them last. Statements on this table therefore have to name their columns instead of counting
    // on positions.
    EXPECT_EQ(
        columnsOf(db, "learner"),
        (std::vector<std::string>{"id", "full_name", "phone", "matricule", "administration_id", "region_id",
                                  "gender", "birth_date", "job_title", "created_at", "synced"}));
    EXPECT_EQ(columnsOf(db, "administrations"),
              (std::vector<std::string>{"id", "name_fr", "name_en", "group_fr", "group_en", "version"}));
    EXPECT_EQ(columnsOf(db, "resources"),
              (std::vector<std::string>{"id", "course_id", "json", "local_path", "downloaded_at"}));
    EXPECT_EQ(columnsOf(db, "placement_submissions"),
              (std::vector<std::string>{"course_id", "learner_id", "answers", "submitted_at", "synced"}));
    auto mode = db.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    EXPECT_EQ(db.queryInt("PRAGMA synchronous"), 2); // FULL
    EXPECT_TRUE(isDatabaseHealthy(db));
}

TEST(Database, OldFileGetsMissingColumnsAndKeepsRows)
{
    TempDir dir;
    const std::string path = dir.file("learning.db");
    {
        sqlite::Connection old(path);
        old.exec("CREATE TABLE learner (id TEXT PRIMARY KEY, full_name TEXT NOT NULL, phone TEXT NOT NULL, "
                 "matricule TEXT NOT NULL, administration_id TEXT NOT NULL, region_id TEXT NOT NULL, "
                 "gender TEXT, created_at TEXT NOT NULL, synced INTEGER NOT NULL)");
        old.exec("CREATE TABLE administrations (id TEXT PRIMARY KEY, name_fr TEXT NOT NULL, name_en TEXT NOT "
                 "NULL, "
                 "version INTEGER NOT NULL)");
        old.exec(
            "INSERT INTO learner VALUES ('u1','Awa','699','M1','a1','r1','f','2024-01-01T00:00:00.000Z',1)");
        old.exec("INSERT INTO administrations VALUES ('a1','Minfi','Minfi',3)");
        old.exec("PRAGMA user_version = 5");
    }
    auto db = openDatabaseWithRecovery(path);
    EXPECT_EQ(db.queryInt("PRAGMA user_version"), kSchemaVersion);
    // ALTER TABLE adds a column at the end, so the added ones follow synced here and follow
    // version in administrations below.
    EXPECT_EQ(
        columnsOf(db, "learner"),
        (std::vector<std::string>{"id", "full_name", "phone", "matricule", "administration_id", "region_id",
                                  "gender", "created_at", "synced", "birth_date", "job_title"}));
    EXPECT_EQ(columnsOf(db, "administrations"),
              (std::vector<std::string>{"id", "name_fr", "name_en", "version", "group_fr", "group_en"}));
    LearningRepository repo(db);
    const auto learner = repo.getCurrentLearner();
    ASSERT_TRUE(learner);
    EXPECT_EQ(learner->gender, "f");
    EXPECT_FALSE(learner->birthDate);
    EXPECT_EQ(repo.listAdministrations().at(0).version, 3);
    EXPECT_EQ(tablesOf(db).size(), 12u);
}

// A profile written before the best percentages were indexed: its attempts, however stored, get
// the indexed copy of their percentage, and the query reads the index instead of the JSON.
TEST(Database, AttemptsOfAnOlderFileGetTheirPercentageIndexed)
{
    TempDir dir;
    const std::string path = dir.file("learning.db");
    writeOlderProfile(path, 8,
                      {"INSERT INTO attempts VALUES ('a1','u','q1','{\"percentage\":70}',0), "
                       "('a2','u','q1','{\"percentage\":90}',0), ('a3','u','q2','{\"percentage\":90.0}',0), "
                       "('a4','u','q3','not json',0)"});
    auto db = openDatabaseWithRecovery(path);
    EXPECT_EQ(db.queryInt("PRAGMA user_version"), kSchemaVersion);
    auto st = db.prepare("SELECT id, percentage FROM attempts ORDER BY id");
    std::vector<std::optional<std::int64_t>> percentages;
    while (st.step())
        percentages.push_back(st.isNull(1) ? std::nullopt : std::optional(st.integer(1)));
    // 90.0 is not taken as an integer and broken JSON has no percentage, so a3 and a4 get NULL;
    // neither stops the upgrade or loses its row.
    EXPECT_EQ(percentages, (std::vector<std::optional<std::int64_t>>{70, 90, std::nullopt, std::nullopt}));
    LearningRepository repo(db);
    EXPECT_EQ(repo.bestPercentageByQuiz("u", {"q1"}), (BestPercentages{{"q1", 90}}));

    const std::string steps =
        queryPlan(db, "SELECT quiz_id, MAX(percentage) FROM attempts WHERE learner_id = ? GROUP BY quiz_id");
    EXPECT_NE(steps.find("attempts_best_percentage"), std::string::npos) << steps;
    EXPECT_TRUE(isDatabaseHealthy(db));
}

// The same for the times the dashboard aggregates: a file written before they were kept gets them,
// damaged rows count no day and no study time instead of failing, and the study chart reads only
// the recent sessions through the index.
TEST(Database, ActivityTimesOfAnOlderFileAreIndexedAndReadFromTheIndexes)
{
    TempDir dir;
    const std::string path = dir.file("learning.db");
    // Each damaged row has one flaw: a3 a numeric finishedAt, a4 no JSON, s3 a duration written as
    // text, s4 a zero duration, s5 an array in place of an object. Attempt a2 belongs to another
    // learner, v.
    writeOlderProfile(
        path, 9,
        {"CREATE TABLE sessions (id TEXT PRIMARY KEY, learner_id TEXT NOT NULL, json TEXT NOT NULL, "
         "synced INTEGER NOT NULL)",
         "INSERT INTO attempts VALUES ('a1','u','q1','{\"percentage\":70,\"finishedAt\":\"2024-05-16T10:00:00Z\"}',1), "
         "('a2','v','q1','{\"percentage\":95,\"finishedAt\":\"2024-05-14T10:00:00Z\"}',1), "
         "('a3','u','q2','{\"percentage\":20,\"finishedAt\":7}',1), ('a4','u','q1','not json',1)",
         "INSERT INTO sessions VALUES ('s1','u','{\"startedAt\":\"2024-05-16T08:00:00Z\",\"durationSec\":600}',1), "
         "('s2','u','{\"startedAt\":\"2024-05-01T08:00:00Z\",\"durationSec\":60}',1), "
         "('s3','u','{\"startedAt\":\"2024-05-17T08:00:00Z\",\"durationSec\":\"60\"}',1), "
         "('s4','u','{\"startedAt\":\"2024-05-17T09:00:00Z\",\"durationSec\":0}',1), ('s5','u','[]',1)"});
    auto db = openDatabaseWithRecovery(path);
    EXPECT_EQ(db.queryInt("PRAGMA user_version"), kSchemaVersion);
    LearningRepository repo(db);
    // Sorted first so that the check does not rely on the order returned. a1 and s1 share 16 May,
    // s3 and s4 share 17 May, and each day appears once. s3 and s4 count as active days despite
    // their durations, a2 adds 14 May though it is another learner's, and a3, a4 and s5 have no
    // readable time and add nothing.
    std::vector<std::string> days = repo.activityDays();
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (std::vector<std::string>{"2024-05-01", "2024-05-14", "2024-05-16", "2024-05-17"}));
    // From 2 May on, s2 is too early, s3's duration is text, s4's is zero and s5 has no start,
    // which leaves s1 with its 600 seconds.
    EXPECT_EQ(repo.studySpansSince("2024-05-02"), (std::vector<StudySpan>{{"2024-05-16T08:00:00Z", 600}}));
    EXPECT_EQ(repo.attemptedQuizIds("u"), (std::vector<std::string>{"q1", "q2"}));
    // The rewards count every learner's attempts; an unreadable percentage fails as reading it would.
    EXPECT_THROW(repo.bestPercentageByQuizOfAnyLearner(), DecodeError);
    // With a4 gone nothing unreadable is left: q1 takes 95 from v over 70 from u, and q2 takes 20.
    db.exec("DELETE FROM attempts WHERE id = 'a4'");
    EXPECT_EQ(repo.bestPercentageByQuizOfAnyLearner(), (BestPercentages{{"q1", 95}, {"q2", 20}}));

    // The study chart's days are found through the index, however long the history.
    const std::string steps =
        queryPlan(db, "SELECT started_at, duration_sec FROM sessions WHERE started_at >= ? AND duration_sec > 0");
    EXPECT_NE(steps.find("sessions_started_at"), std::string::npos) << steps;
}

TEST(Database, NewerVersionIsStampedWithoutSchemaStep)
{
    TempDir dir;
    const std::string path = dir.file("learning.db");
    {
        sqlite::Connection future(path);
        future.exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT)");
        future.exec("INSERT INTO kv VALUES ('ui.theme','dark')");
        future.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion + 1));
    }
    auto db = openDatabaseWithRecovery(path);
    // The stamp goes down to the current version, while the lone kv table shows that no table was
    // added and the setting survives.
    EXPECT_EQ(db.queryInt("PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(tablesOf(db), std::set<std::string>{"kv"});
    EXPECT_EQ(LearningRepository(db).getSetting("ui.theme"), "dark");
}

TEST(Database, RandomBytesAreQuarantinedAndReplaced)
{
    TempDir dir;
    const std::string path = dir.file("learning.db");
    // Each byte is computed from its position, so the content is the same at every run and can be
    // compared later. The first is 13, then 151, which is not the text an SQLite header starts
    // with.
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    writeBytes(path, garbage);

    auto db = openDatabaseWithRecovery(path);
    EXPECT_EQ(db.queryInt("PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(tablesOf(db).size(), 12u);
    ASSERT_TRUE(fs::exists(path + ".damaged"));
    std::ifstream kept(path + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

TEST(Database, FailedQuickCheckIsQuarantinedAndReplaced)
{
    TempDir dir;
    const std::string path = dir.file("learning.db");
    {
        // A valid header with a damaged table b-tree: opens fine, fails the quick check.
        sqlite::Connection db(path);
        // A rollback journal puts committed rows into the main file, where the damage is written
        // next; in WAL mode they could still sit in the companion file. The page size, for its
        // part, has to be set before the first table exists.
        db.exec("PRAGMA journal_mode = DELETE");
        db.exec("PRAGMA page_size = 1024");
        db.exec("CREATE TABLE t (x TEXT)");
        db.exec("CREATE INDEX ix ON t (x)");
        db.exec("BEGIN");
        for (int i = 0; i < 400; ++i)
            db.exec("INSERT INTO t VALUES ('" + std::string(60, static_cast<char>('a' + i % 26)) +
                    std::to_string(i) + "')");
        db.exec("COMMIT");
        db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    }
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        const auto size = fs::file_size(path);
        // Scribble over the middle pages (leaving page 1, the header and schema, intact).
        for (std::uintmax_t off = 3 * 1024; off + 64 < size; off += 1024) {
            f.seekp(static_cast<std::streamoff>(off + 8));
            // The length is given because the data contains a zero byte, at which a C string would
            // end.
            f.write("\x0d\xff\xff\xff\x00\x10\x22\x33", 8);
        }
    }
    {
        sqlite::Connection probe(path);
        EXPECT_FALSE(isDatabaseHealthy(probe));
    }
    auto db = openDatabaseWithRecovery(path);
    EXPECT_TRUE(isDatabaseHealthy(db));
    EXPECT_EQ(tablesOf(db).size(), 12u);
    EXPECT_TRUE(fs::exists(path + ".damaged"));
}

TEST(Database, LockedFileIsNeitherDeletedNorReplaced)
{
    TempDir dir;
    const std::string path = dir.file("learning.db");
    {
        auto db = openDatabaseWithRecovery(path);
        LearningRepository(db).setSetting("ui.theme", "dark");
    }
    // Another process holds an exclusive lock (for example a second copy of the application).
    sqlite::Connection holder(path);
    // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the exclusive locking
    // mode is what shuts them out as well.
    holder.exec("PRAGMA locking_mode = EXCLUSIVE");
    holder.exec("BEGIN EXCLUSIVE");
    holder.exec("UPDATE kv SET value = 'light'");

    try {
        openDatabaseWithRecovery(path, DatabaseOptions{.busyTimeoutMs = 50});
        FAIL() << "opening a locked file must fail";
    } catch (const sqlite::Error& e) {
        // A busy file must be told apart from a damaged one, because damage leads to the file
        // being set aside and replaced.
        EXPECT_FALSE(e.isDamage());
        EXPECT_TRUE(e.primaryCode() == SQLITE_BUSY || e.primaryCode() == SQLITE_LOCKED) << e.what();
    }
    // Rolling back undoes 'light', but the exclusive locking mode keeps the lock until the
    // connection closes, so both calls are needed before reopening.
    holder.exec("ROLLBACK");
    holder.close();
    EXPECT_FALSE(fs::exists(path + ".damaged"));
    auto db = openDatabaseWithRecovery(path);
    EXPECT_EQ(LearningRepository(db).getSetting("ui.theme"), "dark");
}

TEST(Database, DeleteRemovesFileAndCompanionsAndRefusesPaths)
{
    TempDir dir;
    {
        auto db = openAppDatabase(dir.path().string(), "learning-x.db");
        LearningRepository(db).setSetting("k", "v");
    }
    writeBytes(dir.file("learning-x.db-wal"), "stale");
    deleteAppDatabase(dir.path().string(), "learning-x.db");
    EXPECT_FALSE(fs::exists(dir.file("learning-x.db")));
    EXPECT_FALSE(fs::exists(dir.file("learning-x.db-wal")));
    // Each of these could name something other than a file directly in the directory: a parent, an
    // absolute path, nothing at all, a path with a backslash or one with a drive prefix.
    for (const char* bad : {"../learning.db", "/etc/passwd", "", "..", "a\\b.db", "C:x.db"})
        EXPECT_THROW(deleteAppDatabase(dir.path().string(), bad), std::invalid_argument) << bad;
}

// A read away from the interface thread may start after its profile was closed or forgotten: it
// must fail without creating a file or touching an old one's schema.
TEST(Database, ReadingConnectionsNeverCreateNorMigrate)
{
    TempDir dir;
    const std::string missing = dir.file("forgotten.db");
    EXPECT_THROW(openDatabaseForReading(missing), sqlite::Error);
    EXPECT_FALSE(fs::exists(missing));

    const std::string old = dir.file("old.db");
    {
        sqlite::Connection db(old);
        db.exec("CREATE TABLE learner (id TEXT)");
        db.exec("PRAGMA user_version = 2");
    }
    EXPECT_THROW(openDatabaseForReading(old), sqlite::Error);
    EXPECT_EQ(sqlite::Connection(old).queryInt("PRAGMA user_version"), 2);

    // The open profile writes through its own connection while the reader reads.
    const std::string current = dir.file("learning.db");
    sqlite::Connection writer = openDatabaseAtCurrentVersion(current);
    LearningRepository(writer).setSetting("k", "v");
    sqlite::Connection reader = openDatabaseForReading(current);
    EXPECT_EQ(LearningRepository(reader).getSetting("k"), "v");
    EXPECT_THROW(reader.exec("DELETE FROM kv"), sqlite::Error);
}

TEST(SettingsStore, SettingsAndCursors)
{
    TempDir dir;
    auto db = openAppDatabase(dir.path().string(), "learning.db");
    LearningRepository repo(db);
    EXPECT_FALSE(repo.getSetting("ui.lang"));
    repo.setSetting("ui.lang", "en");
    repo.setSetting("ui.lang", "fr");
    EXPECT_EQ(repo.getSetting("ui.lang"), "fr");
    db.exec("INSERT INTO kv VALUES ('nullValue', NULL)");
    EXPECT_FALSE(repo.getSetting("nullValue"));

    EXPECT_EQ(repo.getCursor("contentSince"), 0);
    repo.setCursor("contentSince", 1234567890123);
    EXPECT_EQ(repo.getCursor("contentSince"), 1234567890123);
    // Cursors share the storage of the settings, so a setting can put any text under a cursor's
    // key. Text that is not wholly an integer reads as 0, including 12abc, whose leading digits
    // are not accepted alone.
    for (const char* bad : {"abc", "12abc", "", "1.5"}) {
        repo.setSetting("adminSince", bad);
        EXPECT_EQ(repo.getCursor("adminSince"), 0) << bad;
    }
}

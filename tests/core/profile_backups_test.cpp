/*
 * Exercises backups of a SQLite database: taking one while the database is in use, keeping the
 * newest few, deciding when one is due, and putting one back after damage or on request. The
 * fixture seeds learning.db with attempt a1, and tests date their backups from its hand-moved
 * clock, so file names and ages are exact. Contents are judged by opening a file as a database and
 * comparing attempt ids. Tests that overwrite or replace learning.db close db first.
 */
#include "data/database.h"
#include "data/database_backup.h"
#include "data/learning_repository.h"
#include "data/profile_backups.h"

#include "support/repository_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quillora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ProfileBackupsTest : public quillora::testing::RepositoryTest {
protected:
    ProfileBackupsTest() : backups(dir.path().string())
    {
        repo.saveLearner(learner("L-1"));
        repo.saveAttempt(attempt("a1", "L-1", "q1"));
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const BackupEntry& e : backups.list("learning.db"))
            out.push_back(e.name);
        return out;
    }

    // Opens the file on a connection of its own, closed again on return, so it serves for a backup
    // as well as for learning.db once db is closed.
    static std::set<std::string> attemptIds(const std::string& path)
    {
        sqlite::Connection db(path);
        std::set<std::string> ids;
        for (const Attempt& a : LearningRepository(db).listAllAttempts())
            ids.insert(a.id);
        return ids;
    }

    // Replaces the whole file with 8192 bytes that carry no SQLite header. Merely emptying it
    // would not do, since SQLite opens a zero-length file as a valid empty database.
    void damage(const std::string& path)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    }

    ProfileBackups backups;
};

TEST_F(ProfileBackupsTest, ABackupOfADatabaseInUseStandsAloneWithEveryCommittedRecord)
{
    // The attempt sits in the write-ahead log, not yet in the main file: a file copy would miss it.
    sqlite::Connection reader(dir.file("learning.db"));
    reader.exec("BEGIN");
    // BEGIN alone takes no lock; this first read opens the snapshot. While it stays open, no
    // checkpoint can move later commits into the main file, so a2 remains in the log.
    reader.queryInt("SELECT COUNT(*) FROM attempts");
    repo.saveAttempt(attempt("a2", "L-1", "q1"));
    ASSERT_GT(fs::file_size(dir.file("learning.db-wal")), 0u);

    const BackupEntry entry = backups.take(db, "learning.db", clock.now());
    reader.exec("COMMIT");

    EXPECT_EQ(entry.name, "2024-05-17T09-00-00.000Z.db");
    EXPECT_EQ(entry.path, (dir.path() / "backups" / "learning" / entry.name).string());
    EXPECT_EQ(entry.sizeBytes, fs::file_size(entry.path));
    EXPECT_FALSE(fs::exists(entry.path + "-wal"));
    EXPECT_TRUE(isHealthyDatabaseFile(entry.path));
    EXPECT_EQ(attemptIds(entry.path), (std::set<std::string>{"a1", "a2"}));
    sqlite::Connection copy(entry.path);
    EXPECT_EQ(copy.queryInt("PRAGMA user_version"), kSchemaVersion);
    // WAL mode is recorded in the database file itself, so a plain copy would report "wal" here.
    // "delete" means the backup needs no log file beside it.
    sqlite::Statement mode = copy.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "delete");
}

TEST_F(ProfileBackupsTest, KeepsTheSevenNewestPerProfileAndIgnoresOtherFiles)
{
    // Nine daily backups, 17 to 25 May; the limit of seven drops the 17th and 18th, leaving the
    // 25th first and the 19th last.
    for (int day = 0; day < 9; ++day) {
        backups.take(db, "learning.db", clock.now());
        clock.advance(24h);
    }
    backups.take(db, "learning-other.db", clock.now());
    std::ofstream(dir.file("backups/learning/notes.txt")) << "not a backup";

    const std::vector<BackupEntry> kept = backups.list("learning.db");
    ASSERT_EQ(kept.size(), ProfileBackups::kKept);
    EXPECT_EQ(kept.front().name, "2024-05-25T09-00-00.000Z.db");
    EXPECT_EQ(kept.back().name, "2024-05-19T09-00-00.000Z.db");
    EXPECT_EQ(backups.list("learning-other.db").size(), 1u);
    EXPECT_TRUE(fs::exists(dir.file("backups/learning/notes.txt")));

    backups.removeAll("learning.db");
    EXPECT_TRUE(backups.list("learning.db").empty());
    EXPECT_EQ(backups.list("learning-other.db").size(), 1u);
}

TEST_F(ProfileBackupsTest, AFailedBackupLeavesTheEarlierOnesAsTheyWere)
{
    backups.take(db, "learning.db", clock.now());
    clock.advance(24h);
    // Something already stands where the new backup would go.
    fs::create_directories(dir.path() / "backups" / "learning" / backupFileName(clock.now()) / "x");

    // The clock has not moved since the folder was made, so take aims at that very name. The entry
    // x keeps the folder from being empty, so a plain remove cannot clear it either.
    EXPECT_ANY_THROW(backups.take(db, "learning.db", clock.now()));
    EXPECT_EQ(names(), std::vector<std::string>{"2024-05-17T09-00-00.000Z.db"});
    EXPECT_TRUE(isHealthyDatabaseFile(backups.list("learning.db").front().path));
    for (const auto& item : fs::directory_iterator(dir.path() / "backups" / "learning"))
        EXPECT_EQ(item.path().string().find(".part"), std::string::npos) << item.path();
}

TEST_F(ProfileBackupsTest, IsDueOncePerDayEitherWayOfTheClock)
{
    EXPECT_TRUE(backups.isDue("learning.db", clock.now()));
    backups.take(db, "learning.db", clock.now());
    const TimePoint taken = clock.now();
    struct Case {
        std::chrono::hours offset;
        bool due;
    };
    // The distance from the last backup counts in both directions. With a clock set back by a day
    // or more, a backup dated in the future would otherwise hold off new ones until the clock
    // caught up.
    for (const Case& c : {Case{0h, false}, Case{23h, false}, Case{24h, true}, Case{-23h, false}, Case{-24h, true}})
        EXPECT_EQ(backups.isDue("learning.db", taken + c.offset), c.due) << c.offset.count() << " h";
}

TEST_F(ProfileBackupsTest, ADamagedDatabaseIsReplacedByTheNewestHealthyBackup)
{
    backups.take(db, "learning.db", clock.now()); // holds a1
    clock.advance(24h);
    repo.saveAttempt(attempt("a2", "L-1", "q1"));
    const BackupEntry newest = backups.take(db, "learning.db", clock.now()); // holds a1, a2
    clock.advance(24h);
    // The most recent backup by date, but overwritten on the next line, so the restore has to pass
    // over it and settle on the one before.
    const BackupEntry broken = backups.take(db, "learning.db", clock.now());
    damage(broken.path);
    db.close();
    damage(dir.file("learning.db"));

    std::optional<BackupEntry> restored;
    // The callback gets the path to fill and reports whether a backup was put there. Finding a2
    // afterwards shows that the second backup was used and not the first, which holds only a1.
    sqlite::Connection reopened =
        openDatabaseWithRecovery(dir.file("learning.db"), {}, [&](const std::string& path) {
            restored = backups.restoreNewestHealthy("learning.db", path);
            return restored.has_value();
        });

    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name, newest.name);
    EXPECT_TRUE(fs::exists(dir.file("learning.db.damaged")));
    std::set<std::string> ids;
    for (const Attempt& a : LearningRepository(reopened).listAllAttempts())
        ids.insert(a.id);
    EXPECT_EQ(ids, (std::set<std::string>{"a1", "a2"}));
}

TEST_F(ProfileBackupsTest, WithoutAUsableBackupADamagedDatabaseStartsEmpty)
{
    const BackupEntry broken = backups.take(db, "learning.db", clock.now());
    damage(broken.path);
    db.close();
    damage(dir.file("learning.db"));

    bool asked = false;
    // The only backup is damaged too, so the callback returns false and the database opens healthy
    // but without a learner.
    sqlite::Connection reopened = openDatabaseWithRecovery(dir.file("learning.db"), {}, [&](const std::string& path) {
        asked = true;
        return backups.restoreNewestHealthy("learning.db", path).has_value();
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(isDatabaseHealthy(reopened));
    EXPECT_FALSE(LearningRepository(reopened).getCurrentLearner());
}

TEST_F(ProfileBackupsTest, RestoringKeepsThePresentStateAsABackupEvenWhenTheChosenOneIsTheOldest)
{
    // Fills the quota exactly, so one more backup makes the oldest the next to be dropped.
    for (int day = 0; day < 7; ++day) {
        backups.take(db, "learning.db", clock.now());
        clock.advance(24h);
    }
    const std::string oldest = backups.list("learning.db").back().name;
    repo.saveAttempt(attempt("a-today", "L-1", "q1"));
    db.close();

    // Saving the present state adds an eighth backup, which pushes out the very one being
    // restored. Its content must still reach learning.db: a1 alone, while the newest backup keeps
    // a-today.
    const BackupEntry restored = backups.restore("learning.db", oldest, dir.file("learning.db"), clock.now());

    EXPECT_EQ(restored.name, oldest);
    EXPECT_EQ(attemptIds(dir.file("learning.db")), std::set<std::string>{"a1"});
    const std::vector<BackupEntry> after = backups.list("learning.db");
    ASSERT_EQ(after.size(), ProfileBackups::kKept);
    EXPECT_EQ(attemptIds(after.front().path), (std::set<std::string>{"a1", "a-today"}));
    EXPECT_THROW(backups.restore("learning.db", "2020-01-01T00-00-00.000Z.db", dir.file("learning.db"), clock.now()),
                 std::invalid_argument);
    EXPECT_THROW(backups.folderFor("../elsewhere.db"), std::invalid_argument);
}

TEST(BackupFileNames, ReadBackTheMomentTheyWereMadeFrom)
{
    const TimePoint t = TimePoint{std::chrono::sys_days{std::chrono::year{2026} / 3 / 5}} + 14h + 7min + 9s + 120ms;
    EXPECT_EQ(backupFileName(t), "2026-03-05T14-07-09.120Z.db");
    EXPECT_EQ(backupTimeFromName(backupFileName(t)), t);
    // Only the exact form reads back: a name still ending in .part or written with colons gives no
    // time.
    for (const char* other : {"notes.txt", "2026-03-05T14-07-09.120Z.db.part", "2026-03-05T14:07:09.120Z.db", ""})
        EXPECT_FALSE(backupTimeFromName(other)) << other;
}

} // namespace
} // namespace quillora

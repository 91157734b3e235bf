// Kills `quillora-cli backup`, `export` and `import` with SIGKILL at random moments and checks,
// after each kill, that the data folder is as before the command or as after it: the profile's
// database healthy with every record, each backup and each profile file either whole or absent,
// the registry listing the imported profile only with all its records.

#include "data/database.h"
#include "data/database_backup.h"
#include "data/learning_repository.h"
#include "data/profile_backups.h"
#include "data/profile_registry.h"

#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>

using namespace quillora;
namespace s = quillora::test::samples;
namespace fs = std::filesystem;

namespace {

// The same id registers the profile, picks it on the command line and reappears in the name of the
// database that an import into an empty folder creates.
constexpr const char* kProfileId = "0b9a8a5e-1f51-4f7e-9d8e-7a64c3f1d2a0";
constexpr const char* kLearner = "L-crash";
// Sets how long each command runs and so how wide the range of kill moments is; a small value
// would let most runs end before their kill.
constexpr int kAttempts = 20000;

// Takes a tenth of the requested kills, since each round here prepares a whole folder: 1000 gives
// 100, 25 gives 2, and 5 gives 0, which is raised to 1. Unset or empty gives 6.
int killsWanted()
{
    const char* value = std::getenv("QUILLORA_CRASH_KILLS");
    return value && *value ? std::max(1, std::atoi(value) / 10) : 6;
}

std::mt19937 seeded()
{
    const char* value = std::getenv("QUILLORA_CRASH_SEED");
    // A seed of 0 set in the environment is used as it is; only an unset or empty variable draws a
    // random one.
    unsigned seed = value && *value ? static_cast<unsigned>(std::atoi(value)) : std::random_device{}();
    std::cout << "[ crash    ] seed " << seed << " (QUILLORA_CRASH_SEED to repeat)\n";
    return std::mt19937(seed);
}

// Reads a database directly, without the recovery of openAppDatabase, so that damage shows up as a
// failed check instead of being repaired first. The health check does not stop the test; the ids
// are still read and compared by the caller.
std::set<std::string> attemptIds(const std::string& path)
{
    sqlite::Connection db(path);
    EXPECT_TRUE(isDatabaseHealthy(db)) << path;
    std::set<std::string> ids;
    sqlite::Statement st = db.prepare("SELECT id FROM attempts");
    while (st.step())
        ids.insert(st.text(0));
    return ids;
}

// A registered profile whose database is large enough for a backup to take a while.
std::set<std::string> writeProfile(const fs::path& folder, const std::string& prefix)
{
    {
        sqlite::Connection db = openAppDatabase(folder.string(), "learning.db");
        db.exec("PRAGMA synchronous = OFF"); // setting up only
        LearningRepository repo(db);
        repo.saveLearner(Learner::fromJson(s::learner(kLearner, false, "")));
        // One transaction around all the saves avoids paying for a commit per record.
        sqlite::Transaction tx(db);
        for (int i = 0; i < kAttempts; ++i)
            repo.saveAttempt(Attempt::fromJson(s::attempt(prefix + std::to_string(i), kLearner)));
        tx.commit();
    }
    // The commands are given a profile id, not a file, so the profile has to be in the registry.
    // Its dbFile is relative to the folder, which lets copies of the folder work elsewhere.
    ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(folder.string()));
    LearnerProfile profile;
    profile.id = kProfileId;
    profile.dbFile = "learning.db";
    registry.remember(profile.withLearner(Learner::fromJson(s::learner(kLearner, false, "")),
                                          SystemClock::instance().now()));
    // The expected set is read back from the file, after the writing connection's scope has ended,
    // so later comparisons rest on what was really stored.
    return attemptIds((folder / "learning.db").string());
}

void startCli(QProcess& process, const fs::path& folder, const QStringList& command)
{
    // Merging the channels puts error output into the readAll() that failure messages print.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(QUILLORA_CLI_PATH),
                  QStringList{QStringLiteral("--data-dir"), QString::fromStdString(folder.string()),
                              QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:9")} +
                      command);
}

int runToTheEnd(const fs::path& folder, const QStringList& command)
{
    QProcess process;
    startCli(process, folder, command);
    process.waitForFinished(600000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        std::cout << process.readAll().toStdString();
    // A crash becomes -1, so it cannot pass for an exit code of 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Runs the command once to its end to learn how long it takes; then `check` runs after each
// of the kills spread over that span (or after a run that ended first).
template <typename Prepare, typename Check>
void killAtRandomMoments(const char* what, const QStringList& command, Prepare prepare, Check check)
{
    // Each call seeds its own generator, so with a fixed seed two series in one test draw from the
    // same sequence.
    std::mt19937 random = seeded();
    qint64 span = 0;
    {
        quillora::testing::TempDir calibration;
        const fs::path folder = prepare(calibration);
        QElapsedTimer clock;
        clock.start();
        // ASSERT leaves only this function; the calling test goes on with its next statement.
        ASSERT_EQ(runToTheEnd(folder, command), 0);
        span = clock.elapsed();
        check(folder, true);
    }
    int kills = 0;
    int completed = 0;
    // Runs that end before their kill do not count, so the loop goes on until enough kills have
    // landed. The first failure stops it.
    while (kills < killsWanted() && !::testing::Test::HasFailure()) {
        quillora::testing::TempDir round;
        const fs::path folder = prepare(round);
        QProcess process;
        startCli(process, folder, command);
        // The delay counts from a started process; otherwise a short one could expire before the
        // command was running.
        ASSERT_TRUE(process.waitForStarted(30000));
        const int delay = std::uniform_int_distribution<int>(0, static_cast<int>(span))(random);
        // The wait is both timer and detector: true means the command ended within the delay,
        // false means it is still running and can be killed.
        if (process.waitForFinished(delay)) {
            ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
            ++completed;
            check(folder, true);
            continue;
        }
        process.kill();
        // The process must be gone before the check opens the files it was writing.
        process.waitForFinished(30000);
        ++kills;
        check(folder, false);
    }
    std::cout << "[ crash    ] " << what << ": " << kills << " kills, " << completed
              << " runs completed, a whole run takes about " << span << " ms\n";
}

// Holds the prepared folder and the ids stored in it. Each test builds its own source, and the
// killed commands work on copies, so `records` stays the reference for every round.
class TransferCrash : public ::testing::Test {
protected:
    TransferCrash() { records = writeProfile(source.path(), "a"); }

    // A copy of the prepared profile in `dir`.
    fs::path copyOfSource(const quillora::testing::TempDir& dir) const
    {
        fs::copy(source.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return dir.path();
    }

    quillora::testing::TempDir source;
    std::set<std::string> records;
};

TEST_F(TransferCrash, ABackupKilledLeavesTheProfileAndEveryListedBackupWhole)
{
    killAtRandomMoments(
        "backup", {QStringLiteral("backup"), QString::fromLatin1(kProfileId)},
        [this](const quillora::testing::TempDir& dir) { return copyOfSource(dir); },
        [this](const fs::path& folder, bool ended) {
            EXPECT_EQ(attemptIds((folder / "learning.db").string()), records);
            const std::vector<BackupEntry> backups = ProfileBackups(folder.string()).list("learning.db");
            // Each round starts from a fresh copy and runs one backup, so a kill leaves none or
            // one, and a completed run exactly one.
            EXPECT_LE(backups.size(), 1u);
            if (ended) {
                EXPECT_EQ(backups.size(), 1u);
            }
            for (const BackupEntry& b : backups)
                EXPECT_EQ(attemptIds(b.path), records) << b.name;
        });
}

TEST_F(TransferCrash, AnExportKilledLeavesNoFileOrAWholeOne)
{
    quillora::testing::TempDir stick;
    const fs::path file = stick.path() / "profile.quillora";
    const fs::path elsewhere = stick.path() / "check";
    killAtRandomMoments(
        "export", {QStringLiteral("export"), QString::fromLatin1(kProfileId), QString::fromStdString(file.string())},
        [&](const quillora::testing::TempDir& dir) {
            // The file lies outside the round's folder and outlives it; left in place, an earlier
            // export would pass for this round's result.
            fs::remove(file);
            return copyOfSource(dir);
        },
        [&](const fs::path& folder, bool ended) {
            EXPECT_EQ(attemptIds((folder / "learning.db").string()), records);
            EXPECT_TRUE(!ended || fs::exists(file));
            if (!fs::exists(file))
                return;
            // A file that is there is whole: it imports with every record.
            fs::remove_all(elsewhere);
            // An empty folder makes the import add the profile instead of merging it into one left
            // by the previous check.
            fs::create_directories(elsewhere);
            ASSERT_EQ(runToTheEnd(elsewhere, {QStringLiteral("import"), QString::fromStdString(file.string())}), 0);
            EXPECT_EQ(attemptIds((elsewhere / ("learning-" + std::string(kProfileId) + ".db")).string()), records);
        });
}

TEST_F(TransferCrash, AnImportKilledAddsOrMergesAllOrNothing)
{
    // The file carries the records of the source and some of its own; the computer that
    // receives it holds the same learner with records of its own.
    quillora::testing::TempDir stick;
    const fs::path file = stick.path() / "profile.quillora";
    {
        quillora::testing::TempDir other;
        copyOfSource(other);
        {
            // This scope ends before the export starts, so the other process finds the extra
            // records committed and the connection gone.
            sqlite::Connection db((other.path() / "learning.db").string());
            LearningRepository repo(db);
            sqlite::Transaction tx(db);
            for (int i = 0; i < 2000; ++i)
                repo.saveAttempt(Attempt::fromJson(s::attempt("there-" + std::to_string(i), kLearner)));
            tx.commit();
        }
        ASSERT_EQ(runToTheEnd(other.path(), {QStringLiteral("export"), QString::fromLatin1(kProfileId),
                                             QString::fromStdString(file.string())}),
                  0);
    }
    // What the file holds is learned by importing it into an empty folder. EXPECT is used because
    // ASSERT cannot return from a lambda that yields a value.
    const std::set<std::string> fromFile = [&] {
        quillora::testing::TempDir probe;
        EXPECT_EQ(runToTheEnd(probe.path(), {QStringLiteral("import"), QString::fromStdString(file.string())}), 0);
        return attemptIds((probe.path() / ("learning-" + std::string(kProfileId) + ".db")).string());
    }();
    std::set<std::string> united = records;
    united.insert(fromFile.begin(), fromFile.end());
    // If the file brought nothing new, the states before and after a merge would be equal and the
    // check below could not tell them apart.
    ASSERT_GT(united.size(), records.size());

    const QStringList import{QStringLiteral("import"), QString::fromStdString(file.string())};
    killAtRandomMoments(
        "import, merged", import, [this](const quillora::testing::TempDir& dir) { return copyOfSource(dir); },
        [&](const fs::path& folder, bool ended) {
            const std::set<std::string> now = attemptIds((folder / "learning.db").string());
            // With 20000 records before and 2000 more in the file, a killed merge must show 20000
            // or 22000, never a number between.
            EXPECT_TRUE(now == records || now == united) << now.size() << " records";
            EXPECT_TRUE(!ended || now == united);
        });
    killAtRandomMoments(
        "import, added", import, [](const quillora::testing::TempDir& dir) { return dir.path(); },
        [&](const fs::path& folder, bool ended) {
            const ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(folder.string()));
            const auto listed = registry.byId(kProfileId);
            // After a kill the profile may be unlisted, and then nothing more is checked; once
            // listed, its database must hold every record of the file.
            EXPECT_TRUE(!ended || listed);
            if (listed) {
                EXPECT_EQ(attemptIds((folder / listed->dbFile).string()), fromFile);
            }
        });
}

} // namespace

// Kills a synchronisation and a writer with SIGKILL at random moments and checks, after each kill,
// that the profile reopens healthy with every committed record once and no cursor or synced flag
// ahead of what it stands for. The number of kills per case comes from QUILLORA_CRASH_KILLS (a short
// series by default; the full series is run by hand with 1000); QUILLORA_CRASH_SEED fixes the
// moments for a rerun.

#include "data/database.h"
#include "data/learning_repository.h"

#include "support/fake_programme_server.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

using namespace quillora;
using namespace quillora::test;
namespace s = quillora::test::samples;
namespace fs = std::filesystem;

namespace {

int settingFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

std::mt19937 seededGenerator()
{
    unsigned seed = static_cast<unsigned>(settingFromEnvironment("QUILLORA_CRASH_SEED", 0));
    if (seed == 0)
        seed = std::random_device{}();
    std::cout << "[ crash    ] seed " << seed << " (QUILLORA_CRASH_SEED to repeat)\n";
    return std::mt19937(seed);
}

// The ids and synced flags of one table.
std::map<std::string, bool> rows(sqlite::Connection& db, const std::string& table)
{
    std::map<std::string, bool> out;
    sqlite::Statement st = db.prepare("SELECT id, synced FROM " + table);
    while (st.step())
        out[st.text(0)] = st.integer(1) != 0;
    return out;
}

std::set<std::string> ids(sqlite::Connection& db, const std::string& table)
{
    std::set<std::string> out;
    sqlite::Statement st = db.prepare("SELECT id FROM " + table);
    while (st.step())
        out.insert(st.text(0));
    return out;
}

std::int64_t rowCount(sqlite::Connection& db, const std::string& table)
{
    return db.queryInt("SELECT COUNT(*) FROM " + table).value_or(-1);
}

// Opens the file as it is, without the recovery that would move a damaged file aside.
sqlite::Connection reopen(const std::string& path)
{
    sqlite::Connection db(path);
    EXPECT_TRUE(isDatabaseHealthy(db)) << path << " fails the quick check";
    return db;
}

struct Kills {
    int killed = 0;
    int completedRuns = 0;
    std::int64_t recordsChecked = 0;
    std::int64_t lost = 0;
    std::int64_t duplicated = 0;

    void print(const char* what) const
    {
        std::cout << "[ crash    ] " << what << ": " << killed << " kills, " << completedRuns
                  << " runs completed, " << recordsChecked << " records checked, " << lost << " lost, "
                  << duplicated << " duplicated\n";
    }
};

// ---- Killed during synchronisation ----------------------------------------------------------

constexpr const char* kLearner = "L-crash";

// A programme large enough that pulling it takes a while, published by version.
struct Programme {
    std::map<std::string, std::int64_t> administrations, regions, courses, resources;

    static Programme large()
    {
        Programme p;
        for (int i = 1; i <= 60; ++i)
            p.administrations["adm-" + std::to_string(i)] = i;
        for (int i = 1; i <= 12; ++i)
            p.regions["reg-" + std::to_string(i)] = i;
        for (int i = 1; i <= 300; ++i)
            p.courses["c-" + std::to_string(i)] = i;
        for (int i = 1; i <= 400; ++i)
            p.resources["r-" + std::to_string(i)] = i;
        return p;
    }

    void publishOn(FakeProgrammeServer& server) const
    {
        const std::string text(3000, 'x');
        for (const auto& [id, v] : administrations)
            server.putAdministration(s::administration(id, v));
        for (const auto& [id, v] : regions)
            server.putRegion(s::region(id, v));
        for (const auto& [id, v] : courses) {
            Json course = s::course(id, v);
            for (int l = 2; l <= 8; ++l)
                course["lessons"].push_back(Json{{"id", id + "-l" + std::to_string(l)},
                                                 {"title", s::text("Leçon")},
                                                 {"body", s::text("<p>" + text + "</p>")},
                                                 {"imageRefs", Json::array()}});
            server.putCourse(std::move(course));
        }
        for (const auto& [id, v] : resources)
            server.putResource(s::resource(id, "c-" + std::to_string(v % 300 + 1), v));
    }
};

constexpr const char* kActivityTables[] = {"attempts", "progress", "sessions", "enrollments"};

using IdsByTable = std::map<std::string, std::set<std::string>>;

// The learner's unsynced work: thousands of records of every kind.
struct Work {
    IdsByTable required; // written before any run: never missing
    IdsByTable allowed;  // what a completed run leaves (opening the profile adds enrolments)

    void writeInto(const std::string& dataDir)
    {
        sqlite::Connection db = openAppDatabase(dataDir, "learning.db");
        db.exec("PRAGMA synchronous = OFF"); // setting up only
        LearningRepository repo(db);
        repo.saveLearner(Learner::fromJson(s::learner(kLearner, false, "")));
        for (int i = 0; i < 1500; ++i) {
            const std::string id = "a-" + std::to_string(i);
            repo.saveAttempt(Attempt::fromJson(s::attempt(id, kLearner)));
        }
        for (int i = 0; i < 800; ++i) {
            const std::string id = "p-" + std::to_string(i);
            repo.saveProgress(Progress::fromJson(s::progress(id, kLearner, "c-" + std::to_string(i % 300 + 1))));
        }
        for (int i = 0; i < 1500; ++i) {
            Session session;
            session.id = "s-" + std::to_string(i);
            session.learnerId = kLearner;
            session.startedAt = "2024-02-01T10:00:00.000Z";
            session.durationSec = 60;
            repo.saveSession(session);
        }
        for (int i = 1; i <= 40; ++i)
            repo.enroll(kLearner, "c-" + std::to_string(i));
        for (const char* table : kActivityTables)
            required[table] = ids(db, table);
        allowed = required;
    }

    void allowWhatACompletedRunLeft(const std::string& dbPath)
    {
        sqlite::Connection db(dbPath);
        for (const char* table : kActivityTables)
            allowed[table] = ids(db, table);
    }

    std::size_t allowedSize() const
    {
        std::size_t n = 0;
        for (const auto& [table, set] : allowed)
            n += set.size();
        return n;
    }
};

class SyncRound {
public:
    SyncRound(const Programme& programme, const Work& work, const fs::path& templateDb)
        : programme_(programme), work_(work)
    {
        programme.publishOn(server_);
        fs::copy_file(templateDb, dir_.path() / "learning.db");
    }

    QString dataDir() const { return QString::fromStdString(dir_.path().string()); }
    std::string dbPath() const { return (dir_.path() / "learning.db").string(); }

    void start(QProcess& process) const
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(QUILLORA_CLI_PATH),
                      {QStringLiteral("--data-dir"), dataDir(), QStringLiteral("--server"), server_.url(),
                       QStringLiteral("sync")});
    }

    // Runs `quillora-cli sync` to its end; its exit code.
    int runToTheEnd() const
    {
        QProcess process;
        start(process);
        process.waitForFinished(600000);
        const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        if (code != 0)
            std::cout << process.readAll().toStdString();
        return code;
    }

    // What a profile left by a killed run must show.
    void checkConsistent(Kills& tally) const
    {
        sqlite::Connection db = reopen(dbPath());
        const std::vector<std::string> uploaded = server_.uploadedIds();
        const std::set<std::string> onServer(uploaded.begin(), uploaded.end());

        for (const char* table : kActivityTables) {
            const std::map<std::string, bool> present = rows(db, table);
            const std::int64_t count = rowCount(db, table);
            // What was there before must still be there: the work written beforehand and whatever
            // an earlier run committed (enrolments made when the profile opened).
            std::set<std::string> expected = work_.required.at(table);
            expected.insert(seen_[table].begin(), seen_[table].end());
            tally.recordsChecked += static_cast<std::int64_t>(present.size());
            tally.duplicated += count - static_cast<std::int64_t>(present.size());
            for (const std::string& id : expected)
                if (!present.count(id)) {
                    ++tally.lost;
                    ADD_FAILURE() << table << " " << id << " is missing";
                }
            for (const auto& [id, synced] : present) {
                EXPECT_TRUE(work_.allowed.at(table).count(id)) << table << " " << id << " appeared from nowhere";
                EXPECT_TRUE(!synced || onServer.count(id)) << table << " " << id << " flagged synced, never sent";
                seen_[table].insert(id);
            }
        }
        EXPECT_EQ(ids(db, "learner"), std::set<std::string>{kLearner});

        // A cursor says "everything up to this version is here".
        const std::tuple<const char*, const char*, const std::map<std::string, std::int64_t>*> cursors[] = {
            {"adminSince", "administrations", &programme_.administrations},
            {"regionSince", "regions", &programme_.regions},
            {"contentSince", "courses", &programme_.courses},
            {"resourceSince", "resources", &programme_.resources}};
        LearningRepository repo(db);
        for (const auto& [key, table, published] : cursors) {
            const std::int64_t cursor = repo.getCursor(key);
            const std::set<std::string> stored = ids(db, table);
            for (const auto& [id, version] : *published) {
                if (version <= cursor) {
                    EXPECT_TRUE(stored.count(id)) << key << " = " << cursor << " but " << id << " is missing";
                }
            }
        }
    }

    // What a profile must show after a run that completed.
    void checkComplete() const
    {
        sqlite::Connection db = reopen(dbPath());
        LearningRepository repo(db);
        EXPECT_EQ(repo.getUnsynced().total(), 0u);
        const std::vector<std::string> uploaded = server_.uploadedIds();
        const std::set<std::string> onServer(uploaded.begin(), uploaded.end());
        for (const char* table : kActivityTables) {
            EXPECT_EQ(ids(db, table), work_.allowed.at(table)) << table;
            for (const std::string& id : work_.allowed.at(table))
                EXPECT_TRUE(onServer.count(id)) << id << " never reached the server";
        }
        EXPECT_EQ(onServer.size(), work_.allowedSize()) << "the server holds records the profile does not";
        EXPECT_EQ(repo.getCursor("contentSince"), static_cast<std::int64_t>(programme_.courses.size()));
        EXPECT_EQ(repo.getCursor("resourceSince"), static_cast<std::int64_t>(programme_.resources.size()));
    }

private:
    const Programme& programme_;
    const Work& work_;
    quillora::testing::TempDir dir_;
    FakeProgrammeServer server_;
    mutable IdsByTable seen_;
};

TEST(CrashConsistency, SynchronisationKilledAtRandomMomentsLosesAndDuplicatesNothing)
{
    const int wanted = settingFromEnvironment("QUILLORA_CRASH_KILLS", 12);
    std::mt19937 random = seededGenerator();
    const Programme programme = Programme::large();
    quillora::testing::TempDir templateDir;
    Work work;
    work.writeInto(templateDir.path().string());
    const fs::path templateDb = templateDir.path() / "learning.db";

    // One clean run sets the span over which the kills are spread.
    qint64 span = 0;
    {
        SyncRound calibration(programme, work, templateDb);
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(calibration.runToTheEnd(), 0);
        span = clock.elapsed();
        work.allowWhatACompletedRunLeft(calibration.dbPath());
        calibration.checkComplete();
    }
    std::cout << "[ crash    ] a whole synchronisation takes about " << span << " ms\n";

    Kills tally;
    auto round = std::make_unique<SyncRound>(programme, work, templateDb);
    while (tally.killed < wanted && !::testing::Test::HasFailure()) {
        QProcess process;
        round->start(process);
        const int delay = std::uniform_int_distribution<int>(0, static_cast<int>(span))(random);
        if (process.waitForFinished(delay)) {
            // The run ended before its kill: the round is over; the next one starts afresh.
            ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
            ++tally.completedRuns;
            round->checkComplete();
            round = std::make_unique<SyncRound>(programme, work, templateDb);
            continue;
        }
        process.kill(); // SIGKILL
        process.waitForFinished(30000);
        ++tally.killed;
        round->checkConsistent(tally);
        if (tally.killed % 50 == 0)
            tally.print("synchronisation so far");
    }
    // After the last kill a clean run completes and catches up.
    ASSERT_EQ(round->runToTheEnd(), 0);
    round->checkComplete();
    tally.print("synchronisation");
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.duplicated, 0);
}

// ---- Killed during local writes -------------------------------------------------------------

// The "<kind> <id>" lines the writer printed, by table.
void collectLogged(const QByteArray& output, std::map<std::string, std::set<std::string>>& logged)
{
    static const std::map<std::string, std::string> tables{
        {"attempt", "attempts"}, {"progress", "progress"}, {"session", "sessions"}};
    std::istringstream lines(output.toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        const auto table = tables.find(line.substr(0, space));
        // A line cut by the kill has no table or no newline; it promised nothing.
        if (space == std::string::npos || table == tables.end() || lines.eof())
            continue;
        logged[table->second].insert(line.substr(space + 1));
    }
}

TEST(CrashConsistency, WriterKilledAtRandomMomentsKeepsEverySavedRecord)
{
    const int wanted = settingFromEnvironment("QUILLORA_CRASH_KILLS", 20);
    // A fresh profile every so many kills keeps the file, and each check, small.
    constexpr int killsPerProfile = 50;
    std::mt19937 random = seededGenerator();
    Kills tally;
    std::int64_t savesLogged = 0;
    while (tally.killed < wanted && !::testing::Test::HasFailure()) {
        quillora::testing::TempDir dir;
        {
            sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
            LearningRepository(db).saveLearner(Learner::fromJson(s::learner(kLearner)));
        }
        std::map<std::string, std::set<std::string>> logged;
        for (int k = 0; k < killsPerProfile && tally.killed < wanted; ++k) {
            QProcess writer;
            writer.start(QStringLiteral(QUILLORA_CRASH_WRITER_PATH),
                         {QString::fromStdString(dir.path().string()), QStringLiteral("learning.db"),
                          QString::fromLatin1(kLearner), QStringLiteral("w%1").arg(tally.killed)});
            ASSERT_TRUE(writer.waitForStarted(30000));
            // Kills land while the file opens as well as between and during saves. Half of them
            // wait for the first save, so that a slow start (a loaded machine, a sanitizer build)
            // cannot leave every kill before anything was saved.
            if (std::bernoulli_distribution(0.5)(random)) {
                ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
            }
            const int delay = std::uniform_int_distribution<int>(0, 400)(random);
            ASSERT_FALSE(writer.waitForFinished(delay)) << writer.readAllStandardError().toStdString();
            writer.kill();
            writer.waitForFinished(30000);
            ++tally.killed;
            collectLogged(writer.readAllStandardOutput(), logged);

            sqlite::Connection db = reopen(dir.file("learning.db"));
            savesLogged = 0;
            for (const auto& [table, expected] : logged) {
                const std::set<std::string> present = ids(db, table);
                tally.duplicated += rowCount(db, table) - static_cast<std::int64_t>(present.size());
                savesLogged += static_cast<std::int64_t>(expected.size());
                for (const std::string& id : expected)
                    if (!present.count(id)) {
                        ++tally.lost;
                        ADD_FAILURE() << table << " " << id << " was saved, then lost";
                    }
            }
            tally.recordsChecked += savesLogged;
            if (tally.killed % 50 == 0)
                tally.print("local writes so far");
        }
    }
    tally.print("local writes");
    EXPECT_GT(tally.recordsChecked, 0) << "no kill came after a save: nothing was checked";
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.duplicated, 0);
}

} // namespace

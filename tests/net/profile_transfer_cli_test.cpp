/*
 * Runs the command line program on temporary data folders and checks its exit codes, its output
 * and the databases it leaves. Tests fill a folder directly through the repository and the
 * registry, run commands on it, then reopen its database to look at the result. Profile files
 * travel between the two computers through a third folder, and the fake server's upload log shows
 * what a sync sent. Without QUILLORA_CLI_PATH nothing here is compiled.
 */
#ifdef QUILLORA_CLI_PATH

// Backups and profile files through quillora-cli, against the loopback programme server: a
// profile carried to another computer, merged with the copy that stayed there, synchronised.

#include "data/database.h"
#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "logic/clock.h"

#include "support/cli_run.h"
#include "support/fake_programme_server.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

using namespace quillora;
using namespace quillora::test;
namespace s = quillora::test::samples;
namespace fs = std::filesystem;

namespace {

// Import matches profiles by this id: a folder that lacks it gets a new profile, one that has it
// gets a merge or, for another learner, a refusal.
constexpr const char* kProfileId = "6f1c1c52-6f0e-4c55-9a3e-2f7b1b0e8d11";
constexpr const char* kLearner = "L-1";

CliRun runCli(const QStringList& arguments)
{
    // QStringLiteral takes only a literal, so the build must define QUILLORA_CLI_PATH with its
    // quotes.
    return quillora::test::runCli(QStringLiteral(QUILLORA_CLI_PATH), arguments);
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string, without an error.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before the next command reads the file. Truncation lets one path serve several cases in
    // turn.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One computer's data folder.
struct Computer {
    quillora::testing::TempDir dir;
    // Address given to each command unless the call passes its own; the fixture's constructor sets
    // it.
    QString server;

    QString folder() const { return QString::fromStdString(dir.path().string()); }

    // Puts the data folder and the server address ahead of the command's own arguments. An empty
    // serverUrl means this computer's server.
    CliRun cli(QStringList arguments, const QString& serverUrl = {}) const
    {
        return runCli(QStringList{QStringLiteral("--data-dir"), folder(), QStringLiteral("--server"),
                                  serverUrl.isEmpty() ? server : serverUrl} +
                      arguments);
    }

    // The learner registers here (profile kProfileId) and studies offline.
    void registerLearner(const std::string& phone = "699000000")
    {
        Json learner = s::learner(kLearner, false, "");
        // The phone tells learners apart here: the same ids with another phone make import answer
        // "another learner".
        learner["phone"] = phone;
        {
            // The inner block closes the database before the registry is written and before any
            // command opens the folder.
            sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
            LearningRepository(db).saveLearner(Learner::fromJson(learner));
        }
        ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
        LearnerProfile profile;
        profile.id = kProfileId;
        // Must be the name opened above, since dbPath() finds the database through this entry.
        profile.dbFile = "learning.db";
        registry.remember(profile.withLearner(Learner::fromJson(learner), SystemClock::instance().now()));
    }

    // Loads the registry from disk at each call, because commands change it from their own
    // process. The result is empty while the profile is unknown, as on a computer that has not
    // imported it yet.
    std::string dbPath() const
    {
        const ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
        const auto profile = registry.byId(kProfileId);
        return profile ? dir.file(profile->dbFile) : std::string();
    }

    // Opens the database for this one call and closes it on return, so no connection of the test
    // is held while a command runs. The profile must already be registered or imported.
    template <typename Work> void study(Work&& work) const
    {
        sqlite::Connection db(dbPath());
        LearningRepository repo(db);
        work(repo);
    }

    // Every file of the folder with a digest of its bytes, but for what each run of the companion
    // writes whatever it does (its support log and its lock).
    std::map<std::string, std::string> snapshot() const
    {
        // Keyed by relative path, so comparing two snapshots shows files added, removed or
        // changed. Folders themselves are not entered.
        std::map<std::string, std::string> out;
        for (const auto& item : fs::recursive_directory_iterator(dir.path())) {
            const std::string name = item.path().filename().string();
            if (!item.is_regular_file() || name.starts_with("quillora.log") || name == ".quillora.lock")
                continue;
            const std::string bytes = readBytes(item.path());
            out[fs::relative(item.path(), dir.path()).string()] =
                QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
        }
        return out;
    }
};

class ProfileTransferTest : public ::testing::Test {
protected:
    ProfileTransferTest()
    {
        // A module of two lessons, so that a progress record can be recomputed on arrival.
        Json course = s::course("c1", 1);
        // The merge test relies on the module having exactly the lessons c1-l1 and c1-l2.
        course["lessons"].push_back(Json{{"id", "c1-l2"},
                                         {"title", s::text("Leçon 2")},
                                         {"body", s::text("<p>Deux</p>")},
                                         {"imageRefs", Json::array()}});
        server.putCourse(course);
        // Both computers use one address because a profile file is refused by a computer set to
        // another server.
        office.server = server.url();
        connected.server = server.url();
    }

    // Counts uploads over the whole test, not just the last sync, so a record sent by two syncs
    // shows 2.
    std::map<std::string, int> uploadCounts() const
    {
        std::map<std::string, int> counts;
        for (const std::string& id : server.uploadedIds())
            ++counts[id];
        return counts;
    }

    // Path in the folder that plays the carrier between the computers; it lies outside both data
    // folders.
    QString file(const std::string& name) const { return QString::fromStdString(stick.file(name)); }

    FakeProgrammeServer server;
    Computer office;    // never has a connection
    Computer connected; // has one
    quillora::testing::TempDir stick;
};

TEST_F(ProfileTransferTest, AProfileCarriedToAnEmptyComputerReachesTheServerOnceEachRecord)
{
    office.registerLearner();
    office.study([](LearningRepository& repo) {
        repo.saveAttempt(Attempt::fromJson(s::attempt("a1", kLearner)));
        repo.saveAttempt(Attempt::fromJson(s::attempt("a2", kLearner)));
        repo.saveProgress(Progress::fromJson(s::progress("p1", kLearner, "c1")));
        repo.enroll(kLearner, "c1");
    });

    const CliRun exported = office.cli({QStringLiteral("export"), QString::fromLatin1(kProfileId), file("awa.quillora")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const CliRun imported = connected.cli({QStringLiteral("import"), file("awa.quillora")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // The profile keeps its id on arrival, which is why the sync below can use the same constant.
    EXPECT_TRUE(contains(imported.out, "Added as a new profile: " + std::string(kProfileId))) << imported.out;

    const CliRun synced = connected.cli({QStringLiteral("sync"), QString::fromLatin1(kProfileId)});
    ASSERT_EQ(synced.exitCode, 0) << synced.err << synced.out;
    // Comparing the whole map also catches an upload nobody expected. The enrolment was saved
    // without an id; the one it is sent under joins learner and course.
    EXPECT_EQ(uploadCounts(), (std::map<std::string, int>{
                                  {"a1", 1}, {"a2", 1}, {"p1", 1}, {"enr-L-1-c1", 1}}));
    ASSERT_EQ(server.upsertedLearners().size(), 1u);
    EXPECT_EQ(server.upsertedLearners()[0]["id"], kLearner);
    const CliRun pending = connected.cli({QStringLiteral("pending"), QString::fromLatin1(kProfileId)});
    EXPECT_TRUE(contains(pending.out, "0 records waiting")) << pending.out;
}

TEST_F(ProfileTransferTest, TwoCopiesThatBothWentOnAreMergedAndSentWithoutRepeats)
{
    office.registerLearner();
    office.study([](LearningRepository& repo) {
        repo.saveAttempt(Attempt::fromJson(s::attempt("a1", kLearner)));
        repo.saveProgress(Progress::fromJson(s::progress("p1", kLearner, "c1")));
    });
    // Gives both copies a common start: a1 and p1 are on each, and the connected computer has
    // already sent them.
    ASSERT_EQ(office.cli({QStringLiteral("export"), QString::fromLatin1(kProfileId), file("first.quillora")}).exitCode, 0);
    ASSERT_EQ(connected.cli({QStringLiteral("import"), file("first.quillora")}).exitCode, 0);
    ASSERT_EQ(connected.cli({QStringLiteral("sync"), QString::fromLatin1(kProfileId)}).exitCode, 0);

    // Both go on: the office offline, the connected computer on its own.
    office.study([](LearningRepository& repo) {
        repo.saveAttempt(Attempt::fromJson(s::attempt("a-office", kLearner)));
        // Keeps the id p1, so this is a newer state of the record both copies hold, not a second
        // one.
        Progress p = Progress::fromJson(s::progress("p1", kLearner, "c1"));
        p.completedLessonIds = {"c1-l1", "c1-l2"};
        // Must not survive the merge as it stands: the import works the figure out again from the
        // lessons, and two done out of two give 100.
        p.percentComplete = 70;
        repo.saveProgress(p);
    });
    connected.study([](LearningRepository& repo) {
        repo.saveAttempt(Attempt::fromJson(s::attempt("a-connected", kLearner)));
    });
    // The office has never synced, so it cannot know that a1 was already sent. Only the connected
    // copy knows, and the merge must not lose that.
    ASSERT_EQ(office.cli({QStringLiteral("export"), QString::fromLatin1(kProfileId), file("second.quillora")}).exitCode, 0);

    const CliRun merged = connected.cli({QStringLiteral("import"), file("second.quillora")});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    // The file holds a1 and a-office, but a1 is already here, so one attempt is counted as merged.
    EXPECT_TRUE(contains(merged.out, "Merged into the profile " + std::string(kProfileId) + ": 1 attempts"))
        << merged.out;
    EXPECT_TRUE(contains(merged.out, "progress recomputed for 1 courses")) << merged.out;
    const CliRun synced = connected.cli({QStringLiteral("sync"), QString::fromLatin1(kProfileId)});
    ASSERT_EQ(synced.exitCode, 0) << synced.err << synced.out;

    // Attempts once each, and the enrolment the opening made from the progress record; the
    // progress record twice: as first sent, and recomputed.
    EXPECT_EQ(uploadCounts(), (std::map<std::string, int>{
                                  {"a1", 1}, {"a-office", 1}, {"a-connected", 1}, {"enr-L-1-c1", 1}, {"p1", 2}}));
    connected.study([](LearningRepository& repo) {
        const std::vector<Progress> progress = repo.listProgress();
        // Inside a lambda a failed ASSERT leaves only the lambda, which is enough to keep the
        // index below in range.
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].percentComplete, 100); // both lessons of the module, from the union
        EXPECT_TRUE(progress[0].synced);
        // The second sync must leave nothing waiting, the merged records included.
        EXPECT_EQ(repo.getUnsynced().total(), 0u);
    });
}

TEST_F(ProfileTransferTest, AFileItRefusesChangesNothing)
{
    office.registerLearner();
    office.study([](LearningRepository& repo) { repo.saveAttempt(Attempt::fromJson(s::attempt("a1", kLearner))); });
    ASSERT_EQ(office.cli({QStringLiteral("export"), QString::fromLatin1(kProfileId), file("good.quillora")}).exitCode, 0);
    // Each damaged variant below is derived from these intact bytes.
    const std::string good = readBytes(stick.file("good.quillora"));
    // The computer where the files arrive knows a learner under the same profile id, with
    // another phone.
    connected.registerLearner("677123456");
    // Gives the receiving profile data of its own that a refused import could spoil.
    connected.study([](LearningRepository& repo) { repo.saveAttempt(Attempt::fromJson(s::attempt("b1", kLearner))); });

    // The fixed seed yields the same noise at each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::string laterVersion = good;
    // 17 is the length of the text replaced, and the new text is as long, so nothing after it
    // moves. If the text were absent, find would return npos and replace would throw.
    laterVersion.replace(laterVersion.find("\"formatVersion\":1"), 17, "\"formatVersion\":2");
    std::string flipped = good;
    // Flipping one bit always changes the byte and keeps the length, so this case differs from the
    // truncated one.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);

    struct Case {
        const char* name;
        std::string bytes;
        QString server; // empty: this computer's
        const char* message;
    };
    // The last two cases carry the intact file, so the refusal must come from the address or the
    // learner. The "another server" case also meets the other phone, yet the server is what must
    // be reported.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), {}, "damaged (cut short)"},
        {"random bytes", noise, {}, "not a Quillora profile file"},
        {"one byte changed", flipped, {}, "damaged (checksum mismatch)"},
        {"later version", laterVersion, {}, "later version of Quillora"},
        {"another server", good, QStringLiteral("http://127.0.0.2:9"), "made for another server"},
        {"same id, another phone", good, {}, "another learner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(stick.file("case.quillora"), c.bytes);
        // Taken anew for each case, so a change is pinned to the file that caused it.
        const auto before = connected.snapshot();
        const CliRun run = connected.cli({QStringLiteral("import"), file("case.quillora")}, c.server);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        // Covers the database and the registry as well as any file a refused import might leave
        // behind.
        EXPECT_EQ(connected.snapshot(), before);
    }
}

TEST_F(ProfileTransferTest, BackupsAreTakenListedAndRestoredFromTheCommandLine)
{
    office.registerLearner();
    office.study([](LearningRepository& repo) { repo.saveAttempt(Attempt::fromJson(s::attempt("a1", kLearner))); });
    const CliRun taken = office.cli({QStringLiteral("backup"), QString::fromLatin1(kProfileId)});
    ASSERT_EQ(taken.exitCode, 0) << taken.err;
    // The backup's name is taken as the 27 characters that open the second line of output. With no
    // line break, npos + 1 wraps to 0 and the text would come from the first line.
    const std::string name = taken.out.substr(taken.out.find('\n') + 1, 27);
    // Saved after the backup, so the restore must take a2 away again and leave a1 alone.
    office.study([](LearningRepository& repo) { repo.saveAttempt(Attempt::fromJson(s::attempt("a2", kLearner))); });

    const CliRun restored = office.cli({QStringLiteral("restore"), QString::fromLatin1(kProfileId), QString::fromStdString(name)});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    office.study([](LearningRepository& repo) { EXPECT_EQ(repo.listAllAttempts().size(), 1u); });

    const CliRun listed = office.cli({QStringLiteral("backups"), QString::fromLatin1(kProfileId)});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_TRUE(contains(listed.out, name)) << listed.out;
    // The backup command ran once, so the second entry was added without being asked for.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 3) << listed.out; // title and two backups

    const CliRun unknown = office.cli({QStringLiteral("restore"), QString::fromLatin1(kProfileId), QStringLiteral("nope.db")});
    // An unknown backup name has an exit code of its own to check, not merely a nonzero one.
    EXPECT_EQ(unknown.exitCode, 2);
}

} // namespace

#endif

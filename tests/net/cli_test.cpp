/*
 * Runs the command-line program at QUILLORA_CLI_PATH on a temporary data folder and a fake server,
 * then judges it by exit code, output, error text and the requests that arrived. Tests prepare
 * state by writing to the same learning.db or profile registry the program reads, and run it again
 * to see what it kept. Without the macro there is no program to run, and the tests are left out of
 * the build.
 */
#ifdef QUILLORA_CLI_PATH

#include "data/database.h"
#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "logic/clock.h"

#include "support/cli_run.h"
#include "support/fake_programme_server.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

using namespace quillora;
using namespace quillora::test;
namespace s = quillora::test::samples;
namespace fs = std::filesystem;

namespace {

class CliTest : public ::testing::Test {
protected:
    // The read-only tests set unprivileged, because file modes do not hold back root; extra
    // carries environment variables for the run.
    CliRun cli(QStringList arguments, bool unprivileged = false, const std::map<QString, QString>& extra = {})
    {
        return runCli(QStringLiteral(QUILLORA_CLI_PATH), arguments, unprivileged, extra);
    }

    // The command goes last and takes no operand, so tests that name a profile or another server
    // call cli directly.
    CliRun inFolder(const QString& command, bool unprivileged = false)
    {
        return cli({QStringLiteral("--data-dir"), QString::fromStdString(dir.path().string()),
                    QStringLiteral("--server"), server.url(), command},
                   unprivileged);
    }

    // A profile with one attempt waiting to be sent.
    void studyOffline()
    {
        // db is local to this function, so the connection is gone before the program opens the
        // same file.
        sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
        LearningRepository repo(db);
        repo.saveLearner(Learner::fromJson(s::learner("L-1", false, "")));
        repo.saveAttempt(Attempt::fromJson(s::attempt("a1", "L-1")));
    }

    // Replaces the whole mode instead of adding to it; the name "." reaches the data folder
    // itself.
    void setMode(const std::string& name, fs::perms mode) { fs::permissions(dir.path() / name, mode); }

    quillora::testing::TempDir dir;
    FakeProgrammeServer server;
};

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// The version numbers given to the server come back as cursors: 3, 9 and 2 turn into adminSince=3,
// since=9 for content and since=2 for resources in the second run. No region is added, so
// regionSince stays 0.
TEST_F(CliTest, SyncOfAFreshFolderPullsEverythingAndASecondRunSendsOnlyWhatChanged)
{
    server.putAdministration(s::administration("minfi", 3));
    server.putCourse(s::course("c-server", 9));
    server.putResource(s::resource("r1", "c-server", 2));

    const CliRun first = inFolder(QStringLiteral("sync"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    for (const char* step :
         {"reference", "content", "resources", "learner", "history", "placements", "community", "stats"})
        EXPECT_TRUE(contains(first.out, std::string("  ") + step)) << step << "\n" << first.out;
    EXPECT_EQ(server.http().requests().front().target, "/api/reference?adminSince=0&regionSince=0");

    // Meanwhile the learner registers and studies on this device.
    {
        // The inner block ends the connection before the second run starts on the same database.
        sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
        LearningRepository repo(db);
        repo.saveLearner(Learner::fromJson(s::learner("L-1", false, "")));
        repo.saveAttempt(Attempt::fromJson(s::attempt("a1", "L-1")));
    }
    // Drops the first run's requests, so the list below holds the second run alone.
    server.http().clearRequests();
    const CliRun second = inFolder(QStringLiteral("sync"));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::vector<std::string> targets;
    for (const auto& r : server.http().requests())
        targets.push_back(r.method + " " + r.target);
    // The whole list is compared, so an extra, missing or reordered request fails the test, not
    // just a wrong cursor.
    EXPECT_EQ(targets,
              (std::vector<std::string>{"GET /api/reference?adminSince=3&regionSince=0",
                                        "GET /api/content?since=9", "GET /api/resources?since=2",
                                        "POST /api/learners", "GET /api/community", "POST /api/stats"}));
    EXPECT_EQ(server.uploadedIds(), std::vector<std::string>{"a1"});

    const CliRun pending = inFolder(QStringLiteral("pending"));
    EXPECT_EQ(pending.exitCode, 0);
    EXPECT_TRUE(contains(pending.out, "0 records waiting")) << pending.out;
}

TEST_F(CliTest, OpenPrintsWhatTheProfileHolds)
{
    const CliRun open = inFolder(QStringLiteral("open"));
    ASSERT_EQ(open.exitCode, 0) << open.err;
    EXPECT_TRUE(contains(open.out, "Schema version: " + std::to_string(kSchemaVersion))) << open.out;
    EXPECT_TRUE(contains(open.out, "Learner: none")) << open.out;
    // inFolder passes a server address here too, yet opening a profile must work without
    // contacting it.
    EXPECT_TRUE(server.http().requests().empty());
}

TEST_F(CliTest, SeveralLearnersAndNoneSignedInNeedTheProfileNamed)
{
    // The application would let the learner pick; the companion must not guess.
    ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    const LearnerProfile first =
        ProfileRegistry::newProfile().withLearner(Learner::fromJson(s::learner("L-1")), SystemClock::instance().now());
    registry.remember(first);
    registry.remember(
        ProfileRegistry::newProfile().withLearner(Learner::fromJson(s::learner("L-2")), SystemClock::instance().now()));
    // Leaves two remembered profiles and no active one, the state in which the program has no
    // single profile to choose.
    registry.setActive(std::nullopt);

    const CliRun unnamed = inFolder(QStringLiteral("open"));
    // Exit code 2 is the one bad arguments give; a sync that fails while running gives 1.
    EXPECT_EQ(unnamed.exitCode, 2);
    EXPECT_TRUE(contains(unnamed.err, "none is signed in")) << unnamed.err;

    const CliRun named = cli({QStringLiteral("--data-dir"), QString::fromStdString(dir.path().string()),
                              QStringLiteral("open"), QString::fromStdString(first.id)});
    ASSERT_EQ(named.exitCode, 0) << named.err;
    EXPECT_TRUE(contains(named.out, "(profile " + first.id + ")")) << named.out;
}

// The companion speaks English: the cause in plain words, then the request and status.
TEST_F(CliTest, AFailedSyncExitsNonZeroWithTheCauseAndTheErrorsDetailInEnglish)
{
    // Content comes after reference in the run, so this failure leaves one finished step to look
    // for in the output.
    server.http().on("GET", "/api/content", Reply::withStatus(500));
    const CliRun run = inFolder(QStringLiteral("sync"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.err, "Not synced: the server ran into a problem.")) << run.err;
    EXPECT_TRUE(contains(run.err, "/api/content?since=0 answered with status 500")) << run.err;
    EXPECT_TRUE(contains(run.out, "  reference")) << "the steps that ran are reported";

    studyOffline();
    // Replaces the 500 with an empty course list, so the next run gets past content and reaches
    // the failing upload.
    server.http().on("GET", "/api/content", Reply::json({{"courses", Json::array()}}));
    server.http().on("POST", "/api/stats", Reply::withStatus(413));
    const CliRun refused = inFolder(QStringLiteral("sync"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(contains(refused.err, "Not synced: the server refused the data.")) << refused.err;
    EXPECT_TRUE(contains(refused.err, "/api/stats answered with status 413")) << refused.err;
    // A French word in the output would mean that the application's own wording had reached the
    // terminal.
    EXPECT_FALSE(contains(refused.err, "Requête")) << refused.err;
}

// A server whose certificate no authority of the system signed: refused, with the cause in plain
// words, unless SSL_CERT_FILE or SSL_CERT_DIR names the certificate, as OpenSSL and curl read them.
TEST_F(CliTest, AServerCertificateIsTrustedWhenTheEnvironmentNamesIt)
{
    // The certificate has a folder to itself and the key stays outside, so SSL_CERT_DIR can name a
    // folder holding nothing but the certificate.
    const fs::path certs = dir.path() / "certs";
    fs::create_directories(certs);
    const std::string cert = (certs / "server.pem").string();
    const std::string key = (dir.path() / "server.key").string();
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), QString::fromStdString(key), QStringLiteral("-out"),
                   QString::fromStdString(cert)});
    // Stops here if openssl is absent or fails, as the server below needs both files.
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0) << openssl.readAllStandardError().toStdString();
    FakeProgrammeServer tlsServer(0, TlsFiles{cert, key});
    const auto sync = [&](const std::map<QString, QString>& environment) {
        return cli({QStringLiteral("--data-dir"), QString::fromStdString(dir.path().string()), QStringLiteral("--server"),
                    tlsServer.url(), QStringLiteral("sync")},
                   false, environment);
    };

    const CliRun untrusted = sync({});
    EXPECT_EQ(untrusted.exitCode, 1);
    EXPECT_TRUE(contains(untrusted.err, "Not synced: the server\u2019s certificate is not trusted.")) << untrusted.err;
    // The connection is given up during the TLS handshake, before any HTTP request is sent.
    EXPECT_TRUE(tlsServer.http().requests().empty());

    const CliRun byFile = sync({{QStringLiteral("SSL_CERT_FILE"), QString::fromStdString(cert)}});
    EXPECT_EQ(byFile.exitCode, 0) << byFile.err;
    // The file keeps its plain name, server.pem, not the hash-based name OpenSSL's own folder
    // lookup expects, so certificates must be found here without such names.
    const CliRun byFolder = sync({{QStringLiteral("SSL_CERT_DIR"), QString::fromStdString(certs.string())}});
    EXPECT_EQ(byFolder.exitCode, 0) << byFolder.err;
    // One request from each of the two accepted runs; the refused run adds none.
    EXPECT_EQ(tlsServer.http().requestsTo("GET", "/api/reference").size(), 2u);
}

TEST_F(CliTest, SyncRunsGoToTheSupportLogWhoseEndLogPrints)
{
    // Asking for the log before any sync is not an error: the program says there is none and exits
    // with 0.
    const CliRun before = inFolder(QStringLiteral("log"));
    EXPECT_EQ(before.exitCode, 0);
    EXPECT_TRUE(contains(before.out, "No support log")) << before.out;

    const CliRun sync = inFolder(QStringLiteral("sync"));
    ASSERT_EQ(sync.exitCode, 0) << sync.err;
    EXPECT_FALSE(contains(sync.err, "quillora.sync")) << "the terminal gets the report, not the log lines";

    const CliRun log = inFolder(QStringLiteral("log"));
    EXPECT_EQ(log.exitCode, 0);
    EXPECT_TRUE(contains(log.out, "info quillora.sync: reference")) << log.out;
    EXPECT_TRUE(contains(log.out, "info quillora.sync: synchronisation done")) << log.out;

    const CliRun version = cli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // With start position 0, rfind can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(version.out.rfind("quillora-cli ", 0), 0u) << version.out;
}

TEST_F(CliTest, AReadOnlyDataFolderIsRefusedWithAClearErrorAndItsWorkIsKept)
{
    studyOffline();
    // Mode 0555: the folder can be listed and entered, but no file can be created in it.
    constexpr auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    setMode("learning.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    setMode(".", readOnly);

    const CliRun run = inFolder(QStringLiteral("sync"), true);
    // Permissions are put back before the checks, so the pending run below can use the folder and
    // a failed check does not leave it read-only for the cleanup.
    setMode(".", fs::perms::owner_all | readOnly);
    setMode("learning.db", fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(contains(run.err, "cannot write to the data folder")) << run.err;
    // The refusal has to come before any exchange, since pulled data could not be stored.
    EXPECT_TRUE(server.http().requests().empty());
    const CliRun pending = inFolder(QStringLiteral("pending"));
    EXPECT_TRUE(contains(pending.out, "1 records waiting")) << pending.out << pending.err;
}

TEST_F(CliTest, AReadOnlyDatabaseFailsTheSyncWithAClearErrorAndIsNeitherReplacedNorEmptied)
{
    studyOffline();
    // Mode 0444 on the file alone. Together with the open folder, this takes the run past the
    // folder check of the previous test and makes the database itself the obstacle.
    setMode("learning.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    setMode(".", fs::perms::all); // the lock file can be made; the database cannot be written

    const CliRun run = inFolder(QStringLiteral("sync"), true);
    setMode(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                     fs::perms::others_read | fs::perms::others_exec);
    setMode("learning.db", fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_FALSE(run.err.empty());
    // A database that cannot be written must not be treated as a damaged one and set aside under
    // this name.
    EXPECT_FALSE(fs::exists(dir.path() / "learning.db.damaged"));
    const CliRun pending = inFolder(QStringLiteral("pending"));
    EXPECT_TRUE(contains(pending.out, "1 records waiting")) << pending.out << pending.err;
}

TEST_F(CliTest, BadArgumentsExitWith2AndHelpExplains)
{
    // The cases are no command, an unknown command, too many operands for two commands, a server
    // address that is not accepted, an unknown option, and a well-formed call naming a profile
    // that does not exist.
    const QStringList bad[] = {
        {},
        {QStringLiteral("bogus")},
        {QStringLiteral("profiles"), QStringLiteral("extra")},
        {QStringLiteral("sync"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("--server"), QStringLiteral("http://example.org"), QStringLiteral("sync")},
        {QStringLiteral("--nope"), QStringLiteral("open")},
        {QStringLiteral("--data-dir"), QString::fromStdString(dir.path().string()), QStringLiteral("open"),
         QStringLiteral("unknown-profile")},
    };
    for (const QStringList& arguments : bad) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        // The exit code is not enough: each refusal must also say something on the error stream.
        EXPECT_FALSE(run.err.empty()) << arguments.join(' ').toStdString();
    }
    const CliRun help = cli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"--data-dir", "--server", "profiles", "open", "sync", "pending", "log"})
        EXPECT_TRUE(contains(help.out, word)) << word;
}

#endif

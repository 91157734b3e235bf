// The support log of a data folder: what a registration and synchronisations leave in it (ids,
// never the learner's name, phone or staff number, even with every debugging message on), and
// how it keeps to its size.

#include "api/run_blocking.h"
#include "app/screen_services_fixture.h"
#include "logging/log_categories.h"
#include "logging/rotating_log_file.h"
#include "logging/support_log.h"
#include "screens/onboarding/register_view_model.h"
#include "support/fake_programme_server.h"
#include "support/temp_dir.h"
#include "sync/sync_worker.h"
#include "support/state_wait.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

// Joins the files of the log in the order existingFiles gives them, so a search also covers what
// has been rotated out of the current file. A file that cannot be opened adds nothing, which is
// why callers should also look for text they expect to find.
QString wholeLog(const QString& folder)
{
    QString text;
    for (const QString& path : RotatingLogFile::existingFiles(folder)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The debugging messages turned on by a verbose log stay on for the whole process otherwise.
struct VerboseLog {
    explicit VerboseLog(const QString& folder) : log(folder, true, SupportLog::Terminal::Silent) {}
    // The destructor body runs before the members are destroyed, so the filter rules are cleared
    // while the log is still open, and the log closes after that.
    ~VerboseLog() { QLoggingCategory::setFilterRules(QString()); }
    SupportLog log;
};

TEST(SupportLog, RegistrationAndSynchronisationsLeaveIdsButNoPersonalData)
{
    // Declared before the log so that the folder outlives it; the learner's database lives in the
    // separate folder of the services.
    testing::TempDir logDir;
    const QString folder = QString::fromStdString(logDir.path().string());
    test::FakeProgrammeServer server;
    auto services = std::make_shared<testing::TestServices>();
    services->addReferenceLists();
    // Held in an optional so the test can close the log before reading it. Building it in place
    // matters: a temporary VerboseLog would clear the filter rules when destroyed, and debugging
    // messages would go missing from the check.
    std::optional<VerboseLog> log(std::in_place, folder);

    RegisterViewModel form;
    form.setServices(services);
    form.load();
    form.setFullName(QStringLiteral("Awa Ngono"));
    form.setPhone(QStringLiteral("699 41 27 53"));
    form.setStaffNumber(QStringLiteral("MINFI-20417"));
    form.setJobTitle(QStringLiteral("Chef de service"));
    form.setAdministrationId(QStringLiteral("minfi"));
    form.setRegionId(QStringLiteral("centre"));
    form.submit();
    // The form's work may end after submit returns, so the event loop runs until the learner is
    // stored. The assertion stops the test here because the next line dereferences that learner.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->repo.getCurrentLearner().has_value(); }, kStateWaitMs));
    const std::string learnerId = services->repo.getCurrentLearner()->id;

    // Both workers open the database the form has just written, so the runs have this learner's
    // record to deal with.
    SyncWorker worker(
        SyncWorkerSettings{services->dir.file("learning.db"), services->dir.path().string(), server.url()});
    runBlocking(worker.sync());
    // The server gone: a failed run logs its error as well.
    SyncWorker unreachable(
        SyncWorkerSettings{services->dir.file("learning.db"), services->dir.path().string(),
                           QStringLiteral("http://127.0.0.1:9"), ResponseLimitedClient::defaultLimits(),
                           SyncTuning{}});
    EXPECT_THROW(runBlocking(unreachable.sync()), std::exception);
    // Closes the log before its files are read back.
    log.reset();

    const QString text = wholeLog(folder);
    // These three lines prove that the registration and both runs were logged; with an empty log,
    // the checks for absent personal data below would pass without testing anything.
    EXPECT_TRUE(text.contains(QStringLiteral("info quillora.sync: learner")));
    EXPECT_TRUE(text.contains(QStringLiteral("warning quillora.sync: synchronisation failed")));
    EXPECT_TRUE(text.contains(QStringLiteral("server id ") + QString::fromStdString(learnerId)));
    // Fragments and other spellings are searched as well as the values typed: "699412753" catches
    // a phone number stored without its spaces, "20417" a staff number without its prefix, and
    // ignoring case catches a changed name.
    for (const char* personal : {"Awa", "Ngono", "699 41 27 53", "699412753", "41 27 53", "MINFI-20417", "20417"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(personal), Qt::CaseInsensitive)) << personal;
}

TEST(SupportLog, LinesCarryTimeLevelAndAreaAndDebuggingOnlyWhenVerbose)
{
    testing::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    {
        // Each log lives in its own block, so the first is closed before the second opens on the
        // same folder and adds to what is there.
        const SupportLog log(folder, false, SupportLog::Terminal::Silent);
        qCWarning(lcStorage) << "registry not saved";
        qCDebug(lcSync) << "hidden detail";
    }
    {
        const VerboseLog log(folder);
        qCDebug(lcSync) << "shown detail";
    }
    qCWarning(lcStorage) << "after the log was closed";
    const QStringList lines = RotatingLogFile::lastLines(folder, 10);
    // Four messages were sent and two are kept: the debugging one under the plain log and the
    // warning sent after closing must both be missing.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z warning )"
                                                  R"(quillora\.storage: registry not saved$)"))
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("debug quillora.sync: shown detail")));
}

TEST(SupportLog, RotatesThroughAFewFilesOfBoundedSize)
{
    testing::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    // Each line below takes 28 bytes with its newline, so at most 35 fit in 1000 bytes. The 200
    // lines come to 5600 bytes, more than three files can hold, which forces the oldest out.
    const LogRotation rotation{1000, 3};
    RotatingLogFile file(folder, rotation);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(file.append(QStringLiteral("line %1 of the support log\n").arg(i, 3, 10, QLatin1Char('0')).toUtf8()));
    ASSERT_TRUE(file.append(QByteArray(5000, 'x') + '\n')); // one huge message is cut, not kept whole

    const QStringList files = RotatingLogFile::existingFiles(folder, rotation);
    // Oldest first: a higher suffix means an older file, and the one without a suffix is being
    // written.
    EXPECT_EQ(files, (QStringList{folder + "/quillora.log.2", folder + "/quillora.log.1", folder + "/quillora.log"}));
    for (const QString& path : files)
        EXPECT_LE(QFileInfo(path).size(), rotation.maxBytes) << path.toStdString();
    EXPECT_FALSE(QFile::exists(folder + "/quillora.log.3"));

    const QStringList last = RotatingLogFile::lastLines(folder, 3, rotation);
    ASSERT_EQ(last.size(), 3);
    EXPECT_EQ(last[0], QStringLiteral("line 198 of the support log"));
    EXPECT_EQ(last[1], QStringLiteral("line 199 of the support log"));
    // 999 characters plus the newline make exactly 1000 bytes, so the cut leaves room for the line
    // ending.
    EXPECT_EQ(last[2].size(), rotation.maxBytes - 1);
    // The oldest lines went with the oldest file.
    EXPECT_FALSE(RotatingLogFile::lastLines(folder, 1000, rotation).contains(QStringLiteral("line 000 of the support log")));

    // A restarted process counts what the current file already holds (here it is full, so the
    // first line starts a new file) and never grows a file beyond the limit.
    RotatingLogFile reopened(folder, rotation);
    ASSERT_TRUE(reopened.append("after a restart\n"));
    EXPECT_EQ(RotatingLogFile::lastLines(folder, 2, rotation),
              (QStringList{QString(rotation.maxBytes - 1, QLatin1Char('x')), QStringLiteral("after a restart")}));
    for (const QString& path : RotatingLogFile::existingFiles(folder, rotation))
        EXPECT_LE(QFileInfo(path).size(), rotation.maxBytes) << path.toStdString();
}

} // namespace
} // namespace quillora

// Two real processes of the application on one data folder (offscreen): the second start asks the
// first to come forward and ends at once; a folder whose holder does not answer is told apart.

#include "app/running_instance.h"
#include "logging/rotating_log_file.h"
#include "support/temp_dir.h"
#include "support/state_wait.h"

#include <QLocalServer>
#include <QRegularExpression>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

QProcessEnvironment applicationEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QUILLORA_DATA_DIR"));
    // Nothing listens there: the first synchronisation fails at once, offline as in an office.
    environment.insert(QStringLiteral("QUILLORA_SERVER_URL"), QStringLiteral("http://127.0.0.1:9"));
    return environment;
}

// Whether the first process has logged this, in the folder's support log.
bool logged(const QString& folder, const char* text)
{
    return RotatingLogFile::lastLines(folder, 500).join(QLatin1Char('\n')).contains(QLatin1String(text));
}

TEST(SecondStart, AsksTheRunningWindowForwardAndExitsAtOnce)
{
    testing::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    const QStringList arguments{QStringLiteral("--data-dir"), folder};

    QProcess first;
    first.setProcessEnvironment(applicationEnvironment());
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(QUILLORA_APP_PATH), arguments);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logged(folder, "listening for later starts"); }, kStateWaitMs))
        << RotatingLogFile::lastLines(folder, 50).join(QLatin1Char('\n')).toStdString();

    QProcess second;
    second.setProcessEnvironment(applicationEnvironment());
    second.start(QStringLiteral(QUILLORA_APP_PATH), arguments);
    ASSERT_TRUE(second.waitForFinished(kStateWaitMs)) << "the second start is still running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(second.readAllStandardOutput().contains("brought forward"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return logged(folder, "window brought forward"); }, kStateWaitMs));
    EXPECT_EQ(first.state(), QProcess::Running) << "the first window must stay";
    first.kill();
    first.waitForFinished(kStateWaitMs);
}

TEST(SecondStart, AHolderThatDoesNotAnswerIsNotTakenForAWindow)
{
    testing::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    // Nobody listens.
    EXPECT_FALSE(askRunningInstanceToRaise(folder, std::chrono::milliseconds(500)));

    // Somebody accepts the connection but never answers (a process that hangs).
    QLocalServer silent;
    QLocalServer::removeServer(RunningInstanceServer::socketName(folder));
    ASSERT_TRUE(silent.listen(RunningInstanceServer::socketName(folder)));
    EXPECT_FALSE(askRunningInstanceToRaise(folder, std::chrono::milliseconds(300)));
}

TEST(SecondStart, TheSocketIsNamedAfterTheFolderWhateverItsSpelling)
{
    testing::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    const QString name = RunningInstanceServer::socketName(folder);
    EXPECT_EQ(RunningInstanceServer::socketName(folder + QStringLiteral("/")), name);
    EXPECT_EQ(RunningInstanceServer::socketName(folder + QStringLiteral("/sub/..")), name);
    EXPECT_NE(RunningInstanceServer::socketName(folder + QStringLiteral("/other")), name);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^quillora-[0-9a-f]{24}$")).match(name).hasMatch());
}

} // namespace
} // namespace quillora

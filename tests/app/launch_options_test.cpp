/*
 * Checks three rules that guard the program's start and its links: which server addresses are
 * accepted, how launch options are drawn from the command line, the environment and defaults, and
 * which links may be opened. Arguments go straight into the parser, and each result is either a
 * set of options or an exit code, with a message for some requests. The environment and the
 * application name belong to the whole process, so the tests that change them also clear or put
 * them back.
 */
#include "app/url_launcher.h"
#include "session/app_identity.h"
#include "session/launch_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(LaunchOptions, ServerMustUseHttpsExceptOnThisComputer)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://api.example.org", true},
        {"http://api.example.org", false},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:8080", true},
        {"http://[::1]:9000", true},
        {"ftp://example.org", false},
        {"https://", false},
    };
    for (const auto& [url, accepted] : cases)
        EXPECT_EQ(isAcceptableServerUrl(QUrl(QString::fromLatin1(url))), accepted) << url;
}

TEST(LaunchOptions, CommandLineWinsOverTheEnvironment)
{
    qputenv("QUILLORA_DATA_DIR", "/tmp/from-env");
    const LaunchParse fromEnv = parseLaunchOptions({"quillora"});
    ASSERT_TRUE(fromEnv.options);
    EXPECT_EQ(fromEnv.options->dataDir, "/tmp/from-env");

    // The variable is still set during this parse, so both sources compete and the result shows
    // which one wins.
    const LaunchParse fromArgs =
        parseLaunchOptions({"quillora", "--data-dir", "/tmp/from-args", "--server", "http://127.0.0.1:1"});
    ASSERT_TRUE(fromArgs.options);
    EXPECT_EQ(fromArgs.options->dataDir, "/tmp/from-args");
    EXPECT_EQ(fromArgs.options->serverUrl, QUrl("http://127.0.0.1:1"));
    qunsetenv("QUILLORA_DATA_DIR");

    // A refused server and a version request both come back without options; only the exit code, 2
    // or 0, tells an error from a request that was fulfilled.
    const LaunchParse refused = parseLaunchOptions({"quillora", "--server", "http://example.org"});
    EXPECT_FALSE(refused.options);
    EXPECT_EQ(refused.exitCode, 2);
    const LaunchParse version = parseLaunchOptions({"quillora", "--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.message.startsWith("quillora "));
}

TEST(LaunchOptions, DataFolderDefaultsToTheApplicationsOwnFolderAndDataDirWins)
{
    // Test mode (set for every test) puts the platform's folders under ~/.qttest.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    // Saved before the identity is set and put back at the end, so that later tests keep the name
    // they had.
    const QString previousName = QCoreApplication::applicationName();
    setApplicationIdentity();
    // A value left here would take the place of the default under test.
    qunsetenv("QUILLORA_DATA_DIR");
    const QString expected = QDir::homePath() + QStringLiteral("/.qttest/share/Quillora");

    const LaunchParse byDefault = parseLaunchOptions({"quillora"});
    ASSERT_TRUE(byDefault.options);
    EXPECT_EQ(byDefault.options->dataDir, expected);
    EXPECT_EQ(defaultDataDir(), expected);
    EXPECT_FALSE(byDefault.options->dataDir.contains(QStringLiteral("Documents")));
    EXPECT_TRUE(parseLaunchOptions({"quillora", "--help"}).message.contains(expected));

    const LaunchParse chosen = parseLaunchOptions({"quillora", "--data-dir", "/tmp/chosen"});
    ASSERT_TRUE(chosen.options);
    EXPECT_EQ(chosen.options->dataDir, "/tmp/chosen");
    EXPECT_FALSE(chosen.options->verbose);
    const LaunchParse verbose = parseLaunchOptions({"quillora", "--verbose"});
    ASSERT_TRUE(verbose.options);
    EXPECT_TRUE(verbose.options->verbose);
    QCoreApplication::setApplicationName(previousName);
}

TEST(UrlLauncher, OpensOnlyWebMailAndLocalFiles)
{
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl("https://example.org/x")));
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl("mailto:contact@example.org")));
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl::fromLocalFile("/tmp/doc.pdf")));
    EXPECT_FALSE(UrlLauncher::isAllowed(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(UrlLauncher::isAllowed(QUrl("smb://server/share")));
    // An allowed scheme is not enough: a web address must also name a host.
    EXPECT_FALSE(UrlLauncher::isAllowed(QUrl("http:///nohost")));
}

} // namespace
} // namespace quillora

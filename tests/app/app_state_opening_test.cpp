#include "app/app_test_support.h"

#include "data/database.h"
#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "screens/onboarding/profile_picker_view_model.h"
#include "support/state_wait.h"

#include "course_test_data.h"


#include <filesystem>

namespace quillora::testing {
namespace {

using View = AppState::View;

TEST_F(AppStateTest, FreshFolderShowsWelcomeAndWritesTheRegistryOnlyOnceALearnerRegisters)
{
    startAndWaitFor(View::Welcome);
    EXPECT_TRUE(fileExists("learning.db"));
    EXPECT_FALSE(fileExists("profils.json"));
    EXPECT_FALSE(app().hasRegisteredProfiles());
    // The seed filled the reference lists of the new profile.
    EXPECT_EQ(repo().listAdministrations().size(), 2u);

    registerLearner(sampleLearner());
    EXPECT_EQ(app().view(), View::GlobalPlacement);
    ASSERT_TRUE(fileExists("profils.json"));
    const ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    ASSERT_TRUE(registry.active());
    EXPECT_EQ(registry.active()->fullName, "Awa Ngono");
    EXPECT_EQ(registry.active()->dbFile, "learning.db");
    EXPECT_TRUE(registry.active()->lastUsedAt);
    // Registration starts a synchronisation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == 2; }, kStateWaitMs));
}

TEST_F(AppStateTest, TwoRegisteredProfilesAndNoActiveOneShowThePickerWithoutOpeningADatabase)
{
    LearnerProfile first =
        ProfileRegistry::newProfile().withLearner(sampleLearner("a", "Awa Ngono"), clock.now());
    LearnerProfile second =
        ProfileRegistry::newProfile().withLearner(sampleLearner("b", "Paul Biya Essomba"), clock.now());
    writeRegistry(dir, {first, second});

    startAndWaitFor(View::ProfilePicker);
    EXPECT_EQ(app().session(), nullptr);
    EXPECT_EQ(app().profiles().size(), 2u);
    // The picker lists them, most recently used first, with their initials.
    ProfilePickerViewModel picker;
    picker.bindApp(&app());
    ASSERT_EQ(picker.profiles()->count(), 2);
    const ProfileRow row = picker.profiles()->row<ProfileRow>(0);
    EXPECT_EQ(row.initials, row.fullName == QStringLiteral("Awa Ngono") ? QStringLiteral("AN") : QStringLiteral("PE"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".db") << entry.path();
}

// The entry point starts the opening, then loads the interface: the database opens on a thread of
// its own meanwhile, and the opening ends as the interface first reads the state, so that the first
// screen it builds is already the home shell, never a splash in between.
TEST_F(AppStateTest, TheInterfaceLoadedWhileTheStartOpensBuildsTheHomeShellFirst)
{
    const LearnerProfile profile = createRegisteredProfile(dir, sampleLearner());
    {
        sqlite::Connection db = openAppDatabase(dir.path().string(), profile.dbFile);
        LearningRepository(db).upsertCourses({freeModule()});
    }
    writeRegistry(dir, {profile}, profile.id);
    network.placementDone = true;
    app().start();
    EXPECT_EQ(app().view(), View::Splash);

    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = loadMainWindow(app(), engine);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(app().view(), View::Home) << "the opening did not end before the first screen was built";
    EXPECT_NE(findNamedObject(window->contentItem(), QStringLiteral("homeShellModel"), false), nullptr);
}

TEST_F(AppStateTest, RegistryLanguageWinsOverThePlatformUntilTheProfileSaysOtherwise)
{
    const LearnerProfile profile = createRegisteredProfile(dir, sampleLearner());
    writeRegistry(dir, {profile}, profile.id, "en");
    look.lang = "fr";
    app().start();
    EXPECT_EQ(app().lang(), "en");
    ASSERT_TRUE(waitForView(View::GlobalPlacement));
    EXPECT_EQ(app().lang(), "en");

    // The same profile with "ui.lang" = "fr" switches the interface when it opens.
    app().session()->writeSetting("ui.lang", "fr");
    app().openProfile(profile);
    ASSERT_TRUE(waitForView(View::GlobalPlacement));
    EXPECT_EQ(app().lang(), "fr");
}

TEST_F(AppStateTest, PlatformLanguageOtherThanEnglishGivesFrench)
{
    look.lang = "de";
    startAndWaitFor(View::Welcome);
    EXPECT_EQ(app().lang(), "fr");
}

TEST_F(AppStateTest, AProfileOpenedAfterAnotherKeepsItsSettingsInMemoryButNotItsTheme)
{
    startAndWaitFor(View::Welcome);
    app().settings()->setTextScale(1.3);
    app().settings()->setTtsRate(0.7);
    app().settings()->setTtsVoice("Thomas|fr-FR");
    app().settings()->setAutoSyncCooldownMinutes(15);
    app().settings()->setTheme(SettingsController::Theme::Dark);
    registerLearner(sampleLearner());

    app().addLearner();
    ASSERT_TRUE(waitForView(View::Welcome));
    EXPECT_NE(app().profile()->dbFile, "learning.db");
    EXPECT_DOUBLE_EQ(app().settings()->textScale(), 1.3);
    EXPECT_DOUBLE_EQ(app().settings()->ttsRate(), 0.7);
    EXPECT_EQ(app().settings()->ttsVoice(), "Thomas|fr-FR");
    EXPECT_EQ(app().settings()->autoSyncCooldownMinutes(), 15);
    EXPECT_EQ(app().settings()->themeMode(), ThemeMode::System);
}

TEST_F(AppStateTest, AFailedOpeningShowsTheStartupErrorAndRetryOpensTheSameProfile)
{
    assets.erase(kCoursesSeedAsset);
    startAndWaitFor(View::StartupError);
    EXPECT_TRUE(app().startupError().contains("assets/seed/courses.json"))
        << app().startupError().toStdString();
    EXPECT_EQ(app().startupErrorKey(), QStringLiteral("error.startup")) << "the detail is for the log only";
    EXPECT_FALSE(app().ready());

    assets = smallSeed();
    app().retry();
    ASSERT_TRUE(waitForView(View::Welcome));
    EXPECT_TRUE(app().startupError().isEmpty());
    EXPECT_EQ(app().profile()->dbFile, "learning.db");
}

TEST_F(AppStateTest, AnUnreadableRegistryOpensTheFirstDatabaseAndNeverWritesTheRegistry)
{
    registryUnreadable = true;
    startAndWaitFor(View::Welcome);
    EXPECT_FALSE(app().registry());
    EXPECT_FALSE(app().profile());
    EXPECT_TRUE(fileExists("learning.db"));

    registerLearner(sampleLearner());
    EXPECT_EQ(app().view(), View::GlobalPlacement);
    EXPECT_FALSE(fileExists("profils.json"));

    // Only the retry of a later start reads it again.
    registryUnreadable = false;
    app().showProfiles();
    EXPECT_TRUE(fileExists("learning.db"));
}

TEST_F(AppStateTest, AHangingServerHoldsTheSplashForTheFirstSyncLimitThenThePlacementLimit)
{
    const LearnerProfile profile = createRegisteredProfile(dir, sampleLearner());
    writeRegistry(dir, {profile}, profile.id);
    network.sync = NetworkScript::Outcome::Hang;
    network.serverPlacementHangs = true;
    network.placementDone = true;

    // Neither the run nor the server's answer ever comes: each step goes on only when its limit
    // has passed, and the splash holds meanwhile.
    app().start();
    EXPECT_EQ(app().view(), View::Splash);
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.serverPlacementCalls == 1; }, kStateWaitMs));
    EXPECT_EQ(app().view(), View::Splash) << "the first synchronisation's limit let the opening go on";
    ASSERT_TRUE(waitForView(View::Home));
    // The local answer decided once the server took too long.
    EXPECT_TRUE(app().globalPlacementDone());
    EXPECT_EQ(network.serverPlacementCalls, 1);
}

// A profile that already holds the programme is usable at once: its first synchronisation runs
// behind the home screen, however long the server takes.
TEST_F(AppStateTest, AProfileHoldingTheProgrammeOpensWithoutWaitingForItsFirstSync)
{
    const LearnerProfile profile = createRegisteredProfile(dir, sampleLearner());
    {
        sqlite::Connection db = openAppDatabase(dir.path().string(), profile.dbFile);
        LearningRepository(db).upsertCourses({freeModule()});
    }
    writeRegistry(dir, {profile}, profile.id);
    network.sync = NetworkScript::Outcome::Hang;
    network.placementDone = true;
    limits.firstSync = std::chrono::minutes(10);

    app().start();
    ASSERT_TRUE(waitForView(View::Home, 30000)) << "the opening waited for the server";
    EXPECT_EQ(network.syncCalls, 1);
    EXPECT_TRUE(app().sync()->syncInFlight()) << "the first synchronisation goes on behind the home screen";
    network.sync = NetworkScript::Outcome::Succeed;
    network.gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app().sync()->syncInFlight(); }, 30000));
    EXPECT_TRUE(app().sync()->lastSyncTime().has_value());
}

TEST_F(AppStateTest, AnOpeningLeftForAnotherScreenKeepsItsLateFailureToItself)
{
    // The opening waits on the server for the placement status when the learner goes back to the
    // list of learners; closing the profile ends that wait, and the device's own answer then
    // fails on the closed database. That failure belongs to an opening nobody waits for any more.
    const LearnerProfile first = createRegisteredProfile(dir, sampleLearner("a", "Awa Ngono"), true);
    const LearnerProfile second = createRegisteredProfile(dir, sampleLearner("b", "Paul Biya Essomba"));
    writeRegistry(dir, {first, second}, first.id);
    network.sync = NetworkScript::Outcome::Succeed;
    network.serverPlacementHangs = true;
    QStringList log;
    static QStringList* captured = nullptr;
    captured = &log;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { captured->append(message); });

    app().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return network.serverPlacementCalls == 1; }, kStateWaitMs));
    app().showProfiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.join('\n').contains(QStringLiteral("échec du démarrage")); }, kStateWaitMs))
        << "the stale opening did not fail as this test expects";
    qInstallMessageHandler(previous);

    EXPECT_EQ(app().view(), View::ProfilePicker);
    EXPECT_FALSE(app().hasStartupError());
}

TEST_F(AppStateTest, RoutingFollowsTheLearnerAndThePlacementStatus)
{
    startAndWaitFor(View::Welcome);
    registerLearner(sampleLearner());
    EXPECT_EQ(app().view(), View::GlobalPlacement);
    network.placementDone = true;
    app().onPlacementDone();
    EXPECT_EQ(app().view(), View::Home);
    EXPECT_TRUE(app().globalPlacementDone());
}

} // namespace
} // namespace quillora::testing

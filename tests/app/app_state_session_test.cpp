/*
 * Runs an AppState through the life of a learner's session: logging out, adding a learner, going
 * back to the picker, deleting accounts and changing settings. The network is scripted, so a test
 * sets the outcome first and then makes the call that starts a run. Results are checked in three
 * places that must agree: the view shown, the registry as stored in the folder, and the database
 * files left there.
 */
#include "app/app_test_support.h"

#include "data/profile_registry.h"
#include "support/state_wait.h"


namespace quillora::testing {
namespace {

using View = AppState::View;

class SessionTest : public AppStateTest {
protected:
    // A registered learner who has done the placement: the home shell shows.
    void openRegisteredProfile()
    {
        network.placementDone = true;
        startAndWaitFor(View::Welcome);
        registerLearner(sampleLearner());
        app().onPlacementDone();
        ASSERT_EQ(app().view(), View::Home);
        // Opening, registration and the end of the placement each start a run. Waiting for the
        // third keeps a late start of the setup from picking up the outcome a test scripts next.
        ASSERT_TRUE(QTest::qWaitFor([&] { return network.syncCalls == 3; }, kStateWaitMs));
    }

    ProfileRegistry storedRegistry() const
    {
        // Loads from the folder at each call, so a test sees what was really written, not what the
        // app holds in memory.
        return ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    }
};

TEST_F(SessionTest, LogoutWithPendingRecordsAndAHangingServerReturnsToThePickerWithinItsLimit)
{
    openRegisteredProfile();
    for (const char* id : {"a1", "a2", "a3"})
        saveUnsyncedAttempt(id);
    app().sync()->refreshPending();
    ASSERT_EQ(app().sync()->pending(), 3);
    // Must come before logout(), or the run could succeed and send the three records.
    network.sync = NetworkScript::Outcome::Hang;

    app().logout();
    // The run hangs for good: only the logout's own limit can bring the picker.
    EXPECT_EQ(app().view(), View::Home);
    ASSERT_TRUE(waitForView(View::ProfilePicker));
    EXPECT_EQ(app().session(), nullptr);
    // The count falls to 0 because no profile is open, not because the records were sent: it is 3
    // again after the reopening below.
    EXPECT_EQ(app().sync()->pending(), 0);

    const ProfileRegistry registry = storedRegistry();
    // Logging out clears the active profile but leaves its entry registered, so the picker can
    // still offer it.
    EXPECT_FALSE(registry.activeId());
    ASSERT_EQ(registry.registered().size(), 1u);
    EXPECT_TRUE(fileExists("learning.db"));

    // The records are still waiting in the profile's database for its next opening.
    network.sync = NetworkScript::Outcome::Fail;
    app().openProfile(registry.registered().front());
    ASSERT_TRUE(waitForView(View::Home));
    EXPECT_EQ(app().sync()->pending(), 3);
}

TEST_F(SessionTest, ShowingTheProfilesFromAnUnregisteredProfileDeletesItsDatabase)
{
    openRegisteredProfile();
    app().addLearner();
    ASSERT_TRUE(waitForView(View::Welcome));
    // Copied now, since the name is still needed after showProfiles() has left this profile.
    const std::string newFile = app().profile()->dbFile;
    ASSERT_TRUE(fileExists(newFile));
    EXPECT_TRUE(app().hasRegisteredProfiles());

    app().showProfiles();
    EXPECT_EQ(app().view(), View::ProfilePicker);
    EXPECT_FALSE(fileExists(newFile));
    EXPECT_TRUE(fileExists("learning.db"));
    EXPECT_FALSE(storedRegistry().activeId());
}

TEST_F(SessionTest, ShowingTheProfilesFromARegisteredProfileKeepsItsDatabase)
{
    openRegisteredProfile();
    app().showProfiles();
    EXPECT_EQ(app().view(), View::ProfilePicker);
    EXPECT_TRUE(fileExists("learning.db"));
}

TEST_F(SessionTest, DeletingTheLastRegisteredAccountStartsAgainAsOnAFirstStart)
{
    openRegisteredProfile();
    app().onAccountDeleted();
    EXPECT_EQ(app().view(), View::Welcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedRegistry().profiles().empty(); }, kStateWaitMs));
    // The view is already Welcome before the new database opens, so it can't signal the end of the
    // opening; a ready app with a session can.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app().ready() && app().session(); }, kStateWaitMs));
    EXPECT_EQ(app().view(), View::Welcome);
    // A new, empty "learning.db" took the deleted one's place.
    EXPECT_EQ(app().profile()->dbFile, "learning.db");
    EXPECT_FALSE(app().session()->currentLearner());
}

TEST_F(SessionTest, DeletingOneAccountOfSeveralShowsThePicker)
{
    openRegisteredProfile();
    app().addLearner();
    ASSERT_TRUE(waitForView(View::Welcome));
    const std::string secondFile = app().profile()->dbFile;
    registerLearner(sampleLearner("learner-2", "Chantal Mbarga", "677 12 34 56"));
    ASSERT_EQ(storedRegistry().registered().size(), 2u);

    app().onAccountDeleted();
    ASSERT_TRUE(waitForView(View::ProfilePicker));
    // Only the active, second account goes; the first stays registered, which is why the picker
    // shows instead of Welcome.
    EXPECT_FALSE(fileExists(secondFile));
    EXPECT_EQ(storedRegistry().registered().size(), 1u);
    EXPECT_EQ(app().profiles().size(), 1u);
}

// One setter call and the exact text it must leave under a key; the name becomes part of the
// test's name.
struct SetterCase {
    const char* name;
    std::function<void(SettingsController&)> change;
    const char* key;
    const char* stored;
};

class SetterTest : public SessionTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(SetterTest, StoresTheExactForm)
{
    startAndWaitFor(View::Welcome);
    GetParam().change(*app().settings());
    EXPECT_EQ(repo().getSetting(GetParam().key), GetParam().stored);
}

// Out-of-range numbers are stored at the nearest limit: a scale of 3 becomes "1.5" and a rate of
// 0.1 becomes "0.35". A cooldown of 150 seconds is 2.5 minutes and is stored as "2", rounded down.
INSTANTIATE_TEST_SUITE_P(
    Values, SetterTest,
    ::testing::Values(
        SetterCase{"TextScaleClamped", [](auto& a) { a.setTextScale(3); }, "ui.textScale", "1.5"},
        SetterCase{"TextScaleWhole",
                   [](auto& a) {
                       a.setTextScale(1.15);
                       a.setTextScale(0.2);
                       // The last call wins, and a whole number keeps its decimal: "1.0", not "1".
                       a.setTextScale(1.0);
                   },
                   "ui.textScale", "1.0"},
        SetterCase{"RateClamped", [](auto& a) { a.setTtsRate(0.1); }, "ui.tts.rate", "0.35"},
        SetterCase{"VoiceNone",
                   [](auto& a) {
                       a.setTtsVoice("Thomas|fr-FR");
                       a.setTtsVoice("");
                   },
                   "ui.tts.voice", ""},
        SetterCase{"CooldownWholeMinutes", [](auto& a) { a.setAutoSyncCooldown(std::chrono::seconds(150)); },
                   "ui.sync.cooldownMin", "2"},
        SetterCase{"Language", [](auto& a) { a.toggleLang(); }, "ui.lang", "en"},
        SetterCase{"ThemeDark", [](auto& a) { a.toggleTheme(); }, "ui.theme", "dark"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, TogglingTheThemeUnderADarkSystemStoresLight)
{
    look.dark = true;
    startAndWaitFor(View::Welcome);
    EXPECT_TRUE(app().settings()->isDark());
    // The toggle starts from the look on screen, not the stored mode: System showing dark becomes
    // an explicit Light.
    app().settings()->toggleTheme();
    EXPECT_FALSE(app().settings()->isDark());
    EXPECT_EQ(app().settings()->themeMode(), ThemeMode::Light);
    EXPECT_EQ(repo().getSetting("ui.theme"), "light");
}

TEST_F(SessionTest, TheLanguageChoiceAlsoGoesToTheRegistryForTheNextStart)
{
    openRegisteredProfile();
    app().settings()->setLang("en");
    EXPECT_EQ(storedRegistry().lang(), "en");
    // A language the app doesn't offer is ignored, so "en" stays.
    app().settings()->setLang("es");
    EXPECT_EQ(app().lang(), "en");
}

TEST_F(SessionTest, ARunThatOutlivesItsProfileDoesNotWriteIntoTheNextProfile)
{
    openRegisteredProfile();
    network.sync = NetworkScript::Outcome::Hang;
    // Kept so that the test can tell when this run ends, after its profile has been left.
    const auto run = app().sync()->doSync();
    // The new profile's own first synchronisation fails at once.
    network.sync = NetworkScript::Outcome::Fail;
    app().addLearner();
    ASSERT_TRUE(waitForView(View::Welcome));
    ASSERT_FALSE(app().sync()->lastSyncTime());

    // Set before the gate opens so that the old run can end in success, the outcome that would
    // record a synchronisation time.
    network.sync = NetworkScript::Outcome::Succeed;
    network.gate.release();
    // Until the old run has settled, the checks below would pass without proving anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->isSettled(); }, kStateWaitMs));
    EXPECT_EQ(app().view(), View::Welcome);
    EXPECT_FALSE(app().learner());
    EXPECT_FALSE(app().sync()->lastSyncTime());
    // A request now starts a run of the new profile instead of joining the old one.
    EXPECT_NE(app().sync()->doSync(), run);
}

} // namespace
} // namespace quillora::testing

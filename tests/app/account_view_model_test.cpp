// The account screen over a real profile database: the identity, the settings shown as the
// nearest choice, the voice picker over a fake engine, the links it may open, sign-out, the time
// of the last synchronisation, and the deletion against a real loopback server.

#include "app/screen_services_fixture.h"
#include "logic/iso_time.h"
#include "screens/account/account_view_model.h"
#include "support/loopback_server.h"
#include "support/zone_guard.h"
#include "support/state_wait.h"
#include "list_model_checks.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

using testing::TestServices;
using namespace std::chrono;

// A synced learner whose values the tests rely on: the id is part of the path the deletion tests
// serve, the phone and matricule make up the body they expect, the small first letter shows that
// the initial is put in capitals, and the region is one the reference lists do not hold.
Learner accountLearner(const std::string& name = "awa Ngono", const std::string& matricule = "M-12")
{
    Learner learner;
    learner.id = "srv-42";
    learner.fullName = name;
    learner.phone = "699000000";
    learner.matricule = matricule;
    learner.administrationId = "minfi";
    learner.regionId = "old-region";
    learner.createdAt = "2023-09-01T08:00:00.000Z";
    learner.synced = true;
    return learner;
}

// Holds the account screen's model over test services, with a clock set by hand and a fixed time
// zone. A test prepares services, calls loaded(), then acts on the model and reads the result from
// the model, the settings, the repository or the fake engine. Members are destroyed in reverse
// order, so the model goes before the fixture's hold on the services, and the zone goes last.
class AccountTest : public ::testing::Test {
protected:
    AccountTest()
    {
        // A key left out of this table comes back as the key itself, which is why many tests
        // expect texts such as account.ttsVoiceAuto. The ampersand in the title is there for the
        // mail subject, where it has to be encoded.
        services->texts = {
            {QStringLiteral("account.syncDelayValue"), QStringLiteral("Every {n} min")},
            {QStringLiteral("logout.pending"), QStringLiteral("{n} waiting")},
            {QStringLiteral("account.lastSync"), QStringLiteral("Last: {when}")},
            {QStringLiteral("account.lastSyncToday"), QStringLiteral("today {time}")},
            {QStringLiteral("account.lastSyncYesterday"), QStringLiteral("yesterday {time}")},
            {QStringLiteral("account.lastSyncOn"), QStringLiteral("{date} {time}")},
            {QStringLiteral("app.title"), QStringLiteral("Quillora & co")},
        };
        services->addReferenceLists();
        // 15:00 UTC on 17 May 2024, which is 16:00 in the fixture's zone.
        services->manualClock.set(sys_days{year{2024} / 5 / 17} + hours{15});
    }

    // Saves the learner before load(), which reads the profile; std::nullopt leaves the profile as
    // it is, without a learner in fresh services. A test may call this again after replacing
    // services: the same model then works on the new ones.
    AccountViewModel& loaded(const std::optional<Learner>& learner = accountLearner())
    {
        if (learner)
            services->repo.saveLearner(*learner);
        testing::checkListModels(&model);
        model.setServices(services);
        model.load();
        return model;
    }

    // Changes one value in a copy of the current settings and applies the whole copy, so the other
    // settings keep their values.
    void applySettings(auto change)
    {
        UiSettings values = services->settingsController.values();
        change(values);
        services->settingsController.apply(values);
    }

    // Gives the first selected row, or -1 when there is none, so a list without a selection fails
    // a comparison with an index. Row must be the type the list really holds.
    template <typename Row> static int selectedIndex(RowListModel* rows)
    {
        for (int i = 0; i < rows->count(); ++i)
            if (rows->row<Row>(i).selected)
                return i;
        return -1;
    }

    testing::ZoneGuard zone{"Africa/Douala"}; // UTC+1
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    AccountViewModel model;
};

TEST_F(AccountTest, ShowsTheIdentityWithDashesForWhatIsMissing)
{
    loaded();
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.initial(), QStringLiteral("A"));
    EXPECT_EQ(model.fullName(), QStringLiteral("awa Ngono"));
    EXPECT_EQ(model.staffNumberText(), QStringLiteral("M-12"));
    EXPECT_EQ(model.administrationText(), QStringLiteral("Ministère des Finances"));
    // A region the reference lists no longer hold.
    EXPECT_EQ(model.regionText(), QStringLiteral("—"));
    // The names follow the language at once, without another load().
    model.setLang(QStringLiteral("en"));
    EXPECT_EQ(model.administrationText(), QStringLiteral("Ministry of Finance"));
}

TEST_F(AccountTest, ABlankNameShowsAQuestionMarkAndNoStaffNumberShowsADash)
{
    // Three spaces are a name with no letter to show, so the initial must not be a space. The
    // empty staff number stays empty in staffNumber(); the dash is only in the text made for
    // display.
    loaded(accountLearner("   ", ""));
    EXPECT_EQ(model.initial(), QStringLiteral("?"));
    EXPECT_EQ(model.staffNumber(), QString());
    EXPECT_EQ(model.staffNumberText(), QStringLiteral("—"));
}

TEST_F(AccountTest, ACooldownOf90SecondsShowsAndChecksOneMinute)
{
    // 90 seconds is a minute and a half and matches no choice exactly. The text and the checked
    // row must settle on the same one, here 1 minute.
    applySettings([](UiSettings& s) { s.autoSyncCooldown = seconds(90); });
    loaded();
    EXPECT_EQ(model.syncDelayText(), QStringLiteral("Every 1 min"));
    ASSERT_EQ(model.intervals()->count(), 5);
    EXPECT_TRUE(model.intervals()->row<IntervalRow>(0).current);
    EXPECT_FALSE(model.intervals()->row<IntervalRow>(1).current);

    // 30 is a number of minutes, not a row index: it checks row 3.
    model.chooseInterval(30);
    EXPECT_EQ(services->settingsController.autoSyncCooldown(), minutes(30));
    EXPECT_EQ(model.syncDelayText(), QStringLiteral("Every 30 min"));
    EXPECT_TRUE(model.intervals()->row<IntervalRow>(3).current);

    // The line follows the interface language: the screen is told to read it again.
    QSignalSpy reread(&model, &AccountViewModel::settingsChanged);
    model.setLang(QStringLiteral("en"));
    EXPECT_GE(reread.count(), 1);
}

TEST_F(AccountTest, TheTextSizeShowsTheNearestStepTiesGoingToTheSmaller)
{
    struct Case {
        double stored;
        const char* label;
        bool canDecrease;
        bool canIncrease;
    };
    loaded();
    // 1.075 is halfway between the steps 1.0 and 1.15, and the smaller one must win. Such decimals
    // have no exact binary form, so the two distances can differ in their last bit, and a plain
    // comparison may not see a tie. The two end steps each close one direction.
    for (const Case c : {Case{1.07, "account.textSizeNormal", true, true},
                         Case{1.075, "account.textSizeNormal", true, true},
                         Case{0.85, "account.textSizeSmall", false, true},
                         Case{1.5, "account.textSizeHuge", true, false}}) {
        applySettings([&](UiSettings& s) { s.textScale = c.stored; });
        EXPECT_EQ(model.textSizeLabel(), QLatin1String(c.label)) << c.stored;
        EXPECT_EQ(model.canDecreaseText(), c.canDecrease) << c.stored;
        EXPECT_EQ(model.canIncreaseText(), c.canIncrease) << c.stored;
    }
    // 1.07 shows as the normal size, and the next step is counted from there: up to 1.15. Two
    // steps down pass 1.0 and reach 0.85, where a further one changes nothing.
    applySettings([](UiSettings& s) { s.textScale = 1.07; });
    model.increaseText();
    EXPECT_DOUBLE_EQ(services->settingsController.textScale(), 1.15);
    model.decreaseText();
    model.decreaseText();
    EXPECT_DOUBLE_EQ(services->settingsController.textScale(), 0.85);
    model.decreaseText();
    EXPECT_DOUBLE_EQ(services->settingsController.textScale(), 0.85);
}

TEST_F(AccountTest, TheReadingSpeedShowsTheNearestChoiceTiesGoingToTheSlower)
{
    loaded();
    // The first choice is 0.35, as the end of the test shows, so 0.425 is the tie between it and
    // 0.5, and the slower one is selected.
    for (const auto& [stored, index] : {std::pair{0.425, 0}, std::pair{0.6, 1}, std::pair{0.7, 2}}) {
        applySettings([&](UiSettings& s) { s.ttsRate = stored; });
        EXPECT_EQ(selectedIndex<SegmentRow>(model.speeds()), index) << stored;
    }
    model.chooseSpeed(0);
    EXPECT_DOUBLE_EQ(services->settingsController.ttsRate(), 0.35);
}

TEST_F(AccountTest, LanguageAndThemeGoToTheSettings)
{
    loaded();
    EXPECT_EQ(selectedIndex<SegmentRow>(model.languages()), 0);
    // The label is the language's name itself, not a string-table key.
    EXPECT_EQ(model.languages()->row<SegmentRow>(1).label, QStringLiteral("English"));
    model.chooseLanguage(1);
    EXPECT_EQ(services->settingsController.lang(), QStringLiteral("en"));
    model.chooseTheme(2);
    EXPECT_EQ(services->settingsController.themeModeValue(), SettingsController::Theme::Dark);
    EXPECT_EQ(selectedIndex<SegmentRow>(model.themes()), 2);
}

TEST_F(AccountTest, TheVoicePickerListsTheLanguagesVoicesPlaysASampleAndStoresTheChoice)
{
    // The interface is in French, so the fr-FR and fr-CA voices are listed and the en-GB one is
    // not: two rows out of three.
    services->speechEngine.offered = {{"Amélie", "fr-FR", ""}, {"Daniel", "en-GB", ""}, {"Thomas", "fr-CA", ""}};
    applySettings([](UiSettings& s) { s.ttsRate = 0.7; });
    loaded();
    EXPECT_TRUE(model.automaticVoice());
    EXPECT_EQ(model.voiceSubtitle(), QStringLiteral("account.ttsVoiceAuto"));

    QSignalSpy ready(&model, &AccountViewModel::voicePickerReady);
    model.openVoicePicker();
    // Counted without running the event loop: the signal has to come during openVoicePicker()
    // itself.
    ASSERT_EQ(ready.count(), 1);
    ASSERT_EQ(model.voices()->count(), 2);
    EXPECT_FALSE(model.noVoices());
    const VoiceRow amelie = model.voices()->row<VoiceRow>(0);
    // A voice is identified by its name and locale joined by a bar; the setting stores this same
    // string.
    EXPECT_EQ(amelie.voiceId, QStringLiteral("Amélie|fr-FR"));

    model.playSample(amelie.voiceId);
    ASSERT_EQ(services->speechEngine.said.size(), 1u);
    EXPECT_EQ(services->speechEngine.said[0].text, QStringLiteral("account.ttsSample"));
    EXPECT_EQ(services->speechEngine.said[0].voice.name, "Amélie");
    // The engine gets 0.4 for a stored 0.7: the setting is converted to the engine's scale, not
    // passed on as it is.
    EXPECT_DOUBLE_EQ(services->speechEngine.said[0].rate, 0.4);

    // Choosing a voice must silence a sample that may still be playing. Only an increase is
    // checked, since playing the sample may have stopped the engine too.
    const int stopsBefore = services->speechEngine.stops;
    model.chooseVoice(amelie.voiceId);
    EXPECT_GT(services->speechEngine.stops, stopsBefore);
    EXPECT_EQ(services->settingsController.ttsVoice(), QStringLiteral("Amélie|fr-FR"));
    EXPECT_EQ(model.voiceSubtitle(), QStringLiteral("Amélie"));
    EXPECT_TRUE(model.voices()->row<VoiceRow>(0).current);

    model.chooseAutomaticVoice();
    // An empty setting stands for the automatic voice.
    EXPECT_TRUE(services->settingsController.ttsVoice().isEmpty());
}

// The speech engine of a Linux desktop lists hundreds of variants: each base voice's variants come
// right under it, and the filter narrows the list by name or locale.
TEST_F(AccountTest, TheVoiceListGroupsVariantsUnderTheirVoiceAndFilters)
{
    // The variants come in before and after their base voice, so the expected order cannot come
    // from the engine's own. Daniel is the one voice in another language, which leaves five rows.
    services->speechEngine.offered = {{"french+m1", "fr-FR", ""}, {"Amélie", "fr-FR", ""}, {"french", "fr-FR", ""},
                                      {"french+f2", "fr-FR", ""}, {"Thomas", "fr-CA", ""}, {"Daniel", "en-GB", ""}};
    services->texts.insert(QStringLiteral("account.ttsTestVoice"), QStringLiteral("Écouter {voice}"));
    loaded();
    model.openVoicePicker();
    // Reads the names and variant flags afresh at each call, so it follows the filter.
    const auto shown = [&] {
        std::vector<std::pair<QString, bool>> rows;
        for (int i = 0; i < model.voices()->count(); ++i) {
            const auto row = model.voices()->row<VoiceRow>(i);
            rows.emplace_back(row.voiceName, row.variant);
        }
        return rows;
    };
    using Rows = std::vector<std::pair<QString, bool>>;
    const QString french = QStringLiteral("french");
    // Each sample button says which voice it plays, not 300 times the same words.
    EXPECT_EQ(model.voices()->row<VoiceRow>(0).sampleName, QStringLiteral("Écouter Amélie"));
    // Best-ranked first (the learner's own locale before fr-CA), then by name.
    EXPECT_EQ(shown(), (Rows{{QStringLiteral("Amélie"), false}, {french, false}, {QStringLiteral("french+f2"), true},
                             {QStringLiteral("french+m1"), true}, {QStringLiteral("Thomas"), false}}));

    struct Case {
        const char* filter;
        Rows expected;
    };
    // The filter ignores case and surrounding spaces, and " ca " matches the locale fr-CA. "m1"
    // matches only a variant, yet its base voice stays above it so that the variant keeps its
    // heading. shown() in the last case runs while the table is built, before a filter is set, and
    // so records the whole list.
    const std::vector<Case> cases = {
        {"FRENCH", {{french, false}, {QStringLiteral("french+f2"), true}, {QStringLiteral("french+m1"), true}}},
        {"m1", {{french, false}, {QStringLiteral("french+m1"), true}}},
        {" ca ", {{QStringLiteral("Thomas"), false}}},
        {"amé", {{QStringLiteral("Amélie"), false}}},
        {"nobody", {}},
        {"", shown()},
    };
    for (const Case& c : cases) {
        model.setVoiceFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(shown(), c.expected) << c.filter;
    }
    // Opening the sheet again starts from the whole list.
    model.setVoiceFilter(QStringLiteral("m1"));
    // The filter still holds "m1" here; if it stayed, the sheet would open on two rows instead of
    // five.
    model.openVoicePicker();
    EXPECT_EQ(model.voiceFilter(), QString());
    EXPECT_EQ(model.voices()->count(), 5);
}

TEST_F(AccountTest, WithoutAnEngineOrAVoiceThePickerSaysNoVoiceIsInstalled)
{
    loaded();
    // Changed after loading: the engine is looked up when the picker opens, not kept from load().
    services->speechAvailable = false;
    model.openVoicePicker();
    EXPECT_TRUE(model.noVoices());
    // Without an engine this has to do nothing; the check on said at the end of the test covers
    // it.
    model.playSample(QStringLiteral("Amélie|fr-FR"));

    services->speechAvailable = true;
    // An engine with voices for another language only counts as having none.
    services->speechEngine.offered = {{"Daniel", "en-GB", ""}};
    model.openVoicePicker();
    EXPECT_TRUE(model.noVoices());
    EXPECT_TRUE(services->speechEngine.said.empty());
}

TEST_F(AccountTest, CommunityRowsShowForTheLinksThereAreAndOpenOnlyWebAddresses)
{
    loaded();
    EXPECT_FALSE(model.hasWhatsapp());
    EXPECT_FALSE(model.hasTelegram());

    // The links are read from the settings by load(), hence a new load() after each change. An
    // empty link counts as no link and hides its row.
    services->repo.setSetting("community.whatsapp", "https://chat.whatsapp.com/abc");
    services->repo.setSetting("community.telegram", "");
    model.load();
    EXPECT_TRUE(model.hasWhatsapp());
    EXPECT_FALSE(model.hasTelegram());

    QSignalSpy snack(&model, &ScreenModel::snackBar);
    model.openCommunity(AccountViewModel::Community::WhatsApp);
    ASSERT_EQ(services->opened.size(), 1u);
    EXPECT_EQ(services->opened[0], QUrl(QStringLiteral("https://chat.whatsapp.com/abc")));
    EXPECT_EQ(snack.count(), 0);

    // Not web links: refused, and said to be so rather than blamed on a missing application.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "tg://resolve?domain=x",
                             "whatsapp://chat?code=abc", "https://"}) {
        services->repo.setSetting("community.telegram", link);
        model.load();
        model.openCommunity(AccountViewModel::Community::Telegram);
        // Still the one address opened above: a refused link must not reach the launcher. The last
        // link has a web scheme but no host, so the scheme alone is not enough.
        EXPECT_EQ(services->opened.size(), 1u) << link;
        // takeLast() removes the signal from the spy, so the next round cannot pass on an old
        // message.
        EXPECT_EQ(snack.takeLast().first().toString(), QStringLiteral("community.notWebLink")) << link;
    }

    // The link is a good one this time and the launcher fails, which calls for a different
    // message.
    services->launcherWorks = false;
    model.openCommunity(AccountViewModel::Community::WhatsApp);
    EXPECT_EQ(snack.takeLast().first().toString(), QStringLiteral("community.openFailed"));
}

TEST_F(AccountTest, ContactOpensAMailWithTheEncodedSubjectOrShowsTheAddress)
{
    loaded();
    // The title has to arrive whole: a bare & would end the subject field after "Quillora " and
    // start another one.
    EXPECT_EQ(model.contactUrl().toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:") + model.contactAddress() + QStringLiteral("?subject=Quillora%20%26%20co"));
    QSignalSpy failed(&model, &AccountViewModel::contactFailed);
    model.contact();
    EXPECT_EQ(failed.count(), 0);
    // With nothing to open the mail, the signal carries the address so that the screen can show
    // it.
    services->launcherWorks = false;
    model.contact();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), model.contactAddress());
}

TEST_F(AccountTest, SignOutMentionsPendingRecordsOnlyWhenThereAreSome)
{
    loaded();
    model.prepareLogout();
    EXPECT_EQ(model.logoutPendingText(), QString());
    services->pending = 3;
    model.prepareLogout();
    // The number is read again at each prepareLogout(), not kept from load().
    EXPECT_EQ(model.logoutPendingText(), QStringLiteral("3 waiting"));
    // Two confirmations, as from a double tap, must sign out once; loggingOut() stays true after
    // the first.
    model.confirmLogout();
    model.confirmLogout();
    EXPECT_EQ(services->logouts, 1);
    EXPECT_TRUE(model.loggingOut());
}

TEST_F(AccountTest, TheLastSynchronisationReadsTodayYesterdayOrADate)
{
    loaded();
    EXPECT_EQ(model.lastSyncText(), QStringLiteral("Last: account.lastSyncNever"));
    struct Case {
        TimePoint when;
        const char* text;
    };
    const sys_days day = sys_days{year{2024} / 5 / 17};
    // Times are stored in UTC and read one hour later here: 13:32 becomes 14:32. 22:59 on the 16th
    // becomes 23:59, the last minute that still counts as yesterday.
    for (const Case c : {Case{day + hours{13} + minutes{32}, "Last: today 14:32"},
                         Case{day - days{1} + hours{22} + minutes{59}, "Last: yesterday 23:59"},
                         // 23:30 UTC on the 15th is already the 16th here: yesterday.
                         Case{day - days{2} + hours{23} + minutes{30}, "Last: yesterday 00:30"},
                         Case{day - days{3} + hours{8}, "Last: 14/05/2024 09:00"}}) {
        // recordSuccessfulSync() takes its time from the clock, so the clock is first moved to the
        // moment of the synchronisation, then back to 15:00 UTC on the 17th, from which today and
        // yesterday are judged.
        services->manualClock.set(c.when);
        services->repo.recordSuccessfulSync();
        services->manualClock.set(day + hours{15});
        QSignalSpy changed(&model, &AccountViewModel::lastSyncChanged);
        model.refreshLastSync();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(model.lastSyncText(), QLatin1String(c.text));
    }
}

// Deletion against a real server on loopback: only a clear answer erases the local copy.
class AccountDeletionTest : public AccountTest {
protected:
    // Makes the server answer deletions with this status and points the current services at it. It
    // must come after a test replaces services, or the client would go to the old ones. Until it
    // is called, the deletion finds no server.
    void answer(int status)
    {
        server.on("DELETE", "/api/learners/srv-42", test::Reply::withStatus(status));
        services->api = std::make_unique<ApiClient>(server.url(), quillora::testing::kAnsweringServerLimit);
    }

    // Runs the event loop while waiting, which the reply needs in order to arrive. False means
    // that the deletion was still under way at the time limit.
    bool deleteAndWait()
    {
        model.confirmDelete();
        return QTest::qWaitFor([&] { return !model.deleting(); }, kStateWaitMs);
    }

    test::LoopbackServer server;
};

TEST_F(AccountDeletionTest, OnlyAConfirmedDeletionErasesTheLocalCopy)
{
    struct Case {
        std::optional<int> status; // none: no server at all
        bool erased;
    };
    // 204 says the account is deleted and 404 that the server no longer has it, so both erase the
    // local copy. A 200 is not the answer agreed for a deletion and erases nothing, like a
    // failure.
    for (const Case c : {Case{204, true}, Case{404, true}, Case{200, false}, Case{500, false}, Case{std::nullopt, false}}) {
        // Fresh services for each case: an erased learner or a raised accountsDeleted would
        // otherwise carry over to the next one.
        services = std::make_shared<TestServices>();
        services->addReferenceLists();
        if (c.status)
            answer(*c.status);
        // Made anew in each round, so the single message counted below belongs to this case.
        QSignalSpy snack(&model, &ScreenModel::snackBar);
        loaded();
        ASSERT_TRUE(deleteAndWait()) << c.status.value_or(0);
        ASSERT_EQ(snack.count(), 1);
        EXPECT_EQ(snack.first().first().toString(),
                  c.erased ? QStringLiteral("delete.doneBody") : QStringLiteral("delete.offlineError"))
            << c.status.value_or(0);
        EXPECT_EQ(services->repo.getCurrentLearner().has_value(), !c.erased) << c.status.value_or(0);
        EXPECT_EQ(services->accountsDeleted, c.erased ? 1 : 0) << c.status.value_or(0);
    }
    // The last case does not reach the server, so this is the request of the 500 case.
    const test::RecordedRequest sent = server.requests().back();
    // Compared as text, so the order of the keys and the absence of spaces count too.
    EXPECT_EQ(sent.body, R"({"matricule":"M-12","phone":"699000000"})");
}

TEST_F(AccountDeletionTest, DeletingOfflineKeepsEverythingAndASecondAttemptOnlineErases)
{
    loaded();
    ASSERT_TRUE(deleteAndWait());
    EXPECT_TRUE(services->repo.getCurrentLearner().has_value());
    EXPECT_EQ(services->accountsDeleted, 0);

    // The client is replaced without another load(), so the model must take it from the services
    // at each deletion.
    answer(204);
    ASSERT_TRUE(deleteAndWait());
    EXPECT_FALSE(services->repo.getCurrentLearner().has_value());
    EXPECT_EQ(services->accountsDeleted, 1);
}

TEST_F(AccountDeletionTest, AServerThatNeverAnswersEndsInTheOfflineMessageAndErasesNothing)
{
    // The connection is accepted but no reply comes, so only the client's 300 ms limit can end the
    // request.
    server.on("DELETE", "/api/learners/srv-42", test::Reply::hang());
    services->api = std::make_unique<ApiClient>(server.url(), milliseconds(300));
    QSignalSpy snack(&model, &ScreenModel::snackBar);
    loaded();
    model.confirmDelete();
    // Bounded by the response-start limit; the generous wait only catches a deletion that hangs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.deleting(); }, 30000));
    ASSERT_EQ(snack.count(), 1);
    EXPECT_EQ(snack.first().first().toString(), QStringLiteral("delete.offlineError"));
    EXPECT_TRUE(services->repo.getCurrentLearner().has_value());
    EXPECT_EQ(services->accountsDeleted, 0);
}

TEST_F(AccountDeletionTest, WithoutALearnerNothingIsAsked)
{
    // The server stands ready to answer, so an empty request list means that nothing was sent, not
    // that sending failed.
    answer(204);
    loaded(std::nullopt);
    model.confirmDelete();
    EXPECT_FALSE(model.deleting());
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace quillora

// The root state's backups: taken at closing and once a day, restored when the database is
// found damaged (and said to the learner), restored on request, deleted with the profile; and
// the profile files written from the open profile and read in the picker.

#include "app/app_test_support.h"

#include "data/database.h"
#include "data/profile_backups.h"
#include "screens/account/profile_data_view_model.h"
#include "screens/common/local_time.h"
#include "screens/common/recovery_notice_model.h"
#include "screens/onboarding/profile_picker_view_model.h"

#include <filesystem>
#include <fstream>
#include <future>

namespace quillora::testing {
namespace {

using View = AppState::View;
using namespace std::chrono_literals;

// The helpers prepare the data folder before the application starts: they write the profile, its
// registry and its backups through connections that close when the helper returns. A test then
// starts the application over that same folder, so the opening meets the files as an earlier run
// could have left them.
class BackupFlowTest : public AppStateTest {
protected:
    // A registered profile whose database holds the learner and `attempts`.
    LearnerProfile registeredProfileWith(const std::vector<std::string>& attempts)
    {
        const LearnerProfile profile = createRegisteredProfile(dir, sampleLearner());
        sqlite::Connection db = openAppDatabase(dir.path().string(), profile.dbFile);
        LearningRepository repo(db);
        for (const std::string& id : attempts)
            repo.saveAttempt(attemptOf(id));
        // Naming the profile as the active one makes it open at the start; without an active one
        // the learner would be sent to the picker.
        writeRegistry(dir, {profile}, profile.id);
        return profile;
    }

    // The attempts differ by their id alone, so a test can tell which ones a database holds by
    // comparing sets of ids.
    static Attempt attemptOf(const std::string& id)
    {
        Attempt a;
        a.id = id;
        a.learnerId = "learner-1";
        a.quizId = "quiz-1";
        a.maxScore = 2;
        a.startedAt = "2024-05-17T08:00:00.000Z";
        a.finishedAt = "2024-05-17T08:05:00.000Z";
        return a;
    }

    // Dated by the test's clock, not the machine's, so the notice's text can be worked out from
    // clock.now() as long as the clock has not been advanced.
    BackupEntry backUp(const LearnerProfile& profile)
    {
        sqlite::Connection db = openAppDatabase(dir.path().string(), profile.dbFile);
        return ProfileBackups(dir.path().string()).take(db, profile.dbFile, clock.now());
    }

    // Truncating first drops the whole database, and 8192 bytes of 'x' leave no SQLite header to
    // recognise. The stream is a temporary, closed at the end of the statement, so the bytes are
    // written before the application opens the file.
    void damage(const std::string& dbFile)
    {
        std::ofstream(dir.file(dbFile), std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    }

    // Lists from the folder through a ProfileBackups of its own, so it also answers when the
    // profile is closed or its account deleted.
    std::size_t backupCount(const std::string& dbFile) const
    {
        return ProfileBackups(dir.path().string()).list(dbFile).size();
    }

    // The automatic backup runs away from the interface: counted once none is under way.
    std::size_t backupCountOnceTaken(const std::string& dbFile)
    {
        // Having no session ends the wait too, since there is then no backup to wait for. A
        // timeout is recorded as a failure, and the count is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !app().session() || !app().session()->backingUp(); }, kStateWaitMs));
        return backupCount(dbFile);
    }

    std::set<std::string> attemptIds()
    {
        std::set<std::string> ids;
        for (const Attempt& a : repo().listAllAttempts())
            ids.insert(a.id);
        return ids;
    }
};

TEST_F(BackupFlowTest, ADamagedDatabaseOpensFromItsNewestBackupAndSaysFromWhenThenSynchronises)
{
    const LearnerProfile profile = registeredProfileWith({"a1"});
    // The order matters: the backup must be taken while the database is still sound, and the
    // damage done before the start, because the opening is what finds it and restores.
    backUp(profile);
    damage(profile.dbFile);
    network.placementDone = true;
    network.sync = NetworkScript::Outcome::Succeed;

    startAndWaitFor(View::Home);

    EXPECT_TRUE(fileExists(profile.dbFile + ".damaged"));
    EXPECT_EQ(attemptIds(), std::set<std::string>{"a1"});
    // A lower bound: what matters is that the restored profile synchronises, not how many calls
    // that takes.
    EXPECT_GE(network.syncCalls, 1);
    ASSERT_TRUE(app().restoredFromBackup());
    EXPECT_TRUE(app().restoredAfterDamage());

    RecoveryNoticeModel notice;
    notice.bindApp(&app());
    EXPECT_TRUE(notice.shown());
    // The clock has not moved since backUp(), so clock.now() is the backup's time. The hour goes
    // through the local zone as the notice's does, and is therefore not written out here.
    EXPECT_EQ(notice.message(),
              QStringLiteral("Les données de votre profil sur cet ordinateur étaient endommagées. Votre travail a été "
                             "restauré depuis la sauvegarde du 17 mai 2024 à %1. Ce qui a été envoyé au serveur "
                             "depuis revient à la prochaine synchronisation.")
                  .arg(localDateTime(clock.now()).time().toString(QStringLiteral("HH:mm"))));
    notice.setLang(QStringLiteral("en"));
    EXPECT_TRUE(notice.message().contains(QStringLiteral("backup of 17 May 2024 at"))) << notice.message().toStdString();
    notice.dismiss();
    EXPECT_FALSE(notice.shown());
    // Dismissing the notice also clears the restore in the root state, so a notice bound later
    // would not show it again.
    EXPECT_FALSE(app().restoredFromBackup());
}

TEST_F(BackupFlowTest, ADamagedDatabaseWithoutABackupStartsEmptyAsBefore)
{
    const LearnerProfile profile = registeredProfileWith({"a1"});
    // backUp() was not called, so there is nothing to restore from: the profile opens without a
    // learner, on the welcome page, and the unreadable file is still set aside.
    damage(profile.dbFile);
    startAndWaitFor(View::Welcome);
    EXPECT_FALSE(app().restoredFromBackup());
    EXPECT_FALSE(app().session()->currentLearner());
    EXPECT_TRUE(fileExists(profile.dbFile + ".damaged"));
}

TEST_F(BackupFlowTest, BacksUpOnceADayWhileOpenAndAtEveryClosing)
{
    const LearnerProfile profile = registeredProfileWith({});
    network.placementDone = true;
    startAndWaitFor(View::Home);
    EXPECT_EQ(backupCountOnceTaken(profile.dbFile), 1u); // none yet: due at the opening

    // The opening's backup is the reference: 23 hours later none is due and the count stays at 1;
    // one more hour makes exactly 24, which is enough, and the count becomes 2.
    clock.advance(23h);
    app().backUpIfDue();
    EXPECT_EQ(backupCountOnceTaken(profile.dbFile), 1u);
    clock.advance(1h);
    app().backUpIfDue();
    EXPECT_EQ(backupCountOnceTaken(profile.dbFile), 2u);

    // A minute is far from a day, so the third backup can come from the closing alone. It also
    // gives that backup another time, and so another file name, than the one just taken.
    clock.advance(1min);
    app().logout();
    ASSERT_TRUE(waitForView(View::ProfilePicker));
    // Counted without waiting: the closing backup must be complete by the time the picker shows.
    EXPECT_EQ(backupCount(profile.dbFile), 3u);
}

TEST_F(BackupFlowTest, TheOpeningDoesNotWaitForTheDaysBackupWhichHoldsWhatWasWrittenMeanwhile)
{
    const LearnerProfile profile = registeredProfileWith({"a1"});
    network.placementDone = true;
    // The backup is held back until the home shell shows and the learner has written.
    std::promise<void> release;
    // Shared, because the future is copied into both lambdas below, which a plain std::future does
    // not allow.
    std::shared_future<void> released = release.get_future().share();
    // Set before the start, since the opening launches the backup. The job runs on its own thread,
    // blocked until `release` is set. Should the test stop early, destroying the promise also
    // makes the future ready, so the thread is not left blocked.
    storage->setBackupStart([released](std::function<void()> job) {
        return std::async(std::launch::async, [released, job = std::move(job)] {
            released.wait();
            job();
        });
    });

    startAndWaitFor(View::Home);
    EXPECT_TRUE(app().session()->backingUp());
    EXPECT_EQ(backupCount(profile.dbFile), 0u);
    // The account screen listed the backups before this one ended: it shows it once it does.
    ProfileDataViewModel profileData;
    // Bound while the backup is still held, so the list starts empty and has to refresh by itself
    // afterwards.
    profileData.bindApp(&app());
    EXPECT_FALSE(profileData.hasBackups());
    // Written before the release, and so before the backup job begins: the copy must hold a2 as
    // well as a1.
    saveUnsyncedAttempt("a2");
    release.set_value();

    ASSERT_EQ(backupCountOnceTaken(profile.dbFile), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return profileData.hasBackups(); }, kStateWaitMs));
    EXPECT_EQ(profileData.backups()->count(), 1);
    // Opens the backup file itself as a database, to read what was copied and not what the profile
    // holds now.
    sqlite::Connection backup(ProfileBackups(dir.path().string()).list(profile.dbFile).front().path);
    std::set<std::string> saved;
    for (const Attempt& a : LearningRepository(backup).listAllAttempts())
        saved.insert(a.id);
    EXPECT_EQ(saved, (std::set<std::string>{"a1", "a2"}));
}

TEST_F(BackupFlowTest, RestoringOnRequestReopensTheProfileAtTheBackupAndKeepsThePresentOne)
{
    const LearnerProfile profile = registeredProfileWith({"a1"});
    network.placementDone = true;
    startAndWaitFor(View::Home);
    ASSERT_EQ(backupCountOnceTaken(profile.dbFile), 1u);
    const std::string first = app().backups().front().name;
    saveUnsyncedAttempt("a2");
    // Without this step the backup of the present state would have the same time as `first`; an
    // hour later, it has a name of its own and comes ahead in the list, which is newest first.
    clock.advance(1h);

    const BackupEntry restored = app().restoreBackup(first);

    EXPECT_EQ(restored.name, first);
    ASSERT_TRUE(waitForView(View::Home));
    EXPECT_EQ(attemptIds(), std::set<std::string>{"a1"});
    EXPECT_TRUE(app().restoredFromBackup());
    EXPECT_FALSE(app().restoredAfterDamage());
    // The one taken at the opening, and the one the restore took of the state that held a2.
    ASSERT_EQ(app().backups().size(), 2u);
    EXPECT_NE(app().backups().front().name, first); // the state before the restore

    // A name that is not in the list throws, and the profile must be found at Home afterwards with
    // its data unchanged.
    EXPECT_THROW(app().restoreBackup("2020-01-01T00-00-00.000Z.db"), std::invalid_argument);
    ASSERT_TRUE(waitForView(View::Home));
    EXPECT_EQ(attemptIds(), std::set<std::string>{"a1"});
}

// The notice and the picker live across the reopening of the profile: they follow the root
// state, not the profile open when they were made.
TEST_F(BackupFlowTest, TheRecoveryNoticeFollowsARestoreAndItsAcknowledgementAcrossTheReopening)
{
    const LearnerProfile profile = registeredProfileWith({"a1"});
    network.placementDone = true;
    startAndWaitFor(View::Home);
    ASSERT_EQ(backupCountOnceTaken(profile.dbFile), 1u);
    RecoveryNoticeModel notice;
    notice.bindApp(&app());
    int noticeChanges = 0;
    QObject::connect(&notice, &RecoveryNoticeModel::noticeChanged, [&] { ++noticeChanges; });
    EXPECT_FALSE(notice.shown());

    app().restoreBackup(app().backups().front().name);
    ASSERT_TRUE(waitForView(View::Home));
    // At least one: closing and reopening the profile may signal more than once.
    EXPECT_GE(noticeChanges, 1);
    EXPECT_TRUE(notice.shown());
    // Restored on request, not after damage.
    EXPECT_TRUE(notice.message().startsWith(QStringLiteral("Votre travail a été restauré depuis la sauvegarde du")))
        << notice.message().toStdString();

    const int beforeAcknowledging = noticeChanges;
    // Called on the root state and not through notice.dismiss(), to show that the model follows a
    // change it did not make itself. The count kept just before separates this signal from those
    // of the restore.
    app().acknowledgeRecovery();
    EXPECT_GT(noticeChanges, beforeAcknowledging);
    EXPECT_FALSE(notice.shown());
}

TEST_F(BackupFlowTest, ThePickersListFollowsTheRegistryWhenTheAccountGoes)
{
    const LearnerProfile profile = registeredProfileWith({"a1"});
    network.placementDone = true;
    startAndWaitFor(View::Home);
    ProfilePickerViewModel picker;
    picker.bindApp(&app());
    ASSERT_EQ(picker.profiles()->count(), 1);

    // The learner's rows are wiped first, while the profile is still open; the root state is told
    // afterwards and lets go of the profile, which makes repo() unusable for it.
    repo().wipeLearnerData();
    app().onAccountDeleted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker.profiles()->count() == 0; }, 30000));
}

TEST_F(BackupFlowTest, DeletingTheAccountDeletesTheBackupsToo)
{
    const LearnerProfile profile = registeredProfileWith({"a1"});
    network.placementDone = true;
    startAndWaitFor(View::Home);
    // A backup has to exist first, or finding none at the end would prove nothing.
    ASSERT_EQ(backupCountOnceTaken(profile.dbFile), 1u);
    repo().wipeLearnerData();
    app().onAccountDeleted();
    // The profile is forgotten on the next turn of the event loop; a fresh one then opens.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return app().ready() && app().session() && app().profile() && app().profile()->id != profile.id; },
        30000));
    EXPECT_EQ(backupCount(profile.dbFile), 0u);
    // The backups sit in a folder named after the database file without its extension, as
    // backups/learning-p1 for learning-p1.db. The folder must go too, not just the files in it.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "backups" / std::filesystem::path(profile.dbFile).stem()));
}

TEST_F(BackupFlowTest, AProfileFileWrittenHereMergesBackWithoutAddingAndOthersAreRefused)
{
    registeredProfileWith({"a1"});
    network.placementDone = true;
    startAndWaitFor(View::Home);
    TempDir stick;
    const std::string written = app().exportProfile(stick.path().string());
    // Made of the learner's name, with a hyphen for the space, and the day on the test's clock.
    EXPECT_EQ(std::filesystem::path(written).filename(), "Awa-Ngono-2024-05-17.quillora");
    EXPECT_THROW(app().importProfile(written), std::logic_error); // a profile is open

    app().logout();
    ASSERT_TRUE(waitForView(View::ProfilePicker));
    const ImportResult back = app().importProfile(written);
    // The learner is already registered here, so the file is merged into that profile instead of
    // adding a second one; it holds nothing the profile lacks, hence 0 added.
    EXPECT_EQ(back.kind, ImportResult::Kind::merged);
    EXPECT_EQ(back.merged.added(), 0u);
    EXPECT_EQ(app().profiles().size(), 1u);

    // The extension is the right one, so the refusal has to come from the content.
    std::ofstream(stick.file("notes.quillora")) << "shopping list";
    try {
        app().importProfile(stick.file("notes.quillora"));
        // Reached when nothing was thrown, which would otherwise pass unnoticed. The exception is
        // caught by hand because its kind is checked too.
        ADD_FAILURE() << "a file that is no profile was accepted";
    } catch (const ProfileFileError& e) {
        EXPECT_EQ(e.kind(), ProfileFileError::Kind::notAProfileFile);
    }
}

} // namespace
} // namespace quillora::testing

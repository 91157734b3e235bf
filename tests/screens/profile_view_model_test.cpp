/*
 * Checks the profile screen's model from loading a stored learner to saving the edited one. Each
 * test builds a Screen, which fills the test services and loads the model, then acts through
 * setters and submit. Results are read in three places: the model's own fields and errors, the
 * repository, and the list of learners handed over for registration. A submit either passes its
 * checks and rewrites the stored learner as unsynced, or leaves the record alone and reports why.
 */
#include "screens/profile_view_model.h"
#include "screen_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quillora;
using quillora::testing::TestServices;

namespace {

// A complete record that passes every check as it stands. It is marked synced so that a save can
// be seen to clear the mark; each test changes only the fields it is about.
Learner storedLearner()
{
    Learner learner;
    learner.id = "srv-42";
    learner.fullName = "Awa Ngono";
    learner.phone = "699000000";
    learner.matricule = "M-12";
    learner.administrationId = "minfi";
    learner.regionId = "centre";
    learner.gender = "f";
    learner.birthDate = "1990-03-05";
    learner.jobTitle = "Cheffe de service";
    learner.createdAt = "2023-09-01T08:00:00.000Z";
    learner.synced = true;
    return learner;
}

// The services are declared before the model, so the model is destroyed first and its services
// outlive it.
struct Screen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    ProfileViewModel model;

    // The order is needed: the lists and the learner must be stored before load, which reads them
    // and drops choices that the lists do not contain.
    explicit Screen(const Learner& learner)
    {
        services->addReferenceLists();
        services->repo.saveLearner(learner);
        model.setServices(services);
        model.load();
    }
};

} // namespace

class ProfileViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLearnerAndSavesItUnsynced()
    {
        Screen screen(storedLearner());
        QVERIFY(!screen.model.loading());
        QCOMPARE(screen.model.fullName(), QStringLiteral("Awa Ngono"));
        QCOMPARE(screen.model.jobTitle(), QStringLiteral("Cheffe de service"));
        QCOMPARE(screen.model.administrationId(), QStringLiteral("minfi"));
        QCOMPARE(screen.model.gender(), QStringLiteral("f"));
        QCOMPARE(screen.model.birthDate(), QStringLiteral("1990-03-05"));

        // Saving an unchanged profile still sends it again.
        QSignalSpy saved(&screen.model, &ProfileViewModel::saved);
        // The save is finished when submit returns, so the signal can be counted at once, without
        // waiting.
        screen.model.submit();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("profile.saved"));
        // The whole record is compared, so any field the form lost or changed on the way would
        // fail here, not just the sync mark.
        Learner expected = storedLearner();
        expected.synced = false;
        QCOMPARE(screen.services->repo.getCurrentLearner(), std::optional<Learner>(expected));
        QCOMPARE(screen.services->registered.size(), std::size_t(1));
        QVERIFY(!screen.model.busy());
    }

    // An id that is no longer in the lists is shown as no choice at all, which makes the required
    // check catch it. Gender must be given here, although registration accepts a learner without
    // one.
    void vanishedChoicesAndMissingGenderMustBeChosenAgain()
    {
        Learner learner = storedLearner();
        learner.administrationId = "dissolved-office";
        learner.regionId = "old-region";
        learner.gender.reset();
        Screen screen(learner);
        QVERIFY(screen.model.administrationId().isEmpty());
        QVERIFY(screen.model.regionId().isEmpty());

        QSignalSpy saved(&screen.model, &ProfileViewModel::saved);
        screen.model.submit();
        QCOMPARE(saved.count(), 0);
        QCOMPARE(screen.model.administrationError(), QStringLiteral("register.selectRequired"));
        QCOMPARE(screen.model.regionError(), QStringLiteral("register.selectRequired"));
        QCOMPARE(screen.model.genderError(), QStringLiteral("register.selectRequired"));
        // The refused submit did not write the blank choice over the stored id.
        QCOMPARE(screen.services->repo.getCurrentLearner()->administrationId, std::string("dissolved-office"));

        screen.model.setAdministrationId(QStringLiteral("minsante"));
        screen.model.setRegionId(QStringLiteral("littoral"));
        screen.model.setGender(QStringLiteral("m"));
        screen.model.submit();
        QCOMPARE(saved.count(), 1);
        QVERIFY(screen.model.administrationError().isEmpty());
        const auto stored = screen.services->repo.getCurrentLearner();
        QCOMPARE(stored->administrationId, std::string("minsante"));
        QCOMPARE(stored->regionId, std::string("littoral"));
        QCOMPARE(stored->gender, std::optional<std::string>("m"));
        // The id and the creation time are not on the form, so they must be carried over from the
        // loaded record.
        QCOMPARE(stored->id, std::string("srv-42"));
        QCOMPARE(stored->createdAt, std::string("2023-09-01T08:00:00.000Z"));
    }

    // The day-first text cannot be read, so the field starts empty. A birth date is not required,
    // so the save goes through and stores none in place of the old text.
    void unreadableBirthDateIsDroppedOnSave()
    {
        Learner learner = storedLearner();
        learner.birthDate = "05/03/1990";
        Screen screen(learner);
        QVERIFY(screen.model.birthDate().isEmpty());
        screen.model.submit();
        QCOMPARE(screen.services->repo.getCurrentLearner()->birthDate, std::optional<std::string>());
    }

    void failedSaveKeepsTheEditsAndSaysSo()
    {
        Screen screen(storedLearner());
        screen.model.setFullName(QStringLiteral("Awa Ngono Bella"));
        // Switched off only after the learner has been stored and loaded, so that just the save in
        // submit fails.
        screen.services->profileOpen = false;
        QSignalSpy snack(&screen.model, &ProfileViewModel::snackBar);
        QSignalSpy saved(&screen.model, &ProfileViewModel::saved);
        screen.model.submit();
        QCOMPARE(saved.count(), 0);
        QVERIFY(screen.services->registered.empty());
        QCOMPARE(screen.model.fullName(), QStringLiteral("Awa Ngono Bella"));
        // Busy must be cleared after a failure too, or the user could not try again with the edits
        // still in place.
        QVERIFY(!screen.model.busy());
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack.first().first().toString(), QStringLiteral("error.title"));
    }
};

QTEST_GUILESS_MAIN(ProfileViewModelTest)
#include "profile_view_model_test.moc"

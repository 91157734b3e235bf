/*
 * Drives the form that edits a learner's profile, over scripted services and a repository that
 * holds the learner. ProfileScreen stores a learner and loads the model from it; a test then edits
 * through the setters, submits, and compares the repository with what it expects. A successful
 * submit emits `saved`, a failed one `snackBar`, and a field that needs an answer sets its own
 * error and stores nothing.
 */
#include "app/screen_services_fixture.h"
#include "screens/onboarding/profile_view_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using testing::TestServices;

// Marked as synced, so that a save can be seen to clear the flag. Its administration and region
// are among those addReferenceLists() offers, so the form can show both.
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

struct ProfileScreen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    ProfileViewModel model;

    // The lists and the learner must be in place before load(), which reads them: a choice missing
    // from the lists is shown as empty.
    explicit ProfileScreen(const Learner& learner)
    {
        services->addReferenceLists();
        services->repo.saveLearner(learner);
        model.setServices(services);
        model.load();
    }
};

TEST(ProfileEditing, ShowsTheLearnerAndSavesItUnsyncedEvenUnchanged)
{
    ProfileScreen screen(storedLearner());
    EXPECT_FALSE(screen.model.loading());
    EXPECT_EQ(screen.model.fullName(), QStringLiteral("Awa Ngono"));
    EXPECT_EQ(screen.model.jobTitle(), QStringLiteral("Cheffe de service"));
    EXPECT_EQ(screen.model.administrationId(), QStringLiteral("minfi"));
    EXPECT_EQ(screen.model.gender(), QStringLiteral("f"));
    EXPECT_EQ(screen.model.birthDate(), QStringLiteral("1990-03-05"));

    QSignalSpy saved(&screen.model, &ProfileViewModel::saved);
    screen.model.submit();
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.first().first().toString(), QStringLiteral("profile.saved"));
    // Compares the whole record, so fields such as the phone or the matricule must survive a save;
    // the sync flag alone may differ.
    Learner expected = storedLearner();
    expected.synced = false;
    EXPECT_EQ(screen.services->repo.getCurrentLearner(), expected);
    EXPECT_EQ(screen.services->registered.size(), 1u);
    EXPECT_FALSE(screen.model.busy());
}

TEST(ProfileEditing, VanishedChoicesMustBeChosenAgainAndTheGenderMayStayUnsaid)
{
    Learner learner = storedLearner();
    // Neither id is in the reference lists, so the form shows both as unchosen and refuses to
    // submit until they are chosen again.
    learner.administrationId = "dissolved-office";
    learner.regionId = "old-region";
    learner.gender.reset();
    ProfileScreen screen(learner);
    EXPECT_TRUE(screen.model.administrationId().isEmpty());
    EXPECT_TRUE(screen.model.regionId().isEmpty());

    QSignalSpy saved(&screen.model, &ProfileViewModel::saved);
    screen.model.submit();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(screen.model.administrationError(), QStringLiteral("register.selectRequired"));
    EXPECT_EQ(screen.model.regionError(), QStringLiteral("register.selectRequired"));
    // Optional here as on the registration form.
    EXPECT_TRUE(screen.model.genderError().isEmpty());
    // The refused submit wrote nothing: the old id is still stored, though the form shows none.
    EXPECT_EQ(screen.services->repo.getCurrentLearner()->administrationId, "dissolved-office");

    screen.model.setAdministrationId(QStringLiteral("minsante"));
    screen.model.setRegionId(QStringLiteral("littoral"));
    screen.model.submit();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(screen.model.administrationError().isEmpty());
    const auto stored = screen.services->repo.getCurrentLearner();
    EXPECT_EQ(stored->administrationId, "minsante");
    EXPECT_EQ(stored->regionId, "littoral");
    EXPECT_FALSE(stored->gender.has_value());
    EXPECT_EQ(stored->id, "srv-42");
    EXPECT_EQ(stored->createdAt, "2023-09-01T08:00:00.000Z");

    // A gender once given can be taken back.
    screen.model.setGender(QStringLiteral("m"));
    screen.model.submit();
    EXPECT_EQ(screen.services->repo.getCurrentLearner()->gender, "m");
    // An empty string takes the answer back and is stored as no value, not as an empty text.
    screen.model.setGender(QString());
    screen.model.submit();
    EXPECT_EQ(saved.count(), 3);
    EXPECT_FALSE(screen.services->repo.getCurrentLearner()->gender.has_value());
}

TEST(ProfileEditing, UnreadableBirthDateIsDroppedOnSave)
{
    Learner learner = storedLearner();
    // Day first, not the year-month-day form of 1990-03-05: the field shows empty, and saving then
    // replaces the stored text with no value.
    learner.birthDate = "05/03/1990";
    ProfileScreen screen(learner);
    EXPECT_TRUE(screen.model.birthDate().isEmpty());
    screen.model.submit();
    EXPECT_EQ(screen.services->repo.getCurrentLearner()->birthDate, std::nullopt);
}

TEST(ProfileEditing, FailedSaveKeepsTheEditsAndSaysSo)
{
    ProfileScreen screen(storedLearner());
    screen.model.setFullName(QStringLiteral("Awa Ngono Bella"));
    // Closed after the form has loaded, so that it is the save that fails and not the reading.
    screen.services->profileOpen = false;
    QSignalSpy snack(&screen.model, &ProfileViewModel::snackBar);
    QSignalSpy saved(&screen.model, &ProfileViewModel::saved);
    screen.model.submit();
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(snack.count(), 1);
    EXPECT_EQ(snack.first().first().toString(), QStringLiteral("error.title"));
    EXPECT_TRUE(screen.services->registered.empty());
    // The typed name stays in the form, so the learner can submit again without retyping it.
    EXPECT_EQ(screen.model.fullName(), QStringLiteral("Awa Ngono Bella"));
    EXPECT_FALSE(screen.model.busy());
}

} // namespace
} // namespace quillora

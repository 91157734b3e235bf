// The account screen's card about the learner's data (backups, export) and the picker's import,
// over scripted services: which texts show, what each action asks for, what the learner is told.

#include "app/screen_services_fixture.h"
#include "screens/account/profile_data_view_model.h"
#include "screens/onboarding/profile_picker_view_model.h"
#include "support/zone_guard.h"
#include "list_model_checks.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillora {
namespace {

using testing::TestServices;
using namespace std::chrono;

// The hour is in UTC, so 8 on 17 May shows as 09:00 in the fixture's zone. Name and path are both
// made from that time and therefore agree.
BackupEntry backupAt(sys_days day, hours hour, std::uintmax_t size)
{
    const TimePoint t = TimePoint{day} + hour;
    return BackupEntry{backupFileName(t), "/backups/" + backupFileName(t), t, size};
}

// Starts each test with the screen loaded and two backups listed, newest first. Tests then change
// what the services answer and look at what the model shows, asks for or says.
class ProfileDataTest : public ::testing::Test {
protected:
    ProfileDataTest()
    {
        // Templates whose placeholders the model fills in. A key left out comes back as the key
        // itself, which is how the tests recognise messages such as backups.restoreFailed.
        services->texts = {
            {QStringLiteral("backups.rowName"), QStringLiteral("Backup {date}, {size}")},
            {QStringLiteral("backups.restoreName"), QStringLiteral("Restore {date}")},
            {QStringLiteral("backups.confirmBody"), QStringLiteral("Back to {date}?")},
            {QStringLiteral("export.done"), QStringLiteral("Saved as {file}")},
            {QStringLiteral("import.added"), QStringLiteral("{name} added")},
            {QStringLiteral("import.merged"), QStringLiteral("{name}: {n} new")},
        };
        services->backupList = {backupAt(sys_days{year{2024} / 5 / 17}, hours{8}, 2'400'000),
                                backupAt(sys_days{year{2024} / 5 / 16}, hours{17}, 512)};
        // Attached before the first load, so that filling the lists already happens under the
        // checks.
        testing::checkListModels(&model);
        model.setServices(services);
        model.load();
    }

    // Copies the rows, so the result is a snapshot: after a change of language or a reload it has
    // to be called again.
    std::vector<BackupRow> rows() const
    {
        std::vector<BackupRow> out;
        for (int i = 0; i < model.backups()->count(); ++i)
            out.push_back(model.backups()->row<BackupRow>(i));
        return out;
    }

    // Declared first, so the zone is set before the services and the model are built and outlasts
    // them both.
    testing::ZoneGuard zone{"Africa/Douala"}; // UTC+1
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    ProfileDataViewModel model;
};

TEST_F(ProfileDataTest, ListsTheBackupsNewestFirstWithTheirLocalDateAndSizeInEitherLanguage)
{
    ASSERT_TRUE(model.hasBackups());
    std::vector<BackupRow> shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].dateText, QStringLiteral("17 mai 2024 à 09:00"));
    // Counted in units of 1024 x 1024 bytes: 2,400,000 / 1,048,576 is 2.29, shown as 2.3 and not
    // 2.4.
    EXPECT_EQ(shown[0].sizeText, QStringLiteral("2.3 Mo"));
    EXPECT_EQ(shown[0].accessibleName, QStringLiteral("Backup 17 mai 2024 à 09:00, 2.3 Mo"));
    EXPECT_EQ(shown[0].restoreName, QStringLiteral("Restore 17 mai 2024 à 09:00"));
    EXPECT_EQ(shown[1].dateText, QStringLiteral("16 mai 2024 à 18:00"));
    EXPECT_EQ(model.restoreQuestion(1), QStringLiteral("Back to 16 mai 2024 à 18:00?"));
    // Two backups have the indexes 0 and 1; an index past the end gives an empty question.
    EXPECT_EQ(model.restoreQuestion(2), QString());

    // The rows are rewritten without another load. The "en:" prefix comes from the scripted texts
    // and shows which language was asked for, while the date is worded by the model.
    model.setLang(QStringLiteral("en"));
    shown = rows();
    EXPECT_EQ(shown[0].dateText, QStringLiteral("17 May 2024 at 09:00"));
    EXPECT_EQ(shown[0].accessibleName, QStringLiteral("en:Backup 17 May 2024 at 09:00, 2.3 Mo"));

    services->backupList.clear();
    model.load();
    EXPECT_FALSE(model.hasBackups());
    EXPECT_EQ(model.backups()->count(), 0);
}

TEST_F(ProfileDataTest, RestoringAsksForTheChosenBackupAndSaysWhenItFailed)
{
    QSignalSpy snack(&model, &ScreenModel::snackBar);
    model.restore(1);
    // The row's index is turned into the backup's name, which is what the service receives.
    EXPECT_EQ(services->restored, std::vector<std::string>{services->backupList[1].name});
    EXPECT_EQ(snack.count(), 0); // the root state says what was restored once the profile reopens
    EXPECT_FALSE(model.busy());

    // There is no row 5, so the service is not asked and the list of requests stays at one.
    model.restore(5);
    EXPECT_EQ(services->restored.size(), 1u);

    services->transferFailure = std::make_exception_ptr(std::runtime_error("disk full"));
    model.restore(0);
    // The spy has been counting since the start of the test, so this also shows that the index out
    // of range said nothing.
    ASSERT_EQ(snack.count(), 1);
    EXPECT_EQ(snack.at(0).at(0).toString(), QStringLiteral("backups.restoreFailed"));
}

TEST_F(ProfileDataTest, ExportingSaysTheFileNameOrWhyItCouldNot)
{
    QSignalSpy snack(&model, &ScreenModel::snackBar);
    // Not a local folder, so nothing is exported. Nothing is said either: the three messages
    // counted at the end belong to the three local exports.
    model.exportTo(QUrl(QStringLiteral("https://example.org/folder")));
    EXPECT_TRUE(services->exportedTo.empty());

    model.exportTo(QUrl::fromLocalFile(QStringLiteral("/media/usb")));
    EXPECT_EQ(services->exportedTo, std::vector<std::string>{"/media/usb"});

    services->transferFailure = std::make_exception_ptr(std::runtime_error("no room"));
    model.exportTo(QUrl::fromLocalFile(QStringLiteral("/media/usb")));
    // A ProfileFileError has a text for its kind, here transfer.noLearner; another exception, like
    // the one before, falls back on the general export.failed.
    services->transferFailure =
        std::make_exception_ptr(ProfileFileError(ProfileFileError::Kind::noLearner, "nobody registered"));
    model.exportTo(QUrl::fromLocalFile(QStringLiteral("/media/usb")));

    ASSERT_EQ(snack.count(), 3);
    EXPECT_EQ(snack.at(0).at(0).toString(), QStringLiteral("Saved as Awa-Diallo-2024-05-17.quillora"));
    EXPECT_EQ(snack.at(1).at(0).toString(), QStringLiteral("export.failed"));
    EXPECT_EQ(snack.at(2).at(0).toString(), QStringLiteral("transfer.noLearner"));
}

TEST(ProfileImport, TheLearnerIsToldWhatBecameOfTheFile)
{
    auto services = std::make_shared<TestServices>();
    services->texts = {{QStringLiteral("import.added"), QStringLiteral("{name} added")},
                       {QStringLiteral("import.merged"), QStringLiteral("{name}: {n} new")}};
    ProfilePickerViewModel picker;
    testing::checkListModels(&picker);
    picker.setServices(services);
    QSignalSpy snack(&picker, &ScreenModel::snackBar);

    LearnerProfile awa;
    awa.id = "p1";
    awa.dbFile = "learning-p1.db";
    awa.fullName = "Awa Diallo";
    // The number told is the sum of what was merged: 2 attempts and 1 session give "3 new".
    MergeSummary three;
    three.attempts = 2;
    three.sessions = 1;
    // One import and the message expected: a null `failure` lets the service return `answer`,
    // otherwise the exception is thrown and `answer` is not used.
    struct Case {
        const char* name;
        std::exception_ptr failure;
        ImportResult answer;
        QString told;
    };
    auto refused = [](ProfileFileError::Kind kind) {
        return std::make_exception_ptr(ProfileFileError(kind, "refused"));
    };
    const Case cases[] = {
        {"added", nullptr, {ImportResult::Kind::added, awa, {}}, QStringLiteral("Awa Diallo added")},
        {"merged", nullptr, {ImportResult::Kind::merged, awa, three}, QStringLiteral("Awa Diallo: 3 new")},
        {"damaged", refused(ProfileFileError::Kind::damaged), {}, QStringLiteral("transfer.damaged")},
        {"not a profile", refused(ProfileFileError::Kind::notAProfileFile), {}, QStringLiteral("transfer.notAProfileFile")},
        {"later version", refused(ProfileFileError::Kind::laterVersion), {}, QStringLiteral("transfer.laterVersion")},
        {"other server", refused(ProfileFileError::Kind::otherServer), {}, QStringLiteral("transfer.otherServer")},
        {"other learner", refused(ProfileFileError::Kind::otherLearner), {}, QStringLiteral("transfer.otherLearner")},
        {"storage", std::make_exception_ptr(std::runtime_error("disk")), {}, QStringLiteral("transfer.failed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->transferFailure = c.failure;
        services->importAnswer = c.answer;
        // The spy is shared by the cases; clearing it makes the count of 1 below belong to this
        // case alone.
        snack.clear();
        picker.importFile(QUrl::fromLocalFile(QStringLiteral("/media/usb/awa.quillora")));
        ASSERT_EQ(snack.count(), 1);
        EXPECT_EQ(snack.at(0).at(0).toString(), c.told);
        EXPECT_FALSE(picker.busy());
    }
    // Of the eight cases six fail, and the scripted service records just the two that went
    // through.
    EXPECT_EQ(services->imported.size(), 2u);
    EXPECT_EQ(services->imported.front(), "/media/usb/awa.quillora");
}

} // namespace
} // namespace quillora

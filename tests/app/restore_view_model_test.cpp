/*
 * Tests how a learner gets an existing account back on a device, from the typed phone and birth
 * date to the records written locally. RestoreScreen fills in a valid form, so most tests only
 * script the server's answer, call submit() and wait. The model first checks the fields and that
 * the device holds no history, then asks the server, then writes what it received. Each stage can
 * stop the process with a message of its own, and a learner is announced as registered only after
 * a complete write.
 */
#include "app/screen_services_fixture.h"
#include "screens/onboarding/restore_view_model.h"
#include "support/state_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

using testing::TestServices;

// The phone is typed with spaces around it so that the lookup can show it is trimmed. Services and
// model have separate owners, which lets a test close the screen and still read the services.
struct RestoreScreen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::unique_ptr<RestoreViewModel> model = std::make_unique<RestoreViewModel>();

    RestoreScreen()
    {
        model->setServices(services);
        model->setPhone(QStringLiteral(" 699000000 "));
        model->setBirthDate(QStringLiteral("1990-03-05"));
    }

    // Runs the event loop until the model is free, and returns false if that takes too long. If
    // submit() has already finished, it returns true at once.
    bool settle()
    {
        return QTest::qWaitFor([&] { return !model->busy(); }, kStateWaitMs);
    }
};

// Holds one record of each kind, so a test can check each kind by a count or a set of one. The
// learner id in them matches the one the restored account is expected to have.
AccountLookup accountWithHistory()
{
    AccountLookup answer = TestServices::found("Awa Ngono");
    // A reference into the answer, so the records added below end up in what is returned. It
    // relies on found() always giving an account.
    RestoredAccount& account = *answer.account;
    account.progress.push_back(
        Progress{"p1", "server-learner", "c1", {"l1", "l2"}, 40, "2024-01-02T10:00:00.000Z", true});
    Attempt attempt;
    attempt.id = "a1";
    attempt.learnerId = "server-learner";
    attempt.quizId = "q1";
    attempt.score = 4;
    attempt.maxScore = 5;
    // Agrees with the score: 4 out of 5 is 80 percent.
    attempt.percentage = 80;
    attempt.startedAt = "2024-01-02T10:00:00.000Z";
    attempt.finishedAt = "2024-01-02T10:05:00.000Z";
    account.attempts.push_back(attempt);
    Enrollment enrollment;
    enrollment.id = "enr-server-learner-c1";
    enrollment.learnerId = "server-learner";
    enrollment.courseId = "c1";
    enrollment.enrolledAt = "2024-01-01T09:00:00";
    account.enrollments.push_back(enrollment);
    account.approvedCertificates.push_back("c1");
    return answer;
}

TEST(Restore, WritesTheHistoryAndMakesTheLearnerCurrent)
{
    RestoreScreen screen;
    screen.services->serverAnswer = accountWithHistory();
    QSignalSpy restored(screen.model.get(), &RestoreViewModel::restored);
    screen.model->submit();
    EXPECT_TRUE(screen.model->busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.count() == 1; }, kStateWaitMs));

    EXPECT_EQ(restored.first().first().toString(), QStringLiteral("restore.done"));
    // The birth date comes first, then the phone, trimmed from " 699000000 " to "699000000".
    EXPECT_EQ(screen.services->lookups.front(),
              std::make_pair(std::string("1990-03-05"), std::string("699000000")));
    LearningRepository& repo = screen.services->repo;
    EXPECT_EQ(repo.getCurrentLearner()->id, "server-learner");
    // The account came from the server, so it counts as synced, unlike a learner newly registered
    // on the device.
    EXPECT_TRUE(repo.getCurrentLearner()->synced);
    EXPECT_EQ(repo.listAllAttempts().size(), 1u);
    EXPECT_EQ(repo.listProgress().size(), 1u);
    EXPECT_EQ(repo.activeEnrollmentCourseIds("server-learner"), std::set<std::string>{"c1"});
    EXPECT_EQ(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
    // Placement results are recovered separately, once, under the restored learner's id.
    EXPECT_EQ(screen.services->placementRecoveredFor, std::vector<std::string>{"server-learner"});
    ASSERT_EQ(screen.services->registered.size(), 1u);
    EXPECT_EQ(screen.services->registered.front().id, "server-learner");
}

TEST(Restore, OutcomesWithoutRestoring)
{
    // Each answer without an account has its own message, so the learner can tell a wrong entry
    // from a missing connection.
    const std::pair<AccountLookup::Status, const char*> cases[] = {
        {AccountLookup::Status::NotFound, "restore.notFound"},
        {AccountLookup::Status::Ambiguous, "restore.ambiguous"},
        {AccountLookup::Status::Unreachable, "restore.offline"},
    };
    for (const auto& [status, message] : cases) {
        RestoreScreen screen;
        screen.services->serverAnswer = {status, std::nullopt};
        screen.model->submit();
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(screen.model->message(), QString::fromLatin1(message));
        EXPECT_FALSE(screen.services->repo.getCurrentLearner());
        EXPECT_TRUE(screen.services->registered.empty());
        // The outcome on show follows the language without a new search.
        screen.model->setLang(QStringLiteral("en"));
        EXPECT_EQ(screen.model->message(), QStringLiteral("en:") + QString::fromLatin1(message));

        // The next search starts without the last outcome.
        screen.services->serverDelay = std::chrono::milliseconds(30);
        // The delay set above keeps this second search open long enough to see that the old
        // message is gone as soon as it starts.
        screen.model->submit();
        EXPECT_TRUE(screen.model->message().isEmpty());
        // Waits the search out, so none is pending when the screen is destroyed at the end of the
        // turn.
        ASSERT_TRUE(screen.settle());
    }
}

TEST(Restore, DeviceWithHistoryIsNeverOverwritten)
{
    RestoreScreen screen;
    Attempt attempt;
    attempt.id = "local";
    attempt.learnerId = "someone";
    attempt.quizId = "q1";
    attempt.startedAt = attempt.finishedAt = "2024-05-01T10:00:00.000Z";
    // One attempt is enough to count as history, even when it belongs to another learner and
    // nobody is current on the device.
    screen.services->repo.saveAttempt(attempt);
    screen.model->submit();
    // Read without waiting: the device is checked inside submit(), before the server is asked.
    EXPECT_EQ(screen.model->message(), QStringLiteral("restore.deviceNotEmpty"));
    EXPECT_FALSE(screen.model->busy());
    EXPECT_TRUE(screen.services->lookups.empty());
}

TEST(Restore, MissingValuesKeepTheServerOutOfIt)
{
    RestoreScreen screen;
    screen.model->setPhone(QStringLiteral("  "));
    screen.model->setBirthDate({});
    screen.model->submit();
    EXPECT_EQ(screen.model->phoneError(), QStringLiteral("register.required"));
    EXPECT_EQ(screen.model->birthDateError(), QStringLiteral("register.required"));
    EXPECT_FALSE(screen.model->busy());

    // Correcting one field and submitting again clears its message only; the birth date is still
    // missing, so again no lookup is made.
    screen.model->setPhone(QStringLiteral("699000000"));
    screen.model->submit();
    EXPECT_TRUE(screen.model->phoneError().isEmpty());
    EXPECT_EQ(screen.model->birthDateError(), QStringLiteral("register.required"));
    EXPECT_TRUE(screen.services->lookups.empty());
}

TEST(Restore, FailedLocalWriteReadsAsOfflineAndNobodyBecomesCurrent)
{
    RestoreScreen screen;
    // The history must contain a progress record, since that insert is the one the trigger
    // refuses.
    screen.services->serverAnswer = accountWithHistory();
    // The database refuses the progress records: the write fails part-way.
    screen.services->db.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON progress BEGIN SELECT RAISE(ABORT, 'refused'); END");
    screen.model->submit();
    ASSERT_TRUE(screen.settle());
    // A failed local write is reported with the same message as an unreachable server, and the
    // learner is not announced as registered.
    EXPECT_EQ(screen.model->message(), QStringLiteral("restore.offline"));
    EXPECT_TRUE(screen.services->registered.empty());
}

TEST(Restore, ClosingTheScreenDuringTheSearchWritesNothing)
{
    RestoreScreen screen;
    // The answer carries a full account, so there would be something to write if the closed screen
    // still acted on it.
    screen.services->serverAnswer = accountWithHistory();
    screen.services->serverDelay = std::chrono::milliseconds(20);
    screen.model->submit();
    screen.model.reset();
    // The answer must have been given before the checks, or they would pass merely because it was
    // still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.services->answersGiven == 1; }, kStateWaitMs));
    EXPECT_FALSE(screen.services->repo.getCurrentLearner());
    EXPECT_TRUE(screen.services->registered.empty());
}

} // namespace
} // namespace quillora

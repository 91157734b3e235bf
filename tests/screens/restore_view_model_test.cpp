/*
 * Checks the model that brings a learner's account back from the server onto an empty device. A
 * submit checks the two fields, then that the device holds no history, and only then looks the
 * account up by birth date and phone. A found account is written to the repository, made current
 * and handed on for registration; any other outcome becomes a message and stores no learner. The
 * lookup ends after submit has returned, so the tests wait for a signal or for busy to clear.
 */
#include "screens/restore_view_model.h"
#include "screen_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quillora;
using quillora::testing::TestServices;

namespace {

struct Screen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::unique_ptr<RestoreViewModel> model = std::make_unique<RestoreViewModel>();

    // Both fields are filled so that a test can submit at once; the phone has spaces around it to
    // show that the lookup gets it trimmed.
    Screen()
    {
        model->setServices(services);
        model->setPhone(QStringLiteral(" 699000000 "));
        model->setBirthDate(QStringLiteral("1990-03-05"));
    }
};

// Holds one record of each kind, so every count after a restore must be one. The learner id in
// them has to match the one in the account made by TestServices::found, since the enrollments are
// later read back by that id.
AccountLookup accountWithHistory()
{
    AccountLookup answer = TestServices::found("Awa Ngono");
    RestoredAccount& account = *answer.account;
    // The values are given by position, so their order must follow the members of Progress.
    account.progress.push_back(Progress{"p1", "server-learner", "c1", {"l1", "l2"}, 40, "2024-01-02T10:00:00.000Z", true});
    Attempt attempt;
    attempt.id = "a1";
    attempt.learnerId = "server-learner";
    attempt.quizId = "q1";
    attempt.score = 4;
    attempt.maxScore = 5;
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

} // namespace

class RestoreViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void restoresHistoryAndMakesTheLearnerCurrent()
    {
        Screen screen;
        screen.services->serverAnswer = accountWithHistory();
        QSignalSpy restored(screen.model.get(), &RestoreViewModel::restored);
        screen.model->submit();
        QVERIFY(screen.model->busy());
        QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 1000);

        QCOMPARE(restored.first().first().toString(), QStringLiteral("restore.done"));
        // The pair is birth date first, then phone.
        QCOMPARE(screen.services->lookups.front(), std::make_pair(std::string("1990-03-05"), std::string("699000000")));
        LearningRepository& repo = screen.services->repo;
        QCOMPARE(repo.getCurrentLearner()->id, std::string("server-learner"));
        // The record came from the server, so it is stored as synced, unlike a new registration.
        QVERIFY(repo.getCurrentLearner()->synced);
        QCOMPARE(repo.listAllAttempts().size(), std::size_t(1));
        QCOMPARE(repo.listProgress().size(), std::size_t(1));
        QCOMPARE(repo.activeEnrollmentCourseIds("server-learner"), std::set<std::string>{"c1"});
        QCOMPARE(repo.approvedCertificateCourseIds(), std::set<std::string>{"c1"});
        QCOMPARE(screen.services->placementRecoveredFor, std::vector<std::string>{"server-learner"});
        QCOMPARE(screen.services->registered.size(), std::size_t(1));
        QCOMPARE(screen.services->registered.front().id, std::string("server-learner"));
    }

    // The three outcomes need different messages because the user can do something different about
    // each; server errors and time-outs share the one for being offline.
    void outcomesWithoutRestoring_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << int(AccountLookup::Status::NotFound) << QStringLiteral("restore.notFound");
        QTest::newRow("409") << int(AccountLookup::Status::Ambiguous) << QStringLiteral("restore.ambiguous");
        QTest::newRow("500, offline, time-out") << int(AccountLookup::Status::Unreachable)
                                                << QStringLiteral("restore.offline");
    }
    void outcomesWithoutRestoring()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        Screen screen;
        screen.services->serverAnswer = {AccountLookup::Status(status), std::nullopt};
        screen.model->submit();
        // These outcomes are followed through busy, which must clear each time so that the search
        // can be repeated.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.model->busy(), 1000);
        QCOMPARE(screen.model->message(), message);
        QVERIFY(!screen.services->repo.getCurrentLearner());
        QVERIFY(screen.services->registered.empty());
        screen.model->setLang(QStringLiteral("en"));
        QCOMPARE(screen.model->message(), QStringLiteral("en:") + message);

        // The next search starts with no message.
        screen.services->serverDelay = std::chrono::milliseconds(30);
        screen.model->submit();
        QVERIFY(screen.model->message().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!screen.model->busy(), 1000);
    }

    // One attempt is enough to block the restore, even though no learner is current and the
    // attempt belongs to another id. The check is local, so the message is there when submit
    // returns and no lookup is made.
    void deviceWithHistoryIsNeverOverwritten()
    {
        Screen screen;
        Attempt attempt;
        attempt.id = "local";
        attempt.learnerId = "someone";
        attempt.quizId = "q1";
        attempt.startedAt = attempt.finishedAt = "2024-05-01T10:00:00.000Z";
        screen.services->repo.saveAttempt(attempt);
        screen.model->submit();
        QCOMPARE(screen.model->message(), QStringLiteral("restore.deviceNotEmpty"));
        QVERIFY(!screen.model->busy());
        QVERIFY(screen.services->lookups.empty());
    }

    // Each field is checked on its own: once the phone is given, its message goes while the one
    // for the birth date stays, and the lookup still waits for both.
    void missingValuesKeepTheServerOutOfIt()
    {
        Screen screen;
        screen.model->setPhone(QStringLiteral("  "));
        screen.model->setBirthDate({});
        screen.model->submit();
        QCOMPARE(screen.model->phoneError(), QStringLiteral("register.required"));
        QCOMPARE(screen.model->birthDateError(), QStringLiteral("register.required"));
        QVERIFY(!screen.model->busy());

        screen.model->setPhone(QStringLiteral("699000000"));
        screen.model->submit();
        QVERIFY(screen.model->phoneError().isEmpty());
        QCOMPARE(screen.model->birthDateError(), QStringLiteral("register.required"));
        QVERIFY(screen.services->lookups.empty());
    }

    // The server finds the account, but storing it fails. The user gets the same message as when
    // offline, and the learner must not be handed on for registration. The trigger has to exist
    // before submit, because it makes SQLite abort the insert into progress.
    void failedLocalWriteReadsAsOfflineAndNobodyBecomesCurrent()
    {
        Screen screen;
        screen.services->serverAnswer = accountWithHistory();
        // The database refuses the progress records: the write fails part-way.
        screen.services->db.exec("CREATE TRIGGER refuse BEFORE INSERT ON progress BEGIN SELECT RAISE(ABORT, 'refused'); END");
        screen.model->submit();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.model->busy(), 1000);
        QCOMPARE(screen.model->message(), QStringLiteral("restore.offline"));
        QVERIFY(screen.services->registered.empty());
    }

    void closingTheScreenDuringTheSearchWritesNothing()
    {
        Screen screen;
        screen.services->serverAnswer = accountWithHistory();
        screen.services->serverDelay = std::chrono::milliseconds(20);
        screen.model->submit();
        // The answer would bring a full account, and it comes due during the wait, after the model
        // is gone. Neither the learner nor a registration may appear then.
        screen.model.reset();
        QTest::qWait(80);
        QVERIFY(!screen.services->repo.getCurrentLearner());
        QVERIFY(screen.services->registered.empty());
    }
};

QTEST_GUILESS_MAIN(RestoreViewModelTest)
#include "restore_view_model_test.moc"

/*
 * Checks the registration form's model, from field rules to the saved learner. A submit first
 * validates every field; if a birth date is given, it then asks the server whether that person is
 * already registered, and without one it saves straight away. Only a found account stops the
 * registration and raises the duplicate question; other answers let it go on. The test services
 * record each lookup and registration and can change the answer, its delay and whether saving
 * works. Those settings must be made before submit.
 */
#include "screens/register_view_model.h"
#include "screen_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quillora;
using quillora::testing::TestServices;

namespace {

// The model is held by pointer so that a test can destroy it in the middle of a check, as closing
// the screen would, while the services stay alive for inspection.
struct Screen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::unique_ptr<RegisterViewModel> model = std::make_unique<RegisterViewModel>();

    explicit Screen(bool withReferenceLists = true)
    {
        if (withReferenceLists)
            services->addReferenceLists();
        model->setServices(services);
        model->load();
    }

    // Sets the required fields only, with white space around the text values so that trimming
    // shows. Gender and birth date stay unset, so a submit right after this makes no server
    // lookup.
    void fill()
    {
        model->setFullName(QStringLiteral("  Awa Ngono "));
        model->setPhone(QStringLiteral("  699 00 00 00  "));
        model->setMatricule(QStringLiteral("M-12\u00a0"));
        model->setJobTitle(QStringLiteral(" Chef de service "));
        model->setAdministrationId(QStringLiteral("minfi"));
        model->setRegionId(QStringLiteral("centre"));
    }
};

} // namespace

class RegisterViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void emptyFormShowsEveryRuleAndSendsNothing()
    {
        Screen screen;
        // Spaces alone count as empty, so this field gets the same message as the ones that were
        // not touched.
        screen.model->setFullName(QStringLiteral("   "));
        screen.model->submit();
        QCOMPARE(screen.model->fullNameError(), QStringLiteral("register.required"));
        QCOMPARE(screen.model->phoneError(), QStringLiteral("register.required"));
        QCOMPARE(screen.model->matriculeError(), QStringLiteral("register.required"));
        QCOMPARE(screen.model->jobTitleError(), QStringLiteral("register.required"));
        QCOMPARE(screen.model->administrationError(), QStringLiteral("register.selectRequired"));
        QCOMPARE(screen.model->regionError(), QStringLiteral("register.selectRequired"));
        QVERIFY(screen.model->genderError().isEmpty()); // optional at registration
        QVERIFY(!screen.model->busy());
        // Validation comes before everything else, so a refused form causes neither a lookup nor a
        // save.
        QVERIFY(screen.services->lookups.empty());
        QVERIFY(!screen.services->repo.getCurrentLearner());
    }

    // Typing does not clear a message; the next submit does. A change of language translates the
    // messages already shown, without a new submit.
    void messagesChangeOnlyOnSubmission()
    {
        Screen screen;
        screen.model->submit();
        screen.model->setFullName(QStringLiteral("Awa"));
        QCOMPARE(screen.model->fullNameError(), QStringLiteral("register.required"));
        screen.model->submit();
        QVERIFY(screen.model->fullNameError().isEmpty());
        screen.model->setLang(QStringLiteral("en"));
        QCOMPARE(screen.model->phoneError(), QStringLiteral("en:register.required"));
    }

    void withoutBirthDateRegistersTrimmedLearnerWithoutAskingTheServer()
    {
        Screen screen;
        screen.fill();
        QSignalSpy registered(screen.model.get(), &RegisterViewModel::registered);
        screen.model->submit();
        // Waits up to a second for the signal, so the test does not depend on whether it comes
        // during submit or later.
        QTRY_COMPARE_WITH_TIMEOUT(registered.count(), 1, 1000);

        QVERIFY(screen.services->lookups.empty());
        const auto saved = screen.services->repo.getCurrentLearner();
        QVERIFY(saved);
        // The fixed id here and the fixed time below rely on the test services handing out
        // predictable values.
        QCOMPARE(saved->id, std::string("learner-1"));
        QCOMPARE(saved->fullName, std::string("Awa Ngono"));
        QCOMPARE(saved->phone, std::string("699 00 00 00")); // inner spaces stay
        QCOMPARE(saved->matricule, std::string("M-12"));     // a no-break space is white space too
        QCOMPARE(saved->jobTitle, std::optional<std::string>("Chef de service"));
        QCOMPARE(saved->administrationId, std::string("minfi"));
        QCOMPARE(saved->regionId, std::string("centre"));
        QCOMPARE(saved->gender, std::optional<std::string>());
        QCOMPARE(saved->birthDate, std::optional<std::string>());
        QCOMPARE(saved->createdAt, std::string("2024-05-17T09:00:00.000Z"));
        QVERIFY(!saved->synced);
        QCOMPARE(screen.services->registered.size(), std::size_t(1));
        // What is handed over for registration must equal the saved record in every field, not
        // just share its id.
        QCOMPARE(screen.services->registered.front(), *saved);
        QVERIFY(screen.model->busy()); // the screen is leaving
    }

    // Being offline or getting an unclear answer must not keep someone from registering. The
    // status travels through the table as an int and is cast back to the enum in the test.
    void serverAnswersThatAreNoDuplicateRegisterAnyway_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("not found") << int(AccountLookup::Status::NotFound);
        QTest::newRow("several accounts") << int(AccountLookup::Status::Ambiguous);
        QTest::newRow("offline") << int(AccountLookup::Status::Unreachable);
    }
    void serverAnswersThatAreNoDuplicateRegisterAnyway()
    {
        QFETCH(int, status);
        Screen screen;
        screen.fill();
        screen.model->setGender(QStringLiteral("f"));
        screen.model->setBirthDate(QStringLiteral("1990-03-05"));
        screen.services->serverAnswer = {AccountLookup::Status(status), std::nullopt};
        QSignalSpy registered(screen.model.get(), &RegisterViewModel::registered);
        screen.model->submit();
        // With a birth date the submit returns while the lookup is still open, and busy covers
        // that time.
        QVERIFY(screen.model->busy());
        QCOMPARE(screen.model->genderLabel(), QStringLiteral("register.genderF"));
        QTRY_COMPARE_WITH_TIMEOUT(registered.count(), 1, 1000);

        QCOMPARE(screen.services->lookups.size(), std::size_t(1));
        // The lookup takes the birth date first and the phone second, and the phone is already
        // trimmed although the field keeps its spaces.
        QCOMPARE(screen.services->lookups.front().first, std::string("1990-03-05"));
        QCOMPARE(screen.services->lookups.front().second, std::string("699 00 00 00"));
        const auto saved = screen.services->repo.getCurrentLearner();
        QVERIFY(saved);
        QCOMPARE(saved->birthDate, std::optional<std::string>("1990-03-05"));
        QCOMPARE(saved->gender, std::optional<std::string>("f"));
    }

    // The name line is left out when the account's name is only white space, so the question would
    // not show an empty name.
    void knownRegistrationAsksBeforeCreatingADuplicate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("named") << QStringLiteral("Awa N.") << QStringLiteral("register.duplicateName");
        QTest::newRow("blank name: body only") << QStringLiteral("  ") << QString();
    }
    void knownRegistrationAsksBeforeCreatingADuplicate()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        Screen screen;
        screen.fill();
        screen.model->setBirthDate(QStringLiteral("1990-03-05"));
        screen.services->serverAnswer = TestServices::found(name.toStdString());
        QSignalSpy duplicate(screen.model.get(), &RegisterViewModel::duplicateFound);
        screen.model->submit();
        QTRY_COMPARE_WITH_TIMEOUT(duplicate.count(), 1, 1000);

        QCOMPARE(screen.model->duplicateNameLine(), line); // the test texts have no {n}
        // The form is free again and nothing has been stored: the learner has to decide first, so
        // finding a duplicate must not leave half a registration behind.
        QVERIFY(!screen.model->busy());
        QVERIFY(!screen.services->repo.getCurrentLearner());
        QVERIFY(screen.services->registered.empty());
        // "Correct my details" leaves everything as typed.
        QCOMPARE(screen.model->fullName(), QStringLiteral("  Awa Ngono "));
        QCOMPARE(screen.model->birthDate(), QStringLiteral("1990-03-05"));
        // The restore screen gets the trimmed phone, while the form itself still holds the text as
        // typed.
        const QVariantMap restore = screen.model->restoreArguments();
        QCOMPARE(restore.value("initialPhone").toString(), QStringLiteral("699 00 00 00"));
        QCOMPARE(restore.value("initialBirthDate").toString(), QStringLiteral("1990-03-05"));
    }

    // The delay keeps the first check open while the second submit arrives. A second lookup would
    // mean two answers and possibly two learners, so both counts must stay at one.
    void secondSubmissionWhileCheckingIsIgnored()
    {
        Screen screen;
        screen.fill();
        screen.model->setBirthDate(QStringLiteral("1990-03-05"));
        screen.services->serverDelay = std::chrono::milliseconds(50);
        QSignalSpy registered(screen.model.get(), &RegisterViewModel::registered);
        screen.model->submit();
        screen.model->submit();
        QTRY_COMPARE_WITH_TIMEOUT(registered.count(), 1, 1000);
        QCOMPARE(screen.services->lookups.size(), std::size_t(1));
        QCOMPARE(screen.services->registered.size(), std::size_t(1));
    }

    void closingTheScreenDuringTheCheckSavesNothing()
    {
        Screen screen;
        screen.fill();
        screen.model->setBirthDate(QStringLiteral("1990-03-05"));
        screen.services->serverDelay = std::chrono::milliseconds(20);
        screen.model->submit();
        // Destroys the model with the lookup still open. The wait of 80 ms is well beyond the 20
        // ms delay, so the answer comes due when there is no model left to receive it, and it must
        // not save anything.
        screen.model.reset();
        QTest::qWait(80);
        QVERIFY(!screen.services->repo.getCurrentLearner());
        QVERIFY(screen.services->registered.empty());
    }

    // No birth date is set, so there is no lookup and the failure is reported before submit
    // returns. The form keeps its spaces because trimming applies to the saved values, not to the
    // fields.
    void failedSaveIsReportedAndTheFormStays()
    {
        Screen screen;
        screen.fill();
        screen.services->profileOpen = false;
        QSignalSpy snack(screen.model.get(), &RegisterViewModel::snackBar);
        screen.model->submit();
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack.first().first().toString(), QStringLiteral("error.title"));
        QVERIFY(!screen.model->busy());
        QVERIFY(screen.services->registered.empty());
        QCOMPARE(screen.model->fullName(), QStringLiteral("  Awa Ngono "));
    }

    // The labels and group names depend on the language, so setLang must signal the change once
    // and the lists must be read again afterwards. The second administration has no group, which
    // shows as an empty text.
    void optionsAreLocalisedAndGrouped()
    {
        Screen screen;
        const QVariantList administrations = screen.model->administrationOptions();
        QCOMPARE(administrations.size(), 3);
        QCOMPARE(administrations[0].toMap().value("label").toString(), QStringLiteral("Ministère des Finances"));
        QCOMPARE(administrations[0].toMap().value("group").toString(), QStringLiteral("Ministères"));
        QCOMPARE(administrations[1].toMap().value("group").toString(), QString());
        QSignalSpy options(screen.model.get(), &RegisterViewModel::optionsChanged);
        screen.model->setLang(QStringLiteral("en"));
        QCOMPARE(options.count(), 1);
        QCOMPARE(screen.model->administrationOptions()[0].toMap().value("group").toString(), QStringLiteral("Ministries"));
        QCOMPARE(screen.model->regionOptions().size(), 2);
        QCOMPARE(screen.model->genderOptions()[1].toMap().value("label").toString(), QStringLiteral("en:register.genderM"));
        QVERIFY(!screen.model->referenceListsMissing());
    }

    void withoutReferenceListsTheFormCannotPass()
    {
        Screen screen(false);
        // Loading has to end even when there are no lists, or the form would wait for them without
        // end.
        QVERIFY(!screen.model->loading());
        QVERIFY(screen.model->referenceListsMissing());
        QVERIFY(screen.model->administrationOptions().isEmpty());
        QVERIFY(screen.model->regionOptions().isEmpty());
        screen.fill();
        // With empty lists there is nothing to choose, so the ids set by fill are cleared again.
        // The other fields stay valid, which leaves the missing choices as the reason for the
        // refusal.
        screen.model->setAdministrationId({});
        screen.model->setRegionId({});
        screen.model->submit();
        QCOMPARE(screen.model->administrationError(), QStringLiteral("register.selectRequired"));
        QVERIFY(!screen.model->busy());
    }
};

QTEST_GUILESS_MAIN(RegisterViewModelTest)
#include "register_view_model_test.moc"

/*
 * Tests the registration form's view model together with a TestServices object that scripts the
 * server's answer and delay and records lookups and registrations. The tests type through the
 * model's setters, call submit(), then read the errors at once or wait for a signal. Without a
 * birth date a valid form is saved with no lookup; with one, the server is asked first and its
 * answer decides between saving and warning of a duplicate. The texts are keys, so messages read
 * as register.required, or en:register.required once the language is English.
 */
#include "app/screen_services_fixture.h"
#include "navigation_spy.h"
#include "screens/common/legal_view_model.h"
#include "screens/onboarding/register_view_model.h"
#include "support/state_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

using testing::TestServices;

// The services are shared with the model, while the model sits in a unique_ptr of its own. A test
// can therefore destroy the model mid-submission and still inspect what the services recorded.
struct RegisterScreen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::unique_ptr<RegisterViewModel> model = std::make_unique<RegisterViewModel>();

    explicit RegisterScreen(bool withReferenceLists = true)
    {
        // The lists go in before setServices() and load(), so the model has them from its first
        // load. Passing false gives the state of a device that has no lists yet.
        if (withReferenceLists)
            services->addReferenceLists();
        model->setServices(services);
        model->load();
    }

    // The values carry stray spaces so that tests can tell the typed text, which the model keeps,
    // from the trimmed text that is saved or sent. Gender and birth date stay unset, so fill()
    // alone leads to a save without a lookup.
    void fill()
    {
        model->setFullName(QStringLiteral("  Awa Ngono "));
        model->setPhone(QStringLiteral("  699 00 00 00  "));
        model->setStaffNumber(QStringLiteral("M-12\u00a0"));
        model->setJobTitle(QStringLiteral(" Chef de service "));
        model->setAdministrationId(QStringLiteral("minfi"));
        model->setRegionId(QStringLiteral("centre"));
    }
};

TEST(Registration, EmptyFormShowsEveryRuleAndSendsNothing)
{
    RegisterScreen screen;
    // A name of three spaces counts as empty and gets the same message as the fields nobody
    // touched.
    screen.model->setFullName(QStringLiteral("   "));
    screen.model->submit();
    EXPECT_EQ(screen.model->fullNameError(), QStringLiteral("register.required"));
    EXPECT_EQ(screen.model->phoneError(), QStringLiteral("register.required"));
    EXPECT_EQ(screen.model->staffNumberError(), QStringLiteral("register.required"));
    EXPECT_EQ(screen.model->jobTitleError(), QStringLiteral("register.required"));
    // Fields filled from a list have their own message, which asks for a choice rather than for
    // text.
    EXPECT_EQ(screen.model->administrationError(), QStringLiteral("register.selectRequired"));
    EXPECT_EQ(screen.model->regionError(), QStringLiteral("register.selectRequired"));
    EXPECT_TRUE(screen.model->genderError().isEmpty()); // optional at registration
    // No event loop runs after submit(), so these checks show that validation ended the submission
    // before it returned, with no lookup started and nothing saved.
    EXPECT_FALSE(screen.model->busy());
    EXPECT_TRUE(screen.services->lookups.empty());
    EXPECT_FALSE(screen.services->repo.getCurrentLearner());
}

// Messages appear only on submission; a corrected field loses its message at once (the page and
// screen readers would otherwise go on saying it), and an emptied one gets it back only on the
// next submission.
TEST(Registration, MessagesAppearOnSubmissionGoOnceCorrectedAndFollowTheLanguage)
{
    RegisterScreen screen;
    screen.model->setFullName(QStringLiteral("Awa"));
    // Typing and then emptying a field before the first submission must stay silent.
    screen.model->setFullName(QString());
    EXPECT_TRUE(screen.model->fullNameError().isEmpty());
    screen.model->submit();
    ASSERT_EQ(screen.model->fullNameError(), QStringLiteral("register.required"));
    // The spy starts after the first submission, so it counts only the edits that follow. The
    // blank name must emit nothing and the real one must emit once, which gives the total of 1
    // below.
    QSignalSpy changed(screen.model.get(), &LearnerFormModel::errorsChanged);
    screen.model->setFullName(QStringLiteral("   "));
    EXPECT_EQ(screen.model->fullNameError(), QStringLiteral("register.required")) << "blank is no correction";
    screen.model->setFullName(QStringLiteral("Awa"));
    EXPECT_TRUE(screen.model->fullNameError().isEmpty());
    EXPECT_EQ(changed.size(), 1);
    screen.model->setRegionId(QStringLiteral("centre"));
    EXPECT_TRUE(screen.model->regionError().isEmpty());
    EXPECT_EQ(screen.model->phoneError(), QStringLiteral("register.required")) << "other fields keep theirs";
    // Emptying the corrected field brings no message by itself; the rule is applied again by the
    // submit() that follows.
    screen.model->setFullName(QString());
    EXPECT_TRUE(screen.model->fullNameError().isEmpty());
    screen.model->submit();
    EXPECT_EQ(screen.model->fullNameError(), QStringLiteral("register.required"));
    // Messages already on show are translated when the language changes, with no new submission.
    screen.model->setLang(QStringLiteral("en"));
    EXPECT_EQ(screen.model->phoneError(), QStringLiteral("en:register.required"));
}

TEST(Registration, WithoutBirthDateSavesTheTrimmedLearnerWithoutAskingTheServer)
{
    RegisterScreen screen;
    screen.fill();
    // The spy is attached before submit() so that the signal cannot be missed, however early it is
    // emitted.
    QSignalSpy registered(screen.model.get(), &RegisterViewModel::registered);
    screen.model->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return registered.count() == 1; }, kStateWaitMs));

    // A lookup is made of a birth date and a phone number, so without the date there is nothing to
    // ask the server.
    EXPECT_TRUE(screen.services->lookups.empty());
    const auto saved = screen.services->repo.getCurrentLearner();
    ASSERT_TRUE(saved);
    // The id here and the creation time below are compared literally, so the fixture has to keep
    // giving a fixed id and a fixed clock.
    EXPECT_EQ(saved->id, "learner-1");
    EXPECT_EQ(saved->fullName, "Awa Ngono");
    EXPECT_EQ(saved->phone, "699 00 00 00"); // inner spaces stay
    EXPECT_EQ(saved->matricule, "M-12");     // a no-break space is white space too
    EXPECT_EQ(saved->jobTitle, "Chef de service");
    EXPECT_EQ(saved->administrationId, "minfi");
    EXPECT_EQ(saved->regionId, "centre");
    // Optional values left out are stored as absent, not as empty strings.
    EXPECT_EQ(saved->gender, std::nullopt);
    EXPECT_EQ(saved->birthDate, std::nullopt);
    EXPECT_EQ(saved->createdAt, "2024-05-17T09:00:00.000Z");
    EXPECT_FALSE(saved->synced);
    ASSERT_EQ(screen.services->registered.size(), 1u);
    // What is passed on as registered must equal the stored record field for field; the size check
    // above keeps front() from reading an empty list.
    EXPECT_EQ(screen.services->registered.front(), *saved);
    EXPECT_TRUE(screen.model->busy()); // the screen is leaving
}

TEST(Registration, ServerAnswersThatAreNoDuplicateRegisterAnyway)
{
    // None of these three answers names one existing account, so none may block a registration.
    // Unreachable is among them, which lets a learner register offline. Each turn builds a new
    // screen, so no record or lookup carries over.
    for (const auto status : {AccountLookup::Status::NotFound, AccountLookup::Status::Ambiguous,
                              AccountLookup::Status::Unreachable}) {
        RegisterScreen screen;
        screen.fill();
        screen.model->setGender(QStringLiteral("f"));
        screen.model->setBirthDate(QStringLiteral("1990-03-05"));
        screen.services->serverAnswer = {status, std::nullopt};
        QSignalSpy registered(screen.model.get(), &RegisterViewModel::registered);
        screen.model->submit();
        // The answer comes through the event loop, so the model is still busy when submit()
        // returns.
        EXPECT_TRUE(screen.model->busy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return registered.count() == 1; }, kStateWaitMs)) << int(status);

        ASSERT_EQ(screen.services->lookups.size(), 1u);
        // The pair holds the birth date first and the phone second. The phone is already trimmed:
        // "  699 00 00 00  " is sent as "699 00 00 00".
        EXPECT_EQ(screen.services->lookups.front(),
                  std::make_pair(std::string("1990-03-05"), std::string("699 00 00 00")));
        const auto saved = screen.services->repo.getCurrentLearner();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->birthDate, "1990-03-05");
        EXPECT_EQ(saved->gender, "f");
    }
}

TEST(Registration, KnownRegistrationAsksBeforeCreatingADuplicate)
{
    // The test texts are keys, so the name line reads as its key when a name is there.
    const std::pair<const char*, const char*> cases[] = {{"Awa N.", "register.duplicateName"}, {"  ", ""}};
    // A found account may come with a blank name. "Awa N." gives the name line, while two spaces
    // give an empty line instead of a sentence with a gap in it.
    for (const auto& [name, line] : cases) {
        RegisterScreen screen;
        screen.fill();
        screen.model->setBirthDate(QStringLiteral("1990-03-05"));
        screen.services->serverAnswer = TestServices::found(name);
        QSignalSpy duplicate(screen.model.get(), &RegisterViewModel::duplicateFound);
        screen.model->submit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return duplicate.count() == 1; }, kStateWaitMs));

        EXPECT_EQ(screen.model->duplicateNameLine(), QString::fromUtf8(line)) << name;
        // The model is free again while the learner decides, so the form can be corrected and sent
        // once more. Nothing has been stored or registered up to this point.
        EXPECT_FALSE(screen.model->busy());
        EXPECT_FALSE(screen.services->repo.getCurrentLearner());
        EXPECT_TRUE(screen.services->registered.empty());
        // "Correct my details" leaves everything as typed.
        EXPECT_EQ(screen.model->fullName(), QStringLiteral("  Awa Ngono "));
        EXPECT_EQ(screen.model->birthDate(), QStringLiteral("1990-03-05"));
        // The spy is created only now, so the last request it holds comes from
        // restoreFoundAccount().
        testing::NavigationSpy opened(screen.model.get());
        screen.model->restoreFoundAccount();
        // The phone is passed on trimmed, although the form itself still shows the spaces as
        // typed.
        EXPECT_EQ(opened.last(),
                  PageRequest::restore(QStringLiteral("699 00 00 00"), QStringLiteral("1990-03-05")))
            << "restoring goes on with what was typed";
    }
}

TEST(Registration, SecondSubmissionWhileCheckingIsIgnored)
{
    RegisterScreen screen;
    screen.fill();
    screen.model->setBirthDate(QStringLiteral("1990-03-05"));
    // The delay keeps the first lookup open, so the second submit() surely arrives while the model
    // is busy.
    screen.services->serverDelay = std::chrono::milliseconds(50);
    QSignalSpy registered(screen.model.get(), &RegisterViewModel::registered);
    screen.model->submit();
    screen.model->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return registered.count() == 1; }, kStateWaitMs));
    // One lookup and one registration show that the second call was dropped and did not start a
    // check of its own.
    EXPECT_EQ(screen.services->lookups.size(), 1u);
    EXPECT_EQ(screen.services->registered.size(), 1u);
}

TEST(Registration, ClosingTheScreenDuringTheCheckSavesNothing)
{
    RegisterScreen screen;
    screen.fill();
    screen.model->setBirthDate(QStringLiteral("1990-03-05"));
    screen.services->serverDelay = std::chrono::milliseconds(20);
    screen.model->submit();
    // The model is destroyed while the answer is still pending; the services live on and deliver
    // it later.
    screen.model.reset();
    // Waiting for the answer matters: without it the checks below would pass simply because
    // nothing had arrived yet. They must hold after a late answer finds its model gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.services->answersGiven == 1; }, kStateWaitMs));
    EXPECT_FALSE(screen.services->repo.getCurrentLearner());
    EXPECT_TRUE(screen.services->registered.empty());
}

TEST(Registration, FailedSaveIsReportedAndTheFormStays)
{
    RegisterScreen screen;
    screen.fill();
    // With the profile closed the save itself fails, although the form is valid.
    screen.services->profileOpen = false;
    QSignalSpy snack(screen.model.get(), &RegisterViewModel::snackBar);
    screen.model->submit();
    // There is no wait here: without a birth date no lookup comes first, and the failure is
    // reported before submit() returns.
    ASSERT_EQ(snack.count(), 1);
    EXPECT_EQ(snack.first().first().toString(), QStringLiteral("error.title"));
    EXPECT_FALSE(screen.model->busy());
    // A learner who could not be stored is not passed on as registered, and the form keeps its
    // text so that the learner can try again.
    EXPECT_TRUE(screen.services->registered.empty());
    EXPECT_EQ(screen.model->fullName(), QStringLiteral("  Awa Ngono "));
}

TEST(Registration, OptionsAreLocalisedAndGrouped)
{
    RegisterScreen screen;
    const QVariantList administrations = screen.model->administrationOptions();
    // The exact size is asserted first because the next lines index into the list.
    ASSERT_EQ(administrations.size(), 3);
    EXPECT_EQ(administrations[0].toMap().value(QStringLiteral("label")).toString(),
              QStringLiteral("Ministère des Finances"));
    EXPECT_EQ(administrations[0].toMap().value(QStringLiteral("group")).toString(),
              QStringLiteral("Ministères"));
    // An entry without a group yields an empty string, so it can be listed outside the headings.
    EXPECT_EQ(administrations[1].toMap().value(QStringLiteral("group")).toString(), QString());
    QSignalSpy options(screen.model.get(), &RegisterViewModel::optionsChanged);
    screen.model->setLang(QStringLiteral("en"));
    // A language change announces the options once, and the lists read afterwards carry the new
    // language: "Ministères" becomes "Ministries".
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(screen.model->administrationOptions()[0].toMap().value(QStringLiteral("group")).toString(),
              QStringLiteral("Ministries"));
    EXPECT_EQ(screen.model->regionOptions().size(), 2);
    EXPECT_EQ(screen.model->genderOptions()[1].toMap().value(QStringLiteral("label")).toString(),
              QStringLiteral("en:register.genderM"));
    EXPECT_FALSE(screen.model->referenceListsMissing());
}

TEST(Registration, WithoutReferenceListsTheFormCannotPass)
{
    RegisterScreen screen(false);
    // Missing lists do not leave the form loading for ever; loading ends and a flag of its own
    // reports the gap.
    EXPECT_FALSE(screen.model->loading());
    EXPECT_TRUE(screen.model->referenceListsMissing());
    EXPECT_TRUE(screen.model->administrationOptions().isEmpty());
    EXPECT_TRUE(screen.model->regionOptions().isEmpty());
    screen.fill();
    // fill() sets ids that no list offers here. They are emptied again to match a form without
    // options, while the text fields stay valid, so only the choices can stop the submission.
    screen.model->setAdministrationId({});
    screen.model->setRegionId({});
    screen.model->submit();
    EXPECT_EQ(screen.model->administrationError(), QStringLiteral("register.selectRequired"));
    EXPECT_FALSE(screen.model->busy());
}

TEST(Registration, ConsentLineLinksBothDocumentsEscaped)
{
    // QML binds the line before the services arrive: it must be told to read it again.
    RegisterViewModel early;
    // This model is never loaded: setServices() alone has to announce the texts, and exactly once.
    QSignalSpy texts(&early, &RegisterViewModel::textsChanged);
    early.setServices(std::make_shared<TestServices>());
    EXPECT_EQ(texts.count(), 1);

    RegisterScreen screen;
    const QString line = screen.model->consentText();
    // The link targets are the words terms and privacy, the same strings that openLegal() takes
    // below, so the page can pass on the activated link unchanged.
    EXPECT_TRUE(line.startsWith(QStringLiteral("register.consentPrefix<a href=\"terms\"><b>")))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("register.consentAnd<a href=\"privacy\"><b>")));
    EXPECT_TRUE(line.endsWith(QStringLiteral("</b></a>.")));
    // The same titles stand alone for the links that are controls of their own.
    EXPECT_TRUE(line.contains(screen.model->termsTitle().toHtmlEscaped()));
    // The line is rich text, so the titles stand in it escaped, while the properties return them
    // plain.
    EXPECT_TRUE(line.contains(screen.model->privacyTitle().toHtmlEscaped()));
    // An empty title would make the contains() check pass for any line, so it is ruled out
    // separately.
    EXPECT_FALSE(screen.model->termsTitle().isEmpty());
    testing::NavigationSpy opened(screen.model.get());
    screen.model->openLegal(QStringLiteral("privacy"));
    screen.model->openLegal(QStringLiteral("terms"));
    // Requests are compared in the order of the calls, privacy first, which is the reverse of
    // their order in the line.
    EXPECT_EQ(opened.requests(),
              (std::vector<PageRequest>{
                  PageRequest::legal(static_cast<int>(LegalViewModel::Document::PrivacyPolicy)),
                  PageRequest::legal(static_cast<int>(LegalViewModel::Document::TermsOfUse))}));
}

} // namespace
} // namespace quillora

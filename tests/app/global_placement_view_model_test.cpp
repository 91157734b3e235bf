/*
 * Runs the placement test that covers several modules, from loading its questions to the advice
 * shown at the end. PlacementScreen puts a JSON file, a learner and one text into the test
 * services, hands them to the view model and loads it. Tests then answer through choose, call
 * finish, and look both at the model's rows and at what the repository holds: the setting that
 * marks the placement done and the submissions waiting to be sent. Later tests cover an earlier
 * placement, a file without questions, a missing learner and a database that refuses the write.
 */
#include "app/screen_services_fixture.h"
#include "data/placement_store.h"
#include "screens/onboarding/global_placement_view_model.h"
#include "list_model_checks.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using testing::TestServices;
using Step = GlobalPlacementViewModel::Step;

// Five modules of five questions each; option "a" is always right.
std::string placementFile()
{
    Json sections = Json::array();
    for (int module = 1; module <= 5; ++module) {
        Json questions = Json::array();
        // Ids follow the pattern "m2q3" for module 2, question 3. answerModule builds the same
        // ids, so the two must change together.
        for (int q = 1; q <= 5; ++q)
            questions.push_back(
                {{"id", "m" + std::to_string(module) + "q" + std::to_string(q)},
                 {"prompt", {{"fr", "Question"}, {"en", "Question (en)"}}},
                 {"options", Json::array({{{"id", "a"}, {"label", {{"fr", "Oui"}, {"en", "Yes"}}}},
                                          {{"id", "b"}, {"label", "B"}}})},
                 {"correctOptionId", "a"}});
        // The title is given in French only, so that a test can check what an English interface
        // shows for it.
        sections.push_back({{"courseId", "c" + std::to_string(module)},
                            {"title", {{"fr", "Module " + std::to_string(module)}}},
                            {"questions", questions}});
    }
    return Json{{"sections", sections}}.dump();
}

// A loaded screen with the services behind it. The services are shared with the model, and a test
// keeps its own hold on them to inspect the repository or to break the database after loading.
struct PlacementScreen {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    GlobalPlacementViewModel model;

    // Everything is put in place before load, because a file without questions finishes during
    // load itself. The learner and the intro text are then needed at once, and adding them
    // afterwards would be too late.
    explicit PlacementScreen(std::string file = placementFile(), bool withLearner = true)
    {
        testing::checkListModels(&model);
        services->placementFile = std::move(file);
        if (withLearner) {
            Learner learner;
            learner.id = "learner-9";
            // The uneven spaces are deliberate: the intro must still pick out "Awa" alone.
            learner.fullName = "  Awa  Ngono Bella ";
            learner.createdAt = "2024-05-17T09:00:00.000Z";
            services->repo.saveLearner(learner);
        }
        // This text has a wording because its {name} must be filled in. The other texts are
        // compared by their key, such as "placement.recoC2".
        services->texts.insert(QStringLiteral("globalPlacement.resultIntro"),
                               QStringLiteral("Merci {name}."));
        model.setServices(services);
        model.load();
        testing::checkListModels(&model); // the questions and choices made by the load
    }

    // Answers `right` questions of module `module` with the right option, the others wrongly.
    void answerModule(int module, int right)
    {
        // All five questions get an answer whatever the score: with `right` at 3 the choices are
        // a, a, a, b, b.
        for (int q = 1; q <= 5; ++q)
            model.choose(QStringLiteral("m%1q%2").arg(module).arg(q),
                         q <= right ? QStringLiteral("a") : QStringLiteral("b"));
    }

    // Empty when the setting has not been written, which the tests tell apart from a stored value.
    std::optional<std::string> globalDone() { return services->repo.getSetting(kPlacementGlobalDoneSetting); }
};

QStringList resultTexts(const GlobalPlacementViewModel& model)
{
    QStringList texts;
    for (int i = 0; i < model.results()->count(); ++i)
        texts << model.results()->row<PlacementResultRow>(i).text;
    return texts;
}

TEST(GlobalPlacement, QuestionsAndModulesReadInTheInterfaceLanguageAndFollowIt)
{
    PlacementScreen screen;
    // These read the rows again at each call, so the checks after the language change see the
    // current rows and not copies taken before it.
    const auto section = [&] { return screen.model.sections()->row<PlacementSectionRow>(0); };
    const auto question = [&] { return section().questions->row<PlacementQuestionRow>(0); };
    const auto choice = [&] { return question().choices->row<PlacementChoiceRow>(0); };
    EXPECT_EQ(question().prompt, QStringLiteral("Question"));
    EXPECT_EQ(choice().choiceLabel, QStringLiteral("Oui"));
    // Chosen before the language changes, so that the test can tell whether rebuilt texts lose the
    // answer.
    screen.model.choose(QStringLiteral("m1q1"), QStringLiteral("a"));

    screen.model.setLang(QStringLiteral("en"));
    EXPECT_EQ(question().prompt, QStringLiteral("Question (en)"));
    EXPECT_EQ(choice().choiceLabel, QStringLiteral("Yes"));
    EXPECT_TRUE(choice().chosen) << "the answer stays chosen";
    // A module title the file gives in French only is shown rather than nothing.
    EXPECT_EQ(section().title, QStringLiteral("Module 1"));

    for (int module = 1; module <= 5; ++module)
        screen.answerModule(module, 5);
    screen.model.finish();
    ASSERT_EQ(screen.model.results()->count(), 5);
    EXPECT_EQ(screen.model.results()->row<PlacementResultRow>(0).title, QStringLiteral("Module 1"));
}

TEST(GlobalPlacement, CountsAnswersAndFinishesOnlyWhenAllAreGiven)
{
    PlacementScreen screen;
    EXPECT_EQ(screen.model.step(), Step::Questions);
    ASSERT_EQ(screen.model.sections()->count(), 5);
    EXPECT_EQ(screen.model.countText(), QStringLiteral("0 / 25"));

    screen.answerModule(1, 5);
    screen.answerModule(2, 5);
    EXPECT_EQ(screen.model.countText(), QStringLiteral("10 / 25"));
    // 10 answers out of 25 are 40 percent. Progress counts answers given, right or wrong.
    EXPECT_EQ(screen.model.percent(), 40);
    EXPECT_FALSE(screen.model.canFinish());
    // Choosing again replaces the answer; an unknown question is not counted.
    screen.model.choose(QStringLiteral("m1q1"), QStringLiteral("b"));
    screen.model.choose(QStringLiteral("no-such-question"), QStringLiteral("a"));
    EXPECT_EQ(screen.model.countText(), QStringLiteral("10 / 25"));
    EXPECT_EQ(screen.model.answers().value(QStringLiteral("m1q1")).toString(), QStringLiteral("b"));
    // The page marks the chosen answer from the question's own rows.
    const PlacementSectionRow firstModule = screen.model.sections()->row<PlacementSectionRow>(0);
    const PlacementQuestionRow firstQuestion = firstModule.questions->row<PlacementQuestionRow>(0);
    // The choices read below belong to this question only if the first row is m1q1, so anything
    // else stops the test.
    ASSERT_EQ(firstQuestion.questionId, QStringLiteral("m1q1"));
    QStringList chosen;
    for (int i = 0; i < firstQuestion.choices->count(); ++i)
        if (firstQuestion.choices->row<PlacementChoiceRow>(i).chosen)
            chosen << firstQuestion.choices->row<PlacementChoiceRow>(i).choiceId;
    EXPECT_EQ(chosen, QStringList{QStringLiteral("b")});

    screen.answerModule(3, 3);
    screen.answerModule(4, 2);
    // Leaves m5q5 open: 24 of 25 answers are 96 percent, and one missing answer is enough to block
    // finishing.
    for (int q = 1; q <= 4; ++q)
        screen.model.choose(QStringLiteral("m5q%1").arg(q), QStringLiteral("a"));
    EXPECT_FALSE(screen.model.canFinish());
    EXPECT_EQ(screen.model.percent(), 96);
    screen.model.choose(QStringLiteral("m5q5"), QStringLiteral("a"));
    EXPECT_TRUE(screen.model.canFinish());

    screen.model.finish();
    EXPECT_EQ(screen.model.step(), Step::Results);
    EXPECT_FALSE(screen.model.busy());
    // Right answers per module are 4, 5, 3, 2 and 5, module 1 having lost one when m1q1 was
    // changed to "b". Five right give recoC5, three or four give recoC2, and two give recoSocle.
    EXPECT_EQ(resultTexts(screen.model),
              (QStringList{"placement.recoC2", "placement.recoC5", "placement.recoC2", "placement.recoSocle",
                           "placement.recoC5"}));
    EXPECT_EQ(screen.model.results()->row<PlacementResultRow>(0).title,
              QStringLiteral("Module 1"));
    EXPECT_EQ(screen.model.resultIntro(), QStringLiteral("Merci Awa."));
    EXPECT_EQ(screen.globalDone(), "true");
    // One submission is queued for each module, not one for the whole test.
    EXPECT_EQ(screen.services->repo.pendingPlacementSubmissions().size(), 5u);
    // All 25 answers are still there, but a finished placement cannot be finished a second time.
    EXPECT_FALSE(screen.model.canFinish());

    // Finishing only shows the results. The services hear that the placement is over when the
    // learner enters, so the advice can be read first.
    EXPECT_EQ(screen.services->placementDone, 0);
    screen.model.enter();
    EXPECT_EQ(screen.services->placementDone, 1);
}

TEST(GlobalPlacement, ModulePlacedEarlierKeepsItsAdvice)
{
    PlacementScreen screen;
    const std::vector<PlacementSectionData> sections = screen.services->placementSections();
    PlacementAnswers moduleAnswers;
    // Index 1 is module 2, "c2". All its questions are answered right, which earns recoC5 before
    // the global test is finished.
    for (const PlacementQuestionData& question : sections[1].questions)
        moduleAnswers[question.id] = "a";
    PlacementStore(screen.services->repo).submit(moduleAnswers, "learner-9", sections[1]);

    // Every answer is now wrong, so recoSocle is expected throughout, except for module 2, where
    // the earlier advice must win over the new score.
    for (int module = 1; module <= 5; ++module)
        screen.answerModule(module, 0);
    screen.model.finish();
    EXPECT_EQ(resultTexts(screen.model),
              (QStringList{"placement.recoSocle", "placement.recoC5", "placement.recoSocle",
                           "placement.recoSocle", "placement.recoSocle"}));
    // The module's own test stays the submission queued for it.
    for (const PlacementSubmission& submission : screen.services->repo.pendingPlacementSubmissions()) {
        if (submission.courseId == "c2") {
            EXPECT_EQ(submission.answers, moduleAnswers);
        }
    }
}

TEST(GlobalPlacement, NothingToAskMeansDoneAtOnce)
{
    // An empty list, a missing list and text that is not JSON all count as nothing to ask. The
    // learner goes straight to empty results, and the placement is stored as done.
    for (const char* file : {R"({"sections": []})", R"({})", "not json"}) {
        PlacementScreen screen(file);
        EXPECT_EQ(screen.model.step(), Step::Results) << file;
        EXPECT_EQ(screen.model.results()->count(), 0);
        EXPECT_EQ(screen.globalDone(), "true") << file;
        EXPECT_EQ(screen.model.resultIntro(), QStringLiteral("Merci Awa."));
    }
}

// Submissions are made for a learner, so without one finish must leave the step, the answers and
// the setting as they were. The button stays enabled, since canFinish looks at the answers and not
// at the learner.
TEST(GlobalPlacement, WithoutLearnerFinishingDoesNothing)
{
    PlacementScreen screen(placementFile(), false);
    for (int module = 1; module <= 5; ++module)
        screen.answerModule(module, 5);
    screen.model.finish();
    EXPECT_EQ(screen.model.step(), Step::Questions);
    EXPECT_TRUE(screen.model.canFinish());
    EXPECT_EQ(screen.globalDone(), std::nullopt);
}

TEST(GlobalPlacement, FailedStorageKeepsTheAnswersAndSaysSo)
{
    PlacementScreen screen;
    for (int module = 1; module <= 5; ++module)
        screen.answerModule(module, 4);
    // The trigger makes each insert into this table fail while the rest of the database goes on
    // working, so the failure strikes in the middle of finish.
    screen.services->db.exec("CREATE TRIGGER refuse BEFORE INSERT ON placement_submissions "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The spy records only signals sent after it is made, so it has to exist before finish.
    QSignalSpy snack(&screen.model, &GlobalPlacementViewModel::snackBar);
    screen.model.finish();
    ASSERT_EQ(snack.count(), 1);
    EXPECT_EQ(snack.first().first().toString(), QStringLiteral("error.title"));
    EXPECT_EQ(screen.model.step(), Step::Questions);
    EXPECT_EQ(screen.model.countText(), QStringLiteral("25 / 25"));
    EXPECT_TRUE(screen.model.canFinish());
    // The done setting must not outlive a failed submission, or the answers would count as handed
    // in without being queued.
    EXPECT_EQ(screen.globalDone(), std::nullopt);

    // Finishing again once storage works queues every module's answers.
    screen.services->db.exec("DROP TRIGGER refuse");
    // Five and not more: the failed attempt left nothing behind that the second one would double.
    screen.model.finish();
    EXPECT_EQ(screen.model.step(), Step::Results);
    EXPECT_EQ(screen.services->repo.pendingPlacementSubmissions().size(), 5u);
}

} // namespace
} // namespace quillora

/*
 * Runs the placement quiz of one module from loading to closing, over a real repository. Answers
 * go in through choose, and finish grades them, stores the advice with the submission and moves to
 * the advice stage; start or quit then sets the result the caller gets. The tests read the outcome
 * both from the model and from the database, so a screen that looks right but stored nothing would
 * fail.
 */
#include "app/course_test_data.h"
#include "data/placement_store.h"
#include "list_model_checks.h"
#include "navigation_spy.h"
#include "screens/course/placement_view_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using namespace quillora::testing;
using Stage = PlacementViewModel::Stage;

// Builds a page that is already loaded. The placement file, learner, texts, course id and seed are
// all set before load, which prepares the questions and their shuffled options.
struct PlacementPage {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    PlacementViewModel model;

    // Passing no learner leaves the database without one. The fixed default seed makes the option
    // order the same on each run.
    explicit PlacementPage(std::string file = placementFileFor({"seq"}), std::optional<Learner> learner = catalogueLearner(),
                           std::uint32_t seed = 7)
    {
        testing::checkListModels(&model);
        services->placementFile = std::move(file);
        if (learner)
            services->repo.saveLearner(*learner);
        // These two texts have placeholders, so the tests can see the values filled in; texts that
        // are not registered show up as their keys.
        services->texts.insert(QStringLiteral("placement.resultIntro"), QStringLiteral("Merci {name}, voici."));
        services->texts.insert(QStringLiteral("placement.questionsCount"), QStringLiteral("{n} questions"));
        model.setServices(services);
        model.setCourseId(QStringLiteral("seq"));
        model.setRandomSeed(seed);
        model.load();
        testing::checkListModels(&model); // the choices made by the load
    }

    // Question ids are built as seq-q1, seq-q2 and so on, counting from 1. Options are named by
    // id, so the shuffled order does not matter here.
    void answer(int question, const char* option)
    {
        model.choose(QStringLiteral("seq-q%1").arg(question), QLatin1String(option));
    }
    void answerAll(const char* option, int count = 5)
    {
        for (int q = 1; q <= count; ++q)
            answer(q, option);
    }
    LearningRepository& repo() { return services->repo; }
};

// Covers a file about another module, a module with zero questions and a file that cannot be
// parsed. None may hold the learner up: start closes the page with a true result, and no advice is
// stored.
TEST(ModulePlacement, WithoutQuestionsItIsUnavailableAndStartingReturnsTrue)
{
    for (const std::string& file : {placementFileFor({"other"}), placementFileFor({"seq"}, 0), std::string("not json")}) {
        PlacementPage page(file);
        EXPECT_EQ(page.model.stage(), Stage::Unavailable) << file;
        // Connected after the load, so the list holds just what start requests.
        testing::NavigationSpy closed(&page.model);
        page.model.start();
        EXPECT_EQ(closed.requests(), std::vector<PageRequest>{PageRequest::back()});
        EXPECT_TRUE(page.model.result());
        EXPECT_FALSE(PlacementStore(page.repo()).adviceFor("seq").has_value());
    }
}

TEST(ModulePlacement, TheHeaderCountsAnsweredQuestionsAndFinishingNeedsThemAll)
{
    PlacementPage page;
    ASSERT_EQ(page.model.stage(), Stage::Quiz);
    EXPECT_EQ(page.model.countText(), QStringLiteral("5 questions"));
    EXPECT_EQ(page.model.sectionTitle(), QStringLiteral("Positionnement seq"));
    EXPECT_EQ(page.model.questions()->count(), 5);
    EXPECT_EQ(page.model.questions()->row<PlacementQuestionRow>(0).prompt, QStringLiteral("1. Question 1"));
    page.answer(1, "a");
    page.answer(2, "b");
    // Two of five questions are answered: 2 / 5 gives 40, whether the answers are right or wrong.
    EXPECT_EQ(page.model.percent(), 40);
    EXPECT_FALSE(page.model.canFinish());
    page.answer(3, "a");
    page.answer(4, "a");
    page.answer(5, "a");
    EXPECT_TRUE(page.model.canFinish());
    // A second choice replaces the first one, so the quiz stays complete.
    page.answer(5, "c");
    EXPECT_TRUE(page.model.canFinish());
    // An option that the question does not offer is not an answer.
    page.model.choose(QStringLiteral("seq-q9"), QStringLiteral("a"));
    page.model.choose(QStringLiteral("seq-q1"), QStringLiteral("z"));
    EXPECT_EQ(page.model.percent(), 100);

    PlacementPage three(placementFileFor({"seq"}, 3));
    three.answer(1, "a");
    // One of three gives 33, without decimals.
    EXPECT_EQ(three.model.percent(), 33);
}

// Options are shuffled, so the test looks through the rows for the chosen one instead of expecting
// it at a fixed place. The counter ensures that no second row is marked.
TEST(ModulePlacement, TheChosenOptionIsMarkedInItsQuestionsRows)
{
    PlacementPage page;
    page.answer(1, "c");
    RowListModel* choices = page.model.questions()->row<PlacementQuestionRow>(0).choices;
    int chosen = 0;
    for (int i = 0; i < choices->count(); ++i)
        if (choices->row<PlacementChoiceRow>(i).chosen) {
            ++chosen;
            EXPECT_EQ(choices->row<PlacementChoiceRow>(i).choiceId, QStringLiteral("c"));
        }
    EXPECT_EQ(chosen, 1);
}

// Opens the same quiz with four seeds and gives the same answers each time. The advice has to be
// equal for all of them, which shows that grading goes by option id and not by position.
TEST(ModulePlacement, OptionsAreShuffledPerOpeningAndGradingIgnoresTheOrder)
{
    QList<QStringList> orders;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        PlacementPage page(placementFileFor({"seq"}), catalogueLearner(), seed);
        QStringList order;
        // Joins the option ids of all questions, so two orders differ as soon as one question is
        // shuffled differently.
        for (const QString& id : page.model.questionIds())
            order << page.model.optionOrder(id).join(QString());
        orders << order;
        // Shuffling keeps all four options.
        EXPECT_EQ(page.model.optionOrder(QStringLiteral("seq-q1")).size(), 4);
        page.answerAll("a");
        page.model.finish();
        ASSERT_TRUE(page.model.advice());
        EXPECT_EQ(page.model.advice()->recommendation, "passage-c5") << seed;
    }
    EXPECT_NE(orders[0], orders[1]);
    EXPECT_NE(orders[1], orders[2]);
    // The same draw gives the same order: the order comes from the source given.
    PlacementPage again(placementFileFor({"seq"}), catalogueLearner(), 1);
    QStringList order;
    for (const QString& id : again.model.questionIds())
        order << again.model.optionOrder(id).join(QString());
    EXPECT_EQ(order, orders[0]);
}

// Three answers a and two answers b lead to passage-c2, while five answers a lead to passage-c5 in
// the shuffle test. The same advice must appear on the page and in the store.
TEST(ModulePlacement, SubmittingStoresTheAdviceAndTheAnswersThenShowsTheAdvice)
{
    PlacementPage page;
    page.answer(1, "a");
    page.answer(2, "a");
    page.answer(3, "a");
    page.answer(4, "b");
    page.answer(5, "b");
    page.model.finish();
    EXPECT_EQ(page.model.stage(), Stage::Advice);
    EXPECT_EQ(page.model.resultText(), QStringLiteral("placement.recoC2"));
    EXPECT_EQ(page.model.resultIntro(), QStringLiteral("Merci Awa, voici."));
    const auto advice = PlacementStore(page.repo()).adviceFor("seq");
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->recommendation, "passage-c2");
    const auto pending = page.repo().pendingPlacementSubmissions();
    // One finish gives one submission, with the answers kept by question id exactly as chosen,
    // including the b of question 4.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].learnerId, "learner-9");
    EXPECT_EQ(pending[0].answers.at("seq-q4"), "b");
    testing::NavigationSpy closed(&page.model);
    // The advice is stored by now; start merely closes the page and reports true.
    page.model.start();
    EXPECT_EQ(closed.requests(), std::vector<PageRequest>{PageRequest::back()});
    EXPECT_TRUE(page.model.result());
}

// The placeholder is replaced by nothing and the text around it stays, so the greeting keeps its
// space before the comma. Answering b throughout also shows the lowest outcome used in these
// tests.
TEST(ModulePlacement, ALearnerWithoutANameIsGreetedAroundAnEmptyName)
{
    PlacementPage page(placementFileFor({"seq"}), catalogueLearner(""));
    page.answerAll("b");
    page.model.finish();
    EXPECT_EQ(page.model.resultIntro(), QStringLiteral("Merci , voici."));
    EXPECT_EQ(page.model.resultText(), QStringLiteral("placement.recoSocle"));
}

// Two ways to end without a result. Quitting drops the answers even when all five are given, and
// finishing without a learner closes the page, as there is nobody to store them for.
TEST(ModulePlacement, LeavingOrHavingNoLearnerReturnsFalseAndStoresNothing)
{
    PlacementPage quitting;
    quitting.answerAll("a");
    quitting.model.quit();
    EXPECT_FALSE(quitting.model.result());
    EXPECT_FALSE(PlacementStore(quitting.repo()).adviceFor("seq"));

    PlacementPage nobody(placementFileFor({"seq"}), std::nullopt);
    testing::NavigationSpy closed(&nobody.model);
    nobody.answerAll("a");
    nobody.model.finish();
    EXPECT_EQ(closed.requests(), std::vector<PageRequest>{PageRequest::back()});
    EXPECT_FALSE(nobody.model.result());
    EXPECT_TRUE(nobody.repo().pendingPlacementSubmissions().empty());
    EXPECT_FALSE(PlacementStore(nobody.repo()).adviceFor("seq"));
}

// A failed write must not lose the learner's work: the page stays on the questions, shows an error
// and can be finished again.
TEST(ModulePlacement, AStorageFailureKeepsTheQuestionsWithAVisibleError)
{
    PlacementPage page;
    page.answerAll("a");
    // Dropped after the load and the answers, so the first thing to fail is the write made by
    // finish.
    page.services->db.exec("DROP TABLE placement_submissions");
    page.model.finish();
    EXPECT_EQ(page.model.stage(), Stage::Quiz);
    EXPECT_EQ(page.model.errorText(), QStringLiteral("error.title"));
    EXPECT_TRUE(page.model.canFinish());
    // A busy flag left on after the failure would show the page as still working.
    EXPECT_FALSE(page.model.busy());
    // Advice and answers are written together or not at all.
    EXPECT_FALSE(PlacementStore(page.repo()).adviceFor("seq"));
}

} // namespace
} // namespace quillora

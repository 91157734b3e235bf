/*
 * Drives the quiz page's view model as the screen would: answering, submitting, review, moving on
 * and the certificate download. A page helper fills in-memory-style test services with a learner
 * and a course, loads one item of the course by position, and the tests then call the model and
 * read back its texts, its list rows and what reached storage. Time comes from a manual clock that
 * moves only when a test advances it. The certificate tests add a loopback server, a temporary
 * folder of their own and a fixed time zone, and wait on the event loop until the download ends.
 * Expected texts are mostly translation keys, with any values following them.
 */
#include "app/page_table.h"
#include "app/screen_services_fixture.h"
#include "list_model_checks.h"
#include "logic/iso_time.h"
#include "navigation_spy.h"
#include "screens/quiz/quiz_view_model.h"
#include "support/course_builder.h"
#include "support/loopback_server.h"
#include "support/state_wait.h"
#include "support/zone_guard.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using testing::makeCourse;
using testing::makeLesson;
using testing::makeQuiz;
using testing::QuizKind;
using testing::TestServices;

// The same id is written out in quizLearner(), storedAttempt() and QuizPage::attempts(). If one of
// them changes alone, stored attempts no longer belong to the learner who opens the page.
const QString kLearner = QStringLiteral("learner-1");

// Options "<question>-a", "-b", … labelled "A <question>", "B <question>", …
Question makeQuestion(const std::string& id, const char* type, int optionCount, std::vector<std::string> correct,
                      std::int64_t points = 1, const char* context = nullptr)
{
    // The correct answers are passed as letters and become full option ids further down, so
    // makeQuestion("q1", "single", 3, {"b"}) offers q1-a, q1-b, q1-c and accepts q1-b.
    Question q;
    q.id = id;
    q.type = type;
    q.prompt = {"Question " + id, "Question " + id + " (en)"};
    // Letters are counted up from 'a' and 'A', which gives proper labels for at most 26 options.
    for (int i = 0; i < optionCount; ++i) {
        const std::string letter(1, static_cast<char>('a' + i));
        const std::string upper(1, static_cast<char>('A' + i));
        q.options.push_back({id + "-" + letter, {upper + " " + id, upper + " " + id + " (en)"}});
    }
    // The vector was taken by value, so its letters can be rewritten in place and then moved into
    // the question without touching the caller's list.
    for (std::string& option : correct)
        option = id + "-" + option;
    q.correctOptionIds = std::move(correct);
    q.points = points;
    // A null context leaves the field at its default instead of building a string from a null
    // pointer, which would be undefined behaviour.
    if (context)
        q.context = LocalizedText{context, std::string(context) + " (en)"};
    return q;
}

// Items in order: l1 qa (section A) | l2 qb (section B) | f1 f2 (final exams, no section).
// qa: one answer (1 point), several answers (1 point), one answer (2 points); the first two
// share a context.
Course sampleCourse(bool revealAnswers = true)
{
    // The points add up to 1 + 1 + 2 = 4, and the percentages in the tests rest on that: q1 alone
    // gives 25 %, q1 with q2 gives 50 %, and q3 alone gives 50 % too.
    Quiz qa = makeQuiz("qa", "A");
    // Only qa follows the parameter; the other quizzes keep whatever makeQuiz() sets.
    qa.revealAnswers = revealAnswers;
    qa.questions = {makeQuestion("q1", "single", 3, {"b"}, 1, "Contexte 1"),
                    makeQuestion("q2", "multiple", 3, {"a", "c"}, 1, "Contexte 1"),
                    makeQuestion("q3", "single", 2, {"a"}, 2, "Contexte 2")};
    Quiz qb = makeQuiz("qb", "B");
    qb.questions = {makeQuestion("qb1", "single", 2, {"a"})};
    Quiz f1 = makeQuiz("f1", nullptr, QuizKind::finalExam, 70);
    f1.questions = {makeQuestion("f1q", "single", 2, {"a"})};
    Quiz f2 = makeQuiz("f2", nullptr, QuizKind::finalExam, 70);
    f2.questions = {makeQuestion("f2q", "single", 2, {"a"})};
    // Quizzes are passed apart from the lessons, yet the page walks one sequence in which each
    // section's quiz follows its lesson and the final exams close the course.
    Course course = makeCourse("c-m3", {makeLesson("l1", "A"), makeLesson("l2", "B")}, {qa, qb, f1, f2}, true);
    course.certificateStatement = LocalizedText{"atteste la réussite", "certifies the success"};
    return course;
}

// Zero-based positions in the sequence l1, qa, l2, qb, f1, f2. Adding a lesson or a quiz to
// sampleCourse() shifts them, along with the literal positions 0 and 2 expected by the unlock
// test.
constexpr int kQa = 1;
constexpr int kF1 = 4;
constexpr int kF2 = 5;

// Several fields come back in the certificate request: the name and matricule as written here, and
// "minfi" as the full name of the administration.
Learner quizLearner()
{
    Learner learner;
    learner.id = "learner-1";
    learner.fullName = "Awa Ngono";
    learner.phone = "699000000";
    learner.matricule = "ab-12";
    learner.administrationId = "minfi";
    learner.regionId = "centre";
    learner.createdAt = "2023-09-01T08:00:00.000Z";
    return learner;
}

// Builds an attempt as if read from history. Start and finish are the same instant, score and
// maxScore stay at their defaults, and the percentage is stored as given, so it may disagree with
// the answers on purpose.
Attempt storedAttempt(const std::string& id, const std::string& quizId, std::vector<AnswerRecord> answers,
                      std::int64_t percentage, const std::string& finishedAt)
{
    Attempt attempt;
    attempt.id = id;
    attempt.learnerId = "learner-1";
    attempt.quizId = quizId;
    attempt.answers = std::move(answers);
    attempt.percentage = percentage;
    attempt.startedAt = finishedAt;
    attempt.finishedAt = finishedAt;
    return attempt;
}

// Owns the model and shares the services with it, so a test can replace the model and keep the
// storage. The constructor stores the learner and the course; more data may be added afterwards as
// long as it is there before open() loads the page.
struct QuizPage {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::unique_ptr<QuizViewModel> model = std::make_unique<QuizViewModel>();

    explicit QuizPage(Course course = sampleCourse())
    {
        // Checked here while the lists are still as constructed, and again in open(), because
        // loading creates an options list per question that does not exist yet.
        testing::checkListModels(model.get());
        services->addReferenceLists();
        services->repo.saveLearner(quizLearner());
        services->repo.upsertCourses({std::move(course)});
        model->setServices(services);
    }

    // Sets all three properties before the single load() that reads them. The reference returned
    // points into the unique_ptr, so it dies as soon as a test replaces page.model.
    QuizViewModel& open(int index, const QString& learnerId = kLearner, const QString& courseId = QStringLiteral("c-m3"))
    {
        model->setCourseId(courseId);
        model->setIndex(index);
        model->setLearnerId(learnerId);
        model->load();
        testing::checkListModels(model.get()); // the options made by the load
        return *model;
    }

    // Goes through the question's row to its own nested options list. The row comes back as a
    // copy, so call this again after a toggle to see the new state. Both indexes must exist.
    QuizOptionRow option(int question, int option) const
    {
        return model->questions()->row<QuizQuestionRow>(question).options->row<QuizOptionRow>(option);
    }
    QuizReviewRow review(int question) const { return model->reviews()->row<QuizReviewRow>(question); }
    // Asks storage anew on each call, for the quiz the model has open, so open() must come first.
    // It looks under learner-1 only and would not show an attempt kept under another learner.
    std::vector<Attempt> attempts() { return services->repo.listAttemptsForQuiz("learner-1", model->quizId().toStdString()); }
};

QStringList ids(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* id : list)
        out.append(QString::fromLatin1(id));
    return out;
}

// Pins how toggle() differs by question type: on a single-answer question it replaces the choice,
// on a multiple-answer one it flips the option and leaves the others alone.
TEST(QuizAnswering, OneAnswerIsChangedNeverTakenBackSeveralAreTickedAndUnticked)
{
    QuizPage page;
    QuizViewModel& quiz = page.open(kQa);
    ASSERT_TRUE(quiz.loaded());
    EXPECT_FALSE(quiz.showingResult());
    EXPECT_TRUE(page.option(0, 0).tabStop) << "Tab stops on the first option of an untouched question";

    // The second toggle moves the choice from q1-a to q1-b, and the tab stop goes with it, so the
    // keyboard returns to the chosen option and not to the first.
    quiz.toggle(0, 0);
    quiz.toggle(0, 1);
    EXPECT_EQ(quiz.selection(QStringLiteral("q1")), ids({"q1-b"}));
    quiz.toggle(0, 1);
    EXPECT_EQ(quiz.selection(QStringLiteral("q1")), ids({"q1-b"})) << "choosing the chosen answer keeps it";
    EXPECT_TRUE(page.option(0, 1).chosen);
    EXPECT_TRUE(page.option(0, 1).tabStop);
    EXPECT_FALSE(page.option(0, 0).chosen);
    EXPECT_FALSE(page.option(0, 0).tabStop);

    // Ticking a, then c, then a again removes a and leaves only q2-c.
    quiz.toggle(1, 0);
    quiz.toggle(1, 2);
    quiz.toggle(1, 0);
    EXPECT_EQ(quiz.selection(QStringLiteral("q2")), ids({"q2-c"}));

    // The digits choose the option of that number in the question, when it has one.
    EXPECT_EQ(quiz.chooseNumber(2, 2), 1);
    EXPECT_EQ(quiz.selection(QStringLiteral("q3")), ids({"q3-b"}));
    // The number counts from 1 and the result from 0, hence 2 gave 1 above. q3 has two options, so
    // 3 is past its end; 0 is below the range and question 7 does not exist. All of these return
    // -1.
    EXPECT_EQ(quiz.chooseNumber(2, 3), -1);
    EXPECT_EQ(quiz.chooseNumber(2, 0), -1);
    EXPECT_EQ(quiz.chooseNumber(7, 1), -1);
    quiz.toggle(0, 9); // no such option
    EXPECT_EQ(quiz.selection(QStringLiteral("q1")), ids({"q1-b"}));
}

// The text changes with the number still unanswered: a plural sentence, a singular one for exactly
// one, and only the hint when none is left. The number itself does not appear in the test's text,
// so unansweredCount() is checked beside it.
TEST(QuizAnswering, TheConfirmationCountsTheQuestionsStillWithoutAnswer)
{
    QuizPage page;
    QuizViewModel& quiz = page.open(kQa);
    QSignalSpy changes(&quiz, &QuizViewModel::selectionsChanged);
    const QString hint = QStringLiteral("quiz.confirm.hint");
    EXPECT_EQ(quiz.confirmText(), QStringLiteral("quiz.confirm.unanswered ") + hint) << "3 of 3";
    EXPECT_EQ(quiz.unansweredCount(), 3);
    EXPECT_FALSE(quiz.hasUnsentAnswers()) << "nothing to lose yet";
    // Answering q1 and q2 leaves only q3 open, which calls for the singular sentence.
    quiz.toggle(0, 0);
    quiz.toggle(1, 0);
    EXPECT_EQ(quiz.confirmText(), QStringLiteral("quiz.confirm.unansweredOne ") + hint);
    quiz.toggle(1, 0); // a multiple-answer question unticked again has no answer
    EXPECT_EQ(quiz.unansweredCount(), 2);
    quiz.toggle(1, 1);
    quiz.toggle(2, 0);
    EXPECT_EQ(quiz.confirmText(), hint);
    EXPECT_TRUE(quiz.hasUnsentAnswers()) << "leaving would lose them";
    // Five toggles were made, each changing a selection. The check is a lower bound, so extra
    // notifications are allowed but a missing one is not.
    EXPECT_GE(changes.count(), 5);
    quiz.submit();
    EXPECT_FALSE(quiz.hasUnsentAnswers()) << "sent";
}

TEST(QuizAnswering, AContextSharedByConsecutiveQuestionsShowsAboveTheFirstOnly)
{
    QuizPage page;
    QuizViewModel& quiz = page.open(kQa);
    // Reads the rows afresh on each call, so the same lambda shows the contexts before and after
    // the language changes.
    const auto contexts = [&] {
        QStringList shown;
        for (int i = 0; i < quiz.questions()->count(); ++i)
            shown.append(quiz.questions()->row<QuizQuestionRow>(i).context);
        return shown;
    };
    EXPECT_EQ(contexts(), (QStringList{QStringLiteral("Contexte 1"), QString(), QStringLiteral("Contexte 2")}));
    const QuizQuestionRow second = quiz.questions()->row<QuizQuestionRow>(1);
    // The badge counts questions from 1, so row 1 reads 2 of 3.
    EXPECT_EQ(second.badge, QStringLiteral("quiz.question 2 / 3"));
    EXPECT_EQ(second.hint, QStringLiteral("quiz.selectMultiHint"));
    EXPECT_TRUE(second.multiple);

    // Switching the language must refresh the rows already loaded, since open() is not called
    // again. The blank for q2 stays, because it shares its context with q1 in English as well.
    quiz.setLang(QStringLiteral("en"));
    EXPECT_EQ(contexts(), (QStringList{QStringLiteral("Contexte 1 (en)"), QString(), QStringLiteral("Contexte 2 (en)")}));
    EXPECT_EQ(page.option(0, 0).label, QStringLiteral("A q1 (en)"));
}

// Follows one submission through everything it touches: the stored attempt, the course progress,
// the refresh request and the result texts, then a second try on the same page.
TEST(QuizSubmission, AnEmptySubmissionStoresOneEmptyAnswerPerQuestionAndZeroPercent)
{
    QuizPage page;
    // Read before the page opens. The manual clock stands still meanwhile, so this is exactly the
    // start time the attempt must carry.
    const TimePoint opened = page.services->manualClock.now();
    QuizViewModel& quiz = page.open(kQa);
    page.services->manualClock.advance(95700ms);
    QSignalSpy result(&quiz, &QuizViewModel::resultChanged);
    quiz.submit();

    const std::vector<Attempt> attempts = page.attempts();
    ASSERT_EQ(attempts.size(), 1u);
    const Attempt& stored = attempts[0];
    EXPECT_EQ(stored.learnerId, "learner-1");
    // Unanswered questions are still recorded, in quiz order and with an empty list, so the
    // attempt has one record per question.
    EXPECT_EQ(stored.answers, (std::vector<AnswerRecord>{{"q1", {}}, {"q2", {}}, {"q3", {}}}));
    EXPECT_EQ(stored.score, 0);
    EXPECT_EQ(stored.maxScore, 4);
    EXPECT_EQ(stored.percentage, 0);
    EXPECT_EQ(stored.startedAt, formatUtcIso(opened));
    EXPECT_EQ(stored.finishedAt, formatUtcIso(opened + 95700ms));
    // Elapsed time is cut to whole seconds, not rounded: 95.7 s is stored as 95.
    EXPECT_EQ(stored.durationSec, 95);
    EXPECT_FALSE(stored.synced);
    EXPECT_EQ(page.services->pendingRefreshes, 1);
    const std::vector<Progress> progress = page.services->repo.listProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].courseId, "c-m3");

    EXPECT_GE(result.count(), 1);
    EXPECT_TRUE(quiz.showingResult());
    EXPECT_FALSE(quiz.passed());
    EXPECT_EQ(quiz.bannerText(), QStringLiteral("result.failed"));
    EXPECT_EQ(quiz.scoreText(), QStringLiteral("0 / 4"));
    EXPECT_EQ(quiz.percentText(), QStringLiteral("0%"));
    EXPECT_EQ(quiz.attemptText(), QStringLiteral("result.attempt 1"));
    EXPECT_EQ(quiz.bestText(), QStringLiteral("result.best 0%"));
    EXPECT_EQ(page.review(2).answer, QStringLiteral("result.noAnswer"));

    // "Try again" starts from nothing, a new start time and the same counts.
    page.services->manualClock.advance(10s);
    quiz.retry();
    EXPECT_FALSE(quiz.showingResult());
    EXPECT_TRUE(quiz.selection(QStringLiteral("q1")).isEmpty());
    EXPECT_EQ(quiz.attemptCount(), 1);
    // The duration must be 20 and not 30: the 10 s spent on the result before retry() belong to
    // neither attempt. q1-b then earns 1 of 4 points, which is 25 %.
    page.services->manualClock.advance(20s);
    quiz.toggle(0, 1);
    quiz.submit();
    ASSERT_EQ(page.attempts().size(), 2u);
    EXPECT_EQ(page.attempts()[1].durationSec, 20);
    EXPECT_EQ(page.attempts()[1].percentage, 25);
    EXPECT_EQ(quiz.attemptCount(), 2);
    EXPECT_EQ(quiz.bestPercentage(), 25);
}

// With no learner the attempt count and the best score can come only from the model itself, since
// storage stays empty. q3 is worth 2 of 4 points, hence 50 %.
TEST(QuizSubmission, WithoutALearnerTheQuizIsGradedButNothingIsStored)
{
    QuizPage page;
    QuizViewModel& quiz = page.open(kQa, QString());
    quiz.toggle(2, 0);
    quiz.submit();
    EXPECT_TRUE(quiz.showingResult());
    EXPECT_EQ(quiz.percentText(), QStringLiteral("50%"));
    EXPECT_EQ(quiz.attemptCount(), 1);
    EXPECT_EQ(quiz.bestPercentage(), 50);
    // Asks for the attempts of all learners, because attempts() looks under learner-1 and would
    // miss one saved under an empty id.
    EXPECT_TRUE(page.services->repo.listAllAttempts().empty());
    EXPECT_EQ(page.services->pendingRefreshes, 0);
}

TEST(QuizSubmission, AStorageFailureLeavesThePageAnsweringWithTheSelections)
{
    QuizPage page;
    QuizViewModel& quiz = page.open(kQa);
    quiz.toggle(0, 1);
    quiz.toggle(1, 0);
    // The trigger makes SQLite refuse every insert into attempts while reads and other tables keep
    // working, so the failure strikes in the middle of submit().
    page.services->db.exec("CREATE TRIGGER refuse BEFORE INSERT ON attempts BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    quiz.submit();
    EXPECT_FALSE(quiz.showingResult());
    EXPECT_EQ(quiz.errorText(), QStringLiteral("error.title"));
    EXPECT_EQ(quiz.selection(QStringLiteral("q1")), ids({"q1-b"}));
    EXPECT_EQ(quiz.selection(QStringLiteral("q2")), ids({"q2-a"}));
    EXPECT_TRUE(page.option(0, 1).chosen);
    // Progress and the refresh request must not get ahead of the attempt: when it cannot be
    // stored, neither may remain.
    EXPECT_TRUE(page.services->repo.listProgress().empty());
    EXPECT_EQ(page.services->pendingRefreshes, 0);

    page.services->db.exec("DROP TRIGGER refuse");
    // Submits again without touching the answers. The stored q1-b therefore proves that the
    // selections survived the failure, and the size of 1 that the failed try left nothing behind.
    quiz.submit();
    EXPECT_TRUE(quiz.showingResult());
    EXPECT_TRUE(quiz.errorText().isEmpty());
    ASSERT_EQ(page.attempts().size(), 1u);
    EXPECT_EQ(page.attempts()[0].answers[0].selectedOptionIds, std::vector<std::string>{"q1-b"});
}

TEST(QuizOpening, ShowsTheAttemptThatFinishedLastWithTheCountAndTheBest)
{
    QuizPage page;
    // q2 lists its answers as c, a while the quiz has a, c.
    const std::vector<AnswerRecord> allRight{{"q1", {"q1-b"}}, {"q2", {"q2-c", "q2-a"}}, {"q3", {"q3-a"}}};
    // Has no records for q2 and q3; grading must count the missing ones as wrong instead of
    // failing on them.
    const std::vector<AnswerRecord> oneRight{{"q1", {"q1-b"}}};
    // Stored out of order: the one that finished last shows, graded again against the quiz.
    page.services->repo.saveAttempt(storedAttempt("a1", "qa", allRight, 100, "2024-05-10T10:00:00.000Z"));
    // The stored 99 contradicts the answers, which earn 1 of 4 points. The page must show 25 %,
    // which proves the result is graded anew and not copied from storage.
    page.services->repo.saveAttempt(storedAttempt("a2", "qa", oneRight, 99, "2024-05-12T08:00:00.000Z"));
    page.services->repo.saveAttempt(storedAttempt("a3", "qa", {}, 0, "2024-05-11T09:00:00.000Z"));
    // Finished later than the others but belongs to qb, so it may change neither the result shown
    // nor the count of 3.
    page.services->repo.saveAttempt(storedAttempt("other", "qb", allRight, 100, "2024-05-13T09:00:00.000Z"));

    QuizViewModel& quiz = page.open(kQa);
    ASSERT_TRUE(quiz.showingResult());
    EXPECT_EQ(quiz.scoreText(), QStringLiteral("1 / 4"));
    EXPECT_EQ(quiz.percentText(), QStringLiteral("25%"));
    EXPECT_EQ(quiz.attemptCount(), 3);
    EXPECT_EQ(quiz.bestPercentage(), 100);
    EXPECT_TRUE(page.review(0).correct);
    EXPECT_EQ(page.review(0).answer, QStringLiteral("B q1"));
    EXPECT_FALSE(page.review(1).correct);
}

TEST(QuizUnlock, AFailureLocksTheNextSectionAndAPassLeadsOn)
{
    QuizPage page;
    QuizViewModel& quiz = page.open(kQa);
    // Records page requests without carrying them out, so the model stays at position 1 for the
    // whole test. That is why goPrevious() after goNext() asks for position 0 and not 1.
    testing::NavigationSpy moves(&quiz);
    EXPECT_TRUE(quiz.hasPrevious());

    quiz.toggle(0, 1);
    quiz.submit(); // 25 %
    EXPECT_FALSE(quiz.nextAllowed());
    EXPECT_TRUE(quiz.nextLocked());
    EXPECT_EQ(quiz.passMarkText(), QStringLiteral("result.passMark")) << "the text's {n} is the threshold";
    EXPECT_EQ(quiz.openedText(), QString()) << "a failure opens nothing";
    quiz.goNext(); // reads "Finish"
    EXPECT_EQ(moves.requests(), std::vector<PageRequest>{PageRequest::back()})
        << "a locked next closes the quiz";

    quiz.retry();
    // q1 and q2 give 2 of 4 points. Landing exactly on the threshold must count as a pass.
    quiz.toggle(0, 1);
    quiz.toggle(1, 0);
    quiz.toggle(1, 2);
    quiz.submit(); // 50 %: the threshold
    EXPECT_TRUE(quiz.passed());
    EXPECT_EQ(quiz.openedText(), QStringLiteral("result.opened")) << "section B opened";
    EXPECT_TRUE(quiz.nextAllowed());
    EXPECT_FALSE(quiz.nextLocked());
    quiz.goNext();
    quiz.goPrevious();
    quiz.moveTo(kF1);
    quiz.moveTo(99);
    quiz.moveTo(-1);
    const QString course = QStringLiteral("c-m3");
    // The spy keeps everything since it was created, so the back request from the failed attempt
    // is still first in the list. Positions 99 and -1 add no entry.
    EXPECT_EQ(moves.requests(), (std::vector<PageRequest>{
                                    PageRequest::back(), PageRequest::lesson(course, 2, kLearner).replacing(),
                                    PageRequest::lesson(course, 0, kLearner).replacing(),
                                    PageRequest::quiz(course, kF1, kLearner).replacing()}))
        << "each move replaces the quiz with the item of the same module; outside the sequence nothing";
}

TEST(QuizUnlock, TheLastItemHasNoNextAndIsNotLocked)
{
    QuizPage page;
    QuizViewModel& quiz = page.open(99); // clamped to the last item
    EXPECT_EQ(quiz.position(), kF2);
    // Submitted without answers, so the exam is failed. Even then nothing may read as locked,
    // because no item follows.
    quiz.submit();
    EXPECT_FALSE(quiz.nextAllowed());
    EXPECT_FALSE(quiz.nextLocked());
}

TEST(QuizReview, AWrongAnswerShowsTheCorrectOneOnlyWhenTheQuizRevealsIt)
{
    // Runs the same answers through both settings, so any difference in the review comes from the
    // reveal flag alone.
    for (const bool reveal : {true, false}) {
        // q1 and q2 explain their answer, q3 (written before explanations existed) does not.
        Course course = sampleCourse(reveal);
        // quizzes[0] is qa. The explanations must be set before the course is moved into the page,
        // which stores it in its constructor.
        course.quizzes[0].questions[0].explanation = LocalizedText{"Parce que q1", "Because q1"};
        course.quizzes[0].questions[1].explanation = LocalizedText{"Parce que q2", "Because q2"};
        QuizPage page(std::move(course));
        QuizViewModel& quiz = page.open(kQa);
        quiz.toggle(0, 0);     // wrong
        quiz.toggle(1, 0);     // right
        quiz.toggle(1, 2);
        quiz.submit();         // q3 untouched: wrong
        const QuizReviewRow wrong = page.review(0);
        EXPECT_FALSE(wrong.correct);
        EXPECT_EQ(wrong.verdict, QStringLiteral("result.wrong")) << "the mark is named for screen readers";
        EXPECT_EQ(wrong.heading, QStringLiteral("1. Question q1"));
        EXPECT_EQ(wrong.answer, QStringLiteral("A q1"));
        EXPECT_EQ(wrong.correctAnswer, reveal ? QStringLiteral("B q1") : QString()) << reveal;
        EXPECT_EQ(wrong.answerHidden, !reveal) << reveal;
        // The explanation gives the answer away: it shows only where the answer is known.
        EXPECT_EQ(wrong.explanation, reveal ? QStringLiteral("Parce que q1") : QString()) << reveal;
        // A correct answer has nothing left to hide, so its explanation shows under both settings,
        // and no separate correct answer is listed.
        const QuizReviewRow right = page.review(1);
        EXPECT_TRUE(right.correct);
        EXPECT_EQ(right.verdict, QStringLiteral("result.right"));
        EXPECT_EQ(right.answer, QStringLiteral("A q2, C q2"));
        EXPECT_TRUE(right.correctAnswer.isEmpty());
        EXPECT_FALSE(right.answerHidden);
        EXPECT_EQ(right.explanation, QStringLiteral("Parce que q2")) << reveal;
        EXPECT_EQ(page.review(2).correctAnswer, reveal ? QStringLiteral("A q3") : QString()) << reveal;
        EXPECT_TRUE(page.review(2).explanation.isEmpty()) << reveal;
    }
}

TEST(QuizCertificate, OfferedOnlyOnceEveryFinalExamIsPassedAndTheApprovalStored)
{
    // The flags say whether f1 is passed on the page, whether f2 was passed before, and whether
    // staff approved the course; the last field is the line expected under the result.
    struct Case {
        bool thisPassed;
        bool otherPassed;
        bool approved;
        const char* line;
    };
    // The approval matters only once both exams are passed: without it the line says it is
    // awaited, and with one exam missing the line stays empty although the course is approved.
    for (const Case c : {Case{true, true, true, "certificate.hint"}, Case{true, true, false, "certificate.awaitingApproval"},
                         Case{true, false, true, ""}, Case{false, true, true, ""}}) {
        QuizPage page;
        if (c.otherPassed)
            page.services->repo.saveAttempt(storedAttempt("f2-pass", "f2", {{"f2q", {"f2q-a"}}}, 100, "2024-05-01T08:00:00.000Z"));
        if (c.approved)
            page.services->repo.saveStaffDecisions({"c-m3"}, {});
        QuizViewModel& quiz = page.open(kF1);
        // Leaving f1 unanswered is how the test fails it, as the submission then earns no points.
        if (c.thisPassed)
            quiz.toggle(0, 0);
        quiz.submit();
        // qa and qb are never attempted here, so completion must depend on the final exams alone.
        const bool completed = c.thisPassed && c.otherPassed;
        EXPECT_EQ(quiz.courseCompleted(), completed) << c.line;
        EXPECT_EQ(quiz.certificateOffered(), completed && c.approved) << c.line;
        EXPECT_EQ(quiz.certificateLine(), QLatin1String(c.line));
    }
}

// The certificate against a real server on loopback.
class QuizCertificateDownload : public ::testing::Test {
protected:
    // Runs after all members are built, which the API client needs, since server is declared after
    // page and its URL is unknown until then. The courses go straight into storage and are read
    // when a test opens the page.
    QuizCertificateDownload()
    {
        Course course = makeCourse("tn-m7", {}, {makeQuiz("exam", nullptr, QuizKind::finalExam)});
        course.quizzes[0].questions = {makeQuestion("e1", "single", 2, {"a"})};
        course.certificateStatement = LocalizedText{"atteste la réussite", "certifies the success"};
        // A quiz whose id contains a path separator, for the test that such an id never becomes a
        // file name.
        Course unsafe = makeCourse("tn-m8", {}, {makeQuiz("../exam", nullptr, QuizKind::finalExam)});
        unsafe.quizzes[0].questions = course.quizzes[0].questions;
        page.services->repo.upsertCourses({course, unsafe});
        // Both courses are approved, so a refused download cannot be put down to a missing
        // approval.
        page.services->repo.saveStaffDecisions({"tn-m7", "tn-m8"}, {});
        page.services->api = std::make_unique<ApiClient>(server.url(), quillora::testing::kAnsweringServerLimit);
        QFile::remove(pdfPath);
    }
    ~QuizCertificateDownload() override { QFile::remove(pdfPath); }

    // The exam passed and the certificate asked for; the snack-bar message once it is over.
    QString download(const char* courseId = "tn-m7")
    {
        // Each course here holds a single exam and no lesson, so the exam is at position 0.
        QuizViewModel& quiz = page.open(0, kLearner, QString::fromLatin1(courseId));
        quiz.toggle(0, 0);
        quiz.submit();
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions that
        // return void.
        EXPECT_TRUE(quiz.certificateOffered());
        // Attached after the submission, so only messages from the download are counted.
        QSignalSpy snack(&quiz, &ScreenModel::snackBar);
        quiz.downloadCertificate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !quiz.downloading() && snack.count() > 0; }, kStateWaitMs));
        // With no message or several, the count is returned as text, so the caller's comparison
        // fails and shows what happened.
        return snack.count() == 1 ? snack[0][0].toString() : QStringLiteral("%1 messages").arg(snack.count());
    }

    // The certificate goes to the temporary folder: each test has its own, since tests run side
    // by side (ctest -j) would otherwise write, and remove, the same file.
    struct OwnTemporaryFolder {
        QTemporaryDir dir;
        // Initialised before the constructor body runs, so it holds the value from before the
        // change.
        QByteArray before = qgetenv("TMPDIR");
        OwnTemporaryFolder() { qputenv("TMPDIR", dir.path().toLocal8Bit()); }
        ~OwnTemporaryFolder()
        {
            // qgetenv() returns an empty array both for an unset variable and for an empty one, so
            // either case ends up unset. The folder itself is deleted afterwards, when dir is
            // destroyed.
            if (before.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", before);
        }
    } temporaryFolder;
    testing::ZoneGuard zone{"Africa/Douala"}; // UTC+1
    QuizPage page{makeCourse("unused", {}, {})};
    test::LoopbackServer server;
    // Must stay declared after temporaryFolder: members are built in order of declaration, and
    // QDir::tempPath() has to see the new TMPDIR already.
    const QString pdfPath = QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("certificat_exam.pdf"));
};

// Spells out the steps of download() instead of calling it, because it has to look at the model
// between the press and the end of the download.
TEST_F(QuizCertificateDownload, TheServersPdfIsSavedAndOpened)
{
    // Half an hour after local midnight: the reference takes the local date, the request time UTC.
    page.services->manualClock.set(sys_days{year{2024} / 5 / 16} + hours{23} + minutes{30});
    const std::string pdf = "%PDF-1.4 certificate";
    server.on("POST", "/api/certificate", test::Reply::bytes(pdf, "application/pdf"));
    QuizViewModel& quiz = page.open(0, kLearner, QStringLiteral("tn-m7"));
    quiz.toggle(0, 0);
    quiz.submit();
    QSignalSpy snack(&quiz, &ScreenModel::snackBar);
    quiz.downloadCertificate();
    // Holds right after the call, before the event loop has run, so the flag must be set at the
    // press and not when the reply arrives.
    EXPECT_TRUE(quiz.downloading()) << "the button waits while the server works";
    quiz.downloadCertificate(); // a second press while waiting asks nothing more
    ASSERT_TRUE(QTest::qWaitFor([&] { return !quiz.downloading(); }, kStateWaitMs));
    ASSERT_EQ(snack.count(), 1);
    EXPECT_EQ(snack[0][0].toString(), QStringLiteral("certificate.success"));

    ASSERT_EQ(server.requests().size(), 1u);
    // The body is compared as text, so the order of the fields counts too. The clock reads 23:30
    // UTC on 16 May, which is 00:30 on 17 May in Douala: dateIso keeps the 16th and the id ends in
    // 20240517. The matricule ab-12 enters the id as AB12.
    EXPECT_EQ(server.requests()[0].body,
              R"({"learnerName":"Awa Ngono","courseTitle":"Module tn-m7","score":1,"maxScore":1,"percentage":100,)"
              R"("dateIso":"2024-05-16T23:30:00.000Z","matricule":"ab-12","administration":"Ministère des Finances",)"
              R"("certificateStatement":"atteste la réussite","certificateId":"VORKAD-M7-AB12-20240517"})");
    QFile saved(pdfPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), pdf);
    ASSERT_EQ(page.services->opened.size(), 1u);
    EXPECT_EQ(page.services->opened[0], QUrl::fromLocalFile(pdfPath));
}

// The download belongs to the profile: leaving the page lets it finish and save its file, and a
// page opened meanwhile shows it on its way instead of asking the server a second time.
TEST_F(QuizCertificateDownload, LeavingThePageLetsItFinishAndComingBackShowsItOnItsWay)
{
    // Holds the server's reply back until the test releases it, so the page can be replaced while
    // the download is surely under way. If an assertion ends the test early, destroying the
    // promise also wakes the waiting handler.
    std::promise<void> release;
    // A shared_future can be copied into the handler, which a plain future does not allow.
    std::shared_future<void> released = release.get_future().share();
    server.on("POST", "/api/certificate", [released](const test::RecordedRequest&) {
        released.wait();
        return test::Reply::bytes("%PDF-1.4 certificate", "application/pdf");
    });
    QuizViewModel& first = page.open(0, kLearner, QStringLiteral("tn-m7"));
    first.toggle(0, 0);
    first.submit();
    first.downloadCertificate();
    ASSERT_TRUE(first.downloading());
    // Waits until the request has reached the server, so the page is left during the transfer and
    // not before it began.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, kStateWaitMs));

    page.model = std::make_unique<QuizViewModel>(); // the learner leaves, then comes back
    // The new model gets the same services, so it finds the passed exam in storage. From here on
    // the reference first is dangling and must not be used.
    page.model->setServices(page.services);
    QuizViewModel& again = page.open(0, kLearner, QStringLiteral("tn-m7"));
    EXPECT_TRUE(again.downloading());
    // Pressed on the new page while the first request is still held; the request count below shows
    // that it joins the running download.
    again.downloadCertificate();

    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again.downloading(); }, kStateWaitMs));
    EXPECT_EQ(server.requests().size(), 1u) << "one request, not a second";
    EXPECT_TRUE(QFile::exists(pdfPath));
}

TEST_F(QuizCertificateDownload, FailuresEndInTheirMessageAndLeaveNoFile)
{
    // Each arrange step breaks one thing just before a download, and requests tells whether the
    // failure must come before the server is asked (0) or from its reply (1).
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
        std::size_t requests;
    };
    const std::vector<Case> cases{
        {"offline", [&] { page.services->networkUp = false; }, "certificate.offline", 0},
        {"server error", [&] { server.on("POST", "/api/certificate", test::Reply::withStatus(500)); }, "certificate.error", 1},
        {"no server", [&] { page.services->api.reset(); }, "certificate.error", 0},
    };
    for (const Case& c : cases) {
        // Makes the count below belong to this case alone.
        server.clearRequests();
        c.arrange();
        EXPECT_EQ(download(), QLatin1String(c.message)) << c.name;
        EXPECT_EQ(server.requests().size(), c.requests) << c.name;
        EXPECT_FALSE(QFile::exists(pdfPath)) << c.name;
        EXPECT_TRUE(page.services->opened.empty()) << c.name;
        // Undoes what the case broke, so that the next one starts with a working network and
        // client.
        page.services->networkUp = true;
        page.services->api = std::make_unique<ApiClient>(server.url(), quillora::testing::kAnsweringServerLimit);
    }

    // The viewer that cannot open the file is a failure too.
    server.on("POST", "/api/certificate", test::Reply::bytes("%PDF", "application/pdf"));
    // The server now answers properly, so the error can come only from opening the saved file.
    page.services->launcherWorks = false;
    EXPECT_EQ(download(), QStringLiteral("certificate.error"));
}

TEST_F(QuizCertificateDownload, AQuizIdThatIsNotAPlainFileNameNamesNoFile)
{
    // The server would answer with a valid reply, so the error must come from the quiz id, and
    // before any request is sent.
    server.on("POST", "/api/certificate", test::Reply::bytes("%PDF", "application/pdf"));
    EXPECT_EQ(download("tn-m8"), QStringLiteral("certificate.error"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(page.services->opened.empty());
    // Resolves to a file one level above the temporary folder, where the id would lead if it were
    // used as a path.
    EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("../exam.pdf"))));
}

} // namespace
} // namespace quillora

// The quiz page's work on the interface thread, over a profile holding a 40-question quiz that
// the learner has taken 500 times: opening it (the latest attempt graded again, the counts, the
// locks) and submitting (grading, storing the attempt, refreshing the module's progress) must
// each fit in a frame. Built into the screens' bench, whose main sets up the application.

#include "app/screen_services_fixture.h"
#include "screens/quiz/quiz_view_model.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace quillora;

namespace {

constexpr int kQuestions = 40;
constexpr int kAttempts = 500;
const std::string kLearner = "learner-1";

Course module()
{
    Course c;
    c.id = "tn-m4";
    c.version = 1;
    c.title = {"Module", "Module"};
    c.sequentialUnlock = true;
    for (int s = 0; s < 10; ++s) {
        const LocalizedText section{"Section " + std::to_string(s), "Section " + std::to_string(s)};
        for (int l = 0; l < 3; ++l)
            c.lessons.push_back(Lesson{"l" + std::to_string(s * 3 + l), {"Leçon", "Lesson"},
                                       {std::string(2000, 'x'), std::string(2000, 'y')}, {}, section});
        Quiz quiz;
        quiz.id = "q" + std::to_string(s);
        quiz.title = {"Évaluation", "Assessment"};
        quiz.section = section;
        quiz.requiredForCertificate = false;
        for (int k = 0; k < kQuestions; ++k) {
            Question question;
            question.id = quiz.id + "-" + std::to_string(k);
            question.type = k % 4 == 0 ? "multiple" : "single";
            question.prompt = {std::string(200, 'p'), std::string(200, 'p')};
            // Questions go by threes under one context.
            question.context = LocalizedText{"Contexte " + std::to_string(k / 3), "Context " + std::to_string(k / 3)};
            for (const char* id : {"a", "b", "c", "d"})
                question.options.push_back({id, {std::string(80, 'o'), std::string(80, 'o')}});
            question.correctOptionIds = k % 4 == 0 ? std::vector<std::string>{"a", "c"} : std::vector<std::string>{"b"};
            question.points = 1;
            quiz.questions.push_back(std::move(question));
        }
        c.quizzes.push_back(std::move(quiz));
    }
    return c;
}

struct Profile {
    std::shared_ptr<testing::TestServices> services = std::make_shared<testing::TestServices>();

    Profile()
    {
        LearningRepository& repo = services->repo;
        repo.upsertCourses({module()});
        Learner learner;
        learner.id = kLearner;
        learner.fullName = "Awa Ngono";
        learner.createdAt = "2024-01-01T10:00:00.000Z";
        repo.saveLearner(learner);
        sqlite::Transaction tx(services->db);
        for (int i = 0; i < kAttempts; ++i) {
            Attempt a;
            a.id = "attempt-" + std::to_string(i);
            a.learnerId = kLearner;
            a.quizId = "q4";
            for (int k = 0; k < kQuestions; ++k)
                a.answers.push_back({"q4-" + std::to_string(k), {k % 2 == 0 ? "b" : "a"}});
            a.score = 15;
            a.maxScore = kQuestions;
            a.percentage = 38;
            a.startedAt = "2024-01-01T10:00:00.000Z";
            a.finishedAt = "2024-01-" + std::to_string(10 + i % 18) + "T10:05:00.000Z";
            repo.saveAttempt(a);
        }
        tx.commit();
    }
};

Profile& profile()
{
    static Profile p;
    return p;
}

// Position of q4 in the item sequence: four sections of three lessons and a quiz before it.
constexpr int kQuizPosition = 4 * 4 + 3;

// The page as the course page opens it.
void open(QuizViewModel& model)
{
    model.setServices(profile().services);
    model.setCourseId(QStringLiteral("tn-m4"));
    model.setIndex(kQuizPosition);
    model.setLearnerId(QString::fromStdString(kLearner));
}

void BM_QuizLoad(benchmark::State& state)
{
    QuizViewModel model;
    open(model);
    for (auto _ : state)
        model.load();
    if (!model.showingResult() || model.attemptCount() < kAttempts)
        state.SkipWithError("the latest attempt is not shown");
    state.counters["attempts"] = model.attemptCount();
}
BENCHMARK(BM_QuizLoad)->Unit(benchmark::kMillisecond);

// From the press on "Confirm" to the result: grading, the attempt stored (one commit), the
// module's progress recomputed and stored, the counts read again, the breakdown built.
void BM_QuizGradeAndStore(benchmark::State& state)
{
    QuizViewModel model;
    open(model);
    model.load();
    for (auto _ : state) {
        state.PauseTiming();
        model.retry();
        for (int k = 0; k < kQuestions; ++k)
            model.toggle(k, 1);
        state.ResumeTiming();
        model.submit();
    }
    if (!model.showingResult())
        state.SkipWithError("the attempt was not stored");
}
BENCHMARK(BM_QuizGradeAndStore)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

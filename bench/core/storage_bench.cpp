// Repository operations over a large profile: 20,000 attempts, 2,000 progress records,
// 40,000 sessions, 500 enrolments and 100 courses.

#include "data/database.h"
#include "data/learning_repository.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace quillora;
namespace fs = std::filesystem;

namespace {

constexpr int kAttempts = 20'000;
constexpr int kProgress = 2'000;
constexpr int kSessions = 40'000;
constexpr int kEnrollments = 500;
constexpr int kCourses = 100;
const std::string kLearner = "learner-1";

Course makeCourse(int n)
{
    Course c;
    c.id = "course-" + std::to_string(n);
    c.version = 1;
    c.title = {"Module " + std::to_string(n), "Module " + std::to_string(n)};
    c.description = {std::string(400, 'd'), std::string(400, 'd')};
    // Bodies dominate the size: 12 lessons of 2 x 3,000 characters make 72,000 per course, about
    // 7.2 million over the 100 courses.
    for (int l = 0; l < 12; ++l)
        c.lessons.push_back(Lesson{c.id + "-l" + std::to_string(l),
                                   {"Leçon", "Lesson"},
                                   {std::string(3000, 'x'), std::string(3000, 'y')},
                                   {},
                                   LocalizedText{"S", "S"}});
    for (int q = 0; q < 4; ++q) {
        Quiz quiz;
        quiz.id = c.id + "-q" + std::to_string(q);
        quiz.version = 1;
        quiz.title = {"Quiz", "Quiz"};
        for (int k = 0; k < 10; ++k)
            quiz.questions.push_back(Question{quiz.id + "-" + std::to_string(k),
                                              "single",
                                              {"?", "?"},
                                              {{"a", {"A", "A"}}, {"b", {"B", "B"}}, {"c", {"C", "C"}}},
                                              {"a"},
                                              1,
                                              std::nullopt});
        c.quizzes.push_back(quiz);
    }
    return c;
}

std::vector<Course> makeCourses()
{
    std::vector<Course> courses;
    for (int i = 0; i < kCourses; ++i)
        courses.push_back(makeCourse(i));
    return courses;
}

// One profile database filled once for all benchmarks.
struct Profile {
    fs::path dir;
    // Declared before repo, which is built on this connection: members are destroyed in reverse
    // order, so the repository goes first.
    std::unique_ptr<sqlite::Connection> db;
    std::unique_ptr<LearningRepository> repo;
    // Kept from the filling loop so that BM_MarkSynced20000 can pass all the ids without building
    // them while timed.
    std::vector<std::string> attemptIds;

    Profile()
    {
        dir = fs::temp_directory_path() / "quillora-storage-bench";
        // The folder name is fixed, so rows left by an earlier run would otherwise mix with the
        // new ones.
        fs::remove_all(dir);
        db = std::make_unique<sqlite::Connection>(openAppDatabase(dir.string(), "learning.db"));
        repo = std::make_unique<LearningRepository>(*db);
        repo->upsertCourses(makeCourses());
        // One transaction spans the 62,500 saves below; without it SQLite would commit them one by
        // one, and filling would take far longer. It is on the connection the repository writes
        // through.
        sqlite::Transaction tx(*db);
        for (int i = 0; i < kAttempts; ++i) {
            Attempt a;
            a.id = "attempt-" + std::to_string(i);
            a.learnerId = kLearner;
            // 4 divides 100, so a course always gets the same quiz: i = 5, 105 and 205 all give
            // "course-5-q1". The attempts therefore cover 100 quizzes, 200 attempts each.
            a.quizId = "course-" + std::to_string(i % kCourses) + "-q" + std::to_string(i % 4);
            for (int k = 0; k < 10; ++k)
                a.answers.push_back({a.quizId + "-" + std::to_string(k), {"a"}});
            // The result is the same for every attempt and is not computed from the answers above.
            a.score = 7;
            a.maxScore = 10;
            a.percentage = 70;
            a.startedAt = "2024-01-01T10:00:00.000Z";
            a.finishedAt = "2024-01-01T10:05:00.000Z";
            a.durationSec = 300;
            repo->saveAttempt(a);
            attemptIds.push_back(a.id);
        }
        // 2,000 records over 100 courses give 20 for each course, all of one learner and told
        // apart by their id.
        for (int i = 0; i < kProgress; ++i)
            repo->saveProgress(Progress{"progress-" + std::to_string(i),
                                        kLearner,
                                        "course-" + std::to_string(i % kCourses),
                                        {"l1", "l2", "l3"},
                                        30,
                                        "2024-01-01T10:00:00.000Z",
                                        false});
        for (int i = 0; i < kSessions; ++i)
            repo->saveSession(Session{"session-" + std::to_string(i), kLearner, "l1", "course-1",
                                      "2024-01-01T10:00:00.000Z", 60, false});
        // Ids run to course-499 while makeCourses() stops at course-99, so 400 enrolments name a
        // course that has no row.
        for (int i = 0; i < kEnrollments; ++i)
            repo->enroll(kLearner, "course-" + std::to_string(i));
        tx.commit();
    }
    ~Profile() { fs::remove_all(dir); }
};

Profile& profile()
{
    // Filled by whichever benchmark asks first, before its timed loop. All benchmarks share it, so
    // one that changes rows must put them back for those that follow.
    static Profile p;
    return p;
}

void BM_ListCoursesCold(benchmark::State& state)
{
    auto& p = profile();
    for (auto _ : state) {
        // A new repository in each pass starts without anything an earlier one held in memory. The
        // connection stays the same, so SQLite's own page cache is still warm: cold refers to the
        // repository alone.
        LearningRepository fresh(*p.db);
        benchmark::DoNotOptimize(fresh.listCourses());
    }
}
BENCHMARK(BM_ListCoursesCold)->Unit(benchmark::kMillisecond);

void BM_ListCoursesCached(benchmark::State& state)
{
    auto& p = profile();
    // This untimed call does the first reading, so the loop measures only repeated calls on the
    // same repository.
    p.repo->listCourses();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.repo->listCourses());
}
BENCHMARK(BM_ListCoursesCached)->Unit(benchmark::kMicrosecond);

void BM_ListProgress(benchmark::State& state)
{
    auto& p = profile();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.repo->listProgress());
}
BENCHMARK(BM_ListProgress)->Unit(benchmark::kMillisecond);

void BM_AttemptsByQuiz(benchmark::State& state)
{
    auto& p = profile();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.repo->attemptsByQuiz(kLearner));
}
BENCHMARK(BM_AttemptsByQuiz)->Unit(benchmark::kMillisecond);

void BM_GetUnsynced(benchmark::State& state)
{
    auto& p = profile();
    // Needs the attempts still unsynced, which holds in any order of benchmarks because
    // BM_MarkSynced20000 resets them after each pass.
    for (auto _ : state)
        benchmark::DoNotOptimize(p.repo->getUnsynced());
}
BENCHMARK(BM_GetUnsynced)->Unit(benchmark::kMillisecond);

void BM_CountUnsynced(benchmark::State& state)
{
    auto& p = profile();
    // Runs over the same rows as BM_GetUnsynced, so the two times show what loading the records
    // costs beyond counting them.
    for (auto _ : state)
        benchmark::DoNotOptimize(p.repo->countUnsynced());
}
BENCHMARK(BM_CountUnsynced)->Unit(benchmark::kMillisecond);

void BM_MarkSynced20000(benchmark::State& state)
{
    auto& p = profile();
    for (auto _ : state) {
        p.repo->markSynced(p.attemptIds);
        state.PauseTiming();
        // Without this reset the second pass would mark rows already marked. It covers the whole
        // attempts table, the only one whose ids were passed, and runs with the clock stopped.
        p.db->exec("UPDATE attempts SET synced = 0");
        state.ResumeTiming();
    }
}
// The library picks its iteration count from timed work alone, so a fixed count also bounds the
// untimed resets.
BENCHMARK(BM_MarkSynced20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UpsertCourses100(benchmark::State& state)
{
    auto& p = profile();
    const auto courses = makeCourses();
    // The profile already holds these ids at the same version, so this measures storing a
    // programme again, not a first insertion.
    for (auto _ : state)
        benchmark::DoNotOptimize(p.repo->upsertCourses(courses));
}
BENCHMARK(BM_UpsertCourses100)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

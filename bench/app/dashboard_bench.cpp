// The dashboard of a learner who has used the application for a year: 100 modules (enrolled in
// 40), 20,000 attempts, 2,000 progress records and 40,000 study sessions.
//
// DashboardLoad        the screen's way: load() to the figures shown, the figures read and computed
//                      on a pooled thread while the interface thread turns its event loop.
// FiguresOnOneThread   the same reading and computing done straight on the calling thread: what the
//                      interface would freeze for without the worker.
// Counters (see event_loop_probe.h): longest_busy_ms, the most processor time the interface thread
// used between two turns of its loop, must stay under one frame (16 ms).

#include "app/screen_services_fixture.h"
#include "data/dashboard_records.h"
#include "logic/iso_time.h"
#include "screens/home/dashboard_view_model.h"

#include "event_loop_probe.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace quillora;
using quillora::bench::EventLoopProbe;

namespace {

constexpr int kCourses = 100;
constexpr int kEnrolled = 40;
constexpr int kLessonsPerCourse = 10;
constexpr int kQuizzesPerCourse = 5;
constexpr int kAttempts = 20'000;
constexpr int kProgress = 2'000;
constexpr int kSessions = 40'000;

const TimePoint kNow = std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9};

std::string stamp(int minutesAgo)
{
    return formatUtcIso(kNow - std::chrono::minutes(minutesAgo));
}

// One profile database filled once for every run.
std::shared_ptr<testing::TestServices> yearOfRecords()
{
    static const std::shared_ptr<testing::TestServices> services = [] {
        auto s = std::make_shared<testing::TestServices>();
        s->manualClock.set(kNow);
        LearningRepository& repo = s->repo;
        std::vector<Course> courses;
        for (int c = 0; c < kCourses; ++c) {
            Course course;
            course.id = "course-" + std::to_string(c);
            course.version = 1;
            course.title = {"Module " + std::to_string(c), "Module " + std::to_string(c)};
            for (int l = 0; l < kLessonsPerCourse; ++l) {
                Lesson lesson;
                lesson.id = course.id + "-l" + std::to_string(l);
                lesson.title = {lesson.id, lesson.id};
                course.lessons.push_back(lesson);
            }
            for (int q = 0; q < kQuizzesPerCourse; ++q) {
                Quiz quiz;
                quiz.id = course.id + "-q" + std::to_string(q);
                quiz.version = 1;
                quiz.title = {quiz.id, quiz.id};
                course.quizzes.push_back(quiz);
            }
            courses.push_back(course);
        }
        repo.upsertCourses(courses);
        Learner learner;
        learner.id = "learner-0";
        learner.fullName = "Awa Ngono";
        learner.createdAt = stamp(525'600);
        repo.saveLearner(learner);

        sqlite::Transaction tx(repo.database());
        for (int c = 0; c < kEnrolled; ++c)
            repo.enroll(learner.id, courses[c].id);
        // Earlier learners of this shared computer account for the other progress records.
        for (int i = 0; i < kProgress; ++i) {
            const Course& course = courses[i % kCourses];
            Progress p;
            p.id = "progress-" + std::to_string(i);
            p.learnerId = "learner-" + std::to_string(i / kCourses);
            p.courseId = course.id;
            for (int l = 0; l < i % kLessonsPerCourse; ++l)
                p.completedLessonIds.push_back(course.lessons[l].id);
            p.lastAccessAt = stamp(i * 97);
            repo.saveProgress(p);
        }
        for (int i = 0; i < kAttempts; ++i) {
            Attempt a;
            a.id = "attempt-" + std::to_string(i);
            a.learnerId = i % 4 == 0 ? "learner-1" : "learner-0";
            a.quizId = courses[i % kCourses].quizzes[(i / kCourses) % kQuizzesPerCourse].id;
            a.percentage = (i * 37) % 101;
            a.score = a.percentage;
            a.maxScore = 100;
            a.startedAt = stamp(i * 26);
            a.finishedAt = a.startedAt;
            repo.saveAttempt(a);
        }
        for (int i = 0; i < kSessions; ++i) {
            Session session;
            session.id = "session-" + std::to_string(i);
            session.learnerId = "learner-0";
            session.lessonId = courses[i % kCourses].lessons[i % kLessonsPerCourse].id;
            session.startedAt = stamp(i * 13);
            session.durationSec = 60 + i % 900;
            repo.saveSession(session);
        }
        tx.commit();
        return s;
    }();
    return services;
}

void DashboardLoad(benchmark::State& state)
{
    const auto services = yearOfRecords();
    EventLoopProbe probe;
    for (auto _ : state) {
        DashboardViewModel model;
        model.setServices(services);
        QEventLoop loop;
        QObject::connect(&model, &DashboardViewModel::loadingChanged, &loop, &QEventLoop::quit);
        probe.start();
        model.load();
        loop.exec();
        probe.stop();
        if (model.courses()->count() != DashboardViewModel::kShownCourses)
            state.SkipWithError("the dashboard did not show the enrolled modules");
    }
    bench::report(state, probe);
}

void FiguresOnOneThread(benchmark::State& state)
{
    const auto services = yearOfRecords();
    const std::string path = services->repo.database().path();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDashboardFigures(path, kNow));
}

} // namespace

BENCHMARK(DashboardLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(FiguresOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

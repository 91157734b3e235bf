// The catalogue's view models on the interface thread, over a profile of 100 modules with inline
// SVG covers and one module of 200 items with 20,000 attempts: each load must fit in a frame.

#include "app/screen_services_fixture.h"
#include "screens/course/course_detail_view_model.h"
#include "screens/home/course_list_view_model.h"
#include "screens/course/placement_view_model.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace quillora;

namespace {

// The lesson and quiz counts go together: 150 / 50 gives three lessons to each section, the
// divisor written as 3 in bigModule. Changing one count alone leaves sections without a quiz or
// quizzes without lessons.
constexpr int kCourses = 100;
constexpr int kBigLessons = 150;
constexpr int kBigQuizzes = 50;
constexpr int kAttempts = 20'000;
const std::string kLearner = "learner-1";

// A cover of about 1.5 kB, different for every module, as content authors write them.
std::string svgCover(int n)
{
    // The markup is percent-encoded for use in a data URL: %3C and %3E stand for the angle
    // brackets, and %23 for the hash of a colour, which bare would start the URL's fragment.
    std::string svg = "data:image/svg+xml;charset=utf-8,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 "
                      "320 180'%3E";
    // Twenty bars, 16 units apart, stay inside the 320 by 180 view box: the last spans 304 to 316,
    // and the lowest possible bar ends at 89 + 80 = 169. Both the offset and the colour depend on
    // n; for n = 85 and i = 10, y is 95 % 90 = 5 and the colour is 100085.
    for (int i = 0; i < 20; ++i)
        svg += "%3Crect x='" + std::to_string(i * 16) + "' y='" + std::to_string((n + i) % 90) +
               "' width='12' height='80' fill='%23" + std::to_string(100000 + n) + "'/%3E";
    return svg + "%3C/svg%3E";
}

Course smallModule(int n)
{
    Course c;
    c.id = "course-" + std::to_string(n);
    c.version = 1;
    c.title = {"Module " + std::to_string(n), "Module " + std::to_string(n)};
    c.description = {std::string(300, 'd'), std::string(300, 'd')};
    c.imageUrl = svgCover(n);
    c.estimatedMinutes = 60;
    // Lesson ids are built from the module's id, as in "course-7-l1"; the profile's progress
    // records name that lesson, so the pattern must stay the same in both places.
    for (int l = 0; l < 12; ++l)
        c.lessons.push_back(Lesson{c.id + "-l" + std::to_string(l), {"Leçon", "Lesson"},
                                   {std::string(2000, 'x'), std::string(2000, 'y')}, {}, LocalizedText{"S", "S"}});
    for (int q = 0; q < 4; ++q) {
        Quiz quiz;
        quiz.id = c.id + "-q" + std::to_string(q);
        quiz.title = {"Quiz", "Quiz"};
        quiz.section = LocalizedText{"S", "S"};
        c.quizzes.push_back(quiz);
    }
    return c;
}

// 200 items in 50 sections, each closed by a gating quiz.
Course bigModule()
{
    // Title, description and cover are kept from the small module, but its lessons and quizzes are
    // dropped because their ids begin with "course-999".
    Course c = smallModule(999);
    c.id = "big";
    c.sequentialUnlock = true;
    c.lessons.clear();
    c.quizzes.clear();
    // Integer division groups the lessons by three: 0 to 2 fall in "Section 0" and 147 to 149 in
    // "Section 49". The quiz loop below must produce the same section texts for a quiz to belong
    // with its lessons.
    for (int l = 0; l < kBigLessons; ++l)
        c.lessons.push_back(Lesson{"big-l" + std::to_string(l), {"Leçon", "Lesson"},
                                   {std::string(2000, 'x'), std::string(2000, 'y')}, {},
                                   LocalizedText{"Section " + std::to_string(l / 3), "Section " + std::to_string(l / 3)}});
    for (int q = 0; q < kBigQuizzes; ++q) {
        Quiz quiz;
        quiz.id = "big-q" + std::to_string(q);
        quiz.title = {"Évaluation", "Assessment"};
        quiz.section = LocalizedText{"Section " + std::to_string(q), "Section " + std::to_string(q)};
        // True for the last quiz alone, big-q49.
        quiz.requiredForCertificate = q == kBigQuizzes - 1;
        c.quizzes.push_back(quiz);
    }
    return c;
}

// Seeds the repository in its constructor, so a benchmark that holds a Profile finds courses,
// learner, history and placement test in place.
struct Profile {
    std::shared_ptr<testing::TestServices> services = std::make_shared<testing::TestServices>();

    Profile()
    {
        LearningRepository& repo = services->repo;
        std::vector<Course> courses;
        for (int i = 0; i < kCourses; ++i)
            courses.push_back(smallModule(i));
        courses.push_back(bigModule());
        repo.upsertCourses(courses);
        Learner learner;
        learner.id = kLearner;
        learner.fullName = "Awa Ngono";
        learner.createdAt = "2024-01-01T10:00:00.000Z";
        repo.saveLearner(learner);
        // One transaction covers the enrolments, progress and 20,000 attempts; without it SQLite
        // would commit each write separately and seeding would take far longer. The writes last
        // only if commit is reached.
        sqlite::Transaction tx(services->db);
        // Every second module is enrolled, which makes 50, and "big" brings the total to 51. This
        // is what sets the enrolledOnly variant of the list benchmark apart from the full list of
        // 101.
        for (int i = 0; i < kCourses; i += 2)
            repo.enroll(kLearner, "course-" + std::to_string(i));
        repo.enroll(kLearner, "big");
        for (int i = 0; i < kCourses; ++i)
            repo.saveProgress(Progress{"progress-" + std::to_string(i), kLearner, "course-" + std::to_string(i),
                                       {"course-" + std::to_string(i) + "-l1"}, 8, "2024-01-01T10:00:00.000Z", false});
        std::vector<std::string> completed;
        // Lessons 0 to 89 fill the first 30 sections; 90 of the module's 200 items is the 45
        // percent stored below.
        for (int l = 0; l < 90; ++l)
            completed.push_back("big-l" + std::to_string(l));
        repo.saveProgress(Progress{"progress-big", kLearner, "big", completed, 45, "2024-01-01T10:00:00.000Z", false});
        // The remainder deals the attempts out evenly, 400 to each of the 50 quizzes. As 7 and 50
        // share no factor, the 80 percent results reach every quiz instead of gathering on a few:
        // big-q0 gets them at i = 0, 350, 700 and so on.
        for (int i = 0; i < kAttempts; ++i) {
            Attempt a;
            a.id = "attempt-" + std::to_string(i);
            a.learnerId = kLearner;
            a.quizId = "big-q" + std::to_string(i % kBigQuizzes);
            for (int k = 0; k < 10; ++k)
                a.answers.push_back({a.quizId + "-" + std::to_string(k), {"a"}});
            a.score = 4;
            a.maxScore = 10;
            a.percentage = i % 7 == 0 ? 80 : 40;
            a.startedAt = "2024-01-01T10:00:00.000Z";
            a.finishedAt = "2024-01-01T10:05:00.000Z";
            repo.saveAttempt(a);
        }
        tx.commit();
        // The five questions are built once and copied into 101 sections, with the one for "big"
        // appended last.
        Json sections = Json::array();
        Json questions = Json::array();
        for (int q = 0; q < 5; ++q)
            questions.push_back({{"id", "big-p" + std::to_string(q)},
                                 {"prompt", {{"fr", "Question"}}},
                                 {"options", Json::array({{{"id", "a"}, {"label", "A"}}, {{"id", "b"}, {"label", "B"}},
                                                          {{"id", "c"}, {"label", "C"}}, {{"id", "d"}, {"label", "D"}}})},
                                 {"correctOptionId", "a"}});
        for (int i = 0; i < kCourses; ++i)
            sections.push_back({{"courseId", "course-" + std::to_string(i)}, {"title", "Module"}, {"questions", questions}});
        sections.push_back({{"courseId", "big"}, {"title", "Module"}, {"questions", questions}});
        services->placementFile = Json{{"sections", sections}}.dump();
        PlacementAdvice advice;
        advice.modules.push_back({"big", "Module", "passage-c2"});
        repo.setSetting(kPlacementAdviceSetting, advice.toJson().dump());
    }
};

// Built on the first call and then shared, so what one benchmark stores is there for the next. The
// first call must come after main has created the application, which holds as long as it is made
// from inside a benchmark.
Profile& profile()
{
    static Profile p;
    return p;
}

void BM_CourseListLoad(benchmark::State& state)
{
    CourseListViewModel model;
    model.setServices(profile().services);
    model.setEnrolledOnly(state.range(0) != 0);
    // The profile's opening has decoded the course list already; the screen reloads from there.
    model.load();
    for (auto _ : state)
        model.load();
    // Reported beside the time, so that a fast load of an empty list cannot pass for a good
    // result.
    state.counters["cards"] = model.courses()->count();
}
BENCHMARK(BM_CourseListLoad)->Arg(0)->Arg(1)->ArgName("enrolledOnly")->Unit(benchmark::kMillisecond);

void BM_CourseDetailLoad(benchmark::State& state)
{
    // One model serves all iterations and is loaded once before the loop, so the time is that of a
    // reload, not of a first opening.
    CourseDetailViewModel model;
    model.setServices(profile().services);
    model.setCourseId(QStringLiteral("big"));
    model.load();
    for (auto _ : state)
        model.load();
    state.counters["rows"] = model.contents()->count();
}
BENCHMARK(BM_CourseDetailLoad)->Unit(benchmark::kMillisecond);

// Opening the test, answering, grading and storing the advice and answers (one commit).
void BM_PlacementGradeAndStore(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh model for each iteration starts the test from the beginning; its construction
        // and loading are part of the measured time.
        PlacementViewModel model;
        model.setServices(profile().services);
        model.setCourseId(QStringLiteral("big"));
        model.load();
        // "a" is the correct option of each seeded question, so every answer given is right.
        for (const QString& id : model.questionIds())
            model.choose(id, QStringLiteral("a"));
        model.finish();
        if (model.stage() != PlacementViewModel::Stage::Advice)
            state.SkipWithError("placement not stored");
    }
}
BENCHMARK(BM_PlacementGradeAndStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, whose constructor picks the platform plugin;
    // offscreen lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt has already taken its own options out of argc and argv, and the benchmark library reads
    // what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

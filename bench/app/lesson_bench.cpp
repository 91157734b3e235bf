// What the lesson page does on the interface thread: preparing a lesson (its blocks for the rich
// text view and its plain text for reading aloud) for the largest seed lesson and for a 40 KB one,
// and the contents panel's load over a history of 20,000 attempts. Each must fit well inside a
// frame (16 ms); the lesson's preparation, under 5 ms.

#include "app/screen_services_fixture.h"
#include "logic/html_blocks.h"
#include "logic/html_text.h"
#include "logic/parsed_html.h"
#include "screens/course/course_toc_model.h"
#include "screens/lesson/rich_html_document.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <fstream>
#include <sstream>

using namespace quillora;

namespace {

const std::vector<Course>& seedCourses()
{
    static const std::vector<Course> courses = [] {
        std::ifstream file(std::string(QUILLORA_SOURCE_DIR) + "/assets/seed/courses.json");
        std::stringstream text;
        text << file.rdbuf();
        const Json json = Json::parse(text.str());
        const Json& list = json.is_array() ? json : json.at("courses");
        std::vector<Course> out;
        for (const Json& course : list)
            out.push_back(Course::fromJson(course));
        return out;
    }();
    return courses;
}

std::string largestSeedLesson()
{
    std::string largest;
    for (const Course& course : seedCourses())
        for (const Lesson& lesson : course.lessons)
            for (const std::string* body : {&lesson.body.fr, &lesson.body.en})
                if (body->size() > largest.size())
                    largest = *body;
    return largest;
}

// About 40 KB of the markup lessons use: headings, paragraphs, lists, a table, a quote, a video.
std::string fortyKilobyteLesson()
{
    std::string html;
    for (int section = 0; html.size() < 40'000; ++section) {
        html += "<h2>Partie " + std::to_string(section) + "</h2>";
        html += "<p>Les agents publics <strong>utilisent</strong> des outils numériques pour servir les "
                "usagers&nbsp;: messagerie, <em>tableurs</em>, démarches en ligne et partage de documents.</p>";
        html += "<ul><li>Premier point à retenir</li><li>Deuxième point, avec un <a href='https://example.org'>"
                "lien</a></li><li>Troisième point</li></ul>";
        html += "<table><thead><tr><th>Outil</th><th>Usage</th></tr></thead><tbody><tr><td>Courriel</td>"
                "<td>Échanger</td></tr><tr><td>Tableur</td><td>Calculer</td></tr></tbody></table>";
        html += "<blockquote>Le numérique au service de l'usager.</blockquote>";
        if (section % 10 == 0)
            html += "<iframe src='https://www.youtube.com/embed/dQw4w9WgXcQ'></iframe>";
    }
    return html;
}

void prepare(benchmark::State& state, const std::string& html)
{
    for (auto _ : state) {
        // A lesson not seen before: parsed once, then read for its blocks and its spoken text.
        const ParsedHtml parsed(html);
        auto rows = RichHtmlDocument::rowsFor(splitHtmlBlocks(parsed), false, QStringLiteral("fr"));
        std::string speech = htmlToPlainText(parsed);
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(speech);
    }
    state.counters["bytes"] = static_cast<double>(html.size());
}

void BM_PrepareLargestSeedLesson(benchmark::State& state)
{
    prepare(state, largestSeedLesson());
}
BENCHMARK(BM_PrepareLargestSeedLesson)->Unit(benchmark::kMillisecond);

void BM_Prepare40KbLesson(benchmark::State& state)
{
    prepare(state, fortyKilobyteLesson());
}
BENCHMARK(BM_Prepare40KbLesson)->Unit(benchmark::kMillisecond);

// The first seed module in a profile where the learner made 20,000 attempts over its quizzes and
// others, with a progress record per module.
void BM_ContentsPanelLoad(benchmark::State& state)
{
    auto services = std::make_shared<testing::TestServices>();
    services->repo.upsertCourses(seedCourses());
    const Course& course = seedCourses().front();
    {
        auto& db = services->db;
        db.exec("BEGIN");
        for (int i = 0; i < 20'000; ++i) {
            Attempt attempt;
            attempt.id = "a" + std::to_string(i);
            attempt.learnerId = "learner-1";
            attempt.quizId = i % 3 == 0 ? course.quizzes[static_cast<std::size_t>(i) % course.quizzes.size()].id
                                        : "other-q" + std::to_string(i % 50);
            attempt.percentage = (i * 37) % 101;
            attempt.finishedAt = "2024-05-17T09:00:00.000Z";
            services->repo.saveAttempt(attempt);
        }
        db.exec("COMMIT");
    }
    for (const Course& c : seedCourses()) {
        Progress progress;
        progress.id = "p-" + c.id;
        progress.learnerId = "learner-1";
        progress.courseId = c.id;
        progress.completedLessonIds = {c.lessons.front().id};
        services->repo.saveProgress(progress);
    }
    CourseTocModel panel;
    panel.setServices(services);
    panel.setCourseId(QString::fromStdString(course.id));
    panel.setLearnerId(QStringLiteral("learner-1"));
    for (auto _ : state)
        panel.load();
    state.counters["entries"] = panel.entries()->count();
}
BENCHMARK(BM_ContentsPanelLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

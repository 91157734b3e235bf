// A full first synchronisation of a large programme from a loopback server: 60 modules of 40
// lessons (8 KB of HTML per language each) and 10 quizzes, 2,000 resources, and 10,000 unsynced
// records to upload.
//
// FirstSyncThroughWorker  the application's way: the run on the synchronisation worker, the
//                         calling thread only waiting in its event loop.
// FirstSyncOnCallingThread the same engine run on the calling thread, for comparison.
// SameWorkByHand          the floor: the same bodies downloaded, decoded and stored, and the same
//                         upload, written straight, without the engine.
// EventLoopBaseline/N     the calling thread with nothing to do for 4 s while N other threads keep
//                         the processor busy, as the worker, Qt's network thread and the test
//                         server's compression do: the gaps the operating system alone causes on
//                         this machine.
// Counters: longest_block_ms is the longest the calling thread's event loop went without turning
// (a 1 ms timer measures it); frames_over_16ms counts the gaps longer than one frame;
// longest_busy_ms is the most processor time the calling thread itself used between two turns,
// which tells work on that thread from waiting for a processor on a loaded machine.

#include "api/api_client.h"
#include "api/http_exchange.h"
#include "api/json_body.h"
#include "api/network_access.h"
#include "api/run_blocking.h"
#include "data/database.h"
#include "data/learning_repository.h"
#include "models/json_write.h"
#include "sync/io_resource_files.h"
#include "sync/sync_engine.h"
#include "sync/sync_worker.h"

#include "support/compression.h"
#include "support/fake_programme_server.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include "event_loop_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

using namespace quillora;
using namespace quillora::test;
using quillora::bench::EventLoopProbe;
using quillora::bench::report;
namespace s = quillora::test::samples;
namespace fs = std::filesystem;

namespace {

constexpr int kModules = 60;
constexpr int kLessonsPerModule = 40;
constexpr int kQuizzesPerModule = 10;
constexpr int kResources = 2'000;
constexpr int kAttempts = 5'000;
constexpr int kSessions = 4'900;
constexpr int kEnrollments = 40;
constexpr int kProgress = 60; // 10,000 records in all
const std::string kLearner = "learner-bench";

// Lesson HTML of about 8 KB, words drawn at random so that it compresses as real text does
// (a few times, not a hundred).
std::string html(int seed)
{
    static const char* const words[] = {
        "administration", "numérique",      "service",    "usager",    "données",    "procédure",
        "agent",          "transformation", "plateforme", "sécurité",  "formulaire", "délai",
        "archive",        "réseau",         "messagerie", "signature", "registre",   "guichet",
        "identité",       "projet",         "équipe",     "le",        "la",         "des",
        "pour",           "avec",           "dans",       "une"};
    std::minstd_rand random(static_cast<unsigned>(seed) + 1);
    std::string out = "<h2>Section " + std::to_string(seed) + "</h2><p>";
    while (out.size() < 8 * 1024) {
        out += words[random() % std::size(words)];
        out += random() % 12 == 0 ? ".</p><p>" : " ";
    }
    return out + "</p>";
}

Json module(int m)
{
    const std::string id = "course-m" + std::to_string(m);
    Json lessons = Json::array();
    for (int l = 0; l < kLessonsPerModule; ++l)
        lessons.push_back({{"id", id + "-l" + std::to_string(l)},
                           {"title", s::text("Leçon " + std::to_string(l), "Lesson " + std::to_string(l))},
                           {"body", s::text(html(m * 100 + l), html(m * 100 + l + 1))},
                           {"imageRefs", Json::array()},
                           {"section", s::text("Partie " + std::to_string(l / 8))}});
    Json quizzes = Json::array();
    for (int q = 0; q < kQuizzesPerModule; ++q) {
        Json questions = Json::array();
        for (int n = 0; n < 10; ++n) {
            Json options = Json::array();
            for (int o = 0; o < 4; ++o)
                options.push_back(
                    {{"id", "o" + std::to_string(o)}, {"label", s::text("Option " + std::to_string(o))}});
            questions.push_back({{"id", id + "-q" + std::to_string(q) + "-" + std::to_string(n)},
                                 {"type", "single"},
                                 {"prompt", s::text("Question " + std::to_string(n))},
                                 {"options", options},
                                 {"correctOptionIds", {"o1"}},
                                 {"points", 1}});
        }
        quizzes.push_back({{"id", id + "-q" + std::to_string(q)},
                           {"version", 1},
                           {"title", s::text("Évaluation " + std::to_string(q))},
                           {"questions", questions},
                           {"section", s::text("Partie " + std::to_string(q % 5))}});
    }
    return Json{{"id", id},
                {"version", m + 1},
                {"title", s::text("Module " + std::to_string(m))},
                {"description", s::text("Description du module")},
                {"lessons", lessons},
                {"quizzes", quizzes}};
}

// The programme server, with the large pulls answered from bodies serialised once.
FakeProgrammeServer& programmeServer()
{
    static FakeProgrammeServer* server = [] {
        auto* created = new FakeProgrammeServer();
        Json administrations = Json::array();
        for (int a = 0; a < 50; ++a)
            administrations.push_back(s::administration("admin-" + std::to_string(a), a + 1));
        Json regions = Json::array();
        for (int r = 0; r < 10; ++r)
            regions.push_back(s::region("region-" + std::to_string(r), r + 1));
        Json courses = Json::array();
        for (int m = 0; m < kModules; ++m)
            courses.push_back(module(m));
        Json resources = Json::array();
        for (int r = 0; r < kResources; ++r)
            resources.push_back(
                s::resource("res-" + std::to_string(r), "course-m" + std::to_string(r % kModules), r + 1));
        // Compressed once, as a server would cache them, so that compressing 40 MB per request in
        // this process does not compete with the run being measured.
        const auto gzipped = [](const Json& body) {
            Reply reply = Reply::bytes(gzip(body.dump()), "application/octet-stream");
            reply.headers = {{"Content-Encoding", "gzip"}};
            return reply;
        };
        created->http().on("GET", "/api/reference",
                           gzipped({{"administrations", administrations}, {"regions", regions}}));
        created->http().on("GET", "/api/content", gzipped({{"courses", courses}}));
        created->http().on("GET", "/api/resources", gzipped({{"resources", resources}}));
        return created;
    }();
    return *server;
}

// A profile database holding the learner and 10,000 unsynced records, made once and copied.
const std::string& templateDatabase()
{
    static quillora::testing::TempDir folder;
    static const std::string path = [] {
        {
            sqlite::Connection db = openAppDatabase(folder.path().string(), "template.db");
            LearningRepository repo(db);
            repo.saveLearner(Learner::fromJson(s::learner(kLearner, false, "")));
            db.exec("BEGIN");
            for (int i = 0; i < kAttempts; ++i)
                repo.saveAttempt(Attempt::fromJson(s::attempt("att-" + std::to_string(i), kLearner,
                                                              "course-m1-q" + std::to_string(i % 10))));
            for (int i = 0; i < kSessions; ++i)
                repo.saveSession(Session{"ses-" + std::to_string(i), kLearner, "course-m1-l1", "course-m1",
                                         "2024-02-01T10:00:00.000Z", 60, false});
            for (int i = 0; i < kProgress; ++i)
                repo.saveProgress(Progress::fromJson(
                    s::progress("pro-" + std::to_string(i), kLearner, "course-m" + std::to_string(i))));
            db.exec("COMMIT");
            for (int i = 0; i < kEnrollments; ++i)
                repo.enroll(kLearner, "course-m" + std::to_string(i));
        }
        return folder.file("template.db");
    }();
    return path;
}

// A fresh copy of the template for one run.
struct Profile {
    quillora::testing::TempDir folder;
    std::string dbPath = folder.file("learning.db");
    Profile() { fs::copy_file(templateDatabase(), dbPath); }
};

void checkSynced(const std::string& dbPath, benchmark::State& state)
{
    sqlite::Connection db = openDatabaseAtCurrentVersion(dbPath);
    LearningRepository repo(db);
    if (repo.listCourses()->size() != kModules || repo.getUnsynced().total() != 0 ||
        repo.getCursor("resourceSince") != kResources)
        state.SkipWithError("the synchronisation did not store everything");
}


void FirstSyncThroughWorker(benchmark::State& state)
{
    FakeProgrammeServer& server = programmeServer();
    EventLoopProbe probe;
    for (auto _ : state) {
        state.PauseTiming();
        Profile profile;
        SyncWorker worker(SyncWorkerSettings{profile.dbPath, profile.folder.path().string(), server.url()});
        probe.start();
        state.ResumeTiming();
        runBlocking(worker.sync());
        state.PauseTiming();
        probe.stop();
        worker.stop();
        checkSynced(profile.dbPath, state);
        state.ResumeTiming();
    }
    report(state, probe);
}

void FirstSyncOnCallingThread(benchmark::State& state)
{
    FakeProgrammeServer& server = programmeServer();
    EventLoopProbe probe;
    for (auto _ : state) {
        state.PauseTiming();
        Profile profile;
        {
            sqlite::Connection db = openDatabaseAtCurrentVersion(profile.dbPath);
            LearningRepository repo(db);
            ApiClient api(server.url());
            IoResourceFiles files(profile.folder.path().string(), nullptr);
            SyncEngine engine(repo, api, files);
            probe.start();
            state.ResumeTiming();
            runBlocking(engine.sync());
            state.PauseTiming();
            probe.stop();
        }
        checkSynced(profile.dbPath, state);
        state.ResumeTiming();
    }
    report(state, probe);
}

QCoro::Task<HttpResponse> fetch(QNetworkAccessManager& nam, QString url, QByteArray body = {})
{
    HttpRequest request{body.isEmpty() ? "GET" : "POST", QUrl(url), body.isEmpty() ? "" : "application/json",
                        body};
    co_return co_await exchange(nam, std::move(request), ExchangeLimits{});
}

void SameWorkByHand(benchmark::State& state)
{
    FakeProgrammeServer& server = programmeServer();
    const QString base = server.url();
    for (auto _ : state) {
        state.PauseTiming();
        Profile profile;
        {
            sqlite::Connection db = openDatabaseAtCurrentVersion(profile.dbPath);
            LearningRepository repo(db);
            const auto nam = createNetworkAccess();
            state.ResumeTiming();

            const Json reference = parseJsonObject(
                runBlocking(fetch(*nam, base + "/api/reference?adminSince=0&regionSince=0")), "reference");
            repo.upsertReference(
                json_read::requiredObjectArray<Administration>(reference, "r", "administrations",
                                                               Administration::fromJson),
                json_read::requiredObjectArray<Region>(reference, "r", "regions", Region::fromJson));
            const Json content =
                parseJsonObject(runBlocking(fetch(*nam, base + "/api/content?since=0")), "content");
            repo.upsertCourses(
                json_read::requiredObjectArray<Course>(content, "c", "courses", Course::fromJson));
            const Json resources =
                parseJsonObject(runBlocking(fetch(*nam, base + "/api/resources?since=0")), "resources");
            repo.upsertResources(json_read::requiredObjectArray<CourseResource>(resources, "r", "resources",
                                                                                CourseResource::fromJson));
            UnsyncedRecords unsynced = repo.getUnsynced();
            Json body = Json::object();
            body["attempts"] = recordsToJson(unsynced.attempts);
            body["progress"] = recordsToJson(unsynced.progress);
            body["sessions"] = recordsToJson(unsynced.sessions);
            body["enrollments"] = recordsToJson(unsynced.enrollments);
            body["platform"] = "windows";
            const Json answer =
                parseJsonObject(runBlocking(fetch(*nam, base + "/api/stats", jsonBytes(body))), "stats");
            repo.markSynced(json_read::requiredStringArray(answer, "s", "acceptedIds"));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void EventLoopBaseline(benchmark::State& state)
{
    EventLoopProbe probe;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::vector<std::thread> busy;
        for (int i = 0; i < state.range(0); ++i)
            busy.emplace_back([&done] {
                volatile std::uint64_t spin = 0;
                while (!done)
                    spin = spin + 1;
            });
        QEventLoop loop;
        QTimer::singleShot(4000, &loop, &QEventLoop::quit);
        probe.start();
        loop.exec();
        probe.stop();
        done = true;
        for (auto& t : busy)
            t.join();
    }
    report(state, probe);
}

} // namespace

BENCHMARK(EventLoopBaseline)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(FirstSyncThroughWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(FirstSyncOnCallingThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(SameWorkByHand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    programmeServer();
    templateDatabase();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Synchronisation over a weak line emulated on loopback: the time and the bytes of
//   upload   3,000 unsynced records to a server that reads request bodies at 25 KB/s (a 200 kbit/s
//            line), with segments and windows of a real line's size;
//   outage   a pull of course content (about 1 MB) cut half-way by a 30-second outage: the
//            connection in use never delivers again and the server answers nothing for 30 s.
// Each scenario runs once (they last from 30 s to a few minutes) and prints one line: the outcome,
// the wall time, the bytes the server read (uploads) or sent (pulls), and what is left to do.
// With --before, the client behaves as it did before uploads were batched: every record in one
// request, no retry, and the 15-second limit on the answer's start counted from the moment the
// request starts (a watcher ends the upload 15 s after its first byte reached the server).
// Usage: quillora_weak_line_bench [--before] [upload|outage]...

#include "api/api_client.h"
#include "api/run_blocking.h"
#include "data/database.h"
#include "data/learning_repository.h"
#include "sync/io_resource_files.h"
#include "sync/sync_engine.h"

#include "support/fake_programme_server.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <limits>

#include <iostream>
#include <string>

using namespace quillora;
using namespace quillora::test;
using namespace std::chrono_literals;
namespace s = quillora::test::samples;

namespace {

constexpr const char* kLearner = "L-1";

struct Profile {
    quillora::testing::TempDir folder;
    sqlite::Connection db{openAppDatabase(folder.path().string(), "learning.db")};
    LearningRepository repo{db};
    IoResourceFiles files{folder.path().string(), nullptr};
};

bool before = false;

// One run as the application makes it, or as it made it before (see --before).
std::string runOnce(Profile& profile, FakeProgrammeServer& server)
{
    ApiClient api{server.url()};
    SyncTuning tuning{RetryPolicy::standard()};
    QTimer watcher;
    QElapsedTimer sinceUploadStart;
    if (before) {
        tuning = SyncTuning{RetryPolicy::none(), std::numeric_limits<std::size_t>::max(),
                            std::numeric_limits<std::size_t>::max()};
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (server.http().bodyBytesRead() == 0 || !server.http().requestsTo("POST", "/api/stats").empty())
                return;
            if (!sinceUploadStart.isValid())
                sinceUploadStart.start();
            else if (sinceUploadStart.elapsed() >= 15'000)
                api.abortAll();
        });
        watcher.start(50);
    }
    SyncEngine engine{profile.repo, api, profile.files, tuning};
    try {
        runBlocking(engine.sync());
        return "ok";
    } catch (const std::exception& e) {
        return std::string("failed: ") + e.what();
    }
}

void report(const char* scenario, const std::string& outcome, qint64 ms, std::size_t bytes, const std::string& left)
{
    std::cout << scenario << "  " << outcome << "  " << ms / 1000.0 << " s  " << bytes / 1024 << " KB  " << left
              << std::endl;
}

void upload()
{
    FakeProgrammeServer server;
    Profile profile;
    profile.repo.saveLearner(Learner::fromJson(s::learner(kLearner, true)));
    profile.db.exec("PRAGMA synchronous = OFF");
    profile.db.exec("BEGIN");
    for (int i = 0; i < 3000; ++i)
        profile.repo.saveAttempt(Attempt::fromJson(s::attempt("a-" + std::to_string(i), kLearner)));
    profile.db.exec("COMMIT");
    server.http().shapeUploads(UploadShaping{25 * 1024});

    QElapsedTimer clock;
    clock.start();
    const std::string outcome = runOnce(profile, server);
    report("upload 3000", outcome, clock.elapsed(), server.http().bodyBytesRead(),
           std::to_string(profile.repo.getUnsynced().total()) + " records left unsynced, " +
               std::to_string(server.uploadedIds().size()) + " ids stored by the server");
}

void outage()
{
    FakeProgrammeServer server;
    Profile profile;
    // About 1 MB of content: 40 modules with long lesson texts.
    for (int i = 0; i < 40; ++i) {
        Json course = s::course("c" + std::to_string(i), i + 1);
        course["description"] = s::text(std::string(12'000, 'f'), std::string(12'000, 'e'));
        server.putCourse(course);
    }
    bool cut = false;
    server.http().setFault("GET", "/api/content", [&server, &cut](Reply reply) {
        if (!cut) {
            cut = true;
            reply.bodyFault = BodyFault::stall;
            server.http().silenceFor(30s);
        }
        return reply;
    });

    QElapsedTimer clock;
    clock.start();
    const std::string outcome = runOnce(profile, server);
    report("outage pull", outcome, clock.elapsed(), server.http().bodyBytesSent(),
           "contentSince " + std::to_string(profile.repo.getCursor("contentSince")) + ", " +
               std::to_string(profile.repo.listCourses()->size()) + " courses stored");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList wanted = app.arguments().mid(1);
    before = wanted.removeAll(QStringLiteral("--before")) > 0;
    if (wanted.isEmpty())
        wanted = {QStringLiteral("upload"), QStringLiteral("outage")};
    for (const QString& scenario : wanted) {
        if (scenario == QLatin1String("upload"))
            upload();
        else if (scenario == QLatin1String("outage"))
            outage();
        else
            std::cerr << "unknown scenario " << scenario.toStdString() << "\n";
    }
    return 0;
}

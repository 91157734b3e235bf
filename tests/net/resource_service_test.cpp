#include "sync/resource_service.h"

#include "api/api_errors.h"
#include "recording_opener.h"
#include "support/power_cut_files.h"
#include "sync_fixture.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillora;
using namespace quillora::test;
namespace s = quillora::test::samples;

namespace {

class ResourceServiceTest : public SyncTest {
protected:
    RecordingOpener opener;
    IoResourceFiles openingFiles{dir.path().string(), &opener};
    ResourceService service{repo, api, openingFiles};

    CourseResource stored(const std::string& id, const std::string& mimeType,
                          const std::string& bytes = "data")
    {
        Json json = s::resource(id, "c1", 1, false, mimeType);
        if (mimeType.empty())
            json.erase("mimeType");
        server.putResource(json, bytes);
        const CourseResource resource = CourseResource::fromJson(json);
        repo.upsertResources({resource});
        return resource;
    }

    std::string resourcesFolder() const { return (dir.path() / "resources").string(); }
};

} // namespace

TEST_F(ResourceServiceTest, DownloadSavesUnderTheIdWithTheExtensionOfItsMediaType)
{
    struct Case {
        const char* id;
        const char* mimeType;
        const char* fileName;
    };
    const Case cases[] = {
        {"r7", "application/pdf", "r7.pdf"},
        {"r8", "image/jpeg", "r8.jpg"},
        {"r9", "application/x-unknown", "r9.bin"},
        {"r10", "", "r10.bin"},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string("content of ") + c.id;
        std::vector<std::int64_t> progress;
        const LocalResource local = runBlocking(
            service.download(stored(c.id, c.mimeType, bytes),
                             [&](std::int64_t received, std::int64_t) { progress.push_back(received); }));
        const std::string expected = QDir(QString::fromStdString(resourcesFolder()))
                                         .absoluteFilePath(QString::fromLatin1(c.fileName))
                                         .toStdString();
        EXPECT_EQ(local.localPath, expected);
        QFile file(QString::fromStdString(expected));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.id;
        EXPECT_EQ(file.readAll().toStdString(), bytes);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(service.list("c1").back().localPath, expected) << "the row records the path";
    }
}

TEST_F(ResourceServiceTest, AFailedDownloadLeavesNothingOnDiskOrInTheTable)
{
    const CourseResource resource = stored("r7", "application/pdf");
    server.http().on("GET", "/api/resources/r7/file", Reply::withStatus(503));
    EXPECT_THROW(runBlocking(service.download(resource)), UnexpectedStatusError);
    EXPECT_FALSE(QDir(QString::fromStdString(resourcesFolder())).exists("r7.pdf"));
    EXPECT_FALSE(service.list("c1").at(0).localPath.has_value());
}

TEST_F(ResourceServiceTest, IdsThatAreNotPlainFileNamesAreRefusedBeforeAnythingIsFetchedOrWritten)
{
    for (const char* id : {"../escape", "a/b", "a\\b", "..", "C:evil", ""}) {
        CourseResource resource = CourseResource::fromJson(s::resource("x", "c1", 1));
        resource.id = id;
        EXPECT_THROW(runBlocking(service.download(resource)), std::invalid_argument) << id;
        EXPECT_THROW(openingFiles.save(id, ".pdf", "x"), std::invalid_argument) << id;
    }
    EXPECT_TRUE(server.http().requests().empty());
    EXPECT_FALSE(QDir(QString::fromStdString(resourcesFolder())).exists());
    EXPECT_FALSE(QFile::exists(QString::fromStdString((dir.path() / "escape.pdf").string())));
}

TEST_F(ResourceServiceTest, OpenHandsTheFileToTheLauncherAndRemoveDeletesItAndClearsTheRow)
{
    const LocalResource local = runBlocking(service.download(stored("r7", "application/pdf")));
    EXPECT_TRUE(service.open(local));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(QString::fromStdString(*local.localPath)));

    service.removeDownload(local);
    EXPECT_FALSE(exists(*local.localPath));
    EXPECT_FALSE(service.list("c1").at(0).localPath.has_value());
    // Opening the stale view of it fails without touching anything.
    EXPECT_FALSE(service.open(local));

    const LocalResource never{stored("r8", "application/pdf"), std::nullopt};
    repo.setResourceLocalPath("r8", "/gone/r8.pdf");
    EXPECT_FALSE(service.open(never));
    EXPECT_NO_THROW(service.removeDownload(never));
    EXPECT_FALSE(service.list("c1").at(1).localPath.has_value());
}

TEST_F(ResourceServiceTest, WhatArrivesBeforeTheLineFallsSilentIsReported)
{
    // Half of the file comes in one burst, then nothing more: the learner must see that half
    // arrived, not the zero of the moment the answer began.
    const std::string bytes(2 * 1024 * 1024, 'x');
    const auto half = static_cast<std::int64_t>(bytes.size() / 2);
    const CourseResource resource = stored("r7", "application/pdf", bytes);
    Reply stalled = Reply::bytes(bytes, "application/pdf");
    stalled.bodyFault = BodyFault::stall;
    server.http().on("GET", "/api/resources/r7/file", stalled);
    auto cancel = std::make_shared<RequestCancel>();
    std::int64_t received = 0;
    std::int64_t total = 0;
    bool reportedWhileSilent = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (received >= half && !cancel->cancelled()) {
            reportedWhileSilent = true;
            cancel->cancel();
        }
    });
    poll.start(10);
    // Past this bound the half was never reported; the download is stopped all the same.
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] { cancel->cancel(); });
    bound.start(quillora::testing::kStateWaitMs);
    EXPECT_THROW(runBlocking(service.download(
                     resource,
                     [&](std::int64_t r, std::int64_t t) {
                         received = r;
                         total = t;
                     },
                     cancel)),
                 RequestCancelled);
    EXPECT_TRUE(reportedWhileSilent) << "the half was reported only when the download stopped";
    EXPECT_EQ(received, half);
    EXPECT_EQ(total, static_cast<std::int64_t>(bytes.size()));
}

TEST_F(ResourceServiceTest, ACancelledDownloadEndsAsCancelledAndLeavesNothingBehind)
{
    const std::string bytes(4096, 'x');
    const CourseResource resource = stored("r7", "application/pdf", bytes);
    Reply stalled = Reply::bytes(bytes, "application/pdf");
    stalled.bodyFault = BodyFault::stall;
    server.http().on("GET", "/api/resources/r7/file", stalled);
    auto cancel = std::make_shared<RequestCancel>();
    // Cancelled once the server holds the request, its answer under way.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!server.http().requests().empty())
            cancel->cancel();
    });
    poll.start(10);
    EXPECT_THROW(runBlocking(service.download(resource, {}, cancel)), RequestCancelled);
    poll.stop();
    EXPECT_FALSE(QDir(QString::fromStdString(resourcesFolder())).exists("r7.pdf"));
    EXPECT_FALSE(service.list("c1").at(0).localPath.has_value());

    // A handle cancelled before the download starts sends nothing.
    server.http().clearRequests();
    EXPECT_THROW(runBlocking(service.download(resource, {}, cancel)), RequestCancelled);
    EXPECT_TRUE(server.http().requests().empty());
}

// A power cut at any moment of a download leaves the file as it was or as downloaded; once the
// download has returned (and the row names the file) the file stays, its new folder included.
TEST_F(ResourceServiceTest, ADownloadedFileSurvivesAPowerCutOnceTheDownloadHasReturned)
{
    using quillora::testing::PowerCutFigures;
    PowerCutFigures figures;
    quillora::testing::cutAtEveryStep(
        dir.path(), std::filesystem::path(resourcesFolder()) / "r7.pdf",
        {{"download", [&] { runBlocking(service.download(stored("r7", "application/pdf", std::string(9000, 'a')))); }},
         {"new version",
          [&] { runBlocking(service.download(stored("r7", "application/pdf", std::string(5000, 'b')))); }}},
        figures);
    EXPECT_GT(figures.cutPoints, 10u);
}

// Two learners on one computer: each profile downloads into a folder of its own, so that one
// removing a file never takes it from the other. A file that went missing all the same is no
// longer offered as available offline.
TEST_F(ResourceServiceTest, EachProfileKeepsItsOwnCopyAndAMissingFileIsDownloadedAgain)
{
    sqlite::Connection otherDb = openAppDatabase(dir.path().string(), "learning-b.db");
    LearningRepository other(otherDb, clock);
    IoResourceFiles mine = IoResourceFiles::forProfile(db.path(), &opener);
    IoResourceFiles theirs = IoResourceFiles::forProfile(otherDb.path(), &opener);
    ResourceService myService{repo, api, mine};
    ResourceService theirService{other, api, theirs};

    const CourseResource resource = stored("r7", "application/pdf");
    other.upsertResources({resource});
    const LocalResource myCopy = runBlocking(myService.download(resource));
    const LocalResource theirCopy = runBlocking(theirService.download(resource));
    ASSERT_NE(myCopy.localPath, theirCopy.localPath);

    myService.removeDownload(myCopy);
    EXPECT_FALSE(exists(*myCopy.localPath));
    ASSERT_TRUE(theirService.list("c1").at(0).localPath.has_value());
    EXPECT_TRUE(theirService.open(theirService.list("c1").at(0)));

    // A copy in the folder older versions shared: both profiles list it, so removing it in one
    // only forgets it there.
    const std::string shared = download("r7");
    other.setResourceLocalPath("r7", shared);
    myService.removeDownload(myService.list("c1").at(0));
    EXPECT_TRUE(exists(shared));
    EXPECT_FALSE(myService.list("c1").at(0).localPath.has_value());
    EXPECT_EQ(theirService.list("c1").at(0).localPath, shared);

    // Gone from the disk all the same: the other profile offers the download again.
    QFile::remove(QString::fromStdString(shared));
    EXPECT_FALSE(theirService.list("c1").at(0).localPath.has_value());
    EXPECT_FALSE(other.listResources("c1").at(0).localPath.has_value());
}

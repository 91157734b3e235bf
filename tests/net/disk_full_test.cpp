// The disk fills up while a synchronisation stores what it pulled and while a resource file is
// saved: the run fails with the storage error, no cursor moves past what was stored, no file is
// left half-written, and once there is space again the next run catches up.

#include "data/sqlite.h"
#include "sync/certificate_file.h"
#include "sync/resource_service.h"

#include "support/file_size_limit.h"
#include "recording_opener.h"
#include "sync_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace quillora;
using namespace quillora::test;
using quillora::testing::FileSizeLimit;
namespace s = quillora::test::samples;

namespace {

class DiskFull : public SyncTest {
protected:
    void SetUp() override
    {
        server.putAdministration(s::administration("minfi", 3));
        server.putCourse(s::course("c1", 11));
        server.putResource(s::resource("r1", "c1", 5), "%PDF-1.4 fiche");
        repo.saveLearner(Learner::fromJson(s::learner("L-1", false, "")));
        repo.saveAttempt(attempt("a1", "L-1", "q1"));
    }

    QStringList filesOnDisk() const
    {
        return QDir(QString::fromStdString((dir.path() / "resources").string())).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(DiskFull, DuringAPullTheRunFailsTheCursorStaysAndTheNextRunCatchesUp)
{
    // The disk fills up once the reference lists are stored, as the courses arrive.
    std::unique_ptr<FileSizeLimit> full;
    engine.setObserver([&](const SyncStepReport& report) {
        if (report.step == SyncStep::reference)
            full = std::make_unique<FileSizeLimit>(0);
    });
    EXPECT_THROW(sync(), sqlite::Error);
    full.reset();
    engine.setObserver({});

    EXPECT_EQ(repo.getCursor("adminSince"), 3);
    EXPECT_EQ(repo.getCursor("contentSince"), 0);
    EXPECT_TRUE(repo.listCourses()->empty());
    EXPECT_EQ(repo.getUnsynced().attempts.size(), 1u);

    sync();
    EXPECT_EQ(repo.getCursor("contentSince"), 11);
    EXPECT_EQ(repo.getCursor("resourceSince"), 5);
    EXPECT_EQ(repo.listCourses()->size(), 1u);
    EXPECT_EQ(repo.getUnsynced().total(), 0u);
    EXPECT_EQ(server.uploadedIds(), std::vector<std::string>{"a1"});
}

TEST_F(DiskFull, DuringADownloadNoFileIsLeftAndTheRowNamesNone)
{
    sync();
    ResourceService service(repo, api, files);
    const CourseResource r1 = CourseResource::fromJson(s::resource("r1", "c1", 5));
    {
        const FileSizeLimit full(0);
        EXPECT_THROW(runBlocking(service.download(r1)), std::runtime_error);
    }
    EXPECT_TRUE(filesOnDisk().isEmpty()) << filesOnDisk().join(',').toStdString();
    EXPECT_FALSE(repo.listResources("c1").at(0).localPath.has_value());

    const LocalResource saved = runBlocking(service.download(r1));
    ASSERT_TRUE(saved.localPath.has_value());
    EXPECT_EQ(filesOnDisk(), QStringList{QStringLiteral("r1.pdf")});
}

TEST_F(DiskFull, ACertificateThatCannotBeWrittenIsNeitherLeftBehindNorOpened)
{
    const std::string name = certificateFileName("disk-full-test");
    const QString path = QDir(QDir::tempPath()).absoluteFilePath(QString::fromStdString(name));
    QFile::remove(path);
    RecordingOpener opener;
    {
        const FileSizeLimit full(0);
        EXPECT_THROW(savePdf("%PDF-1.4 certificat", name, opener), std::runtime_error);
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(opener.opened.empty());
}

} // namespace

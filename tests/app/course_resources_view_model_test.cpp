// The resources page over a real profile database, downloading from a loopback server.

#include "app/course_test_data.h"
#include "screens/course/course_resources_view_model.h"
#include "support/fake_programme_server.h"
#include "support/state_wait.h"
#include "list_model_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

using namespace quillora::testing;
using quillora::test::BodyFault;
using quillora::test::FakeProgrammeServer;
using quillora::test::Reply;
using Action = CourseResourcesViewModel::Action;

// Builds a file of the module "seq", the one ResourcesPage stores. An absent size is allowed and
// gives a tile without a size text. Tests with several resources pass distinct sort orders, so
// that the order of the tiles is fixed.
CourseResource fileResource(const std::string& id, std::optional<std::int64_t> size, std::int64_t sortOrder = 0)
{
    CourseResource resource;
    resource.id = id;
    resource.courseId = "seq";
    resource.kind = ResourceKind::file;
    resource.title = {"Fiche " + id, "Sheet " + id};
    // Not where the bytes come from in these tests: downloads ask the loopback server for the
    // resource's file by its id.
    resource.url = "https://files.example.org/" + id;
    resource.mimeType = "application/pdf";
    resource.sizeBytes = size;
    resource.version = 1;
    resource.sortOrder = sortOrder;
    return resource;
}

// Starts from a file resource and changes only what makes it a link: the kind, the address and the
// missing MIME type.
CourseResource linkResource(const std::string& id, const std::string& url, std::int64_t sortOrder = 0)
{
    CourseResource resource = fileResource(id, 2048, sortOrder); // a size the tile must not show
    resource.kind = ResourceKind::link;
    resource.url = url;
    resource.mimeType.reset();
    return resource;
}

// The file's headers announce its whole length; the body then breaks off half-way as `fault` says.
Reply breaking(const std::string& bytes, BodyFault fault)
{
    Reply reply = Reply::bytes(bytes, "application/pdf");
    reply.bodyFault = fault;
    return reply;
}

// The whole file, in four pieces a little apart.
Reply inChunks(const std::string& bytes)
{
    Reply reply = Reply::bytes(bytes, "application/pdf");
    reply.chunks = 4;
    // Keeps the transfer going long enough for a test to act in the middle of it. That is likely
    // but not certain, so a test must also accept a download that has already ended.
    reply.chunkGap = std::chrono::milliseconds(20);
    return reply;
}

// A loaded resources page with its own server and services. Members are destroyed in reverse
// order: the model first, then the fixture's hold on the services, and last the server their
// client talks to. The model sits behind a pointer so that a test can close the page and open
// another over the same services.
struct ResourcesPage {
    FakeProgrammeServer server;
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::unique_ptr<CourseResourcesViewModel> model = std::make_unique<CourseResourcesViewModel>();

    explicit ResourcesPage(const std::vector<CourseResource>& resources)
    {
        testing::checkListModels(model.get());
        // The client is aimed at this fixture's server before the model receives the services.
        services->api = std::make_unique<ApiClient>(server.url(), quillora::testing::kAnsweringServerLimit);
        services->repo.upsertCourses({sequentialModule()});
        services->repo.upsertResources(resources);
        model->setServices(services);
        model->setCourseId(QStringLiteral("seq"));
        // Tests begin with a page already loaded, so rows they change directly in the repository
        // need another load() to show.
        model->load();
    }

    // Serves the resource's file from the server.
    void serve(const CourseResource& resource, const std::string& bytes)
    {
        server.putResource(resource.toJson(), bytes);
    }
    // Sets what the file address of one resource returns. Tests call it after serve() and again
    // between attempts: the latest reply is the one the next download meets.
    void answer(const std::string& id, Reply reply)
    {
        server.http().on("GET", "/api/resources/" + id + "/file", std::move(reply));
    }

    // Gives -1 when no tile has this id. tile() passes the result straight to the model, so it is
    // meant for ids the page shows.
    int indexOf(const QString& id) const
    {
        for (int i = 0; i < model->tiles()->count(); ++i)
            if (model->tile(i).resourceId == id)
                return i;
        return -1;
    }
    ResourceTileRow tile(const char* id) const { return model->tile(indexOf(QString::fromLatin1(id))); }
    // Keeps the event loop running while it polls, which lets network replies reach the model. The
    // tile is looked up afresh on each try, and the result is false once the time limit has
    // passed.
    bool waitForAction(const char* id, Action action)
    {
        return QTest::qWaitFor([&] { return tile(id).action == action; }, kStateWaitMs);
    }

    // The profile's own folder of downloads.
    QString folder() const { return QString::fromStdString((services->dir.path() / "resources" / "learning").string()); }
    // Every file in the resources folder, temporary ones included.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    // Reads the database, not the model, so it can confirm what was really recorded and still
    // works with no page open. An empty result means that the row has no path or that no row has
    // this id.
    std::optional<std::string> storedPath(const std::string& id)
    {
        for (const LocalResource& local : services->repo.listResources("seq"))
            if (local.resource.id == id)
                return local.localPath;
        return std::nullopt;
    }
};

TEST(CourseResources, TilesShowTitlesSizesBadgesAndTheActionOfTheirState)
{
    CourseResource described = fileResource("r-desc", std::nullopt, 1);
    described.description = LocalizedText{"Description FR", "Description EN"};
    // Passed out of order with sort orders 1 to 8, so the expected list also proves the sorting.
    // The sizes lie on both sides of each change of unit.
    ResourcesPage page({fileResource("r-1048576", 1048576, 7), linkResource("r-link", "https://example.org/guide", 2),
                        fileResource("r-0", 0, 3), fileResource("r-1023", 1023, 4), fileResource("r-1536", 1536, 5),
                        fileResource("r-1048575", 1048575, 6), described, fileResource("r-done", 5000, 8)});
    // A downloaded file is one still on disk: the page forgets those deleted behind its back.
    QDir().mkpath(page.folder());
    const QString donePath = page.folder() + QStringLiteral("/r-done.pdf");
    QFile done(donePath);
    ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    // The file stays empty while its row says 5000 bytes: the "5 Ko" expected below is the stored
    // size, 5000 / 1024 = 4.88 rounded, not the size on disk.
    done.close();
    page.services->repo.setResourceLocalPath("r-done", donePath.toStdString());
    // The constructor's load came before the path was recorded, so the tile needs this second one
    // to become available.
    page.model->load();

    EXPECT_FALSE(page.model->loading());
    EXPECT_FALSE(page.model->empty());
    EXPECT_EQ(page.model->title(), QStringLiteral("Module seq"));
    EXPECT_EQ(page.model->errorText(), QString());

    // Units step by 1024. 1536 bytes are 1.5 and show as "2 Ko"; 1048575 is one byte short of the
    // next unit and rounds to "1024 Ko"; 1048576 becomes "1.0 Mo", with one decimal. A size of
    // zero shows "0 o", while an unknown size shows nothing.
    struct Expected {
        const char* id;
        const char* sizeText;
        bool available;
        Action action;
    };
    // In sort order.
    const Expected expected[] = {
        {"r-desc", "", false, Action::Download},
        {"r-link", "", false, Action::OpenLink},
        {"r-0", "0 o", false, Action::Download},
        {"r-1023", "1023 o", false, Action::Download},
        {"r-1536", "2 Ko", false, Action::Download},
        {"r-1048575", "1024 Ko", false, Action::Download},
        {"r-1048576", "1.0 Mo", false, Action::Download},
        {"r-done", "5 Ko", true, Action::OpenOrRemove},
    };
    // Stops the test on a wrong count, since the loop below would otherwise ask for tiles that do
    // not exist.
    ASSERT_EQ(page.model->tiles()->count(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        const ResourceTileRow row = page.model->tile(i);
        EXPECT_EQ(row.resourceId, QString::fromLatin1(expected[i].id));
        EXPECT_EQ(row.sizeText, QString::fromUtf8(expected[i].sizeText)) << expected[i].id;
        EXPECT_EQ(row.available, expected[i].available) << expected[i].id;
        EXPECT_EQ(row.action, expected[i].action) << expected[i].id;
    }
    // No language has been set yet, and the French text is what shows.
    EXPECT_EQ(page.tile("r-desc").description, QStringLiteral("Description FR"));
    EXPECT_TRUE(page.tile("r-link").link);

    // A link shows no size, no offline badge and only its button, even when stored with a path.
    page.services->repo.setResourceLocalPath("r-link", "/data/resources/r-link.bin");
    page.model->setLang(QStringLiteral("en"));
    page.model->load();
    EXPECT_EQ(page.tile("r-link").sizeText, QString());
    EXPECT_FALSE(page.tile("r-link").available);
    EXPECT_EQ(page.tile("r-link").action, Action::OpenLink);
    EXPECT_EQ(page.tile("r-desc").title, QStringLiteral("Sheet r-desc"));
    EXPECT_EQ(page.tile("r-desc").description, QStringLiteral("Description EN"));
    EXPECT_EQ(page.tile("r-1536").sizeText, QStringLiteral("2 Ko")) << "French units in English too";
}

TEST(CourseResources, AModuleWithoutResourcesIsEmptyOnceLoaded)
{
    // A model that was never loaded says it is loading; only a finished load may say the module is
    // empty.
    CourseResourcesViewModel model;
    EXPECT_TRUE(model.loading());
    ResourcesPage page({});
    EXPECT_FALSE(page.model->loading());
    EXPECT_TRUE(page.model->empty());
    EXPECT_EQ(page.model->tiles()->count(), 0);
}

TEST(CourseResources, ADownloadInProgressCanBeCancelledThenTheFileIsAvailableOffline)
{
    const CourseResource resource = fileResource("r7", 4096);
    ResourcesPage page({resource});
    // As long as the size in the row, so the total in the progress text is 4 Ko.
    const std::string bytes(4096, 'x');
    page.serve(resource, bytes);
    // The file starts and then stops arriving, until the learner decides.
    page.answer("r7", breaking(bytes, BodyFault::stall));

    page.model->download(QStringLiteral("r7"));
    // Read without waiting: download() changes the tile before it returns. The stalled body then
    // holds the progress at half, 2048 of 4096 bytes, which gives the "2 Ko / 4 Ko" waited for
    // next.
    EXPECT_EQ(page.tile("r7").action, Action::Downloading);
    // What arrived before the line fell silent shows while the rest is awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.tile("r7").progressText == QStringLiteral("2 Ko / 4 Ko"); }, kStateWaitMs))
        << page.tile("r7").progressText.toStdString();
    EXPECT_EQ(page.tile("r7").action, Action::Downloading);
    EXPECT_TRUE(page.files().isEmpty()) << "nothing is written before the whole file has arrived";

    // Cancelled: back to the download button, without an error, and nothing on disk or in the row.
    page.model->cancelDownload(QStringLiteral("r7"));
    // Waited for, so that the checks after it see the state once the cancellation has settled.
    ASSERT_TRUE(page.waitForAction("r7", Action::Download));
    EXPECT_EQ(page.model->errorText(), QString());
    EXPECT_TRUE(page.files().isEmpty());
    EXPECT_FALSE(page.storedPath("r7"));

    // Again, whole this time: the file is saved under its id, the row records it, the tile says so.
    page.answer("r7", Reply::bytes(bytes, "application/pdf"));
    page.model->download(QStringLiteral("r7"));
    ASSERT_TRUE(page.waitForAction("r7", Action::OpenOrRemove));
    EXPECT_TRUE(page.tile("r7").available);
    EXPECT_EQ(page.files(), QStringList{QStringLiteral("r7.pdf")});
    // Opening the file through the recorded path shows that the row points at the file just saved,
    // and that its content arrived unchanged.
    const std::optional<std::string> path = page.storedPath("r7");
    ASSERT_TRUE(path);
    QFile file(QString::fromStdString(*path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), bytes);
}

TEST(CourseResources, AFailedDownloadShowsTheErrorLeavesNoFileAndTheNextDownloadClearsIt)
{
    const CourseResource broken = fileResource("r1", 4096);
    const CourseResource fine = fileResource("r2", 10, 1);
    ResourcesPage page({broken, fine});
    page.serve(fine, "0123456789");
    const std::string bytes(4096, 'x');
    struct Case {
        const char* what;
        Reply reply;
    };
    // The first two fail by status. The last two begin as a good reply and lose the second half of
    // the body, so a part of a file must count as a failure too.
    const Case cases[] = {
        {"not found", Reply::withStatus(404)},
        {"server error", Reply::withStatus(500)},
        {"body cut short", breaking(bytes, BodyFault::cutShort)},
        {"connection reset", breaking(bytes, BodyFault::reset)},
    };
    for (const Case& c : cases) {
        page.answer("r1", c.reply);
        page.model->download(QStringLiteral("r1"));
        // Every case runs on the same page. This wait works from the second case on because
        // starting a download clears the previous error; otherwise it would pass at once on the
        // old text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.model->errorText().isEmpty(); }, kStateWaitMs)) << c.what;
        // The learner reads the same line whatever the cause, and the tile offers the download
        // again.
        EXPECT_EQ(page.model->errorText(), QStringLiteral("resources.downloadError")) << c.what;
        EXPECT_EQ(page.tile("r1").action, Action::Download) << c.what;
        EXPECT_TRUE(page.files().isEmpty()) << c.what;
        EXPECT_FALSE(page.storedPath("r1")) << c.what;
    }

    // Downloading another resource clears the line as it starts, and it stays clear.
    page.model->download(QStringLiteral("r2"));
    // Checked before the event loop runs again, so it is the start of the download that clears the
    // error, not its success.
    EXPECT_EQ(page.model->errorText(), QString());
    ASSERT_TRUE(page.waitForAction("r2", Action::OpenOrRemove));
    EXPECT_EQ(page.model->errorText(), QString());
    EXPECT_EQ(page.files(), QStringList{QStringLiteral("r2.pdf")});
}

TEST(CourseResources, TwoDownloadsRunAtOnceAndEndEachOnItsOwn)
{
    const CourseResource first = fileResource("r1", 4096);
    const CourseResource second = fileResource("r2", 8192, 1);
    ResourcesPage page({first, second});
    const std::string firstBytes(4096, 'a');
    const std::string secondBytes(8192, 'b');
    page.serve(first, firstBytes);
    page.serve(second, secondBytes);
    page.answer("r1", breaking(firstBytes, BodyFault::stall));
    page.answer("r2", breaking(secondBytes, BodyFault::stall));

    page.model->download(QStringLiteral("r1"));
    page.model->download(QStringLiteral("r2"));
    // Both replies stall, so neither download can end. If the second waited for the first, its
    // request would never reach the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.server.http().requests().size() == 2; }, kStateWaitMs));
    EXPECT_EQ(page.tile("r1").action, Action::Downloading);
    EXPECT_EQ(page.tile("r2").action, Action::Downloading);

    // One cancelled, the other served whole on a second try: each ends on its own.
    page.model->cancelDownload(QStringLiteral("r1"));
    ASSERT_TRUE(page.waitForAction("r1", Action::Download));
    EXPECT_EQ(page.tile("r2").action, Action::Downloading);
    // A stalled reply never completes, so r2 has to be cancelled as well before it can be asked
    // for again with a reply that arrives whole.
    page.model->cancelDownload(QStringLiteral("r2"));
    ASSERT_TRUE(page.waitForAction("r2", Action::Download));
    page.answer("r1", Reply::bytes(firstBytes, "application/pdf"));
    page.answer("r2", inChunks(secondBytes));
    // Started in the opposite order, with r2 arriving in pieces and r1 in one go, so the two need
    // not end in the order they began.
    page.model->download(QStringLiteral("r2"));
    page.model->download(QStringLiteral("r1"));
    // The order of these two waits does not matter: a tile that has reached this state stays there
    // until its file is removed.
    ASSERT_TRUE(page.waitForAction("r1", Action::OpenOrRemove));
    ASSERT_TRUE(page.waitForAction("r2", Action::OpenOrRemove));
    QStringList files = page.files();
    // Makes the comparison independent of the order in which the folder is listed.
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("r1.pdf"), QStringLiteral("r2.pdf")}));
    EXPECT_EQ(page.model->errorText(), QString());
}

TEST(CourseResources, LinksOpenOnlyAsWebAddressesAndFilesOpenFromTheirDownloadedCopy)
{
    // Only an http or https address with a host may open. The others each break that in one way: a
    // local file, a script, an https address without a host, and text that is not a valid address.
    ResourcesPage page({linkResource("web", "https://example.org/guide"), linkResource("plain", "http://example.org/a", 1),
                        linkResource("local", "file:///etc/passwd", 2), linkResource("script", "javascript:alert(1)", 3),
                        linkResource("nohost", "https:///path", 4), linkResource("garbage", "ht tp://bad url", 5),
                        fileResource("doc", 10, 6)});
    // All six are tried before the check, so the exact list of two also proves that the other four
    // opened nothing.
    for (const char* id : {"web", "plain", "local", "script", "nohost", "garbage"})
        page.model->open(QString::fromLatin1(id));
    EXPECT_EQ(page.services->opened,
              (std::vector<QUrl>{QUrl(QStringLiteral("https://example.org/guide")), QUrl(QStringLiteral("http://example.org/a"))}));

    // A file not on the device opens nothing; once downloaded it opens by its local path.
    page.services->opened.clear();
    // The record of opened addresses was just emptied, so what follows counts the attempts on
    // "doc" alone.
    page.model->open(QStringLiteral("doc"));
    EXPECT_TRUE(page.services->opened.empty());
    // Same values as the row the constructor stored, so the server and the page describe one
    // resource.
    page.serve(fileResource("doc", 10, 6), "0123456789");
    page.model->download(QStringLiteral("doc"));
    ASSERT_TRUE(page.waitForAction("doc", Action::OpenOrRemove));
    page.model->open(QStringLiteral("doc"));
    ASSERT_EQ(page.services->opened.size(), 1u);
    const QString path = QString::fromStdString(*page.storedPath("doc"));
    EXPECT_EQ(page.services->opened[0], QUrl::fromLocalFile(path));
    // A successful open leaves no id behind; one is kept only when the launcher fails.
    EXPECT_EQ(page.model->unopenedId(), QString());

    // No program opens it: the page offers its folder, and says where it is when even that fails.
    page.services->launcherWorks = false;
    // Watches from before the first failure: failing to open the file must show no message yet,
    // only keep the id so that the page can offer the folder.
    QSignalSpy messages(page.model.get(), &CourseResourcesViewModel::snackBar);
    page.model->open(QStringLiteral("doc"));
    EXPECT_EQ(page.model->unopenedId(), QStringLiteral("doc"));
    page.model->dismissUnopened();
    EXPECT_EQ(page.model->unopenedId(), QString());
    // Dismissing forgot the id, so the open has to fail once more before the folder can be asked
    // for.
    page.model->open(QStringLiteral("doc"));
    // The file failed to open but the folder will succeed, which is the case that ends without a
    // message.
    page.services->launcherWorks = true;
    page.model->showUnopenedInFolder();
    // Only the last entry is compared, so it does not matter whether the failed attempts were
    // recorded too.
    EXPECT_EQ(page.services->opened.back(), QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    EXPECT_EQ(page.model->unopenedId(), QString());
    EXPECT_EQ(messages.count(), 0);
    // Now both the file and its folder fail to open. That is the one path that sends a message,
    // hence the count going from 0 to 1.
    page.services->launcherWorks = false;
    page.model->open(QStringLiteral("doc"));
    page.model->showUnopenedInFolder();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("resources.fileIsIn").replace(
                                             QStringLiteral("{path}"), QDir::toNativeSeparators(path)));
    page.services->launcherWorks = true;

    // Removing needs no confirmation: the file and the path go, the tile offers the download again.
    page.model->remove(QStringLiteral("doc"));
    // Removal is complete when remove() returns: the tile, the folder and the row are all read
    // without waiting.
    EXPECT_EQ(page.tile("doc").action, Action::Download);
    EXPECT_FALSE(page.tile("doc").available);
    EXPECT_TRUE(page.files().isEmpty());
    EXPECT_FALSE(page.storedPath("doc"));
}

// The download belongs to the profile, not to the page: it goes on when the page closes, stores
// its file, and a page opened meanwhile shows where it is.
TEST(CourseResources, LeavingThePageLetsTheDownloadFinishAndComingBackShowsIt)
{
    const CourseResource resource = fileResource("r7", 4096);
    ResourcesPage page({resource});
    const std::string bytes(4096, 'x');
    page.serve(resource, bytes);
    page.answer("r7", inChunks(bytes));
    page.model->download(QStringLiteral("r7"));
    // Makes sure the request has reached the server before the page goes, so that it is a running
    // download that outlives it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.server.http().requests().empty(); }, 30000));

    page.model.reset();
    // A new page over the same services, set up in the constructor's order: services, then module,
    // then load. It can learn of the download only from what those services hold.
    page.model = std::make_unique<CourseResourcesViewModel>();
    page.model->setServices(page.services);
    page.model->setCourseId(QStringLiteral("seq"));
    page.model->load();
    const int shownOnReturn = page.tile("r7").action;
    // Either state is right: the four pieces may all have arrived by the time the new page has
    // loaded.
    EXPECT_TRUE(shownOnReturn == Action::Downloading || shownOnReturn == Action::OpenOrRemove);
    // Closed again, so if the transfer is still running it must end with no page to receive it.
    page.model.reset();

    // With no model left to ask, the database row is what tells that the download has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.storedPath("r7").has_value(); }, 30000));
    // Checked right after the path appears: the file must already be in place by the time the row
    // records it.
    EXPECT_EQ(page.files(), QStringList{QStringLiteral("r7.pdf")});

    // Only the Cancel button stops one, on whichever page shows it.
    page.model = std::make_unique<CourseResourcesViewModel>();
    page.model->setServices(page.services);
    page.model->setCourseId(QStringLiteral("seq"));
    page.model->load();
    // Needs no wait, since the load finds the path in the row and the file on disk.
    EXPECT_EQ(page.tile("r7").action, Action::OpenOrRemove);
}

// Closing the profile stops what is still on its way, and nothing is written afterwards.
TEST(CourseResources, ClosingTheProfileStopsItsDownloadsWithoutWritingAnything)
{
    const CourseResource resource = fileResource("r7", 4096);
    ResourcesPage page({resource});
    const std::string bytes(4096, 'x');
    page.serve(resource, bytes);
    // The body never completes, so the download is certain to be unfinished when the profile
    // closes.
    page.answer("r7", breaking(bytes, BodyFault::stall));
    page.model->download(QStringLiteral("r7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.server.http().requests().empty(); }, kStateWaitMs));

    // The page goes first, so what stops the transfer below is the loss of its owner and not of
    // the page.
    page.model.reset();
    // Stands for closing the profile: the running downloads go, while the repository and the
    // folder stay open for the checks below.
    page.services->downloads.reset();
    // Runs events already queued. A late callback from the stopped download would do its writing
    // here, before the folder and the row are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.files().isEmpty());
    EXPECT_FALSE(page.storedPath("r7"));
}

} // namespace
} // namespace quillora

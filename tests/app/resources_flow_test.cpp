// From "My courses" through the real interface, offscreen: a module's page, its resources, a
// document downloaded from a loopback server, shown available offline and recorded in the
// profile's database.

#include "app/app_assets.h"
#include "app/app_test_support.h"
#include "app/interface_strings.h"
#include "app/resources_flow_steps.h"
#include "app/ui_driver.h"
#include "data/seed_loader.h"
#include "screens/course/course_detail_view_model.h"
#include "support/fake_programme_server.h"
#include "support/state_wait.h"

#include <QFile>
#include <QQmlApplicationEngine>

namespace quillora::testing {
namespace {

using namespace resources_steps;

// Runs the main window's interface against a loopback server. The API client is plugged into the
// application's network settings, so a download goes through real HTTP requests.
class ResourcesFlow : public AppStateTest {
protected:
    ResourcesFlow()
    {
        // The course seed is the application's own asset, so the module used below comes from the
        // real catalogue. The members are already constructed when this body runs, so the address
        // of api can be handed over.
        assets[kCoursesSeedAsset] = readAppAsset(kCoursesSeedAsset);
        network.api = &api;
    }
    // The interface goes first, while the client, the server and the application state of the base
    // class still exist for its objects to use.
    ~ResourcesFlow() override { engine.reset(); }

    // The order matters: the learner has to be registered before the enrolment, and the enrolment
    // stored before the window loads, so that My courses has a card to show.
    void openMyCourses()
    {
        startRegisteredHome();
        repo().enroll("learner-1", course);
        window = loadMainWindow(app(), engine);
        ASSERT_NE(window, nullptr);
        window->resize(1280, 900);
        window->show();
        window->requestActivate();
        // Key presses and focus checks need an active window, so the steps wait for activation and
        // not just for the window to show.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, kStateWaitMs));
        auto* shell = findNamedObject(window->contentItem(), QStringLiteral("homeShellModel"), true);
        ASSERT_NE(shell, nullptr);
        // The tab is chosen by calling select(1) through the meta-object, which spares the test
        // the shell's own type.
        QMetaObject::invokeMethod(shell, "select", Q_ARG(int, 1));
    }

    // A document of the module, published on the server with its bytes.
    void publish(const CourseResource& resource, const std::string& bytes)
    {
        // The same resource goes to both sides: the local row for the page to list, and the
        // server's entry with the bytes to download.
        repo().upsertResources({resource});
        server.putResource(resource.toJson(), bytes);
    }

    const std::string course = "tn-m1";
    test::FakeProgrammeServer server;
    // Members are initialised in the order of declaration, so server must stay above api, which
    // takes its URL from it.
    ApiClient api{server.url(), quillora::testing::kAnsweringServerLimit};
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

TEST_F(ResourcesFlow, ACoursePageLeadsToItsResourcesWhereADownloadBecomesAvailableOffline)
{
    CourseResource guide;
    guide.id = "res-guide";
    guide.courseId = course;
    guide.title = {"Guide de l’agent", "Staff guide"};
    guide.url = "https://files.example.org/res-guide";
    guide.mimeType = "application/pdf";
    // The announced size equals the length of the bytes served, 3000 in both places.
    guide.sizeBytes = 3000;
    guide.version = 1;
    const std::string bytes(3000, 'g');
    openMyCourses();
    // Published while the window is already up but before the module's page is opened, so that
    // page finds the resource when it loads.
    publish(guide, bytes);

    // My courses → the module's page, which offers its resources.
    QQuickItem* card = shownItem(window, QStringLiteral("courseCard:") + QString::fromStdString(course));
    ASSERT_NE(card, nullptr);
    pressFromKeyboard(window, card);
    auto* detail = qobject_cast<CourseDetailViewModel*>(
        findNamedObject(window->contentItem(), QStringLiteral("courseDetail"), true));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The page is looked up again on each poll, because it may not exist yet on the first
            // tries. Waiting for showResources() ensures that the link is offered before the next
            // step looks for it.
            detail = qobject_cast<CourseDetailViewModel*>(
                findNamedObject(window->contentItem(), QStringLiteral("courseDetail"), true));
            return detail && detail->showResources();
        },
        kStateWaitMs));

    // The resources page, then the download, from the keyboard.
    CourseResourcesViewModel* resources = openResourcesFromCoursePage(window);
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->courseId(), QString::fromStdString(course));
    downloadFromKeyboard(window, QStringLiteral("res-guide"));
    QQuickItem* badge = waitAvailableOffline(window, QStringLiteral("res-guide"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("label").toString(),
              InterfaceStrings::text(QStringLiteral("fr"), QStringLiteral("resources.available")));
    EXPECT_EQ(resources->errorText(), QString());

    // The row records the file, which holds what the server sent.
    const std::vector<LocalResource> stored = repo().listResources(course);
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0].localPath);
    // The local name is built from the resource's id and its type: res-guide with application/pdf
    // gives res-guide.pdf.
    EXPECT_EQ(QFileInfo(QString::fromStdString(*stored[0].localPath)).fileName(), QStringLiteral("res-guide.pdf"));
    QFile file(QString::fromStdString(*stored[0].localPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), bytes);
    // One download makes exactly one file request, sent to the loopback server although the
    // resource's own url names another host.
    EXPECT_EQ(server.http().requestsTo("GET", "/api/resources/res-guide/file").size(), 1u);
}

} // namespace
} // namespace quillora::testing

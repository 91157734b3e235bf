// The first run of the application on a device, driven through its real interface on a fresh data
// folder: a new learner goes from the welcome screen through registration and the global
// placement test to the home shell, offline; a learner registered elsewhere restores the account
// from a server. The database and the registry then hold what the learner gave or got back.

#include "api/api_client.h"
#include "app/app_test_support.h"
#include "app/ui_driver.h"
#include "app/app_assets.h"
#include "session/local_profile_network.h"
#include "app/app_state.h"
#include "app/interface_strings.h"
#include "screens/onboarding/global_placement_view_model.h"
#include "app/platform_look.h"
#include "session/profile_session.h"
#include "session/server_profile_network.h"
#include "data/database.h"
#include "data/placement_store.h"
#include "data/profile_registry.h"
#include "screens/onboarding/birth_date.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"
#include "sync/placement_sync.h"
#include "support/state_wait.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

using quillora::testing::kStateWaitMs;

// Plugins linked statically are registered only when they are imported by name; without this the
// engine could not find their QML types.
Q_IMPORT_QML_PLUGIN(QuilloraAppPlugin)
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace quillora {
namespace {

using View = AppState::View;

// Fixes the language and the light theme, so that the texts the tests look for do not depend on
// the settings of the machine.
class FrenchLook final : public PlatformLook {
public:
    QString localeLanguage() const override { return QStringLiteral("fr"); }
    bool systemDark() const override { return false; }
};

// Looks along the visual tree (where pages, sheets and dialogs hang) for a visible item.
QQuickItem* findItem(QQuickItem* from, const std::function<bool(QQuickItem*)>& match)
{
    // An invisible item ends the search for everything below it, so controls of hidden pages are
    // not found. The search goes depth first with the parent before its children, and the first
    // match wins.
    if (!from || !from->isVisible())
        return nullptr;
    if (match(from))
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, match))
            return found;
    return nullptr;
}

QObject* findObject(QQuickItem* from, const QString& name)
{
    return testing::findNamedObject(from, name, true);
}

// Runs the real interface over an application state with a fixed look, a fixed clock and a
// temporary folder. The constructor loads the window but does not start the state, so a test can
// still choose the network and prepare server replies before it calls start().
class FirstRun : public ::testing::Test {
protected:
    FirstRun()
        : storage(
              dir.path().string(), readAppAsset,
              [this](LearningRepository& repository, const std::string& path) -> std::unique_ptr<ProfileNetwork> {
                  // Read when the storage asks for a network, not when the fixture is built. A
                  // test that wants the server therefore sets the flag before starting the state.
                  if (withServer)
                      return std::make_unique<ServerProfileNetwork>(
                          repository, SyncWorkerSettings{path, dir.path().string(), server.url()});
                  return std::make_unique<LocalProfileNetwork>(repository);
              })
    {
        AppStateDeps deps;
        deps.storage = &storage;
        deps.look = &look;
        deps.clock = &clock;
        state = std::make_unique<AppState>(deps);
        // Set before the engine loads, so that the interface finds this state while it is being
        // created.
        AppState::setInstance(state.get());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->load(QUrl(QStringLiteral("qrc:/Quillora/Main.qml")));
        // Null when the main QML file could not be loaded, which is why each test checks the
        // window first.
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        if (window)
            window->resize(800, 900);
    }
    ~FirstRun() override
    {
        // The interface goes first because its items still use the state. The state goes next,
        // while the storage, look and clock it points to are still alive.
        engine.reset();
        state.reset();
    }

    QQuickItem* root() { return window->contentItem(); }

    // Searches again while the event loop runs, because pages and sheets appear some time after
    // the click that opens them. Returns null if nothing matches before the time limit.
    QQuickItem* waitForItem(const std::function<bool(QQuickItem*)>& match)
    {
        QQuickItem* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = findItem(root(), match)) != nullptr; }, kStateWaitMs);
        return found;
    }
    QQuickItem* named(const QString& name)
    {
        return waitForItem([&](QQuickItem* item) { return item->objectName() == name; });
    }
    // A button or option row showing this text.
    QQuickItem* showing(const QString& text)
    {
        // Some controls carry their words in `text` and others in `label`, so either will do.
        // Disabled ones are passed over, which makes the caller wait until the control can be
        // clicked.
        return waitForItem([&](QQuickItem* item) {
            return item->inherits("QQuickAbstractButton") && item->isEnabled() &&
                   (item->property("text").toString() == text || item->property("label").toString() == text);
        });
    }
    // The language has to be the one FrenchLook reports, or showing() would look for words that
    // are not on the screen.
    QString t(const char* key) { return InterfaceStrings::text(QStringLiteral("fr"), QString::fromLatin1(key)); }

    void click(QQuickItem* item) { testing::clickItem(window, item); }
    void settle() { testing::settle(window); }
    void type(const QString& text)
    {
        // Keys go to whatever has the focus, so the caller sets that first. A character outside
        // Latin-1 would be sent as 0, so the text has to stay within that set.
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    void typeInto(const QString& fieldName, const QString& text)
    {
        // The named item is the whole field; its `input` property gives the inner item that takes
        // the keys. A failed assertion here leaves only this helper, and the test itself goes on.
        QQuickItem* field = named(fieldName);
        ASSERT_NE(field, nullptr) << fieldName.toStdString();
        QQuickItem* input = qobject_cast<QQuickItem*>(field->property("input").value<QObject*>());
        click(input);
        type(text);
    }

    // Members are built in this order: the storage takes its path from the folder, and its network
    // factory uses the server, so both come before it.
    testing::TempDir dir;
    test::LoopbackServer server;
    bool withServer = false;
    FrenchLook look;
    // A fixed "now": the calendar opens at a known date whatever the day the test runs.
    ManualClock clock{TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9}}};
    ProfileStorage storage;
    std::unique_ptr<AppState> state;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

TEST_F(FirstRun, RegistrationAndPlacementLeadToTheHomeShell)
{
    ASSERT_NE(window, nullptr);
    state->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->view() == View::Welcome; }, kStateWaitMs));

    click(showing(t("welcome.cta")));
    QObject* form = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up again on each try, since the form does not exist until its page is shown,
            // and it can be filled in only once it has finished loading.
            form = findObject(root(), QStringLiteral("registerForm"));
            return form && !form->property("loading").toBool();
        },
        kStateWaitMs));

    // The spaces around the name and the phone number are there to be trimmed on saving. Those
    // inside the phone number are expected to stay.
    typeInto(QStringLiteral("fullNameField"), QStringLiteral("  Awa Ngono "));
    typeInto(QStringLiteral("phoneField"), QStringLiteral(" 699 00 11 22 "));
    typeInto(QStringLiteral("matriculeField"), QStringLiteral("MINFI-20417"));
    typeInto(QStringLiteral("jobTitleField"), QStringLiteral("Chef de service"));

    click(named(QStringLiteral("genderField")));
    click(showing(t("register.genderF")));

    // The calendar opens 35 years back; Enter takes the day under the cursor.
    click(named(QStringLiteral("birthDateField")));
    settle();
    QTest::keyClick(window, Qt::Key_Return);

    click(named(QStringLiteral("administrationField")));
    settle();
    type(QStringLiteral("finances")); // the sheet's search box has the focus
    // The sheet is picked from by its full French name, while the saved learner is expected to
    // hold the id "minfi".
    click(showing(QStringLiteral("Ministère des Finances (MINFI)")));

    click(named(QStringLiteral("regionField")));
    click(showing(QStringLiteral("Centre")));

    // The form keeps the name exactly as typed; the trimmed form is expected only in the database
    // and the registry.
    EXPECT_EQ(form->property("fullName").toString(), QStringLiteral("  Awa Ngono "));
    const QString birthDate = form->property("birthDate").toString();
    // The fixed clock says 2024, so 35 years back is 1 January 1989. The value is kept for
    // comparison with the saved learner once the form is gone.
    EXPECT_EQ(birthDate, birthDateIso(QDate(2024 - 35, 1, 1)));
    click(named(QStringLiteral("submitButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->view() == View::GlobalPlacement; }, kStateWaitMs))
        << "registration did not reach the placement test";

    QObject* placement = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Step 1 shows the questions and step 2 the results, so waiting for 1 means the
            // questions are ready to be answered.
            placement = findObject(root(), QStringLiteral("globalPlacement"));
            return placement && placement->property("step").toInt() == 1;
        },
        kStateWaitMs));
    // Every question answered with its first option, by clicking it.
    int questions = 0;
    for (const QString& question : qobject_cast<GlobalPlacementViewModel*>(placement)->questionIds()) {
        // Choices are named by question id and position, so the 0 is the first option whatever its
        // text.
        click(named(QStringLiteral("choice:%1:0").arg(question)));
        ++questions;
    }
    ASSERT_GT(questions, 0);
    // With 8 questions this reads "8 / 8": each click has to count as one answer.
    EXPECT_EQ(placement->property("countText").toString(), QStringLiteral("%1 / %1").arg(questions));
    click(named(QStringLiteral("finishButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return placement->property("step").toInt() == 2; }, kStateWaitMs));
    // Kept to compare with the database further down, which should hold one piece of advice and
    // one pending submission for each module shown.
    const auto modules =
        static_cast<std::size_t>(qobject_cast<GlobalPlacementViewModel*>(placement)->results()->count());
    EXPECT_GT(modules, 0u);
    // The results are said, and the keyboard goes on from them: the way into the training.
    const QString summary = placement->property("resultSummary").toString();
    // The summary has to open with the French title and is then expected, word for word, in the
    // announcement.
    EXPECT_TRUE(summary.startsWith(t("globalPlacement.resultTitle"))) << summary.toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QObject* said = findObject(root(), QStringLiteral("outcomeAnnouncement"));
            return said && said->property("message").toString() == summary;
        },
        kStateWaitMs));
    // The button has to receive the focus by itself, since the test has not clicked it yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->activeFocusItem() &&
                                             window->activeFocusItem()->objectName() == QLatin1String("enterButton"); },
                                kStateWaitMs));
    click(named(QStringLiteral("enterButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->view() == View::Home; }, kStateWaitMs));

    // What the device now holds, read through its own files.
    sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
    LearningRepository repo(db);
    const std::optional<Learner> learner = repo.getCurrentLearner();
    ASSERT_TRUE(learner);
    EXPECT_EQ(learner->fullName, "Awa Ngono");
    EXPECT_EQ(learner->phone, "699 00 11 22");
    EXPECT_EQ(learner->matricule, "MINFI-20417");
    EXPECT_EQ(learner->jobTitle, "Chef de service");
    EXPECT_EQ(learner->gender, "f");
    EXPECT_EQ(learner->birthDate, birthDate.toStdString());
    EXPECT_EQ(learner->administrationId, "minfi");
    EXPECT_EQ(learner->regionId, "centre");
    // This run uses the local network only, so the learner and the placement results still wait to
    // be sent.
    EXPECT_FALSE(learner->synced);
    EXPECT_EQ(repo.getSetting(kPlacementGlobalDoneSetting), "true");
    EXPECT_EQ(PlacementStore(repo).localAdvice().size(), modules);
    EXPECT_EQ(repo.pendingPlacementSubmissions().size(), modules);

    // Read from the folder again, so the checks cover the saved registry and not the copy the
    // application works with.
    const ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    const std::optional<LearnerProfile> active = registry.active();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->dbFile, "learning.db");
    EXPECT_EQ(active->fullName, "Awa Ngono");
    EXPECT_EQ(active->phone, "699 00 11 22");
    EXPECT_EQ(active->matricule, "MINFI-20417");
    EXPECT_EQ(registry.registered().size(), 1u);
}

TEST_F(FirstRun, RestoreBringsTheAccountBackFromTheServer)
{
    namespace samples = test::samples;
    // Both the flag and the replies have to be in place before start(), because synchronisation
    // begins with it.
    withServer = true;
    // One row of each kind, all for the same learner and module, so the counts at the end show
    // whether each part was stored.
    server.on("POST", "/api/learners/restore",
              test::Reply::json({{"learner", samples::learner("SRV-7", true)},
                                 {"progress", {samples::progress("p1", "SRV-7", "c1")}},
                                 {"attempts", {samples::attempt("a1", "SRV-7")}},
                                 {"enrollments", {samples::enrollment("SRV-7", "c1")}},
                                 {"approvedCertificates", Json::array()}}));
    // Advice for every module of the programme: the global placement counts as taken.
    Json modules = Json::array();
    for (const char* courseId : {"c1", "tn-m1", "tn-m2", "tn-m3", "tn-m4", "tn-m5"})
        modules.push_back({{"courseId", courseId},
                           {"sectionTitle", {{"fr", "Module"}, {"en", "Module"}}},
                           {"recommendation", "passage-c2"}});
    // The path contains the learner's id, so this reply is reached only by a request made for the
    // restored learner.
    server.on("GET", "/api/placement/SRV-7",
              test::Reply::json({{"submittedAt", "2024-01-05T10:00:00.000Z"}, {"modules", modules}}));
    ASSERT_NE(window, nullptr);
    state->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->view() == View::Welcome; }, kStateWaitMs));
    // The opening synchronisation ran through the profile's worker against this server.
    const std::size_t referencePulls = server.requestsTo("GET", "/api/reference").size();
    EXPECT_GE(referencePulls, 1u);

    click(showing(t("restore.link")));
    typeInto(QStringLiteral("phoneField"), QStringLiteral("699000000"));
    click(named(QStringLiteral("birthDateField")));
    settle();
    // Enter accepts the day on which the calendar opens, 1 January 1989, which is the date
    // expected in the request below.
    QTest::keyClick(window, Qt::Key_Return);
    click(named(QStringLiteral("submitButton")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return state->hasLearner(); }, kStateWaitMs))
        << "the learner did not become current";
    EXPECT_EQ(state->learner()->id, "SRV-7");
    // Checked without a further wait: once the learner is current, the view has to be the home
    // shell already.
    EXPECT_EQ(state->view(), View::Home) << "the restored placement advice must spare the placement test";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server.requestsTo("GET", "/api/reference").size() > referencePulls; }, kStateWaitMs))
        << "the restored learner's synchronisation did not start";
    QQuickItem* snack = named(QStringLiteral("snackBar"));
    ASSERT_NE(snack, nullptr);
    // The message is a property of the item that holds the snack bar, not of the named item
    // itself.
    EXPECT_EQ(snack->parentItem()->property("message").toString(), t("restore.done"));
    const auto restoreRequests = server.requestsTo("POST", "/api/learners/restore");
    // Exactly one request: a second would mean that a single click on the button sent the form
    // twice.
    ASSERT_EQ(restoreRequests.size(), 1u);
    EXPECT_EQ(restoreRequests.front().json().value("phone", ""), "699000000");
    EXPECT_EQ(restoreRequests.front().json().value("birthDate", ""),
              birthDateIso(QDate(2024 - 35, 1, 1)).toStdString());

    sqlite::Connection db = openAppDatabase(dir.path().string(), "learning.db");
    LearningRepository repo(db);
    // The learner keeps the id given by the server, and the enrolment below is looked up under
    // that same id.
    EXPECT_EQ(repo.getCurrentLearner()->id, "SRV-7");
    EXPECT_EQ(repo.listAllAttempts().size(), 1u);
    EXPECT_EQ(repo.activeEnrollmentCourseIds("SRV-7"), std::set<std::string>{"c1"});
    // The advice comes from the separate placement reply and not from the restore reply, so this
    // shows that both were stored.
    const auto advice = PlacementStore(repo).adviceFor("c1");
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->recommendation, "passage-c2");
    const ProfileRegistry registry = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    ASSERT_TRUE(registry.active());
    // The restored account has to be the active profile as well as a registered one.
    EXPECT_EQ(registry.active()->id, registry.registered().front().id);
}

} // namespace
} // namespace quillora

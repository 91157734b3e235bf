/*
 * Builds a whole application state over a temporary data folder, with the server, platform and
 * clock replaced by objects a test controls. The network fakes created for the profiles share one
 * script by reference, so a test can change an outcome or open the gate while a run is in
 * progress. The state is created on the first call to app(), which is why files, assets and limits
 * are prepared before it. The helpers follow that order: a profile's database is filled, the
 * registry is written, then the state is started and its view awaited.
 */
#include "app/app_test_support.h"

#include "app/named_object.h"

#include "data/database.h"
#include "data/profile_registry.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace quillora::testing {

// The flag is raised before suspending, so a release() that comes while the coroutine sleeps finds
// a waiter to wake.
QCoro::Task<> Gate::wait()
{
    m_waiting = true;
    co_await qCoro(this, &Gate::released);
}

void Gate::release()
{
    // Lowers the flag before emitting, so a second release() before the waiter resumes emits
    // nothing.
    if (!std::exchange(m_waiting, false))
        return;
    emit released();
}

QCoro::Task<> FakeNetwork::synchronise()
{
    // Counted before any hang, so a test can see that a run has begun while it is still held at
    // the gate.
    ++m_script.syncCalls;
    // A script still set to Hang after the release ends as a failure, since the check below lets
    // only Succeed through.
    if (m_script.sync == NetworkScript::Outcome::Hang)
        co_await m_script.gate.wait();
    // A released run ends as the script says by then.
    if (m_script.sync != NetworkScript::Outcome::Succeed) {
        // Rethrowing leaves the stored exception in place, so later failing runs throw it again.
        if (m_script.failure)
            std::rethrow_exception(m_script.failure);
        throw std::runtime_error("server unreachable");
    }
    if (m_script.uploadPending) {
        // Ids of the three kinds go into one list, so a single markSynced() call covers them.
        const UnsyncedRecords unsynced = m_repository.getUnsynced();
        std::vector<std::string> ids;
        for (const auto& a : unsynced.attempts)
            ids.push_back(a.id);
        for (const auto& p : unsynced.progress)
            ids.push_back(p.id);
        for (const auto& s : unsynced.sessions)
            ids.push_back(s.id);
        m_repository.markSynced(ids);
    }
}

// The device and the server give the same scripted answer; they differ in what is counted and in
// the server's ability to hang. A hanging server question ends in an exception once released,
// never in an answer.
QCoro::Task<bool> FakeNetwork::globalPlacementDone(std::optional<Learner> learner, bool askServer)
{
    if (askServer) {
        ++m_script.serverPlacementCalls;
        if (m_script.serverPlacementHangs) {
            co_await m_script.gate.wait();
            throw std::runtime_error("server did not answer");
        }
    } else {
        // The device's answer reads the profile's database, as the real one does.
        (void)m_repository.getCurrentLearner();
    }
    // A missing learner gives false even when the script says the placement is done.
    co_return learner.has_value() && m_script.placementDone;
}

// sampleLearner() refers to the ids "minfi" and "centre", so they must change together.
std::map<std::string, std::string> smallSeed()
{
    return {
        {kReferenceSeedAsset,
         R"({"administrations":[{"id":"minfi","name":{"fr":"Ministère des Finances","en":"Ministry of Finance"},"version":1},)"
         R"({"id":"minpostel","name":{"fr":"Ministère des Postes","en":"Ministry of Posts"},"version":1}],)"
         R"("regions":[{"id":"centre","name":{"fr":"Centre","en":"Centre"},"version":1}]})"},
        {kCoursesSeedAsset, R"({"courses":[]})"},
    };
}

Learner sampleLearner(const std::string& id, const std::string& name, const std::string& phone)
{
    Learner learner;
    learner.id = id;
    learner.fullName = name;
    learner.phone = phone;
    learner.matricule = "M-" + id;
    learner.administrationId = "minfi";
    learner.regionId = "centre";
    learner.createdAt = "2024-05-01T08:00:00.000Z";
    return learner;
}

// The database is created and filled here but the registry is not touched: pass the returned
// profile to writeRegistry() to have it listed.
LearnerProfile createRegisteredProfile(const TempDir& dir, const Learner& learner, bool firstProfile)
{
    LearnerProfile profile = ProfileRegistry::newProfile();
    // The first profile's file has a fixed name, which must replace the generated one before the
    // database is opened.
    if (firstProfile)
        profile.dbFile = kFirstProfileDbFile;
    sqlite::Connection db = openAppDatabase(dir.path().string(), profile.dbFile);
    LearningRepository(db).saveLearner(learner);
    return profile.withLearner(learner, SystemClock::instance().now());
}

// Profiles are remembered before the active id is set, so that id can name one already listed.
void writeRegistry(const TempDir& dir, const std::vector<LearnerProfile>& profiles,
                   std::optional<std::string> active, std::optional<std::string> lang)
{
    ProfileRegistry registry(FileProfileStore::inFolder(dir.path().string()));
    for (const LearnerProfile& profile : profiles)
        registry.remember(profile);
    registry.setLang(std::move(lang));
    registry.setActive(std::move(active));
}

namespace {

// Keeps a reference to the fixture's flag and reads it at each load, so a test can make the
// registry fail and recover on the same storage.
class TestStorage final : public ProfileStorage {
public:
    TestStorage(const bool& registryUnreadable, std::string dataDir, AssetLoader assets,
                ProfileNetworkFactory network, const Clock& clock)
        : ProfileStorage(std::move(dataDir), std::move(assets), std::move(network), clock),
          m_registryUnreadable(registryUnreadable)
    {
    }
    ProfileRegistry loadRegistry() override
    {
        if (m_registryUnreadable)
            throw std::runtime_error("cannot read profils.json: input/output error");
        return ProfileStorage::loadRegistry();
    }

private:
    const bool& m_registryUnreadable;
};

} // namespace

AppStateTest::AppStateTest()
{
    // Assigned in the body, once the members declared after it are initialised. The lambdas look
    // up assets and script when called, so a derived fixture may still replace an asset in its own
    // constructor.
    storage = std::make_unique<TestStorage>(
        registryUnreadable, dir.path().string(),
        [this](const std::string& name) {
            const auto it = assets.find(name);
            if (it == assets.end())
                throw std::runtime_error("application asset missing: " + name);
            return it->second;
        },
        [this](LearningRepository& repository, const std::string&) {
            return std::make_unique<FakeNetwork>(network, repository);
        },
        clock);
}

AppStateTest::~AppStateTest()
{
    // Lets hanging runs end before the objects they reference go away.
    network.gate.release();
    // The state was given raw pointers to the storage, clock and platform fakes, so it is
    // destroyed while they still exist.
    m_app.reset();
}

AppState& AppStateTest::app()
{
    // A test that wants other limits must set them before the first call, because an existing
    // state is returned as it is.
    if (!m_app) {
        AppStateDeps deps;
        deps.storage = storage.get();
        deps.clock = &clock;
        deps.look = &look;
        deps.connectivity = &connectivity;
        deps.lifecycle = &lifecycle;
        deps.limits = limits;
        m_app = std::make_unique<AppState>(deps);
    }
    return *m_app;
}

bool AppStateTest::waitForView(AppState::View view, int timeoutMs)
{
    // qWaitFor() processes events between checks, which lets the state's asynchronous work
    // advance; it returns false on timeout.
    return QTest::qWaitFor([&] { return app().view() == view; }, timeoutMs);
}

void AppStateTest::startAndWaitFor(AppState::View view)
{
    app().start();
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(waitForView(view)) << "view is " << static_cast<int>(app().view()) << ", error "
                                   << app().startupError().toStdString();
}

void AppStateTest::registerLearner(const Learner& learner)
{
    repo().saveLearner(learner);
    app().onLearnerSaved(learner);
}

void AppStateTest::saveUnsyncedAttempt(const std::string& id)
{
    Attempt attempt;
    attempt.id = id;
    // Without a learner the attempt goes to the default id of sampleLearner().
    attempt.learnerId = app().learner() ? app().learner()->id : "learner-1";
    attempt.quizId = "quiz-1";
    attempt.score = 1;
    attempt.maxScore = 2;
    attempt.percentage = 50;
    attempt.startedAt = "2024-05-17T08:00:00.000Z";
    attempt.finishedAt = "2024-05-17T08:05:00.000Z";
    repo().saveAttempt(attempt);
}

void AppStateTest::startRegisteredHome()
{
    // Database, registry and placement answer are all in place before the start, so the state goes
    // to Home.
    const LearnerProfile profile = createRegisteredProfile(dir, sampleLearner());
    writeRegistry(dir, {profile}, profile.id);
    network.placementDone = true;
    startAndWaitFor(AppState::View::Home);
}

QQuickWindow* loadMainWindow(AppState& app, std::unique_ptr<QQmlApplicationEngine>& engine)
{
    // Set before loading, so QML evaluated during the load already finds the state.
    AppState::setInstance(&app);
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->load(QUrl(QStringLiteral("qrc:/Quillora/Main.qml")));
    // With no root object, value(0) gives null and the cast passes it on.
    return qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
}

bool AppStateTest::fileExists(const std::string& name) const
{
    return std::filesystem::exists(dir.file(name));
}

QObject* findNamedObject(QQuickItem* from, const QString& name, bool visibleOnly)
{
    // Qualified, since the bare name would find this very function and recurse.
    return quillora::findNamedObject(from, name, visibleOnly);
}

} // namespace quillora::testing

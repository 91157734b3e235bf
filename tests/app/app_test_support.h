#pragma once

#include "app/app_lifecycle.h"
#include "app/connectivity_monitor.h"
#include "app/app_state.h"
#include "app/platform_look.h"
#include "session/profile_session.h"
#include "logic/clock.h"
#include "support/temp_dir.h"
#include "support/state_wait.h"

#include <QCoro/QCoroSignal>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace quillora::testing {

// Holds runs hanging, as a server that never answers would, until released. Releases only while
// someone waits: a second emission queued before the first is delivered would resume an awaiter
// that no longer exists.
class Gate : public QObject {
    Q_OBJECT
public:
    QCoro::Task<> wait();
    void release();

signals:
    void released();

private:
    bool m_waiting = false;
};

// How the fake server side of every profile behaves, and what it was asked.
struct NetworkScript {
    // A hanging run waits for the gate, then ends as `sync` says at that moment.
    enum class Outcome { Succeed, Fail, Hang };
    Outcome sync = Outcome::Fail;
    // What a failing run throws; a plain error when none.
    std::exception_ptr failure;
    // Marks every unsynced record synced, as a successful upload would.
    bool uploadPending = true;
    int syncCalls = 0;
    bool placementDone = false;
    bool serverPlacementHangs = false;
    int serverPlacementCalls = 0;
    Gate gate;
    // Set by the scheduler: the server answered one of the screens' own requests.
    std::function<void()> serverReached;
    void reportServerReached()
    {
        if (serverReached)
            serverReached();
    }
    // The server client the screens' own calls use (downloads); none by default.
    ApiClient* api = nullptr;
};

class FakeNetwork final : public ProfileNetwork {
public:
    FakeNetwork(NetworkScript& script, LearningRepository& repository)
        : m_script(script), m_repository(repository)
    {
    }

    QCoro::Task<> synchronise() override;
    QCoro::Task<bool> globalPlacementDone(std::optional<Learner> learner, bool askServer) override;
    void stop() override { m_script.gate.release(); }
    ApiClient* api() override { return m_script.api; }
    void setServerReached(std::function<void()> reached) override { m_script.serverReached = std::move(reached); }

private:
    NetworkScript& m_script;
    LearningRepository& m_repository;
};

class FakeLook final : public PlatformLook {
    Q_OBJECT
public:
    QString lang = QStringLiteral("fr");
    bool dark = false;
    QString localeLanguage() const override { return lang; }
    bool systemDark() const override { return dark; }
};

class FakeConnectivity final : public ConnectivityMonitor {
    Q_OBJECT
public:
    bool connected() const override { return true; }
    void report(bool connected) { emit connectivityChanged(connected); }
};

class FakeLifecycle final : public AppLifecycle {
    Q_OBJECT
public:
    void resume() { emit resumed(); }
};

// The object called `name` in the visual tree under `from`: an item, or a plain object that an
// item holds (a view model). With `visibleOnly`, hidden branches are skipped, as a user sees them.
QObject* findNamedObject(QQuickItem* from, const QString& name, bool visibleOnly);

// The application's window over the root state, loaded as the executable loads it; null when
// the interface fails to load. The engine is the caller's, to be released before the state.
QQuickWindow* loadMainWindow(AppState& app, std::unique_ptr<QQmlApplicationEngine>& engine);

// Seed assets small enough to read: two administrations, one region, no course.
std::map<std::string, std::string> smallSeed();

Learner sampleLearner(const std::string& id = "learner-1", const std::string& name = "Awa Ngono",
                      const std::string& phone = "+237 699 00 11 22");

// A profile whose database holds the given learner, not yet listed in any registry.
LearnerProfile createRegisteredProfile(const TempDir& dir, const Learner& learner, bool firstProfile = false);

// Writes "profils.json" listing the given profiles (each with a learner's name), none active.
void writeRegistry(const TempDir& dir, const std::vector<LearnerProfile>& profiles,
                   std::optional<std::string> active = std::nullopt,
                   std::optional<std::string> lang = std::nullopt);

// A root state over a real data folder, with a fake server, platform and clock.
class AppStateTest : public ::testing::Test {
protected:
    AppStateTest();
    ~AppStateTest() override;

    AppState& app();
    void startAndWaitFor(AppState::View view);
    bool waitForView(AppState::View view, int timeoutMs = kStateWaitMs);
    LearningRepository& repo() { return app().session()->repository(); }
    // Registers a learner in the open profile as the registration screen does.
    void registerLearner(const Learner& learner);
    // Saves an unsynced attempt, as the quiz screen does.
    void saveUnsyncedAttempt(const std::string& id);
    bool fileExists(const std::string& name) const;
    // Opens a profile whose learner has taken the global placement test: the home shell shows.
    void startRegisteredHome();

    TempDir dir;
    std::map<std::string, std::string> assets = smallSeed();
    NetworkScript network;
    FakeLook look;
    FakeConnectivity connectivity;
    FakeLifecycle lifecycle;
    ManualClock clock{
        TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9}}};
    SchedulingLimits limits{std::chrono::milliseconds(300), std::chrono::milliseconds(200),
                            std::chrono::milliseconds(300), std::chrono::milliseconds(50)};
    std::unique_ptr<ProfileStorage> storage;
    // Makes reading the registry fail, as an unreadable file would.
    bool registryUnreadable = false;

private:
    std::unique_ptr<AppState> m_app;
};

} // namespace quillora::testing

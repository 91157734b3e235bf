#pragma once

#include "api/api_client.h"
#include "app/app_lifecycle.h"
#include "app/settings_controller.h"
#include "app/speech_engine.h"
#include "data/database.h"
#include "data/learning_repository.h"
#include "data/placement_store.h"
#include "logic/clock.h"
#include "screens/common/screen_services.h"
#include "sync/resource_downloads.h"
#include "support/temp_dir.h"

#include <QCoro/QCoroTimer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// One fake for each seam of the screens' services; TestServices (screen_services_fixture.h)
// puts them together. Each records what it was asked and answers what the test sets.
namespace quillora::testing {

// A speech engine that lists the voices it is given, records what it was asked to say and
// reports the states a real engine would.
class FakeSpeechEngine final : public SpeechEngine {
public:
    struct Said {
        QString text;
        QString lang;
        Voice voice;
        double rate = 0;
        double pitch = 0;
    };

    bool working = true;
    std::vector<Voice> offered;
    std::vector<Said> said;
    int stops = 0;

    bool available() override { return working; }
    std::vector<Voice> voices() override { return offered; }
    void say(const QString& text, const QString& lang, const Voice& voice, double rate, double pitch) override
    {
        said.push_back({text, lang, voice, rate, pitch});
        report(State::Speaking);
    }
    void stop() override
    {
        ++stops;
        report(State::Ready);
    }
    State state() const override { return m_state; }
    void report(State state)
    {
        m_state = state;
        emit stateChanged(state);
    }

private:
    State m_state = State::Ready;
};

// A profile database in a temporary folder, with a clock fixed at 17 May 2024, 09:00.
struct TestProfile {
    TestProfile()
        : db(openAppDatabase(dir.path().string(), "learning.db")),
          manualClock(
              TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9}}),
          repo(db, manualClock)
    {
    }

    TempDir dir;
    sqlite::Connection db;
    ManualClock manualClock;
    LearningRepository repo;
    // False: the profile has closed, its repository and backups are no longer handed out.
    bool profileOpen = true;
};

// The learning records of the test's profile; the placement test is read from `placementFile`.
class FakeLearningData : public virtual LearningData {
public:
    explicit FakeLearningData(TestProfile& profile) : m_profile(profile) {}

    LearningRepository* repository() override { return m_profile.profileOpen ? &m_profile.repo : nullptr; }
    std::optional<Learner> currentLearner() override { return m_profile.repo.getCurrentLearner(); }
    std::string newId() override { return "learner-" + std::to_string(++idCount); }
    std::vector<PlacementSectionData> placementSections() override
    {
        return loadPlacementSections([this](const std::string&) { return placementFile; });
    }
    std::optional<PlacementSectionData> placementSection(const std::string& courseId) override
    {
        return loadPlacementSection([this](const std::string&) { return placementFile; }, courseId);
    }

    std::string placementFile = R"({"sections": []})";
    int idCount = 0;

private:
    TestProfile& m_profile;
};

class FakeSettingsAccess : public virtual SettingsAccess {
public:
    SettingsController* settings() override { return &settingsController; }
    ReadAloudSettings readAloudSettings() const override { return readAloud; }

    SettingsController settingsController{nullptr};
    ReadAloudSettings readAloud;
};

// The speech engine, none when speechAvailable is false, and a life cycle the test drives.
class FakeSpeechAndLifecycle : public virtual SpeechAndLifecycle {
public:
    SpeechEngine* speech() override { return speechAvailable ? &speechEngine : nullptr; }
    AppLifecycle* lifecycle() override { return &appLifecycle; }

    FakeSpeechEngine speechEngine;
    bool speechAvailable = true;
    AppLifecycle appLifecycle;
};

// A server whose lookups the test scripts, and `api` (none: the server cannot be reached) for
// the rest; downloaded files go to the profile's folder.
class FakeServerAccess : public virtual ServerAccess {
public:
    explicit FakeServerAccess(TestProfile& profile) : m_profile(profile) {}

    bool online() override { return networkUp; }

    QCoro::Task<AccountLookup> lookUpAccount(std::string birthDate, std::string phone) override
    {
        lookups.emplace_back(birthDate, phone);
        co_await QCoro::sleepFor(serverDelay);
        // Whoever awaited the answer resumes within this same call.
        ++answersGiven;
        co_return serverAnswer;
    }
    QCoro::Task<> recoverPlacementAdvice(std::string learnerId) override
    {
        placementRecoveredFor.push_back(learnerId);
        co_await QCoro::sleepFor(serverDelay);
    }
    QCoro::Task<bool> deleteLearner(std::string learnerId, std::string matricule, std::string phone) override
    {
        if (!api)
            throw std::runtime_error("no server");
        co_return co_await api->deleteLearner(std::move(learnerId), std::move(matricule), std::move(phone));
    }
    QCoro::Task<QByteArray> downloadCertificate(CertificateRequest request) override
    {
        if (!api)
            throw std::runtime_error("no server");
        co_return co_await api->downloadCertificate(std::move(request));
    }

    ApiClient* downloadClient() override { return api.get(); }
    ResourceDownloads* resourceDownloads() override
    {
        if (!api)
            return nullptr;
        if (!downloads)
            downloads = std::make_unique<ResourceDownloads>(m_profile.repo, *api, m_profile.db.path());
        return downloads.get();
    }

    bool openUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return launcherWorks;
    }

    bool networkUp = true;
    std::chrono::milliseconds serverDelay{5};
    AccountLookup serverAnswer{AccountLookup::Status::NotFound, std::nullopt};
    std::vector<std::pair<std::string, std::string>> lookups; // (birth date, phone)
    int answersGiven = 0;
    std::vector<std::string> placementRecoveredFor;
    std::unique_ptr<ApiClient> api;
    // Over `api`, created on first use; goes before it.
    std::unique_ptr<ResourceDownloads> downloads;
    bool launcherWorks = true;
    std::vector<QUrl> opened;

private:
    TestProfile& m_profile;
};

// The backups listed are those the test puts in `backupList`; a failure the test sets is thrown.
class FakeProfileFiles : public virtual ProfileFiles {
public:
    explicit FakeProfileFiles(const TestProfile& profile) : m_profile(profile) {}

    std::vector<BackupEntry> profileBackups() override
    {
        return m_profile.profileOpen ? backupList : std::vector<BackupEntry>{};
    }
    BackupEntry restoreBackup(std::string name) override
    {
        if (transferFailure)
            std::rethrow_exception(transferFailure);
        restored.push_back(name);
        for (const BackupEntry& entry : backupList)
            if (entry.name == name)
                return entry;
        throw std::invalid_argument("no backup named " + name);
    }
    std::string exportProfile(std::string folder) override
    {
        if (transferFailure)
            std::rethrow_exception(transferFailure);
        exportedTo.push_back(folder);
        return folder + "/Awa-Diallo-2024-05-17.quillora";
    }
    ImportResult importProfile(std::string file) override
    {
        if (transferFailure)
            std::rethrow_exception(transferFailure);
        imported.push_back(file);
        return importAnswer;
    }

    std::vector<BackupEntry> backupList;
    std::exception_ptr transferFailure;
    std::vector<std::string> restored;
    std::vector<std::string> exportedTo;
    std::vector<std::string> imported;
    ImportResult importAnswer;

private:
    const TestProfile& m_profile;
};

// The state the test sets; runs end at once with `syncSucceeds`. Changes are told by emitting
// `syncEvents`' signals.
class FakeSyncControl : public virtual SyncControl {
public:
    int pendingCount() override { return pending; }
    void refreshPending() override { ++pendingRefreshes; }
    SyncState syncState() override
    {
        SyncState state = sync;
        state.pending = pending;
        return state;
    }
    QCoro::Task<bool> syncNow() override
    {
        ++syncRuns;
        co_return syncSucceeds;
    }
    SyncSignals& syncSignals() override { return syncEvents; }

    int pending = 0;
    int pendingRefreshes = 0;
    SyncState sync; // its `pending` is `pending`'s
    bool syncSucceeds = true;
    int syncRuns = 0;
    SyncSignals syncEvents;
};

// A root state that records what it was told; the recovery notice shows `recovery` and goes
// when acknowledged, as the root state's does.
class FakeSessionFlow : public virtual SessionFlow {
public:
    void onLearnerSaved(const Learner& learner) override { registered.push_back(learner); }
    void onPlacementDone() override { ++placementDone; }
    void logout() override { ++logouts; }
    void onAccountDeleted() override { ++accountsDeleted; }

    std::vector<LearnerProfile> profiles() override { return profileList; }
    void openProfile(const LearnerProfile& profile) override { profilesOpened.push_back(profile); }
    void addLearner() override { ++learnersAdded; }

    std::optional<BackupRecovery> backupRecovery() override { return recovery; }
    void acknowledgeRecovery() override
    {
        recovery.reset();
        emit sessionEvents.recoveryChanged();
    }

    SessionSignals& sessionSignals() override { return sessionEvents; }

    std::vector<Learner> registered;
    int placementDone = 0;
    int logouts = 0;
    int accountsDeleted = 0;
    std::vector<LearnerProfile> profileList;
    std::vector<LearnerProfile> profilesOpened;
    int learnersAdded = 0;
    std::optional<BackupRecovery> recovery;
    SessionSignals sessionEvents;
};

} // namespace quillora::testing

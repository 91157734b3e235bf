#pragma once

#include "app/app_lifecycle.h"
#include "data/database.h"
#include "data/learning_repository.h"
#include "api/api_client.h"
#include "app/settings_controller.h"
#include "app/speech_engine.h"
#include "data/placement_store.h"
#include "logic/clock.h"
#include "screens/common/screen_services.h"
#include "sync/resource_downloads.h"
#include "support/temp_dir.h"

#include <QCoro/QCoroTimer>
#include <QMap>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// The services of the account screens over a real profile database in a temporary folder, with
// a server whose answers the test scripts and a root state that records what it was told.
class TestServices final : public ScreenServices {
public:
    TestServices()
        : db(openAppDatabase(dir.path().string(), "learning.db")),
          manualClock(
              TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9}}),
          repo(db, manualClock)
    {
    }

    LearningRepository* repository() override { return profileOpen ? &repo : nullptr; }
    std::optional<Learner> currentLearner() override { return repo.getCurrentLearner(); }
    void onLearnerSaved(const Learner& learner) override { registered.push_back(learner); }
    void onPlacementDone() override { ++placementDone; }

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

    std::vector<PlacementSectionData> placementSections() override
    {
        return loadPlacementSections([this](const std::string&) { return placementFile; });
    }

    // Keys stand for texts, with the language in front when it is English, so that tests see
    // which language a text was asked in.
    QString text(const QString& lang, const QString& key) const override
    {
        const QString text = texts.value(key, key);
        return lang == QLatin1String("en") ? QStringLiteral("en:") + text : text;
    }

    const Clock& clock() const override { return manualClock; }
    std::string newId() override { return "learner-" + std::to_string(++idCount); }

    // Lessons
    SpeechEngine* speech() override { return speechAvailable ? &speechEngine : nullptr; }
    AppLifecycle* lifecycle() override { return &appLifecycle; }
    ReadAloudSettings readAloudSettings() const override { return readAloud; }
    void refreshPending() override { ++pendingRefreshes; }

    // Account screen
    SettingsController* settings() override { return &settingsController; }
    int pendingCount() override { return pending; }
    void logout() override { ++logouts; }
    void onAccountDeleted() override { ++accountsDeleted; }
    QCoro::Task<bool> deleteLearner(std::string learnerId, std::string matricule, std::string phone) override
    {
        if (!api)
            throw std::runtime_error("no server");
        co_return co_await api->deleteLearner(std::move(learnerId), std::move(matricule), std::move(phone));
    }
    bool openUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return launcherWorks;
    }

    // Catalogue
    std::optional<PlacementSectionData> placementSection(const std::string& courseId) override
    {
        return loadPlacementSection([this](const std::string&) { return placementFile; }, courseId);
    }

    // Quizzes, certificates and resources
    bool online() override { return networkUp; }

    // Quiz page and certificates
    QCoro::Task<QByteArray> downloadCertificate(CertificateRequest request) override
    {
        if (!api)
            throw std::runtime_error("no server");
        co_return co_await api->downloadCertificate(std::move(request));
    }

    // Resources screen: downloads go to `api` (none: no server), files to the temporary folder.
    ApiClient* downloadClient() override { return api.get(); }
    ResourceDownloads* resourceDownloads() override
    {
        if (!api)
            return nullptr;
        if (!downloads)
            downloads = std::make_unique<ResourceDownloads>(repo, *api, db.path());
        return downloads.get();
    }

    // Backups and profile files: the backups listed are those the test puts in `backupList`;
    // a failure the test sets is thrown.
    std::vector<BackupEntry> profileBackups() override { return profileOpen ? backupList : std::vector<BackupEntry>{}; }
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

    void addReferenceLists()
    {
        auto administration = [](std::string id, std::string fr, std::string en,
                                 std::optional<LocalizedText> group) {
            return Administration{std::move(id), {std::move(fr), std::move(en)}, std::move(group), 1};
        };
        const LocalizedText ministries{"Ministères", "Ministries"};
        repo.upsertReference(
            {administration("minfi", "Ministère des Finances", "Ministry of Finance", ministries),
             administration("mairie", "Mairie de Yaoundé", "Yaoundé city hall", std::nullopt),
             administration("minsante", "Ministère de la Santé", "Ministry of Health", ministries)},
            {Region{"centre", {"Centre", "Centre"}, 1}, Region{"littoral", {"Littoral", "Littoral"}, 1}});
    }

    static AccountLookup found(std::string fullName)
    {
        RestoredAccount account;
        account.learner.id = "server-learner";
        account.learner.fullName = std::move(fullName);
        account.learner.phone = "699000000";
        account.learner.matricule = "M-77";
        account.learner.administrationId = "minfi";
        account.learner.regionId = "centre";
        account.learner.createdAt = "2023-09-01T08:00:00.000Z";
        account.learner.birthDate = "1990-03-05";
        return {AccountLookup::Status::Found, std::move(account)};
    }

    TempDir dir;
    sqlite::Connection db;
    ManualClock manualClock;
    LearningRepository repo;

    // Texts that differ from their key, for placeholders.
    QMap<QString, QString> texts;
    bool profileOpen = true;
    std::string placementFile = R"({"sections": []})";
    std::chrono::milliseconds serverDelay{5};
    AccountLookup serverAnswer{AccountLookup::Status::NotFound, std::nullopt};
    std::vector<std::pair<std::string, std::string>> lookups; // (birth date, phone)
    int answersGiven = 0;
    std::vector<std::string> placementRecoveredFor;
    std::vector<Learner> registered;
    int placementDone = 0;
    int idCount = 0;

    // Lessons and account screen: the speech engine, none when speechAvailable is false.
    FakeSpeechEngine speechEngine;
    bool speechAvailable = true;
    AppLifecycle appLifecycle;
    ReadAloudSettings readAloud;
    int pendingRefreshes = 0;

    // Account screen
    SettingsController settingsController{nullptr};
    std::unique_ptr<ApiClient> api; // none: the server cannot be reached
    // Over `api`, created on first use; goes before it.
    std::unique_ptr<ResourceDownloads> downloads;
    bool launcherWorks = true;
    std::vector<QUrl> opened;
    int pending = 0;
    int logouts = 0;
    int accountsDeleted = 0;

    // Quizzes, certificates and resources
    bool networkUp = true;

    // Backups and profile files
    std::vector<BackupEntry> backupList;
    std::exception_ptr transferFailure;
    std::vector<std::string> restored;
    std::vector<std::string> exportedTo;
    std::vector<std::string> imported;
    ImportResult importAnswer;
};

} // namespace quillora::testing

/*
 * Connects the screens to the root state and to the session that was open when the services were
 * made. Calls about that profile first ask stillOpen(), which stays false once the root state has
 * announced a session change; they then return null, empty or zero, do nothing, or throw. Calls
 * about the application as a whole, such as synchronising or listing profiles, need only the root
 * state. Changes travel the other way through two signal objects held here, which repeat the root
 * state's and the scheduler's signals.
 */
#include "screens/common/app_scope_services.h"

#include "app/app_assets.h"
#include "app/app_state.h"
#include "app/interface_strings.h"
#include "app/url_launcher.h"
#include "data/placement_store.h"
#include "logic/ids.h"
#include "screens/common/account_lookup.h"
#include "sync/placement_sync.h"

#include <QPointer>

#include <chrono>

#include <stdexcept>
#include <utility>

namespace quillora {

namespace {

class AppScopeServices final : public ScreenServices {
public:
    explicit AppScopeServices(AppState& app)
        : m_app(&app), m_session(app.sharedSession()), m_replaced(std::make_shared<bool>(false))
    {
        // Another profile opening (or this one closing) ends what these services may touch.
        m_watch = QObject::connect(&app, &AppState::sessionChanged, &app,
                                   [replaced = m_replaced] { *replaced = true; });
        // Runs in the constructor's body, when the signal objects declared last among the members
        // already exist to be connected.
        followRootState(app);
    }
    // The watch has the root state as its context object, so without this it would last as long as
    // that state. The forwarding connections need no such step: they end with their receivers,
    // which are members here.
    ~AppScopeServices() override { QObject::disconnect(m_watch); }

    LearningRepository* repository() override { return stillOpen() ? &m_session->repository() : nullptr; }
    QThreadPool* backgroundReads() override { return stillOpen() ? &m_session->backgroundReads() : nullptr; }

    std::optional<Learner> currentLearner() override { return stillOpen() ? m_app->learner() : std::nullopt; }

    void onLearnerSaved(const Learner& learner) override
    {
        if (stillOpen())
            m_app->onLearnerSaved(learner);
    }

    void onPlacementDone() override
    {
        if (stillOpen())
            m_app->onPlacementDone();
    }

    QCoro::Task<AccountLookup> lookUpAccount(std::string birthDate, std::string phone) override
    {
        // Null when the profile is closed and also when an open profile has no server; both give
        // the default AccountLookup rather than an exception.
        ApiClient* api = stillOpen() ? m_session->network().api() : nullptr;
        if (!api)
            co_return AccountLookup{};
        co_return co_await quillora::lookUpAccount(*api, std::move(birthDate), std::move(phone));
    }

    QCoro::Task<> recoverPlacementAdvice(std::string learnerId) override
    {
        ApiClient* api = stillOpen() ? m_session->network().api() : nullptr;
        // The repository and the client are reached through the session, which m_session keeps
        // alive only as long as these services. A caller must therefore hold the services until
        // the task ends.
        if (api)
            co_await quillora::recoverPlacementAdvice(m_session->repository(), *api, learnerId);
    }

    std::vector<PlacementSectionData> placementSections() override
    {
        return loadPlacementSections(readAppAsset);
    }

    QString text(const QString& lang, const QString& key) const override
    {
        return InterfaceStrings::text(lang, key);
    }

    // A reference cannot be null, so the system clock stands in once the root state is gone.
    const Clock& clock() const override { return m_app ? m_app->clock() : SystemClock::instance(); }
    std::string newId() override { return quillora::newId(); }

    SpeechEngine* speech() override { return m_app ? m_app->speech() : nullptr; }
    AppLifecycle* lifecycle() override { return m_app ? m_app->lifecycle() : nullptr; }
    ReadAloudSettings readAloudSettings() const override
    {
        if (!m_app)
            return {};
        const UiSettings& values = m_app->settings()->values();
        return {values.ttsVoice, values.ttsRate};
    }

    std::optional<PlacementSectionData> placementSection(const std::string& courseId) override
    {
        return loadPlacementSection(readAppAsset, courseId);
    }


    SettingsController* settings() override { return m_app ? m_app->settings() : nullptr; }


    void refreshPending() override
    {
        if (stillOpen())
            m_app->sync()->refreshPending();
    }

    // Drops to zero when this profile closes, whereas the count in syncState() is the scheduler's
    // own and does not depend on the profile.
    int pendingCount() override { return stillOpen() ? m_app->sync()->pending() : 0; }

    // The synchronisation and the picker's profiles belong to the root state: they do not depend
    // on the profile open when the screen was created.
    SyncState syncState() override
    {
        if (!m_app)
            return {};
        // The const overload of sync() gives a reference, the other one a pointer; as_const
        // selects the first.
        const SyncScheduler& sync = std::as_const(*m_app).sync();
        // The values are matched to SyncState by position, so a change of order there must be
        // repeated here.
        return {sync.running(), sync.pending(), sync.lastSyncTime().has_value(), sync.failureKey(), sync.nextTryAt()};
    }

    QCoro::Task<bool> syncNow() override
    {
        if (!m_app)
            co_return false;
        // The local keeps the run alive across the wait. After it only `run` is read, not m_app,
        // because the root state may be gone by then.
        const auto run = m_app->sync()->doSync();
        co_await run->settledWithin(std::chrono::milliseconds(-1));
        co_return run->value();
    }

    SyncSignals& syncSignals() override { return m_syncSignals; }

    std::vector<LearnerProfile> profiles() override { return m_app ? m_app->profiles() : std::vector<LearnerProfile>{}; }

    void openProfile(const LearnerProfile& profile) override
    {
        if (m_app)
            m_app->openProfile(profile);
    }

    void addLearner() override
    {
        if (m_app)
            m_app->addLearner();
    }

    std::optional<BackupRecovery> backupRecovery() override
    {
        // Testing restoredFrom() first is what allows the dereference below; when it is empty
        // there is no recovery to report.
        if (!m_app || !m_app->restoredFrom())
            return std::nullopt;
        return BackupRecovery{*m_app->restoredFrom(), m_app->restoredAfterDamage()};
    }

    void acknowledgeRecovery() override
    {
        if (m_app)
            m_app->acknowledgeRecovery();
    }

    SessionSignals& sessionSignals() override { return m_sessionSignals; }

    void logout() override
    {
        // A late call from a screen of an earlier profile is dropped here, so it cannot log out
        // the profile that is open now.
        if (stillOpen())
            m_app->logout();
    }

    void onAccountDeleted() override
    {
        // The same guard matters after a deletion request: if another profile opened while it ran,
        // the root state must not take the news as being about that one.
        if (stillOpen())
            m_app->onAccountDeleted();
    }

    QCoro::Task<bool> deleteLearner(std::string learnerId, std::string matricule, std::string phone) override
    {
        // Since this is a coroutine, the exception below reaches the caller when it awaits the
        // task, not at the call itself.
        ApiClient* api = stillOpen() ? m_session->network().api() : nullptr;
        if (!api)
            throw std::runtime_error("this profile talks to no server");
        // The session stays alive while the request runs, whatever the screen does meanwhile.
        const std::shared_ptr<ProfileSession> session = m_session;
        co_return co_await api->deleteLearner(std::move(learnerId), std::move(matricule), std::move(phone));
    }

    bool openUrl(const QUrl& url) override { return UrlLauncher().open(url); }

    bool online() override { return m_app && m_app->sync()->online(); }

    // Quiz page and certificates
    QCoro::Task<QByteArray> downloadCertificate(CertificateRequest request) override
    {
        ApiClient* api = stillOpen() ? m_session->network().api() : nullptr;
        if (!api)
            throw std::runtime_error("this profile talks to no server");
        // The session stays alive while the request runs, whatever the screen does meanwhile.
        const std::shared_ptr<ProfileSession> session = m_session;
        co_return co_await api->downloadCertificate(std::move(request));
    }

    // Resources screen
    ApiClient* downloadClient() override { return stillOpen() ? m_session->network().api() : nullptr; }
    ResourceDownloads* resourceDownloads() override { return stillOpen() ? m_session->resourceDownloads() : nullptr; }

    std::vector<BackupEntry> profileBackups() override
    {
        // An empty list can mean no backups or a closed profile; the caller cannot tell the two
        // apart from the result.
        return stillOpen() ? m_app->backups() : std::vector<BackupEntry>{};
    }

    BackupEntry restoreBackup(std::string name) override
    {
        // Unlike the listing, this fails loudly on a closed profile, so a caller must be ready to
        // catch.
        if (!stillOpen())
            throw std::logic_error("the profile is no longer open");
        // If the root state changes session during the restore, these services stay replaced
        // afterwards, even when the same learner's profile opens again.
        return m_app->restoreBackup(name);
    }

    std::string exportProfile(std::string folder) override
    {
        if (!stillOpen())
            throw std::logic_error("the profile is no longer open");
        return m_app->exportProfile(folder);
    }

    // The picker's: no profile is open, so it does not depend on one.
    ImportResult importProfile(std::string file) override
    {
        if (!m_app)
            throw std::logic_error("the application is closing");
        return m_app->importProfile(file);
    }

private:
    // The screens follow the root state's changes through these services' signals.
    void followRootState(AppState& app)
    {
        // Signals are connected straight to signals, so a screen can listen here without knowing
        // the root state.
        QObject::connect(&app, &AppState::profilesChanged, &m_sessionSignals, &SessionSignals::profilesChanged);
        QObject::connect(&app, &AppState::profileClosing, &m_sessionSignals, &SessionSignals::profileClosing);
        QObject::connect(&app, &AppState::recoveryChanged, &m_sessionSignals, &SessionSignals::recoveryChanged);
        QObject::connect(&app, &AppState::backupsChanged, &m_sessionSignals, &SessionSignals::backupsChanged);
        SyncScheduler* sync = app.sync();
        QObject::connect(sync, &SyncScheduler::pendingChanged, &m_syncSignals, &SyncSignals::pendingChanged);
        QObject::connect(sync, &SyncScheduler::runningChanged, &m_syncSignals, &SyncSignals::runningChanged);
        QObject::connect(sync, &SyncScheduler::outcomeChanged, &m_syncSignals, &SyncSignals::outcomeChanged);
        QObject::connect(sync, &SyncScheduler::lastSyncAtChanged, &m_syncSignals, &SyncSignals::lastSyncAtChanged);
    }

    // The null tests come first because the later ones dereference. Example: services made for
    // profile A see profile B open; m_app is still valid, but sessionChanged has set the flag, so
    // the answer is false and B's data never reaches A's screen. With no session at creation the
    // answer is false from the start, while the calls that need only the root state still work.
    bool stillOpen() const { return m_app && m_session && !*m_replaced && m_session->isOpen(); }

    // Becomes null by itself when the root state is destroyed, hence the tests before its use.
    QPointer<AppState> m_app;
    // Held so that a call still running when the profile closes finds its objects closed, not gone.
    std::shared_ptr<ProfileSession> m_session;
    // Shared with the lambda connected in the constructor, which captures this flag and not
    // `this`. It goes from false to true and is not set back.
    std::shared_ptr<bool> m_replaced;
    QMetaObject::Connection m_watch;
    SyncSignals m_syncSignals;
    SessionSignals m_sessionSignals;
};

} // namespace

std::shared_ptr<ScreenServices> makeAppScopeServices(AppState& app)
{
    return std::make_shared<AppScopeServices>(app);
}

} // namespace quillora

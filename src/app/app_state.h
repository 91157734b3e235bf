#pragma once

#include "app/settings_controller.h"
#include "app/sync_scheduler.h"
#include "logic/clock.h"
#include "logic/start_screen.h"
#include "session/profile_session.h"
#include "session/profile_transfer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace quillora {

class AppLifecycle;
class ConnectivityMonitor;
class PlatformLook;
class SpeechEngine;

// Time limits of the root state's waits; tests shorten them.
struct SchedulingLimits {
    std::chrono::milliseconds firstSync{20'000};
    std::chrono::milliseconds placementStatus{8'000};
    std::chrono::milliseconds logoutSync{15'000};
    std::chrono::milliseconds autoSyncDebounce{3'000};
    std::vector<std::chrono::milliseconds> syncRetryDelays = SyncScheduler::defaultRetryDelays();
};

struct AppStateDeps {
    ProfileStorage* storage = nullptr;
    const Clock* clock = nullptr; // the system clock when not given
    PlatformLook* look = nullptr;
    ConnectivityMonitor* connectivity = nullptr;
    AppLifecycle* lifecycle = nullptr;
    SpeechEngine* speech = nullptr; // none: reading aloud is unavailable
    SchedulingLimits limits;
};

// The root of the application: owns the device's profile registry and the one open profile with
// its life cycle (opening, closing, logout, account changes), its settings and its
// synchronisation schedule, and tells which screen lies under the navigation stack. QML reaches
// it as the singleton AppScope.
class AppState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppScope)
    QML_SINGLETON

    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    Q_PROPERTY(quillora::SettingsController* settings READ settings CONSTANT)
    Q_PROPERTY(quillora::SyncScheduler* sync READ sync CONSTANT)
    // The interface language, the one setting nearly every binding follows.
    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)
    Q_PROPERTY(bool globalPlacementDone READ globalPlacementDone NOTIFY globalPlacementDoneChanged)
    Q_PROPERTY(bool hasLearner READ hasLearner NOTIFY learnerChanged)
    Q_PROPERTY(QString learnerName READ learnerName NOTIFY learnerChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool pickingProfile READ pickingProfile NOTIFY pickingProfileChanged)
    // The technical detail of a failed opening, for the support log; the learner reads the message
    // of `startupErrorKey` in the interface language instead.
    Q_PROPERTY(QString startupError READ startupError NOTIFY startupErrorChanged)
    Q_PROPERTY(QString startupErrorKey READ startupErrorKey NOTIFY startupErrorChanged)
    Q_PROPERTY(bool hasRegisteredProfiles READ hasRegisteredProfiles NOTIFY profilesChanged)
    // The open profile's database was replaced by a backup (found damaged at the opening, or on
    // the learner's request); true until the learner has read the notice.
    Q_PROPERTY(bool restoredFromBackup READ restoredFromBackup NOTIFY recoveryChanged)

public:
    // The screen under the navigation stack.
    enum class View { Splash, StartupError, ProfilePicker, Welcome, GlobalPlacement, Home };
    Q_ENUM(View)

    explicit AppState(AppStateDeps deps, QObject* parent = nullptr);
    ~AppState() override;

    // The instance QML sees; set by the entry point before the engine loads anything.
    static void setInstance(AppState* state);
    static AppState* instance();
    static AppState* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Takes the language from the platform, loads the registry and starts opening a profile: its
    // database is opened on a thread of its own while the interface loads, and the opening ends
    // when QML first asks for this state, or from the event loop if it never does.
    void start();

    View view() const { return m_view; }
    SettingsController* settings() { return &m_settings; }
    const SettingsController& settings() const { return m_settings; }
    SyncScheduler* sync() { return &m_sync; }
    const SyncScheduler& sync() const { return m_sync; }
    const Clock& clock() const { return *m_deps.clock; }
    SpeechEngine* speech() const { return m_deps.speech; }
    AppLifecycle* lifecycle() const { return m_deps.lifecycle; }
    QString lang() const { return m_settings.lang(); }
    bool globalPlacementDone() const { return m_globalPlacementDone; }
    const std::optional<Learner>& learner() const { return m_learner; }
    bool hasLearner() const { return m_learner.has_value(); }
    QString learnerName() const;
    bool ready() const { return m_ready; }
    bool pickingProfile() const { return m_pickingProfile; }
    QString startupError() const { return m_startupError.value_or(QString()); }
    bool hasStartupError() const { return m_startupError.has_value(); }
    QString startupErrorKey() const { return m_startupErrorKey; }
    bool hasRegisteredProfiles() const;
    const std::optional<LearnerProfile>& profile() const { return m_profile; }
    ProfileSession* session() const { return m_session.get(); }
    // For work that may outlive the profile's opening (a screen's server call): keeps its objects.
    std::shared_ptr<ProfileSession> sharedSession() const { return m_session; }
    const std::optional<ProfileRegistry>& registry() const { return m_registry; }
    // The device's data folder (registry, databases, downloaded resources).
    std::string dataFolder() const { return m_deps.storage ? m_deps.storage->dataDir() : std::string(); }

    // The registry's registered profiles, most recently used first; empty without a registry.
    std::vector<LearnerProfile> profiles() const;

    // Session operations.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void showProfiles();
    Q_INVOKABLE void addLearner();
    void openProfile(const LearnerProfile& profile);
    // The learner was saved (registered, restored or edited): make it current, remember the
    // profile, synchronise.
    void onLearnerSaved(const Learner& learner);
    Q_INVOKABLE void onPlacementDone();
    Q_INVOKABLE void onAccountDeleted();

    // Backups and carrying a profile.
    bool restoredFromBackup() const { return m_restoredFrom.has_value(); }
    // The backup the open profile's database was replaced by, until acknowledged: at the opening
    // when the database was found damaged, or on the learner's request.
    const std::optional<BackupEntry>& restoredFrom() const { return m_restoredFrom; }
    // Whether that replacement followed damage (rather than the learner's request).
    bool restoredAfterDamage() const { return m_restoredAfterDamage; }
    Q_INVOKABLE void acknowledgeRecovery();
    // The open profile's backups, newest first; none while no registered profile is open.
    std::vector<BackupEntry> backups() const;
    // The automatic backup of the day, when it is due (also checked every hour while a profile
    // stays open).
    void backUpIfDue();
    // Closes the open profile, replaces its database by the backup `name` (its state at this
    // moment being backed up first) and opens it again. Throws when the backup cannot be
    // restored; the profile then opens again as it was.
    BackupEntry restoreBackup(const std::string& name);
    // Writes the open profile's file into `folder`; returns the file's path. Throws.
    std::string exportProfile(const std::string& folder);
    // Adds a profile file to this computer's profiles, or merges it into the same learner's
    // profile; no profile is open (the picker shows). Throws ProfileFileError for a refused file.
    ImportResult importProfile(const std::string& file);

signals:
    void viewChanged();
    void langChanged();
    void globalPlacementDoneChanged();
    void learnerChanged();
    void readyChanged();
    void pickingProfileChanged();
    void startupErrorChanged();
    void profilesChanged();
    // A new profile became the open one (its repository differs from the previous one).
    void sessionChanged();
    // The open profile is about to close (logout, switching, account deletion): its database is
    // still open, for pages that write what they measured as they leave.
    void profileClosing();
    void recoveryChanged();
    // A backup taken away from the interface has been listed.
    void backupsChanged();

private:
    QCoro::Task<> bootstrap();
    void loadRegistry();
    QCoro::Task<> openChosenProfile();
    void finishStart();
    std::shared_ptr<ProfileSession> openSession(const std::string& dbFile);
    QCoro::Task<> openProfileTask(std::optional<LearnerProfile> profile);
    QCoro::Task<> afterSync(std::shared_ptr<ProfileSession> session, bool atOpening);
    QCoro::Task<> logoutTask();
    QCoro::Task<bool> placementStatusAtOpening(std::shared_ptr<ProfileSession> session,
                                               std::optional<Learner> learner);
    void closeProfile();
    void forgetCurrentProfile();
    void rememberProfile();
    void showPicker();
    void saveRegistryLang(const std::string& code);
    void writeSetting(const char* key, const std::string& value);

    // Setters that notify only on change.
    void setLearner(std::optional<Learner> learner);
    void setGlobalPlacementDone(bool done);
    void setReady(bool ready);
    void setPickingProfile(bool picking);
    void setStartupError(std::optional<QString> error);
    void setRestoredFrom(std::optional<BackupEntry> entry, bool afterDamage = true);
    void updateView();

    AppStateDeps m_deps;
    SettingsController m_settings;
    SyncScheduler m_sync;
    std::optional<ProfileRegistry> m_registry;
    std::optional<LearnerProfile> m_profile;
    std::shared_ptr<ProfileSession> m_session;
    std::optional<Learner> m_learner;
    View m_view = View::Splash;
    bool m_globalPlacementDone = false;
    bool m_ready = false;
    bool m_pickingProfile = false;
    std::optional<QString> m_startupError;
    QString m_startupErrorKey = QStringLiteral("error.startup");
    std::optional<BackupEntry> m_restoredFrom;
    bool m_restoredAfterDamage = true;
    QTimer m_backupTimer;
    // Counts openings and closings, so that an opening still under way knows it became stale.
    quint64 m_openingCount = 0;
    // The start's opening is yet to be finished, its database being opened meanwhile.
    bool m_startPending = false;
    struct EarlyOpening {
        std::string dbFile;
        std::future<OpenedDatabase> database; // waits at destruction
    };
    std::optional<EarlyOpening> m_earlyOpening;
};

} // namespace quillora

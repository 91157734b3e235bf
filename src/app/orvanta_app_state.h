/*
 * Gives QML and C++ one object through which to read the application's state and ask for changes
 * to it. Each QML property is paired with a signal that refreshes its bindings, and none can be
 * assigned: QML changes a value by calling a method. Longer work is declared as private
 * coroutines, which take the session and the running synchronisation as shared pointers so that
 * both survive a suspension. Dependencies and time limits arrive together at construction.
 */
#pragma once

#include "app/pending_result.h"
#include "app/profile_session.h"
#include "app/ui_settings.h"
#include "logic/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace quillora {

class AppLifecycle;
class ConnectivityMonitor;
class PlatformLook;

// Time limits of the root state's waits; tests shorten them.
struct SchedulingLimits {
    // Typed as milliseconds, so 20'000 is 20 s. A negative limit handed to
    // PendingResult::settledWithin waits without bound, so it cannot be used to mean "do not
    // wait".
    std::chrono::milliseconds firstSync{20'000};
    std::chrono::milliseconds placementStatus{8'000};
    std::chrono::milliseconds logoutSync{15'000};
    std::chrono::milliseconds autoSyncDebounce{3'000};
};

// The raw pointers carry no ownership: destroying this struct, or the copy kept in m_deps, deletes
// nothing. The objects behind them must therefore outlive the state that uses them.
struct AppStateDeps {
    ProfileStorage* storage = nullptr;
    const Clock* clock = nullptr; // the system clock when not given
    PlatformLook* look = nullptr;
    ConnectivityMonitor* connectivity = nullptr;
    AppLifecycle* lifecycle = nullptr;
    SchedulingLimits limits;
};

// The root of the application: owns the device's profile registry and the one open profile,
// decides which first screen shows, serves the session operations and settings, and schedules
// synchronisation. QML reaches it as the singleton AppScope.
class OrvantaAppState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppScope)
    QML_SINGLETON

    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(Theme themeMode READ themeModeValue NOTIFY themeModeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(qreal textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(QString ttsVoice READ ttsVoice NOTIFY ttsVoiceChanged)
    Q_PROPERTY(qreal ttsRate READ ttsRate NOTIFY ttsRateChanged)
    Q_PROPERTY(int autoSyncCooldownMinutes READ autoSyncCooldownMinutes NOTIFY autoSyncCooldownChanged)
    Q_PROPERTY(bool globalPlacementDone READ globalPlacementDone NOTIFY globalPlacementDoneChanged)
    Q_PROPERTY(bool hasLearner READ hasLearner NOTIFY learnerChanged)
    Q_PROPERTY(QString learnerName READ learnerName NOTIFY learnerChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool pickingProfile READ pickingProfile NOTIFY pickingProfileChanged)
    Q_PROPERTY(QString startupError READ startupError NOTIFY startupErrorChanged)
    Q_PROPERTY(bool hasRegisteredProfiles READ hasRegisteredProfiles NOTIFY profilesChanged)
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)
    Q_PROPERTY(QDateTime lastSyncAt READ lastSyncAt NOTIFY lastSyncAtChanged)

public:
    // The first screen, by the routing rule.
    enum class View { Splash, StartupError, ProfilePicker, Welcome, GlobalPlacement, Home };
    Q_ENUM(View)
    enum class Theme { System, Light, Dark };
    Q_ENUM(Theme)

    explicit OrvantaAppState(AppStateDeps deps, QObject* parent = nullptr);
    ~OrvantaAppState() override;

    // The instance QML sees; set by the entry point before the engine loads anything.
    static void setInstance(OrvantaAppState* state);
    // The constructor needs its dependencies, so the QML engine cannot build a singleton by itself
    // and calls this factory instead. It is found by its name and exact parameters; changing
    // either would break that.
    static OrvantaAppState* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Takes the language from the platform, then loads the registry and opens a profile.
    void start();

    View view() const { return m_view; }
    QString lang() const { return QString::fromStdString(m_settings.lang); }
    int pending() const { return m_pending; }
    ThemeMode themeMode() const { return m_settings.themeMode; }
    // Converts by number, as setTheme does in the other direction, so Theme and ThemeMode must
    // list the same modes in the same order. Dark is 2 here and has to be 2 there; reordering one
    // enum alone would swap themes without a compile error.
    Theme themeModeValue() const { return static_cast<Theme>(m_settings.themeMode); }
    bool isDark() const;
    qreal textScale() const { return m_settings.textScale; }
    QString ttsVoice() const;
    qreal ttsRate() const { return m_settings.ttsRate; }
    std::chrono::seconds autoSyncCooldown() const { return m_settings.autoSyncCooldown; }
    // The cooldown is stored in seconds and this property is a whole number of minutes, so a value
    // such as 90 s has no exact form here.
    int autoSyncCooldownMinutes() const;
    bool globalPlacementDone() const { return m_globalPlacementDone; }
    // Refers to the member itself, as do lastSyncTime, profile and registry. Copy the value before
    // a co_await, since it may have changed or been cleared by the time the caller resumes.
    const std::optional<Learner>& learner() const { return m_learner; }
    bool hasLearner() const { return m_learner.has_value(); }
    QString learnerName() const;
    bool ready() const { return m_ready; }
    bool pickingProfile() const { return m_pickingProfile; }
    // An empty string stands for no error, so a failure stored with an empty message reads the
    // same; hasStartupError tells the two apart.
    QString startupError() const { return m_startupError.value_or(QString()); }
    bool hasStartupError() const { return m_startupError.has_value(); }
    bool hasRegisteredProfiles() const;
    bool online() const { return m_online; }
    QDateTime lastSyncAt() const;
    const std::optional<TimePoint>& lastSyncTime() const { return m_lastSyncAt; }
    const std::optional<LearnerProfile>& profile() const { return m_profile; }
    // Borrowed pointer: null while no session is held, and dangling once the last shared owner
    // lets go. Use it only where nothing can close the profile in between.
    ProfileSession* session() const { return m_session.get(); }
    // For work that may outlive the profile's opening (a screen's server call): keeps its objects.
    std::shared_ptr<ProfileSession> sharedSession() const { return m_session; }
    const std::optional<ProfileRegistry>& registry() const { return m_registry; }

    // The registry's registered profiles, most recently used first; empty without a registry.
    std::vector<LearnerProfile> profiles() const;

    // The language is a parameter because QML does not track what an invokable reads inside. A
    // binding that passes AppScope.lang is evaluated again when langChanged fires.
    Q_INVOKABLE QString t(const QString& lang, const QString& key) const;

    // Session operations.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void showProfiles();
    Q_INVOKABLE void addLearner();
    void openProfile(const LearnerProfile& profile);
    void onRegistered(const Learner& learner);
    Q_INVOKABLE void onPlacementDone();
    Q_INVOKABLE void onAccountDeleted();

    // Settings: applied at once, stored in the open profile without waiting.
    void setThemeMode(ThemeMode mode);
    Q_INVOKABLE void setTheme(Theme mode) { setThemeMode(static_cast<ThemeMode>(mode)); }
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void setLang(const QString& code);
    Q_INVOKABLE void toggleLang();
    Q_INVOKABLE void setTextScale(double scale);
    Q_INVOKABLE void setTtsRate(double rate);
    Q_INVOKABLE void setTtsVoice(const QString& voice);
    void setAutoSyncCooldown(std::chrono::seconds cooldown);
    Q_INVOKABLE void setAutoSyncCooldownMinutes(int minutes);

    // Synchronisation.
    std::shared_ptr<PendingResult> doSync();
    void autoSync(bool force = false);
    Q_INVOKABLE void refreshPending();
    bool autoSyncScheduled() const { return m_autoSyncTimer.isActive(); }
    // Tests only the pointer, not whether the result has settled, so m_syncInFlight must be
    // cleared when a run ends or this stays true.
    bool syncInFlight() const { return m_syncInFlight != nullptr; }

signals:
    void viewChanged();
    void langChanged();
    void pendingChanged();
    void themeModeChanged();
    void isDarkChanged();
    void textScaleChanged();
    void ttsVoiceChanged();
    void ttsRateChanged();
    void autoSyncCooldownChanged();
    void globalPlacementDoneChanged();
    // Notifies for both hasLearner and learnerName, so a changed name must emit it even when a
    // learner was already present.
    void learnerChanged();
    void readyChanged();
    void pickingProfileChanged();
    void startupErrorChanged();
    void profilesChanged();
    void onlineChanged();
    void lastSyncAtChanged();
    // A new profile became the open one (its repository differs from the previous one).
    void sessionChanged();

private:
    // QCoro tasks start at once and run on the caller's stack up to their first suspension. After
    // each co_await the members may describe another profile, so conclusions drawn before it need
    // checking again.
    QCoro::Task<> bootstrap();
    // Taken by value so that the coroutine frame owns its copy; a reference into m_profile or the
    // registry could dangle after a suspension.
    QCoro::Task<> openProfileTask(std::optional<LearnerProfile> profile);
    QCoro::Task<> runSyncOnce(std::shared_ptr<PendingResult> run, std::shared_ptr<ProfileSession> session,
                              bool atOpening);
    QCoro::Task<> logoutTask();
    QCoro::Task<bool> placementStatusAtOpening(std::shared_ptr<ProfileSession> session,
                                               std::optional<Learner> learner);
    std::shared_ptr<PendingResult> startSync(bool atOpening);
    void closeProfile();
    void forgetCurrentProfile();
    void rememberProfile();
    void showPicker();
    void persistLang(const std::string& code);
    void writeSetting(const char* key, const std::string& value);
    void computePending();
    void scheduleAutoSync();
    void onConnectivityChanged(bool connected);
    void reportStartupFailure(const QString& message);
    void applySettings(const UiSettings& next);

    // Setters that notify only on change.
    void setPendingValue(int pending);
    void setLearner(std::optional<Learner> learner);
    void setGlobalPlacementDone(bool done);
    void setReady(bool ready);
    void setPickingProfile(bool picking);
    // std::nullopt clears the error, while an empty QString still counts as one for
    // hasStartupError.
    void setStartupError(std::optional<QString> error);
    void setLastSyncAt(std::optional<TimePoint> when);
    void updateView();

    AppStateDeps m_deps;
    UiSettings m_settings;
    std::optional<ProfileRegistry> m_registry;
    std::optional<LearnerProfile> m_profile;
    // Resetting this releases only the state's own share. Work holding a copy from sharedSession
    // keeps the old session alive until it finishes.
    std::shared_ptr<ProfileSession> m_session;
    std::optional<Learner> m_learner;
    std::shared_ptr<PendingResult> m_syncInFlight;
    QTimer m_autoSyncTimer;
    // A plain handle: overwriting or destroying it does not disconnect anything, so
    // QObject::disconnect has to be called with it.
    QMetaObject::Connection m_connectivitySubscription;
    View m_view = View::Splash;
    int m_pending = 0;
    bool m_globalPlacementDone = false;
    bool m_ready = false;
    bool m_pickingProfile = false;
    bool m_online = true;
    std::optional<QString> m_startupError;
    std::optional<TimePoint> m_lastSyncAt;
};

} // namespace quillora

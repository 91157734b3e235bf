#pragma once

#include "app/pending_result.h"
#include "logic/clock.h"
#include "session/profile_session.h"
#include "sync/sync_failure.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillora {

class AppLifecycle;
class ConnectivityMonitor;
class SettingsController;

// When the open profile synchronises: one run at a time (a request during a run joins it), a
// debounce after each save, a cool-down between automatic runs, the return to the foreground and
// the way back online. A failed run is tried again by itself after growing delays, or as soon as
// the server answers one of the screens' own requests. Also keeps the count of records waiting to
// be sent and what the last run came to, for the indicator.
class SyncScheduler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root state owns the scheduler; reach it as AppScope.sync.")

    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)
    Q_PROPERTY(QDateTime lastSyncAt READ lastSyncAt NOTIFY lastSyncAtChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // The string key of why the last run failed; empty after a success or before any run ended.
    Q_PROPERTY(QString failureKey READ failureKey NOTIFY outcomeChanged)
    Q_PROPERTY(QDateTime nextTryAt READ nextTryAt NOTIFY outcomeChanged)

public:
    // Runs after a successful synchronisation whose profile is still the open one, before the
    // run counts as settled (the root state re-reads the learner and the placement status there).
    using AfterRun = std::function<QCoro::Task<>(std::shared_ptr<ProfileSession> session, bool atOpening)>;

    // The waits before the automatic retries of a failed run; past the last, the cool-down.
    static std::vector<std::chrono::milliseconds> defaultRetryDelays();

    SyncScheduler(const Clock& clock, const SettingsController& settings, std::chrono::milliseconds debounce,
                  std::vector<std::chrono::milliseconds> retryDelays = defaultRetryDelays(),
                  QObject* parent = nullptr);
    ~SyncScheduler() override;

    void setAfterRun(AfterRun afterRun) { m_afterRun = std::move(afterRun); }
    void followLifecycle(AppLifecycle* lifecycle);

    // The profile whose runs are scheduled; none stops the timer and forgets the profile's state.
    void setSession(std::shared_ptr<ProfileSession> session);
    // Subscribes to connectivity changes once the profile's opening is over.
    void followConnectivity(ConnectivityMonitor* connectivity);

    int pending() const { return m_pending; }
    bool online() const { return m_online; }
    QDateTime lastSyncAt() const;
    const std::optional<TimePoint>& lastSyncTime() const { return m_lastSyncAt; }
    bool autoSyncScheduled() const { return m_autoSyncTimer.isActive(); }
    bool syncInFlight() const { return m_inFlight != nullptr; }
    bool running() const { return syncInFlight(); }
    QString failureKey() const { return m_failureKey; }
    QDateTime nextTryAt() const;
    bool retryScheduled() const { return m_retryTimer.isActive(); }

    // A run now, or the one under way.
    std::shared_ptr<PendingResult> doSync();
    // The first run of an opening: it may outlast the wait for it and finish in the background.
    std::shared_ptr<PendingResult> startOpeningSync();
    // A run unless nothing waits and the last run is more recent than the cool-down (`force`
    // skips that check).
    void autoSync(bool force = false);
    // Recounts what waits and, when something does, schedules a run after the debounce.
    Q_INVOKABLE void refreshPending();
    // Recounts; throws when the profile's database cannot be read.
    void computePending();
    void clearPending() { setPendingValue(0); }

signals:
    void pendingChanged();
    void onlineChanged();
    void lastSyncAtChanged();
    void runningChanged();
    void outcomeChanged();

private:
    std::shared_ptr<PendingResult> startSync(bool atOpening);
    QCoro::Task<> runOnce(std::shared_ptr<PendingResult> run, std::shared_ptr<ProfileSession> session,
                          bool atOpening);
    void onConnectivityChanged(bool connected);
    void onServerReached();
    void recordSuccess();
    void recordFailure(const std::exception_ptr& failure);
    void setInFlight(std::shared_ptr<PendingResult> run);
    void setPendingValue(int pending);
    void setLastSyncAt(std::optional<TimePoint> when);

    const Clock& m_clock;
    const SettingsController& m_settings;
    AfterRun m_afterRun;
    std::shared_ptr<ProfileSession> m_session;
    std::shared_ptr<PendingResult> m_inFlight;
    QTimer m_autoSyncTimer;
    QTimer m_retryTimer;
    const std::vector<std::chrono::milliseconds> m_retryDelays;
    std::size_t m_failedRuns = 0;
    QString m_failureKey;
    SyncFailure m_failureCause = SyncFailure::local;
    std::optional<TimePoint> m_nextTryAt;
    QMetaObject::Connection m_connectivitySubscription;
    int m_pending = 0;
    bool m_online = true;
    std::optional<TimePoint> m_lastSyncAt;
};

} // namespace quillora

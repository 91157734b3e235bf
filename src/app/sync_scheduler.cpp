/*
 * Starts and records the synchronisation runs of one profile session at a time. Timers, the return
 * to the foreground, connectivity changes and direct requests meet in startSync(), which hands out
 * the run under way or launches the coroutine runOnce(). That coroutine reports to recordSuccess()
 * or recordFailure(), and a failure arms the retry timer that leads back to autoSync(). A run can
 * outlast its profile and the scheduler, so after a wait it checks both again before it writes
 * scheduler state. setSession() drops the connectivity subscription, so followConnectivity() has
 * to come after it.
 */
#include "app/sync_scheduler.h"

#include "app/app_lifecycle.h"
#include "app/connectivity_monitor.h"
#include "app/settings_controller.h"
#include "app/failure_text.h"
#include "logging/log_categories.h"
#include "sync/sync_engine.h"
#include "sync/sync_failure.h"

#include <QPointer>
#include <QtDebug>

namespace quillora {

namespace {

// No value gives an invalid QDateTime; parts finer than a millisecond are cut off.
QDateTime toDateTime(const std::optional<TimePoint>& when)
{
    if (!when)
        return {};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count());
}

} // namespace

std::vector<std::chrono::milliseconds> SyncScheduler::defaultRetryDelays()
{
    using namespace std::chrono_literals;
    // recordFailure() indexes this list by the failures already counted: 1 minute after the first,
    // 10 after the fourth, the cool-down from the fifth on.
    return {1min, 2min, 5min, 10min};
}

SyncScheduler::SyncScheduler(const Clock& clock, const SettingsController& settings,
                             std::chrono::milliseconds debounce, std::vector<std::chrono::milliseconds> retryDelays,
                             QObject* parent)
    : QObject(parent), m_clock(clock), m_settings(settings), m_retryDelays(std::move(retryDelays))
{
    m_autoSyncTimer.setSingleShot(true);
    m_autoSyncTimer.setInterval(debounce);
    connect(&m_autoSyncTimer, &QTimer::timeout, this, [this] { autoSync(false); });
    // No interval is set here, as recordFailure() passes a delay at each start. The retry is
    // forced because the cool-down since the last success could otherwise swallow it.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { autoSync(true); });
}

SyncScheduler::~SyncScheduler()
{
    // A run under way is not cancelled: it finds its QPointer empty, leaves the scheduler alone
    // and still resolves its result.
    m_autoSyncTimer.stop();
    m_retryTimer.stop();
    disconnect(m_connectivitySubscription);
}

void SyncScheduler::followLifecycle(AppLifecycle* lifecycle)
{
    if (lifecycle)
        connect(lifecycle, &AppLifecycle::resumed, this, [this] { autoSync(false); });
}

void SyncScheduler::setSession(std::shared_ptr<ProfileSession> session)
{
    // Setting the same session again keeps its timers, running state and connectivity
    // subscription.
    if (session == m_session)
        return;
    m_autoSyncTimer.stop();
    m_retryTimer.stop();
    disconnect(m_connectivitySubscription);
    m_connectivitySubscription = {};
    // A run of the previous profile goes on by itself but no longer counts as the running one.
    setInFlight(nullptr);
    m_session = std::move(session);
    m_failedRuns = 0;
    m_failureKey.clear();
    m_nextTryAt.reset();
    emit outcomeChanged();
    setLastSyncAt(std::nullopt);
    setPendingValue(0);
    if (m_session)
        m_session->network().setServerReached([self = QPointer<SyncScheduler>(this)] {
            // Reported on the thread of the screens' requests, which is this object's.
            if (self)
                self->onServerReached();
        });
}

void SyncScheduler::followConnectivity(ConnectivityMonitor* connectivity)
{
    // Dropping the old subscription first keeps a second call from handling each change twice;
    // null only unsubscribes.
    disconnect(m_connectivitySubscription);
    m_connectivitySubscription = {};
    if (connectivity)
        m_connectivitySubscription = connect(connectivity, &ConnectivityMonitor::connectivityChanged, this,
                                             &SyncScheduler::onConnectivityChanged);
}

std::shared_ptr<PendingResult> SyncScheduler::doSync()
{
    return startSync(false);
}

std::shared_ptr<PendingResult> SyncScheduler::startOpeningSync()
{
    return startSync(true);
}

std::shared_ptr<PendingResult> SyncScheduler::startSync(bool atOpening)
{
    // A joined run keeps the atOpening it was started with; this call's argument is ignored.
    if (m_inFlight)
        return m_inFlight;
    auto run = std::make_shared<PendingResult>();
    // Set before the call because a QCoro task starts at once: without a session, runOnce() ends
    // before it returns and must find this run here to clear it.
    setInFlight(run);
    runOnce(run, m_session, atOpening);
    return run;
}

void SyncScheduler::setInFlight(std::shared_ptr<PendingResult> run)
{
    const bool was = m_inFlight != nullptr;
    m_inFlight = std::move(run);
    if (was != (m_inFlight != nullptr))
        emit runningChanged();
}

QCoro::Task<> SyncScheduler::runOnce(std::shared_ptr<PendingResult> run, std::shared_ptr<ProfileSession> session,
                                     bool atOpening)
{
    QPointer<SyncScheduler> self(this);
    bool ok = false;
    std::exception_ptr failure;
    if (session) {
        try {
            co_await session->network().synchronise();
            // A run that outlives its profile must not write into the next profile's state.
            if (self && m_session == session) {
                // Set before m_afterRun, so if that or computePending() throws, the run counts as
                // failed but the new time stands.
                setLastSyncAt(m_clock.now());
                if (m_afterRun)
                    co_await m_afterRun(session, atOpening);
                // The opening no longer waits for its run, which may end after the count was taken.
                if (self && m_session == session)
                    computePending();
            }
            // Also reached when the profile changed meanwhile: the caller learns that the
            // synchronisation went through, though nothing is recorded.
            ok = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (self && m_session == session && session) {
        if (ok)
            recordSuccess();
        else
            recordFailure(failure);
    }
    // After a change of profile m_inFlight may already hold the next profile's run, which must
    // stay.
    if (self && m_inFlight == run)
        setInFlight(nullptr);
    // Resolved last, so that code reacting to the result finds the outcome recorded and can start
    // a new run instead of joining this one.
    run->resolve(ok);
}

void SyncScheduler::recordSuccess()
{
    m_retryTimer.stop();
    m_failedRuns = 0;
    m_failureKey.clear();
    m_nextTryAt.reset();
    emit outcomeChanged();
}

void SyncScheduler::recordFailure(const std::exception_ptr& failure)
{
    // Rethrown only to learn its type. `failure` must not be null; runOnce() passes it only after
    // a catch has filled it.
    try {
        std::rethrow_exception(failure);
    } catch (const SyncStopped&) {
        return; // the profile is closing: nothing to report or retry
    } catch (...) {
    }
    const SyncFailure cause = m_online ? classifySyncFailure(failure) : SyncFailure::offline;
    qCInfo(lcSync).noquote() << "run failed:" << syncFailureKey(cause) << failureText(failure);
    const std::chrono::milliseconds delay = m_failedRuns < m_retryDelays.size()
                                                ? m_retryDelays[m_failedRuns]
                                                : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      m_settings.autoSyncCooldown());
    ++m_failedRuns;
    m_failureCause = cause;
    m_failureKey = QString::fromLatin1(syncFailureKey(cause));
    m_nextTryAt = m_clock.now() + delay;
    m_retryTimer.start(delay);
    emit outcomeChanged();
}

void SyncScheduler::onServerReached()
{
    // The server answers again: the learner need not wait for the next retry. A refusal or a fault
    // of the server's own is not cured by its answering something else.
    const bool lineFailure = m_failureCause != SyncFailure::refused &&
                             m_failureCause != SyncFailure::serverTrouble && m_failureCause != SyncFailure::local;
    // The retry timer is left running: a success stops it, a failure restarts it with the next
    // delay, and if it fires during the run it merely joins it.
    if (m_retryTimer.isActive() && !m_inFlight && lineFailure)
        doSync();
}

QDateTime SyncScheduler::nextTryAt() const
{
    return toDateTime(m_nextTryAt);
}

void SyncScheduler::autoSync(bool force)
{
    if (!m_session)
        return;
    // With a cool-down of 5 minutes and a last run 3 minutes ago, nothing starts while the count
    // is 0, but a single waiting record is enough to go on.
    if (!force && m_pending == 0 && m_lastSyncAt && m_clock.now() - *m_lastSyncAt < m_settings.autoSyncCooldown())
        return;
    doSync();
}

void SyncScheduler::computePending()
{
    if (m_session)
        setPendingValue(m_session->countPending());
}

void SyncScheduler::refreshPending()
{
    try {
        computePending();
    } catch (const std::exception& e) {
        // The exception stops here: the old count stays and no run is scheduled.
        qCWarning(lcStorage).noquote() << "pending count not read:" << e.what();
        return;
    } catch (...) {
        qCWarning(lcStorage).noquote() << "pending count not read";
        return;
    }
    // Starting a running timer restarts it, so after several saves in a row the run comes one
    // debounce after the last.
    if (m_pending > 0)
        m_autoSyncTimer.start();
}

void SyncScheduler::onConnectivityChanged(bool connected)
{
    // m_online begins as true, so a first report of being connected starts nothing; only a change
    // from offline to online forces a run.
    const bool wasOnline = m_online;
    if (m_online != connected) {
        m_online = connected;
        emit onlineChanged();
    }
    if (connected && !wasOnline)
        autoSync(true);
}

QDateTime SyncScheduler::lastSyncAt() const
{
    return toDateTime(m_lastSyncAt);
}

void SyncScheduler::setPendingValue(int pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    emit pendingChanged();
}

void SyncScheduler::setLastSyncAt(std::optional<TimePoint> when)
{
    if (when == m_lastSyncAt)
        return;
    m_lastSyncAt = when;
    emit lastSyncAtChanged();
}

} // namespace quillora

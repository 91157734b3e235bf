#include "app/sync_scheduler.h"

#include "app/app_lifecycle.h"
#include "app/connectivity_monitor.h"
#include "app/settings_controller.h"
#include "logging/log_categories.h"

#include <QPointer>
#include <QtDebug>

namespace quillora {

SyncScheduler::SyncScheduler(const Clock& clock, const SettingsController& settings,
                             std::chrono::milliseconds debounce, QObject* parent)
    : QObject(parent), m_clock(clock), m_settings(settings)
{
    m_autoSyncTimer.setSingleShot(true);
    m_autoSyncTimer.setInterval(debounce);
    connect(&m_autoSyncTimer, &QTimer::timeout, this, [this] { autoSync(false); });
}

SyncScheduler::~SyncScheduler()
{
    m_autoSyncTimer.stop();
    disconnect(m_connectivitySubscription);
}

void SyncScheduler::followLifecycle(AppLifecycle* lifecycle)
{
    if (lifecycle)
        connect(lifecycle, &AppLifecycle::resumed, this, [this] { autoSync(false); });
}

void SyncScheduler::setSession(std::shared_ptr<ProfileSession> session)
{
    if (session == m_session)
        return;
    m_autoSyncTimer.stop();
    disconnect(m_connectivitySubscription);
    m_connectivitySubscription = {};
    // A run of the previous profile goes on by itself but no longer counts as the running one.
    m_inFlight.reset();
    m_session = std::move(session);
    setLastSyncAt(std::nullopt);
    setPendingValue(0);
}

void SyncScheduler::followConnectivity(ConnectivityMonitor* connectivity)
{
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
    if (m_inFlight)
        return m_inFlight;
    auto run = std::make_shared<PendingResult>();
    m_inFlight = run;
    runOnce(run, m_session, atOpening);
    return run;
}

QCoro::Task<> SyncScheduler::runOnce(std::shared_ptr<PendingResult> run, std::shared_ptr<ProfileSession> session,
                                     bool atOpening)
{
    QPointer<SyncScheduler> self(this);
    bool ok = false;
    if (session) {
        try {
            co_await session->network().synchronise();
            // A run that outlives its profile must not write into the next profile's state.
            if (self && m_session == session) {
                setLastSyncAt(m_clock.now());
                if (m_afterRun)
                    co_await m_afterRun(session, atOpening);
                if (self && m_session == session && !atOpening)
                    computePending();
            }
            ok = true;
        } catch (...) {
            ok = false;
        }
    }
    if (self && m_inFlight == run)
        m_inFlight.reset();
    run->resolve(ok);
}

void SyncScheduler::autoSync(bool force)
{
    if (!m_session)
        return;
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
        qCWarning(lcStorage).noquote() << "pending count not read:" << e.what();
        return;
    } catch (...) {
        qCWarning(lcStorage).noquote() << "pending count not read";
        return;
    }
    if (m_pending > 0)
        m_autoSyncTimer.start();
}

void SyncScheduler::onConnectivityChanged(bool connected)
{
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
    if (!m_lastSyncAt)
        return {};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastSyncAt->time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count());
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

/*
 * Combines the services' sync state with the screen's busy flag into a badge, a status sentence
 * and a tap action. Once services are bound, their signals are passed on as badgeChanged and
 * statusChanged, and the getters read the state again on demand. Busy covers both a run the
 * services report and a tap still waiting for its result; it hides the badge and comes first in
 * the wording.
 */
#include "screens/common/sync_indicator_model.h"

#include "i18n/strings.h"

namespace quillora {

SyncIndicatorModel::SyncIndicatorModel(QObject* parent) : ScreenModel(parent)
{
    // The badge hides while a run is under way.
    connect(this, &ScreenModel::busyChanged, this, &SyncIndicatorModel::badgeChanged);
    connect(this, &ScreenModel::busyChanged, this, &SyncIndicatorModel::statusChanged);
    // Only the status has words; the badge is digits, so a language change leaves it alone.
    connect(this, &ScreenModel::langChanged, this, &SyncIndicatorModel::statusChanged);
}

void SyncIndicatorModel::servicesBound()
{
    if (services()) {
        const SyncSignals* sync = &services()->syncSignals();
        connect(sync, &SyncSignals::pendingChanged, this, &SyncIndicatorModel::badgeChanged);
        connect(sync, &SyncSignals::pendingChanged, this, &SyncIndicatorModel::statusChanged);
        connect(sync, &SyncSignals::outcomeChanged, this, &SyncIndicatorModel::statusChanged);
        connect(sync, &SyncSignals::lastSyncAtChanged, this, &SyncIndicatorModel::statusChanged);
        // Automatic runs show as the learner's own do.
        connect(sync, &SyncSignals::runningChanged, this, [this] { setBusy(syncRunning() || m_tapping); });
        // A run may already be going when the services arrive, and no runningChanged would tell of
        // it.
        setBusy(syncRunning() || m_tapping);
    }
    emit badgeChanged();
    emit statusChanged();
}

SyncState SyncIndicatorModel::syncState() const
{
    return services() ? services()->syncState() : SyncState{};
}

bool SyncIndicatorModel::syncRunning() const
{
    return syncState().running;
}

int SyncIndicatorModel::pending() const
{
    return syncState().pending;
}

bool SyncIndicatorModel::badgeVisible() const
{
    return pending() > 0 && !busy();
}

QString SyncIndicatorModel::badgeText() const
{
    return badgeTextFor(pending());
}

QString SyncIndicatorModel::badgeTextFor(int pending)
{
    // 99 gives "99"; 100 gives "99+".
    return pending >= 100 ? QStringLiteral("99+") : QString::number(pending);
}

SyncIndicatorModel::Status SyncIndicatorModel::status() const
{
    Status status = syncState();
    status.running = busy();
    return status;
}

QString SyncIndicatorModel::statusText() const
{
    return statusTextFor(lang(), status());
}

QString SyncIndicatorModel::statusTextFor(const QString& lang, const Status& status)
{
    const std::string code = lang.toStdString();
    const auto tr = [&code](const char* key) { return QString::fromStdString(quillora::t(code, key)); };
    if (status.running)
        return tr("sync.syncing");
    // A failure outranks waiting changes: with 3 pending after a failed run, the reason is shown,
    // not the pending text.
    if (!status.failureKey.isEmpty()) {
        QString text = QString::fromStdString(quillora::t(code, status.failureKey.toStdString()));
        if (status.nextTryAt.isValid())
            text += QLatin1Char(' ') +
                    tr("sync.nextTry").replace(QStringLiteral("{time}"),
                                               status.nextTryAt.toLocalTime().toString(QStringLiteral("HH:mm")));
        return text;
    }
    if (status.pending > 0)
        return tr("sync.pending");
    // "Up to date" only once a run has shown it.
    return status.succeededOnce ? tr("sync.upToDate") : tr("sync.notYet");
}

void SyncIndicatorModel::tap()
{
    if (busy() || !services())
        return;
    // A QCoro task starts at once and goes on after its Task object is dropped.
    runTap();
}

QCoro::Task<> SyncIndicatorModel::runTap()
{
    // The model may be destroyed during the await, so no member may be touched afterwards until
    // this pointer is checked.
    QPointer<SyncIndicatorModel> self(this);
    // Busy until the outcome is told, even when the run has ended a moment before.
    m_tapping = true;
    setBusy(true);
    // The services outlive a screen closed meanwhile.
    const std::shared_ptr<ScreenServices> held = sharedServices();
    const bool ok = co_await held->syncNow();
    if (!self)
        co_return;
    m_tapping = false;
    // Another run may have begun meanwhile, so busy follows the services. It is set before
    // statusText() is read below, which would otherwise still say "syncing" instead of the
    // failure.
    setBusy(syncRunning());
    emit finished(ok, ok ? text(QStringLiteral("sync.done")) : statusText());
}

} // namespace quillora

#include "screens/common/sync_indicator_model.h"

#include "app/app_state.h"
#include "i18n/strings.h"

namespace quillora {

SyncIndicatorModel::SyncIndicatorModel(QObject* parent) : ScreenModel(parent)
{
    // The badge hides while a run is under way.
    connect(this, &ScreenModel::busyChanged, this, &SyncIndicatorModel::badgeChanged);
    connect(this, &ScreenModel::busyChanged, this, &SyncIndicatorModel::statusChanged);
    connect(this, &ScreenModel::langChanged, this, &SyncIndicatorModel::statusChanged);
}

void SyncIndicatorModel::appBound(AppState* app)
{
    if (app) {
        SyncScheduler* sync = app->sync();
        connect(sync, &SyncScheduler::pendingChanged, this, &SyncIndicatorModel::badgeChanged);
        connect(sync, &SyncScheduler::pendingChanged, this, &SyncIndicatorModel::statusChanged);
        connect(sync, &SyncScheduler::outcomeChanged, this, &SyncIndicatorModel::statusChanged);
        connect(sync, &SyncScheduler::lastSyncAtChanged, this, &SyncIndicatorModel::statusChanged);
        // Automatic runs show as the learner's own do.
        connect(sync, &SyncScheduler::runningChanged, this, [this, sync] { setBusy(sync->running() || m_tapping); });
        setBusy(sync->running() || m_tapping);
    }
    emit badgeChanged();
    emit statusChanged();
}

int SyncIndicatorModel::pending() const
{
    return app() ? app()->sync()->pending() : 0;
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
    return pending >= 100 ? QStringLiteral("99+") : QString::number(pending);
}

SyncIndicatorModel::Status SyncIndicatorModel::status() const
{
    Status status;
    status.running = busy();
    if (const AppState* state = app()) {
        const SyncScheduler& sync = state->sync();
        status.pending = sync.pending();
        status.succeededOnce = sync.lastSyncTime().has_value();
        status.failureKey = sync.failureKey();
        status.nextTryAt = sync.nextTryAt();
    }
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
    if (busy() || !app())
        return;
    runTap();
}

QCoro::Task<> SyncIndicatorModel::runTap()
{
    QPointer<SyncIndicatorModel> self(this);
    // Busy until the outcome is told, even when the run has ended a moment before.
    m_tapping = true;
    setBusy(true);
    const auto run = app()->sync()->doSync();
    co_await run->settledWithin(std::chrono::milliseconds(-1));
    if (!self)
        co_return;
    m_tapping = false;
    setBusy(app() && app()->sync()->running());
    const bool ok = run->value();
    emit finished(ok, ok ? text(QStringLiteral("sync.done")) : statusText());
}

} // namespace quillora

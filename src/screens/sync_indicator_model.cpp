/*
 * Derives the sync badge and tooltip from the scheduler's pending count and runs one
 * synchronisation per tap. Nothing is cached: the getters ask the scheduler each time, and
 * badgeChanged tells the interface to read them again. Without a bound application the count is 0
 * and a tap does nothing.
 */
#include "screens/sync_indicator_model.h"

#include "app/app_state.h"

namespace quillora {

SyncIndicatorModel::SyncIndicatorModel(QObject* parent) : ScreenModel(parent)
{
    // The badge hides while a run of its own is under way.
    connect(this, &ScreenModel::busyChanged, this, &SyncIndicatorModel::badgeChanged);
}

void SyncIndicatorModel::appBound(AppState* app)
{
    if (app)
        connect(app->sync(), &SyncScheduler::pendingChanged, this, &SyncIndicatorModel::badgeChanged);
    emit badgeChanged();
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

QString SyncIndicatorModel::tooltipKey() const
{
    return pending() == 0 ? QStringLiteral("sync.upToDate") : QStringLiteral("sync.pending");
}

void SyncIndicatorModel::tap()
{
    if (busy() || !app())
        return;
    runTap();
}

QCoro::Task<> SyncIndicatorModel::runTap()
{
    // The model can be destroyed while the coroutine waits, so self is checked before any member
    // is touched again.
    QPointer<SyncIndicatorModel> self(this);
    setBusy(true);
    const auto run = app()->sync()->doSync();
    co_await run->settledWithin(std::chrono::milliseconds(-1));
    if (!self)
        co_return;
    setBusy(false);
    emit finished(run->value());
}

} // namespace quillora

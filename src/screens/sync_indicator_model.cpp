#include "screens/sync_indicator_model.h"

#include "app/orvanta_app_state.h"
#include "screens/app_binding.h"

namespace quillora {

OrvantaAppState* SyncIndicatorModel::app() const
{
    return m_app;
}

void SyncIndicatorModel::setApp(OrvantaAppState* app)
{
    if (!rebindApp(m_app, app, this, &OrvantaAppState::pendingChanged, &SyncIndicatorModel::badgeChanged))
        return;
    emit appChanged();
    emit badgeChanged();
}

int SyncIndicatorModel::pending() const
{
    return m_app ? m_app->pending() : 0;
}

bool SyncIndicatorModel::badgeVisible() const
{
    return pending() > 0 && !m_busy;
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
    if (m_busy || !m_app)
        return;
    runTap();
}

QCoro::Task<> SyncIndicatorModel::runTap()
{
    QPointer<SyncIndicatorModel> self(this);
    setBusy(true);
    const auto run = m_app->doSync();
    co_await run->settledWithin(std::chrono::milliseconds(-1));
    if (!self)
        co_return;
    setBusy(false);
    emit finished(run->value());
}

void SyncIndicatorModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
    emit badgeChanged();
}

} // namespace quillora

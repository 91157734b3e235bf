/*
 * Settles a shared result from a detached coroutine and lets callers wait for it with a limit.
 */
#include "app/pending_result.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace quillora {

namespace {

QCoro::Task<> settleFrom(QCoro::Task<bool> work, std::shared_ptr<PendingResult> result)
{
    try {
        const bool value = co_await std::move(work);
        result->resolve(value);
    } catch (...) {
        result->reject();
    }
}

} // namespace

void PendingResult::resolve(bool value)
{
    if (m_settled)
        return;
    m_settled = true;
    m_value = value;
    emit settled(value);
}

void PendingResult::reject()
{
    if (m_settled)
        return;
    m_settled = true;
    m_failed = true;
    emit settled(false);
}

QCoro::Task<bool> PendingResult::settledWithin(std::chrono::milliseconds limit)
{
    if (m_settled)
        co_return true;
    // The object may be destroyed during the wait; the QPointer then turns null and the answer is
    // false.
    QPointer<PendingResult> self(this);
    co_await qCoro(this, &PendingResult::settled, limit);
    co_return self && self->m_settled;
}

std::shared_ptr<PendingResult> PendingResult::track(QCoro::Task<bool> work)
{
    auto result = std::make_shared<PendingResult>();
    // The work starts at once and may finish before this returns, so callers should check
    // isSettled before relying on the signal.
    settleFrom(std::move(work), result);
    return result;
}

} // namespace quillora

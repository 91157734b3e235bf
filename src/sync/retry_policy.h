#pragma once

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace quillora {

// How a synchronisation tries a request again after the line or the server failed it, so that a
// short outage costs a wait instead of the whole run.
struct RetryPolicy {
    // The waits before the second, third… attempt; the last one repeats.
    std::vector<std::chrono::milliseconds> delays;
    // No new attempt starts once this much time has passed since the first failure.
    std::chrono::milliseconds budget{0};

    // One attempt: a failure is final.
    static RetryPolicy none() { return {}; }
    // The application's: an outage of up to two minutes does not end the run.
    static RetryPolicy standard();
};

// Whether another attempt may succeed: a lost or silent line, or a server saying it is busy or
// briefly down. A refusal of the request itself or an answer of the wrong shape would come again.
bool worthRetrying(const std::exception_ptr& failure);

// Sleeps for `duration` in short slices, returning early (false) once `stopped` says so.
QCoro::Task<bool> sleepUnlessStopped(std::chrono::milliseconds duration, std::function<bool()> stopped);

// Runs `attempt` until it succeeds, its failure is not worth retrying, `stopped` holds or the
// policy is spent; the last failure is rethrown. `beforeRetry` sees each failure that is retried.
template <typename T, typename Attempt>
QCoro::Task<T> withRetries(Attempt attempt, RetryPolicy policy, std::function<bool()> stopped,
                           std::function<void(const std::exception_ptr&)> beforeRetry = {})
{
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> firstFailure;
    for (std::size_t retry = 0;; ++retry) {
        std::exception_ptr failure;
        try {
            co_return co_await attempt();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!firstFailure)
            firstFailure = Clock::now();
        if (policy.delays.empty() || !worthRetrying(failure) || (stopped && stopped()))
            std::rethrow_exception(failure);
        const std::chrono::milliseconds delay = policy.delays[std::min(retry, policy.delays.size() - 1)];
        if (Clock::now() + delay - *firstFailure > policy.budget)
            std::rethrow_exception(failure);
        if (beforeRetry)
            beforeRetry(failure);
        if (!co_await sleepUnlessStopped(delay, stopped))
            std::rethrow_exception(failure);
    }
}

} // namespace quillora

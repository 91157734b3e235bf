#include "sync/retry_policy.h"

#include "api/api_errors.h"

namespace quillora {

RetryPolicy RetryPolicy::standard()
{
    using namespace std::chrono_literals;
    return RetryPolicy{{2s, 5s, 10s, 20s, 30s}, 120s};
}

bool worthRetrying(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ConnectionError& e) {
        // An untrusted certificate or a proxy's demand for a login stays until someone acts.
        return e.kind() != TransportFailure::certificate && e.kind() != TransportFailure::proxyLogin;
    } catch (const TimeoutError&) {
        return true;
    } catch (const ApiException& e) {
        switch (e.statusCode()) {
        case 408: // the server gave up waiting for the request
        case 429: // too many requests
        case 502: // a gateway that lost the server
        case 503:
        case 504:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

QCoro::Task<bool> sleepUnlessStopped(std::chrono::milliseconds duration, std::function<bool()> stopped)
{
    using namespace std::chrono_literals;
    // Short slices: closing the profile waits only a few seconds for the run to notice.
    constexpr std::chrono::milliseconds slice = 200ms;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        if (stopped && stopped())
            co_return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        co_await QCoro::sleepFor(std::clamp(left, 1ms, slice));
    }
    co_return !(stopped && stopped());
}

} // namespace quillora

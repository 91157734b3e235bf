#pragma once

#include "api/http_exchange.h"
#include "api/http_message.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace quillora {

// The HTTP client of the server calls: its own network access (so it belongs to the thread that
// creates it) and the limits of every exchange.
class ResponseLimitedClient {
public:
    static constexpr std::chrono::milliseconds defaultStartLimit{15000};
    // Long enough for a weak line that delivers in bursts; a body silent for a minute has stopped.
    static constexpr std::chrono::milliseconds defaultIdleLimit{60000};
    // A TLS handshake takes several round trips, each of which may be lost and sent again on a
    // lossy line of more than a second's round trip.
    static constexpr std::chrono::milliseconds defaultSetUpLimit{30000};
    // A line that takes no byte of the request for this long has stopped; a slow one moves.
    static constexpr std::chrono::milliseconds defaultSendStallLimit{30000};

    static ExchangeLimits defaultLimits(std::chrono::milliseconds startLimit = defaultStartLimit,
                                        std::chrono::milliseconds idleLimit = defaultIdleLimit)
    {
        return ExchangeLimits{defaultSetUpLimit, defaultSendStallLimit, startLimit, idleLimit};
    }

    explicit ResponseLimitedClient(ExchangeLimits limits = defaultLimits());
    // The default limits but for the answer's start and its pauses.
    explicit ResponseLimitedClient(std::chrono::milliseconds startLimit,
                                   std::chrono::milliseconds idleLimit = defaultIdleLimit)
        : ResponseLimitedClient(defaultLimits(startLimit, idleLimit))
    {
    }
    ~ResponseLimitedClient();
    ResponseLimitedClient(const ResponseLimitedClient&) = delete;
    ResponseLimitedClient& operator=(const ResponseLimitedClient&) = delete;

    QCoro::Task<HttpResponse> send(HttpRequest request);

    // Ends every request in flight; each fails with ConnectionError. Used to stop a synchronisation
    // quickly when its profile closes. Call it on the client's thread.
    void abortAll();

    const ExchangeLimits& limits() const { return limits_; }
    // Called after every answer, whatever its status.
    void setOnAnswer(std::function<void()> onAnswer) { onAnswer_ = std::move(onAnswer); }

private:
    std::unique_ptr<QNetworkAccessManager> inner_;
    ExchangeLimits limits_;
    std::function<void()> onAnswer_;
};

} // namespace quillora

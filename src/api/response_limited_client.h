#pragma once

#include "api/http_message.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace quillora {

// The HTTP client of the server calls: its own network access (so it belongs to the thread that
// creates it), a limit on the start of every response and one on a pause within its body.
class ResponseLimitedClient {
public:
    static constexpr std::chrono::milliseconds defaultStartLimit{15000};
    // Long enough for a weak line that delivers in bursts; a body silent for a minute has stopped.
    static constexpr std::chrono::milliseconds defaultIdleLimit{60000};

    explicit ResponseLimitedClient(std::chrono::milliseconds startLimit = defaultStartLimit,
                                   std::chrono::milliseconds idleLimit = defaultIdleLimit);
    ~ResponseLimitedClient();
    ResponseLimitedClient(const ResponseLimitedClient&) = delete;
    ResponseLimitedClient& operator=(const ResponseLimitedClient&) = delete;

    QCoro::Task<HttpResponse> send(HttpRequest request);

    // Ends every request in flight; each fails with ConnectionError. Used to stop a synchronisation
    // quickly when its profile closes. Call it on the client's thread.
    void abortAll();

    std::chrono::milliseconds startLimit() const { return startLimit_; }
    std::chrono::milliseconds idleLimit() const { return idleLimit_; }

private:
    std::unique_ptr<QNetworkAccessManager> inner_;
    std::chrono::milliseconds startLimit_;
    std::chrono::milliseconds idleLimit_;
};

} // namespace quillora

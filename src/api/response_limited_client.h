#pragma once

#include "api/http_message.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace quillora {

// The HTTP client of the server calls: its own network access (so it belongs to the thread that
// creates it) and a limit on the start of every response.
class ResponseLimitedClient {
public:
    static constexpr std::chrono::milliseconds defaultStartLimit{15000};

    explicit ResponseLimitedClient(std::chrono::milliseconds startLimit = defaultStartLimit);
    ~ResponseLimitedClient();
    ResponseLimitedClient(const ResponseLimitedClient&) = delete;
    ResponseLimitedClient& operator=(const ResponseLimitedClient&) = delete;

    QCoro::Task<HttpResponse> send(HttpRequest request);

    // Ends every request in flight; each fails with ConnectionError. Used to stop a synchronisation
    // quickly when its profile closes. Call it on the client's thread.
    void abortAll();

    std::chrono::milliseconds startLimit() const { return startLimit_; }

private:
    std::unique_ptr<QNetworkAccessManager> inner_;
    std::chrono::milliseconds startLimit_;
};

} // namespace quillora

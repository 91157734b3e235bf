#pragma once

#include "api/http_message.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace quillora {

// The limits of one exchange, each over one stretch of it, so that a slow but moving line is never
// cut while a silent one is. An absent limit does not apply.
struct ExchangeLimits {
    // From the start until the request begins to go out: resolving, connecting, the TLS handshake.
    std::optional<std::chrono::milliseconds> setUp;
    // While the request body goes out: no byte taken by the connection for this long.
    std::optional<std::chrono::milliseconds> sendStall;
    // From the moment the whole request has gone out until the status line and headers arrive.
    std::optional<std::chrono::milliseconds> responseStart;
    // Within the answer's body: no byte of it arriving for this long.
    std::optional<std::chrono::milliseconds> bodyIdle;
};

// Sends one request through `nam` and waits for the whole answer, whatever its status. A limit
// that runs out fails it with TimeoutError; a large answer on a slow line has no overall limit.
// No answer at all fails with ConnectionError, whose kind says what the line reported.
// The caller resumes inside the reply's `finished` signal, so `nam` must not be destroyed before
// control returns to the event loop (DeleteLater, for a manager made for one call).
QCoro::Task<HttpResponse> exchange(QNetworkAccessManager& nam, HttpRequest request, ExchangeLimits limits);

} // namespace quillora

#pragma once

#include "api/http_message.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace quillora {

// Sends one request through `nam` and waits for the whole answer, whatever its status.
// With `startLimit`, fails with TimeoutError when the status line and headers have not arrived in
// time. A body that has begun to arrive has no overall limit, so a large download on a slow line
// is not cut; with `idleLimit` it fails with TimeoutError when no byte of it arrives for that long,
// so that a server that stops sending half-way cannot hold the caller forever. No answer at all
// fails with ConnectionError.
QCoro::Task<HttpResponse> exchange(QNetworkAccessManager& nam, HttpRequest request,
                                   std::optional<std::chrono::milliseconds> startLimit,
                                   std::optional<std::chrono::milliseconds> idleLimit = std::nullopt);

} // namespace quillora

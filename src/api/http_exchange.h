#pragma once

#include "api/http_message.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace quillora {

// Sends one request through `nam` and waits for the whole answer, whatever its status.
// With `startLimit`, fails with TimeoutError when the status line and headers have not arrived in
// time; a body that has begun to arrive is read without limit, so a large download on a slow line
// is not cut. No answer at all fails with ConnectionError.
QCoro::Task<HttpResponse> exchange(QNetworkAccessManager& nam, HttpRequest request,
                                   std::optional<std::chrono::milliseconds> startLimit);

} // namespace quillora

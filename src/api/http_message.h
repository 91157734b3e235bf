#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace quillora {

// Bytes received so far and the announced total (-1 when the server did not say).
using DownloadProgress = std::function<void(std::int64_t received, std::int64_t total)>;

// Lets whoever started a request stop it while it runs: the request then fails with
// RequestCancelled. A request started on an already cancelled handle fails without being sent.
class RequestCancel {
public:
    void cancel()
    {
        if (cancelled_)
            return;
        cancelled_ = true;
        // Taken out first: aborting may end the request at once, which clears the hook.
        if (const std::function<void()> abort = std::exchange(abort_, {}))
            abort();
    }
    bool cancelled() const { return cancelled_; }
    // Set by the request while it is in flight, cleared when it ends.
    void setAbort(std::function<void()> abort) { abort_ = std::move(abort); }

private:
    bool cancelled_ = false;
    std::function<void()> abort_;
};

struct HttpRequest {
    QByteArray method; // "GET", "POST", "DELETE"
    QUrl url;
    QByteArray contentType; // empty: no content-type header
    QByteArray body;
    DownloadProgress onProgress = {};
    std::shared_ptr<RequestCancel> cancel = {};
};

struct HttpResponse {
    int status = 0;
    QByteArray contentType; // the header as received, empty when absent
    QByteArray body;        // already decompressed

    bool isSuccess() const { return status >= 200 && status <= 299; }

    // The body as UTF-8 text, converted from the character set that the content type declares.
    // No declaration means UTF-8, the only encoding JSON may use. An unknown character set
    // raises DecodeError naming `what`.
    std::string textUtf8(const std::string& what) const;
    // The same as bytes; a UTF-8 body is shared rather than copied.
    QByteArray utf8Body(const std::string& what) const;
};

} // namespace quillora

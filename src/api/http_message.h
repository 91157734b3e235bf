#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <string>

namespace quillora {

// Bytes received so far and the announced total (-1 when the server did not say).
using DownloadProgress = std::function<void(std::int64_t received, std::int64_t total)>;

struct HttpRequest {
    QByteArray method; // "GET", "POST", "DELETE"
    QUrl url;
    QByteArray contentType; // empty: no content-type header
    QByteArray body;
    DownloadProgress onProgress = {};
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

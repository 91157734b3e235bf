#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <string>

namespace quillora {

struct HttpRequest {
    QByteArray method; // "GET", "POST", "DELETE"
    QUrl url;
    QByteArray contentType; // empty: no content-type header
    QByteArray body;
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
};

} // namespace quillora

#pragma once

#include <QByteArray>

#include <string>

namespace quillora {

// What every request announces it accepts.
inline constexpr const char* kAcceptedEncodings = "gzip, deflate";

// The body as sent before compression, for the response's Content-Encoding ("gzip", "x-gzip",
// "deflate", or none/"identity"). We inflate answers ourselves: Qt 6.4's own decompression takes
// tens of seconds over a programme's tens of megabytes, and refuses outright beyond 10 MB at the
// ratios lesson HTML reaches. A body that does not inflate, inflates beyond `limit`, or uses another
// encoding raises ConnectionError naming `what`: the answer did not arrive in a usable form.
QByteArray decodeContent(const QByteArray& body, const QByteArray& contentEncoding, const std::string& what,
                         qint64 limit);

} // namespace quillora

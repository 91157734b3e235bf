/*
 * Undoes the compression of an answer's body in memory. The Content-Encoding value picks the zlib
 * window setting, and one inflating loop serves every format. Success means the stream reached its
 * end marker within the limit; anything else becomes a ConnectionError, so a partial body is not
 * returned.
 */
#include "api/content_encoding.h"

#include "api/api_errors.h"

#include <zlib.h>

namespace quillora {
namespace {

// Inflates a gzip or zlib stream (detected from its header), or a raw deflate stream, which some
// servers send for "deflate".
bool inflateAll(const QByteArray& input, int windowBits, qint64 limit, QByteArray& output)
{
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return false;
    output.clear();
    // Eight times the input is only a first guess, capped by the limit: a 1 MB body reserves 8 MB,
    // and append grows it if needed.
    output.reserve(std::min<qint64>(limit, static_cast<qint64>(input.size()) * 8));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = static_cast<uInt>(input.size());
    char buffer[256 * 1024];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        output.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        if (output.size() > limit) {
            // Any status but Z_STREAM_END would do: it makes the result false even when the stream
            // ended in this very round.
            status = Z_MEM_ERROR;
            break;
        }
        // A gzip body may hold several members one after the other.
        if (status == Z_STREAM_END && stream.avail_in > 0 && windowBits > 15) {
            if (inflateReset(&stream) != Z_OK)
                break;
            status = Z_OK;
        }
        // A full output buffer may mean more bytes are pending inside zlib, so only a partly
        // filled one proves the input was cut short.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break; // input ended before the stream did
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace

QByteArray decodeContent(const QByteArray& body, const QByteArray& contentEncoding, const std::string& what,
                         qint64 limit)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity")
        return body;
    QByteArray output;
    if (encoding == "gzip" || encoding == "x-gzip") {
        // Adding 16 to the window bits makes zlib expect a gzip header.
        if (inflateAll(body, 15 + 16, limit, output))
            return output;
    } else if (encoding == "deflate") {
        // 15 expects a zlib header and -15 none; the second try starts again from the first byte
        // with cleared output.
        if (inflateAll(body, 15, limit, output) || inflateAll(body, -15, limit, output))
            return output;
    } else {
        throw ConnectionError(what + ": unsupported content encoding " + encoding.toStdString());
    }
    throw ConnectionError(what + ": the " + encoding.toStdString() + " body could not be inflated");
}

} // namespace quillora

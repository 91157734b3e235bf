/*
 * Deflates a whole string in one call, for tests that need compressed bodies. The window bits
 * choose the container, and the gzip helper only fixes them.
 */
#pragma once

#include <zlib.h>

#include <string>

namespace quillora::test {

// windowBits as zlib takes them: 15 + 16 gzip, 15 zlib, -15 raw deflate.
inline std::string compress(const std::string& text, int windowBits)
{
    // Zeroed allocator fields make zlib use its own malloc and free.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case, so the single Z_FINISH call can write the whole stream.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string gzip(const std::string& text)
{
    return compress(text, 15 + 16);
}

} // namespace quillora::test

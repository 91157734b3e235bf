/*
 * Trims Unicode white space from both ends of a UTF-8 string by decoding it one code point at a
 * time and testing each against a fixed list of spaces.
 */
#include "models/unicode_text.h"

#include <cstdint>

namespace quillora {
namespace {

bool isUnicodeSpace(std::uint32_t cp)
{
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000 || cp == 0xFEFF;
}

// Decodes the code point starting at `pos`; returns its length in bytes (1 for invalid bytes).
std::size_t decodeAt(std::string_view s, std::size_t pos, std::uint32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 1;
    // A byte that cannot start a sequence, or a sequence cut short by the end of the text, is
    // reported as U+FFFD with length 1. That is not a space, so trimming keeps it, and the
    // callers' loops still advance.
    if (pos + len > s.size() || (len == 1 && b0 >= 0x80)) {
        cp = 0xFFFD;
        return 1;
    }
    // For the no-break space, bytes C2 A0, C2 & 1F gives 2, then 2 << 6 | 20 gives A0.
    cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    return len;
}

} // namespace

std::string trimUnicode(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::uint32_t cp = 0;
        const std::size_t len = decodeAt(text, begin, cp);
        if (!isUnicodeSpace(cp))
            break;
        begin += len;
    }
    // Walk forward from `begin`, remembering the end of the last non-space code point.
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        std::uint32_t cp = 0;
        const std::size_t len = decodeAt(text, pos, cp);
        pos += len;
        if (!isUnicodeSpace(cp))
            end = pos;
    }
    return std::string(text.substr(begin, end - begin));
}

} // namespace quillora

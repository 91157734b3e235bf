/*
 * Cuts a data URI at its first comma, decodes the rest as Base64 or percent escapes, and shares
 * the result through a cache. SVG text must also pass a UTF-8 check, which image bytes skip
 * because binary data need not be valid text. The two kinds need separate caches: both are keyed
 * by the whole URI, yet the two decoders can answer differently for the same one.
 */
#include "logic/data_uri.h"

#include "logic/base64.h"
#include "logic/utf8.h"

namespace quillora {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Each %XX becomes its byte; a "%" not followed by two hex digits makes the whole text invalid.
std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: for a text that is just "%4", i + 2 equals the size and the text
        // is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "%C3" gives 12 * 16 + 3 = 195. Such a byte may be only part of a character, so UTF-8 is
        // checked on the whole text afterwards.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

} // namespace

std::optional<std::string> decodeDataUri(std::string_view uri)
{
    const std::size_t comma = uri.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::string_view header = uri.substr(0, comma);
    const std::string_view payload = uri.substr(comma + 1);
    std::optional<std::string> text =
        header.find(";base64") != std::string_view::npos ? decodeBase64(payload) : percentDecode(payload);
    if (!text || !isValidUtf8(*text))
        return std::nullopt;
    return text;
}

std::optional<std::string> decodeBase64DataUri(std::string_view uri)
{
    const std::size_t comma = uri.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // The header is not consulted: the payload is read as Base64 whatever it declares.
    return decodeBase64(uri.substr(comma + 1));
}

MemoCache<std::string>& svgCache()
{
    static MemoCache<std::string> cache(kDataUriCacheCapacity);
    return cache;
}

MemoCache<std::string>& imageBytesCache()
{
    static MemoCache<std::string> cache(kDataUriCacheCapacity);
    return cache;
}

std::shared_ptr<const std::string> cachedSvgText(const std::string& uri)
{
    return svgCache().getOrCompute(uri, [&] { return decodeDataUri(uri); });
}

std::shared_ptr<const std::string> cachedImageBytes(const std::string& uri)
{
    return imageBytesCache().getOrCompute(uri, [&] { return decodeBase64DataUri(uri); });
}

} // namespace quillora

#pragma once

// Inline course pictures: "data:" URIs holding an SVG document or Base64 image bytes, decoded
// once and kept in two process-wide caches so that lists of modules do not decode the same
// picture on every rebuild.

#include "logic/memo_cache.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The text after the first ",": Base64-decoded when the header says ";base64", percent-decoded
// otherwise, and in both cases required to be UTF-8. None when there is no "," or the payload
// does not decode.
std::optional<std::string> decodeDataUri(std::string_view uri);

// The Base64 decoding of everything after the first ","; none when there is no "," or the
// payload is not Base64.
std::optional<std::string> decodeBase64DataUri(std::string_view uri);

inline constexpr std::size_t kDataUriCacheCapacity = 32;

// The two process-wide caches, keyed by the whole URI, created on first use.
MemoCache<std::string>& svgCache();
MemoCache<std::string>& imageBytesCache();

// Decoded through the caches; null when the URI does not decode (nothing is cached then).
std::shared_ptr<const std::string> cachedSvgText(const std::string& uri);
std::shared_ptr<const std::string> cachedImageBytes(const std::string& uri);

} // namespace quillora

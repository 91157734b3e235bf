#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// Decodes standard or URL-safe Base64, padded or not. Anything else (a stray character, padding
// in the middle, an impossible length) gives none rather than a partial result.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace quillora

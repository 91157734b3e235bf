#pragma once

#include <optional>
#include <string>

namespace quillora {

// File extension (with its dot) for a resource's media type; ".bin" for anything unknown.
std::string extensionForMime(const std::optional<std::string>& mimeType);

} // namespace quillora

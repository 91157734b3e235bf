#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

// A file size in French units whatever the interface language: "512 o", "2 Ko", "1.5 Mo";
// the empty string when the size is unknown.
std::string formatFileSize(std::optional<std::int64_t> bytes);

} // namespace quillora

#pragma once

#include <string>

namespace quillora {

// The text of an asset compiled into the application ("assets/seed/courses.json").
// Throws std::runtime_error when the application carries no such asset.
std::string readAppAsset(const std::string& name);

} // namespace quillora

#pragma once

#include <functional>
#include <string>

namespace quillora {

// A random version-4 UUID in its 36-character form, from the operating system's random source.
std::string newId();

// Injected where tests need predictable ids.
using IdGenerator = std::function<std::string()>;

} // namespace quillora

#pragma once

#include <string>

namespace quillora {

// The shortest decimal text that reads back as the same double; a whole number keeps ".0"
// ("1.0", "1.15", "0.35").
std::string shortestDecimal(double value);

} // namespace quillora

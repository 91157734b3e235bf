#pragma once

#include <cmath>
#include <cstdint>

namespace quillora {

// part / whole × 100, division first in double precision, rounded half away from zero; 0 for an
// empty whole. Dividing first is what the stored figures were computed with, so a few exact
// halves land just below .5: 23 of 40 gives 57.
inline std::int64_t percentOf(std::int64_t part, std::int64_t whole)
{
    if (whole == 0)
        return 0;
    return std::llround(static_cast<double>(part) / static_cast<double>(whole) * 100.0);
}

} // namespace quillora

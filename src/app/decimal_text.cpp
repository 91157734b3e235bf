/*
 * Formats with std::to_chars, then appends ".0" to plain integers.
 */
#include "app/decimal_text.h"

#include <array>
#include <charconv>

namespace quillora {

std::string shortestDecimal(double value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    // 1 gives "1" and becomes "1.0"; "1e+20", "inf" and "nan" stay as they are.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace quillora

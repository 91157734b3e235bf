#pragma once

#include <string>
#include <string_view>

namespace quillora {

// Lower-cases ASCII letters only, byte for byte, for codes and markers (locales, host names,
// voice qualities); other bytes, UTF-8 included, are kept.
inline std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace quillora

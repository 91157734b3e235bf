#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillora {

// Lessons never nest elements more than a few levels deep, but the HTML parser spends time that
// grows with the square of the depth on some nested elements (40,000 nested blocks take seconds).
// This drops the tags beyond `maxDepth` open elements (and the end tags that match them), keeping
// all text, before the parser sees the HTML. Input within the limit comes back unchanged.
inline constexpr std::size_t kMaxHtmlNesting = 256;
std::string limitHtmlNesting(std::string_view html, std::size_t maxDepth = kMaxHtmlNesting);

} // namespace quillora

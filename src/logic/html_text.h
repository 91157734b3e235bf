#pragma once

#include <string>
#include <string_view>

namespace quillora {

class ParsedHtml;

// The speakable text of a lesson's HTML: no scripts, styles, frames, videos or images; line
// breaks where the layout breaks lines (br, and the end of paragraphs, divisions, headings, list
// items, table rows and quotations); white space collapsed; no space before closing punctuation.
std::string htmlToPlainText(std::string_view html);
std::string htmlToPlainText(const ParsedHtml& parsed);

} // namespace quillora

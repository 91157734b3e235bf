#pragma once

// A lesson's HTML parsed once. The lesson page reads each lesson twice, for the blocks it draws and
// for the text it reads aloud; parsing is most of that work, so both come from one tree.

#include <memory>
#include <string>
#include <string_view>

struct GumboInternalNode;
struct GumboInternalOutput;

namespace quillora {

class ParsedHtml {
public:
    // Deep nesting is bounded first (see html_nesting.h); malformed input is repaired as a browser
    // would, never refused.
    explicit ParsedHtml(std::string_view html);
    ~ParsedHtml();
    // The tree points into the kept source text: neither may move.
    ParsedHtml(const ParsedHtml&) = delete;
    ParsedHtml& operator=(const ParsedHtml&) = delete;

    const GumboInternalNode* document() const;
    // The HTML as given (before nesting was bounded).
    const std::string& html() const { return html_; }

private:
    std::string html_;
    std::string bounded_;
    GumboInternalOutput* output_ = nullptr;
};

// The HTML parsed, reusing this thread's previous result when it was for the same text: the page's
// two readers of a lesson ask one after the other.
std::shared_ptr<const ParsedHtml> parseHtmlReusingLast(std::string_view html);

} // namespace quillora

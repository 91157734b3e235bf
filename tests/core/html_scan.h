#pragma once

// A small, strict reader for the HTML fragments the application ships (lessons, legal texts). It
// records every element with its attributes and text and reports tags that are unbalanced, so that
// a broken fragment is caught here rather than rendered oddly on a learner's screen.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::testing {

struct HtmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // all text inside the element, entities left as written
};

struct HtmlScan {
    std::vector<HtmlElement> elements; // in document order
    std::string text;                  // all text of the fragment
    std::vector<std::string> problems; // empty when every tag is closed in order
};

HtmlScan scanHtml(std::string_view html);

} // namespace quillora::testing

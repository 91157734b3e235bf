#pragma once

// Lesson HTML cut into the blocks the lesson page draws one after the other: runs of text for the
// rich-text view, embedded videos (shown as a card that opens the video service's page, never
// played here) and pictures. Nothing of the source reaches the view unchecked: the text blocks
// keep only the tags and attributes the rich-text view draws, so that no script, style, frame or
// local file can come through.

#include <string>
#include <string_view>
#include <vector>

namespace quillora {

class ParsedHtml;

struct HtmlBlock {
    enum class Kind { Text, Video, Image };
    Kind kind = Kind::Text;
    // Text: the block's HTML, restricted to known tags (unknown tags leave their text behind).
    // Video: the video's address, trimmed. Image: the picture's address ("data:" or "https").
    std::string content;
    // Image: its alternative text.
    std::string alt;
    bool operator==(const HtmlBlock&) const = default;
};

// The blocks in document order. Malformed input never fails: the parser repairs it as a browser
// would, and deep nesting is walked without recursion.
std::vector<HtmlBlock> splitHtmlBlocks(std::string_view html);
std::vector<HtmlBlock> splitHtmlBlocks(const ParsedHtml& parsed);

// What tapping a link of lesson text does.
struct LinkTarget {
    enum class Kind {
        Action,   // an "app:" link: the page acts on the name ("resources")
        External, // http, https or mailto: opened in the learner's browser or mail program
        Refused,  // anything else ("file:", "javascript:", "data:", relative or blank addresses)
    };
    Kind kind = Kind::Refused;
    std::string value; // the action's name, or the address to open
    bool operator==(const LinkTarget&) const = default;
};

LinkTarget lessonLinkTarget(std::string_view href);

// The host of an address ("www.youtube.com"), empty when it has none (a relative file name).
std::string addressHost(std::string_view url);

} // namespace quillora

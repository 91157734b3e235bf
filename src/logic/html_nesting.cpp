/*
 * Copies HTML through in a single left-to-right scan, leaving out start tags once enough elements
 * are open. No tree is built: two counters, one for kept and one for dropped open elements, decide
 * the fate of each tag, and end tags are paired with them by count, not by name. Comments, quoted
 * attribute values and script or style text are stepped over whole, so a "<" or ">" inside them
 * does not disturb the counts.
 */
#include "logic/html_nesting.h"

#include "logic/ascii_case.h"

#include <array>

namespace quillora {
namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// These have no end tag to lower the depth again; if counted, a run of line breaks would use up
// the limit.
bool isVoidElement(std::string_view name)
{
    static constexpr std::array<std::string_view, 14> kVoid{"area", "base", "br",   "col",   "embed",  "hr",    "img",
                                                            "input", "link", "meta", "param", "source", "track", "wbr"};
    for (std::string_view v : kVoid)
        if (name == v)
            return true;
    return false;
}

// The end of the tag that starts at `pos` (just past its ">"), skipping quoted attribute values;
// the end of the text when it never closes.
std::size_t tagEnd(std::string_view html, std::size_t pos)
{
    // Holds the quote character that is open, or 0. In `<a title="x>y">` the first ">" is
    // therefore passed over and the tag ends at the second.
    char quote = 0;
    for (std::size_t i = pos + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

} // namespace

std::string limitHtmlNesting(std::string_view html, std::size_t maxDepth)
{
    std::string out;
    out.reserve(html.size());
    // `depth` stays within `maxDepth` and falls only while `dropped` is 0, so the innermost
    // elements close first. With a limit of 2, `<b><i><u>x</u></i></b>` becomes `<b><i>x</i></b>`.
    std::size_t depth = 0;   // open elements kept
    std::size_t dropped = 0; // open elements whose tags were dropped
    std::size_t pos = 0;
    while (pos < html.size()) {
        const std::size_t lt = html.find('<', pos);
        if (lt == std::string_view::npos || lt + 1 >= html.size()) {
            out.append(html.substr(pos));
            break;
        }
        out.append(html.substr(pos, lt - pos));
        const char next = html[lt + 1];
        if (html.substr(lt, 4) == "<!--") {
            const std::size_t close = html.find("-->", lt + 4);
            const std::size_t end = close == std::string_view::npos ? html.size() : close + 3;
            out.append(html.substr(lt, end - lt));
            pos = end;
            continue;
        }
        const bool closing = next == '/';
        // The blank stands in for a missing character when the text ends in "</", which is then
        // copied as text.
        if (!isLetter(closing ? (lt + 2 < html.size() ? html[lt + 2] : ' ') : next) && next != '!' && next != '?') {
            out += '<'; // a lone "<" in text
            pos = lt + 1;
            continue;
        }
        const std::size_t end = tagEnd(html, lt);
        const std::string_view tag = html.substr(lt, end - lt);
        std::size_t nameEnd = closing ? 2 : 1;
        while (nameEnd < tag.size() && (isLetter(tag[nameEnd]) || (tag[nameEnd] >= '0' && tag[nameEnd] <= '9')))
            ++nameEnd;
        const std::string name = asciiLower(tag.substr(closing ? 2 : 1, nameEnd - (closing ? 2 : 1)));
        bool keep = true;
        if (next == '!' || next == '?') {
            // a doctype or processing instruction: kept as it is
        } else if (closing) {
            if (dropped > 0) {
                --dropped;
                keep = false;
            } else if (depth > 0) {
                --depth;
            }
        } else if (!isVoidElement(name) && !tag.ends_with("/>")) {
            if (depth >= maxDepth) {
                ++dropped;
                keep = false;
            } else {
                ++depth;
            }
            // Script and style text is not markup: copied to its end tag untouched.
            if (keep && (name == "script" || name == "style")) {
                out.append(tag);
                const std::string endTag = "</" + name;
                std::size_t close = end;
                // Stops only at the matching end tag in either case, so the "<" of `a<b` in a
                // script is passed over.
                while (close < html.size() && asciiLower(html.substr(close, endTag.size())) != endTag)
                    close = html.find('<', close + 1) == std::string_view::npos ? html.size()
                                                                                 : html.find('<', close + 1);
                out.append(html.substr(end, close - end));
                // The end tag is left for the next round, which lowers `depth` again.
                pos = close;
                continue;
            }
        }
        if (keep)
            out.append(tag);
        pos = end;
    }
    return out;
}

} // namespace quillora

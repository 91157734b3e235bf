#include "logic/html_text.h"

#include "models/unicode_text.h"

#include "logic/parsed_html.h"

#include <gumbo.h>

#include <memory>
#include <utility>
#include <vector>

namespace quillora {
namespace {

// Elements whose whole content is never read aloud.
bool isSilentElement(GumboTag tag)
{
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_IFRAME ||
           tag == GUMBO_TAG_VIDEO || tag == GUMBO_TAG_IMG;
}

bool endsWithLineBreak(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_BLOCKQUOTE:
        return true;
    default:
        return false;
    }
}

// Marks left by `flatten` where a table cell or row ends, made into pauses by `separateCells`.
constexpr char kCellEnd = '\x1F';
constexpr char kRowEnd = '\x1E';

// Flattens the parsed tree: text as it is, a space for every tag boundary, a line break for
// `br` and for the end of block elements. An explicit stack keeps deeply nested input from
// exhausting the call stack.
std::string flatten(const GumboNode* root)
{
    std::string out;
    struct Frame {
        const GumboNode* node;
        unsigned next; // index of the next child to visit
    };
    std::vector<Frame> stack{{root, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboNode* node = frame.node;
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT)
            children = &node->v.document.children;
        else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
            children = &node->v.element.children;

        if (frame.next == 0 && node->type != GUMBO_NODE_DOCUMENT) {
            switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_WHITESPACE:
                out += node->v.text.text;
                stack.pop_back();
                continue;
            case GUMBO_NODE_COMMENT:
                out += ' ';
                stack.pop_back();
                continue;
            default:
                break;
            }
            const GumboTag tag = node->v.element.tag;
            if (tag == GUMBO_TAG_BR) {
                out += '\n';
                stack.pop_back();
                continue;
            }
            out += ' ';
            if (isSilentElement(tag)) {
                stack.pop_back();
                continue;
            }
        }
        if (children != nullptr && frame.next < children->length) {
            const auto* child = static_cast<const GumboNode*>(children->data[frame.next++]);
            stack.push_back({child, 0});
            continue;
        }
        if (node->type != GUMBO_NODE_DOCUMENT) {
            const GumboTag tag = node->v.element.tag;
            if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH)
                out += kCellEnd;
            else if (tag == GUMBO_TAG_TR)
                out += kRowEnd;
            else
                out += endsWithLineBreak(tag) ? '\n' : ' ';
        }
        stack.pop_back();
    }
    return out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // Most entities do not occur in a given text: leave it untouched rather than copy it.
    const std::size_t first = text.find(from);
    if (first == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = first; hit != std::string::npos; hit = text.find(from, pos)) {
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(text, pos);
    text = std::move(out);
}

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The parser has decoded the entities of the source once. Entity names still present were
// escaped in the source ("&amp;lt;"); they are read as what they name, in this order, and any
// other one is silenced.
void decodeRemainingEntities(std::string& text)
{
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&nbsp;", " "},   {"\u00A0", " "},   {"&amp;", "&"},    {"&lt;", "<"},     {"&gt;", ">"},
        {"&quot;", "\""},  {"&#39;", "'"},    {"&rsquo;", "'"},  {"&lsquo;", "'"},  {"&ldquo;", "\""},
        {"&rdquo;", "\""}, {"&laquo;", "«"},  {"&raquo;", "»"},  {"&eacute;", "é"}, {"&egrave;", "è"},
        {"&agrave;", "à"}, {"&ccedil;", "ç"}, {"&hellip;", "…"},
    };
    for (const auto& [from, to] : kEntities)
        replaceAll(text, from, to);

    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            std::size_t j = i + 1;
            if (j < text.size() && text[j] == '#')
                ++j;
            const std::size_t nameStart = j;
            while (j < text.size() && isWordChar(text[j]))
                ++j;
            if (j > nameStart && j < text.size() && text[j] == ';') {
                out += ' ';
                i = j;
                continue;
            }
        }
        out += text[i];
    }
    text = std::move(out);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// A table read cell after cell would run its words together: a comma after each cell, a full stop
// after the last one of a row (unless the cell already ends with punctuation), a line per row.
std::string separateCells(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    const auto lastMark = [&out] {
        std::size_t end = out.size();
        while (end > 0 && isSpace(out[end - 1]))
            --end;
        return end == 0 ? '\n' : out[end - 1];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kRowEnd) {
            out += '\n';
            continue;
        }
        if (c != kCellEnd) {
            out += c;
            continue;
        }
        std::size_t next = i + 1;
        while (next < text.size() && isSpace(text[next]))
            ++next;
        const bool endsRow = next >= text.size() || text[next] == kRowEnd;
        const char last = lastMark();
        const bool punctuated = last == '.' || last == '!' || last == '?' || last == ':' || last == ';' || last == ',';
        // An empty cell adds no pause of its own.
        if (last != '\n' && !punctuated)
            out += endsRow ? "." : ",";
        out += ' ';
        i = next - 1;
    }
    return out;
}

bool startsWithClosingPunctuation(std::string_view rest)
{
    static constexpr std::string_view kMarks[] = {".", ",", ";", ":", "!", "?", "…", ")", "]", "»"};
    for (std::string_view mark : kMarks)
        if (rest.starts_with(mark))
            return true;
    return false;
}

// Runs of spaces and tabs become one space; spaces around line breaks and before closing
// punctuation go; runs of line breaks become one.
std::string tidyWhiteSpace(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            std::size_t j = i;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t'))
                ++j;
            const std::string_view rest = text.substr(j);
            const bool atLineBreak = !out.empty() && out.back() == '\n';
            if (!atLineBreak && !rest.starts_with("\n") && !startsWithClosingPunctuation(rest))
                out += ' ';
            i = j;
        } else if (c == '\n') {
            if (out.empty() || out.back() != '\n')
                out += '\n';
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

std::string htmlToPlainText(const ParsedHtml& parsed)
{
    std::string text = separateCells(flatten(parsed.document()));
    decodeRemainingEntities(text);
    return trimUnicode(tidyWhiteSpace(text));
}

std::string htmlToPlainText(std::string_view html)
{
    return htmlToPlainText(*parseHtmlReusingLast(html));
}

} // namespace quillora

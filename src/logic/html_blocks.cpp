#include "logic/html_blocks.h"

#include "logic/ascii_case.h"
#include "logic/video_links.h"
#include "models/unicode_text.h"

#include "logic/parsed_html.h"

#include <gumbo.h>

#include <memory>
#include <optional>

namespace quillora {
namespace {

// Tags the rich-text view draws as they are. Anything else gives its text only.
bool isKeptTag(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_B:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_I:
    case GUMBO_TAG_U:
    case GUMBO_TAG_S:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_DEL:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_A:
        return true;
    default:
        return false;
    }
}

// Elements dropped with everything inside them: code, styling, document metadata, and controls
// or embedded objects that mean nothing in a lesson read on this computer.
bool isDroppedWithContent(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_IMG:
        return true;
    default:
        return false;
    }
}

bool isVoidTag(GumboTag tag)
{
    return tag == GUMBO_TAG_BR || tag == GUMBO_TAG_HR;
}

// Kept tags nested deeper than this give their text only: the rich-text engine lays nested
// blocks out recursively, and real lessons never come near it.
constexpr std::size_t kMaxKeptDepth = 24;

std::string_view attribute(const GumboElement& element, const char* name)
{
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? std::string_view(found->value) : std::string_view();
}

void appendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

bool hasVisibleText(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            return true;
    return false;
}

// The address an element stands for as a video: the `src` of an iframe or video (or of a
// video's first `source` child with one), or a link's `href` when it names a YouTube video.
std::optional<std::string> videoAddress(const GumboElement& element)
{
    std::string candidate;
    if (element.tag == GUMBO_TAG_IFRAME || element.tag == GUMBO_TAG_VIDEO) {
        candidate = trimUnicode(attribute(element, "src"));
        if (candidate.empty() && element.tag == GUMBO_TAG_VIDEO) {
            for (unsigned i = 0; i < element.children.length && candidate.empty(); ++i) {
                const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
                if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_SOURCE)
                    candidate = trimUnicode(attribute(child->v.element, "src"));
            }
        }
    } else if (element.tag == GUMBO_TAG_A) {
        const std::string_view href = attribute(element, "href");
        if (youtubeId(href))
            candidate = trimUnicode(href);
    }
    if (candidate.empty())
        return std::nullopt;
    return candidate;
}

// Pictures come inline ("data:") or from the web over https; local files and plain http are
// never fetched.
std::optional<std::string> imageAddress(const GumboElement& element)
{
    std::string src = trimUnicode(attribute(element, "src"));
    const std::string lowered = asciiLower(src);
    if (lowered.starts_with("data:image/") || lowered.starts_with("https://"))
        return src;
    return std::nullopt;
}

// The opening tag as the view receives it: only the attributes it needs.
std::string openingTag(const GumboElement& element)
{
    std::string tag = "<";
    tag += gumbo_normalized_tagname(element.tag);
    auto copy = [&](const char* name) {
        const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
        if (!found)
            return;
        tag += ' ';
        tag += name;
        tag += "=\"";
        appendEscaped(tag, found->value);
        tag += '"';
    };
    switch (element.tag) {
    case GUMBO_TAG_A:
        copy("href");
        break;
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        copy("colspan");
        copy("rowspan");
        break;
    case GUMBO_TAG_OL:
        copy("start");
        break;
    case GUMBO_TAG_TABLE:
        // Cell borders drawn by the view itself, whatever the source asked for.
        tag += R"( border="1" cellspacing="0" cellpadding="8" width="100%")";
        break;
    default:
        break;
    }
    tag += '>';
    return tag;
}

class BlockWriter {
public:
    std::vector<HtmlBlock> blocks;

    void text(std::string_view text)
    {
        appendEscaped(m_html, text);
        m_visible = m_visible || hasVisibleText(text);
    }
    void open(const GumboElement& element)
    {
        std::string tag = openingTag(element);
        m_html += tag;
        if (element.tag == GUMBO_TAG_HR)
            m_visible = true;
        if (!isVoidTag(element.tag))
            m_open.push_back({element.tag, std::move(tag), m_html.size(), false});
    }
    void close()
    {
        const Open& open = m_open.back();
        // An element reopened after a video and closed at once would be an empty bullet or
        // paragraph: it goes.
        if (open.reopened && m_html.size() == open.contentStart)
            m_html.resize(open.contentStart - open.openingTag.size());
        else
            appendClosing(m_html, open.tag);
        m_open.pop_back();
    }
    std::size_t depth() const { return m_open.size(); }

    // A video or picture between two runs of text: the text so far is closed as it stands and
    // the next run reopens the same elements, so that a video inside a list item leaves the list
    // intact around it.
    void media(HtmlBlock block)
    {
        endText();
        blocks.push_back(std::move(block));
        for (Open& open : m_open) {
            m_html += open.openingTag;
            open.contentStart = m_html.size();
            open.reopened = true;
        }
    }

    void finish()
    {
        while (!m_open.empty())
            close();
        endText();
    }

private:
    struct Open {
        GumboTag tag;
        std::string openingTag;
        std::size_t contentStart; // where its content begins in the text of the block
        bool reopened;
    };

    static void appendClosing(std::string& html, GumboTag tag)
    {
        html += "</";
        html += gumbo_normalized_tagname(tag);
        html += '>';
    }

    // Closes the block's open elements; those the video interrupts before any content (the list
    // item that holds it) are left out rather than drawn empty.
    void endText()
    {
        std::string html = m_html;
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (html.size() == it->contentStart)
                html.resize(it->contentStart - it->openingTag.size());
            else
                appendClosing(html, it->tag);
        }
        if (m_visible)
            blocks.push_back({HtmlBlock::Kind::Text, std::move(html), {}});
        m_html.clear();
        m_visible = false;
    }

    std::string m_html;
    bool m_visible = false;
    std::vector<Open> m_open;
};

// Walks the parsed tree with an explicit stack, so that deeply nested input cannot exhaust the
// call stack.
void walk(const GumboNode* root, BlockWriter& writer)
{
    struct Frame {
        const GumboNode* node;
        unsigned next = 0;
        bool kept = false; // its tag was written and must be closed
    };
    std::vector<Frame> stack{{root}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboNode* node = frame.node;
        if (frame.next == 0 && node->type != GUMBO_NODE_DOCUMENT) {
            if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA ||
                node->type == GUMBO_NODE_WHITESPACE) {
                writer.text(node->v.text.text);
                stack.pop_back();
                continue;
            }
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) {
                stack.pop_back(); // comments
                continue;
            }
            const GumboElement& element = node->v.element;
            if (auto video = videoAddress(element)) {
                writer.media({HtmlBlock::Kind::Video, std::move(*video), {}});
                stack.pop_back();
                continue;
            }
            if (element.tag == GUMBO_TAG_IMG) {
                if (auto image = imageAddress(element))
                    writer.media({HtmlBlock::Kind::Image, std::move(*image), trimUnicode(attribute(element, "alt"))});
                stack.pop_back();
                continue;
            }
            if (isDroppedWithContent(element.tag)) {
                stack.pop_back();
                continue;
            }
            if (isKeptTag(element.tag) && writer.depth() < kMaxKeptDepth) {
                writer.open(element);
                frame.kept = !isVoidTag(element.tag);
            }
        }
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        if (frame.next < children.length) {
            const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
            stack.push_back({child});
            continue;
        }
        if (frame.kept)
            writer.close();
        stack.pop_back();
    }
}

bool isSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

struct SplitAddress {
    std::string scheme; // lower case; empty for a relative address
    std::string host;
    std::string path;
};

// Enough of an address's structure for the link rules: scheme, host and path.
SplitAddress splitAddress(std::string_view url)
{
    SplitAddress out;
    const std::size_t colon = url.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        const std::string_view scheme = url.substr(0, colon);
        bool valid = (scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z');
        for (char c : scheme)
            valid = valid && isSchemeChar(c);
        if (valid) {
            out.scheme = asciiLower(scheme);
            url.remove_prefix(colon + 1);
        }
    }
    url = url.substr(0, url.find_first_of("?#"));
    if (url.starts_with("//")) {
        url.remove_prefix(2);
        const std::size_t end = url.find('/');
        std::string_view authority = url.substr(0, end);
        authority = authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
        if (!authority.starts_with('['))
            authority = authority.substr(0, authority.find(':'));
        out.host = asciiLower(authority);
        url = end == std::string_view::npos ? std::string_view() : url.substr(end);
    }
    out.path = std::string(url);
    return out;
}

} // namespace

std::vector<HtmlBlock> splitHtmlBlocks(const ParsedHtml& parsed)
{
    BlockWriter writer;
    walk(parsed.document(), writer);
    writer.finish();
    return std::move(writer.blocks);
}

std::vector<HtmlBlock> splitHtmlBlocks(std::string_view html)
{
    return splitHtmlBlocks(*parseHtmlReusingLast(html));
}

LinkTarget lessonLinkTarget(std::string_view href)
{
    const std::string trimmed = trimUnicode(href);
    if (trimmed.empty())
        return {};
    const SplitAddress address = splitAddress(trimmed);
    if (address.scheme == "app")
        return {LinkTarget::Kind::Action, address.host.empty() ? address.path : address.host};
    if ((address.scheme == "http" || address.scheme == "https") && !address.host.empty())
        return {LinkTarget::Kind::External, trimmed};
    if (address.scheme == "mailto" && !address.path.empty())
        return {LinkTarget::Kind::External, trimmed};
    return {};
}

std::string addressHost(std::string_view url)
{
    return splitAddress(trimUnicode(url)).host;
}

} // namespace quillora

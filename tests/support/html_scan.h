#pragma once

// A small, strict reader for the HTML fragments the application ships (lessons, legal texts). It
// records every element with its attributes and text and reports tags that are unbalanced, so that
// a broken fragment is caught here rather than rendered oddly on a learner's screen.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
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

namespace html_scan_detail {

inline bool isVoidElement(const std::string& name)
{
    static const std::set<std::string> voids{"br", "hr", "img", "meta", "link", "input", "source", "wbr"};
    return voids.contains(name);
}

inline std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Reads name="value" pairs; the shipped fragments always quote their attributes with double quotes.
inline std::map<std::string, std::string> readAttributes(std::string_view rest,
                                                         std::vector<std::string>& problems)
{
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (std::isspace(static_cast<unsigned char>(rest[i])) || rest[i] == '/'))
            ++i;
        if (i >= rest.size())
            break;
        const std::size_t eq = rest.find('=', i);
        if (eq == std::string_view::npos || eq + 1 >= rest.size() || rest[eq + 1] != '"') {
            problems.push_back("unquoted attribute in <" + std::string(rest) + ">");
            break;
        }
        const std::size_t close = rest.find('"', eq + 2);
        if (close == std::string_view::npos) {
            problems.push_back("unterminated attribute value");
            break;
        }
        out[lower(rest.substr(i, eq - i))] = std::string(rest.substr(eq + 2, close - eq - 2));
        i = close + 1;
    }
    return out;
}

} // namespace html_scan_detail

inline HtmlScan scanHtml(std::string_view html)
{
    using namespace html_scan_detail;
    HtmlScan out;
    std::vector<std::size_t> open;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            const std::size_t next = std::min(html.find('<', i), html.size());
            const std::string_view text = html.substr(i, next - i);
            out.text += text;
            for (std::size_t index : open)
                out.elements[index].text += text;
            i = next;
            continue;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string_view::npos) {
            out.problems.push_back("unterminated tag at offset " + std::to_string(i));
            break;
        }
        std::string_view tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing)
            tag.remove_prefix(1);
        const std::size_t nameEnd = std::min(tag.find_first_of(" \t\r\n/"), tag.size());
        const std::string name = lower(tag.substr(0, nameEnd));
        if (name.empty()) {
            out.problems.push_back("empty tag at offset " + std::to_string(i));
            continue;
        }
        if (closing) {
            if (open.empty() || out.elements[open.back()].name != name)
                out.problems.push_back(
                    "</" + name + "> closes " +
                    (open.empty() ? "nothing" : "<" + out.elements[open.back()].name + ">"));
            else
                open.pop_back();
            continue;
        }
        out.elements.push_back({name, readAttributes(tag.substr(nameEnd), out.problems), {}});
        if (!isVoidElement(name))
            open.push_back(out.elements.size() - 1);
    }
    for (std::size_t index : open)
        out.problems.push_back("<" + out.elements[index].name + "> is never closed");
    return out;
}

} // namespace quillora::testing

/*
 * Checks how lesson HTML is cut into text, video and image blocks, and how its nesting, links and
 * addresses are handled. Cases compare whole blocks in document order, so they fix the exact
 * repaired markup as well as the split. Alongside the splitter, limitHtmlNesting drops tags past a
 * depth, lessonLinkTarget sorts an address into an action, an external link or nothing, and
 * addressHost takes out the host name.
 */
#include "logic/html_blocks.h"
#include "logic/html_nesting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillora {
namespace {

using Kind = HtmlBlock::Kind;

} // namespace

// Lets a failed comparison print the block's fields. GoogleTest finds it through
// argument-dependent lookup, which searches the namespace of HtmlBlock but not an unnamed one
// inside it, so it must stay outside the unnamed namespace.
void PrintTo(const HtmlBlock& block, std::ostream* os)
{
    *os << "{" << static_cast<int>(block.kind) << ", \"" << block.content << "\", \"" << block.alt << "\"}";
}

namespace {

HtmlBlock text(std::string html)
{
    return {Kind::Text, std::move(html), {}};
}
HtmlBlock video(std::string url)
{
    return {Kind::Video, std::move(url), {}};
}
HtmlBlock image(std::string url, std::string alt = {})
{
    return {Kind::Image, std::move(url), std::move(alt)};
}

TEST(HtmlBlocks, SplitsTextVideosAndPictures)
{
    struct Case {
        const char* name;
        const char* html;
        std::vector<HtmlBlock> blocks;
    };
    // A video or picture ends the current text block: open elements are closed before it and
    // opened again after it. The list thus becomes two whole lists, and the item holding just the
    // video leaves no empty one. Addresses and alt texts are trimmed, but the case of an address
    // is kept.
    const Case cases[] = {
        {"plain paragraphs", "<p>Un</p><p>Deux &amp; <b>trois</b></p>",
         {text("<p>Un</p><p>Deux &amp; <b>trois</b></p>")}},
        {"iframe between paragraphs",
         "<p>Avant</p><iframe src=' https://www.youtube.com/embed/dQw4w9WgXcQ '></iframe><p>Après</p>",
         {text("<p>Avant</p>"), video("https://www.youtube.com/embed/dQw4w9WgXcQ"), text("<p>Après</p>")}},
        {"video with its address on the second source",
         "<video><source src='  '><source src='https://cdn.example.org/v.mp4'>Pas de vidéo</video>",
         {video("https://cdn.example.org/v.mp4")}},
        {"video without any address shows nothing", "<video><source src=''>Ancien lecteur</video><p>Fin</p>",
         {text("<p>Fin</p>")}},
        {"YouTube links in any case become cards, their text gone",
         "<p>Voir <a href='HTTPS://WWW.YOUTUBE.COM/WATCH?V=AbCdEfGhIjK'>la vidéo</a> ici</p>",
         {text("<p>Voir </p>"), video("HTTPS://WWW.YOUTUBE.COM/WATCH?V=AbCdEfGhIjK"), text("<p> ici</p>")}},
        {"other links stay links, with their address only",
         "<a href='https://example.org' onclick='x()' style='color:red'>site</a>",
         {text("<a href=\"https://example.org\">site</a>")}},
        {"a video inside a list keeps the list around it",
         "<ul><li>Un</li><li><iframe src='https://player.vimeo.com/video/123'></iframe></li><li>Trois</li></ul>",
         {text("<ul><li>Un</li></ul>"), video("https://player.vimeo.com/video/123"),
          text("<ul><li>Trois</li></ul>")}},
        {"scripts, styles and unknown tags: their text or nothing",
         "<script>alert(1)</script><style>p{}</style><custom-box><p>Texte</p></custom-box><font>libre</font>",
         {text("<p>Texte</p>libre")}},
        {"tables get visible borders, cells keep their spans",
         "<table class='x'><tr><td colspan='2' style='color:red'>A</td></tr></table>",
         {text(R"(<table border="1" cellspacing="0" cellpadding="8" width="100%"><tbody><tr><td colspan="2">A</td></tr></tbody></table>)")}},
        {"inline and https pictures show, others are dropped",
         "<img src='data:image/png;base64,iVBO' alt=' Schéma '><img src='file:///etc/passwd'>"
         "<img src='http://example.org/a.png'><img src='https://example.org/b.png'>",
         {image("data:image/png;base64,iVBO", "Schéma"), image("https://example.org/b.png")}},
        {"attributes are escaped", "<a href='https://e.org/?a=1&b=\"2\"'>x</a>",
         {text("<a href=\"https://e.org/?a=1&amp;b=&quot;2&quot;\">x</a>")}},
        {"broken markup is repaired", "<p>Un <b>deux</p><li>trois",
         {text("<p>Un <b>deux</b></p><li><b>trois</b></li>")}},
        {"empty input", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitHtmlBlocks(c.html), c.blocks) << c.name;
}

TEST(HtmlBlocks, DeeplyNestedMarkupNeitherCrashesNorKeepsItsDepth)
{
    std::string html;
    for (int i = 0; i < 20000; ++i)
        html += "<div><blockquote>";
    html += "fond";
    const std::vector<HtmlBlock> blocks = splitHtmlBlocks(html);
    // Stops here if the count differs, as an empty result has no blocks[0]. A div and blockquote
    // pair takes 36 characters with its closing tags, so staying under 2000 leaves room for at
    // most 55 of the 20000 pairs.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_NE(blocks[0].content.find("fond"), std::string::npos);
    // Only a bounded number of elements reach the rich-text engine.
    EXPECT_LT(blocks[0].content.size(), 2000u);
}

TEST(HtmlNesting, DropsOnlyTheTagsBeyondTheLimit)
{
    // br and img hold no content and a tag inside a comment is not one, so just the p counts
    // towards the limit of 1.
    EXPECT_EQ(limitHtmlNesting("<p>a<br>b<img src='x'/></p><!-- <div> -->", 1), "<p>a<br>b<img src='x'/></p><!-- <div> -->");
    // The third level loses both its tags but keeps its text, and the closing tags free the depth
    // again for the p that follows.
    EXPECT_EQ(limitHtmlNesting("<div><div><b>x</b></div></div><p>y</p>", 2), "<div><div>x</div></div><p>y</p>");
    EXPECT_EQ(limitHtmlNesting("<div title='a>b'><span>x</span></div>", 1), "<div title='a>b'>x</div>");
    EXPECT_EQ(limitHtmlNesting("<script>if (a<b) x('<div>')</script><p>t</p>", 1),
              "<script>if (a<b) x('<div>')</script><p>t</p>");
    EXPECT_EQ(limitHtmlNesting("1 < 2 <", 1), "1 < 2 <");
}

TEST(HtmlBlocks, LinkTargets)
{
    using K = LinkTarget::Kind;
    struct Case {
        const char* href;
        LinkTarget target;
    };
    // Action names come out in lower case, with or without slashes after the scheme, while
    // external addresses are only trimmed. The empty target answers the other schemes, relative
    // paths, blanks and an https address without a host.
    const Case cases[] = {
        {"app://resources", {K::Action, "resources"}},
        {"app:resources", {K::Action, "resources"}},
        {"APP://Resources", {K::Action, "resources"}},
        {" https://example.org/page?x=1 ", {K::External, "https://example.org/page?x=1"}},
        {"http://example.org", {K::External, "http://example.org"}},
        {"mailto:formation@example.org", {K::External, "mailto:formation@example.org"}},
        {"javascript:alert(1)", {}},
        {"JavaScript:alert(1)", {}},
        {"file:///etc/passwd", {}},
        {"data:text/html,<script>x</script>", {}},
        {"ftp://example.org/f", {}},
        {"https:///nohost", {}},
        {"relative/page.html", {}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lessonLinkTarget(c.href), c.target) << c.href;
}

TEST(HtmlBlocks, AddressHost)
{
    EXPECT_EQ(addressHost(" https://www.youtube.com/embed/x "), "www.youtube.com");
    // User name and port are cut off and the host is put in lower case; an address without a host
    // gives an empty string.
    EXPECT_EQ(addressHost("https://user@Player.Vimeo.com:443/video/1"), "player.vimeo.com");
    EXPECT_EQ(addressHost("videos/intro.mp4"), "");
}

} // namespace
} // namespace quillora

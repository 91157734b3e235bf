/*
 * Runs htmlToPlainText on HTML fragments and compares the whole result with the expected text, so
 * a changed space or line break anywhere in the conversion fails. One test takes a full lesson
 * body, a table of short cases isolates single rules, and the last feeds extreme nesting.
 */
#include "logic/html_text.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(HtmlToPlainText, ReadsALessonBodyAsLinesOfSpeakableText)
{
    // Script, style, iframe content, the image and the comment must leave nothing, not even an
    // empty line. The last paragraph holds a double space and a tab, and still comes out as "Fin
    // du texte!".
    const char* html = R"(<h2>Module 1 : Les fondamentaux</h2>
<p>Le <strong>numérique</strong> transforme l&rsquo;administration&nbsp;: voici pourquoi .</p>
<script>trackView("lesson");</script><style>p { color: red; }</style>
<iframe src="https://www.youtube.com/embed/dQw4w9WgXcQ">Vidéo</iframe>
<ul>
  <li>Premier point ,</li>
  <li>Second point<img src="data:image/png;base64,AAAA" alt="schéma"></li>
</ul>
<p>Ligne un<br>Ligne deux<br />Ligne trois</p>
<blockquote>&laquo;&nbsp;Citation&nbsp;&raquo; &hellip;</blockquote>
<!-- note interne -->
<p>Fin  du	texte !</p>)";
    EXPECT_EQ(htmlToPlainText(html), "Module 1: Les fondamentaux\n"
                                     "Le numérique transforme l’administration: voici pourquoi.\n"
                                     "Premier point,\n"
                                     "Second point\n"
                                     "Ligne un\nLigne deux\nLigne trois\n"
                                     "« Citation»…\n"
                                     "Fin du texte!");
}

TEST(HtmlToPlainText, HandlesEntitiesTagsAndWhiteSpace)
{
    struct Case {
        const char* html;
        const char* text;
    };
    // In the table rows a separator appears only where the cell does not bring its own: an empty
    // cell adds no pause, "b :" is followed by "c" without a comma, and "Texte." gets no second
    // full stop. An unknown entity disappears and the spaces on both sides of it become one.
    const Case cases[] = {
        {"", ""},
        {"   \n\t ", ""},
        // "&amp;" is read before "&lt;", so an escaped entity name is spoken as what it names.
        {"a &amp;lt; b", "a < b"},
        {"&quot;x&quot; &#39;y&#39; &ldquo;z&rdquo;", "\"x\" 'y' “z”"},
        {"a&amp;amp;b &amp;quot;c&amp;quot;", "a&b \"c\""},
        {"&eacute;t&eacute; &agrave; la for&ecirc;t, gar&ccedil;on &egrave;re", "été à la forêt, garçon ère"},
        {"tom &amp;unknown; jerry", "tom jerry"},
        {"tags<b>split</b>words", "tags split words"},
        {"<VIDEO controls><SOURCE src=a.mp4>texte caché</VIDEO>après", "après"},
        {"<SCRIPT>alert(1)</SCRIPT>Bonjour", "Bonjour"},
        {"<div>a</div>\n\n<div>b</div>", "a\nb"},
        // Table cells are said with a pause between them, each row as a sentence of its own.
        {"<h1>T</h1><h6>U</h6><table><tr><td>c1</td><td>c2</td></tr></table>", "T\nU\nc1, c2."},
        {"<table>\n <tr>\n  <th>Outil</th>\n  <th>Usage</th>\n </tr>\n <tr><td>Word</td><td>Texte.</td></tr>\n</table>après",
         "Outil, Usage.\nWord, Texte.\naprès"},
        {"<table><tr><td>a</td><td></td><td>b :</td><td>c</td></tr></table>", "a, b: c."},
        {"un ( deux ) [ trois ] ; quatre ?", "un ( deux) [ trois]; quatre?"},
        {"<p>unclosed <em>tags", "unclosed tags"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlToPlainText(c.html), c.text) << c.html;
}

TEST(HtmlToPlainText, SurvivesDeeplyNestedMarkup)
{
    // A conversion that called itself once for each open tag would need 20000 stack frames here.
    // None of the tags is closed, so the text must also come out without any end tag.
    std::string html;
    for (int i = 0; i < 20000; ++i)
        html += "<span>";
    html += "profond";
    EXPECT_EQ(htmlToPlainText(html), "profond");
}

} // namespace
} // namespace quillora

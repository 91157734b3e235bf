/*
 * Cuts lesson HTML into blocks and turns each block into one row of a list model: styled text, a
 * video card or a picture. The setters store their value and rebuild the rows, except while QML is
 * still creating the object; componentComplete then does it once. Taps come back through
 * activateLink and openVideo, which emit a signal for the page or pass an address to the
 * replaceable opener.
 */
#include "screens/lesson/rich_html_document.h"

#include "app/app_colors.h"
#include "app/bundled_fonts.h"
#include "app/interface_strings.h"
#include "app/url_launcher.h"
#include "logic/html_blocks.h"
#include "logic/html_text.h"
#include "logic/video_links.h"

namespace quillora {

namespace {

// The theme's look for lesson text, as the rich-text engine's style sheet: headings in the serif
// family, links in the primary colour, tables with visible borders and a tinted header row,
// quotations set apart. Sizes stay relative to the view's own font, which follows the learner's
// text scale.
QString styleSheet(const AppColors& colors)
{
    const QString serif = bundledFontFamilies().serif;
    // All six values go in with one arg call, in a single pass, so a value is not itself searched
    // for placeholders. The percent sign in "160%" stays as it is because no digit follows it.
    // Headings take the text colour in the dark theme and the primary colour in the light one.
    return QStringLiteral("<style>"
                          "a { color: %1; text-decoration: underline; }"
                          "h1, h2, h3, h4, h5, h6 { color: %2; font-family: '%3'; }"
                          "p, li, dd, dt, td, th, blockquote { line-height: 160%; }"
                          "table { border-color: %4; border-style: solid; border-collapse: collapse; "
                          "margin-top: 8px; margin-bottom: 8px; }"
                          "td, th { border-color: %4; border-style: solid; }"
                          "th { background-color: %5; font-weight: 600; }"
                          "blockquote { color: %6; background-color: %5; font-style: italic; "
                          "margin-left: 12px; margin-right: 12px; }"
                          "code { background-color: %5; }"
                          "</style>")
        .arg(colors.primary.name(), colors.dark ? colors.text.name() : colors.primary.name(), serif,
             controlBorderColor(colors).name(), colors.surfaceMuted.name(), colors.textMuted.name());
}

} // namespace

RichHtmlDocument::RichHtmlDocument(QObject* parent)
    : QObject(parent), m_blocks(RowListModel::of<HtmlBlockRow>(this)),
      m_open([](const QUrl& url) { return UrlLauncher().open(url); })
{
}

void RichHtmlDocument::setHtml(const QString& html)
{
    // Setting the same text again costs no new cut. The rows are replaced before the signal goes
    // out, so its listeners find rows that match the new text.
    if (html == m_html)
        return;
    m_html = html;
    rebuild();
    emit htmlChanged();
}

void RichHtmlDocument::setDark(bool dark)
{
    // The colours are written into the HTML of the text rows, so a theme change needs new rows.
    if (dark == m_dark)
        return;
    m_dark = dark;
    rebuild();
    emit darkChanged();
}

void RichHtmlDocument::setLang(const QString& lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    rebuild();
    emit langChanged();
}

// Gives one row per block, in the order of the blocks.
std::vector<HtmlBlockRow> RichHtmlDocument::rowsFor(const std::vector<HtmlBlock>& blocks, bool dark,
                                                    const QString& lang)
{
    const QString style = styleSheet(AppColors::forDark(dark));
    const QString watch = InterfaceStrings::text(lang, QStringLiteral("lesson.watchVideo"));
    std::vector<HtmlBlockRow> rows;
    rows.reserve(blocks.size());
    for (const HtmlBlock& block : blocks) {
        HtmlBlockRow row;
        switch (block.kind) {
        case HtmlBlock::Kind::Text:
            row.kind = HtmlBlocks::Kind::Text;
            // Each text row has its own HTML, so the style sheet is put in front of every one. The
            // label is made from the block's content alone, without the style sheet.
            row.html = style + QString::fromStdString(block.content);
            row.label = QString::fromStdString(htmlToPlainText(block.content));
            break;
        case HtmlBlock::Kind::Video:
            row.kind = HtmlBlocks::Kind::Video;
            row.url = QString::fromStdString(block.content);
            row.host = QString::fromStdString(addressHost(block.content));
            row.label = watch;
            break;
        case HtmlBlock::Kind::Image:
            row.kind = HtmlBlocks::Kind::Image;
            row.url = QString::fromStdString(block.content);
            row.label = QString::fromStdString(block.alt);
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void RichHtmlDocument::rebuild()
{
    // Between classBegin and componentComplete the setters end up here and only their change
    // signals go out. An object made in plain C++ without those calls rebuilds at each setter.
    if (m_creating)
        return;
    m_blocks->setRows(rowsFor(splitHtmlBlocks(m_html.toStdString()), m_dark, m_lang));
}

bool RichHtmlDocument::activateLink(const QString& href)
{
    const LinkTarget target = lessonLinkTarget(href.toStdString());
    switch (target.kind) {
    case LinkTarget::Kind::Action:
        emit action(QString::fromStdString(target.value));
        return true;
    case LinkTarget::Kind::External:
        // False here means that the opener failed; a refused link also gives false, below.
        return m_open(QUrl(QString::fromStdString(target.value)));
    case LinkTarget::Kind::Refused:
        break;
    }
    return false;
}

void RichHtmlDocument::openVideo(const QString& url)
{
    const QUrl page(QString::fromStdString(watchUrl(url.toStdString())));
    // An empty or malformed page address ends here without a message.
    if (!page.isValid())
        return;
    // Only web pages: a video address in the content cannot launch a local program.
    const QString scheme = page.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !page.host().isEmpty();
    // The opener is not called at all unless the address passed the web test. The message shows
    // the address as the card gave it, not the page address derived from it.
    if (!web || !m_open(page))
        emit snackBar(url);
}

} // namespace quillora

/*
 * Keeps a list of link rows in step with a text document. Setting a document moves the
 * contentsChanged connection to it and scans at once; later changes scan again. A scan collects
 * the links without touching the rows, then compares both before replacing anything.
 */
#include "screens/common/text_links.h"

#include <QTextBlock>
#include <QTextDocument>

namespace quillora {

TextLinks::TextLinks(QObject* parent) : QObject(parent), m_links(RowListModel::of<TextLinkRow>(this)) {}

void TextLinks::setDocument(QQuickTextDocument* document)
{
    if (document == m_document)
        return;
    disconnect(m_contentsChanged);
    m_document = document;
    if (document && document->textDocument())
        m_contentsChanged = connect(document->textDocument(), &QTextDocument::contentsChanged, this, &TextLinks::rescan);
    // With a null document this finds nothing and empties the list.
    rescan();
    emit documentChanged();
}

void TextLinks::rescan()
{
    const QTextDocument* text = m_document ? m_document->textDocument() : nullptr;
    const std::vector<TextLinkRow> found = text ? linksOf(*text) : std::vector<TextLinkRow>();
    // The document changes as it is laid out and styled; the stops are rebuilt only when the links
    // do, so that the one holding the focus keeps it.
    bool same = static_cast<int>(found.size()) == m_links->count();
    for (int i = 0; same && i < m_links->count(); ++i)
        same = m_links->row<TextLinkRow>(i) == found[static_cast<std::size_t>(i)];
    if (!same)
        m_links->setRows(found);
}

std::vector<TextLinkRow> TextLinks::linksOf(const QTextDocument& document)
{
    std::vector<TextLinkRow> links;
    // Blocks come in document order, table cells included.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString href = format.anchorHref();
            if (!format.isAnchor() || href.isEmpty())
                continue;
            // Pieces "see " at 10 to 14 and bold "this" at 14 to 18 with one href become one row,
            // 10 to 18. A block separator takes a position of its own, so a link running into the
            // next block gives a second row.
            if (!links.empty() && links.back().href == href && links.back().end == fragment.position()) {
                links.back().label += fragment.text();
                links.back().end = fragment.position() + fragment.length();
                continue;
            }
            links.push_back({href, fragment.text(), fragment.position(), fragment.position() + fragment.length()});
        }
    }
    // Done after joining, since trimming each piece would turn "see " and "this" into "seethis".
    // The positions stay as found.
    for (TextLinkRow& link : links)
        link.label = link.label.simplified();
    return links;
}

} // namespace quillora

#pragma once

#include "screens/common/row_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// One link of a rich text: where it stands in the text's document and what it says.
struct TextLinkRow {
    Q_GADGET
    Q_PROPERTY(QString href MEMBER href)
    // The words of the link, its accessible name.
    Q_PROPERTY(QString label MEMBER label)
    // Document positions of its first character and just past its last.
    Q_PROPERTY(int start MEMBER start)
    Q_PROPERTY(int end MEMBER end)

public:
    QString href;
    QString label;
    int start = 0;
    int end = 0;

    bool operator==(const TextLinkRow&) const = default;
};

// The links of the document a TextEdit draws, in reading order. Qt's TextEdit lets only the
// pointer follow a link; the rich HTML view puts a keyboard stop over each of these instead, so
// that every link can be reached with Tab and heard by name.
class TextLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(quillora::RowListModel* links READ links CONSTANT)

public:
    explicit TextLinks(QObject* parent = nullptr);

    QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    RowListModel* links() const { return m_links; }

    // The links of a document; adjacent pieces of one link (bold words inside it) make one.
    static std::vector<TextLinkRow> linksOf(const QTextDocument& document);

signals:
    void documentChanged();

private:
    void rescan();

    QPointer<QQuickTextDocument> m_document;
    QMetaObject::Connection m_contentsChanged;
    RowListModel* m_links;
};

} // namespace quillora

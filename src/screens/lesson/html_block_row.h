#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// What a block of a rich HTML text is, as QML names it (`HtmlBlocks.Video`).
namespace HtmlBlocks {
Q_NAMESPACE
QML_ELEMENT
enum class Kind { Text, Video, Image };
Q_ENUM_NS(Kind)
} // namespace HtmlBlocks

// One block of a rich HTML text as the view draws it.
struct HtmlBlockRow {
    Q_GADGET
    Q_PROPERTY(quillora::HtmlBlocks::Kind kind MEMBER kind)
    // Text: the rich text to draw, with the theme's style sheet in front.
    Q_PROPERTY(QString html MEMBER html)
    // Video or image: the address.
    Q_PROPERTY(QString url MEMBER url)
    // Video: the host shown under the card's label (empty: no line).
    Q_PROPERTY(QString host MEMBER host)
    // Text: what screen readers say of it; image: its alternative text; video: the card's
    // accessible name.
    Q_PROPERTY(QString label MEMBER label)

public:
    HtmlBlocks::Kind kind = HtmlBlocks::Kind::Text;
    QString html;
    QString url;
    QString host;
    QString label;
};

} // namespace quillora

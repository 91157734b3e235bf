#pragma once

#include "screens/lesson/html_block_row.h"
#include "screens/common/row_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string_view>
#include <vector>

namespace quillora {

struct HtmlBlock;

// The model behind the rich HTML view (AppHtml): the HTML cut into blocks drawn by Qt's rich-text
// engine in the theme's colours, video cards and pictures; and what tapping a link or a card
// does. No script engine ever sees the HTML.
class RichHtmlDocument : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // The interface language, for the video card's label.
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(quillora::RowListModel* blocks READ blocks CONSTANT)

public:
    using Opener = std::function<bool(const QUrl&)>;

    explicit RichHtmlDocument(QObject* parent = nullptr);

    QString html() const { return m_html; }
    void setHtml(const QString& html);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QString lang() const { return m_lang; }
    void setLang(const QString& lang);
    RowListModel* blocks() const { return m_blocks; }

    // The blocks are cut once all the properties of the view's creation are set.
    void classBegin() override { m_creating = true; }
    void componentComplete() override
    {
        m_creating = false;
        rebuild();
    }

    // Tests open nothing for real.
    void setOpener(Opener opener) { m_open = std::move(opener); }

    // A link of the text: "app:" links become the action signal, web and mail addresses open
    // outside, anything else is refused. Returns whether the tap was handled.
    Q_INVOKABLE bool activateLink(const QString& href);
    // A video card: the video service's page opens outside; when it cannot, the address shows in
    // a message so that the learner can copy it.
    Q_INVOKABLE void openVideo(const QString& url);

    // The rows of a text's blocks (also measured by the benchmarks).
    static std::vector<HtmlBlockRow> rowsFor(const std::vector<HtmlBlock>& blocks, bool dark, const QString& lang);

signals:
    void htmlChanged();
    void darkChanged();
    void langChanged();
    // The name of an "app:" link ("resources").
    void action(const QString& name);
    void snackBar(const QString& message);

private:
    void rebuild();

    bool m_creating = false;
    QString m_html;
    bool m_dark = false;
    QString m_lang = QStringLiteral("fr");
    RowListModel* m_blocks;
    Opener m_open;
};

} // namespace quillora

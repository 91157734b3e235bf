#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNetworkReply;
class QSvgRenderer;

namespace quillora {

// What a module's placeholder picture shows: the initial of its title in upper case ("?" for an
// empty title), and as a large mark the module number of a title such as "Module 3 : …"
// (otherwise the initial again).
QString coverInitial(const QString& title);
QString coverMark(const QString& title);

// A raster picture decoded for a cover: pictures wider or taller than any cover shows are decoded
// at kMaxCoverSide pixels on their longest side (aspect kept), so that a photograph straight from
// a camera does not hold tens of megabytes for a card. Null when the bytes are no picture.
inline constexpr int kMaxCoverSide = 2048;
QImage decodeCoverPicture(const QByteArray& bytes);

// A module's picture inside its frame: rounded corners (the top two only with `topOnly`), the
// picture covering the box, and the three-colour stripe along the bottom. The picture comes from
// an SVG data URI (drawn at the size shown), a Base64 raster data URI, or an http(s) address
// loaded through the QML engine's network access (with its disk cache). Anything else, and any
// source that fails, shows the placeholder; no source ever reaches the file system.
class CourseCover : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool topOnly READ topOnly WRITE setTopOnly NOTIFY topOnlyChanged)
    Q_PROPERTY(Shown shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY titleChanged)
    Q_PROPERTY(QString mark READ mark NOTIFY titleChanged)

public:
    // The placeholder, the placeholder while a web picture arrives, or the picture.
    enum class Shown { Placeholder, Loading, Picture };
    Q_ENUM(Shown)

    static constexpr qreal kStripeHeight = 3;

    explicit CourseCover(QQuickItem* parent = nullptr);
    ~CourseCover() override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool topOnly() const { return m_topOnly; }
    void setTopOnly(bool topOnly);
    Shown shown() const { return m_shown; }
    QString initial() const { return coverInitial(m_title); }
    QString mark() const { return coverMark(m_title); }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void titleChanged();
    void radiusChanged();
    void topOnlyChanged();
    void shownChanged();

protected:
    void componentComplete() override;

private:
    void loadSource();
    void fetch(bool fromCacheOnly);
    void setShown(Shown shown);
    void dropReply();
    void paintPlaceholder(QPainter* painter, const QRectF& box);
    void paintPicture(QPainter* painter, const QRectF& box);

    QString m_source;
    QString m_title;
    qreal m_radius = 14;
    bool m_topOnly = false;
    Shown m_shown = Shown::Placeholder;
    std::unique_ptr<QSvgRenderer> m_svg;
    QImage m_image;
    QImage m_scaled;
    QPointer<QNetworkReply> m_reply;
};

} // namespace quillora

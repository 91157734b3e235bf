#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QSvgRenderer;

namespace quillora {

// An image covering a rounded square, painted without a shader pass so that it draws the same
// with every scene-graph backend, the software one included. An SVG source is drawn at the size
// shown, which costs far less than decoding a large bitmap and scaling it down.
class RoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)

public:
    explicit RoundedImage(QQuickItem* parent = nullptr);
    ~RoundedImage() override;

    // A resource path such as ":/assets/logo/app_logo.svg" or a bitmap's.
    QString source() const { return m_source; }
    void setSource(const QString& source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool loaded() const;

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void radiusChanged();

private:
    QString m_source;
    qreal m_radius = 0;
    QImage m_image;
    QImage m_scaled;
    std::unique_ptr<QSvgRenderer> m_svg;
};

} // namespace quillora

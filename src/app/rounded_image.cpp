/*
 * Paints one picture, vector or bitmap, cropped to a rounded rectangle that fills the item.
 * Setting the source decides which of two members holds the picture, and painting follows that
 * choice: an SVG renderer draws straight into the item, while a bitmap goes through a scaled copy
 * kept between paints. A setter that changes something emits its signal and asks for a repaint.
 */
#include "app/rounded_image.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSvgRenderer>

namespace quillora {

namespace {

// The logo shows on several screens at once; it is decoded once per run.
QImage loadShared(const QString& source)
{
    // Entries stay until exit, one per distinct path. A path that fails to load is kept as a null
    // image and not tried again.
    static QHash<QString, QImage> decoded;
    auto it = decoded.find(source);
    if (it == decoded.end())
        it = decoded.insert(source, QImage(source));
    return *it;
}

} // namespace

RoundedImage::RoundedImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RoundedImage::~RoundedImage() = default;

bool RoundedImage::loaded() const
{
    return m_svg ? m_svg->isValid() : !m_image.isNull();
}

void RoundedImage::setSource(const QString& source)
{
    if (source == m_source)
        return;
    m_source = source;
    // paint() compares only sizes, so without this a new bitmap at the same size would show the
    // old copy.
    m_scaled = {};
    if (source.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_image = {};
        m_svg = std::make_unique<QSvgRenderer>(source);
    } else {
        m_svg.reset();
        m_image = loadShared(source);
    }
    emit sourceChanged();
    update();
}

void RoundedImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void RoundedImage::paint(QPainter* painter)
{
    if (!loaded())
        return;
    QPainterPath clip;
    clip.addRoundedRect(boundingRect(), m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    if (m_svg) {
        // Covering the square, centred.
        const QSizeF covered = m_svg->viewBoxF().size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // A 100 by 50 view box on an 80 by 80 item grows to 160 by 80 and starts at x = -40; the
        // clip cuts the 40 units beyond each side.
        m_svg->render(painter, QRectF(QPointF((width() - covered.width()) / 2, (height() - covered.height()) / 2),
                                      covered));
        return;
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * ratio).toSize();
    // Compared in device pixels, so a changed screen ratio rescales too: 40 by 40 at ratio 1.5
    // needs 60 by 60.
    if (m_scaled.size() != pixels) {
        // Scaled once per size: covering the square, centred.
        const QImage covered =
            m_image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        m_scaled = covered.copy((covered.width() - pixels.width()) / 2,
                                (covered.height() - pixels.height()) / 2, pixels.width(), pixels.height());
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter->drawImage(boundingRect(), m_scaled);
}

} // namespace quillora

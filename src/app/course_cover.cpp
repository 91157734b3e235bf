/*
 * Paints a module's picture, or a lettered placeholder, above a striped edge. A new source goes
 * through loadSource, which drops the earlier request and pictures, then either decodes a data URI
 * at once or leaves a web address to fetch. The result is stored in m_svg or m_image before
 * setShown announces Picture and schedules a repaint, because paint chooses its branch from
 * m_shown and paintPicture expects one of the two to be filled. The other setters change no
 * picture data and just repaint.
 */
#include "app/course_cover.h"

#include "app/bundled_fonts.h"
#include "logic/data_uri.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>

namespace quillora {

namespace {

// The placeholder's ground, the same in both themes.
constexpr QRgb kPlaceholderColour = 0xFF1B2A4A;
constexpr QRgb kStripe[] = {0xFF1B7A38, 0xFFCC1420, 0xFFF2C218};

QPainterPath frameShape(const QRectF& box, qreal radius, bool topOnly)
{
    QPainterPath path;
    if (!topOnly) {
        path.addRoundedRect(box, radius, radius);
        return path;
    }
    // Rounded at the top, square at the bottom: the card's body continues below.
    const qreal r = std::min({radius, box.width() / 2, box.height()});
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.left(), box.top() + r);
    // Angles count anticlockwise from three o'clock, so 180 with a sweep of -90 runs from the left
    // edge up to the top; the second arc goes on from 90 down to the right edge.
    path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(box.right() - r, box.top());
    path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right(), box.bottom());
    path.closeSubpath();
    return path;
}

QFont serifFont(qreal pixelSize)
{
    QFont font(bundledFontFamilies().serif);
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setWeight(QFont::Bold);
    return font;
}

// Covering `box`, centred: the part that overflows is cut by the frame.
QRectF covering(const QSizeF& natural, const QRectF& box)
{
    // A 200x100 picture over a 100x100 box at the origin stays 200x100 and starts at x = -50,
    // losing 50 on each side.
    const QSizeF covered = natural.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    return QRectF(box.center() - QPointF(covered.width() / 2, covered.height() / 2), covered);
}

bool isWebAddress(const QString& source)
{
    // Only the two web schemes: any other reaches neither the network nor the file system.
    return source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"));
}

} // namespace

QImage decodeCoverPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before decoding so that the reader can scale while it reads: 4000x3000
    // comes out as 2048x1536. If the format cannot tell its size, the picture is decoded as it is.
    const QSize natural = reader.size();
    if (natural.isValid() && std::max(natural.width(), natural.height()) > kMaxCoverSide)
        reader.setScaledSize(natural.scaled(kMaxCoverSide, kMaxCoverSide, Qt::KeepAspectRatio));
    return reader.read();
}

QString coverInitial(const QString& title)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    // A character outside the basic plane is two UTF-16 units: keep them together.
    const int length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

QString coverMark(const QString& title)
{
    // Any Unicode white space between the word and the number: titles typed in French often hold
    // a no-break space there. The number itself in ASCII digits only.
    static const QRegularExpression moduleNumber(QStringLiteral("^module\\s+([0-9]+)"),
                                                 QRegularExpression::CaseInsensitiveOption |
                                                     QRegularExpression::UseUnicodePropertiesOption);
    // "Module 12 : x" gives "12", while "Module A" and "Modules 3" do not match and give "M".
    const QRegularExpressionMatch match = moduleNumber.match(title.trimmed());
    return match.hasMatch() ? match.captured(1) : coverInitial(title);
}

CourseCover::CourseCover(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

CourseCover::~CourseCover()
{
    dropReply();
}

void CourseCover::setSource(const QString& source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    // While QML is still assigning the initial properties nothing is loaded; componentComplete
    // then does one load for the final source.
    if (isComponentComplete())
        loadSource();
}

void CourseCover::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
    update();
}

void CourseCover::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void CourseCover::setTopOnly(bool topOnly)
{
    if (topOnly == m_topOnly)
        return;
    m_topOnly = topOnly;
    emit topOnlyChanged();
    update();
}

void CourseCover::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    loadSource();
}

void CourseCover::setShown(Shown shown)
{
    if (shown != m_shown) {
        m_shown = shown;
        emit shownChanged();
    }
    // The repaint is requested even when the state stays the same, since one picture may have
    // replaced another.
    update();
}

void CourseCover::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // abort() emits finished at once. Were the reply still current and connected, the handler
    // would take that for a failure and start the cache attempt for a source being dropped.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void CourseCover::loadSource()
{
    dropReply();
    m_svg.reset();
    m_image = {};
    // paintPicture compares only sizes to decide whether m_scaled is still good, so without this
    // reset a new picture in the same box would show the old one.
    m_scaled = {};
    const std::string uri = m_source.toStdString();
    // SVG is tested first because the wider "data:image/" prefix below matches it too. An SVG that
    // cannot be read or rendered goes on to the placeholder at the end.
    if (m_source.startsWith(QLatin1String("data:image/svg+xml"))) {
        if (const auto svg = cachedSvgText(uri)) {
            auto renderer = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(*svg));
            if (renderer->isValid()) {
                m_svg = std::move(renderer);
                setShown(Shown::Picture);
                return;
            }
        }
    } else if (m_source.startsWith(QLatin1String("data:image/")) && m_source.contains(QLatin1String(";base64,"))) {
        if (const auto bytes = cachedImageBytes(uri)) {
            m_image = decodeCoverPicture(QByteArray::fromStdString(*bytes));
            if (!m_image.isNull()) {
                setShown(Shown::Picture);
                return;
            }
        }
    } else if (isWebAddress(m_source)) {
        fetch(false);
        return;
    }
    setShown(Shown::Placeholder);
}

// Makes at most two requests per source: the first prefers the network, and if it ends in an error
// the handler calls fetch again for the cache alone. A failure there ends at the placeholder.
void CourseCover::fetch(bool fromCacheOnly)
{
    QQmlEngine* engine = qmlEngine(this);
    QNetworkAccessManager* network = engine ? engine->networkAccessManager() : nullptr;
    if (!network) {
        setShown(Shown::Placeholder);
        return;
    }
    QNetworkRequest request{QUrl(m_source)};
    // Fresh from the network when it answers; offline, the copy kept by the disk cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         fromCacheOnly ? QNetworkRequest::AlwaysCache : QNetworkRequest::PreferNetwork);
    m_reply = network->get(request);
    setShown(Shown::Loading);
    connect(m_reply, &QNetworkReply::finished, this, [this, reply = m_reply.data(), fromCacheOnly] {
        // A reply that is no longer the current one must not touch the picture of a newer source.
        if (reply != m_reply)
            return;
        // m_reply is cleared before any second fetch stores its own reply there. The deletion is
        // deferred because this code runs inside a signal of that same reply.
        m_reply = nullptr;
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
            m_image = decodeCoverPicture(reply->readAll());
            // A reply that arrives without error but holds no readable picture goes straight to
            // the placeholder, with no second attempt from the cache.
            setShown(m_image.isNull() ? Shown::Placeholder : Shown::Picture);
            return;
        }
        if (!fromCacheOnly) {
            fetch(true);
            return;
        }
        setShown(Shown::Placeholder);
    });
}

void CourseCover::paint(QPainter* painter)
{
    const QRectF frame = boundingRect();
    if (frame.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setClipPath(frameShape(frame, m_radius, m_topOnly));
    // The stripe takes its height from the frame: 100 high leaves a box of 97. A frame lower than
    // the stripe gets an empty box, and the clip cuts the stripe.
    const QRectF box(frame.left(), frame.top(), frame.width(), std::max<qreal>(0, frame.height() - kStripeHeight));
    // The ground is painted in every state, so it shows through transparent pictures and stands
    // alone while loading.
    painter->fillRect(box, QColor::fromRgba(kPlaceholderColour));
    if (m_shown == Shown::Picture)
        paintPicture(painter, box);
    else
        paintPlaceholder(painter, box);
    const qreal third = frame.width() / 3;
    for (int i = 0; i < 3; ++i)
        painter->fillRect(QRectF(frame.left() + i * third, box.bottom(), third, kStripeHeight),
                          QColor::fromRgba(kStripe[i]));
}

void CourseCover::paintPicture(QPainter* painter, const QRectF& box)
{
    painter->save();
    // Intersecting keeps the rounded frame set by paint; replacing the clip would bring back
    // square corners.
    painter->setClipRect(box, Qt::IntersectClip);
    if (m_svg) {
        // Drawn at the size shown, never through a large bitmap.
        m_svg->render(painter, covering(m_svg->viewBoxF().size(), box));
    } else {
        const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        // Sizes are compared in device pixels: a 200x97 box at ratio 2 needs 400x194.
        // m_scaled.size() stays in those units after its ratio is set, so the next paint finds a
        // match and skips the scaling.
        const QSize pixels = (box.size() * ratio).toSize();
        if (m_scaled.size() != pixels && !pixels.isEmpty()) {
            // Scaled once per size shown.
            const QImage covered = m_image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            // The overflow is cut equally on both sides: an 800x600 picture for 400x194 is scaled
            // to 400x300, then loses 53 rows at the top and 53 at the bottom.
            m_scaled = covered.copy((covered.width() - pixels.width()) / 2, (covered.height() - pixels.height()) / 2,
                                    pixels.width(), pixels.height());
            m_scaled.setDevicePixelRatio(ratio);
        }
        painter->drawImage(box, m_scaled);
    }
    painter->restore();
}

void CourseCover::paintPlaceholder(QPainter* painter, const QRectF& box)
{
    if (m_shown == Shown::Loading)
        return; // the page draws its turning indicator over the ground
    painter->save();
    painter->setClipRect(box, Qt::IntersectClip);
    // The large mark, partly cut off beyond the bottom right corner.
    const QFont markFont = serifFont(132);
    painter->setFont(markFont);
    painter->setPen(QColor(255, 255, 255, 18));
    const QFontMetricsF markMetrics(markFont);
    const QString mark = this->mark();
    const qreal markWidth = markMetrics.horizontalAdvance(mark);
    // The point is the left end of the baseline, hence the subtracted width and descent. With the
    // box ending at x = 300 and a mark 80 wide, the text runs from 226 to 306, and the clip
    // removes the last 6.
    painter->drawText(QPointF(box.right() + 6 - markWidth, box.bottom() + 34 - markMetrics.descent()), mark);
    // The initial, centred.
    painter->setFont(serifFont(56));
    painter->setPen(Qt::white);
    painter->drawText(box, Qt::AlignCenter, initial());
    painter->restore();
}

} // namespace quillora

// Cached pictures of markers and cluster bubbles.
#include "kivo/map/marker_images.h"

#include "ui/presentation/design_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include <cmath>

namespace {

// Keeps ready-painted sprites for markers and cluster bubbles in two hash tables and paints one
// when its key is first asked for. A miss makes room, works out the logical size, paints the face
// into a transparent image and hands that to MarkerSprite::make. The page's look, when set,
// replaces both sizes and faces; no key names it, so changing it has to empty the cache. Both
// tables share one byte total and this cap on their combined count, while the label widths are
// held to the same cap on their own.
constexpr qsizetype kMaxImages = 4096;

qint64 bytesOf(const std::shared_ptr<const MarkerSprite>& sprite) {
    return sprite->image.sizeInBytes() + static_cast<qint64>(sprite->opaqueRows.size() * sizeof(MarkerSprite::Span));
}

// The key and the painting both take the colour from here, so a marker without a valid colour
// shares its picture with an otherwise equal one set to the theme's primary.
QColor fillOf(const MapMarker& marker) {
    return marker.color.isValid() ? marker.color : design::palette().primary;
}

// Measuring and drawing have to use this same font: a pill's width comes from the label's advance
// in it.
QFont labelFont() {
    QFont font = design::font(design::theme().text.labelSmall);
    font.setBold(true);
    return font;
}

QImage paintImage(const QSizeF& logical, double ratio, const std::function<void(QPainter&, const QRectF&)>& draw) {
    // Rounded up so that a fractional edge keeps its last pixel: 30 x 40 at a ratio of 1.25 is
    // 37.5 x 50 and becomes 38 x 50. The box given to draw stays the unrounded logical size.
    const QSize pixels(static_cast<int>(std::ceil(logical.width() * ratio)),
                       static_cast<int>(std::ceil(logical.height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that draw works in logical pixels. The fill is needed
    // because a new QImage's memory is not initialised.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter, QRectF(QPointF(0, 0), logical));
    return image;
}

}  // namespace

// May mix in no field that operator== ignores, or equal keys could hash apart. Ratios are compared
// exactly, so two that differ in the last bit get a picture each.
size_t qHash(const MarkerImages::MarkerKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.shape, key.fill, key.label, key.state, key.ratio, key.image);
}

size_t qHash(const MarkerImages::ClusterKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.count, key.state, key.ratio);
}

// The byte total goes to zero together with the tables it counts. Sprites handed out earlier live
// on through their shared pointers.
void MarkerImages::clear() {
    m_markers.clear();
    m_clusters.clear();
    m_labelWidths.clear();
    m_bytes = 0;
}

void MarkerImages::setLook(std::shared_ptr<const MapMarkerLook> look) {
    m_look = std::move(look);
    clear();
}

double MarkerImages::clusterBleed(int count) const {
    return m_look ? m_look->clusterBleed(count) : 0;
}

double MarkerImages::clusterSide(int count) const {
    return m_look ? m_look->clusterSide(count) : clusterDiameter(count);
}

QSizeF MarkerImages::markerSize(const MapMarker& marker) {
    if (m_look) {
        return m_look->markerSize(marker);
    }
    switch (marker.shape) {
        case MapMarker::Shape::Dot: return {18, 18};
        case MapMarker::Shape::Pill: {
            auto width = m_labelWidths.constFind(marker.label);
            if (width == m_labelWidths.cend()) {
                // At 4096 labels all widths are dropped at once; the insert below then replaces
                // the iterator that the clear made stale.
                if (m_labelWidths.size() >= kMaxImages) {
                    m_labelWidths.clear();
                }
                width = m_labelWidths.insert(marker.label, QFontMetricsF(labelFont()).horizontalAdvance(marker.label));
            }
            // The label gets 10 px on each side: one 60 px wide gives 80, one 9 px wide gives the
            // minimum of 36. The height is 28 for the body plus 6 for the tail, and paintMarker
            // ends the body at 28 too.
            return {std::max(36.0, width.value() + 20.0), 28.0 + 6.0};
        }
        case MapMarker::Shape::Pin: break;
    }
    return {30, 40};
}

double MarkerImages::clusterDiameter(int count) {
    // The upper bounds are exclusive: 9 gives 34, 10 gives 40, 999 gives 46 and 1000 gives 54.
    return count < 10 ? 34.0 : count < 100 ? 40.0 : count < 1000 ? 46.0 : 54.0;
}

void MarkerImages::paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) {
    const KivoPalette& palette = design::palette();
    QColor fill = fillOf(marker);
    if (state == MarkerState::Hovered || state == MarkerState::Pressed) {
        fill = fill.darker(state == MarkerState::Pressed ? 125 : 110);
    }
    const QColor rim = palette.surface;
    painter.setPen(QPen(rim, 2.0));
    painter.setBrush(fill);
    switch (marker.shape) {
        case MapMarker::Shape::Dot:
            // The inset leaves room for the rim, whose 2 px pen reaches 1 px past the ellipse: in
            // an 18 px box the ink runs from 1 to 17.
            painter.drawEllipse(box.adjusted(2, 2, -2, -2));
            break;
        case MapMarker::Shape::Pill: {
            const QRectF body(box.left() + 1, box.top() + 1, box.width() - 2, box.height() - 7);
            QPainterPath path;
            path.addRoundedRect(body, body.height() / 2, body.height() / 2);
            QPolygonF tail;
            tail << QPointF(box.center().x() - 5, body.bottom() - 1) << QPointF(box.center().x(), box.bottom() - 1)
                 << QPointF(box.center().x() + 5, body.bottom() - 1);
            path.addPolygon(tail);
            // Merges body and tail, which overlap by 1 px, into one outline; otherwise the rim
            // would also run across the joint.
            painter.drawPath(path.simplified());
            painter.setPen(colors::contrastOn(fill));
            painter.setFont(labelFont());
            painter.drawText(body, Qt::AlignCenter, marker.label);
            break;
        }
        case MapMarker::Shape::Pin: {
            const double r = box.width() / 2 - 1.5;
            const QPointF centre(box.center().x(), box.top() + r + 1.5);
            QPainterPath path;
            path.moveTo(box.center().x(), box.bottom() - 1);
            // Qt counts angles anticlockwise from three o'clock, so the arc starts at the lower
            // right, runs over the top and ends at the lower left. The open 60 degrees are where
            // the straight sides run to the tip: in a 30 x 40 box the circle has radius 13.5
            // around (15, 15) and the tip is at (15, 39).
            path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -60, 300);
            path.closeSubpath();
            painter.drawPath(path);
            painter.setPen(Qt::NoPen);
            painter.setBrush(rim);
            painter.drawEllipse(centre, r * 0.38, r * 0.38);
            break;
        }
    }
    if (state == MarkerState::Focused) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette.textPrimary, 2.0, Qt::DotLine));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}

void MarkerImages::paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) {
    const KivoPalette& palette = design::palette();
    QColor fill = palette.primary;
    if (state == MarkerState::Hovered || state == MarkerState::Pressed) {
        fill = fill.darker(state == MarkerState::Pressed ? 125 : 110);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(fill, 0.3));
    painter.drawEllipse(box);
    painter.setBrush(fill);
    painter.setPen(QPen(palette.surface, 2.0));
    // The inset leaves a ring of the translucent halo around the solid disc: in a 34 px box the
    // disc is 24 px, or 26 with its rim.
    painter.drawEllipse(box.adjusted(5, 5, -5, -5));
    painter.setPen(colors::contrastOn(fill));
    painter.setFont(labelFont());
    // Thousands are cut, not rounded: 9999 is written out and 10999 becomes 10k.
    const QString text = count >= 10000 ? QStringLiteral("%1k").arg(count / 1000) : QString::number(count);
    painter.drawText(box, Qt::AlignCenter, text);
    if (state == MarkerState::Focused) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette.textPrimary, 2.0, Qt::DotLine));
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
}

// The reference points into the hash, so it holds only until a later marker(), cluster(),
// setLook() or clear() changes the table; copy the pointer to keep the sprite longer.
const std::shared_ptr<const MarkerSprite>& MarkerImages::marker(const MapMarker& marker, MarkerState state, double ratio) {
    // The image name counts only under a look, as the built-in shapes don't read it: without one,
    // markers that differ in nothing else share a picture.
    const MarkerKey key{static_cast<int>(marker.shape), fillOf(marker).rgba(), marker.label, static_cast<int>(state),
                        ratio, m_look ? marker.image : QString()};
    auto it = m_markers.find(key);
    if (it == m_markers.end()) {
        // Has to come before the insert: it may empty both tables, and would otherwise drop the
        // new picture too.
        makeRoom();
        it = m_markers.insert(key, MarkerSprite::make(paintImage(markerSize(marker), ratio,
                                                                 [&](QPainter& p, const QRectF& box) {
                                                                     paintMarkerFace(p, box, marker, state);
                                                                 })));
        m_bytes += bytesOf(it.value());
    }
    return it.value();
}

const std::shared_ptr<const MarkerSprite>& MarkerImages::cluster(int count, MarkerState state, double ratio) {
    const ClusterKey key{count, static_cast<int>(state), ratio};
    auto it = m_clusters.find(key);
    if (it == m_clusters.end()) {
        makeRoom();
        const double side = clusterSide(count);
        const double bleed = clusterBleed(count);
        // The picture grows by the bleed on each side and the face is given the box inside it: a
        // side of 40 with a bleed of 6 makes a 52 px picture with its box from 6 to 46.
        it = m_clusters.insert(
            key, MarkerSprite::make(paintImage({side + 2 * bleed, side + 2 * bleed}, ratio, [&](QPainter& p, const QRectF& box) {
                paintClusterFace(p, box.adjusted(bleed, bleed, -bleed, -bleed), count, state);
            })));
        m_bytes += bytesOf(it.value());
    }
    return it.value();
}

void MarkerImages::paintMarkerFace(QPainter& painter, const QRectF& box, const MapMarker& marker,
                                   MarkerState state) const {
    if (m_look) {
        m_look->paintMarker(painter, box, marker, state);
    } else {
        paintMarker(painter, box, marker, state);
    }
}

void MarkerImages::paintClusterFace(QPainter& painter, const QRectF& box, int count,
                                    MarkerState state) const {
    if (m_look) {
        m_look->paintCluster(painter, box, count, state);
    } else {
        paintCluster(painter, box, count, state);
    }
}

// Tested before an insert, so the count stays within the cap while the bytes can pass theirs by
// the picture then added. The label widths stay, as they don't depend on the pictures.
void MarkerImages::makeRoom() {
    // Pictures in use stay alive with their users; the cache lets go of all of them at once.
    if (m_bytes >= kMaxBytes || m_markers.size() + m_clusters.size() >= kMaxImages) {
        m_markers.clear();
        m_clusters.clear();
        m_bytes = 0;
    }
}

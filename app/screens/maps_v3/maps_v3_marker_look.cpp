// The third-generation map's markers.
#include "screens/maps_v3/maps_v3_marker_look.h"

#include "kivo/content/cached_image.h"
#include "kivo/map/maps_v3_public_image.h"
#include "screens/maps_v3/maps_v3_map_rules.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// Kinds carried by the marker's shape: a project, a group, a transit station.
constexpr MapMarker::Shape kProjectShape = MapMarker::Shape::Pill;
constexpr MapMarker::Shape kGroupShape = MapMarker::Shape::Dot;
// Markers carry no separate kind field: isGroup tests the Dot shape, markerSize and paintMarker
// test the Pin, and what remains is drawn as a project. Two kinds sharing a shape would be sized
// and painted alike.
constexpr MapMarker::Shape kStationShape = MapMarker::Shape::Pin;
const QColor kDarkFill(0x16, 0x1B, 0x26);
const QColor kTransitBlue(0x1E, 0x6B, 0xD6);
const QColor kPlannedPurple(0x5E, 0x35, 0xB1);
// Not an image address. transitMarker puts this word in the image field of a bubble of several
// stations, and markerSize and paintStation compare against it to tell that bubble from a single
// station.
constexpr char kTransitGroup[] = "transit-group";

QFont markerFont(double size, int weight) {
    TextStyle style = design::theme().text.labelSmall;
    style.size = size;
    style.weight = weight;
    return design::font(style);
}

// The font `factor` times its size, whether it is given in points or in pixels.
void scaleFont(QFont& font, double factor) {
    // Qt reports -1 for the unit a font was not set in, so the positive one tells which size to
    // scale. Both branches stop at 1, since Qt refuses sizes of zero or less.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    }
}

// Draws `text` centred in `box`, scaled down to fit its width.
void drawFitted(QPainter& painter, const QRectF& box, const QString& text, QFont font, const QColor& colour) {
    // The font is taken by value, so the scaling below stays within this call. In a 48 px group
    // the text box is 32 wide (2 and then 6 off at each side): a count measuring 40 is scaled by
    // 0.8, from size 13 to 10.4.
    QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    if (width > box.width() && width > 0) {
        scaleFont(font, box.width() / width);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Walks ten points 36 degrees apart, starting straight up, with the outer radius at even steps and
// 0.45 of it at odd ones: radius 7 alternates with 3.15. The painter is left without a pen and
// with a gold brush, so later drawing has to set its own.
void drawStar(QPainter& painter, const QPointF& centre, double radius) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(maps_v3_markers::kGold));
    painter.drawPath(star);
}

}  // namespace

namespace maps_v3_markers {

MapMarker clusterMarker(const MapsV3Cluster& cluster, const std::optional<MapsV3Project>& project, int promotedCount,
                        bool arabic) {
    // The page joins the ids of the markers folded into this one before it calls, so the size
    // counts those too. A lone project that took in another arrives here with two ids.
    const bool single = cluster.ids.size() == 1;
    const maps_v3_map::MarkerSpec spec = maps_v3_map::markerSpec(
        static_cast<int>(cluster.ids.size()), single && project ? std::optional<QString>(project->name) : std::nullopt,
        promotedCount, arabic);
    MapMarker marker;
    // The prefix differs from the "transit-" of stations, by which the page tells the two apart
    // when a marker is pressed.
    marker.id = QStringLiteral("v3-project-marker-") + cluster.key;
    marker.position = cluster.point;
    marker.anchor = QPointF(0.5, 0.5);
    marker.accessibleName = spec.accessibleName;
    // An invalid colour stands for "not promoted"; isPromoted reads the promotion back from this
    // field, so no other tint may be stored here for a project or group.
    marker.color = spec.promoted ? QColor::fromRgba(kGold) : QColor();
    // Promoted markers lie over single projects, those over groups, and stations (-1) under them,
    // the order in which MapsV3MarkerLayout hands out room.
    marker.zIndex = spec.promoted ? 2 : (single ? 1 : 0);
    if (spec.group) {
        marker.shape = kGroupShape;
        marker.label = QString::number(cluster.ids.size());
    } else {
        marker.shape = kProjectShape;
        marker.label = project && project->startingPriceAed ? maps_v3_map::markerPrice(*project->startingPriceAed)
                                                            : DesignContext::instance().copy(QStringLiteral("Price not recorded"));
        // The record's developer logo, a web address of the public media; none: the building icon.
        if (project && project->developerLogo && MapsV3PublicImage::isLoadable(*project->developerLogo)) {
            marker.image = *project->developerLogo;
        }
    }
    return marker;
}

bool isGroup(const MapMarker& marker) {
    return marker.shape == kGroupShape;
}

// The comparison is exact, alpha included: a gold changed by one step in a channel would be drawn
// and sized as a marker without promotion.
bool isPromoted(const MapMarker& marker) {
    return marker.color.isValid() && marker.color.rgba() == kGold;
}

MapMarker transitMarker(const MapsV3Cluster& cluster, const QString& stationName, bool planned) {
    MapMarker marker;
    marker.id = QStringLiteral("transit-") + cluster.key;
    marker.position = cluster.point;
    marker.anchor = QPointF(0.5, 0.5);
    marker.shape = kStationShape;
    marker.zIndex = -1;
    if (cluster.ids.size() == 1) {
        marker.label = QString();
        // A single station has no label to paint, so its name is given as tooltip and accessible
        // name instead.
        marker.tooltip = stationName;
        marker.accessibleName = stationName;
        marker.color = planned ? kPlannedPurple : kTransitBlue;
        marker.passThrough = true;
    } else {
        marker.label = QString::number(cluster.ids.size());
        // Marks the bubble for markerSize (44 instead of 28) and paintStation; without it the
        // count would not be drawn and the train icon would appear.
        marker.image = QString::fromLatin1(kTransitGroup);
        marker.accessibleName = DesignContext::instance().copy(QStringLiteral("Show transit")) + QStringLiteral(": ") + marker.label;
        marker.color = kTransitBlue;
    }
    return marker;
}

}  // namespace maps_v3_markers

// The painting code measures from the edges and centre of a box of this size, and the page's
// inkBox works out the pressed area from it, so sizes here and offsets in the paint methods have
// to change together.
QSizeF MapsV3MarkerLook::markerSize(const MapMarker& marker) const {
    if (marker.shape == kStationShape) {
        return marker.image == QLatin1String(kTransitGroup) ? QSizeF(44, 44) : QSizeF(28, 28);
    }
    const bool promoted = maps_v3_markers::isPromoted(marker);
    if (maps_v3_markers::isGroup(marker)) {
        return promoted ? QSizeF(54, 54) : QSizeF(48, 48);
    }
    // A project whose pill would cover another marker comes without its label (the page decides).
    if (marker.label.isEmpty()) {
        return {60, maps_v3_map::taglessHeight(promoted)};
    }
    // Room for badge, stem and pill: 1.5 + 44 + 4.5 + 22 ends at 72 of 82, and with the promoted
    // badge of 52 at 80 of 92. The pill's 110 leaves 1 px at each side.
    return {112, promoted ? 92.0 : 82.0};
}

void MapsV3MarkerLook::paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker,
                                   MarkerState state) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // A project's or group's press shows the page's ink over the marker, not a fade of its picture.
    if (marker.shape == kStationShape && state == MarkerState::Pressed) {
        painter.setOpacity(0.85);
    }
    if (marker.shape == kStationShape) {
        paintStation(painter, box, marker);
    } else if (maps_v3_markers::isGroup(marker)) {
        const bool promoted = maps_v3_markers::isPromoted(marker);
        paintBubble(painter, box, marker.label, promoted ? marker.color : design::palette().primary, promoted);
    } else {
        paintProject(painter, box, marker);
    }
    if (state == MarkerState::Focused) {
        painter.setOpacity(1.0);
        painter.setPen(QPen(design::palette().primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
    }
}

void MapsV3MarkerLook::paintBubble(QPainter& painter, const QRectF& box, const QString& count, const QColor& ring,
                                   bool star) const {
    // The ring's pen of 3 reaches 1.5 px outside its path; the inset of 2 keeps it within the box.
    const QRectF circle = box.adjusted(2, 2, -2, -2);
    painter.setPen(QPen(ring, 3));
    painter.setBrush(kDarkFill);
    painter.drawEllipse(circle);
    drawFitted(painter, circle.adjusted(6, 6, -6, -6), count, markerFont(13, QFont::Black), Qt::white);
    if (star) {
        // At the top end corner of the reading direction.
        const double x = m_arabic ? circle.left() + 6 : circle.right() - 6;
        // The star's centre lies 6 px inside the circle's side and its radius is 7, so it
        // overhangs by at most 1 px, within the 2 px left around the circle.
        drawStar(painter, QPointF(x, circle.top() + 6), 7);
    }
}

void MapsV3MarkerLook::paintProject(QPainter& painter, const QRectF& box, const MapMarker& marker) const {
    const bool promoted = maps_v3_markers::isPromoted(marker);
    const QColor ring = promoted ? marker.color : design::palette().primary;
    const double badge = promoted ? 52 : 44;
    // The badge hangs from the top of the box, not from its middle; the 1.5 px above it is the
    // outer half of the ring's pen.
    const QRectF circle(box.center().x() - badge / 2, box.top() + 1.5, badge, badge);
    painter.setPen(QPen(ring, 3));
    painter.setBrush(kDarkFill);
    painter.drawEllipse(circle);
    // The logo once the shared loader holds it (the page asks for it and paints the markers again when it
    // comes); the building icon until then and when it cannot be had.
    const QImage logo = marker.image.isEmpty() ? QImage()
                                               : cached_image::memoryImage(marker.image, maps_v3_markers::kLogoDecodeWidth);
    if (!logo.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle.adjusted(3, 3, -3, -3));
        // Save and restore keep the round clip and the smooth scaling to the logo; with the clip
        // left on, the stem and the pill below the badge would not show.
        painter.save();
        painter.setClipPath(clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The logo keeps its proportions inside a square 8 px smaller than the badge: a 96 x 48
        // picture in the 44 px badge becomes 36 x 18, centred, with the dark fill showing around
        // it.
        const QSizeF scaled = QSizeF(logo.size()).scaled(circle.size() - QSizeF(8, 8), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), logo,
                          QRectF(logo.rect()));
        painter.restore();
    } else {
        const QIcon building = app_icons::icon(u"apartment", Qt::white, 20);
        building.paint(&painter, QRectF(circle.center() - QPointF(10, 10), QSizeF(20, 20)).toRect());
    }
    // Stem.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    // Fills the 3 px between the ring's outer edge (1.5 below the circle) and the top of the pill
    // (4.5 below it).
    painter.drawRect(QRectF(box.center().x() - 1.5, circle.bottom() + 1.5, 3, 3));
    // An empty label is the page's sign that the pill was dropped. The star still has to be drawn
    // here, as the promoted branch below is not reached.
    if (marker.label.isEmpty()) {
        if (promoted) {
            drawStar(painter, QPointF(m_arabic ? circle.left() + 4 : circle.right() - 4, circle.top() + 4), 7);
        }
        return;
    }
    // Price pill.
    const QRectF pill(box.center().x() - 55, circle.bottom() + 4.5, 110, 22);
    painter.setBrush(kDarkFill);
    painter.drawRoundedRect(pill, 11, 11);
    QString text = marker.label;
    const QRectF inner = pill.adjusted(8, 0, -8, 0);
    if (promoted) {
        const QString tag = m_arabic ? QStringLiteral("إعلان") : QStringLiteral("Ad");
        QFont priceFont = markerFont(10, QFont::ExtraBold);
        QFont tagFont = markerFont(9, QFont::ExtraBold);
        const double priceWidth = QFontMetricsF(priceFont).horizontalAdvance(text);
        const double tagWidth = QFontMetricsF(tagFont).horizontalAdvance(tag);
        const double total = priceWidth + 4 + tagWidth;
        // Price and tag shrink together when they exceed the 94 px inside the pill. A price of
        // 104, the gap of 4 and a tag of 17 make 125, so the scale is 0.752 and the parts take
        // 78.2, 3.0 and 12.8.
        const double scale = total > inner.width() ? inner.width() / total : 1.0;
        scaleFont(priceFont, scale);
        scaleFont(tagFont, scale);
        const double start = inner.center().x() - total * scale / 2;
        // The tag follows the price in reading order: to its end, the left in Arabic.
        const double first = (m_arabic ? tagWidth : priceWidth) * scale;
        // The boxes run from left to right whatever the language; in Arabic the left one is
        // measured for the tag and the right one for the price, which is why the draws below swap
        // them.
        const QRectF firstBox(start, inner.top(), first, inner.height());
        const QRectF secondBox(start + first + 4 * scale, inner.top(), total * scale - first - 4 * scale,
                               inner.height());
        painter.setFont(priceFont);
        painter.setPen(Qt::white);
        painter.drawText(m_arabic ? secondBox : firstBox, Qt::AlignCenter, text);
        painter.setFont(tagFont);
        painter.setPen(QColor::fromRgba(maps_v3_markers::kGold));
        painter.drawText(m_arabic ? firstBox : secondBox, Qt::AlignCenter, tag);
        drawStar(painter, QPointF(m_arabic ? circle.left() + 4 : circle.right() - 4, circle.top() + 4), 7);
        return;
    }
    QFont font = markerFont(10, QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Without a tag the text keeps its size and is cut with an ellipsis at 94 px, unlike the
    // promoted pill, which scales.
    painter.drawText(inner, Qt::AlignCenter, QFontMetricsF(font).elidedText(text, Qt::ElideRight, inner.width()));
}

void MapsV3MarkerLook::paintStation(QPainter& painter, const QRectF& box, const MapMarker& marker) const {
    if (marker.image == QLatin1String(kTransitGroup)) {
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(kTransitBlue);
        painter.drawEllipse(box.adjusted(2, 2, -2, -2));
        drawFitted(painter, box.adjusted(8, 8, -8, -8), marker.label, markerFont(12, QFont::Black), Qt::white);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    const QIcon train = app_icons::icon(u"train", marker.color, 20);
    train.paint(&painter, QRectF(box.center() - QPointF(10, 10), QSizeF(20, 20)).toRect());
}

// The count has no influence: 48 is the side of an unpromoted group in markerSize, so both kinds
// of bubble match.
double MapsV3MarkerLook::clusterSide(int) const {
    return 48;
}

// Reuses the group's bubble with the primary ring and no star, and draws nothing different for a
// pressed or focused state.
void MapsV3MarkerLook::paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState) const {
    painter.setRenderHint(QPainter::Antialiasing);
    paintBubble(painter, box, QString::number(count), design::palette().primary, false);
}

// The number comes first and the translated noun after it, as in "12 projects".
QString MapsV3MarkerLook::clusterName(int count) const {
    return QString::number(count) + QLatin1Char(' ') + DesignContext::instance().copy(QStringLiteral("projects"));
}

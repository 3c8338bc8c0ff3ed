// The intelligence map's marker look.
#include "screens/intelligence_map/canvas/v3_marker_look.h"

#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QPainter>
#include <QPainterPath>

namespace v3_marker_paint {

// The theme's small label style supplies what is not set here. The pixel size is cut to a whole
// number.
QFont lookFont(double size, int weight, double spacing = 0) {
    TextStyle style = design::theme().text.labelSmall;
    style.size = size;
    style.weight = weight;
    style.letterSpacing = spacing;
    QFont font = design::font(style);
    font.setPixelSize(static_cast<int>(size));
    return font;
}

// `text` in `font`, shrunk to the box's width, drawn in `colour` centred in `box`.
void drawFitted(QPainter& painter, const QRectF& box, const QString& text, QFont font, const QColor& colour) {
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // Shrinks in one step, in proportion: a 15 px text 40 px wide in a 30 px box gets 11.25, cut
    // to 11. It stops at 5 px, so a very long text can still be wider than the box.
    if (width > box.width() && width > 0) {
        font.setPixelSize(std::max(5, static_cast<int>(font.pixelSize() * box.width() / width)));
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Dark text with a white halo, readable on any tile.
void drawHaloed(QPainter& painter, const QRectF& box, const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    // Too long a text is cut with an ellipsis instead of being shrunk. The 4 px kept free leave
    // room for the halo, which reaches 1.5 px beyond the letters on each side.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width() - 4);
    const double x = box.center().x() - metrics.horizontalAdvance(shown) / 2;
    // addText() takes the baseline, not the top. With an ascent of 14 and a descent of 4 the
    // baseline lies 5 px below the box's centre, which centres the line vertically.
    const double y = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, y), font, shown);
    // The halo goes first and the fill over it. The 3 px stroke also covers 1.5 px inside each
    // outline, so the other order would thin the letters.
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(v3_map_pin::kSlate));
    painter.drawPath(path);
}

void paintBadge(QPainter& painter, const QRectF& box, const V3MarkerFace& face) {
    const QRectF disc = box.adjusted(2, 2, -2, -2);
    // Elevation 3.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 46));
    painter.drawEllipse(disc.translated(0, 1.5).adjusted(-1, -1, 1, 1));
    painter.setBrush(face.fill);
    painter.setPen(QPen(face.colour, 2));
    // The ring is inset by half its 2 px pen, so its outer edge meets the disc's edge. The shadow
    // before it is 1 px larger and 1.5 px lower and shows only around the rim.
    painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
    // In a 58 px box the disc is 54 wide, which leaves 42 px for the value and 38 px for the word.
    // The word hangs from value.bottom(), so moving the value moves both.
    const QRectF value(disc.left() + 6, disc.top() + 13, disc.width() - 12, 18);
    drawFitted(painter, value, face.text, lookFont(15, 800), Qt::white);
    const QRectF word(disc.left() + 8, value.bottom() + 1, disc.width() - 16, 10);
    drawFitted(painter, word, face.word, lookFont(8, 700, 0.8), Qt::white);
}

void paintArea(QPainter& painter, const QRectF& box, const V3MarkerFace& face) {
    // The two rows take 14 to 36 and 38 to 54 px from the top, so the label box must be at least
    // 54 px high.
    drawHaloed(painter, QRectF(box.left(), box.top() + 14, box.width(), 22), face.text, lookFont(17, 800));
    drawHaloed(painter, QRectF(box.left(), box.top() + 38, box.width(), 16), face.word, lookFont(11, 600));
}

void paintStation(QPainter& painter, const QRectF& box, const V3MarkerFace& face) {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor::fromRgba(v3_map_layers::kStationFill));
    painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    app_icons::paint(painter, QRectF(box.center() - QPointF(7.5, 7.5), QSizeF(15, 15)), face.icon, Qt::white);
}

}  // namespace v3_marker_paint

// Faces with equal keys share one picture, so a new field that changes the painting must be added
// here, or two different faces would show the same one. The pin's label is left out because it is
// not painted.
QString v3FaceKey(const V3MarkerFace& face) {
    const V3MapPinFace& pin = face.pin;
    return QStringLiteral("v3:%1|%2|%3%4%5%6|%7|%8|%9|%10|%11|%12|%13")
        .arg(static_cast<int>(face.kind))
        .arg(pin.count)
        .arg(pin.selected ? 1 : 0)
        .arg(pin.saved ? 1 : 0)
        .arg(pin.compared ? 1 : 0)
        .arg(pin.projectGlyph ? 1 : 0)
        .arg(pin.logo.isNull() ? 0 : pin.logo.cacheKey())
        .arg(pin.kindBadge.value_or(QString()), face.text, face.word)
        .arg(face.colour.rgba())
        .arg(face.fill.rgba())
        .arg(face.icon);
}

V3MarkerLook::V3MarkerLook(std::shared_ptr<const V3MarkerFaces> faces, QColor primary, bool rightToLeft, bool arabic)
    : m_faces(faces ? std::move(faces) : std::make_shared<const V3MarkerFaces>()),
      m_primary(std::move(primary)),
      m_rightToLeft(rightToLeft),
      m_arabic(arabic) {}

// What is looked up is the face key that V3MapDrawing::add() stored in marker.image, not the
// marker's id. The pointer belongs to m_faces and is valid as long as the look holds it.
const V3MarkerFace* V3MarkerLook::faceOf(const QString& id) const {
    const auto found = m_faces->constFind(id);
    return found == m_faces->cend() ? nullptr : &found.value();
}

QSizeF V3MarkerLook::markerSize(const MapMarker& marker) const {
    const V3MarkerFace* face = faceOf(marker.image);
    // A marker whose key is not in the table gets the size of a single pin, matching the default
    // pin that paintMarker() draws for it. A group is 60 × 48 so that a wide kind word fits.
    if (face == nullptr || face->kind == V3MarkerFace::Kind::pin) {
        return {face != nullptr && !face->pin.single() ? v3_map_pin::kGroupBox : v3_map_pin::kSide,
                v3_map_pin::kSide};
    }
    switch (face->kind) {
    case V3MarkerFace::Kind::badge:
        return {kBadgeSide, kBadgeSide};
    case V3MarkerFace::Kind::area:
        return kAreaLabel;
    case V3MarkerFace::Kind::station:
        return {kStationSide, kStationSide};
    case V3MarkerFace::Kind::pin:
        break;
    }
    return {v3_map_pin::kSide, v3_map_pin::kSide};
}

void V3MarkerLook::paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to the whole face, so a pressed marker fades as one to 85 %.
    painter.setOpacity(state == MarkerState::Pressed ? 0.85 : 1.0);
    const V3MarkerFace* face = faceOf(marker.image);
    if (face == nullptr) {
        v3_map_pin::paint(painter, box, V3MapPinFace{}, m_primary, m_rightToLeft, m_arabic);
    } else {
        switch (face->kind) {
        case V3MarkerFace::Kind::pin:
            v3_map_pin::paint(painter, box, face->pin, m_primary, m_rightToLeft, m_arabic);
            break;
        case V3MarkerFace::Kind::badge:
            v3_marker_paint::paintBadge(painter, box, *face);
            break;
        case V3MarkerFace::Kind::area:
            v3_marker_paint::paintArea(painter, box, *face);
            break;
        case V3MarkerFace::Kind::station:
            v3_marker_paint::paintStation(painter, box, *face);
            break;
        }
    }
    if (state == MarkerState::Focused || state == MarkerState::Hovered) {
        painter.setOpacity(1.0);
        painter.setPen(QPen(m_primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The shorter side sets the circle, so a 60 × 48 group gets a round ring in its middle: 46
        // px across plus the 2 px pen, which just fits the 48 px height.
        const double side = std::min(box.width(), box.height());
        painter.drawEllipse(QRectF(box.center() - QPointF(side / 2 - 1, side / 2 - 1), QSizeF(side - 2, side - 2)));
    }
}

// The size does not depend on the count: a cluster is painted as a group face, which is at most
// kGroupBox wide, and longer numbers are shrunk inside it.
double V3MarkerLook::clusterSide(int) const {
    return v3_map_pin::kGroupBox;
}

void V3MarkerLook::paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState) const {
    V3MapPinFace face;
    // A count below 2 would make the painter choose the single disc, so it is raised to 2. No kind
    // word is set, so the default one appears.
    face.count = std::max(count, 2);
    v3_map_pin::paint(painter, box, face, m_primary, m_rightToLeft, m_arabic);
}

QString V3MarkerLook::clusterName(int count) const {
    // A count of 12 reads "12 buildings · tap to explore". QString::number ignores the locale, so
    // the Arabic name has the digits 0 to 9 as well.
    return QString::number(count) + QLatin1Char(' ') +
           (m_arabic ? QStringLiteral("مبنى · اضغط للاستكشاف") : QStringLiteral("buildings · tap to explore"));
}

// The tile renderer: Web Mercator in the tile's own pixels, painted with QPainter on a QImage.
#include "map_tiles/map_tile_renderer.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map_tiles {

namespace {

constexpr double kTileSize = 256.0;
constexpr double kMaxLatitude = 85.0511287798;

struct Palette {
    QColor sea;
    QColor land;
    QColor water;
    QColor motorway;
    QColor road;
    QColor casing;
    QColor label;
    QColor halo;
    bool labels = true;
};

Palette paletteFor(Look look) {
    switch (look) {
        case Look::street:
            return {QColor(0xaa, 0xd3, 0xdf), QColor(0xf2, 0xef, 0xe9), QColor(0xaa, 0xd3, 0xdf),
                    QColor(0xe8, 0x92, 0xa2), QColor(0xfc, 0xd6, 0xa4), QColor(0xb0, 0xa0, 0x90),
                    QColor(0x33, 0x33, 0x33), QColor(0xff, 0xff, 0xff), true};
        case Look::light:
            return {QColor(0xd4, 0xda, 0xdc), QColor(0xfa, 0xfa, 0xf8), QColor(0xd4, 0xda, 0xdc),
                    QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0xff), QColor(0xd6, 0xd6, 0xd6),
                    QColor(0x6b, 0x6b, 0x6b), QColor(0xfa, 0xfa, 0xf8), true};
        case Look::dark:
            return {QColor(0x26, 0x26, 0x28), QColor(0x3a, 0x3a, 0x3c), QColor(0x26, 0x26, 0x28),
                    QColor(0x5a, 0x5a, 0x5c), QColor(0x4a, 0x4a, 0x4c), QColor(0x30, 0x30, 0x32),
                    QColor(0xc8, 0xc8, 0xc8), QColor(0x26, 0x26, 0x28), true};
        case Look::satellite:
            return {QColor(0x0e, 0x3a, 0x52), QColor(0xc2, 0xa8, 0x7c), QColor(0x1c, 0x55, 0x6e),
                    QColor(0x8a, 0x84, 0x78), QColor(0x9a, 0x92, 0x84), QColor(0x6e, 0x66, 0x58),
                    QColor(0xff, 0xff, 0xff), QColor(0, 0, 0), false};
    }
    return paletteFor(Look::street);
}

// Longitude and latitude to pixels of the tile (z, x, y) at `scale`.
struct Projection {
    double worldSize;
    double originX;
    double originY;
    double scale;

    [[nodiscard]] QPointF operator()(const QPointF& lngLat) const {
        const double latitude = std::clamp(lngLat.y(), -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
        const double worldX = (lngLat.x() + 180.0) / 360.0 * worldSize;
        const double worldY =
            (1.0 - std::log(std::tan(latitude) + 1.0 / std::cos(latitude)) / std::numbers::pi) / 2.0 * worldSize;
        return {(worldX - originX) * scale, (worldY - originY) * scale};
    }
};

QPolygonF project(const Projection& projection, const std::vector<QPointF>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const QPointF& point : points) {
        polygon.append(projection(point));
    }
    return polygon;
}

QPointF lngLat(const boost::json::value& value, const char* what) {
    const boost::json::array* pair = value.if_array();
    if (pair == nullptr || pair->size() != 2) {
        throw OutlineError(std::string(what) + ": a point is not [longitude, latitude]");
    }
    const auto number = [what](const boost::json::value& item) {
        if (!item.is_number()) {
            throw OutlineError(std::string(what) + ": a coordinate is not a number");
        }
        const double result = item.to_number<double>();
        if (!std::isfinite(result)) {
            throw OutlineError(std::string(what) + ": a coordinate is not finite");
        }
        return result;
    };
    return {number((*pair)[0]), number((*pair)[1])};
}

std::vector<QPointF> line(const boost::json::value& value, const char* what) {
    const boost::json::array* points = value.if_array();
    if (points == nullptr || points->size() < 2) {
        throw OutlineError(std::string(what) + ": a line or ring needs at least two points");
    }
    std::vector<QPointF> result;
    result.reserve(points->size());
    for (const boost::json::value& point : *points) {
        result.push_back(lngLat(point, what));
    }
    return result;
}

const boost::json::array& arrayMember(const boost::json::object& object, const char* key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || !value->is_array()) {
        throw OutlineError(std::string("\"") + key + "\" is missing or not a list");
    }
    return value->get_array();
}

QString textMember(const boost::json::object& object, const char* key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        throw OutlineError(std::string("a district's \"") + key + "\" is missing or not text");
    }
    return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()));
}

// Names from zoom 11, in the outline's order; a name whose box would overlap one placed before it is
// left out. Every tile of a zoom decides alike, so a name cut by a tile's edge goes on in the next one.
void drawLabels(QPainter& painter, const Outline& outline, const Projection& projection, const Palette& palette,
                int z, int scale) {
    if (!palette.labels || z < 11) {
        return;
    }
    QFont font;
    font.setPixelSize((z >= 13 ? 13 : 11) * scale);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    const QRectF near(-kTileSize * scale, -kTileSize * scale, 3 * kTileSize * scale, 3 * kTileSize * scale);
    std::vector<QRectF> placed;
    for (const District& district : outline.districts) {
        const QPointF at = projection(district.at);
        const double width = std::max(metrics.horizontalAdvance(district.name),
                                      metrics.horizontalAdvance(district.nameArabic));
        const QRectF box(at.x() - width / 2.0, at.y() - lineHeight, width, 2.0 * lineHeight);
        if (std::any_of(placed.begin(), placed.end(), [&box](const QRectF& other) { return other.intersects(box); })) {
            continue;
        }
        placed.push_back(box);
        if (!near.contains(at)) {
            continue;
        }
        const QString lines[] = {district.name, district.nameArabic};
        for (int index = 0; index < 2; ++index) {
            const QString& text = lines[index];
            const QPointF origin(at.x() - metrics.horizontalAdvance(text) / 2.0,
                                 at.y() - metrics.descent() + index * lineHeight);
            QPainterPath path;
            path.addText(origin, font, text);
            painter.strokePath(path, QPen(palette.halo, 3.0 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(path, palette.label);
        }
    }
}

}  // namespace

std::optional<Look> parseLook(std::string_view name) {
    if (name == "street") {
        return Look::street;
    }
    if (name == "light") {
        return Look::light;
    }
    if (name == "dark") {
        return Look::dark;
    }
    if (name == "satellite") {
        return Look::satellite;
    }
    return std::nullopt;
}

Outline parseOutline(const boost::json::value& json) {
    const boost::json::object* object = json.if_object();
    if (object == nullptr) {
        throw OutlineError("the outline is not a JSON object");
    }
    Outline outline;
    for (const boost::json::value& ring : arrayMember(*object, "land")) {
        outline.land.push_back(line(ring, "land"));
    }
    for (const boost::json::value& ring : arrayMember(*object, "water")) {
        outline.water.push_back(line(ring, "water"));
    }
    for (const boost::json::value& item : arrayMember(*object, "roads")) {
        const boost::json::object* road = item.if_object();
        if (road == nullptr || road->if_contains("line") == nullptr) {
            throw OutlineError("a road is not an object with a \"line\"");
        }
        const boost::json::value* kind = road->if_contains("class");
        outline.roads.push_back(
            {kind != nullptr && kind->is_string() && kind->get_string() == "motorway", line(road->at("line"), "road")});
    }
    for (const boost::json::value& item : arrayMember(*object, "districts")) {
        const boost::json::object* district = item.if_object();
        if (district == nullptr || district->if_contains("at") == nullptr) {
            throw OutlineError("a district is not an object with \"at\"");
        }
        outline.districts.push_back(
            {textMember(*district, "name"), textMember(*district, "name_ar"), lngLat(district->at("at"), "district")});
    }
    return outline;
}

bool isTile(int z, int x, int y) {
    if (z < 0 || z > kMaxZoom) {
        return false;
    }
    const long long count = 1LL << z;
    return x >= 0 && y >= 0 && x < count && y < count;
}

QImage renderTile(const Outline& outline, Look look, int z, int x, int y, int scale) {
    scale = std::clamp(scale, 1, 2);
    const int side = static_cast<int>(kTileSize) * scale;
    const Palette palette = paletteFor(look);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(palette.sea);
    if (!isTile(z, x, y)) {
        return image;
    }
    const Projection projection{std::ldexp(kTileSize, z), x * kTileSize, y * kTileSize, static_cast<double>(scale)};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.land);
    for (const std::vector<QPointF>& ring : outline.land) {
        painter.drawPolygon(project(projection, ring), Qt::WindingFill);
    }
    painter.setBrush(palette.water);
    for (const std::vector<QPointF>& ring : outline.water) {
        painter.drawPolygon(project(projection, ring), Qt::WindingFill);
    }
    painter.setBrush(Qt::NoBrush);
    // Roads widen with the zoom, from a hairline over the whole emirate to a street's width.
    const double zoomWidth = std::clamp(std::ldexp(1.0, std::max(0, z - 9)) * 0.6, 0.8, 14.0);
    for (const bool casing : {true, false}) {
        for (const Road& road : outline.roads) {
            const double width = zoomWidth * (road.motorway ? 1.6 : 1.0) * scale + (casing ? 2.0 * scale : 0.0);
            QPen pen(casing ? palette.casing : (road.motorway ? palette.motorway : palette.road), width,
                     Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawPolyline(project(projection, road.line));
        }
    }
    drawLabels(painter, outline, projection, palette, z, scale);
    return image;
}

QByteArray renderPng(const Outline& outline, Look look, int z, int x, int y, int scale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // zlib's fastest level (Qt maps a PNG quality of 80 to level 1): a third of the default's time, and
    // the stand-in draws every tile a road or a demo asks for.
    renderTile(outline, look, z, x, y, scale).save(&buffer, "PNG", 80);
    return bytes;
}

}  // namespace map_tiles

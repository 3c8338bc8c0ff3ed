// Web Mercator maths on 256-pixel tiles.
#include "utils/geo/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Converts between degrees, world pixels and tiles, and answers questions about boxes of degrees.
// Everything is scaled by worldSize(), which doubles with each zoom level, so a world pixel means
// something only together with its zoom. Boxes that cross the antimeridian are handled by adding
// 360 to the east edge or by testing the two sides separately.
bool LatLng::isFinite() const { return std::isfinite(lat) && std::isfinite(lng); }

bool LatLngBounds::isFinite() const {
    return std::isfinite(south) && std::isfinite(west) && std::isfinite(north) && std::isfinite(east);
}

bool LatLngBounds::contains(const LatLng& point) const {
    if (point.lat < south || point.lat > north) {
        return false;
    }
    if (crossesAntimeridian()) {
        return point.lng >= west || point.lng <= east;
    }
    return point.lng >= west && point.lng <= east;
}

LatLng LatLngBounds::center() const {
    double east2 = east;
    if (crossesAntimeridian()) {
        east2 += 360.0;
    }
    // For 170 to -170 the middle is (170 + 190) / 2 = 180, which wraps to -180.
    return {(south + north) / 2.0, web_mercator::wrapLongitude((west + east2) / 2.0)};
}

std::optional<LatLngBounds> LatLngBounds::around(const LatLng* points, qsizetype count) {
    if (count <= 0) {
        return std::nullopt;
    }
    LatLngBounds box{points[0].lat, points[0].lng, points[0].lat, points[0].lng};
    for (qsizetype i = 0; i < count; ++i) {
        const LatLng& p = points[i];
        if (!p.isFinite()) {
            return std::nullopt;
        }
        box.south = std::min(box.south, p.lat);
        box.north = std::max(box.north, p.lat);
        box.west = std::min(box.west, p.lng);
        box.east = std::max(box.east, p.lng);
    }
    return box;
}

namespace web_mercator {

double clampLatitude(double lat) { return std::clamp(lat, -kMaxLatitude, kMaxLatitude); }

double wrapLongitude(double lng) {
    if (lng >= -180.0 && lng < 180.0) {
        return lng;
    }
    // std::fmod keeps the sign of its first argument, hence the added turn and second call: -190
    // gives -10, then 350, then 170.
    const double wrapped = std::fmod(std::fmod(lng + 180.0, 360.0) + 360.0, 360.0) - 180.0;
    return wrapped;
}

double worldSize(double zoom) { return kTileSize * std::exp2(zoom); }

QPointF project(const LatLng& point, double zoom) {
    const double size = worldSize(zoom);
    // Without the clamp the logarithm below would run off towards infinity near the poles.
    const double lat = clampLatitude(point.lat) * std::numbers::pi / 180.0;
    const double x = (point.lng + 180.0) / 360.0;
    const double y = 0.5 - std::log(std::tan(std::numbers::pi / 4.0 + lat / 2.0)) / (2.0 * std::numbers::pi);
    return {x * size, y * size};
}

LatLng unproject(const QPointF& worldPixel, double zoom) {
    const double size = worldSize(zoom);
    const double x = worldPixel.x() / size;
    const double y = worldPixel.y() / size;
    const double lng = x * 360.0 - 180.0;
    // The inverse of the logarithm in project(): y = 0.5 gives sinh(0) and so the equator.
    const double lat = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * y))) * 180.0 / std::numbers::pi;
    return {clampLatitude(lat), lng};
}

TileId tileAt(const LatLng& point, int zoom) {
    const QPointF p = project({point.lat, wrapLongitude(point.lng)}, zoom);
    // The shift needs a zoom from 0 to 30 to stay within an int.
    const int count = 1 << zoom;
    const int x = std::clamp(static_cast<int>(std::floor(p.x() / kTileSize)), 0, count - 1);
    // A point on the world's bottom edge can come out as row `count`, one past the last, and is
    // held in the last row.
    const int y = std::clamp(static_cast<int>(std::floor(p.y() / kTileSize)), 0, count - 1);
    return {zoom, x, y};
}

}  // namespace web_mercator

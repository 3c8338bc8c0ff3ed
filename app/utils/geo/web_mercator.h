// Web Mercator on 256-pixel tiles: geographic points, bounds, tiles and the projection between them.
#pragma once

#include <QPointF>

#include <optional>

namespace web_mercator {

inline constexpr double kTileSize = 256.0;
// The latitude at which the square Web Mercator world ends.
inline constexpr double kMaxLatitude = 85.0511287798066;

}  // namespace web_mercator

// A geographic point in degrees. Latitude grows north, longitude east.
struct LatLng {
    double lat = 0.0;
    double lng = 0.0;

    [[nodiscard]] bool isFinite() const;
    friend bool operator==(const LatLng&, const LatLng&) = default;
};

// A box of latitudes and longitudes. `west` may be greater than `east` when the box crosses the
// antimeridian (a view at longitude 179 that shows -179 too).
struct LatLngBounds {
    double south = 0.0;
    double west = 0.0;
    double north = 0.0;
    double east = 0.0;

    [[nodiscard]] bool isFinite() const;
    [[nodiscard]] bool crossesAntimeridian() const { return west > east; }
    [[nodiscard]] bool contains(const LatLng& point) const;
    [[nodiscard]] LatLng center() const;
    // The smallest box holding every point; none for an empty list or a non-finite point.
    [[nodiscard]] static std::optional<LatLngBounds> around(const LatLng* points, qsizetype count);
    friend bool operator==(const LatLngBounds&, const LatLngBounds&) = default;
};

// One tile of the pyramid: zoom, column (x) and row (y).
struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const TileId&, const TileId&) = default;
};

namespace web_mercator {

[[nodiscard]] double clampLatitude(double lat);
// Longitude brought into [-180, 180).
[[nodiscard]] double wrapLongitude(double lng);
// The side of the world in pixels at a (fractional) zoom.
[[nodiscard]] double worldSize(double zoom);
// The point's position in world pixels at `zoom` (origin at the north-west corner of the world);
// the latitude is clamped first.
[[nodiscard]] QPointF project(const LatLng& point, double zoom);
// The inverse of project(); the result's longitude is not wrapped.
[[nodiscard]] LatLng unproject(const QPointF& worldPixel, double zoom);
// The tile holding the point at an integer zoom (the column wraps, the row is clamped).
[[nodiscard]] TileId tileAt(const LatLng& point, int zoom);

}  // namespace web_mercator

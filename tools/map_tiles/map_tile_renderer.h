// Draws raster map tiles (256 px, or 512 px for "@2x") from a small hand-made outline: land and water
// polygons, roads and district names in English and Arabic, in the street, light, dark and satellite
// looks. The stand-in back end serves them under the tile services' paths; tests draw them in-process.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace map_tiles {

enum class Look { street, light, dark, satellite };

// "street", "light", "dark", "satellite"; none for anything else.
[[nodiscard]] std::optional<Look> parseLook(std::string_view name);

struct Road {
    bool motorway = false;
    std::vector<QPointF> line;  // longitude, latitude
};

struct District {
    QString name;
    QString nameArabic;
    QPointF at;  // longitude, latitude
};

struct Outline {
    std::vector<std::vector<QPointF>> land;
    std::vector<std::vector<QPointF>> water;
    std::vector<Road> roads;
    std::vector<District> districts;
};

// The outline file does not have the expected shape; the text names the fault.
class OutlineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads {"land": [[[lng, lat], …], …], "water": […], "roads": [{"class", "line"}], "districts":
// [{"name", "name_ar", "at"}]}. Throws OutlineError.
[[nodiscard]] Outline parseOutline(const boost::json::value& json);

// The largest zoom drawn; tiles above it are refused like tiles outside the world.
inline constexpr int kMaxZoom = 22;

// True when z is 0…kMaxZoom and x, y are inside the world at that zoom.
[[nodiscard]] bool isTile(int z, int x, int y);

// The tile as an image of 256 × scale pixels (scale 1 or 2). Safe to call from any thread.
[[nodiscard]] QImage renderTile(const Outline& outline, Look look, int z, int x, int y, int scale);
// The same, encoded as PNG.
[[nodiscard]] QByteArray renderPng(const Outline& outline, Look look, int z, int x, int y, int scale);

}  // namespace map_tiles

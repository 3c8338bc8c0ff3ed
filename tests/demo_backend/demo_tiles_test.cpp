// The stand-in's map tiles: drawn in-process from the seed's outline of Dubai, and served under the
// tile services' paths, with the flaky scenario's one-time 503s.
#include "demo_backend_process.h"

#include "map_tiles/map_tile_renderer.h"
#include "support/test_paths.h"

#include <QFile>
#include <QImage>

#include <boost/json.hpp>

#include <cmath>
#include <numbers>

using namespace demo_backend_tests;

namespace {

// Checks the tile renderer directly and then through the backend's HTTP paths. seedOutline() loads
// the outline that the direct drawing tests share, pixelOf() turns a known place into a pixel of a
// tile, and png() decodes what came back. The tests compare pixels with one another instead of
// with fixed colours, so a look may change its palette without breaking them. The flaky scenario
// depends on the order of its requests, which are therefore sent one after another.
map_tiles::Outline seedOutline() {
    QFile file(test_paths::source(QStringLiteral("tools/demo_backend/seed/dubai_map.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return map_tiles::parseOutline(boost::json::parse(file.readAll().toStdString()));
}

// The pixel of a longitude and latitude inside tile (z, x, y).
QPoint pixelOf(double longitude, double latitude, int z, int x, int y) {
    // The world is one 256-pixel tile at zoom 0 and doubles in width with each level, so zoom 10
    // is 256 * 1024 = 262,144 pixels wide.
    const double size = std::ldexp(256.0, z);
    const double radians = latitude * std::numbers::pi / 180.0;
    // For longitude 55.25 at zoom 10 this is 235.25 / 360 * 262,144, about 171,303.8. Column 669
    // starts at 669 * 256 = 171,264, so the pixel's x is 39.
    const double worldX = (longitude + 180.0) / 360.0 * size;
    // Web Mercator's vertical position: the equator falls at half the height and values grow
    // southwards, as image rows do. Latitude 25.30 at zoom 10 gives about 112,019.5; row 437
    // starts at 111,872, so the pixel's y is 147.
    const double worldY = (1.0 - std::log(std::tan(radians) + 1.0 / std::cos(radians)) / std::numbers::pi) / 2.0 * size;
    // The result lies between 0 and 255 just for a point inside the given tile; callers must pass
    // the tile that contains the place.
    return {static_cast<int>(worldX - x * 256.0), static_cast<int>(worldY - y * 256.0)};
}

// Bytes that cannot be decoded give a null image of size 0 by 0, so the size checks fail on them
// too.
QImage png(const QByteArray& bytes) { return QImage::fromData(bytes, "PNG"); }

}  // namespace

TEST(MapTiles, DrawSeaAndLandOfDubaiInEveryLook) {
    const map_tiles::Outline outline = seedOutline();
    EXPECT_EQ(outline.districts.size(), 12U);
    // Zoom 10 tile 669/437 holds the coast from Jumeirah to Sharjah and the Creek.
    const QPoint sea = pixelOf(55.25, 25.30, 10, 669, 437);
    const QPoint land = pixelOf(55.40, 25.20, 10, 669, 437);
    const QPoint creek = pixelOf(55.345, 25.192, 10, 669, 437);
    for (const map_tiles::Look look :
         {map_tiles::Look::street, map_tiles::Look::light, map_tiles::Look::dark, map_tiles::Look::satellite}) {
        const QImage tile = png(map_tiles::renderPng(outline, look, 10, 669, 437, 1));
        ASSERT_EQ(tile.size(), QSize(256, 256));
        const QImage outside = map_tiles::renderTile(outline, look, 3, 0, 0, 1);  // the Americas: all sea
        // This tile lies far from the outline, so its centre gives the look's own sea colour to
        // compare with.
        const QRgb seaColour = outside.pixel(128, 128);
        EXPECT_EQ(tile.pixel(sea), seaColour);
        EXPECT_NE(tile.pixel(land), seaColour);
        EXPECT_NE(tile.pixel(creek), tile.pixel(land));
    }
    // The last argument is the pixel scale: 2 draws the same tile at 2 * 256 = 512 pixels a side.
    EXPECT_EQ(png(map_tiles::renderPng(outline, map_tiles::Look::dark, 11, 1338, 875, 2)).size(), QSize(512, 512));
}

TEST(MapTiles, RefuseOutlinesOfTheWrongShapeAndTilesOutsideTheWorld) {
    // The first text is an array where an object is needed, the second has a number for land, the
    // third a shape with a single point, and the fourth a string as a coordinate.
    for (const char* text : {"[]", R"({"land": 1, "water": [], "roads": [], "districts": []})",
                             R"({"land": [[[55, 25]]], "water": [], "roads": [], "districts": []})",
                             R"({"land": [[[55, "x"], [56, 25]]], "water": [], "roads": [], "districts": []})",
                             R"({"land": [], "water": [], "roads": [], "districts": [{"name": "A", "at": [1, 2]}]})"}) {
        EXPECT_THROW((void)map_tiles::parseOutline(boost::json::parse(text)), map_tiles::OutlineError) << text;
    }
    EXPECT_TRUE(map_tiles::isTile(0, 0, 0));
    // Zoom 1 has two columns, 0 and 1, so column 2 is outside the world.
    EXPECT_FALSE(map_tiles::isTile(1, 2, 0));
    EXPECT_FALSE(map_tiles::isTile(-1, 0, 0));
    EXPECT_FALSE(map_tiles::isTile(23, 0, 0));
}

TEST(DemoBackendTiles, ServesEachServicePathAsPng) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // The side is compared just for answers with status 200; the 0 in the refused rows is a
    // filler. Refused are a column beyond zoom 1, an unknown style and a file ending other than
    // png.
    const struct {
        QString path;
        int status;
        int side;
    } cases[] = {
        {QStringLiteral("/tiles/osm/11/1338/875.png"), 200, 256},
        {QStringLiteral("/tiles/carto/dark_all/11/1338/875.png?key="), 200, 256},
        {QStringLiteral("/tiles/carto/light_all/11/1338/875@2x.png?key=k"), 200, 512},
        {QStringLiteral("/tiles/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/11/875/1338"), 200, 256},
        {QStringLiteral("/tiles/osm/1/2/0.png"), 404, 0},
        {QStringLiteral("/tiles/carto/voyager/1/0/0.png"), 404, 0},
        {QStringLiteral("/tiles/osm/1/0/0.jpg"), 404, 0},
    };
    for (const auto& item : cases) {
        const Answer answer = backend.call("GET", item.path);
        EXPECT_EQ(answer.status, item.status) << item.path.toStdString();
        if (item.status == 200) {
            EXPECT_EQ(answer.contentType, QByteArrayLiteral("image/png"));
            EXPECT_EQ(png(answer.body).size(), QSize(item.side, item.side)) << item.path.toStdString();
        }
    }
    // The satellite's row-before-column path draws the same place as the street tile's column-first one.
    const QImage street = png(backend.call("GET", QStringLiteral("/tiles/osm/10/669/437.png")).body);
    const QImage satellite =
        png(backend.call("GET", QStringLiteral("/tiles/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/10/437/669"))
                .body);
    const QPoint sea = pixelOf(55.25, 25.30, 10, 669, 437);
    const QPoint land = pixelOf(55.40, 25.20, 10, 669, 437);
    // The two looks have different colours, so each picture is compared with itself. With row and
    // column swapped, the satellite tile would lie in the South Atlantic, where both points are
    // sea and equal.
    EXPECT_NE(street.pixel(sea), street.pixel(land));
    EXPECT_NE(satellite.pixel(sea), satellite.pixel(land));
}

TEST(DemoBackendTiles, FlakyScenarioRefusesEveryThirdTileOnce) {
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("tiles-flaky")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QList<int> statuses;
    for (int column = 0; column < 6; ++column) {
        statuses.append(backend.call("GET", QStringLiteral("/tiles/osm/3/%1/3.png").arg(column)).status);
    }
    // Columns 2 and 5 are the third and sixth tiles asked for, hence the two 503s.
    EXPECT_EQ(statuses, (QList<int>{200, 200, 503, 200, 200, 503}));
    // Asked again, the refused tiles come; a tile already served stays served.
    EXPECT_EQ(backend.call("GET", QStringLiteral("/tiles/osm/3/2/3.png")).status, 200);
    EXPECT_EQ(backend.call("GET", QStringLiteral("/tiles/osm/3/5/3.png")).status, 200);
    // This is the ninth request in all, so a plain count of requests would refuse it; a tile that
    // was served once is exempt.
    EXPECT_EQ(backend.call("GET", QStringLiteral("/tiles/osm/3/0/3.png")).status, 200);
}

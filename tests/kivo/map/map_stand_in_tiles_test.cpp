// The map view over the stand-in back end's own tiles (drawn in-process from the seed's outline of
// Dubai and served on loopback through the network tile provider): sea and land where they are, the
// same in Arabic; and public media images of the maps with their fallback.
#include "kivo/kivo_fixture.h"
#include "kivo/map/map_test_png.h"
#include "kivo/map/map_view.h"
#include "kivo/map/maps_v3_public_image.h"
#include "map_tiles/map_tile_renderer.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "support/loopback/loopback_server.h"
#include "support/test_paths.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

namespace {

map_tiles::Outline seedOutline() {
    QFile file(test_paths::source(QStringLiteral("tools/demo_backend/seed/dubai_map.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return map_tiles::parseOutline(boost::json::parse(file.readAll().toStdString()));
}

// Serves street tiles under the street service's path, as the stand-in does.
void serveStreetTiles(LoopbackServer& server) {
    // The outline is parsed once, when the handler is registered, and kept in the closure for each
    // tile asked for later.
    server.onPrefix("GET", QStringLiteral("/tiles/osm/"), [outline = seedOutline()](const RecordedRequest& request) {
        static const QRegularExpression path(QStringLiteral("^/tiles/osm/(\\d+)/(\\d+)/(\\d+)\\.png$"));
        const QRegularExpressionMatch match = path.match(request.path);
        // Without a match the captured texts are empty and toInt gives 0, so reading them first
        // does no harm. The match is checked before the numbers are used.
        const int z = match.captured(1).toInt();
        const int x = match.captured(2).toInt();
        const int y = match.captured(3).toInt();
        if (!match.hasMatch() || !map_tiles::isTile(z, x, y)) {
            return ScriptedResponse::text(404, "No such tile.\n");
        }
        return ScriptedResponse::text(200, map_tiles::renderPng(outline, map_tiles::Look::street, z, x, y, 1),
                                      "image/png")
            .withHeader("Cache-Control", "max-age=86400");
    });
}

class MapStandInTest : public kivo_test::KivoTest {};

}  // namespace

TEST_F(MapStandInTest, TheViewShowsSeaAndLandWhereTheyAreInEitherDirection) {
    LoopbackServer server;
    serveStreetTiles(server);
    server.start();
    // A new, empty directory for each run makes the tiles come from the server and not from an
    // earlier run. It is declared before the map, so it is removed after the map is gone.
    QTemporaryDir cache;
    MapView map;
    // Without animations the camera is at its new place at once and the grabbed pixels do not
    // depend on timing.
    map.setAnimationsEnabled(false);
    map.resize(512, 384);
    map.show();
    kivo_test::settle();
    TileLayerOptions options;
    options.urlTemplate = server.baseUrl() + QStringLiteral("/tiles/osm/{z}/{x}/{y}.png");
    map.setTileLayer(std::make_shared<MapsV3NetworkTileProvider>(cache.path()), options);
    map.camera().moveTo({{25.25, 55.32}, 10.0, 0.0}, MapEventSource::Controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map.tileLayer()->loadingCount() == 0; }, 20000));
    // Nothing left to load is also true when every tile failed, so failures are counted
    // separately.
    EXPECT_EQ(map.tileLayer()->failedCount(), 0);

    // Off Jumeirah the Gulf; inland, east of the Creek, the desert; the Creek itself is water.
    const QColor sea(0xaa, 0xd3, 0xdf);
    const QColor land(0xf2, 0xef, 0xe9);
    // Looks up the pixel through the camera's own projection, so a picture that is shifted against
    // the coordinates would show the wrong colour.
    const auto colourAt = [&](double lat, double lng) {
        const QPoint at = map.camera().toScreen({lat, lng})->toPoint();
        return map.grab().toImage().pixelColor(at);
    };
    EXPECT_EQ(colourAt(25.30, 55.25), sea);
    EXPECT_EQ(colourAt(25.20, 55.40), land);
    // The layout direction may turn controls round but not geography. The sea point, at 55.25
    // east, is west of the centre at 55.32 and must stay in the left half.
    map.setLayoutDirection(Qt::RightToLeft);
    kivo_test::settle();
    EXPECT_EQ(colourAt(25.30, 55.25), sea);
    EXPECT_EQ(colourAt(25.20, 55.40), land);
    const QPoint west = map.camera().toScreen({25.30, 55.25})->toPoint();
    EXPECT_LT(west.x(), map.width() / 2);  // west stays on the left
}

TEST_F(MapStandInTest, PublicImagesLoadAtTheirDecodeWidthOrShowTheFallback) {
    // The memory cache is shared by all image widgets in the process. It is emptied so that the
    // first load really asks the server.
    CachedImageWidget::clearMemoryCache();
    LoopbackServer server;
    server.respond("GET", QStringLiteral("/media/photo.png"),
                   ScriptedResponse{.status = 200, .body = map_test::pngOf(QColor(200, 30, 30), {800, 400}), .contentType = "image/png"});
    // The status and type claim a good PNG, so this failure can come only from decoding the bytes.
    server.respond("GET", QStringLiteral("/media/broken.png"),
                   ScriptedResponse{.status = 200, .body = "not an image", .contentType = "image/png"});
    server.start();

    struct Case {
        QString address;
        MapsV3PublicImage::State state;
    };
    const Case cases[] = {
        {server.baseUrl() + "/media/photo.png", MapsV3PublicImage::State::loaded},
        {server.baseUrl() + "/media/missing.png", MapsV3PublicImage::State::failed},  // 404
        {server.baseUrl() + "/media/broken.png", MapsV3PublicImage::State::failed},
        {test_paths::source(QStringLiteral("README.md")), MapsV3PublicImage::State::failed},  // never a file
        {QStringLiteral("file://") + test_paths::source(QStringLiteral("README.md")), MapsV3PublicImage::State::failed},
        {QString(), MapsV3PublicImage::State::failed},
    };
    for (const Case& c : cases) {
        auto* fallback = new QLabel(QStringLiteral("no photo"));
        MapsV3PublicImage image(c.address, ImageFit::cover, fallback, 300);
        image.resize(200, 120);
        image.show();
        // Some addresses may be settled without any loading, so the hidden fallback is checked
        // only while the state really is loading.
        if (image.state() == MapsV3PublicImage::State::loading) {
            EXPECT_FALSE(fallback->isVisible()) << c.address.toStdString();  // nothing while it loads
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return image.state() != MapsV3PublicImage::State::loading; }, 10000));
        EXPECT_EQ(image.state(), c.state) << c.address.toStdString();
        EXPECT_EQ(fallback->isVisible(), c.state == MapsV3PublicImage::State::failed) << c.address.toStdString();
        if (c.state == MapsV3PublicImage::State::loaded) {
            // The 800 × 400 photo is decoded at the requested width of 300, and its height
            // follows: 300 × 400 / 800 = 150.
            EXPECT_EQ(image.imageSize(), QSize(300, 150));
            // Covered: the image fills the box.
            EXPECT_EQ(image.grab().toImage().pixelColor(5, 5), QColor(200, 30, 30));
        } else {
            EXPECT_EQ(fallback->geometry(), image.rect());
        }
    }
    // The same address and width again comes from memory at once.
    const qsizetype asked = server.requestCount();
    MapsV3PublicImage again(server.baseUrl() + "/media/photo.png", ImageFit::contain, nullptr, 300);
    EXPECT_EQ(again.state(), MapsV3PublicImage::State::loaded);
    EXPECT_EQ(server.requestCount(), asked);
}

// The map view offscreen: tiles (fallback, background, over-zoom, cancelling, the disk cache on
// loopback), markers (hit testing, pass-through, Tab order, Enter), clusters (zoom to bounds, spread),
// gestures (drag, wheel, keys, double-click and its drag), and an Arabic layout that keeps the map unmirrored.
#include "kivo/kivo_fixture.h"
#include "kivo/map/map_marker_proxy.h"
#include "kivo/map/map_view.h"
#include "kivo/map/map_test_png.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "support/loopback/loopback_server.h"

#include <QBuffer>
#include <cmath>
#include <QPushButton>
#include <QTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using map_test::pngOf;

// Answers from a table of address prefixes; anything else 404. Records what was asked and cancelled.
class FakeTiles final : public MapTileProvider {
public:
    // The defaults stand for a good answer with an empty body. Addresses without an entry don't
    // use them, since fetch builds a 404 for those.
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    // Queues the answer instead of calling back at once, so a caller holds the id before its
    // callback runs and can still cancel. The answer is looked up now and copied into the closure,
    // so later edits of the table don't touch requests already made.
    quint64 fetch(const QUrl& url, MapsV3TileClient::Callback callback) override {
        const quint64 id = ++m_next;
        asked.append(url.toString());
        Answer answer{404, {}};
        // The loop doesn't stop at a match, so the last matching entry wins. A broad prefix must
        // therefore stand before the narrower ones that override it.
        for (const auto& [prefix, a] : answers) {
            if (url.toString().startsWith(prefix)) {
                answer = a;
            }
        }
        m_waiting[id] = [callback, url, answer] {
            TileFetchResult result;
            result.url = url;
            result.status = answer.status;
            result.body = answer.body;
            callback(result);
        };
        // Answered on the next turn, unless the provider is gone by then.
        QTimer::singleShot(0, &m_alive, [this, id] {
            // A cancelled request has left the map by the time its timer fires, so the lookup
            // fails and its callback is dropped.
            if (auto it = m_waiting.find(id); it != m_waiting.end()) {
                // The entry is taken out before the callback runs, because the callback may call
                // fetch or cancel and change the map underneath this iterator.
                auto run = std::move(it->second);
                m_waiting.erase(it);
                run();
            }
        });
        return id;
    }
    // Counts a request only while it still waits. Cancelling an unknown, answered or already
    // cancelled id leaves the count alone.
    void cancel(quint64 id) override {
        if (m_waiting.erase(id) > 0) {
            ++cancelled;
        }
    }
    std::vector<std::pair<QString, Answer>> answers;
    QStringList asked;
    int cancelled = 0;

private:
    // Incremented before use, so the first id is 1 and 0 is not handed out.
    quint64 m_next = 0;
    std::map<quint64, std::function<void()>> m_waiting;
    // Context object of the timers. Being declared last it is destroyed first, which drops pending
    // timers before the map they would search goes away.
    QObject m_alive;
};

// Gives each test a shown map of 512 by 384 pixels, so the camera's centre lies at (256, 192). The
// pixel positions written in the tests rest on that size.
class MapViewTest : public kivo_test::KivoTest {
protected:
    void SetUp() override {
        KivoTest::SetUp();
        map = std::make_unique<MapView>();
        // Many tests read the camera straight after a click, wheel turn or key, so a move has to
        // be complete when the call returns.
        map->setAnimationsEnabled(false);
        map->resize(512, 384);
        map->show();
        kivo_test::settle();
    }
    void TearDown() override {
        // The view goes before the base fixture is torn down. A test may have reset it already;
        // resetting an empty pointer does nothing.
        map.reset();
        KivoTest::TearDown();
    }
    // Renders the widget anew at each call. The point indexes pixels of the grabbed image, which
    // equal widget coordinates at a device pixel ratio of 1.
    QColor pixelAt(const QPoint& point) { return map->grab().toImage().pixelColor(point); }

    std::unique_ptr<MapView> map;
};

// The largest difference of a colour channel between two pictures of one size.
int largestChannelGap(const QImage& one, const QImage& other) {
    // A size mismatch is reported but doesn't stop the function, so the loops below run over the
    // common area and stay inside both pictures.
    EXPECT_EQ(one.size(), other.size());
    int worst = 0;
    for (int y = 0; y < std::min(one.height(), other.height()); ++y) {
        for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            // Takes the worst single channel, not a sum: (10, 20, 30) against (12, 20, 25) gives
            // 5. Alpha is not compared.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return worst;
}

// The main and fallback addresses differ in host, so FakeTiles can answer each by prefix. The
// background is a colour no test tile has, so a pixel showing it means no tile was drawn there.
TileLayerOptions layerOptions() {
    TileLayerOptions options;
    options.urlTemplate = QStringLiteral("https://main.test/{z}/{x}/{y}.png");
    options.fallbackTemplate = QStringLiteral("https://fallback.test/{z}/{x}/{y}.png");
    options.background = QColor(10, 20, 30);
    options.attribution = QStringLiteral("© Test tiles");
    return options;
}

}  // namespace

// Each zoom exercises one outcome: 9 takes the main tile, 10 gets an error and uses the fallback,
// 11 gets a body that doesn't decode and a fallback that is missing too.
TEST_F(MapViewTest, BadTilesGoToTheFallbackThenTheBackground) {
    auto tiles = std::make_shared<FakeTiles>();
    // The general entry comes first, as the last match wins. A main address at zoom 10 matches the
    // first two entries and gets the 503; one at zoom 9 matches just the first and gets red.
    tiles->answers = {{"https://main.test/", {200, pngOf(Qt::red)}},
                      {"https://main.test/10/", {503, {}}},
                      {"https://fallback.test/10/", {200, pngOf(Qt::blue)}},
                      {"https://main.test/11/", {200, "not an image"}},
                      {"https://fallback.test/11/", {404, {}}}};
    map->setTileLayer(tiles, layerOptions());
    map->camera().moveTo({{25.2, 55.27}, 9.0, 0.0}, MapEventSource::Controller);
    // The answers arrive through timers, so the event loop has to turn before any pixel can be
    // checked. A count of zero means each request has ended, well or badly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 3000));
    EXPECT_EQ(pixelAt({100, 100}), QColor(Qt::red));
    map->camera().moveTo({{25.2, 55.27}, 10.0, 0.0}, MapEventSource::Controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 3000));
    EXPECT_EQ(pixelAt({100, 100}), QColor(Qt::blue));
    map->camera().moveTo({{25.2, 55.27}, 11.0, 0.0}, MapEventSource::Controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 3000));
    EXPECT_GT(map->tileLayer()->failedCount(), 0);
    // Not an image, and no fallback: the background (a coarser tile may stand in, so look where none is:
    // somewhere else, once no coarser tile is held).
    map->tileLayer()->images().clear();
    map->camera().moveTo({{24.4, 54.4}, 11.0, 0.0}, MapEventSource::Controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 3000));
    EXPECT_EQ(pixelAt({100, 100}), QColor(10, 20, 30));
}

// Tiles that come while the map shows are drawn into its kept picture where they lie, under the circles
// and markers over them: the frame equals one composed whole, and nothing is composed again.
TEST_F(MapViewTest, TilesThatComeMendTheKeptPictureWhereTheyLie) {
    auto tiles = std::make_shared<FakeTiles>();
    // At zoom 13 longitude 55.27 lies in column 5353 (235.27 / 360 × 8192 ≈ 5353.7), so these
    // thirty columns reach well past both sides of the view. Odd and even columns differ in
    // colour, so a tile mended into the wrong place changes the picture.
    for (int column = 5340; column < 5370; ++column) {
        tiles->answers.push_back({QStringLiteral("https://main.test/13/%1/").arg(column),
                                  {200, pngOf(column % 2 == 0 ? QColor(200, 40, 40) : QColor(40, 140, 60))}});
    }
    map->camera().moveTo({{25.2, 55.27}, 13.0, 0.0}, MapEventSource::Controller);
    map->setTileLayer(tiles, layerOptions());
    MapShapes shapes;
    shapes.circles.push_back({{25.2, 55.27}, 60.0, QColor(30, 120, 200, 90), QColor(30, 120, 200), 1.5});
    map->setShapes(shapes);
    MapMarker marker;
    marker.id = QStringLiteral("a");
    marker.position = {25.2005, 55.2705};
    marker.label = QStringLiteral("AED 1M");
    map->setMarkers({marker});
    // The event loop hasn't turned since the layer was set, so FakeTiles has answered nothing and
    // this frame holds no tiles. It also makes the view compose the scene that the tiles are later
    // drawn into.
    const QImage before = map->grab().toImage();
    const quint64 composed = map->sceneLayers().composed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 3000));
    const QImage mended = map->grab().toImage();
    EXPECT_NE(mended, before);
    // An unchanged count together with a mend count above zero shows that the tiles went into the
    // existing picture and that it wasn't rebuilt.
    EXPECT_EQ(map->sceneLayers().composed(), composed);
    EXPECT_GT(map->sceneMends(), 0U);
    // The signal makes the view compose its scene afresh, which gives the reference for the mended
    // frame. Equality is exact, so a circle or marker painted twice, or left under a tile, would
    // fail.
    Q_EMIT DesignContext::instance().changed();  // drawn again whole
    EXPECT_EQ(map->grab().toImage(), mended);
    EXPECT_EQ(map->sceneLayers().composed(), composed + 1);
}

// Covers three rules of requesting: the tile zoom stops at the native limit, requests for tiles
// out of view are withdrawn, and a changed template loads again without a new provider.
TEST_F(MapViewTest, TilesAboveTheNativeZoomAreScaledAndTilesThatLeaveAreCancelled) {
    auto tiles = std::make_shared<FakeTiles>();
    tiles->answers = {{"https://main.test/", {200, pngOf(Qt::green)}}};
    // The camera is placed before the layer is set, so the addresses checked below all belong to
    // this view and not to the starting position.
    map->camera().moveTo({{25.2, 55.27}, 20.6, 0.0}, MapEventSource::Controller);
    map->setTileLayer(tiles, layerOptions());
    // The camera's 20.6 is past the deepest tile level of the default options, so level 19 is used
    // and its tiles are enlarged by 2^1.6, about three times.
    EXPECT_EQ(map->tileLayer()->tileZoom(20.6), 19);
    for (const QString& url : tiles->asked) {
        EXPECT_TRUE(url.startsWith("https://main.test/19/")) << url.toStdString();
    }
    // A jump across the world before any answer: the first tiles are cancelled.
    const qsizetype first = tiles->asked.size();
    map->camera().moveTo({{-33.9, 151.2}, 12.0, 0.0}, MapEventSource::Controller);
    // No event loop has run since the first requests, so all of them still wait, and FakeTiles
    // counts each cancel.
    EXPECT_EQ(tiles->cancelled, first);
    // The same template keeps the tiles; another one asks again through the same provider.
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 3000));
    const qsizetype before = tiles->asked.size();
    map->setTileOptions(layerOptions());
    EXPECT_EQ(tiles->asked.size(), before);
    TileLayerOptions other = layerOptions();
    other.urlTemplate = QStringLiteral("https://main.test/dark/{z}/{x}/{y}.png");
    map->setTileOptions(other);
    EXPECT_GT(tiles->asked.size(), before);
    EXPECT_EQ(&map->tileLayer()->provider(), tiles.get());
}

// Between two tile zooms the tiles are scaled: a kept picture painted whole keeps each tile scaled once, and a
// pan's strips copy their parts of those pictures; either way the pixels are those of the tiles drawn
// scaled (but for a level of the filter's rounding), at pixel ratios 1 and 2, and a tile new to the picture
// is drawn scaled in its strips.
TEST_F(MapViewTest, TilesScaledOnceForAKeptPictureShowAsTilesDrawnScaled) {
    // Stripes that show any change of the scaling, a different phase in each column.
    const auto striped = [](int column) {
        // The red phase moves by 31 per column: at x = 0 column 5340 gives 164 and column 5341
        // gives 195. Neighbouring tiles can't be swapped unnoticed, and the steep ramps turn a
        // shift of one pixel into a visible difference.
        QImage image(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                image.setPixelColor(x, y, QColor((x * 7 + column * 31) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // PNG is lossless, so the layer decodes exactly these values and a difference found later
        // comes from the scaling.
        image.save(&buffer, "PNG");
        return bytes;
    };
    auto tiles = std::make_shared<FakeTiles>();
    for (int column = 5340; column < 5370; ++column) {
        tiles->answers.push_back({QStringLiteral("https://main.test/13/%1/").arg(column), {200, striped(column)}});
    }
    // At 13.37 a tile of level 13 is drawn 2^0.37, about 1.29 times its size, so 256 pixels become
    // roughly 331. A whole zoom would need no scaling and test nothing here.
    map->camera().moveTo({{25.2, 55.27}, 13.37, 0.0}, MapEventSource::Controller);
    map->setTileLayer(tiles, layerOptions());
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 3000));
    MapTileLayer& layer = *map->tileLayer();
    // The view's own world rectangle, where the tiles loaded lie.
    const QPointF corner = map->camera().screenToWorld({0, 0});
    const QSize size = map->size();
    // Floored to whole pixels, so the rectangle starts on the pixel grid and the strips below can
    // be compared pixel by pixel.
    const QRect world(QPoint(int(std::floor(corner.x())), int(std::floor(corner.y()))), size);
    // Paints one area of the view onto black. With keep false the tiles are drawn scaled directly,
    // which is the reference; with keep true they go through the scaled pictures the layer holds
    // on to.
    const auto paint = [&](double ratio, const QRect& area, bool keep) {
        QImage image(size * ratio, QImage::Format_RGB32);
        // Lets the painter work in logical coordinates, so the same area and clip serve both
        // ratios while the image has ratio times as many pixels each way.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setClipRect(area);
        layer.paintWorld(painter, map->camera(), world, area, keep);
        return image;
    };
    const QRect whole(QPoint(0, 0), world.size());
    for (const double ratio : {1.0, 2.0}) {
        // One whole reference serves the full comparison and the strips. The whole painting with
        // keep true has to come before the strips, as it fills the pictures they copy from at this
        // ratio.
        const QImage drawn = paint(ratio, whole, false);
        EXPECT_LE(largestChannelGap(paint(ratio, whole, true), drawn), 1) << "ratio " << ratio;
        // Without this the comparison could pass with both paintings drawn the same direct way.
        EXPECT_GT(layer.scaledCount(), 0) << "ratio " << ratio;
        // The strips of a pan, down the side and across the top, copied from the pictures kept.
        for (const QRect strip : {QRect(502, 0, 10, 384), QRect(0, 0, 512, 3), QRect(297, 11, 8, 373)}) {
            const QImage laid = paint(ratio, strip, true);
            // QImage::copy takes device pixels, so the strip is multiplied: at ratio 2 the strip
            // at 502, 10 wide and 384 high, becomes one at 1004, 20 wide and 768 high.
            const QRect device(strip.topLeft() * ratio, strip.size() * ratio);
            EXPECT_LE(largestChannelGap(laid.copy(device), drawn.copy(device)), 1) << "ratio " << ratio;
        }
    }
    // A tile the kept pictures lack (another column, never painted whole) is drawn scaled in a strip.
    const qsizetype kept = layer.scaledCount();
    // Moved 200 pixels to the right, the strip at 502 to 511 shows what lay at 702 to 711 before,
    // beyond the 512 pixels painted whole.
    const QRect further = world.translated(200, 0);
    const QRect strip(502, 0, 10, 384);
    QImage laid(size, QImage::Format_RGB32);
    QImage drawn(size, QImage::Format_RGB32);
    for (auto [image, keep] : {std::pair{&laid, true}, std::pair{&drawn, false}}) {
        image->fill(Qt::black);
        QPainter painter(image);
        painter.setClipRect(strip);
        layer.paintWorld(painter, map->camera(), further, strip, keep);
    }
    // Equality is exact here, with no allowance for rounding, because both paintings take the
    // direct way.
    EXPECT_EQ(laid.copy(strip), drawn.copy(strip)) << "drawn scaled as ever";
    EXPECT_EQ(layer.scaledCount(), kept) << "no tile is scaled whole for a strip";
}

// Two views with a provider each share one cache directory. The server counts requests, so a tile
// the second view fetched over the network would show in the count.
TEST_F(MapViewTest, ASecondViewFillsFromTheDiskCacheWithoutRequests) {
    LoopbackServer server;
    server.start();
    const QByteArray sea = pngOf(QColor(0, 90, 160));
    // One picture answers every address under the prefix. The max-age of 86400 seconds is a day,
    // so the stored tiles are still fresh when the second view asks for them.
    server.onPrefix("GET", QStringLiteral("/tiles/"), [sea](const RecordedRequest&) {
        return ScriptedResponse{.status = 200, .body = sea, .headers = {{"Cache-Control", "public, max-age=86400"}},
                                .contentType = "image/png"};
    });
    QTemporaryDir cache;
    TileLayerOptions options;
    options.urlTemplate = server.baseUrl() + QStringLiteral("/tiles/{z}/{x}/{y}.png");
    {
        auto provider = std::make_shared<MapsV3NetworkTileProvider>(cache.path());
        map->setTileLayer(provider, options);
        map->camera().moveTo({{25.2, 55.27}, 11.0, 0.0}, MapEventSource::Controller);
        ASSERT_TRUE(QTest::qWaitFor([&] { return map->tileLayer()->loadingCount() == 0; }, 10000));
        EXPECT_EQ(pixelAt({256, 192}), QColor(0, 90, 160));
        // Ends the first view here, and the block ends the local share of its provider, before
        // another provider opens the same directory. TearDown copes with the empty pointer.
        map.reset();
    }
    const qsizetype sent = server.requestCount();
    // Guards the final comparison, which would also hold if nothing had ever been requested.
    EXPECT_GT(sent, 0);
    MapView second;
    second.resize(512, 384);
    second.show();
    second.setTileLayer(std::make_shared<MapsV3NetworkTileProvider>(cache.path()), options);
    // Size, layer and camera are set as for the first view, so the second wants tiles that the
    // first has already stored.
    second.camera().moveTo({{25.2, 55.27}, 11.0, 0.0}, MapEventSource::Controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.tileLayer()->loadingCount() == 0; }, 10000));
    EXPECT_EQ(second.grab().toImage().pixelColor(256, 192), QColor(0, 90, 160));
    EXPECT_EQ(server.requestCount(), sent);
}

TEST_F(MapViewTest, TopmostMarkerIsHitFirstAndPassThroughLetsTapsBelow) {
    map->camera().moveTo({{25.2, 55.27}, 12.0, 0.0}, MapEventSource::Controller);
    const LatLng here{25.2, 55.27};
    // All three lie on one spot. "glass" is highest with zIndex 5 but lets taps through, so the
    // next one down, "top" with 2, must win over "low" with 0.
    map->setMarkers({{.id = "low", .position = here, .label = "Low", .zIndex = 0},
                     {.id = "glass", .position = here, .label = "Glass", .zIndex = 5, .passThrough = true},
                     {.id = "top", .position = here, .label = "Top", .zIndex = 2}});
    // Probes 20 pixels above the shared position, as a marker's picture stands above the point it
    // marks.
    const QPointF point = *map->camera().toScreen(here) - QPointF(0, 20);
    const auto hit = map->hitTest(point);
    // An assertion that stops the test, since the index below has a meaning only for a marker hit.
    ASSERT_EQ(hit.kind, MapView::Hit::Kind::Marker);
    EXPECT_EQ(map->markers()[hit.index].id, "top");
    QStringList pressed;
    QObject::connect(map.get(), &MapView::markerPressed, [&](const QString& id) { pressed.append(id); });
    // Sends a real click through the same point, so the press handling has to agree with hitTest
    // and report the marker exactly once.
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, point.toPoint());
    EXPECT_EQ(pressed, QStringList{"top"});
    EXPECT_EQ(map->hitTest({5, 5}).kind, MapView::Hit::Kind::None);
}

TEST_F(MapViewTest, TabWalksVisibleMarkersInReadingOrderThenLeavesAndEnterPresses) {
    QWidget window;
    auto* before = new QPushButton("Before", &window);
    auto* view = new MapView(&window);
    auto* after = new QPushButton("After", &window);
    view->setAnimationsEnabled(false);
    before->setGeometry(0, 0, 100, 30);
    view->setGeometry(0, 40, 512, 384);
    after->setGeometry(0, 430, 100, 30);
    window.show();
    kivo_test::settle();
    // The camera is placed before any marker is made, because the helper below turns pixels into
    // coordinates with the camera as it stands at the call.
    view->camera().moveTo({{25.2, 55.27}, 12.0, 0.0}, MapEventSource::Controller);
    const auto at = [&](double dx, double dy) { return *view->camera().toLatLng(QPointF(256 + dx, 192 + dy)); };
    // Listed out of order on purpose of the check: Alpha lands at (156, 92), Bravo at (356, 92)
    // and Charlie at (256, 292), so a walk in list order would fail. "off" lies outside the view
    // and must not take a Tab stop.
    view->setMarkers({{.id = "b", .position = at(100, -100), .label = "Bravo"},
                      {.id = "a", .position = at(-100, -100), .label = "Alpha"},
                      {.id = "c", .position = at(0, 100), .label = "", .accessibleName = "Charlie"},
                      {.id = "off", .position = {0.0, 0.0}, .label = "Far away"}});
    kivo_test::settle();
    QStringList pressed;
    QObject::connect(view, &MapView::markerPressed, [&](const QString& id) { pressed.append(id); });
    before->setFocus();
    QStringList walked;
    // Five steps cover the map itself, its three visible markers and the button after it, which
    // shows that focus isn't trapped in the map.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The buttons have no accessible name set, so their text is read instead. Charlie has an
        // empty label and is found by its own accessible name.
        walked.append(QApplication::focusWidget()->accessibleName().isEmpty()
                          ? QApplication::focusWidget()->property("text").toString()
                          : QApplication::focusWidget()->accessibleName());
    }
    EXPECT_EQ(walked, (QStringList{"Map", "Alpha", "Bravo", "Charlie", "After"}));
    EXPECT_EQ(kivo_test::accessibleOf(view->findChildren<MapMarkerProxy*>().front()).role, QAccessible::Button);
    before->setFocus();
    // The first Tab reaches the map and the second its first marker, Alpha, which Return then
    // presses.
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, QStringList{"a"});

    // Arabic: rows read from the right, yet the map itself does not mirror.
    window.setLayoutDirection(Qt::RightToLeft);
    kivo_test::settle();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Bravo lies to the right of Alpha in the same row, so it comes first when rows are read from
    // the right.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Bravo");
    EXPECT_GT(view->camera().toScreen(at(100, -100).lng > 0 ? at(100, -100) : LatLng{})->x(), 256.0);
}

TEST_F(MapViewTest, NewClusteredMarkersReplaceTheShownOnesOnlyOnceTheirIndexIsReady) {
    // The ids carry a prefix and the two sets differ in size, so both the count and the first id
    // tell which set is shown.
    const auto around = [](int count, const QString& prefix) {
        std::vector<MapMarker> markers;
        for (int i = 0; i < count; ++i) {
            markers.push_back({.id = prefix + QString::number(i), .position = {25.1 + i * 0.001, 55.2}});
        }
        return markers;
    };
    map->setClusteredMarkers(around(3, u"a"_qs), {.maxZoom = 20, .radius = 60, .extent = 256});
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->clustersReady(); }, 5000));
    map->setClusteredMarkers(around(7, u"b"_qs), {.maxZoom = 20, .radius = 60, .extent = 256});
    // Until the new index is built the previous markers and groups stay (never the new ones ungrouped).
    EXPECT_FALSE(map->clustersReady());
    EXPECT_EQ(map->markers().size(), 3U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->clustersReady(); }, 5000));
    EXPECT_EQ(map->markers().size(), 7U);
    EXPECT_EQ(map->markers().front().id, u"b0"_qs);
}

// The five markers can be told apart by zooming in, the twelve on one spot cannot, so the same
// press has to lead to two different results.
TEST_F(MapViewTest, ClusterTapZoomsToItsBoundsOrSpreadsWhatCannotSplit) {
    map->camera().moveTo({{25.2, 55.27}, 8.0, 0.0}, MapEventSource::Controller);
    std::vector<MapMarker> markers;
    // The five span 0.04 degrees of longitude, about 7 pixels at zoom 8 (0.04 / 360 × 65536), far
    // within the radius of 60. The other group is 0.8 degrees away, about 146 pixels, and so stays
    // apart.
    for (int i = 0; i < 5; ++i) {
        markers.push_back({.id = QString("m%1").arg(i), .position = {25.1 + i * 0.01, 55.2 + i * 0.01},
                           .label = QString("M%1").arg(i)});
    }
    for (int i = 0; i < 12; ++i) {  // one building: never splits
        markers.push_back({.id = QString("t%1").arg(i), .position = {24.5, 54.4}, .label = QString("T%1").arg(i)});
    }
    map->setClusteredMarkers(markers, {.maxZoom = 16, .radius = 60, .extent = 256});
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->clustersReady(); }, 5000));
    kivo_test::settle();
    const auto index = map->clusterIndex();
    std::int64_t small = -1;
    // The box covers the whole world, so the group is found wherever the camera stands. Its count
    // picks it out, as the ids are the index's own.
    for (const auto& item : index->clusters({-85, -180, 85, 180}, 8)) {
        if (item.isCluster() && item.count == 5) {
            small = item.clusterId;
        }
    }
    ASSERT_GE(small, 0);
    map->pressCluster(small);
    EXPECT_GE(map->camera().position().zoom, index->expansionZoom(small));
    // One past the maxZoom of 16: from there on nothing is grouped, so going further in would gain
    // nothing.
    EXPECT_LE(map->camera().position().zoom, 17.0);
    for (int i = 0; i < 5; ++i) {
        const QPointF p = *map->camera().toScreen(markers[i].position);
        EXPECT_TRUE(QRectF(map->rect()).contains(p));
    }
    // The twelve in one building spread on a spiral around their bubble.
    map->camera().moveTo({{24.5, 54.4}, 16.0, 0.0}, MapEventSource::Controller);
    kivo_test::settle();
    const auto shown = index->clusters({-85, -180, 85, 180}, 16);
    const auto building = std::find_if(shown.begin(), shown.end(), [](const ClusterItem& i) { return i.count == 12; });
    ASSERT_NE(building, shown.end());
    QStringList members;
    QObject::connect(map.get(), &MapView::clusterPressed, [&](qint64, const QStringList& ids) { members = ids; });
    const QPointF bubble = *map->camera().toScreen(building->position);
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, bubble.toPoint());
    EXPECT_EQ(members.size(), 12);
    EXPECT_EQ(map->spreadMembers().size(), 12u);
    // The zoom stays as it was, since no zoom can part markers that share one position.
    EXPECT_DOUBLE_EQ(map->camera().position().zoom, 16.0);
    // A spread member is pressable and is one of the view's accessible children.
    const auto proxies = map->findChildren<MapMarkerProxy*>();
    // Looks for one member by its label among the proxies, and asks for a visible one, as a proxy
    // that merely exists would not be reachable.
    const bool listed = std::any_of(proxies.begin(), proxies.end(), [](MapMarkerProxy* p) {
        return p->isVisible() && p->accessibleName() == "T3";
    });
    EXPECT_TRUE(listed);
    // A tap on empty map folds the spread up again.
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(map->spreadMembers().empty());
}

TEST_F(MapViewTest, DragPansWheelZoomsAboutThePointerAndKeysMove) {
    map->camera().moveTo({{25.2, 55.27}, 12.0, 0.0}, MapEventSource::Controller);
    std::vector<MapEventKind> kinds;
    QObject::connect(map.get(), &MapView::cameraChanged, [&](const MapEvent& e) { kinds.push_back(e.kind); });
    const LatLng start = map->camera().position().center;
    // The map follows the pointer: dragging it 100 pixels to the right brings land from the west
    // into view, so the centre's longitude falls. The pointer's height doesn't change, so neither
    // may the latitude.
    QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(200, 200));
    for (int x = 210; x <= 300; x += 10) {
        QTest::mouseMove(map.get(), QPoint(x, 200), 5);
    }
    QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(300, 200), 200);
    EXPECT_LT(map->camera().position().center.lng, start.lng);
    EXPECT_NEAR(map->camera().position().center.lat, start.lat, 1e-6);
    EXPECT_EQ(kinds.front(), MapEventKind::MoveStart);

    const QPointF pointer(400, 100);
    const LatLng under = *map->camera().toLatLng(pointer);
    // The empty pixel delta leaves the angle delta to count. 240 is two wheel notches of 120, and
    // they zoom by one level together, from 12 to 13.
    QWheelEvent wheel(pointer, map->mapToGlobal(pointer), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(map.get(), &wheel);
    EXPECT_DOUBLE_EQ(map->camera().position().zoom, 13.0);
    // The place under the pointer before the turn must still be under it afterwards; a zoom about
    // the centre would move it away.
    EXPECT_NEAR(map->camera().toScreen(under)->x(), pointer.x(), 1e-6);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), MapEventKind::Wheel), kinds.end());

    const LatLng before = map->camera().position().center;
    QTest::keyClick(map.get(), Qt::Key_Right);
    EXPECT_GT(map->camera().position().center.lng, before.lng);
    QTest::keyClick(map.get(), Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(map->camera().position().zoom, 12.0);
}

TEST_F(MapViewTest, DoubleClickZoomsAStepAndDoubleClickDragZoomsAboutTheClickedPoint) {
    map->camera().moveTo({{25.2, 55.27}, 12.0, 0.0}, MapEventSource::Controller);
    std::vector<MapEventKind> kinds;
    QObject::connect(map.get(), &MapView::cameraChanged, [&](const MapEvent& e) { kinds.push_back(e.kind); });
    // Builds the events by hand to control the button state at each step. Qt gives a move no
    // button of its own, just the set still held; a release names the left button but passes an
    // empty set.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys = {}) {
        QMouseEvent event(type, at, map->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, keys);
        QApplication::sendEvent(map.get(), &event);
    };
    // Stops with the button still down, so the caller decides whether a release or a drag follows.
    const auto doubleClickDown = [&](QPointF at, Qt::KeyboardModifiers keys = {}) {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, keys);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton, keys);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, keys);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, keys);
    };
    const QPointF clicked(150, 120);
    const LatLng under = *map->camera().toLatLng(clicked);
    // Let go at once: one step in about the point, and with Shift one step out.
    doubleClickDown(clicked);
    // Nothing may zoom yet, because a drag could still follow. The step is taken at the release.
    EXPECT_DOUBLE_EQ(map->camera().position().zoom, 12.0);
    send(QEvent::MouseButtonRelease, clicked, Qt::NoButton);
    EXPECT_DOUBLE_EQ(map->camera().position().zoom, 13.0);
    EXPECT_NEAR(map->camera().toScreen(under)->x(), clicked.x(), 1e-6);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), MapEventKind::DoubleTap), kinds.end());
    doubleClickDown(clicked, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, clicked, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(map->camera().position().zoom, 12.0);

    // Held and dragged: down zooms in, up zooms out, the clicked point stays put; no pan, no tap.
    int taps = 0;
    QObject::connect(map.get(), &MapView::mapTapped, [&] { ++taps; });
    doubleClickDown(clicked);
    // The first click of the pair may itself count as a tap, so the count starts after it. The
    // events are cleared too, so that the first one kept belongs to the drag.
    taps = 0;
    kinds.clear();
    // 120 pixels down make one level, from 12 to 13. The 30 pixels sideways must have no effect on
    // the zoom or pan the map.
    for (int dy = 10; dy <= 120; dy += 10) {
        send(QEvent::MouseMove, clicked + QPointF(30, dy), Qt::LeftButton);
    }
    EXPECT_NEAR(map->camera().position().zoom, 13.0, 1e-9);
    EXPECT_NEAR(map->camera().toScreen(under)->y(), clicked.y(), 1e-6);
    send(QEvent::MouseMove, clicked + QPointF(0, -60), Qt::LeftButton);
    // From 120 below to 60 above the clicked point is 180 pixels up, or one and a half levels at
    // 120 pixels each: 13 - 1.5 = 11.5.
    EXPECT_NEAR(map->camera().position().zoom, 11.5, 1e-9);
    send(QEvent::MouseButtonRelease, clicked + QPointF(0, -60), Qt::NoButton);
    // After a drag the release must not add the step that a plain double-click takes.
    EXPECT_NEAR(map->camera().position().zoom, 11.5, 1e-9);
    EXPECT_EQ(kinds.front(), MapEventKind::MoveStart);
    EXPECT_EQ(kinds.back(), MapEventKind::MoveEnd);
    EXPECT_EQ(taps, 0);
}

TEST_F(MapViewTest, AttributionSitsAtTheEndEdgeAndTheCanvasNeverMirrors) {
    // With an empty table each request gets a 404, so no tile picture can cause the differences
    // looked for at the corners.
    auto tiles = std::make_shared<FakeTiles>();
    map->setTileLayer(tiles, layerOptions());
    map->camera().moveTo({{25.2, 55.27}, 12.0, 0.0}, MapEventSource::Controller);
    // Taken before the direction changes. The same place must give exactly the same point
    // afterwards, still right of the middle at 256.
    const QPointF east = *map->camera().toScreen({25.2, 55.30});
    map->setLayoutDirection(Qt::RightToLeft);
    kivo_test::settle();
    EXPECT_EQ(*map->camera().toScreen({25.2, 55.30}), east);
    EXPECT_GT(east.x(), 256.0);
    // The attribution box is painted in the surface colour at the bottom left in Arabic.
    const QImage rtl = map->grab().toImage();
    map->setLayoutDirection(Qt::LeftToRight);
    kivo_test::settle();
    const QImage ltr = map->grab().toImage();
    // Both points lie near the bottom, one by the left edge and one by the right. The box moves
    // from one corner to the other, so both pixels have to change; a box drawn in both corners
    // would fail.
    EXPECT_NE(rtl.pixelColor(10, 375), ltr.pixelColor(10, 375));
    EXPECT_NE(rtl.pixelColor(505, 375), ltr.pixelColor(505, 375));
}

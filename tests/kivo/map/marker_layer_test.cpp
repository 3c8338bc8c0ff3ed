// Kept marker pictures: a frame copied from a kept picture equals, pixel for pixel, a frame composed
// afresh for the same camera (pans by fractions of a pixel, a zoom and back, at pixel ratios 1 and 2),
// and the kept picture is let go when the markers, their states, the zoom, the pixel ratio or the
// view's size change, or the map is hidden; a pan that leaves it moves it and composes only the strips
// it comes to; a long zoom composes straight into the frame. The first step of a zoom finds its buffer made
// already.
#include "kivo/kivo_fixture.h"
#include "kivo/map/map_view.h"

#include <QImage>
#include <QMouseEvent>

namespace {

const LatLng kCentre{25.2, 55.27};

// A crowd of overlapping markers of every shape, some translucent, around the centre.
std::vector<MapMarker> crowd(const QString& suffix = {}) {
    std::vector<MapMarker> markers;
    for (int i = 0; i < 300; ++i) {
        MapMarker marker;
        marker.id = QString::number(i);
        marker.position = {kCentre.lat - 0.02 + 0.0021 * (i / 20) + 0.0003 * (i % 3),
                           kCentre.lng - 0.035 + 0.0037 * (i % 20)};
        marker.shape = static_cast<MapMarker::Shape>(i % 3);
        marker.label = QStringLiteral("AED %1M%2").arg(1 + i % 7).arg(suffix);
        if (i % 5 == 0) {
            marker.color = QColor(200, 40, 40, 150);
        }
        marker.zIndex = i % 4;
        markers.push_back(std::move(marker));
    }
    return markers;
}

QImage frame(MapView& view, double ratio) {
    QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    view.render(&image);
    return image;
}

// The largest difference of a colour channel between two frames of the same size.
int worstDifference(const QImage& one, const QImage& other) {
    int worst = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x]))});
        }
    }
    return worst;
}

class MarkerLayerTest : public kivo_test::KivoTest {
protected:
    void SetUp() override {
        KivoTest::SetUp();
        map = makeView(crowd());
    }
    void TearDown() override {
        map.reset();
        KivoTest::TearDown();
    }
    std::unique_ptr<MapView> makeView(std::vector<MapMarker> markers, QSize size = {480, 320}) {
        auto view = std::make_unique<MapView>();
        view->setAnimationsEnabled(false);
        // Only the frames the test renders paint: nothing is painted on screen in between.
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(size);
        // Its first frame at the test's camera: no zoom before it to count as one on the move.
        view->camera().moveTo({kCentre, 13.0, 0.0}, MapEventSource::Controller);
        view->show();
        kivo_test::settle();
        view->setUpdatesEnabled(false);
        view->setMarkers(std::move(markers));
        return view;
    }
    // The frame a view that never drew before paints for the same markers and camera.
    QImage afresh(double ratio) {
        auto view = makeView(map->markers(), map->size());
        view->camera().moveTo(map->camera().position(), MapEventSource::Controller);
        return frame(*view, ratio);
    }

    std::unique_ptr<MapView> map;
};

}  // namespace

TEST_F(MarkerLayerTest, PansAndAZoomBackCopyTheKeptPictureAndMatchAFreshFrame) {
    for (const double ratio : {1.0, 2.0}) {
        map = makeView(crowd());
        (void)frame(*map, ratio);
        // Frames composed while rendering `ratio`; the test's own frames come from the kept pictures.
        const auto composes = [&](double zoom) {
            const quint64 before = map->sceneLayers().composed();
            map->camera().zoomAbout({240, 160}, zoom, MapEventSource::Gesture);
            const QImage image = frame(*map, ratio);
            EXPECT_EQ(image, afresh(ratio)) << "ratio " << ratio << " zoom " << zoom;
            return map->sceneLayers().composed() - before;
        };
        // Pans by fractions of a pixel, both ways, within the kept picture's margin.
        for (const QPointF pan :
             {QPointF(0.4, 0.3), QPointF(-17.6, 9.2), QPointF(63.5, -41.7), QPointF(-0.5, 0.5)}) {
            map->camera().panBy(pan, MapEventSource::Gesture);
            const quint64 before = map->sceneLayers().composed();
            const QImage kept = frame(*map, ratio);
            EXPECT_EQ(map->sceneLayers().composed(), before) << "ratio " << ratio;
            EXPECT_EQ(kept, afresh(ratio)) << "ratio " << ratio << " pan " << pan.x() << "," << pan.y();
        }
        // A zoom step composes; the zoom it came from is still kept. Its picture takes the spare buffer
        // made with the first one: the step waits on no fresh memory.
        const double zoom = map->camera().position().zoom;
        ASSERT_TRUE(map->sceneLayers().hasSpare()) << "ratio " << ratio;
        const qint64 held = map->sceneLayers().bytes();
        EXPECT_EQ(composes(zoom + 0.25), 1U) << "ratio " << ratio;
        EXPECT_EQ(map->sceneLayers().count(), 2U) << "ratio " << ratio;
        EXPECT_FALSE(map->sceneLayers().hasSpare()) << "ratio " << ratio;
        EXPECT_EQ(map->sceneLayers().bytes(), held) << "ratio " << ratio;
        EXPECT_EQ(composes(zoom), 0U) << "ratio " << ratio;
        EXPECT_EQ(composes(zoom + 0.25), 0U) << "ratio " << ratio;
    }
}

TEST_F(MarkerLayerTest, AKeptPictureIsLetGoWhenWhatItShowsChanges) {
    const struct {
        const char* change;
        std::function<void(MapView&)> apply;
        double ratio = 1.0;
    } cases[] = {
        {"other markers", [](MapView& v) { v.setMarkers(crowd(QStringLiteral("+"))); }},
        {"a pan past the margin",
         [](MapView& v) {
             v.camera().panBy({MarkerLayerCache::kMargin + 30.0, 0}, MapEventSource::Gesture);
         }},
        {"a pan past the margin, both ways and by fractions",
         [](MapView& v) {
             v.camera().panBy({-(MarkerLayerCache::kMargin + 30.4), MarkerLayerCache::kMargin + 12.7},
                              MapEventSource::Gesture);
         }},
        {"a new zoom",
         [](MapView& v) {
             v.camera().zoomAbout({100, 100}, 13.5, MapEventSource::Gesture);
         }},
        {"a larger view",
         [](MapView& v) {
             v.resize(480 + 2 * MarkerLayerCache::kMargin + 40, 320);
             kivo_test::settle();
         }},
        {"another pixel ratio", [](MapView&) {}, 2.0},
        {"a hovered marker",
         [](MapView& v) {
             const QPointF at = *v.camera().toScreen(v.markers()[150].position);
             QMouseEvent move(QEvent::MouseMove, at, v.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QApplication::sendEvent(&v, &move);
             ASSERT_EQ(v.hitTest(at).kind, MapView::Hit::Kind::Marker);
         }},
    };
    for (const auto& c : cases) {
        map = makeView(crowd());
        const QImage before = frame(*map, 1.0);
        // Composed afresh, or (a pan past the margin) moved with only the strips it comes to composed.
        const quint64 composed = map->sceneLayers().composed() + map->sceneLayers().slid();
        c.apply(*map);
        const QImage after = frame(*map, c.ratio);
        EXPECT_EQ(map->sceneLayers().composed() + map->sceneLayers().slid(), composed + 1) << c.change;
        EXPECT_LE(map->sceneLayers().bytes(), MarkerLayerCache::kMaxBytes) << c.change;
        EXPECT_LE(map->sceneLayers().count(), static_cast<std::size_t>(MarkerLayerCache::kMaxLayers))
            << c.change;
        if (std::string_view(c.change) != "a hovered marker") {
            EXPECT_EQ(after, afresh(c.ratio)) << c.change;
        }
        if (c.ratio == 1.0 && map->size() == QSize(480, 320)) {
            EXPECT_NE(after, before) << c.change;
        }
    }
    // A hidden map keeps no composed pictures.
    ASSERT_GT(map->sceneLayers().count(), 0U);
    map->hide();
    EXPECT_EQ(map->sceneLayers().count(), 0U);
}

TEST_F(MarkerLayerTest, ALongZoomComposesItsLaterLevelsStraightIntoTheFrame) {
    (void)frame(*map, 1.0);
    const quint64 composed = map->sceneLayers().composed();
    for (int step = 1; step <= 4; ++step) {
        map->camera().zoomAbout({200, 150}, 13.0 + 0.07 * step, MapEventSource::Gesture);
        const QImage moving = frame(*map, 1.0);
        // The first new level is kept (a pinch may come back to it); later ones are composed straight.
        EXPECT_EQ(map->sceneLayers().composed(), composed + 1) << step;
        // Straight or through a kept picture, the same pictures at the same pixels: only the rounding
        // of blending translucent edges in another order may differ.
        EXPECT_LE(worstDifference(moving, afresh(1.0)), 2) << step;
    }
    // Once the zoom rests, the next frame keeps a picture again.
    (void)frame(*map, 1.0);
    EXPECT_EQ(map->sceneLayers().composed(), composed + 2);
}

// Circles, lines and areas over a pan: drawn once per zoom into a kept picture, which a pan moves; the
// same shapes handed in again keep it; changed circles mend it where they were and are; each frame equals
// a fresh one.
TEST_F(MarkerLayerTest, ShapesAreDrawnOncePerZoomAndAPanCopiesThemMatchingAFreshFrame) {
    MapShapes shapes;
    for (int i = 0; i < 400; ++i) {
        shapes.circles.push_back(
            {{kCentre.lat - 0.03 + 0.0015 * (i / 20), kCentre.lng - 0.04 + 0.004 * (i % 20)},
             6.0 + i % 9,
             QColor(30, 120, 200, 70),
             QColor(30, 120, 200),
             1.5});
    }
    shapes.polylines.push_back(
        {{{kCentre.lat - 0.02, kCentre.lng - 0.05}, {kCentre.lat + 0.02, kCentre.lng + 0.05}},
         QColor(220, 60, 60),
         3.0,
         {2.0, 1.0}});
    shapes.polygons.push_back(
        {{{kCentre.lat, kCentre.lng}, {kCentre.lat + 0.01, kCentre.lng}, {kCentre.lat, kCentre.lng + 0.01}},
         QColor(40, 160, 90, 60),
         QColor(40, 160, 90),
         1.5});
    const auto fresh = [&](const MapShapes& drawn, double ratio) {
        auto view = makeView(map->markers(), map->size());
        view->setShapes(drawn);
        view->camera().moveTo(map->camera().position(), MapEventSource::Controller);
        return frame(*view, ratio);
    };
    for (const double ratio : {1.0, 2.0}) {
        map = makeView(crowd());
        map->setShapes(shapes);
        (void)frame(*map, ratio);
        const quint64 drawn = map->sceneLayers().composed();
        for (const QPointF pan : {QPointF(0.4, 0.3), QPointF(-17.6, 9.2), QPointF(63.5, -41.7)}) {
            map->camera().panBy(pan, MapEventSource::Gesture);
            const QImage kept = frame(*map, ratio);
            EXPECT_EQ(map->sceneLayers().composed(), drawn) << "a pan drew the shapes again, ratio " << ratio;
            EXPECT_EQ(kept, fresh(shapes, ratio))
                << "ratio " << ratio << " pan " << pan.x() << "," << pan.y();
        }
        map->setShapes(shapes);
        (void)frame(*map, ratio);
        EXPECT_EQ(map->sceneLayers().composed(), drawn) << "the same shapes again, ratio " << ratio;
        // Past the margin the picture moves, and only the strips the view comes to are drawn; moved again
        // and again, both ways, it wraps round its edges.
        const quint64 slid = map->sceneLayers().slid();
        const QPointF pans[] = {{MarkerLayerCache::kMargin + 20.3, -(MarkerLayerCache::kMargin + 7.6)},
                                {-(2 * MarkerLayerCache::kMargin + 11.0), MarkerLayerCache::kMargin + 40.2},
                                {MarkerLayerCache::kMargin + 5.5, MarkerLayerCache::kMargin + 5.5}};
        for (const QPointF& pan : pans) {
            map->camera().panBy(pan, MapEventSource::Gesture);
            EXPECT_EQ(frame(*map, ratio), fresh(shapes, ratio))
                << "slid, ratio " << ratio << " pan " << pan.x();
        }
        EXPECT_EQ(map->sceneLayers().composed(), drawn) << "ratio " << ratio;
        EXPECT_EQ(map->sceneLayers().slid(), slid + 3U) << "ratio " << ratio;

        // Circles moved, recoloured, added and removed: mended in place, as a fresh frame draws them.
        MapShapes changed = shapes;
        changed.circles[37].center.lat += 0.002;
        changed.circles[120].fill = QColor(200, 60, 30, 90);
        changed.circles.erase(changed.circles.begin() + 300);
        changed.circles.push_back({kCentre, 40.0, QColor(90, 90, 200, 60), QColor(90, 90, 200), 2.0});
        map->setShapes(changed);
        const QImage mended = frame(*map, ratio);
        EXPECT_EQ(map->sceneLayers().composed(), drawn) << "ratio " << ratio;
        EXPECT_EQ(map->sceneMends(), 1U) << "ratio " << ratio;
        EXPECT_EQ(mended, fresh(changed, ratio)) << "mended, ratio " << ratio;
        map->setShapes(shapes);
        EXPECT_EQ(frame(*map, ratio), fresh(shapes, ratio)) << "mended back, ratio " << ratio;

        // Other lines, or another theme, draw them again.
        MapShapes moved = shapes;
        moved.polylines.front().width = 4.0;
        map->setShapes(moved);
        (void)frame(*map, ratio);
        EXPECT_EQ(map->sceneLayers().composed(), drawn + 1) << "ratio " << ratio;
        Q_EMIT DesignContext::instance().changed();
        (void)frame(*map, ratio);
        EXPECT_EQ(map->sceneLayers().composed(), drawn + 2) << "ratio " << ratio;

        // A zoom on the move draws the circles' pictures straight into the frame, where a kept picture
        // would put them (only the rounding of blending in another order may differ).
        for (int step = 1; step <= 3; ++step) {
            map->camera().zoomAbout({200, 150}, map->camera().position().zoom + 0.07,
                                    MapEventSource::Gesture);
            const QImage moving = frame(*map, ratio);
            EXPECT_LE(worstDifference(moving, fresh(moved, ratio)), 2)
                << "zoom step " << step << ", ratio " << ratio;
        }
        EXPECT_EQ(map->sceneLayers().composed(), drawn + 3) << "only the zoom's first new level is kept";
    }
    map->hide();
    EXPECT_EQ(map->sceneLayers().count(), 0U) << "a hidden map keeps no shapes' pictures";
}

// A long pan slides its picture after it a step at a time, each step composing a strip no wider than the
// step: no frame of the pan composes a margin's worth, and each matches a fresh frame.
TEST_F(MarkerLayerTest, ALongPanSlidesItsPictureAStepAtATime) {
    (void)frame(*map, 1.0);
    const quint64 composed = map->sceneLayers().composed();
    const quint64 slid = map->sceneLayers().slid();
    constexpr int kMoves = 12;
    constexpr double kMove = 10.5;
    for (int move = 0; move < kMoves; ++move) {
        map->camera().panBy(QPointF(kMove, -kMove * 0.5), MapEventSource::Gesture);
        EXPECT_EQ(frame(*map, 1.0), afresh(1.0)) << "move " << move;
    }
    EXPECT_EQ(map->sceneLayers().composed(), composed) << "only strips composed";
    // 126 pixels across: within the margin, yet slid after the view about every step (a frame slides once).
    const auto steps = std::min(static_cast<quint64>(kMoves),
                                static_cast<quint64>(kMoves * kMove / MarkerLayerCache::kSlideStep));
    EXPECT_GE(map->sceneLayers().slid() - slid, steps);
}

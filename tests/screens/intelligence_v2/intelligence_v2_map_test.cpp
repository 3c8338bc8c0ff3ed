// The second-generation workspace's map over its state (manual clock, driven catalogue, the shared map
// view offscreen): cluster rows become markers pressable by their names (one record opens, an area
// overview shows its approximate place), the map buttons (zoom within the limits, fit, show the header
// after a gesture hid it), the compact sheet whose extent above 0.35 hides the header, and a loss of
// access that empties the markers.
#include "kivo/map/map_marker_proxy.h"
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "screens/intelligence_v2/intelligence_v2_map_canvas.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"
#include "models/intelligence/intelligence_v2_copy.h"

#include "ui/presentation/design_context.h"

#include "support/intelligence_v2_driven_source.h"
#include "support/manual_clock.h"
#include "support/no_map_tiles.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// One row a point, the area overviews marked as such.
QCoro::Task<std::vector<V2ClusterMarker>> singleRows(V2ClusterInput input) {
    std::vector<V2ClusterMarker> rows;
    for (const V3ClusterPoint& point : input.points) {
        // The row's signal is its point's own and the mixed flag stays off, so a marker made from
        // it stands for exactly one record.
        rows.push_back({point.lat, point.lng, {point.key}, point.signal, false, point.locationKind == QLatin1String("area")});
    }
    co_return rows;
}

// Every record in one row at the first point.
QCoro::Task<std::vector<V2ClusterMarker>> oneRow(V2ClusterInput input) {
    std::vector<V2ClusterMarker> rows;
    // Without points there is no row at all; front() on an empty vector would be undefined.
    if (!input.points.empty()) {
        // The signal is fixed to rising and the mixed flag is on whatever the points hold, which
        // gives the count test a known ring colour and the words "Mixed movement".
        V2ClusterMarker row{input.points.front().lat, input.points.front().lng, {}, QStringLiteral("rising"), true, false};
        for (const V3ClusterPoint& point : input.points) {
            row.keys.append(point.key);
        }
        rows.push_back(row);
    }
    co_return rows;
}

// Builds the JSON by joining text: placed(1, 25.20, 55.27) gives id "p1", name "Tower 1", lat
// 25.200000 and lng 55.270000, since std::to_string writes six decimals.
IntelligenceV2EntityPtr placed(int id, double lat, double lng) {
    return v2Row(R"({"id":"p)" + std::to_string(id) + R"(","name":"Tower )" + std::to_string(id) + R"(","lat":)" +
                 std::to_string(lat) + R"(,"lng":)" + std::to_string(lng) + "}");
}

// The platform asks for no animations while it lives.
struct StillEnvironment {
    // Changes one flag in a copy of the current environment and puts the copy in place. The
    // destructor sets a default environment, so the object has to outlive the widgets that are to
    // see the flag.
    StillEnvironment() {
        ViewEnvironment still = DesignContext::instance().environment();
        still.disableAnimations = true;
        DesignContext::instance().setEnvironment(still);
    }
    ~StillEnvironment() { DesignContext::instance().setEnvironment({}); }
};

// The workspace state and the map canvas over a driven source. Tests feed records through
// deliver() and then read the drawn markers, the marker proxies or the state.
struct MapScreen {
    // The runner goes in before start(), so that clustering uses the test's rows from the first
    // pass on. The canvas is made after that, over a state already running, with a tile source
    // that stands in for real map tiles.
    explicit MapScreen(IntelligenceV2WorkspaceState::ClusterRunner runner = singleRows) {
        state.setClusterRunner(std::move(runner));
        state.start();
        canvas = std::make_unique<IntelligenceV2MapCanvas>(state, [this] { ++styleSheets; }, std::make_shared<NoMapTiles>());
        canvas->resize(1000, 700);
        canvas->mapView()->setAnimationsEnabled(false);
        canvas->show();
        QTest::qWait(30);  // the map reports ready
    }
    // The canvas refers to the state and the state to the controller, so they are taken down in
    // that order; disposing of the controller first would leave the state working over a finished
    // one.
    ~MapScreen() {
        canvas.reset();
        state.dispose();
        controller.dispose();
    }
    // An ASSERT in here leaves this helper but not the calling test, which goes on to its own
    // checks.
    void deliver(std::vector<IntelligenceV2EntityPtr> rows) {
        ASSERT_FALSE(source->streams.empty());
        ASSERT_TRUE(source->streams.back()->sink(v2BatchOf(std::move(rows), true)));
        // Two kinds of time pass here: the manual clock jumps 120 ms for waits measured by it,
        // then qWait runs the real event loop so that queued work, the clustering coroutine's
        // included, can finish.
        clock.advance(120ms);
        QTest::qWait(20);
    }
    // Hidden proxies are left out, so the list holds what can be pressed now. Sorting makes the
    // result independent of the order of the child widgets; it is text order, so "Tower 10" would
    // come before "Tower 2".
    QStringList markerNames() const {
        QStringList names;
        for (MapMarkerProxy* proxy : canvas->findChildren<MapMarkerProxy*>()) {
            if (proxy->isVisible()) {
                names.append(proxy->accessibleName());
            }
        }
        names.sort();
        return names;
    }
    ZeltoOverlayCircleButton* button(const char* name) const { return canvas->button(QString::fromLatin1(name)); }

    ManualClock clock;
    // Stands after the clock it refers to and before the controller and state, so that both are
    // created and destroyed while the manual clock is in force.
    ScopedClockOverride clockOverride{clock};
    std::shared_ptr<DrivenV2Source> source = std::make_shared<DrivenV2Source>();
    IntelligenceV2Controller controller{source};
    bool readable = true;
    IntelligenceV2WorkspaceState state{controller, [this] { return readable; }};
    int styleSheets = 0;
    std::unique_ptr<IntelligenceV2MapCanvas> canvas;
};

}  // namespace

TEST(IntelligenceV2Map, ClusterRowsBecomeMarkersAndOneRecordOpens) {
    MapScreen m;
    ASSERT_TRUE(m.state.mapIsReady());
    m.deliver({placed(1, 25.20, 55.27), placed(2, 25.21, 55.29)});
    ASSERT_EQ(m.canvas->drawnMarkers().size(), 2U);
    const MapMarker& first = m.canvas->drawnMarkers().front();
    EXPECT_TRUE(first.id.startsWith(QLatin1String("v2-map-marker:")));
    EXPECT_EQ(first.image, QStringLiteral("v2:round:apartment")) << "a building's one record shows the building icon";
    EXPECT_EQ(first.anchor, QPointF(0.5, 0.5)) << "centred on its point";
    EXPECT_EQ(m.markerNames().size(), 2);
    EXPECT_TRUE(m.markerNames().front().startsWith(QStringLiteral("Tower 1 · "))) << m.markerNames().join(u'|').toStdString();

    QSignalSpy opened(&m.state, &IntelligenceV2WorkspaceState::recordSheetRequested);
    for (MapMarkerProxy* proxy : m.canvas->findChildren<MapMarkerProxy*>()) {
        if (proxy->accessibleName().startsWith(QLatin1String("Tower 2"))) {
            // Does what a press on the marker does. The name is matched by its start because more
            // text follows the title after a separator.
            proxy->activate();
        }
    }
    ASSERT_EQ(opened.count(), 1);
    // The first front() is the argument list of the one emission, the second its first argument,
    // held as a QVariant.
    EXPECT_EQ(opened.front().front().value<IntelligenceV2EntityPtr>()->title(), QStringLiteral("Tower 2"));

    m.readable = false;
    // The flag alone notifies nobody, so the state's change signal is sent by hand to make the
    // canvas ask for the right again.
    Q_EMIT m.state.changed();
    EXPECT_TRUE(m.canvas->drawnMarkers().empty()) << "a lost right leaves no marker";
}

TEST(IntelligenceV2Map, SeveralRecordsShowTheirCountInTheSignalsRing) {
    MapScreen m(oneRow);
    m.deliver({placed(1, 25.20, 55.27), placed(2, 25.21, 55.29), placed(3, 25.22, 55.31)});
    ASSERT_EQ(m.canvas->drawnMarkers().size(), 1U);
    const MapMarker& marker = m.canvas->drawnMarkers().front();
    EXPECT_EQ(marker.label, QStringLiteral("3"));
    // No icon name follows the last colon: the count in the label takes its place.
    EXPECT_EQ(marker.image, QStringLiteral("v2:round:"));
    EXPECT_EQ(marker.tooltip, QStringLiteral("3 records · Mixed movement · "));
    // The expected colour is worked out for the theme in force, so the check holds in light and
    // dark mode alike.
    EXPECT_EQ(marker.color, QColor::fromRgba(v2SignalColor(IntelligenceV2Signal::rising, DesignContext::instance().darkMode(), 0)));
    // The look paints it without failing on its own picture.
    QImage picture(52, 52, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill the alpha check below could pass on
    // leftovers.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    V2MarkerLook(Qt::white).paintMarker(painter, QRectF(0, 0, 52, 52), marker, MarkerState::Normal);
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    // x 26 is the middle of the 52 pixels and y 3 lies just inside the top edge, where the ring
    // runs.
    EXPECT_NE(picture.pixelColor(26, 3).alpha(), 0) << "the ring is drawn";
}

TEST(IntelligenceV2Map, AOneRecordFaceNamesItsKindAndEveryFaceIsFiftyTwoPixels) {
    struct Case {
        const char* name;
        bool areaOnly;
        IntelligenceV2Layer layer;
        const char* image;
    };
    // The first two cases share the buildings layer and differ in areaOnly alone, which shows that
    // the area flag decides before the layer does.
    for (const Case& c : {Case{"area overview", true, IntelligenceV2Layer::buildings, "v2:area:location_city"},
                          Case{"building", false, IntelligenceV2Layer::buildings, "v2:round:apartment"},
                          Case{"project", false, IntelligenceV2Layer::projects, "v2:round:location_on"},
                          Case{"transaction", false, IntelligenceV2Layer::transactions, "v2:round:location_on"}}) {
        V2MarkerSpec spec;
        spec.id = QStringLiteral("v2-map-marker:k");
        spec.keys = {QStringLiteral("k")};
        spec.areaOnly = c.areaOnly;
        spec.record = v2Row(R"({"id":"k","name":"One","lat":25.2,"lng":55.3})", c.layer);
        EXPECT_EQ(v2_map_marks::marker(spec, false).image, QString::fromLatin1(c.image)) << c.name;
    }
    // The face is 52 px across with its shadow outside it: its ring reaches the face's edges.
    const V2MarkerLook look(Qt::white);
    MapMarker marker;
    marker.label = QStringLiteral("12");
    marker.image = QStringLiteral("v2:round:");
    marker.color = Qt::red;
    const QSizeF box = look.markerSize(marker);
    ASSERT_GT(box.width(), 52);
    QImage picture(box.toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    look.paintMarker(painter, QRectF(QPointF(0, 0), box), marker, MarkerState::Normal);
    painter.end();
    // The face is centred one pixel above the middle of the box, so the probes below start from
    // there.
    const QPointF centre(box.width() / 2, box.height() / 2 - 1);
    // The limits leave room for edge pixels blended by antialiasing, yet a faint or nearly
    // transparent red does not count.
    const auto redAt = [&](QPointF at) {
        const QColor colour = picture.pixelColor(at.toPoint());
        return colour.red() > 150 && colour.green() < 100 && colour.alpha() > 150;
    };
    // A face 52 across has a radius of 26: 25 from the centre is one pixel inside its edge, and 29
    // below is three pixels outside it.
    EXPECT_TRUE(redAt(centre + QPointF(-25, 0))) << "the ring at the face's start edge";
    EXPECT_TRUE(redAt(centre + QPointF(25, 0))) << "the ring at the face's end edge";
    EXPECT_FALSE(redAt(centre + QPointF(-29, 0))) << "nothing of the ring outside the face";
}

TEST(IntelligenceV2Map, ButtonsMoveTheCameraAndAGestureHidesTheHeaderUntilShown) {
    // Declared before the screen, so the flag is set when the canvas is built and still holds
    // while it is destroyed.
    const StillEnvironment still;
    MapScreen m;
    auto* header = new QWidget;
    header->setMinimumHeight(80);
    m.canvas->setHeader(header);
    ASSERT_TRUE(m.canvas->headerShown());
    MapCamera& camera = m.canvas->mapView()->camera();
    // Starts 0.4 below the upper limit, so that the press has to end on 19 itself.
    camera.moveTo({{25.2, 55.27}, 18.6, 0}, MapEventSource::Controller);
    m.button("v2-map-zoom-in")->activate();
    EXPECT_DOUBLE_EQ(camera.position().zoom, 19) << "never beyond 19";
    EXPECT_TRUE(m.state.userMovedCamera());

    // The source marks this move as the user's own hand on the map, which is what hides the header
    // and swaps the map buttons for the one that brings them back.
    camera.panBy({40, 0}, MapEventSource::Gesture);
    EXPECT_TRUE(m.state.chromeHidden());
    EXPECT_FALSE(m.canvas->headerShown());
    EXPECT_TRUE(m.canvas->findChild<QWidget*>(QStringLiteral("v2-header-area"))->isHidden())
        << "the slot empties at once where the platform asks for no animations";
    EXPECT_FALSE(m.button("v2-map-fit")->isVisible());
    ASSERT_TRUE(m.button("v2-map-show-chrome")->isVisible());
    m.button("v2-map-show-chrome")->activate();
    EXPECT_TRUE(m.canvas->headerShown());
    EXPECT_TRUE(m.button("v2-map-fit")->isVisible());

    m.button("v2-map-style")->activate();
    EXPECT_EQ(m.styleSheets, 1);
    m.button("v2-attribution-open")->activate();
    auto* attribution = m.canvas->findChild<QWidget*>(QStringLiteral("v2-attribution"));
    EXPECT_TRUE(attribution->isVisible());
    EXPECT_FALSE(m.button("v2-attribution-open")->isVisible());
    // This one is a TapControl and not one of the round overlay buttons, so it is looked up among
    // the children by its object name.
    m.canvas->findChild<TapControl*>(QStringLiteral("v2-attribution-close"))->activate();
    EXPECT_FALSE(attribution->isVisible()) << "closed at once where the platform asks for no animations";
    EXPECT_TRUE(m.button("v2-attribution-open")->isVisible());
    EXPECT_EQ(m.button("v2-map-zoom-out")->accessibleName(), QStringLiteral("Zoom out"));

    // 150 pixels are too few for the column of buttons, which forces it to scroll.
    m.canvas->resize(600, 150);
    // Climbs from the button to the scrolled content, to the viewport and to the QScrollArea. A
    // further wrapper around the button would make the cast give null.
    auto* column = qobject_cast<QScrollArea*>(m.button("v2-map-style")->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(column, nullptr);
    EXPECT_GT(column->verticalScrollBar()->maximum(), 0) << "a column that does not fit scrolls";
}

TEST(IntelligenceV2Map, TheCompactSheetHidesTheHeaderAboveAThirdOfTheHeight) {
    MapScreen m;
    auto* header = new QWidget;
    header->setMinimumHeight(80);
    m.canvas->setHeader(header);
    auto* catalogue = new QWidget;
    m.canvas->setCompact(true, catalogue);
    ASSERT_TRUE(m.canvas->compact());
    EXPECT_TRUE(m.state.compactMap());
    EXPECT_DOUBLE_EQ(m.canvas->sheet()->extent(), 0.15);
    // The fixture made the canvas 700 high, and the sheet's height is its extent times that.
    EXPECT_EQ(m.canvas->sheet()->height(), 105) << "0.15 of 700";
    EXPECT_EQ(catalogue->parentWidget()->parentWidget(), m.canvas->sheet());

    m.canvas->sheet()->dragBy(-210, 700);  // up by 0.3
    // -210 of 700 is -0.3, and dragging up adds to the extent: 0.15 + 0.3 = 0.45, past the 0.35 at
    // which the header goes. The sum is inexact in floating point, hence the tolerance.
    EXPECT_NEAR(*m.state.sheetExtent(), 0.45, 1e-9);
    EXPECT_FALSE(m.canvas->headerShown());
    // A full height down would give 0.45 - 1 = -0.55, which is cut off at 0.13. A drag may thus go
    // a little below the lowest resting extent, and release() brings it back.
    m.canvas->sheet()->dragBy(700, 700);
    EXPECT_DOUBLE_EQ(*m.state.sheetExtent(), 0.13) << "held at its minimum";
    m.canvas->sheet()->release();
    EXPECT_DOUBLE_EQ(*m.state.sheetExtent(), 0.15) << "snapped to its resting extent";
    EXPECT_TRUE(m.canvas->headerShown());

    // From 0.15 the next resting extent is 0.5; Down returns to the one before.
    QTest::keyClick(m.canvas->sheet(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(*m.state.sheetExtent(), 0.5) << "the arrows move it a resting extent";
    QTest::keyClick(m.canvas->sheet(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(*m.state.sheetExtent(), 0.15);

    m.canvas->setCompact(false);
    EXPECT_FALSE(m.canvas->compact());
    EXPECT_FALSE(m.state.compactMap());
}

// The band across the top of the map, 235 high: the surface colour, nearly opaque at the top edge, fading
// out to the bare map below it.
TEST(IntelligenceV2Map, TheTopBandFadesFromTheSurfaceToTheMap) {
    MapScreen m;
    const QImage picture = m.canvas->grab().toImage();
    const QColor bare = IntelligenceV2MapCanvas::background();
    const QColor surface = design::palette().surface;
    const QColor top = picture.pixelColor(m.canvas->width() / 2, 1);
    const QColor below = picture.pixelColor(m.canvas->width() / 2, 400);
    EXPECT_EQ(below, bare) << "no band below 235";
    // The sum of the three channel differences: 0 for equal colours, 765 for black against white,
    // so a smaller value means a closer colour.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // Compares two distances instead of asking for equality, because the band is not fully opaque
    // and some of the map's colour shows through even at the top.
    EXPECT_LT(near(top, surface), near(top, bare)) << "the top edge takes the surface colour";
}

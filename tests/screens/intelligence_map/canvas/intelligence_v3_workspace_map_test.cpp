// The intelligence workspace's map widget over the workspace state (manual clock, scripted source, the
// shared map view offscreen): the cluster rows become pins pressable by name, a pin opens its record,
// a gesture hides the header and the fit button turns into "Show search and filters" until the header
// returns, the basemap follows the state, and a loss of access empties the pins and overlays.
#include "kivo/map/map_marker_proxy.h"
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "screens/intelligence_map/canvas/intelligence_v3_workspace_map.h"
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"
#include "support/fakes/memory_preference_store.h"
#include "support/intelligence_v3_fake_source.h"
#include "support/manual_clock.h"
#include "support/no_tiles.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr char kMapIdentity[] = "7:3:provider";

// Stands in for real clustering: each point gives one row holding its own key alone, so the number
// of rows equals the number of points and a test can count them. The input is taken by value,
// which keeps the points in the coroutine's own frame.
QCoro::Task<std::vector<V3ClusterMarker>> singleRows(V3ClusterInput input) {
    std::vector<V3ClusterMarker> rows;
    for (const V3ClusterPoint& point : input.points) {
        rows.push_back({point.lat, point.lng, {point.key}, point.signal, false, false});
    }
    co_return rows;
}

// Builds the entity from JSON, so id 1 gives the id "b1" and the title "Tower 1" that the tests
// look for. std::to_string writes six decimals, so 25.20 goes in as 25.200000.
IntelligenceV3EntityPtr tower(int id, double lat, double lng) {
    const std::string json = "{\"id\":\"b" + std::to_string(id) + "\",\"name\":\"Tower " + std::to_string(id) +
                             "\",\"lat\":" + std::to_string(lat) + ",\"lng\":" + std::to_string(lng) + "}";
    return v3_fake::entity(json.c_str());
}

// Member order matters. The clock and its override are made before the controller and the state,
// so these run on manual time from the start, and the map comes last, so it is destroyed before
// the state it was given.
struct MapWorkspace {
    MapWorkspace() {
        state.setClusterRunner(singleRows);
        state.start();
        map = std::make_unique<IntelligenceV3WorkspaceMap>(state, std::make_shared<NoTiles>());
        map->resize(1000, 700);
        map->canvas()->mapView()->setAnimationsEnabled(false);
        map->show();
        QTest::qWait(30);  // the map reports ready
    }
    // Sends one batch down the newest stream and lets it travel to the pins. The ASSERT macros
    // need a void function and return from this one alone, so a calling test runs on and has to
    // check the outcome itself.
    void deliver(const IntelligenceV3Entities& entities) {
        ASSERT_FALSE(source->streams.empty());
        ASSERT_TRUE(source->streams.back()->emit(v3_fake::batch(entities, true)));
        // Two kinds of time have to pass: the manual clock moves only when told to, while the
        // event loop needs a real wait to run what was queued.
        clock.advance(120ms);
        QTest::qWait(20);
    }
    // Reads the pins as assistive technology would, leaving out proxies that are not visible. The
    // names are sorted so that a comparison doesn't depend on the order of the child widgets.
    QStringList pinNames() const {
        QStringList names;
        for (MapMarkerProxy* proxy : map->findChildren<MapMarkerProxy*>()) {
            if (proxy->isVisible()) {
                names.append(proxy->accessibleName());
            }
        }
        names.sort();
        return names;
    }

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<v3_fake::FakeSource> source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller{QString::fromLatin1(kMapIdentity),
                                        {source, &store}};
    bool readable = true;
    // The lambda reads the flag at each call, so a test can take the read right away midway by
    // setting readable to false.
    IntelligenceV3WorkspaceState state{controller, [this] { return readable; }, {nullptr, QLocale(QLocale::English)}};
    std::unique_ptr<IntelligenceV3WorkspaceMap> map;
};

}  // namespace

TEST(IntelligenceV3WorkspaceMap, ClusterRowsBecomePinsThatOpenTheirRecord) {
    MapWorkspace w;
    ASSERT_TRUE(w.state.mapIsReady());
    w.deliver({tower(1, 25.20, 55.27), tower(2, 25.21, 55.29)});
    ASSERT_EQ(w.state.clusters().size(), 2U);
    EXPECT_EQ(w.pinNames(), (QStringList{"Tower 1 · Approved building point", "Tower 2 · Approved building point"}));
    QSignalSpy opened(&w.state, &IntelligenceV3WorkspaceState::recordSheetRequested);
    for (MapMarkerProxy* proxy : w.map->findChildren<MapMarkerProxy*>()) {
        if (proxy->accessibleName().startsWith(QLatin1String("Tower 2"))) {
            proxy->activate();
        }
    }
    // Only "Tower 2" matches the prefix, so one press must give exactly one request; the check
    // also guards front() on the next line against an empty spy.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.front().front().value<IntelligenceV3EntityPtr>()->title(), QStringLiteral("Tower 2"));
}

TEST(IntelligenceV3WorkspaceMap, AGestureHidesTheHeaderUntilItReturns) {
    MapWorkspace w;
    auto* header = new QWidget;
    header->setMinimumHeight(80);
    w.map->setHeader(header);
    auto* fit = w.map->findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-map-fit"));
    auto* show = w.map->findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-map-show-chrome"));
    ASSERT_TRUE(fit->isVisible());
    // The Gesture source is what hides the chrome here; the program's own move at the end of the
    // test has to leave it alone.
    w.map->canvas()->mapView()->camera().panBy({40, 0}, MapEventSource::Gesture);
    EXPECT_TRUE(w.state.chromeHidden());
    EXPECT_TRUE(w.map->canvas()->chromeHidden());
    // The buttons swap once the map has painted the gesture's frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return show->isVisible(); }, 5000));
    EXPECT_FALSE(fit->isVisible());
    // The header's return is timed by the manual clock, so no real wait is needed: the canvas and
    // the fit button are checked straight after the advance, with no turn of the event loop
    // between.
    w.clock.advance(1400ms);
    EXPECT_FALSE(w.map->canvas()->chromeHidden());
    EXPECT_TRUE(fit->isVisible());
    // A move made by the program hides nothing.
    w.map->canvas()->moveCamera({25.1, 55.1}, 12);
    EXPECT_FALSE(w.map->canvas()->chromeHidden());
}

TEST(IntelligenceV3WorkspaceMap, TheBasemapFollowsTheStateAndALossOfAccessEmptiesThePins) {
    MapWorkspace w;
    w.state.chooseBasemap(V3Basemap::dark);
    EXPECT_EQ(w.map->canvas()->basemap(), V3Basemap::dark);
    // Either sign of the dark style is enough: a tile address naming it, or high-resolution tiles.
    EXPECT_TRUE(w.map->canvas()->mapView()->tileLayer()->options().urlTemplate.contains(QLatin1String("dark")) ||
                w.map->canvas()->mapView()->tileLayer()->options().highResolution);
    w.deliver({tower(1, 25.20, 55.27)});
    ASSERT_FALSE(w.pinNames().isEmpty());
    // The right goes first and the data second, so whatever answers the clearing already finds
    // access gone.
    w.readable = false;
    w.controller.clearPrivateData();
    QTest::qWait(20);
    EXPECT_TRUE(w.state.clusters().empty());
    EXPECT_TRUE(w.pinNames().isEmpty());
    // The canvas is checked below the proxies too, since a marker or a face could stay behind with
    // no visible proxy to show it.
    EXPECT_TRUE(w.map->canvas()->mapView()->markers().empty());
    EXPECT_TRUE(w.map->canvas()->faces().isEmpty());
    // A basemap choice without the read right changes nothing.
    w.state.chooseBasemap(V3Basemap::satellite);
    EXPECT_EQ(w.map->canvas()->basemap(), V3Basemap::dark);
}

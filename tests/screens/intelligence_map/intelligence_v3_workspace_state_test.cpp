// The intelligence workspace's screen state on a manual clock with a scripted source and a real camera:
// its start, the header's return after gestures, the cluster passes (delay, stale answers, failures,
// reruns), the automatic fit, marker taps, the insight sampling, search typing, views and the entry
// points of its sheets, and what a loss of access empties.
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "networks/maps_v3/maps_v3_api.h"

#include "support/fakes/memory_preference_store.h"
#include "support/intelligence_v3_fake_source.h"
#include "support/manual_clock.h"
#include "support/maps_v3_fake_http.h"

#include <QSignalSpy>

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using v3_fake::FakeSource;
using Rows = std::vector<V3ClusterMarker>;

constexpr char kStateIdentity[] = "7:3:provider";

// Cluster passes that wait until the test answers them.
struct StateHeldPasses {
    // Both lists grow by one entry each time the runner is called and nothing is removed, so index
    // n in held and in inputs means the same pass, and the size of held counts the passes started
    // so far.
    std::vector<std::shared_ptr<SharedOutcome<Rows>>> held;
    std::vector<V3ClusterInput> inputs;
};

// The outcome is taken by value, so the coroutine frame keeps its own share of it while it waits.
// A reference parameter could dangle once the runner's call has returned.
QCoro::Task<Rows> stateHeldPass(std::shared_ptr<SharedOutcome<Rows>> outcome) {
    co_return co_await SharedOutcome<Rows>::wait(outcome);
}

// Gives one row for each record with no grouping, as if every record stood alone on the map. Each
// record must have a location, because location() is dereferenced without a check; the record
// without coordinates in the fit test must not be passed here.
Rows stateRowsOf(const IntelligenceV3Entities& entities) {
    Rows rows;
    for (const auto& entity : entities) {
        V3ClusterMarker row;
        row.lat = entity->location()->lat;
        row.lng = entity->location()->lng;
        row.keys = {entity->key()};
        row.areaOnly = entity->layer() == IntelligenceV3Layer::areas;
        rows.push_back(row);
    }
    return rows;
}

// Builds the record from JSON text as a server would send it. The number becomes the id, so 2 on
// the buildings layer gives the key "buildings:b2". std::to_string writes six decimals, which
// rounds the coordinates to a millionth of a degree. Without yieldFlag the field is left out
// rather than sent as false.
IntelligenceV3EntityPtr stateBuilding(int id, double lat, double lng, bool yieldFlag = false,
                                 IntelligenceV3Layer layer = IntelligenceV3Layer::buildings) {
    const std::string json = "{\"id\":\"b" + std::to_string(id) + "\",\"name\":\"Tower " + std::to_string(id) +
                             "\",\"area\":\"Marina\",\"lat\":" + std::to_string(lat) + ",\"lng\":" + std::to_string(lng) +
                             (yieldFlag ? ",\"mapYieldAvailable\":true" : "") + "}";
    return v3_fake::entity(json.c_str(), layer);
}

// One complete workspace for a test. Members are built from top to bottom and destroyed in
// reverse, so their order matters: the clock and its override come first, and the controller and
// camera exist before the state that uses them and outlive it.
struct StateWorkspace {
    StateWorkspace() {
        camera.setViewSize({1000, 700});
        // Each pass is recorded and then left running until the test resolves or fails its
        // outcome, which makes "while a pass runs" a moment the test controls. The runner is set
        // in the constructor body, where passes already exists although it is declared after the
        // state. It captures this, so a workspace must stay where it was made.
        state.setClusterRunner([this](V3ClusterInput input) {
            passes.inputs.push_back(std::move(input));
            passes.held.push_back(std::make_shared<SharedOutcome<Rows>>());
            return stateHeldPass(passes.held.back());
        });
    }

    // Whatever start() is to find has to be set before this call: the read right, a loaded batch,
    // a search text or another layer. The tests below that need such a beginning change the
    // workspace first and call this afterwards.
    void showMap() {
        state.start();
        state.attachCamera(&camera);
        state.mapReady();
    }
    // Sends to the newest stream, so after a layer change or an update check the batch belongs to
    // the latest load. The complete flag marks the batch alone; ending the load takes a separate
    // finish() on the stream. A failed ASSERT here leaves just this helper, and the calling test
    // runs on.
    void deliver(const IntelligenceV3Entities& entities, bool complete = false) {
        ASSERT_FALSE(source->streams.empty());
        ASSERT_TRUE(source->streams.back()->emit(v3_fake::batch(entities, complete)));
    }
    // The tests read the state straight after this call, so the answer has to reach it before
    // resolve() returns. A pass that has not started makes at() throw instead of reading past the
    // list.
    void answer(std::size_t pass, Rows rows) { passes.held.at(pass)->resolve(std::move(rows)); }

    ManualClock clock;
    // Declared ahead of the controller and the state, so the manual clock is in place before they
    // are built and stays until they are gone.
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    IntelligenceV3Controller controller{QString::fromLatin1(kStateIdentity),
                                        {source, &store}};
    // The state asks for this through its lambda at the moment it needs to know. Changing the flag
    // tells nobody, so a test that takes the right away must also cause something that makes the
    // state look.
    bool readable = true;
    // The transport layer's requests stay unanswered: nothing leaves the computer.
    std::shared_ptr<FakeMapsV3Http> transitHttp =
        std::make_shared<FakeMapsV3Http>([](const QUrl&) -> FakeMapsV3Http::Reply { return FakeMapsV3Http::Held{}; });
    // Made before the state and gone after it, as the map view's camera is in the workspace.
    MapCamera camera{{v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, v3_workspace::kMinZoom,
                     v3_workspace::kMaxZoom};
    IntelligenceV3WorkspaceState state{controller,
                                       [this] { return readable; },
                                       {std::make_shared<MapsV3Api>(transitHttp, QStringLiteral("https://maps.test/api/maps/v2")),
                                        QLocale(QLocale::English)}};
    StateHeldPasses passes;
};

// The two lie 0.12 degrees of latitude and 0.13 of longitude apart, so showing both needs a
// different camera than showing the first alone. The automatic fit test depends on that.
const IntelligenceV3Entities kStateTwo = {stateBuilding(1, 25.08, 55.14), stateBuilding(2, 25.20, 55.27)};

}  // namespace

// Three starts, each in a fresh workspace: without the read right, on a layer that already holds a
// batch, and the plain one that opens a single map stream.
TEST(IntelligenceV3WorkspaceState, StartLoadsOnlyWhenItMayReadAndTheLayerHasNoBatch) {
    {
        StateWorkspace w;
        w.readable = false;
        w.showMap();
        EXPECT_TRUE(w.source->streams.empty()) << "no load without the read right";
        EXPECT_TRUE(w.state.clusters().empty());
    }
    {
        StateWorkspace w;
        // The returned task is not awaited. The stream has to be open as soon as load() returns,
        // because deliver() on the next line asserts that there is one.
        [[maybe_unused]] auto loading = w.controller.load();
        w.deliver(kStateTwo, true);
        w.source->streams.back()->finish();
        // Both records are named Tower, so the two expected in byKey() hold with this search
        // applied. The text is set before the start to show that the state takes it over into its
        // search field.
        w.controller.setSearch(QStringLiteral("tower"));
        w.showMap();
        EXPECT_EQ(w.source->streams.size(), 1U) << "a layer that holds a batch loads nothing more";
        EXPECT_EQ(w.state.searchFieldText(), QStringLiteral("tower"));
        EXPECT_EQ(w.state.fittedLayer(), IntelligenceV3Layer::buildings);
        EXPECT_EQ(w.state.byKey().size(), 2U);
    }
    StateWorkspace w;
    w.showMap();
    ASSERT_EQ(w.source->streams.size(), 1U);
    EXPECT_TRUE(w.source->streams[0]->map);
    EXPECT_FALSE(w.source->streams[0]->refresh);
}

// Three cases: a gesture with an end event, wheel steps that get no end event, and moves by the
// program. The two kinds of gesture have different waits, 850 ms and 1400 ms.
TEST(IntelligenceV3WorkspaceState, TheHeaderHidesDuringGesturesAndReturnsAfterThem) {
    const CameraPosition moved{{25.1, 55.2}, 12};
    {
        StateWorkspace w;
        w.showMap();
        // notify() sends the event without changing the position, so it is the event itself that
        // hides the header.
        w.camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
        EXPECT_TRUE(w.state.chromeHidden()) << "hidden at the first move event";
        EXPECT_TRUE(w.state.userMovedCamera());
        // The steps add up to 2000 ms, longer than both return waits. A wait counted from the
        // first event, and not renewed by the later ones, would bring the header back in the
        // middle of the pan.
        for (int step = 0; step < 20; ++step) {  // a pan of two seconds
            w.clock.advance(100ms);
            w.camera.moveTo(moved, MapEventSource::Gesture);
            EXPECT_TRUE(w.state.chromeHidden());
        }
        w.camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
        // Stopping 1 ms short and then stepping over the limit pins the wait from both sides; a
        // single long advance would also pass with a shorter one.
        w.clock.advance(849ms);
        EXPECT_TRUE(w.state.chromeHidden());
        w.clock.advance(1ms);
        EXPECT_FALSE(w.state.chromeHidden()) << "back 850 ms after the gesture ended";
        EXPECT_EQ(w.state.center(), moved.center);
        EXPECT_EQ(w.state.cameraZoom(), 12);
    }
    {
        StateWorkspace w;
        w.showMap();
        w.camera.moveTo({{25.2, 55.27}, 11}, MapEventSource::Gesture, MapEventKind::Wheel);
        w.clock.advance(300ms);
        w.camera.moveTo({{25.2, 55.27}, 11.5}, MapEventSource::Gesture, MapEventKind::Wheel);
        // By now 300 + 1399 = 1699 ms have passed since the first wheel step and the header is
        // still hidden, so the wait is counted from the second step.
        w.clock.advance(1399ms);
        EXPECT_TRUE(w.state.chromeHidden());
        w.clock.advance(1ms);
        EXPECT_FALSE(w.state.chromeHidden()) << "back 1400 ms after the last wheel step without an end event";
    }
    StateWorkspace w;
    w.showMap();
    // Read after the start, so that the difference below counts the two camera moves and nothing
    // the start itself may have added: one for moveTo and one for fit.
    const int generation = w.state.clusterGeneration();
    w.camera.moveTo(moved, MapEventSource::Controller);
    w.camera.fit({25.0, 55.0, 25.3, 55.4}, {});
    EXPECT_FALSE(w.state.chromeHidden()) << "moves of the program keep the header";
    EXPECT_FALSE(w.state.userMovedCamera());
    EXPECT_EQ(w.state.clusterGeneration(), generation + 2) << "but still schedule clustering";
    EXPECT_TRUE(w.state.clusterTimerPending());
}

// Follows passes 0, 1 and 2 through one workspace: 0 goes stale and is dropped, 1 is taken, and 2
// fails. Later steps rely on the markers left by pass 1.
TEST(IntelligenceV3WorkspaceState, ClusterPassesWaitForQuietDropStaleAnswersAndKeepRowsOnFailure) {
    StateWorkspace w;
    w.showMap();
    w.deliver(kStateTwo);
    w.clock.advance(119ms);
    EXPECT_TRUE(w.passes.held.empty()) << "120 ms of quiet first";
    w.clock.advance(1ms);
    ASSERT_EQ(w.passes.held.size(), 1U);
    EXPECT_TRUE(w.state.clusterBusy());
    EXPECT_EQ(w.passes.inputs[0].points.size(), 2U);
    EXPECT_DOUBLE_EQ(w.passes.inputs[0].zoom, w.camera.position().zoom);

    // The camera moves while the pass runs: its answer is stale, and the timer's pass waits for it.
    w.camera.moveTo({{25.15, 55.2}, 11}, MapEventSource::Gesture);
    // The wait after the move has now run out while pass 0 is still unanswered. The request is
    // remembered instead of starting a second pass beside the first.
    w.clock.advance(120ms);
    EXPECT_EQ(w.passes.held.size(), 1U) << "one pass at a time";
    // Answered with one row on purpose: had the stale answer been taken, the list would not be
    // empty. The remembered request starts within this same call, as no time passes before pass 1
    // is looked for.
    w.answer(0, stateRowsOf({kStateTwo[0]}));
    EXPECT_TRUE(w.state.clusters().empty()) << "the stale answer is dropped";
    ASSERT_EQ(w.passes.held.size(), 2U) << "the missed request runs right after";
    EXPECT_DOUBLE_EQ(w.passes.inputs[1].zoom, 11);
    // Attached after the dropped answer, so the single signal counted is the one for the valid
    // rows.
    QSignalSpy redrawn(&w.state, &IntelligenceV3WorkspaceState::clustersChanged);
    w.answer(1, stateRowsOf(kStateTwo));
    EXPECT_EQ(w.state.clusters().size(), 2U);
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_FALSE(w.state.clusterBusy());

    w.camera.moveTo({{25.15, 55.2}, 12}, MapEventSource::Gesture);
    w.clock.advance(120ms);
    ASSERT_EQ(w.passes.held.size(), 3U);
    // The failure must also end the busy state. With one pass at a time, a pass that stayed busy
    // would hold back every later one.
    w.passes.held[2]->fail(std::make_exception_ptr(std::runtime_error("worker failed")));
    EXPECT_EQ(w.state.clusters().size(), 2U) << "a failed pass keeps the last markers";
    EXPECT_FALSE(w.state.clusterBusy());

    // A change that leaves the point list alone does not cluster again.
    w.controller.select(kStateTwo[0]);
    // Over four times the 120 ms wait, so a pass scheduled by the selection would have started by
    // now.
    w.clock.advance(500ms);
    EXPECT_EQ(w.passes.held.size(), 3U);

    // The intelligence service dies: the strip warns, the loaded pins stay.
    w.source->streams.back()->fail(IntelligenceV3TransportError(std::nullopt, QStringLiteral("down")));
    ASSERT_TRUE(w.controller.loadError());
    w.clock.advance(500ms);
    EXPECT_EQ(w.state.clusters().size(), 2U);
    EXPECT_EQ(w.state.markers().size(), 2U);
}

// Two ways to lose a running map: dispose() in the middle of a pass, and the read right going away
// after markers and a transit load exist.
TEST(IntelligenceV3WorkspaceState, ClosingOrLosingAccessDropsARunningPassAndEmptiesTheMap) {
    {
        StateWorkspace w;
        w.showMap();
        w.deliver(kStateTwo);
        w.clock.advance(120ms);
        ASSERT_EQ(w.passes.held.size(), 1U);
        w.state.dispose();
        // The test still holds the outcome, so the waiting coroutine can be answered after the
        // state was closed. Such a late answer has to leave the rows empty.
        w.answer(0, stateRowsOf(kStateTwo));
        EXPECT_TRUE(w.state.clusters().empty()) << "closed while the pass ran";
    }
    StateWorkspace w;
    w.showMap();
    w.deliver(kStateTwo);
    w.clock.advance(120ms);
    w.answer(0, stateRowsOf(kStateTwo));
    ASSERT_EQ(w.state.clusters().size(), 2U);
    // The fake transport holds its requests unanswered, so this load stays in progress. That is
    // what makes its cancelling visible further down.
    w.state.setTransitMode(QStringLiteral("metro"), true);
    ASSERT_FALSE(w.state.transit().modes().isEmpty());
    ASSERT_TRUE(w.state.transit().loading());

    // The flag goes first. The state learns of the loss through the controller's clearing, and
    // when it then asks for the read right the answer must already be no.
    w.readable = false;
    w.controller.clearPrivateData();
    EXPECT_TRUE(w.state.clusters().empty()) << "no marker stays";
    EXPECT_TRUE(w.state.markers().empty());
    EXPECT_FALSE(w.state.mapIsReady());
    EXPECT_TRUE(w.state.transit().modes().isEmpty()) << "transit revoked";
    EXPECT_FALSE(w.state.transit().loading()) << "its load cancelled";
    EXPECT_TRUE(w.state.insights().nearby().empty()) << "insights revoked";
    w.state.setTransitMode(QStringLiteral("tram"), true);
    w.state.setTransitPlanned(true);
    EXPECT_TRUE(w.state.transit().modes().isEmpty()) << "the transit switches do nothing";
    EXPECT_FALSE(w.state.transit().planned());

    // The spies are attached after the loss of access, so they count just the calls below. Each
    // entry point runs without its sheet being asked for, and the view stays on the map.
    QSignalSpy sheets(&w.state, &IntelligenceV3WorkspaceState::recordSheetRequested);
    QSignalSpy tools(&w.state, &IntelligenceV3WorkspaceState::toolsSheetRequested);
    QSignalSpy market(&w.state, &IntelligenceV3WorkspaceState::marketLayersSheetRequested);
    w.state.open(kStateTwo[0]);
    w.state.tools();
    w.state.compare();
    w.state.marketLayers();
    w.state.tapMarker({kStateTwo[0]->key()}, false);
    w.state.selectView(IntelligenceV3View::grid);
    EXPECT_EQ(sheets.count() + tools.count() + market.count(), 0);
    EXPECT_EQ(w.controller.view(), IntelligenceV3View::map);
}

// The delivered record has no coordinates, so there is nothing to fit around and the default
// centre and zoom are used. The camera is moved away before each button, as otherwise a button
// that did nothing would pass too.
TEST(IntelligenceV3WorkspaceState, FitResultsWithoutALocatedRecordShowsTheDefaultView) {
    StateWorkspace w;
    w.showMap();
    w.camera.moveTo({{24.5, 54.4}, 13}, MapEventSource::Controller);
    w.deliver({v3_fake::entity(R"({"id":"b9","name":"Nowhere"})")});
    w.state.fitResults();
    EXPECT_EQ(w.camera.position().center, v3_workspace::kDefaultCenter);
    EXPECT_DOUBLE_EQ(w.camera.position().zoom, v3_workspace::kDefaultZoom);
    EXPECT_TRUE(w.state.userMovedCamera()) << "the button stops the automatic fit";
    w.camera.moveTo({{24.5, 54.4}, 13}, MapEventSource::Gesture);
    w.state.recenter();
    EXPECT_EQ(w.camera.position().center, v3_workspace::kDefaultCenter);
}

// Walks the fit through its stages: a first fit at one record, a second at two once the load has
// ended, none after an update check, and a fresh start on another layer.
TEST(IntelligenceV3WorkspaceState, TheAutomaticFitComesOnceRecordsAreLocatedAndStopsForGood) {
    StateWorkspace w;
    w.showMap();
    w.deliver({kStateTwo[0]});
    EXPECT_TRUE(w.state.autoFitDone());
    EXPECT_EQ(w.state.fittedCount(), 1U);
    // The fit is already booked when the batch arrives. Running the due timers before looking at
    // the camera lets a move that was put off take place.
    w.clock.runDue();
    EXPECT_EQ(w.camera.position().center, kStateTwo[0]->location().value()) << "one point: moved to it";
    EXPECT_DOUBLE_EQ(w.camera.position().zoom, v3_workspace::kSinglePointZoom);
    EXPECT_FALSE(w.state.userMovedCamera()) << "a fit is not the user's move";

    w.deliver(kStateTwo, true);  // more records while loading: wait for the end
    w.source->streams.back()->finish();
    w.clock.runDue();
    // The count went from 1 at the first fit to 2 at the end of the load, and this difference is
    // what calls for the second fit.
    EXPECT_EQ(w.state.fittedCount(), 2U) << "a second fit once loading ended with another count";
    // Means at most the maximum fit zoom; the tiny addition allows for rounding in the camera's
    // arithmetic.
    EXPECT_LT(w.camera.position().zoom, v3_workspace::kFitMaxZoom + 1e-9);
    EXPECT_TRUE(LatLngBounds(*w.camera.visibleBounds()).contains(*kStateTwo[1]->location()));

    // "Check for updates" after the fit: the camera never moves by itself again on this layer.
    w.state.checkForUpdates();
    EXPECT_TRUE(w.controller.loading());
    EXPECT_TRUE(w.state.autoFitLocked());
    const CameraPosition before = w.camera.position();
    // The third building changes the count from 2 to 3 and lies north-east of the other two, so a
    // fit here would both be due by the count and move the camera. The exact comparison below
    // proves that none came.
    w.deliver({kStateTwo[0], kStateTwo[1], stateBuilding(3, 25.3, 55.5)}, true);
    w.source->streams.back()->finish();
    w.clock.runDue();
    EXPECT_EQ(w.camera.position(), before);

    // A new layer starts the bookkeeping afresh, even after the user moved the camera.
    w.camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
    ASSERT_TRUE(w.state.userMovedCamera());
    [[maybe_unused]] auto switching = w.controller.setLayer(IntelligenceV3Layer::areas);
    EXPECT_EQ(w.state.fittedLayer(), IntelligenceV3Layer::areas);
    EXPECT_FALSE(w.state.autoFitDone());
    EXPECT_FALSE(w.state.userMovedCamera());
    EXPECT_FALSE(w.state.autoFitLocked());
    EXPECT_TRUE(w.state.clusters().empty());
}

// What a tap does depends on the number of keys, the areas flag, whether the records share one
// point, and the zoom. Each step changes one of these and reads the running signal counts, so the
// order of the steps matters.
TEST(IntelligenceV3WorkspaceState, AMarkerTapOpensOneRecordListsAGroupOrZoomsIntoIt) {
    const auto a = stateBuilding(1, 25.08, 55.14);
    const auto b = stateBuilding(2, 25.10, 55.16);
    // The same coordinates twice: no zoom could ever separate these two, which is why their group
    // is listed and not zoomed into.
    const auto sameA = stateBuilding(3, 25.12, 55.18);
    const auto sameB = stateBuilding(4, 25.12, 55.18);
    // Never delivered to the workspace, so its key is unknown to the visible records.
    const auto area1 = v3_fake::entity(R"({"id":"a1","name":"Marina","lat":25.08,"lng":55.14})", IntelligenceV3Layer::areas);
    StateWorkspace w;
    w.showMap();
    w.deliver({a, b, sameA, sameB});
    w.clock.runDue();
    QSignalSpy records(&w.state, &IntelligenceV3WorkspaceState::recordSheetRequested);
    QSignalSpy groups(&w.state, &IntelligenceV3WorkspaceState::clusterSheetRequested);

    w.state.tapMarker({a->key()}, false);
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(w.controller.selectedKey(), a->key()) << "selected before its sheet opens";

    w.state.tapMarker({sameA->key(), sameB->key()}, false);
    EXPECT_EQ(groups.count(), 1) << "all on one point: the list even at a low zoom";

    // The tap below zooms the camera in, and other steps leave it elsewhere, so the zoom is set
    // explicitly before each case that depends on it.
    w.camera.moveTo({v3_workspace::kDefaultCenter, 12}, MapEventSource::Controller);
    w.state.tapMarker({a->key(), b->key()}, false);
    EXPECT_EQ(groups.count(), 1) << "distinct points below 17 zoom in";
    EXPECT_TRUE(w.state.userMovedCamera());
    EXPECT_GT(w.camera.position().zoom, 12);

    // Exactly 17, the first zoom at which a group of distinct points is listed instead of zoomed
    // into.
    w.camera.moveTo({v3_workspace::kDefaultCenter, 17}, MapEventSource::Controller);
    w.state.tapMarker({a->key(), b->key()}, false);
    EXPECT_EQ(groups.count(), 2) << "from zoom 17 every group opens the list";

    w.camera.moveTo({v3_workspace::kDefaultCenter, 12}, MapEventSource::Controller);
    // The same two buildings at the same zoom 12 were zoomed into above. With just the flag
    // changed they are listed, so the flag decides and not the layer of the records.
    w.state.tapMarker({a->key(), b->key()}, true);
    EXPECT_EQ(groups.count(), 3) << "areas only: always the list";
    EXPECT_EQ(groups.last().at(0).toStringList(), QStringList({a->key(), b->key()}));

    w.state.tapMarker({area1->key()}, false);
    EXPECT_EQ(records.count(), 1) << "a key that is not visible opens nothing";
}

// Markers are made from two sources: the rows of the last pass say which keys belong together, and
// the visible records supply names, flags and icons. The first half checks buildings, the second a
// project.
TEST(IntelligenceV3WorkspaceState, MarkersNameTheirRecordsAndSkipRowsThatAreNotVisible) {
    const auto tower = stateBuilding(1, 25.08, 55.14);
    const auto project = v3_fake::entity(
        R"({"id":"p1","name":"Creek Vista","lat":25.2,"lng":55.3,"developerLogo":"http://maps.zelto.ae/logo.png"})",
        IntelligenceV3Layer::projects);
    StateWorkspace w;
    w.showMap();
    w.deliver({tower, stateBuilding(2, 25.1, 55.2)});
    w.controller.select(tower);
    w.controller.toggleFavorite(tower);
    // Lets the wait run out so that pass 0 exists; answer(0) would throw before that.
    w.clock.advance(120ms);
    // Three rows go in: a single record, a group of two, and one whose key matches no record. Two
    // markers come out, in the order of the rows.
    Rows rows = stateRowsOf({tower});
    V3ClusterMarker group;
    group.keys = {tower->key(), QStringLiteral("buildings:b2")};
    rows.push_back(group);
    V3ClusterMarker gone;
    gone.keys = {QStringLiteral("buildings:missing")};
    rows.push_back(gone);
    w.answer(0, rows);
    const auto markers = w.state.markers();
    ASSERT_EQ(markers.size(), 2U) << "a row naming a record that is not visible is not drawn";
    EXPECT_EQ(markers[0].id, QStringLiteral("v3-map-marker:") + tower->key());
    EXPECT_EQ(markers[0].label, QStringLiteral("Tower 1 · Approved building point"));
    EXPECT_TRUE(markers[0].selected);
    EXPECT_TRUE(markers[0].saved);
    EXPECT_FALSE(markers[0].compared);
    EXPECT_EQ(markers[1].label, QStringLiteral("2 buildings · tap to explore"));
    EXPECT_EQ(markers[1].kindBadge, QStringLiteral("BUILDINGS"));
    // The group contains the tower that is both selected and saved, yet shows neither mark; here
    // those marks belong to the single pin.
    EXPECT_FALSE(markers[1].selected || markers[1].saved);

    StateWorkspace p;
    p.controller.setView(IntelligenceV3View::map);
    // The layer is chosen before showMap(), so the state finds the projects layer when it starts.
    [[maybe_unused]] auto switching = p.controller.setLayer(IntelligenceV3Layer::projects);
    p.showMap();
    p.deliver({project});
    p.clock.advance(120ms);
    ASSERT_FALSE(p.passes.held.empty());
    p.answer(p.passes.held.size() - 1, stateRowsOf({project}));
    const auto pins = p.state.markers();
    ASSERT_EQ(pins.size(), 1U);
    EXPECT_TRUE(pins[0].projectGlyph);
    EXPECT_FALSE(pins[0].glyphUri) << "an http logo gives the building icon";
    EXPECT_EQ(pins[0].label, QStringLiteral("Creek Vista · Published project location"));
}

// Sampling goes in rounds over the screen's cells. The first round takes the best record of each
// cell, a flagged one before a nearer one; later rounds fill the remaining places with the nearest
// records left.
TEST(IntelligenceV3WorkspaceState, SamplingSpreadsOverCellsAndPrefersFlaggedNearBuildings) {
    StateWorkspace w;
    w.showMap();
    // Thirty buildings inside one 90 px cell around the centre, the farthest one flagged.
    IntelligenceV3Entities crowd;
    // The view is 1000 by 700, so its centre is pixel (500, 350) and b0 sits on it. The offsets
    // run over (0,0), (1,1), (2,2), (3,0) and so on, and the distance grows with every i. The ids
    // are therefore also the order by distance, and b29 is the farthest.
    for (int i = 0; i < 30; ++i) {
        const LatLng at = w.camera.toLatLng({500.0 + i, 350.0 + (i % 3)}).value();
        crowd.push_back(stateBuilding(i, at.lat, at.lng, i == 29));
    }
    // 400 pixels right of the centre and 250 below it, so this building has a cell to itself and
    // is picked in the first round despite its distance.
    const LatLng far = w.camera.toLatLng({900, 600}).value();
    crowd.push_back(stateBuilding(99, far.lat, far.lng));
    // A record of another layer in the same batch, close to the map's middle. Every pick is
    // checked by id below, so it would be noticed if it were sampled.
    crowd.push_back(v3_fake::entity(R"({"id":"a9","name":"Area","lat":25.2,"lng":55.27})", IntelligenceV3Layer::areas));
    w.camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);  // no automatic fit: the camera stays
    w.deliver(crowd);
    w.state.scheduleInsights();
    w.clock.advance(249ms);
    EXPECT_TRUE(w.state.lastSample().empty()) << "250 ms of quiet first";
    w.clock.advance(1ms);
    const IntelligenceV3Entities& picks = w.state.lastSample();
    ASSERT_EQ(picks.size(), v3_workspace::kMaxSamples);
    EXPECT_EQ(picks[0]->serverId(), QStringLiteral("b29")) << "flagged first";
    EXPECT_EQ(picks[1]->serverId(), QStringLiteral("b99")) << "the first pass takes one per cell";
    for (std::size_t i = 2; i < picks.size(); ++i) {
        // Two places are taken by the first round, so pick 2 is b0, pick 3 is b1, and so on up to
        // the limit.
        EXPECT_EQ(picks[i]->serverId(), QStringLiteral("b%1").arg(i - 2)) << "then the nearest in order";
    }
}

// A drag is many camera events a frame apart: the catalogue beside the map and the view's market figures
// wait until the camera rests, even when a batch arrives mid-drag, and then come once, for the last view.
TEST(IntelligenceV3WorkspaceState, ADragRebuildsTheListAndFetchesTheViewOnlyOnceTheCameraRests) {
    StateWorkspace w;
    w.showMap();
    const LatLng start = v3_workspace::kDefaultCenter;
    const LatLng east{start.lat, start.lng + 2.2};  // a view away at the default zoom
    const IntelligenceV3Entities first = {stateBuilding(1, start.lat, start.lng), stateBuilding(2, east.lat, east.lng)};
    w.camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);  // no automatic fit
    w.deliver(first);
    // Long enough for the camera's rest, the sampling and the wait before the figures to pass one
    // after another.
    w.clock.advance(1s);
    ASSERT_EQ(w.source->categoryIds, QStringList{QStringLiteral("b1")}) << "the first view's figures";
    const int revision = w.state.listRevision();
    QSignalSpy redrawn(&w.state, &IntelligenceV3WorkspaceState::changed);

    constexpr int kSteps = 125;  // two seconds at one event a frame
    for (int step = 1; step <= kSteps; ++step) {
        // Events come 16 ms apart, well inside the 120 ms of quiet that count as rest, so the
        // camera counts as moving through all 125 steps.
        w.clock.advance(16ms);
        const double t = static_cast<double>(step) / kSteps;
        w.camera.moveTo({{start.lat, start.lng + (east.lng - start.lng) * t}, v3_workspace::kDefaultZoom},
                        MapEventSource::Gesture);
        // At step 62, about one second into the drag, a third building arrives close to the
        // second. Its record is taken at once, while the list and the figures still have to wait.
        if (step == kSteps / 2) {
            w.deliver({first[0], first[1], stateBuilding(3, east.lat + 0.01, east.lng)});
        }
        ASSERT_TRUE(w.state.cameraMoving());
        ASSERT_EQ(w.state.listRevision(), revision) << "no list rebuilt at step " << step;
        ASSERT_EQ(w.source->categoryIds.size() + w.source->compares.size(), 1U) << "no figures fetched at step " << step;
    }
    EXPECT_EQ(w.state.byKey().size(), 3U) << "the batch itself was taken";
    // Redraws during the drag are allowed and their number is not fixed, so the rest is checked as
    // one more than this count.
    const qsizetype redrawsDuringDrag = redrawn.count();
    w.camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
    w.clock.advance(119ms);
    EXPECT_EQ(w.state.listRevision(), revision);
    w.clock.advance(1ms);
    EXPECT_FALSE(w.state.cameraMoving());
    EXPECT_EQ(w.state.listRevision(), revision + 1) << "one rebuild once the camera rests";
    EXPECT_EQ(redrawn.count(), redrawsDuringDrag + 1);
    w.clock.advance(2s);
    EXPECT_EQ(w.state.listRevision(), revision + 1);
    EXPECT_EQ(w.source->categoryIds.size(), 1) << "nothing more for the first view";
    // The rested view holds b2 and b3, so one comparison naming both is sent and the category
    // requests stay at one.
    ASSERT_EQ(w.source->compareBodies.size(), 1U) << "the rested view's figures, once";
    const std::string asked = boost::json::serialize(w.source->compareBodies[0]);
    EXPECT_NE(asked.find("\"b2\""), std::string::npos) << asked;
    EXPECT_NE(asked.find("\"b3\""), std::string::npos) << asked;

    // A sample asked for while the camera still moves (its timer late behind a long frame) waits for the rest.
    w.camera.moveTo({start, v3_workspace::kDefaultZoom}, MapEventSource::Gesture);
    // Called directly, the way a late timer would. The sample must stay b2 and b3, because one
    // taken now would describe a view that is still passing by.
    w.state.sampleInsights();
    ASSERT_EQ(w.state.lastSample().size(), 2U) << "still the view before";
    w.clock.advance(120ms);
    ASSERT_EQ(w.state.lastSample().size(), 1U);
    EXPECT_EQ(w.state.lastSample()[0]->serverId(), QStringLiteral("b1")) << "taken at the rest, for the view there";

    // Dragged on within the figures' 350 ms wait: the view left asks for nothing; the next rest's view does.
    const qsizetype categoriesBefore = w.source->categoryIds.size();
    const std::size_t comparesBefore = w.source->compareBodies.size();
    w.clock.advance(100ms);
    // 100 ms of the 350 ms wait are gone, and this drag lasts 60 × 16 = 960 ms. A request that was
    // not called off would go out during the loop and show in the first check after it.
    for (int step = 1; step <= 60; ++step) {
        w.camera.moveTo({{start.lat, start.lng + (east.lng - start.lng) * step / 60.0}, v3_workspace::kDefaultZoom},
                        MapEventSource::Gesture);
        w.clock.advance(16ms);
    }
    EXPECT_EQ(w.source->categoryIds.size(), categoriesBefore) << "no figures for the view dragged away from";
    w.clock.advance(2s);
    EXPECT_EQ(w.source->categoryIds.size(), categoriesBefore);
    EXPECT_EQ(w.source->compareBodies.size(), comparesBefore + 1) << "the rested view's figures";
}

// Typing waits 180 ms after the last key, while clearing acts immediately and must also call off
// whatever is still waiting.
TEST(IntelligenceV3WorkspaceState, SearchTypingAppliesOnceAfterTheLastKeyAndClearingAtOnce) {
    StateWorkspace w;
    w.showMap();
    w.deliver(kStateTwo);  // not complete: the directory is searched too
    w.state.searchEdited(QStringLiteral("m"));
    w.clock.advance(60ms);
    w.state.searchEdited(QStringLiteral("ma"));
    w.clock.advance(60ms);
    w.state.searchEdited(QStringLiteral("mar"));
    // The keys came 60 ms apart, so 299 ms have passed since the first one and nothing was
    // applied: each key begins the wait anew.
    w.clock.advance(179ms);
    EXPECT_TRUE(w.controller.searchText().isEmpty());
    w.clock.advance(1ms);
    EXPECT_EQ(w.controller.searchText(), QStringLiteral("mar"));
    ASSERT_EQ(w.source->searches.size(), 1U) << "one search for the three letters";
    EXPECT_EQ(w.source->searches[0]->query, QStringLiteral("mar"));

    w.state.searchEdited(QStringLiteral("mari"));
    w.state.clearSearch();
    EXPECT_TRUE(w.controller.searchText().isEmpty()) << "cleared at once";
    // Far beyond the 180 ms wait, so a "mari" still pending would have been applied by now.
    w.clock.advance(500ms);
    EXPECT_TRUE(w.controller.searchText().isEmpty()) << "the pending search was cancelled";

    // Escape: close the search (keeping its text), then show the header, then go back.
    QSignalSpy back(&w.state, &IntelligenceV3WorkspaceState::backRequested);
    w.state.searchEdited(QStringLiteral("bay"));
    w.state.openSearch();
    // Hides the header while the search is open, so two things are there to undo. Each Escape
    // undoes one of them, and the third, finding nothing left, goes back.
    w.camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
    w.state.escape();
    EXPECT_FALSE(w.state.searchOpen());
    EXPECT_EQ(w.state.searchFieldText(), QStringLiteral("bay"));
    EXPECT_TRUE(w.state.chromeHidden());
    w.state.escape();
    EXPECT_FALSE(w.state.chromeHidden());
    EXPECT_EQ(back.count(), 0);
    w.state.escape();
    EXPECT_EQ(back.count(), 1);
}

// One workspace runs through several rules in turn, and later steps build on the view and layer
// that earlier ones left.
TEST(IntelligenceV3WorkspaceState, ViewsKeepTheCameraAndTheirEntryPointsFollowTheRules) {
    StateWorkspace w;
    w.showMap();
    w.camera.moveTo({{25.1, 55.1}, 13}, MapEventSource::Gesture);
    // The camera is detached before the view changes, so the centre and zoom read below come from
    // what the state itself remembers and not from a camera.
    w.state.attachCamera(nullptr);
    w.state.selectView(IntelligenceV3View::grid);
    EXPECT_EQ(w.controller.view(), IntelligenceV3View::grid);
    EXPECT_FALSE(w.state.mapIsReady());
    EXPECT_EQ(w.state.center(), (LatLng{25.1, 55.1})) << "the map starts again where it was";
    EXPECT_DOUBLE_EQ(w.state.cameraZoom(), 13);
    QSignalSpy changed(&w.controller, &IntelligenceV3Controller::changed);
    w.state.selectView(IntelligenceV3View::grid);
    EXPECT_EQ(changed.count(), 0) << "the selected view again does nothing";

    // Market layers from the grid of the projects layer: the map and the buildings layer first.
    [[maybe_unused]] auto projects = w.controller.setLayer(IntelligenceV3Layer::projects);
    QSignalSpy market(&w.state, &IntelligenceV3WorkspaceState::marketLayersSheetRequested);
    w.state.marketLayers();
    EXPECT_EQ(w.controller.view(), IntelligenceV3View::map);
    EXPECT_EQ(w.controller.layer(), IntelligenceV3Layer::buildings);
    EXPECT_EQ(market.count(), 1);

    // The comparison: projects open the source comparison tool, anything else the compare sheet.
    QSignalSpy tools(&w.state, &IntelligenceV3WorkspaceState::toolsSheetRequested);
    QSignalSpy compareSheet(&w.state, &IntelligenceV3WorkspaceState::compareSheetRequested);
    // Nothing has been compared yet, so there are no projects that could lead to the tool.
    w.state.compare();
    EXPECT_EQ(compareSheet.count(), 1) << "an empty comparison opens the compare sheet";
    const auto p1 = v3_fake::entity(R"({"id":"p1","name":"One","lat":25.1,"lng":55.1})", IntelligenceV3Layer::projects);
    const auto p2 = v3_fake::entity(R"({"id":"p2","name":"Two","lat":25.2,"lng":55.2})", IntelligenceV3Layer::projects);
    // The layer is buildings at this point, after marketLayers() switched to it. The comparison
    // tool is chosen by the projects being compared, not by the layer on screen.
    ASSERT_TRUE(w.controller.toggleComparison(p1));
    ASSERT_TRUE(w.controller.toggleComparison(p2));
    w.state.openSearch();
    w.state.compare();
    ASSERT_EQ(tools.count(), 1);
    // The signal carries an optional tool, and an empty optional does not equal a tool, so this
    // also proves that one was named.
    EXPECT_EQ(tools.last().at(0).value<std::optional<V3Tool>>(), V3Tool::sourceCompare);
    EXPECT_FALSE(w.state.searchOpen()) << "opening the tools closes the search";

    // A layer chosen in the tools sheet from the saved view lands in the grid.
    w.controller.setView(IntelligenceV3View::saved);
    w.state.layerFromTools(IntelligenceV3Layer::areas);
    EXPECT_EQ(w.controller.view(), IntelligenceV3View::grid);
    EXPECT_EQ(w.controller.layer(), IntelligenceV3Layer::areas);
}

// The ready filter is applied in two ways: after the load when the layer has to change first, and
// within the call when the projects layer is already shown.
TEST(IntelligenceV3WorkspaceState, OffPlanSetsTheReadyFilterOnceTheProjectsLayerHasLoaded) {
    StateWorkspace w;
    w.showMap();
    w.deliver(kStateTwo, true);
    w.source->streams.back()->finish();
    IntelligenceV3Filters filters;
    // An area filter to start from, so the test can see that it is dropped at the layer change and
    // does not return beside the ready filter.
    filters.area = QStringLiteral("Marina");
    w.controller.setFilters(filters);
    // The task is not awaited: it stays suspended until the projects stream ends, which lets the
    // test look at the state in between.
    [[maybe_unused]] auto chip = w.state.offPlan();
    EXPECT_EQ(w.controller.layer(), IntelligenceV3Layer::projects);
    EXPECT_EQ(w.controller.filters().count(), 0) << "unfiltered while the projects load";
    // An empty batch is enough. The filter follows the end of the load, not the arrival of
    // projects.
    w.deliver({}, true);
    w.source->streams.back()->finish();
    EXPECT_TRUE(v3OffPlanSelected(w.controller.layer(), w.controller.filters()));
    EXPECT_TRUE(w.controller.filters().area.isEmpty()) << "the ready filter alone";

    w.controller.setFilters(filters);
    // No stream is delivered or finished after this call, so the filter has to be in place when it
    // returns. It also replaces the area filter set just before.
    [[maybe_unused]] auto again = w.state.offPlan();
    EXPECT_TRUE(v3OffPlanSelected(w.controller.layer(), w.controller.filters())) << "at once on the projects layer";
}

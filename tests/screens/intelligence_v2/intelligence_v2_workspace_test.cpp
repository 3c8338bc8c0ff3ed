// The second-generation intelligence workspace's screen state and header on a manual clock over a driven
// catalogue: start (load once, none over a living batch), the search delay and clear, the automatic-fit
// bookkeeping on layer changes and refreshes, stale cluster passes, the view tabs, Escape, the divider,
// a loss of access, and the header's narrow form, badge and buttons.
#include "screens/intelligence_v2/intelligence_v2_cluster_list.h"
#include "screens/intelligence_v2/intelligence_v2_header.h"
#include "screens/intelligence_v2/intelligence_v2_status_strip.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"

#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/virtual_list.h"
#include "kivo/overlays/overlay_search_field.h"
#include "ui/presentation/design_context.h"

#include "support/intelligence_v2_driven_source.h"
#include "support/manual_clock.h"

#include "networks/single_flight.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Members are built top to bottom, so the manual clock is in force before the controller and the
// state exist, and the state is destroyed before the controller it refers to. The access callback
// reads the flag at the moment of each call, so a test can take the right away halfway by setting
// readable to false.
struct V2Screen {
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    std::shared_ptr<DrivenV2Source> source = std::make_shared<DrivenV2Source>();
    IntelligenceV2Controller controller{source};
    bool readable = true;
    IntelligenceV2WorkspaceState state{controller, [this] { return readable; }};

    // A failed assertion here leaves this helper, not the calling test. The sink must accept the
    // batch by returning true. Passing complete as true marks the batch but does not end the
    // stream; finish does that.
    void deliver(std::size_t stream, std::vector<IntelligenceV2EntityPtr> rows, bool complete) {
        ASSERT_LT(stream, source->streams.size());
        ASSERT_TRUE(source->streams[stream]->sink(v2BatchOf(std::move(rows), complete)));
    }
    // The end is resolved first and the event queue run after it, so that follow-up work posted by
    // the resolution is done before the test looks. A stream that was never opened makes at()
    // throw.
    void finish(std::size_t stream) {
        source->streams.at(stream)->end->resolve(std::monostate{});
        QCoreApplication::processEvents();
    }
};

TEST(IntelligenceV2WorkspaceState, StartsOnceAndShowsALivingBatchWithoutLoading) {
    V2Screen s;
    // The search is set on the controller before the state starts, so the field text checked below
    // can come from nowhere but the controller.
    s.controller.setSearch(QStringLiteral("t"));
    s.state.start();
    EXPECT_EQ(s.state.searchFieldText(), QStringLiteral("t"));
    ASSERT_EQ(s.source->streams.size(), 1U);
    s.deliver(0, v2Rows(0, 3), true);
    s.finish(0);
    EXPECT_EQ(s.state.byKey().size(), 3);
    // The first state is let go before a second one is put on the same controller, as when a
    // screen is closed and opened again over records that stayed loaded.
    s.state.dispose();

    IntelligenceV2WorkspaceState again(s.controller, [] { return true; });
    again.start();
    EXPECT_EQ(s.source->streams.size(), 1U) << "the batch already there is shown";
    EXPECT_EQ(again.byKey().size(), 3);

    V2Screen denied;
    // The right has to be gone before start, since start is where the check is made that keeps the
    // source from being asked for a stream.
    denied.readable = false;
    denied.state.start();
    EXPECT_TRUE(denied.source->streams.empty()) << "no load without the right";
}

TEST(IntelligenceV2WorkspaceState, TypingAppliesTheLastTextOnceAndClearIsImmediate) {
    V2Screen s;
    s.state.start();
    // The spy is attached after start, so the changes start makes are not in the count of one
    // expected below.
    QSignalSpy changes(&s.controller, &IntelligenceV2Controller::changed);
    // The second edit restarts the delay. With "j" at 0 ms and "jv" at 100 ms, the text is due at
    // 280 ms: at 279 ms the search is still empty, at 280 ms it is "jv". Had the first edit kept
    // its timer, "j" would have been applied at 180 ms.
    s.state.searchEdited(QStringLiteral("j"));
    s.clock.advance(100ms);
    s.state.searchEdited(QStringLiteral("jv"));
    s.clock.advance(179ms);
    EXPECT_TRUE(s.controller.search().isEmpty());
    s.clock.advance(1ms);
    EXPECT_EQ(s.controller.search(), QStringLiteral("jv"));
    EXPECT_EQ(changes.count(), 1);

    // An edit is left waiting so that clearing has a timer to cancel. The 500 ms that follow are
    // well past the 180 ms delay, so a surviving timer would bring "jvc" back.
    s.state.searchEdited(QStringLiteral("jvc"));
    s.state.clearSearch();
    EXPECT_TRUE(s.controller.search().isEmpty());
    EXPECT_FALSE(s.state.searchTimerPending());
    s.clock.advance(500ms);
    EXPECT_TRUE(s.controller.search().isEmpty()) << "the typed text was dropped";
}

TEST(IntelligenceV2WorkspaceState, RefreshAfterAnAutoFitLocksAndALayerChangeResets) {
    V2Screen s;
    s.state.start();
    s.deliver(0, v2Rows(0, 4), true);
    s.finish(0);
    // Four records are noted as fitted, then a camera move by the user. Neither note sets the lock
    // by itself; the refresh that follows does.
    s.state.noteAutoFit(4);
    s.state.noteUserMovedCamera();
    EXPECT_FALSE(s.state.autoFitLocked());

    s.state.checkForUpdates();
    ASSERT_EQ(s.source->streams.size(), 2U);
    EXPECT_TRUE(s.source->streams[1]->refresh);
    EXPECT_TRUE(s.state.autoFitLocked()) << "a refresh over shown records never refits";
    s.finish(1);

    // The result is kept in a named variable so that it lives to the end of the test. No events
    // are run before the checks, so the reset of the fit notes, including the count going from 4
    // to 0, has to happen within the call.
    [[maybe_unused]] auto switching = s.controller.setLayer(IntelligenceV2Layer::areas);
    EXPECT_EQ(s.state.fittedLayer(), IntelligenceV2Layer::areas);
    EXPECT_FALSE(s.state.autoFitDone());
    EXPECT_FALSE(s.state.userMovedCamera());
    EXPECT_FALSE(s.state.autoFitLocked());
    EXPECT_EQ(s.state.fittedCount(), 0U);
}

TEST(IntelligenceV2WorkspaceState, ViewTabsEscapeAndDivider) {
    V2Screen s;
    s.state.start();
    QSignalSpy views(&s.controller, &IntelligenceV2Controller::changed);
    s.state.selectView(IntelligenceV2View::map);
    EXPECT_EQ(views.count(), 0) << "the current tab does nothing";

    QSignalSpy blur(&s.state, &IntelligenceV2WorkspaceState::searchBlurRequested);
    QSignalSpy close(&s.state, &IntelligenceV2WorkspaceState::closeRequested);
    // Escape undoes one thing at a time. With true it asks the search field to let go of the focus
    // and leaves the chrome hidden; with false it brings hidden chrome back; a further press, with
    // nothing left to undo, asks to close.
    s.state.hideChrome();
    s.state.escape(true);
    EXPECT_EQ(blur.count(), 1);
    EXPECT_TRUE(s.state.chromeHidden());
    s.state.escape(false);
    EXPECT_FALSE(s.state.chromeHidden());
    EXPECT_EQ(close.count(), 0);
    s.state.escape(false);
    EXPECT_EQ(close.count(), 1);

    // The two widths pin the boundary: 899 is still the compact map and 900 is already the wide
    // one.
    EXPECT_EQ(s.state.layout(899), V2Layout::compactMap);
    EXPECT_EQ(s.state.layout(900), V2Layout::wideMap);
    // Dragging 400 to the left from a width of 390 would give 790, and the result stops at 620.
    // Mirrored, the same drag would give -10 and stops at 300. The stored width stays 620 even
    // where a 1000 wide window shows 500 of it.
    s.state.dragDivider(390, -400, false);
    EXPECT_EQ(s.state.catalogWidth(), 620);
    EXPECT_EQ(s.state.sidePanelWidth(1000), 500) << "at most half the window however far it was dragged";
    s.state.dragDivider(390, -400, true);
    EXPECT_EQ(s.state.catalogWidth(), 300) << "mirrored in a right-to-left row";
}

// Builds a record from JSON text. Id 1 becomes "p1" with the name "P1", and on the buildings layer
// its key is "buildings:p1", which the tests below use. Passing the same id again stands for the
// same record in a later batch.
IntelligenceV2EntityPtr v2Placed(int id, double lat, double lng) {
    return v2Row(R"({"id":"p)" + std::to_string(id) + R"(","name":"P)" + std::to_string(id) + R"(","lat":)" +
                 std::to_string(lat) + R"(,"lng":)" + std::to_string(lng) + "}");
}

// The camera belongs to this derived struct and is therefore destroyed before the state in the
// base, which is why the destructor has to dispose of the state first. The zoom runs from 0 to 19,
// and the view gets a size up front because fitting places depends on it.
struct V2MapScreen : V2Screen {
    MapCamera camera{CameraPosition{v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, 0, 19};
    V2MapScreen() { camera.setViewSize({1000, 700}); }
    // The state lets go of the camera before it goes, as the workspace's does before its map.
    ~V2MapScreen() { state.dispose(); }
    // Kept out of the constructor so that a test can act while the map is not yet ready, as the
    // zoom and fit button checks do.
    void show() {
        state.start();
        state.attachCamera(&camera);
        state.mapReady();
    }
};

TEST(IntelligenceV2WorkspaceCamera, FitsOncePerLayerAndNeverAgainAfterTheUser) {
    // This screen is never shown, so the mark on the camera comes from the button alone and not
    // from a fit that was carried out.
    V2MapScreen s;
    s.state.fitResults();
    EXPECT_TRUE(s.state.userMovedCamera()) << "the fit button marks the camera before the map is ready";
    V2MapScreen m;
    m.show();
    m.deliver(0, {v2Placed(1, 25.08, 55.14)}, false);
    // The test lets no time pass here; the work already due is run, and the fit is expected to be
    // part of it.
    m.clock.runDue();
    EXPECT_EQ(m.camera.position().zoom, v3_workspace::kSinglePointZoom) << "one location: zoom 16 on it";
    EXPECT_NEAR(m.camera.position().center.lat, 25.08, 1e-9);
    EXPECT_FALSE(m.state.chromeHidden()) << "the screen's own moves hide nothing";
    EXPECT_FALSE(m.state.userMovedCamera());

    // The place at 25.08, 55.14 comes again together with one at 25.2, 55.3, so both need a wider
    // view than the single-point zoom. The second fit is still allowed because the user has not
    // moved the camera.
    m.deliver(0, {v2Placed(1, 25.08, 55.14), v2Placed(2, 25.2, 55.3)}, true);
    m.finish(0);
    m.clock.runDue();
    EXPECT_LT(m.camera.position().zoom, v3_workspace::kSinglePointZoom) << "the finished load fits again";
    const CameraPosition fitted = m.camera.position();
    m.controller.setSearch(QStringLiteral("p"));
    m.clock.runDue();
    EXPECT_EQ(m.camera.position().zoom, fitted.zoom) << "a search keeps the batch count: no refit";

    // The gesture source is what tells a user's move from the screen's own. Its start hides the
    // chrome and marks the camera as moved; its end starts an 850 ms wait, so the chrome is still
    // hidden at 849 ms and back one millisecond later.
    m.camera.moveTo({fitted.center, 12}, MapEventSource::Gesture, MapEventKind::MoveStart);
    EXPECT_TRUE(m.state.chromeHidden());
    EXPECT_TRUE(m.state.userMovedCamera());
    m.camera.moveTo({fitted.center, 12}, MapEventSource::Gesture, MapEventKind::MoveEnd);
    m.clock.advance(849ms);
    EXPECT_TRUE(m.state.chromeHidden());
    m.clock.advance(1ms);
    EXPECT_FALSE(m.state.chromeHidden());
    EXPECT_EQ(m.state.cameraZoom(), 12);
}

TEST(IntelligenceV2WorkspaceCamera, ZoomClampsAndEmptyFitsGoHome) {
    V2MapScreen m;
    m.state.zoom(1);
    EXPECT_EQ(m.camera.position().zoom, v3_workspace::kDefaultZoom) << "nothing before the map is ready";
    m.show();
    // Both ends of the range are tried with a step that would leave it: 19 + 1 stays at 19, and
    // 0.4 - 1 = -0.6 becomes 0.
    m.camera.moveTo({v3_workspace::kDefaultCenter, 19}, MapEventSource::Controller);
    m.state.zoom(1);
    EXPECT_EQ(m.camera.position().zoom, 19);
    m.camera.moveTo({v3_workspace::kDefaultCenter, 0.4}, MapEventSource::Controller);
    m.state.zoom(-1);
    EXPECT_EQ(m.camera.position().zoom, 0);
    m.state.fit();
    EXPECT_EQ(m.camera.position().zoom, v3_workspace::kDefaultZoom) << "no location: the default camera";

    // The header gives way to a sheet at an extent of 0.4 and is back at 0.3. The turning point
    // lies somewhere between the two and is not pinned here.
    m.state.setSheetExtent(0.4);
    EXPECT_FALSE(m.state.headerShown());
    m.state.setSheetExtent(0.3);
    EXPECT_TRUE(m.state.headerShown());
    m.readable = false;
    m.state.chooseBasemap(V3Basemap::dark);
    EXPECT_EQ(m.state.basemap(), V3Basemap::street) << "a revoked screen keeps its style";
}

using V2Rows = std::vector<V2ClusterMarker>;

// The outcome is taken by value so that the suspended coroutine holds its own share of it. A
// reference could be left dangling, since the pass goes on waiting after the runner has returned.
QCoro::Task<V2Rows> v2HeldPass(std::shared_ptr<SharedOutcome<V2Rows>> outcome) {
    co_return co_await SharedOutcome<V2Rows>::wait(outcome);
}

// A map screen whose cluster passes wait until the test answers them.
struct V2ClusterScreen : V2MapScreen {
    // Both lists grow together in the runner, so held[i] answers the pass that was started with
    // inputs[i], and the size of held is the number of passes started so far.
    std::vector<std::shared_ptr<SharedOutcome<V2Rows>>> held;
    std::vector<V2ClusterInput> inputs;
    V2ClusterScreen() {
        // Set in the constructor, before show can start the first pass, so that no pass goes past
        // the test.
        state.setClusterRunner([this](V2ClusterInput input) {
            inputs.push_back(std::move(input));
            held.push_back(std::make_shared<SharedOutcome<V2Rows>>());
            return v2HeldPass(held.back());
        });
    }
};

// Each row sits at the same point with the same signal, so a test tells rows apart by their keys.
// Whether a row is drawn depends on those keys naming visible records.
V2ClusterMarker v2Cluster(QStringList keys, bool areaOnly = false, bool mixed = false) {
    V2ClusterMarker row;
    row.lat = 25.1;
    row.lng = 55.1;
    row.keys = std::move(keys);
    row.signal = QStringLiteral("stable");
    row.areaOnly = areaOnly;
    row.mixed = mixed;
    return row;
}

TEST(IntelligenceV2WorkspaceMarkers, PassesWaitForTheCameraToSettleAndStaleOnesPublishNothing) {
    V2ClusterScreen m;
    m.show();
    // The first pass starts after the 120 ms of quiet and is deliberately left unanswered, so that
    // the pan below overtakes it.
    m.clock.advance(120ms);
    ASSERT_EQ(m.held.size(), 1U);
    EXPECT_FALSE(m.inputs[0].mergeOverlaps) << "the grid cells as they are";
    m.camera.moveTo({v3_workspace::kDefaultCenter, 11}, MapEventSource::Gesture, MapEventKind::Move);
    m.clock.advance(100ms);
    // The second move restarts the wait. The moves fall at 120 and 220 ms, so the quiet ends at
    // 340 ms. At 339 ms nothing is due yet; at 340 ms a pass is due but has to wait, because the
    // first one is still out.
    m.camera.moveTo({v3_workspace::kDefaultCenter, 11.5}, MapEventSource::Gesture, MapEventKind::Move);
    m.clock.advance(119ms);
    EXPECT_EQ(m.held.size(), 1U) << "panning folds into one pass after 120 ms of quiet";
    m.clock.advance(1ms);
    EXPECT_EQ(m.held.size(), 1U) << "one pass at a time";
    // Answering the old pass does two things with no time or events in between: its row is
    // dropped, and the waiting pass starts. That pass carries zoom 11.5, the camera's last
    // position, and not the 11 passed on the way.
    m.held[0]->resolve(V2Rows{v2Cluster({QStringLiteral("x")})});
    EXPECT_TRUE(m.state.clusters().empty()) << "the pass was overtaken by the pan";
    ASSERT_EQ(m.held.size(), 2U) << "and one more follows it at once";
    EXPECT_EQ(m.inputs[1].zoom, 11.5);

    // The records arrive while the second pass is out and set off a 120 ms wait of their own. The
    // answer to that pass therefore starts nothing at once, and the third pass comes when the wait
    // is over.
    m.deliver(0, {v2Placed(1, 25.1, 55.1), v2Placed(2, 25.1, 55.1), v2Placed(3, 25.3, 55.4)}, false);
    m.held[1]->resolve(V2Rows{});
    EXPECT_EQ(m.held.size(), 2U) << "the new records' delayed pass is pending";
    m.clock.advance(120ms);
    ASSERT_EQ(m.held.size(), 3U);
    // Both rows are kept as clusters, but the second names a key that no delivered record has, so
    // one marker is left. Its id is made from the first key of its row, and its tooltip counts the
    // two keys.
    m.held[2]->resolve(V2Rows{v2Cluster({QStringLiteral("buildings:p1"), QStringLiteral("buildings:p2")}),
                              v2Cluster({QStringLiteral("buildings:gone")})});
    ASSERT_EQ(m.state.clusters().size(), 2U);
    const auto markers = m.state.markers();
    ASSERT_EQ(markers.size(), 1U) << "a row naming a record that is not visible draws nothing";
    EXPECT_EQ(markers[0].id, QStringLiteral("v2-map-marker:buildings:p1"));
    EXPECT_EQ(markers[0].tooltip, QStringLiteral("2 records · Stable · "));
}

TEST(IntelligenceV2WorkspaceMarkers, TapsOpenARecordAListOrFitTheRecords) {
    V2ClusterScreen m;
    m.show();
    m.deliver(0, {v2Placed(1, 25.1, 55.1), v2Placed(2, 25.1, 55.1), v2Placed(3, 25.3, 55.4)}, false);
    QSignalSpy records(&m.state, &IntelligenceV2WorkspaceState::recordSheetRequested);
    QSignalSpy lists(&m.state, &IntelligenceV2WorkspaceState::clusterSheetRequested);
    const QString k1 = QStringLiteral("buildings:p1");
    const QString k2 = QStringLiteral("buildings:p2");
    const QString k3 = QStringLiteral("buildings:p3");
    ASSERT_TRUE(m.state.byKey().contains(k1));

    // Zoom 12 is below the 17 from which a list opens for records at different places, so the tap
    // on k1 and k3 further down has to fit the camera instead.
    m.camera.moveTo({v3_workspace::kDefaultCenter, 12}, MapEventSource::Controller);
    m.state.tapMarker({k1}, false);
    EXPECT_EQ(records.count(), 1);
    m.state.tapMarker({k1, k2}, false);
    EXPECT_EQ(lists.count(), 1) << "all at one point";
    // The two records lie at latitudes 25.1 and 25.3, so the fitted centre is expected near 25.2.
    // The list count stays at 1, and the fit counts as the user's move because it came from a tap.
    m.state.tapMarker({k1, k3}, false);
    EXPECT_EQ(lists.count(), 1);
    EXPECT_TRUE(m.state.userMovedCamera());
    EXPECT_NEAR(m.camera.position().center.lat, 25.2, 0.05) << "fitted to the two places";
    m.camera.moveTo({v3_workspace::kDefaultCenter, 17}, MapEventSource::Controller);
    m.state.tapMarker({k1, k3}, false);
    EXPECT_EQ(lists.count(), 2) << "from zoom 17 the list opens";
    EXPECT_EQ(m.state.recordsOf({k3, k1}).size(), 2U);

    // Nothing announces the flag; each call below finds it when it asks. The later delivery must
    // still be accepted by the sink, so it is the screen that drops its map work while the
    // controller goes on taking records.
    m.readable = false;
    m.state.tapMarker({k1}, false);
    EXPECT_EQ(records.count(), 1) << "nothing after a loss of access";
    EXPECT_TRUE(m.state.recordsOf({k1}).empty()) << "an open list empties itself";
    m.deliver(0, {v2Placed(4, 25.1, 55.1)}, false);
    EXPECT_TRUE(m.state.clusters().empty());
    EXPECT_FALSE(m.state.mapIsReady()) << "cluster work stops";
    m.state.checkForUpdates();
    EXPECT_EQ(m.source->streams.size(), 1U) << "no load without the right";
}

TEST(IntelligenceV2WorkspaceMarkers, TheListAtOnePlaceOpensARowAndEmptiesOnALossOfAccess) {
    V2MapScreen m;
    m.show();
    m.deliver(0, {v2Placed(1, 25.1, 55.1), v2Placed(2, 25.1, 55.1), v2Placed(3, 25.3, 55.4)}, false);
    const QString k1 = QStringLiteral("buildings:p1");
    const QString k2 = QStringLiteral("buildings:p2");
    // Both variables are captured by reference in the sheet's callbacks, so they are declared
    // before the sheet and outlive it.
    IntelligenceV2EntityPtr opened;
    int closed = 0;
    // The keys are handed over as k2, k1 while the rows come out with k1 first, which shows that
    // the order passed in does not decide. The sheet has no parent, so the unique_ptr owns it.
    std::unique_ptr<QWidget> sheet(v2_sheets::clusterList(
        m.state, {k2, k1}, [&opened](const IntelligenceV2EntityPtr& record) { opened = record; }, [&closed] { ++closed; },
        nullptr));
    auto* list = sheet->findChild<VirtualList*>(QStringLiteral("v2-cluster-list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cards()->rowCount(), 2);
    EXPECT_EQ(list->cards()->card(0).key, k1) << "in the controller's order";
    Q_EMIT list->opened(k2);
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->key(), k2);

    m.readable = false;
    // Changing the flag sends no signal, so a further batch is delivered to make the open list
    // look again; it then finds no records it may show.
    m.deliver(0, {v2Placed(1, 25.1, 55.1)}, false);
    EXPECT_EQ(list->cards()->rowCount(), 0);
}

// "ZELTO" stands in the medium title type at the heaviest weight over "Intelligence V2" in the small label
// type, both following a change of the text scale.
TEST(IntelligenceV2Header, TheTitleBlockTakesTheMediumTitleAndTheSmallLabelTypes) {
    V2Screen s;
    IntelligenceV2Header header(s.state, false);
    const auto* brand = header.findChild<QLabel*>(QStringLiteral("v2-brand"));
    const auto* sub = header.findChild<QLabel*>(QStringLiteral("v2-subtitle"));
    ASSERT_NE(brand, nullptr);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->text(), QStringLiteral("Intelligence V2"));
    // The theme is read anew on each call, so the second round compares with the types at the new
    // scale. The brand is checked property by property because its weight differs on purpose from
    // that of the title type.
    const auto expect = [&](const char* when) {
        const KivoTextTheme& text = design::theme().text;
        const QFont title = design::font(text.titleMedium);
        EXPECT_EQ(brand->font().pixelSize(), title.pixelSize()) << when;
        EXPECT_EQ(brand->font().pointSizeF(), title.pointSizeF()) << when;
        EXPECT_EQ(brand->font().weight(), QFont::Black) << when;
        EXPECT_EQ(sub->font(), design::font(text.labelSmall)) << when;
    };
    expect("at the start");
    ViewEnvironment big = DesignContext::instance().environment();
    // The design context is shared by the whole process, so the environment is saved here and put
    // back at the end; otherwise later tests would run with the larger text.
    const ViewEnvironment before = big;
    big.deviceTextScale = 1.4;
    DesignContext::instance().setEnvironment(big);
    QCoreApplication::processEvents();
    expect("after a change of the text scale");
    DesignContext::instance().setEnvironment(before);
}

TEST(IntelligenceV2Header, NarrowFormBadgeButtonsAndTabs) {
    V2Screen s;
    s.state.start();
    IntelligenceV2Header header(s.state, false);
    header.resize(600, 200);
    // A child of a widget that is not shown reports itself as not visible, so the header must be
    // shown before the visibility checks mean anything.
    header.show();
    EXPECT_FALSE(header.backButton()->isVisible());
    EXPECT_TRUE(header.titleBlock()->isVisible());
    EXPECT_EQ(header.controlSize(), 50);
    EXPECT_FALSE(header.updatesButton()->isEnabled()) << "disabled while loading";

    ViewEnvironment big = DesignContext::instance().environment();
    const ViewEnvironment before = big;
    big.deviceTextScale = 1.0;
    // The device scale is an input and the resulting text scale may differ from it, so it is
    // raised in steps of 0.05 until the result reaches at least 1.7.
    while (DesignContext::instance().textScale() < 1.7) {
        big.deviceTextScale += 0.05;
        DesignContext::instance().setEnvironment(big);
    }
    // Qt limits a resize to the maximum size, so the maximum is set well above the widths tried
    // next. With large text the title block goes at 439 and is there at 440.
    header.setMaximumWidth(2000);
    header.resize(439, 200);
    EXPECT_FALSE(header.titleBlock()->isVisible());
    header.resize(440, 200);
    EXPECT_TRUE(header.titleBlock()->isVisible());
    header.resize(370, 200);
    EXPECT_EQ(header.controlSize(), 48);
    DesignContext::instance().setEnvironment(before);

    s.deliver(0, v2Rows(0, 2), true);
    s.finish(0);
    // Two filters are set, the area and the located-only switch, and the badge counts each of them
    // once.
    IntelligenceV2Filters filters;
    filters.area = QStringLiteral("Marina");
    filters.onlyLocated = true;
    s.controller.setFilters(filters);
    header.refresh();
    EXPECT_EQ(header.filtersButton()->badgeText(), QStringLiteral("2"));
    ASSERT_TRUE(header.updatesButton()->isEnabled());
    Q_EMIT header.updatesButton()->tapped();
    EXPECT_EQ(s.source->streams.size(), 2U);

    // Real key presses go through the line edit, so this covers the way from the field to the
    // controller, including the 180 ms delay.
    QTest::keyClicks(header.searchField()->lineEdit(), QStringLiteral("jvc"));
    s.clock.advance(180ms);
    EXPECT_EQ(s.controller.search(), QStringLiteral("jvc"));

    header.setCompact(true);
    EXPECT_TRUE(header.backButton()->isVisible());
    QSignalSpy close(&s.state, &IntelligenceV2WorkspaceState::closeRequested);
    Q_EMIT header.backButton()->tapped();
    EXPECT_EQ(close.count(), 1);

    ASSERT_EQ(header.viewTabs()->tabControls().size(), 4);
    Q_EMIT header.viewTabs()->tabControls().at(3)->tapped();
    EXPECT_EQ(s.controller.view(), IntelligenceV2View::saved);
}

TEST(IntelligenceV2StatusStrip, TellsLoadingProgressAndRetriesAfterAProblem) {
    V2Screen s;
    // The strip does not load by itself; its button runs the callback given here. The test calls
    // refresh after each change before reading the texts.
    IntelligenceV2StatusStrip strip(s.controller, [&s] { s.state.checkForUpdates(); });
    EXPECT_FALSE(strip.strip().shown) << "nothing loading, nothing loaded: absent";
    s.state.start();
    strip.refresh();
    EXPECT_EQ(strip.messageLabel()->text(), QStringLiteral("Loading map data…"));
    EXPECT_FALSE(strip.updateButton()->isEnabled());
    s.deliver(0, v2Rows(0, 3), true);
    s.finish(0);
    strip.refresh();
    EXPECT_EQ(strip.messageLabel()->text(), QStringLiteral("3 records loaded"));
    EXPECT_EQ(strip.updateButton()->toolTip(), QStringLiteral("Check for updates"));

    Q_EMIT strip.updateButton()->tapped();
    ASSERT_EQ(s.source->streams.size(), 2U);
    strip.refresh();
    EXPECT_EQ(strip.messageLabel()->text(), QStringLiteral("Checking for updates · 3 records loaded"));
    // The refresh ends with an error after the first load had finished, so its three records stay
    // and are named as kept. The button that checked for updates now offers a retry and is enabled
    // again.
    s.source->streams[1]->end->fail(std::make_exception_ptr(IntelligenceApiFailure(QStringLiteral("down"))));
    QCoreApplication::processEvents();
    strip.refresh();
    EXPECT_EQ(strip.messageLabel()->text(), QStringLiteral("Some data could not be loaded · 3 records kept"));
    EXPECT_EQ(strip.updateButton()->toolTip(), QStringLiteral("Retry"));
    EXPECT_TRUE(strip.updateButton()->isEnabled());
}

}  // namespace

// The third-generation map page's rules: camera guard and zoom steps, radius, marker sizes, labels and
// prices, phone sheet snap points, desktop panel widths, coverage line, chrome timers.
#include "screens/maps_v3/maps_v3_chrome.h"
#include "screens/maps_v3/maps_v3_map_rules.h"
#include "screens/maps_v3/maps_v3_marker_look.h"
#include "support/manual_clock.h"
#include "utils/geo/maps_v3_camera_constraint.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <limits>

using namespace maps_v3_map;
using namespace std::chrono_literals;

// Checks the rules that turn widths, zooms, counts and prices into sizes, texts and yes-or-no
// answers, chiefly with inputs on both sides of a threshold. The camera test also sets the guard
// into a real MapCamera, and the pill test lays markers out together, where the answer for one
// depends on the others. The chrome tests install a manual clock before they build the chrome, so
// its timers move on when the test advances time.
TEST(MapsV3MapRules, ZoomStepsStayWithinTwoAndNineteen) {
    EXPECT_DOUBLE_EQ(zoomStep(2.4, -1), 2.0);
    EXPECT_DOUBLE_EQ(zoomStep(18.5, 1), 19.0);
    EXPECT_DOUBLE_EQ(zoomStep(10.5, 1), 11.5);
    // A tap on a group goes two levels deeper, up to 19: 12.5 becomes 14.5, while 18 would be 20
    // and stops at 19.
    EXPECT_DOUBLE_EQ(groupTapZoom(18), 19);
    EXPECT_DOUBLE_EQ(groupTapZoom(19), 19);
    EXPECT_DOUBLE_EQ(groupTapZoom(12.5), 14.5);
}

// An empty result means the camera is refused. NaN needs its own check, as it compares false with
// every bound and so gets past tests such as zoom < minimum.
TEST(MapsV3MapRules, CameraConstraintRefusesNonFiniteCameras) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(MapsV3CameraConstraint::constrain({{25.2, 55.3}, 10.5, 0}).has_value());
    EXPECT_FALSE(MapsV3CameraConstraint::constrain({{25.2, 55.3}, nan, 0}).has_value());
    EXPECT_FALSE(MapsV3CameraConstraint::constrain({{inf, 55.3}, 10, 0}).has_value());
    EXPECT_FALSE(MapsV3CameraConstraint::constrain({{25.2, 55.3}, 10, nan}).has_value());

    MapCamera camera({{25.2, 55.3}, 10.5, 0}, kMinZoom, kMaxZoom);
    camera.setViewSize({800, 600});
    camera.setConstraint(MapsV3CameraConstraint::hook());
    EXPECT_FALSE(camera.moveTo({{25.0, 55.0}, nan, 0}, MapEventSource::Gesture));
    EXPECT_DOUBLE_EQ(camera.position().zoom, 10.5);
    EXPECT_TRUE(camera.moveTo({{25.0, 55.0}, 12, 0}, MapEventSource::Gesture));
}

// Matching is case-sensitive, and an unknown or null name gives no style, so the caller has to
// choose one then.
TEST(MapsV3MapRules, StylesAreStoredByTheirExactName) {
    EXPECT_EQ(styleFromName(QStringLiteral("satellite")), MapsV3Style::Satellite);
    EXPECT_EQ(styleFromName(QStringLiteral("dark")), MapsV3Style::Dark);
    EXPECT_EQ(styleFromName(QStringLiteral("Satellite")), std::nullopt);
    EXPECT_EQ(styleFromName(QString()), std::nullopt);
    EXPECT_EQ(styleName(MapsV3Style::Dark), QStringLiteral("dark"));
}

TEST(MapsV3MapRules, RadiusCyclesBackToOff) {
    std::optional<int> radius;
    radius = nextRadius(radius);
    EXPECT_EQ(radius, 2);
    radius = nextRadius(radius);
    EXPECT_EQ(radius, 5);
    EXPECT_EQ(radiusTooltip(radius), QStringLiteral("Radius 5 km"));
    // Two steps from 5 reach off, so one more radius lies between: had 5 gone straight to off, the
    // second step would have started again at 2.
    radius = nextRadius(nextRadius(radius));
    EXPECT_EQ(radius, std::nullopt);
    EXPECT_EQ(radiusTooltip(radius), QStringLiteral("Radius off"));
    EXPECT_EQ(nextRadius(7), std::nullopt);
}

TEST(MapsV3MapRules, ControlSizesFollowTheMapWidth) {
    EXPECT_EQ(controlButtonSize(380), 52);
    EXPECT_EQ(controlButtonSize(379), 46);
    // 129 is 43% of 300; the same share of 1000 would be 430, so the width stops at 156.
    EXPECT_DOUBLE_EQ(shortcutStripWidth(300), 129);
    EXPECT_DOUBLE_EQ(shortcutStripWidth(1000), 156);
}

TEST(MapsV3MapRules, MarkerPricesRoundAtTheShownDecimals) {
    // The unit is picked before rounding: 999,999 is still under a million, so it is shown in
    // thousands and rounds up to 1000K, not 1.0M. Millions keep one decimal, thousands none: 1.26
    // million becomes 1.3M.
    const std::vector<std::pair<double, QString>> cases = {
        {1'260'000, "AED 1.3M"}, {850'000, "AED 850K"}, {999'999, "AED 1000K"}, {999, "AED 999"},
        {1'000, "AED 1K"},       {1'000'000, "AED 1.0M"}, {12'345'678, "AED 12.3M"}, {0, "AED 0"},
    };
    for (const auto& [aed, text] : cases) {
        EXPECT_EQ(markerPrice(aed), text) << aed;
    }
}

TEST(MapsV3MapRules, MarkerSizesAndLabelsByMembersAndPromotion) {
    struct Case {
        int members;
        std::optional<QString> name;
        int promoted;
        bool arabic;
        double width, height;
        QString label;
    };
    // A promotion makes a marker larger: a single project grows from 82 to 92 high, and the
    // promoted groups here are 54 across against 48 for the plain one. Arabic changes the word for
    // promoted while the rest stays English.
    const std::vector<Case> cases = {
        {1, QStringLiteral("Marina Vista"), 0, false, 112, 82, QStringLiteral("Marina Vista")},
        {1, QStringLiteral("Marina Vista"), 1, false, 112, 92, QStringLiteral("Marina Vista · 1 promoted")},
        {1, std::nullopt, 0, false, 112, 82, QStringLiteral("Project")},
        {3, std::nullopt, 1, false, 54, 54, QStringLiteral("3 projects · 1 promoted")},
        {12, std::nullopt, 0, false, 48, 48, QStringLiteral("12 projects")},
        {3, std::nullopt, 2, true, 54, 54, QStringLiteral("3 projects · 2 مروّج")},
    };
    for (const Case& c : cases) {
        const MarkerSpec spec = markerSpec(c.members, c.name, c.promoted, c.arabic);
        EXPECT_DOUBLE_EQ(spec.width, c.width) << c.label.toStdString();
        EXPECT_DOUBLE_EQ(spec.height, c.height) << c.label.toStdString();
        EXPECT_EQ(spec.accessibleName, c.label);
        EXPECT_EQ(spec.promoted, c.promoted > 0);
    }
}

// A price pill is drawn only where it covers no other marker, no shortcut column and no pill drawn
// before it; promoted projects claim their room first. Markers as (x, y, group, promoted).
// A project's badge shows the record's developer logo when it is a web address of the public media; with
// none (or a file or an asset path) it shows the building icon.
TEST(MapsV3MapRules, ProjectBadgeTakesTheRecordsDeveloperLogo) {
    MapsV3Cluster cluster;
    cluster.key = QStringLiteral("p1");
    cluster.ids = {QStringLiteral("p1")};
    // Builds the record through the JSON parser, so the logo rule is tested from the raw answer
    // on. A null logo leaves the key out; the text is joined in unescaped, so it must hold no
    // quotes.
    const auto withLogo = [](const char* logo) {
        const std::string extra = logo != nullptr ? std::string(R"(,"developerLogo":")") + logo + "\"" : std::string();
        return MapsV3Project::fromJson(
            boost::json::parse(R"({"id":"p1","name":"Marina Vista","developer":"Emaar Properties")" + extra + "}").as_object());
    };
    // A media path of the public maps service reads as its web address.
    const MapsV3Project logoed = withLogo("/media/developers/emaar.png");
    ASSERT_TRUE(logoed.developerLogo.has_value());
    EXPECT_TRUE(logoed.developerLogo->startsWith(QLatin1String("http")));
    EXPECT_EQ(maps_v3_markers::clusterMarker(cluster, logoed, 0, false).image, *logoed.developerLogo);
    EXPECT_EQ(maps_v3_markers::clusterMarker(cluster, logoed, 0, false).id, QStringLiteral("v3-project-marker-p1"));
    for (const char* logo : {static_cast<const char*>(nullptr), "assets/logos/emaar.png", "file:///tmp/emaar.png"}) {
        EXPECT_TRUE(maps_v3_markers::clusterMarker(cluster, withLogo(logo), 0, false).image.isEmpty())
            << (logo != nullptr ? logo : "no logo");
    }
    EXPECT_TRUE(maps_v3_markers::clusterMarker(cluster, std::nullopt, 0, false).image.isEmpty());
}

TEST(MapsV3MapRules, PricePillsStayClearOfOtherMarkersAndTheShortcuts) {
    struct Case {
        const char* what;
        std::vector<MarkerPlace> places;
        std::vector<QRectF> covers;
        std::vector<bool> shown;
    };
    // The other markers are placed against this one. Pills 100 apart collide and the earlier one
    // stays, unless the later is promoted; at 111 both fit. Results follow the input order, not
    // the order in which room was claimed, and a group's entry is false.
    const MarkerPlace a{QPointF(200, 200), false, false};
    const std::vector<Case> cases{
        {"apart", {a, {QPointF(400, 200), false, false}}, {}, {true, true}},
        {"side by side: the first keeps its pill", {a, {QPointF(300, 200), false, false}}, {}, {true, false}},
        {"pills 111 apart just clear", {a, {QPointF(311, 200), false, false}}, {}, {true, true}},
        {"a group under the pill", {a, {QPointF(200, 240), true, false}}, {}, {false, false}},
        {"a group beside the badge only", {a, {QPointF(260, 180), true, false}}, {}, {true, false}},
        {"a badge under another's pill", {a, {QPointF(200, 245), false, false}}, {}, {false, true}},
        {"promoted first whatever the order", {a, {QPointF(290, 200), false, true}}, {}, {false, true}},
        {"under the shortcuts", {a}, {QRectF(100, 220, 156, 120)}, {false}},
        {"beside the shortcuts", {a}, {QRectF(0, 220, 140, 120)}, {true}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(priceTagsShown(c.places, c.covers), c.shown) << c.what;
    }
    // Without its pill a marker keeps its badge where the whole marker draws it.
    for (const bool promoted : {false, true}) {
        const MarkerPlace place{QPointF(200, 200), false, promoted};
        // The anchor is the share of the height above the map point, so the top lies that far
        // above the centre. The badge must begin 1.5 below it, or it would jump when the pill
        // goes.
        const double top = place.centre.y() - taglessAnchor(promoted) * taglessHeight(promoted);
        EXPECT_DOUBLE_EQ(top + 1.5, badgeBox(place).top()) << promoted;
        EXPECT_GE(taglessHeight(promoted), badgeBox(place).height() + 6) << "the badge and its stem fit";
    }
}

TEST(MapsV3MapRules, PhoneSheetSnapPoints) {
    const SheetSizes normal = sheetSizes(700, 0, false);
    EXPECT_NEAR(normal.minimum, 0.16, 1e-9);
    EXPECT_NEAR(normal.initial, 0.16, 1e-9);
    ASSERT_EQ(normal.snaps.size(), 3U);
    EXPECT_NEAR(normal.snaps[0], 0.16, 1e-9);
    EXPECT_DOUBLE_EQ(normal.snaps[1], 0.5);
    EXPECT_DOUBLE_EQ(normal.snaps[2], 0.78);

    const SheetSizes compact = sheetSizes(400, 0, true);
    EXPECT_NEAR(compact.minimum, 0.33, 1e-9);
    ASSERT_EQ(compact.snaps.size(), 3U);
    EXPECT_NEAR(compact.snaps[0], 0.33, 1e-9);
    EXPECT_DOUBLE_EQ(compact.snaps[1], 0.6);
    EXPECT_DOUBLE_EQ(compact.snaps[2], 0.85);

    // A tiny area: the minimum reaches the maximum and the duplicates go.
    const SheetSizes tiny = sheetSizes(100, 0, false);
    EXPECT_DOUBLE_EQ(tiny.minimum, 0.78);
    EXPECT_EQ(tiny.snaps, std::vector<double>{0.78});
    // The inset is taken off first; a negative area counts as 1 pixel.
    EXPECT_DOUBLE_EQ(sheetSizes(50, 80, false).minimum, 0.78);

    EXPECT_TRUE(compactPhone(359, 1.0));
    EXPECT_TRUE(compactPhone(600, 1.5));
    EXPECT_FALSE(compactPhone(360, 1.4));
}

TEST(MapsV3MapRules, HeaderCompactsOnNarrowLargeTextWindows) {
    struct Case {
        double width;
        double scale;
        bool compact;
        int control;
    };
    // Compacting needs a narrow window and large text together: 439 at 1.7 compacts, 440 at 1.8
    // and 420 at 1.6 do not. The small control has a second cause: at 379 it is 44 even with
    // normal text.
    for (const Case& c : {Case{420, 1.8, true, 44}, Case{439, 1.7, true, 44}, Case{440, 1.8, false, 50},
                          Case{420, 1.6, false, 50}, Case{379, 1.0, false, 44}, Case{380, 1.0, false, 50}}) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.scale);
        EXPECT_EQ(compactHeader(c.width, c.scale), c.compact);
        EXPECT_EQ(headerControlSize(c.width, c.scale), c.control);
    }
}

TEST(MapsV3MapRules, DesktopPanelStaysBetweenItsBounds) {
    EXPECT_DOUBLE_EQ(panelShownWidth(390, 1200), 390);
    EXPECT_DOUBLE_EQ(panelShownWidth(620, 1000), 550);
    EXPECT_DOUBLE_EQ(panelShownWidth(620, 900), 495);
    EXPECT_DOUBLE_EQ(panelShownWidth(100, 900), 300);
    // The panel may take 55% of the window, so 900 allows 495. At 400 that share is 220, below the
    // least width, and 300 must win; limits applied in the other order would give 220.
    EXPECT_DOUBLE_EQ(panelShownWidth(620, 400), 300);
    // A negative drag widens: 390 minus -400 is 790, held at 620. The window width is not passed
    // here, so its share is left to panelShownWidth.
    EXPECT_DOUBLE_EQ(panelDragged(390, -400), 620);
    EXPECT_DOUBLE_EQ(panelDragged(390, 200), 300);
    EXPECT_DOUBLE_EQ(panelDragged(390, -10), 400);
}

TEST(MapsV3MapRules, CoverageLineCountsProjectsWithoutLocation) {
    EXPECT_EQ(coverageLabel(124, 124, false), QStringLiteral("Explore projects on map"));
    // The count is the total less those placed, 124 - 120 = 4; with none left over, even at zero
    // of zero, the plain text is used.
    EXPECT_EQ(coverageLabel(120, 124, false), QStringLiteral("120 on map · 4 without location"));
    EXPECT_EQ(coverageLabel(0, 0, false), QStringLiteral("Explore projects on map"));
    EXPECT_TRUE(hasMapLocation(90, -180));
    EXPECT_FALSE(hasMapLocation(90.1, 10));
    EXPECT_FALSE(hasMapLocation(std::nullopt, 10));
}

namespace {
MapEvent gesture(MapEventKind kind, MapEventSource source = MapEventSource::Gesture) {
    MapEvent event;
    event.kind = kind;
    event.source = source;
    return event;
}
}  // namespace

TEST(MapsV3MapChrome, HidesWhileTheUserMovesAndReturnsOnTheTestClock) {
    ManualClock clock;
    ScopedClockOverride scoped(clock);
    int changes = 0;
    MapsV3MapChrome chrome([&changes] { ++changes; });

    chrome.onMapEvent(gesture(MapEventKind::MoveStart));
    EXPECT_TRUE(chrome.hidden());
    clock.advance(1000ms);
    chrome.onMapEvent(gesture(MapEventKind::Move));  // restarts the 1,400 ms timer
    clock.advance(1399ms);
    EXPECT_TRUE(chrome.hidden());
    clock.advance(1ms);
    EXPECT_FALSE(chrome.hidden());
    // One change for hiding and one for returning: the Move in between found the chrome hidden
    // already and reports nothing.
    EXPECT_EQ(changes, 2);

    chrome.onMapEvent(gesture(MapEventKind::Wheel));
    chrome.onMapEvent(gesture(MapEventKind::MoveEnd));  // 850 ms after a move end
    clock.advance(849ms);
    EXPECT_TRUE(chrome.hidden());
    clock.advance(1ms);
    EXPECT_FALSE(chrome.hidden());

    chrome.onMapEvent(gesture(MapEventKind::Fling));
    chrome.show();  // "Show search and filters"
    EXPECT_FALSE(chrome.hidden());
    // Showing must also stop the timer the fling started, or it would still run with the chrome
    // back.
    EXPECT_FALSE(chrome.timerPending());
}

TEST(MapsV3MapChrome, ProgrammaticMovesNeverHideIt) {
    ManualClock clock;
    ScopedClockOverride scoped(clock);
    MapsV3MapChrome chrome([] {});
    for (MapEventSource source : {MapEventSource::Controller, MapEventSource::Fit, MapEventSource::SizeChange}) {
        chrome.onMapEvent(gesture(MapEventKind::MoveStart, source));
        chrome.onMapEvent(gesture(MapEventKind::Move, source));
    }
    EXPECT_FALSE(chrome.hidden());
    EXPECT_FALSE(chrome.timerPending());

    chrome.onMapEvent(gesture(MapEventKind::Move));
    chrome.dispose();
    // 5 s is well past the 1,400 ms after which the move's timer would have brought the chrome
    // back, so staying hidden shows that dispose stopped it.
    clock.advance(5s);
    EXPECT_TRUE(chrome.hidden());  // a disposed page's timer never fires
}

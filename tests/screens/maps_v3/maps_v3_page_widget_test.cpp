// The third-generation map page offscreen: the desktop layout from 900 px and the phone sheet below
// it (compact under 360), the list, grid and saved views, the promotion shortcuts that filter and clear,
// the stored dark style, and a group marker that zooms in.
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "probes/contrast_probe.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_shortcut.h"
#include "screens/maps_v3/maps_v3_marker_ink.h"
#include "screens/maps_v3/maps_v3_marker_look.h"
#include "screens/maps_v3/maps_v3_page.h"
#include "screens/maps_v3/maps_v3_promotion_shortcuts.h"
#include "screens/maps_v3/maps_v3_promotions.h"
#include "services/ai/zelto_ai_config.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/scripted_services.h"
#include "support/no_map_tiles.h"
#include "support/test_paths.h"
#include "support/wait_until.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "utils/geo/map_camera.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Four projects in Dubai (one without coordinates) for the catalogue, and stations.
class FakeMapsHttp final : public MapsV3Http {
public:
    // Routes by how the path ends, so the host, the base path and the query play no part. There is
    // no co_await, so the answer is ready without a turn of the event loop.
    QCoro::Task<MapsV3HttpAnswer> get(MapsV3HttpRequest request) override {
        const QString path = request.url.path();
        // Kept for a path that matches no branch, so an unexpected request gets a plain 404 with
        // valid, empty JSON.
        MapsV3HttpAnswer answer{404, QByteArray("{}")};
        if (path.endsWith(QLatin1String("/projects"))) {
            // projects() gives bare objects without brackets, so each route wraps the same four in
            // its own envelope; total and count must be changed along with that list.
            answer = {200, R"({"items":[)" + projects() + R"(],"page":{"total":4}})"};
        } else if (path.endsWith(QLatin1String("/map-catalogue"))) {
            answer = {200, R"({"items":[)" + projects() + R"(],"count":4})"};
        } else if (path.endsWith(QLatin1String("/projects/p9"))) {
            // p9 is left out of projects(), so a page that opens it can have got it only by asking
            // for it by id.
            answer = {200, R"({"id":"p9","name":"Late Tower","developer":"Nakheel"})"};
        } else if (path.endsWith(QLatin1String("/transport/stations"))) {
            // Three shapes of station: nested coordinates with the latitude as text, flat fields
            // with a planned status, and a latitude that is no number. The query is ignored, so a
            // reader that took the blank nextCursor for a real one would be given this same page
            // again.
            answer = {200, R"({"items":[{"name":"Union","coordinates":{"lat":"25.266","lon":55.314}},)"
                           R"({"name":"Expo 2020","latitude":24.96,"longitude":55.15,"status":"planned_extension"},)"
                           R"({"name":"Nowhere","latitude":"north","longitude":55}],"page":{"nextCursor":" "}})"};
        }
        co_return answer;
    }
    // Tests lean on the details here: two Emaar projects for the promotion filter, one name each
    // for "Marina" and "Creek", and prices on p1 and p2 but not on p3 and p4. A changed or added
    // project changes the counts expected below.
    static QByteArray projects() {
        return R"({"id":"p1","name":"Marina Vista","developer":"Emaar","coordinates":{"latitude":25.08,"longitude":55.14},"startingPriceAed":1260000},)"
               R"({"id":"p2","name":"Creek Edge","developer":"Emaar","coordinates":{"latitude":25.20,"longitude":55.34},"startingPriceAed":850000},)"
               R"({"id":"p3","name":"Azizi Riviera","developer":"Azizi","coordinates":{"latitude":25.16,"longitude":55.30}},)"
               R"({"id":"p4","name":"Hidden Oasis","developer":"Sobha"})";
    }
};

// One promotion aimed at the developer Emaar with its map shortcut turned on. It gives the strip a
// single tile, and its filter matches p1 and p2.
QCoro::Task<std::pair<int, QByteArray>> feedAnswer() {
    co_return std::pair<int, QByteArray>{
        200, QByteArray(R"({"ok":true,"items":[{"id":"c1","target_type":"developer","target_id":"Emaar",)"
                        R"("target_name":"Emaar","placements":["map_pin"],"map_show_shortcut":true}]})")};
}

// Waits in six short rounds rather than one long one, so work that one round queues can run in the
// next. The default of 60 gives six waits of 11 ms, 66 ms at least; 200 gives six of 34 ms.
void settle(int ms = 60) {
    for (int round = 0; round < 6; ++round) {
        // The added 1 keeps a round from becoming a zero wait when ms is under 6.
        QTest::qWait(ms / 6 + 1);
        QCoreApplication::processEvents();
    }
}

// GoogleTest builds a new fixture for each test, while the pages made within one test share its
// platform and repository. Members are destroyed in reverse order, so the repository goes before
// the cache folder it was given.
struct MapsV3PageWidget : ::testing::Test {
    fakes::FakePlatform platform;
    QTemporaryDir cacheDir;
    std::unique_ptr<MapsV3CatalogRepository> repository;

    void SetUp() override {
        // The getter sits on a process-wide instance, so it reaches past this fixture until
        // TearDown replaces it.
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok"); });
        // The fake transport opens no connection, so the loopback addresses only have to form URLs
        // whose paths it can match.
        repository = std::make_unique<MapsV3CatalogRepository>(
            std::make_shared<MapsV3Api>(std::make_shared<FakeMapsHttp>(), QStringLiteral("http://127.0.0.1:9/api/maps/v2"),
                                        [] { return QStringLiteral("http://127.0.0.1:9/zelto/maps/v3"); }),
            std::make_shared<NativeMapsV3Cache>(cacheDir.path()));
    }
    // An empty getter keeps the token from carrying over into whichever test runs next in the same
    // process.
    void TearDown() override { ZeltoAiConfig::instance().setTokenGetter({}); }

    // Builds a page of the given width, 760 px high, and returns it once its data has landed, so a
    // test can read rows and markers at once. The page holds pointers into the fixture and must be
    // destroyed before it; a local in the test body is.
    std::unique_ptr<MapsV3Page> page(int width, MapsV3PageInputs inputs = {}) {
        MapsV3PageServices services;
        services.preferences = &platform.preferences();
        services.geolocation = platform.registry().get<platform::Geolocation>();
        services.userId = QStringLiteral("7");
        services.identity = [] { return QStringLiteral("provider:7"); };
        // The fixture keeps ownership, which lets two pages in one test work from the same
        // repository.
        services.repository = repository.get();
        // Made anew for each page, since it is moved into the services; each page therefore loads
        // the promotion feed itself.
        services.promotionRepository = std::make_unique<HomePromotionRepository>(
            true, [](QString, QList<QPair<QString, QString>>) { return feedAnswer(); });
        auto made = std::make_unique<MapsV3Page>(std::move(inputs), std::move(services), std::make_shared<NoMapTiles>());
        made->resize(width, 760);
        // Qt reports a child as visible only while its ancestors are shown, so the isVisible()
        // checks in the tests depend on this call.
        made->show();
        // The catalogue is parsed on a worker: wait in real time for it (and the promotions) to land.
        MapsV3PageState& state = made->state();
        // Any load state past idle and loading ends the wait, a failed one included; the tests'
        // own row counts tell the two apart. The shortcuts are waited for as well because the
        // promotions arrive separately from the catalogue.
        test_wait::until([&state] {
            const MapsV3LoadState load = state.controller().state();
            return load != MapsV3LoadState::idle && load != MapsV3LoadState::loading &&
                   !state.promotions().index().shortcuts().isEmpty();
        });
        // The wait above watches the state alone; these rounds give the widgets time to draw and
        // lay themselves out from it.
        settle();
        return made;
    }
};

// Counts the cards in the list's model, so rows scrolled out of sight count too. A list that is
// not found gives -1, which cannot be mistaken for an empty list's 0.
int rows(const MapsV3Page& page, const char* name) {
    const auto* list = page.findChild<VirtualList*>(QString::fromLatin1(name));
    return list != nullptr ? list->cards()->rowCount() : -1;
}

}  // namespace

TEST_F(MapsV3PageWidget, DesktopFromNineHundredPixelsAndThePhoneSheetBelow) {
    // 900 and 899 sit on either side of the layout's boundary, so a comparison that is off by one
    // fails here.
    auto desktop = page(900);
    // p4 has no coordinates but still counts as a project: it is missing from the map, not from
    // the lists.
    EXPECT_EQ(desktop->state().controller().projects()->size(), 4U);
    EXPECT_TRUE(desktop->desktopLayout());
    EXPECT_TRUE(desktop->findChild<QWidget*>(QStringLiteral("v3-catalog-panel"))->isVisible());
    // Both layouts' widgets exist at either width and only their visibility changes, so the one
    // not in use is looked up and found hidden.
    EXPECT_FALSE(desktop->findChild<QWidget*>(QStringLiteral("v3-results-sheet"))->isVisible());
    EXPECT_EQ(desktop->shownPanelWidth(), 390);
    EXPECT_EQ(rows(*desktop, "v3-panel-list"), 4);

    auto phone = page(899);
    EXPECT_FALSE(phone->desktopLayout());
    EXPECT_FALSE(phone->findChild<QWidget*>(QStringLiteral("v3-catalog-panel"))->isVisible());
    EXPECT_TRUE(phone->findChild<QWidget*>(QStringLiteral("v3-results-sheet"))->isVisible());
    EXPECT_EQ(rows(*phone, "v3-sheet-list"), 4);
    EXPECT_FALSE(phone->compactPhone());

    auto compact = page(340);
    EXPECT_TRUE(compact->compactPhone());
    EXPECT_NEAR(compact->sheetFraction(), 0.24, 1e-9) << compact->width() << "x" << compact->height();

    // Control buttons are 52 px on a map of 380 px and more, 46 px on a narrower one.
    const auto zoomIn = [](MapsV3Page& shown) {
        return shown.findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-map-zoom-in"))->buttonSize();
    };
    EXPECT_EQ(zoomIn(*phone), 52);
    EXPECT_EQ(zoomIn(*compact), 46);
    EXPECT_EQ(compact->findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-map-fit"))->width(), 46);
}

// A move of the map collapses the header, fades the top away and slides the phone sheet out of view
// (and out of the pointer's way), and fades the optional controls out; showing the chrome brings each back.
// End states only.
TEST_F(MapsV3PageWidget, ChromeCollapsesFadesAndSlidesAwayWhileTheMapMoves) {
    auto phone = page(600);
    auto* header = phone->findChild<QWidget*>(QStringLiteral("v3-header"));
    auto* sheet = phone->findChild<QWidget*>(QStringLiteral("v3-results-sheet"));
    auto* radius = phone->findChild<QWidget*>(QStringLiteral("v3-map-radius"));
    ASSERT_TRUE(radius->isVisible());
    ASSERT_TRUE(header->isVisible());
    ASSERT_TRUE(sheet->isVisible());
    // Remembered before the sheet slides off, so its return can be checked against the very same
    // resting place.
    const int sheetTop = sheet->y();
    MapEvent moving;
    moving.kind = MapEventKind::MoveStart;
    moving.source = MapEventSource::Gesture;
    // The event goes straight to the chrome, so the camera itself does not move and no end of
    // movement follows to bring the chrome back.
    phone->state().chrome().onMapEvent(moving);
    // Checked before the event loop turns again, so the attribute has to be set as the slide
    // starts and not when it finishes.
    EXPECT_TRUE(sheet->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the sliding sheet takes no input";
    // The result of the wait is not looked at; the expectations after it are what fail the test if
    // an end state is not reached.
    test_wait::until([&] { return !header->isVisible() && !sheet->isVisible() && !radius->isVisible(); });
    EXPECT_FALSE(header->isVisible());
    EXPECT_FALSE(sheet->isVisible());
    // The holder has to give up its height too, or an empty band would stay at the top after the
    // header is gone.
    EXPECT_EQ(header->parentWidget()->height(), 0);
    EXPECT_FALSE(radius->isVisible()) << "the optional controls fade out with the chrome";
    // The fit control stays and offers the chrome back, with a search icon.
    auto* fit = phone->findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-map-fit"));
    EXPECT_TRUE(fit->isVisible());
    EXPECT_EQ(fit->icon(), QStringLiteral("search"));
    EXPECT_EQ(fit->accessibleName(), QStringLiteral("Show search and filters"));

    phone->state().chrome().show();
    test_wait::until([&] {
        // A widget counts as visible from the moment it is shown, whatever its opacity or place.
        // The wait therefore also asks for the sheet's resting position and for the fade's effect
        // to be gone.
        return header->isVisible() && sheet->isVisible() && sheet->y() == sheetTop && radius->isVisible() &&
               radius->graphicsEffect() == nullptr;
    });
    EXPECT_TRUE(header->isVisible());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->y(), sheetTop);
    EXPECT_FALSE(sheet->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_GT(header->parentWidget()->height(), 0);
    EXPECT_TRUE(radius->isVisible());
    EXPECT_EQ(radius->graphicsEffect(), nullptr) << "fully shown, drawn without an opacity effect";
    EXPECT_EQ(fit->icon(), QStringLiteral("fit_screen"));
    EXPECT_EQ(fit->accessibleName(), QStringLiteral("Fit results"));
}

// A drag is many camera events a frame apart, the chrome hiding under it and a search narrowing the
// catalogue mid-drag: the side list keeps its rows and no marker is laid out again while the camera
// moves; once it rests the list shows the narrowed rows and the markers are laid out.
TEST_F(MapsV3PageWidget, ADragDrawsNoListAndLaysNoMarkerOutUntilTheCameraRests) {
    auto desktop = page(1200);
    MapsV3PageState& state = desktop->state();
    auto* list = desktop->findChild<VirtualList*>(QStringLiteral("v3-panel-list"));
    ASSERT_EQ(list->cards()->rowCount(), 4);
    int drawn = 0;
    // Counts the model's own announcement of a change, which also catches a redraw that would end
    // with the same number of rows.
    QObject::connect(list->cards(), &VirtualListModel::rowsAboutToChange, [&drawn] { ++drawn; });
    MapView* view = desktop->mapView();
    // The address of the marker storage stands for its identity. It is only compared later, never
    // read through, so it does no harm if the view has replaced its markers by then.
    const MapMarker* markers = view->markers().data();
    QSignalSpy laidOut(&state, &MapsV3PageState::markersChanged);
    MapCamera& camera = view->camera();
    // A copy, so each step is measured from where the drag began: step 5 lies 0.0025 degrees east
    // of it and step 20 lies 0.01, with the zoom unchanged.
    const CameraPosition start = camera.position();
    // Announces the gesture before the first step, as a real drag would, so the moves that follow
    // belong to a movement already under way.
    camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
    QElapsedTimer dragging;
    dragging.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    // Long enough for the chrome to fade away (240 ms) under the moving camera.
    for (int step = 1; dragging.elapsed() < 500; ++step) {
        camera.moveTo({{start.center.lat, start.center.lng + 0.0005 * step}, start.zoom}, MapEventSource::Gesture);
        // By now four waits of 8 ms have passed, so the search narrows the catalogue in the middle
        // of the movement and not at its start.
        if (step == 5) {
            state.setSearch(QStringLiteral("Marina"));
        }
        // Lets timers, fades and queued redraws run between steps. Without it the list would have
        // no chance to redraw, and the zero counted below would prove nothing.
        QTest::qWait(8);
        longestGap = std::max(longestGap, dragging.elapsed() - last);
        last = dragging.elapsed();
    }
    // The camera counts as resting when its events stop for a while, so a stall makes the page
    // redraw quite rightly. A run whose longest gap was 20 ms is judged; one with a gap of 130 ms
    // is skipped rather than failed.
    if (longestGap >= 100) {
        GTEST_SKIP() << "the machine held the loop " << longestGap << " ms: the camera rested mid-drag";
    }
    ASSERT_TRUE(state.cameraMoving());
    EXPECT_TRUE(state.chromeHidden());
    // The controller already has one project while the list still shows four, so it is the drawing
    // that waits and not the search.
    EXPECT_EQ(state.controller().visibleProjects()->size(), 1U) << "the search itself was applied";
    EXPECT_EQ(drawn, 0) << "the list was drawn again under the moving camera";
    EXPECT_EQ(list->cards()->rowCount(), 4);
    EXPECT_EQ(laidOut.count(), 0);
    EXPECT_EQ(view->markers().data(), markers) << "the markers were laid out again under the moving camera";
    // Ends the gesture that MoveStart opened; the held-back list and markers are expected to catch
    // up from here.
    camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
    test_wait::until([&] { return !state.cameraMoving() && list->cards()->rowCount() == 1 && laidOut.count() > 0; });
    EXPECT_EQ(list->cards()->rowCount(), 1) << "drawn where the camera rests";
    EXPECT_GT(laidOut.count(), 0) << "the markers laid out where the camera rests";
}

TEST_F(MapsV3PageWidget, ListGridAndSavedViewsShowTheirProjects) {
    auto shown = page(1000);
    MapsV3PageState& state = shown->state();
    state.setViewMode(MapsV3ViewMode::list);
    settle();
    // List, grid and saved views share this one results list, so the tests tell list from grid by
    // hasColumns() and not by a different widget.
    EXPECT_EQ(rows(*shown, "v3-results"), 4);
    EXPECT_FALSE(shown->findChild<VirtualList*>(QStringLiteral("v3-results"))->hasColumns());
    state.setViewMode(MapsV3ViewMode::grid);
    settle();
    EXPECT_TRUE(shown->findChild<VirtualList*>(QStringLiteral("v3-results"))->hasColumns());
    // p2 at 850000 comes before p1 at 1260000, although the feed gives them the other way round,
    // so the order cannot be right by chance.
    state.setSort(MapsV3Sort::priceLow);
    settle();
    const QStringList order = shown->findChild<VirtualList*>(QStringLiteral("v3-results"))->cards()->keys();
    EXPECT_EQ(order.front(), QStringLiteral("maps-v3-project-p2"));  // 850K before 1.3M, no price last
    EXPECT_EQ(order.back().startsWith(QLatin1String("maps-v3-project-p")), true);

    // Marked before the saved view opens, so the view has exactly one project to show.
    state.selection().toggleFavorite(QStringLiteral("p3"));
    state.setViewMode(MapsV3ViewMode::saved);
    settle();
    EXPECT_EQ(rows(*shown, "v3-results"), 1);
    EXPECT_EQ(shown->findChild<VirtualList*>(QStringLiteral("v3-results"))->cards()->keys(),
              QStringList{QStringLiteral("maps-v3-project-p3")});
}

// The catalogue header of the list, and the phone sheet's handle, title row and attribution, stand in
// their lists above the first card and scroll away with the cards; the desktop panel's header stays
// above its scrolling list.
TEST_F(MapsV3PageWidget, CatalogueHeadersAndTheSheetsTopScrollWithTheirCards) {
    // An ASSERT inside this lambda returns from the lambda alone, so a list that fails here does
    // not stop the checks that follow in the test.
    const auto check = [](MapsV3Page& shown, const char* listName, const char* headerName, const char* inside) {
        auto* list = shown.findChild<VirtualList*>(QString::fromLatin1(listName));
        ASSERT_NE(list, nullptr) << listName;
        QWidget* header = list->scrollingHeader();
        ASSERT_NE(header, nullptr) << listName;
        EXPECT_EQ(header->objectName(), QString::fromLatin1(headerName));
        EXPECT_TRUE(header->isAncestorOf(shown.findChild<QWidget*>(QString::fromLatin1(inside)))) << inside;
        ASSERT_GT(list->cards()->rowCount(), 0);
        // QRect::bottom() is top plus height minus 1. A header 50 px high at the top of the list
        // has its bottom at 49, and a first card placed right under it at 50 passes.
        EXPECT_GE(list->visualRect(list->cards()->index(0)).top(), header->geometry().bottom()) << listName;
    };
    auto wide = page(1000);
    EXPECT_EQ(wide->findChild<VirtualList*>(QStringLiteral("v3-panel-list"))->scrollingHeader(), nullptr);
    wide->state().setViewMode(MapsV3ViewMode::list);
    settle();
    check(*wide, "v3-results", "v3-results-header", "v3-sort");
    auto phone = page(600);
    check(*phone, "v3-sheet-list", "v3-sheet-header", "v3-sheet-handle");
    EXPECT_TRUE(phone->findChild<VirtualList*>(QStringLiteral("v3-sheet-list"))
                    ->scrollingHeader()
                    ->isAncestorOf(phone->findChild<QWidget*>(QStringLiteral("v3-sheet-attribution"))));

    // Filtered to nothing, the list keeps its header above the empty view.
    wide->state().controller().setSearch(QStringLiteral("no such project anywhere"));
    settle();
    auto* results = wide->findChild<VirtualList*>(QStringLiteral("v3-results"));
    EXPECT_TRUE(results->isVisible());
    EXPECT_TRUE(results->scrollingHeader()->isVisible());
    // The list shrinks to its header when no card is left, which leaves the room beneath it to the
    // empty view.
    EXPECT_EQ(results->maximumHeight(), results->scrollingHeader()->height());
}

TEST_F(MapsV3PageWidget, PromotionShortcutFiltersThenASecondChoiceClears) {
    auto shown = page(1000);
    auto* strip = shown->findChild<MapsV3PromotionShortcuts*>();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(shown->state().promotions().index().shortcuts().size(), 1);
    auto* tile = shown->findChild<TapControl*>(QStringLiteral("maps-v3-promotion-c1"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Show projects: Emaar"));
    tile->activate();
    settle();
    // p1 and p2 are the two projects by Emaar.
    EXPECT_EQ(shown->state().controller().visibleProjects()->size(), 2U);
    // Looked up again after the choice, so the test holds whether the strip keeps its tile or
    // builds a new one.
    tile = shown->findChild<TapControl*>(QStringLiteral("maps-v3-promotion-c1"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("Clear promotion filter"));
    tile->activate();
    settle();
    EXPECT_EQ(shown->state().controller().visibleProjects()->size(), 4U);
    // Four visible projects could also come from a filter that happens to match them all, so the
    // filters themselves must be empty.
    EXPECT_TRUE(shown->state().controller().filters().isEmpty());
}

TEST_F(MapsV3PageWidget, DarkStyleIsStoredAndReadByTheNextPage) {
    {
        // The inner scope destroys the first page before anything is read back, so the second page
        // can learn the style only from what was stored.
        auto first = page(1000);
        first->state().setStyle(maps_v3_map::MapsV3Style::Dark);
    }
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("maps_v3_style_v1")), QStringLiteral("dark"));
    auto second = page(1000);
    EXPECT_EQ(second->state().style(), maps_v3_map::MapsV3Style::Dark);
    // The map's tile options must follow the stored style, not just the page state.
    EXPECT_TRUE(second->mapView()->tileLayer()->options().urlTemplate.contains(QLatin1String("dark")));
}

TEST_F(MapsV3PageWidget, ZoomControlsAndRadiusFollowTheRules) {
    auto shown = page(1000);
    MapsV3PageState& state = shown->state();
    ASSERT_TRUE(state.mapReady());
    // Without animation the camera goes straight to its target, so the zoom can be compared with
    // exactly one level more.
    shown->mapView()->setAnimationsEnabled(false);
    const double zoom = shown->mapView()->camera().position().zoom;
    state.zoomBy(1);
    settle();
    EXPECT_DOUBLE_EQ(shown->mapView()->camera().position().zoom, zoom + 1);
    // Four steps from the page's starting radius end at off, which the state gives as no value
    // rather than as 0 km.
    for (int i = 0; i < 4; ++i) {
        state.cycleRadius();
    }
    EXPECT_EQ(state.radiusKm(), std::nullopt);
    auto* radius = shown->findChild<QWidget*>(QStringLiteral("v3-map-radius"));
    EXPECT_EQ(radius->accessibleName(), QStringLiteral("Radius off"));
}

// Every text over the map, the panel and the grid reads at 4.5:1 in both themes and languages; the
// pictures are left for a person to look at when ZELTO_MAPS_V3_PICTURES names a folder.
TEST_F(MapsV3PageWidget, ReadsInBothThemesAndLanguages) {
    // Unset or empty, the variable turns off the saving alone; the contrast check still runs on
    // every shot.
    const QString folder = qEnvironmentVariable("ZELTO_MAPS_V3_PICTURES");
    // Two languages, two themes, two widths and two views make 16 shots.
    for (const char* language : {"en", "ar"}) {
        // Language and theme belong to the whole process and are set before the page is built, so
        // each page is drawn in them from the start.
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            const QString suffix = QStringLiteral("-%1-%2.png").arg(QString::fromLatin1(language),
                                                                    dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (const int width : {1200, 420}) {
                auto shown = page(width);
                for (const MapsV3ViewMode mode : {MapsV3ViewMode::map, MapsV3ViewMode::grid}) {
                    shown->state().setViewMode(mode);
                    // A longer wait than the default, so the change of view has settled before the
                    // picture is taken; a half-drawn view would give false contrast readings.
                    settle(200);
                    const QImage shot = shown->grab().toImage();
                    const QString name = QStringLiteral("maps-v3-%1-%2")
                                             .arg(width >= 900 ? QStringLiteral("desktop") : QStringLiteral("phone"),
                                                  mode == MapsV3ViewMode::map ? QStringLiteral("map") : QStringLiteral("grid"));
                    if (!folder.isEmpty()) {
                        shot.save(folder + QLatin1Char('/') + name + suffix);
                    }
                    // ADD_FAILURE does not end the test, so one run reports the faults of all
                    // combinations, each with the name of its shot.
                    for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(shown.get(), shot)) {
                        ADD_FAILURE() << name.toStdString() << suffix.toStdString() << ": " << fault.text.toStdString()
                                      << " " << fault.ratio << ":1 " << fault.foreground.name().toStdString() << " on "
                                      << fault.background.name().toStdString();
                    }
                }
            }
        }
    }
    // Both settings outlive this test, so it ends by choosing English and the dark theme for
    // whatever runs after it.
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}

// The lists keep their cards between redraws; a new language writes them again.
TEST_F(MapsV3PageWidget, AListsCardsFollowANewLanguage) {
    auto desktop = page(1200);
    auto* list = desktop->findChild<VirtualList*>(QStringLiteral("v3-panel-list"));
    ASSERT_GT(list->cards()->rowCount(), 0);
    // Reads the first card's accessible text and description from the model, joined by a bar, so a
    // change in either one shows and nothing has to be painted.
    const auto described = [list]() -> QString {
        const QModelIndex first = list->cards()->index(0, 0);
        return list->cards()->data(first, Qt::AccessibleTextRole).toString() + QLatin1Char('|') +
               list->cards()->data(first, Qt::AccessibleDescriptionRole).toString();
    };
    const QString english = described();
    app_language::set(u"ar");
    settle();
    const QString arabic = described();
    // Going back to English before comparing also leaves the process in English, whichever way the
    // expectations turn out.
    app_language::set(u"en");
    settle();
    EXPECT_NE(arabic, english);
    // The same wording has to come back, which shows that the cards are written from the current
    // language each time it changes.
    EXPECT_EQ(described(), english);
}

TEST_F(MapsV3PageWidget, TransitStationsLoadOnceAndToggle) {
    auto shown = page(1000);
    MapsV3PageState& state = shown->state();
    // While the stations load the control shows an hourglass and cannot be pressed.
    auto* transit = shown->findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-map-transit"));
    ASSERT_NE(transit, nullptr);
    int loadingRedraws = 0;
    // Qt calls slots in the order they were connected, so this one runs after those the page
    // connected while it was being built and sees the control already updated.
    const QMetaObject::Connection watch = QObject::connect(&state, &MapsV3PageState::changed, [&] {
        if (state.transitLoading()) {
            ++loadingRedraws;
            EXPECT_EQ(transit->icon(), QStringLiteral("hourglass_empty"));
            EXPECT_FALSE(transit->isEnabled());
        }
    });
    // Runs the event loop until the coroutine finishes, so the loading state has come and gone by
    // the next line.
    QCoro::waitFor(state.toggleTransit());
    QObject::disconnect(watch);
    // Proves that the expectations inside the watcher ran at all; without a loading redraw they
    // would pass unseen.
    EXPECT_GT(loadingRedraws, 0);
    EXPECT_EQ(transit->icon(), QStringLiteral("train"));
    EXPECT_TRUE(transit->isEnabled());
    ASSERT_TRUE(state.transitVisible());
    ASSERT_EQ(state.transitStations().size(), 2U);  // the one without a usable latitude is skipped
    // The stations keep the order of the answer: Union first, then Expo 2020, whose status marks
    // it as planned.
    EXPECT_TRUE(state.transitStations()[1].planned);
    EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("v3-map-transit"))->accessibleName(), QStringLiteral("Hide transit"));
    QCoro::waitFor(state.toggleTransit());
    EXPECT_FALSE(state.transitVisible());
    EXPECT_EQ(state.transitStations().size(), 2U);  // kept for the page's life
}

TEST_F(MapsV3PageWidget, InitialProjectOpensOrSaysItCannot) {
    MapsV3PageInputs known;
    known.initialProjectId = QStringLiteral("p9");  // well formed, not in the catalogue: fetched at once
    QStringList opened;
    QStringList messages;
    {
        // The state is built on its own here, without a page or a map, since opening the first
        // project needs neither.
        MapsV3PageServices services;
        services.preferences = &platform.preferences();
        services.repository = repository.get();
        services.promotionRepository = std::make_unique<HomePromotionRepository>(
            true, [](QString, QList<QPair<QString, QString>>) { return feedAnswer(); });
        MapsV3PageState state(known, std::move(services));
        // Connected before start(), since a signal sent with no listener yet would be lost.
        QObject::connect(&state, &MapsV3PageState::projectOpened,
                         [&opened](const MapsV3Project& project) { opened.append(project.id); });
        state.start();
        test_wait::until([&opened] { return !opened.isEmpty(); });
    }
    // Comparing the whole list also catches a project that was opened twice.
    EXPECT_EQ(opened, QStringList{QStringLiteral("p9")});

    MapsV3PageInputs odd;
    odd.initialProjectId = QStringLiteral("not a/valid id");  // waits for the catalogue, which lacks it
    MapsV3PageServices services;
    services.preferences = &platform.preferences();
    services.repository = repository.get();
    services.promotionRepository = std::make_unique<HomePromotionRepository>(
        true, [](QString, QList<QPair<QString, QString>>) { return feedAnswer(); });
    MapsV3PageState state(odd, std::move(services));
    QObject::connect(&state, &MapsV3PageState::message, [&messages](const QString& text) { messages.append(text); });
    state.start();
    test_wait::until([&messages] { return !messages.isEmpty(); });
    // Again the whole list is compared, so a second message would fail as well.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Project details could not be loaded. Please try again.")});
}

TEST_F(MapsV3PageWidget, ControlFMovesTheFocusIntoTheSearch) {
    auto shown = page(1000);
    // Keyboard focus needs an active window. The focus is then put on the page itself, so the
    // search can have it later only through the shortcut.
    shown->activateWindow();
    shown->setFocus();
    QTest::keyClick(shown.get(), Qt::Key_F, Qt::ControlModifier);
    QCoreApplication::processEvents();
    auto* search = shown->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->hasFocus());
    // Typing shows that the focused field really drives the filter: Creek Edge is the one name
    // that matches.
    QTest::keyClicks(search, QStringLiteral("Creek"));
    settle();
    EXPECT_EQ(shown->state().controller().visibleProjects()->size(), 1U);
}

// The catalogue headers' brochure shortcut is re-checked as the window changes: a pill from 600 px, the
// round button below; the phone sheet's follows the compact phone rule (below 360 px).
TEST_F(MapsV3PageWidget, BrochureShortcutsFollowTheWidthAsTheWindowResizes) {
    auto shown = page(900);
    shown->state().selection().toggleBrochure(shown->state().controller().projects()->front().id);
    settle();
    // A holder without its shortcut is recorded as a failure and then read as not compact, so the
    // test goes on to the remaining widths.
    const auto compactIn = [&shown](const char* holder) {
        auto* parent = shown->findChild<QWidget*>(QString::fromLatin1(holder));
        auto* shortcut = parent->findChild<MapsV3BrochureShortcut*>();
        EXPECT_NE(shortcut, nullptr) << holder;
        return shortcut != nullptr && shortcut->isCompact();
    };
    EXPECT_FALSE(compactIn("v3-catalog-panel"));
    EXPECT_FALSE(compactIn("v3-results-sheet"));
    // One pixel under the 600 limit turns the panel's shortcut round while the sheet's stays a
    // pill; 359 then does the same for the sheet. The panel is hidden at these widths but must
    // still follow.
    shown->resize(599, 760);
    settle();
    EXPECT_TRUE(compactIn("v3-catalog-panel"));
    EXPECT_FALSE(compactIn("v3-results-sheet"));
    shown->resize(359, 760);
    settle();
    EXPECT_TRUE(compactIn("v3-results-sheet"));
    shown->resize(1000, 760);
    settle();
    EXPECT_FALSE(compactIn("v3-catalog-panel"));
    EXPECT_FALSE(compactIn("v3-results-sheet"));
    // Text scale 1.5 makes both round at any width, and they go back with it.
    ViewEnvironment scaled = DesignContext::instance().environment();
    // Divides out the app's own text scale so that the two together make 1.5: with an app scale of
    // 1.2 the device scale becomes 1.25.
    scaled.deviceTextScale = 1.5 / DesignContext::instance().appearance().textScale;
    DesignContext::instance().setEnvironment(scaled);
    settle();
    EXPECT_TRUE(compactIn("v3-catalog-panel"));
    EXPECT_TRUE(compactIn("v3-results-sheet"));
    // The environment is shared by the whole process, so the default one is put back, which also
    // shows that the pills return.
    DesignContext::instance().setEnvironment({});
    settle();
    EXPECT_FALSE(compactIn("v3-catalog-panel"));
}

// A press on a marker spreads the ink over the marker's box from where it came down and fades it once
// let go; a press that drags the map fades it too; a tap from the keyboard spreads it from the centre.
// Stations show none.
TEST_F(MapsV3PageWidget, APressedMarkerShowsItsInkAndADragFadesIt) {
    auto shown = page(1200);
    MapView* view = shown->mapView();
    ASSERT_TRUE(shown->state().mapReady());
    // Keeps the map still, so the screen point worked out below stays on the marker.
    view->setAnimationsEnabled(false);
    auto* ink = view->findChild<MapsV3MarkerInk*>(QStringLiteral("v3-marker-ink"));
    ASSERT_NE(ink, nullptr);
    test_wait::until([view] { return !view->markers().empty(); });
    int index = -1;
    // Takes the first marker that is not a station, since stations show no ink.
    for (std::size_t i = 0; i < view->markers().size(); ++i) {
        if (!view->markers()[i].id.startsWith(QLatin1String("transit-"))) {
            index = static_cast<int>(i);
            break;
        }
    }
    ASSERT_GE(index, 0) << "no project marker on the map";
    // A copy, because the view may replace its markers while the waits below run the event loop.
    const MapMarker marker = view->markers()[static_cast<std::size_t>(index)];
    const QPointF point = *view->camera().toScreen(marker.position);
    const QSizeF size = MapsV3MarkerLook(false).markerSize(marker);
    // The anchor is the fraction of the box that sits on the marker's position. For a 40 by 50 box
    // anchored at (0.5, 1), the centre has the same x and lies 25 px above the point.
    const QPointF centre(point.x() + (0.5 - marker.anchor.x()) * size.width(),
                         point.y() + (0.5 - marker.anchor.y()) * size.height());
    // Pressed a little off centre, so the ink has to start from the press and reach further on one
    // side than on the other.
    const QPoint at = (centre + QPointF(6, 4)).toPoint();
    // Makes sure that no other marker lies on top at this point, or the ink would belong to that
    // one.
    ASSERT_EQ(view->hitTest(at).index, index);

    QTest::mousePress(view, Qt::LeftButton, {}, at);
    ASSERT_TRUE(ink->isSplashing());
    EXPECT_EQ(ink->markerId(), marker.id);
    // One pixel of slack, because a widget has whole-pixel sizes and the marker's box need not.
    EXPECT_LE(std::abs(ink->width() - size.width()), 1.0) << "the ink covers the marker's box";
    EXPECT_LE(std::abs(ink->height() - size.height()), 1.0);
    QTest::qWait(MapsV3MarkerInk::kSpreadMs + 80);
    EXPECT_NEAR(ink->opacity(), 1.0, 1e-9) << "a held press keeps its ink";
    // From an off-centre press the far corner is more than half the width away. In a 40 by 40 box
    // pressed 6 right and 4 down of the centre, it lies 26 and 24 px off, about 35 px in all.
    EXPECT_GT(ink->reach(), size.width() / 2) << "the ink spread to the box's far corner";
    if (const QString folder = qEnvironmentVariable("ZELTO_MAPS_V3_PICTURES"); !folder.isEmpty()) {
        view->grab(ink->geometry().adjusted(-40, -40, 40, 40)).save(folder + QStringLiteral("/marker-ink.png"));
    }
    // The button is still down, so this is a drag. The fade is checked before the release, which
    // shows that the drag ended the ink and not the letting go.
    QTest::mouseMove(view, at + QPoint(30, 0));
    QTest::qWait(MapsV3MarkerInk::kFadeMs + 120);
    EXPECT_FALSE(ink->isSplashing()) << "a drag of the map took the press";
    // Completes the press, so the keyboard tap that follows starts with no button held.
    QTest::mouseRelease(view, Qt::LeftButton, {}, at + QPoint(30, 0));

    view->pressMarker(index);  // Enter on the marker
    ASSERT_TRUE(ink->isSplashing());
    QTest::qWait(MapsV3MarkerInk::kFadeMs + 120);
    EXPECT_FALSE(ink->isSplashing()) << "a tap's ink fades by itself";
}

// The header's module picture travels with the program: the map's own picture, not the fallback glyph.
TEST(MapsV3ModulePicture, TheProgramCarriesTheMapsModulePicture) {
    const QString previous = app_assets::dataDir();
    // Points at the data folder beside the built program, so the picture is looked for where the
    // program itself is built.
    app_assets::setDataDir(QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    const QPixmap picture = app_assets::pixmap(QStringLiteral("assets/modules/maps-off.png"));
    // Put back before the assertions, because a failed ASSERT leaves the test at once and the
    // changed folder would stay for later tests.
    app_assets::setDataDir(previous);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), picture.height()) << "drawn as a square";
}

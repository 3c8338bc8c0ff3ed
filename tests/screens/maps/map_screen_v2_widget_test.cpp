// The second-generation map screen offscreen over a loopback catalogue: the layouts at 1099 and 1100 px
// (sidebar, detail panel or preview card and bottom sheet), the count, the search drop-down and a picked
// result's flight, the filter sheet's status chip and the active chip it shows, Escape and "/", the
// error overlay's Retry, and the detail sheet's brochure download (progress, saved, cancel, failure).
#include "kivo/map/map_view.h"
#include "kivo/pages/virtual_list.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "networks/resource_api/api_client.h"
#include "networks/tiles/map_tile_provider.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/v2/filter_sheet_v2.h"
#include "screens/maps/v2/map_screen_v2.h"
#include "screens/maps/v2/project_detail_sheet_v2.h"
#include "screens/maps/v2/search_panel_v2.h"
#include "screens/maps/v2/sidebar_v2.h"
#include "screens/maps/v2/sidebar_v2_rows.h"
#include "services/maps_v2/catalog_cache.h"
#include "services/maps_v2/filter_ranges_v2.h"
#include "services/maps_v2/map_catalog_controller.h"
#include "support/loopback/loopback_server.h"
#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_controls.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "utils/cancel_handle.h"

#include <QAction>
#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include "kivo/pages/clamped_text.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

// Hands out a new id for each tile but does not call back, so the map runs without tile pictures
// and without a network.
class V2NoTiles final : public MapTileProvider {
public:
    quint64 fetch(const QUrl&, MapsV3TileClient::Callback) override { return ++m_next; }
    void cancel(quint64) override {}

private:
    quint64 m_next = 0;
};

// 30 projects over Dubai: 12 named "Marina …", every fifth sold out, one without a price.
std::string v2Catalogue() {
    boost::json::array data;
    for (int i = 0; i < 30; ++i) {
        // Ids start at 1 while markers and rows count from 0, so the project at index 2 has the id
        // 3.
        boost::json::object item{{"id", i + 1},
                                 {"name", (i < 12 ? "Marina View " : "Creek Tower ") + std::to_string(i)},
                                 {"status", i % 5 == 0 ? "sold_out" : "available"},
                                 {"latitude", 25.0 + i * 0.01},
                                 {"longitude", 55.1 + i * 0.01},
                                 {"developer_name", i % 2 == 0 ? "Emaar" : "Sobha"},
                                 {"area_name", "Dubai Marina"}};
        // Project 3 has no price field at all, rather than a price of null or 0.
        if (i != 3) {
            item["min_price"] = 1'000'000 + i * 50'000;
        }
        data.push_back(std::move(item));
    }
    return boost::json::serialize(boost::json::object{{"data", std::move(data)}});
}

template <class Widget>
Widget* v2Named(QWidget* root, const QString& accessibleName) {
    // Hidden widgets are passed over, so nullptr means "not on screen" and the tests use it to
    // check that a button is gone. A widget inside a window that has not been shown is not found
    // either.
    for (Widget* widget : root->findChildren<Widget*>()) {
        if (widget->accessibleName() == accessibleName && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Returns the first sheet on screen, or nullptr. Sheets open and close with a delay, so the tests
// poll this instead of reading it once.
ZeltoBottomSheet* shownSheet(QWidget* window) {
    for (ZeltoBottomSheet* sheet : window->findChildren<ZeltoBottomSheet*>()) {
        if (sheet->isVisible()) {
            return sheet;
        }
    }
    return nullptr;
}

class MapScreenV2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The server has to run before the controller is built, because its base address goes into
        // the controller's settings.
        backend.start();
        // The text is kept so that the Retry test can serve the same catalogue again after a
        // failed answer.
        m_catalogue = v2Catalogue();
        backend.respondJson("GET", QStringLiteral("/api/v1/launch-intelligence"), 200, m_catalogue);
    }

    // Built on first use and then shared by the screen, the filter sheet and the test itself, so a
    // change made through one shows in the others. The cache lies in this test's own temporary
    // folder, so no catalogue carries over between tests.
    MapCatalogController& controller() {
        if (!m_controller) {
            ApiConfig settings;
            settings.baseUrl = backend.baseUrl();
            m_controller = std::make_unique<MapCatalogController>(
                std::make_unique<MapsV2Api>(std::make_unique<ResourceHttpClient>(settings)),
                std::make_unique<CatalogCache>(m_folder.path()));
        }
        return *m_controller;
    }

    // Pass false for a load that is meant to fail: the status would not become ready and the wait
    // would run out its ten seconds. The returned screen belongs to the window and dies with it in
    // TearDown.
    MapScreenV2* open(int width, bool waitForCatalogue = true) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, 800);
        m_screen = new MapScreenV2(MapPageOptions{}, m_window.get(), &controller(), std::make_shared<V2NoTiles>());
        // The window has no layout, so the screen must be given its size by hand. Its width
        // decides between the narrow and the wide layout.
        m_screen->setGeometry(0, 0, width, 800);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        if (waitForCatalogue) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return controller().status().peek() == CatalogStatus::ready; }, 10000));
            // The markers are read right after opening, and they need the clusters, which come
            // after the catalogue.
            EXPECT_TRUE(QTest::qWaitFor([this] { return m_screen->mapView()->clustersReady(); }, 10000));
        }
        return m_screen;
    }

    void TearDown() override {
        // The window and its screen go first, while the controller they use is still alive. The
        // empty wait then lets pending events and deferred deletions run before the next test.
        m_window.reset();
        QTest::qWait(0);
    }

    // Members are destroyed from the bottom up, so the controller goes before the folder its cache
    // writes to and before the server it talks to.
    LoopbackServer backend;
    std::string m_catalogue;
    QTemporaryDir m_folder;
    std::unique_ptr<MapCatalogController> m_controller;
    std::unique_ptr<QWidget> m_window;
    MapScreenV2* m_screen = nullptr;
};

TEST_F(MapScreenV2Test, ANarrowWindowShowsAPreviewCardAndOpensTheSheetOnAMarkerTap) {
    // 1099 is the widest window that still gets the narrow layout.
    MapScreenV2* screen = open(1099);
    EXPECT_FALSE(screen->isDesktop());
    EXPECT_FALSE(screen->sidebar()->isVisible());
    EXPECT_EQ(screen->statusPillText()->text(), QStringLiteral("30 projects"));
    ASSERT_EQ(screen->mapView()->markers().size(), 30U);
    EXPECT_EQ(screen->mapView()->markers()[0].id, QStringLiteral("mv2-1-0"));
    // Project 3 has no price, yet it still has its marker, labelled with its name.
    EXPECT_EQ(screen->mapView()->markers()[3].label, QStringLiteral("Marina View 3"));

    // The zoom is noted before the tap so that the check below can show that the camera stayed
    // where it was.
    const double zoom = screen->mapView()->camera().position().zoom;
    screen->mapView()->pressMarker(0);
    ASSERT_TRUE(screen->state().selected().has_value());
    EXPECT_EQ(screen->state().selected()->name, QStringLiteral("Marina View 0"));
    EXPECT_DOUBLE_EQ(screen->mapView()->camera().position().zoom, zoom);  // a marker tap does not fly
    EXPECT_TRUE(screen->previewCard()->isVisible());
    // A narrow screen may have no detail panel at all or a hidden one; both are fine here.
    EXPECT_TRUE(screen->detailPanel() == nullptr || !screen->detailPanel()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownSheet(m_window.get()) != nullptr; }, 3000));
    EXPECT_TRUE(screen->sheetOpen());

    // Project B is selected while A's sheet is open: closing A's sheet keeps B.
    screen->select(controller().visible().peek().project(5), false, false);
    shownSheet(m_window.get())->dismiss();
    // The selection is read after the screen has noticed the closing, since closing is the moment
    // at which it could be dropped.
    EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->sheetOpen(); }, 3000));
    ASSERT_TRUE(screen->state().selected().has_value());
    EXPECT_EQ(screen->state().selected()->name, QStringLiteral("Marina View 5"));
}

TEST_F(MapScreenV2Test, TheSheetOfAMarkerDeselectsOnClosingAndThePreviewCardsDetailsKeepTheCard) {
    MapScreenV2* screen = open(1099);
    screen->mapView()->pressMarker(2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownSheet(m_window.get()) != nullptr; }, 3000));
    shownSheet(m_window.get())->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->sheetOpen(); }, 3000));
    EXPECT_FALSE(screen->state().selected().has_value()) << "the marker's own sheet takes its selection along";

    // The same project is selected again, this time without a marker tap, so the sheet that opens
    // next is the one from the "Details" button.
    screen->select(controller().visible().peek().project(2), false, false);
    ASSERT_TRUE(screen->previewCard()->isVisible());
    KivoTextButton* details = nullptr;
    for (KivoTextButton* button : screen->previewCard()->findChildren<KivoTextButton*>()) {
        // The card's buttons are told apart by their label; details keeps its value when a button
        // does not match.
        details = button->label() == QStringLiteral("Details") ? button : details;
    }
    ASSERT_NE(details, nullptr);
    details->activate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownSheet(m_window.get()) != nullptr; }, 3000));
    shownSheet(m_window.get())->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->sheetOpen(); }, 3000));
    ASSERT_TRUE(screen->state().selected().has_value()) << "\"Details\" leaves the selection as it was";
    EXPECT_EQ(screen->state().selected()->name, QStringLiteral("Marina View 2"));
    EXPECT_TRUE(screen->previewCard()->isVisible());
}

TEST(PriceRangeWidget, OneSliderReportsAsItsThumbsMoveAndAThumbAtItsEndClearsThatSide) {
    std::vector<std::pair<std::optional<double>, std::optional<double>>> reports;
    // The range ends at 1,000,000. With no minimum the start thumb stands at 0, and the maximum
    // puts the end thumb at 800,000.
    PriceRange range(QStringLiteral("Price (AED)"), 1'000'000, std::nullopt, 800'000, true,
                     [&reports](std::optional<double> low, std::optional<double> high) { reports.emplace_back(low, high); });
    // A width of 428 leaves a track of 400 px between 14 px margins, so 100 px are worth 250,000.
    // The drag below moves from 14 to 114 and 214, which gives 250,000 and 500,000.
    range.resize(428, range.sizeHint().height());
    range.show();
    EXPECT_EQ(range.start(), 0);
    EXPECT_EQ(range.end(), 800'000);
    EXPECT_EQ(range.label()->text(), QStringLiteral("0 — 800K"));

    // A drag from the start thumb reports at every step of the way, not only on release.
    const int y = 18;
    QTest::mousePress(&range, Qt::LeftButton, {}, QPoint(14, y));
    // A move during a drag names no button as its cause but carries the held left button in its
    // button state. The event is built by hand to have exactly that.
    QMouseEvent move1(QEvent::MouseMove, QPointF(114, y), range.mapToGlobal(QPointF(114, y)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&range, &move1);
    EXPECT_TRUE(range.dragging());
    QMouseEvent move2(QEvent::MouseMove, QPointF(214, y), range.mapToGlobal(QPointF(214, y)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&range, &move2);
    QTest::mouseRelease(&range, Qt::LeftButton, {}, QPoint(214, y));
    // Two moves make two reports; the press on the thumb and the release add none.
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(reports.at(0), std::make_pair(std::optional<double>(250'000), std::optional<double>(800'000)));
    EXPECT_EQ(reports.at(1), std::make_pair(std::optional<double>(500'000), std::optional<double>(800'000)));
    EXPECT_FALSE(range.dragging());

    // The start never passes the end; the end at the bound clears the maximum.
    range.moveThumb(true, 900'000);
    // The start was sent to 900,000 and stops at the end thumb's 800,000.
    EXPECT_EQ(range.start(), 800'000);
    // At 1,000,000 the end thumb stands at the range's bound, so the maximum is reported as open
    // while the minimum of 800,000 stays.
    range.moveThumb(false, 1'000'000);
    EXPECT_EQ(reports.back(), std::make_pair(std::optional<double>(800'000), std::optional<double>()));
    // A start of 0 is reported as no minimum. With both sides open the label changes from figures
    // to "Any".
    range.moveThumb(true, 0);
    EXPECT_EQ(reports.back(), std::make_pair(std::optional<double>(), std::optional<double>()));
    EXPECT_EQ(range.label()->text(), QStringLiteral("Any"));

    // The keyboard: Right moves the current thumb a step; Tab passes to the other thumb.
    range.setFocus();
    // The start thumb was moved last and is the current one, so Right takes it from 0 to 10,000.
    QTest::keyClick(&range, Qt::Key_Right);
    EXPECT_EQ(range.start(), 10'000);
    // Tab stays inside the widget here and passes to the end thumb, which Left takes from
    // 1,000,000 to 990,000.
    QTest::keyClick(&range, Qt::Key_Tab);
    QTest::keyClick(&range, Qt::Key_Left);
    EXPECT_EQ(range.end(), 990'000);
}

TEST_F(MapScreenV2Test, AWideWindowShowsTheSidebarAndTheDetailPanelWithoutASheet) {
    // 1100 is the narrowest window with the sidebar, one pixel above the width used for the narrow
    // tests.
    MapScreenV2* screen = open(1100);
    EXPECT_TRUE(screen->isDesktop());
    EXPECT_TRUE(screen->sidebar()->isVisible());
    EXPECT_EQ(screen->sidebar()->countLabel()->text(), QStringLiteral("30"));
    EXPECT_EQ(screen->sidebar()->list()->rowCount(), 30);

    screen->mapView()->pressMarker(2);
    // A sheet would open with a delay, so this wait gives it time to appear. Without it the check
    // for no sheet below would prove little.
    QTest::qWait(50);
    ASSERT_NE(screen->detailPanel(), nullptr);
    EXPECT_TRUE(screen->detailPanel()->isVisible());
    // Index 2 is the project with the id 3. The panel's name and the selected row in the sidebar
    // both have to follow that id.
    EXPECT_EQ(screen->detailPanel()->objectName(), QStringLiteral("detail-3"));
    EXPECT_FALSE(screen->previewCard()->isVisible());
    EXPECT_EQ(shownSheet(m_window.get()), nullptr);
    EXPECT_EQ(screen->sidebar()->list()->selectedKey(), QStringLiteral("3"));
    EXPECT_FALSE(screen->selectionRing()->ringBox().isEmpty());

    // Escape clears the selection; "/" focuses the search field and is ordinary text there.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_FALSE(screen->state().selected().has_value());
    // The key goes to the screen, not to the field, as it would with the focus elsewhere.
    QTest::keyClick(screen, Qt::Key_Slash, Qt::NoModifier);
    QLineEdit* field = screen->searchPanel()->field();
    EXPECT_TRUE(field->hasFocus());
    // The slash that moves the focus is used up by the shortcut and does not end up in the text.
    EXPECT_EQ(field->text(), QString());
    QTest::keyClick(field, Qt::Key_Slash, Qt::NoModifier);
    EXPECT_EQ(field->text(), QStringLiteral("/"));
    // Inside the field Escape gives up the focus.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(MapScreenV2Test, SearchListsEightResultsAndAPickedOneFliesAndOpensItsSheet) {
    // At 900 px the layout is narrow, so a picked result opens the bottom sheet and not the side
    // panel.
    MapScreenV2* screen = open(900);
    SearchPanelV2* search = screen->searchPanel();
    search->field()->setFocus();
    // The leading space is typed on purpose: it does not hinder the matching, but the query keeps
    // the text as typed, as checked below.
    QTest::keyClicks(search->field(), QStringLiteral(" Marina"));
    EXPECT_TRUE(search->resultsOpen());
    // Every project is in "Dubai Marina": the twelve named Marina first, 30 in all.
    EXPECT_EQ(search->resultRows().size(), 8);
    // The rows get their geometry through the event loop, so their visible regions mean something
    // after a short wait.
    QTest::qWait(20);
    EXPECT_TRUE(search->resultRows().first()->isVisible());
    EXPECT_FALSE(search->resultRows().first()->visibleRegion().isEmpty());
    // The panel grows with its drop-down: the last row shows whole.
    QWidget* last = search->resultRows().last();
    EXPECT_EQ(last->visibleRegion().boundingRect().height(), last->height());
    // The line counts what the eight rows leave out: 30 - 8 = 22.
    ASSERT_NE(search->moreLine(), nullptr);
    EXPECT_EQ(search->moreLine()->text(), QStringLiteral("+ 22 more on the map"));
    EXPECT_EQ(controller().query().peek(), QStringLiteral(" Marina"));

    // The keys are added to the text already there, which makes " Marina View 1". Three matches
    // fit into the eight rows, so the line about more results goes away.
    QTest::keyClicks(search->field(), QStringLiteral(" View 1"));
    EXPECT_EQ(search->resultRows().size(), 3);  // Marina View 1, 10, 11
    EXPECT_EQ(search->moreLine(), nullptr);
    EXPECT_EQ(screen->statusPillText()->text(), QStringLiteral("3 projects"));

    // The camera is put somewhere else and at another zoom first, so that the flight to the picked
    // project has a visible effect.
    screen->mapView()->camera().moveTo({{25.0, 55.0}, 12.9, 0}, MapEventSource::Controller);
    QTest::mouseClick(search->resultRows().first(), Qt::LeftButton);
    EXPECT_FALSE(search->resultsOpen());
    EXPECT_FALSE(search->field()->hasFocus());
    // Picking leaves the typed text alone, leading space included, and does not replace it with
    // the project's name.
    EXPECT_EQ(search->field()->text(), QStringLiteral(" Marina View 1"));
    // Ends the flight at once, so the zoom can be checked without waiting for the animation.
    screen->finishFlight();
    EXPECT_DOUBLE_EQ(screen->mapView()->camera().position().zoom, 14.5);
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownSheet(m_window.get()) != nullptr; }, 3000));

    // Clearing the field also clears the query, which brings all 30 projects back to the map.
    search->clear();
    EXPECT_EQ(controller().visible().peek().size(), 30U);
    EXPECT_FALSE(search->resultsOpen());
}

TEST_F(MapScreenV2Test, AStatusChipNarrowsTheMapAndShowsAnActiveChip) {
    MapScreenV2* screen = open(1100);
    // The sheet stands in its own window over the same controller as the screen, so a chip pressed
    // here must change the screen's count, badge and chips.
    FilterSheetV2 sheet(controller(), {});
    sheet.resize(600, 900);
    sheet.show();
    EXPECT_FALSE(sheet.clearAll()->isEnabled());
    EXPECT_EQ(sheet.countLabel()->text(), QStringLiteral("30 projects"));
    // The chip's label holds its count. Projects 0, 5, 10, 15, 20 and 25 are sold out, which makes
    // 6.
    EXPECT_TRUE(sheet.chipLabels(QStringLiteral("Status")).contains(QStringLiteral("Sold out  6")));

    SelectChip* soldOut = v2Named<SelectChip>(&sheet, QStringLiteral("Sold out  6"));
    ASSERT_NE(soldOut, nullptr);
    // Status chips take their status's colour; the others the theme's primary.
    EXPECT_EQ(soldOut->accent(), map_controls::statusColor(QStringLiteral("sold_out")));
    SelectChip* year = nullptr;
    for (SelectChip* chip : sheet.findChildren<SelectChip*>()) {
        // The year chips follow the current year, so the label is taken from the same function
        // instead of being written out.
        year = chip->label() == QString::number(handover_range_v2::currentYear()) ? chip : year;
    }
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->accent(), design::palette().primary);
    EXPECT_FALSE(soldOut->hasCheckMark());
    for (const QString& section : {QStringLiteral("Area"), QStringLiteral("Developer")}) {
        QLineEdit* field = nullptr;
        for (QLineEdit* edit : sheet.findChildren<QLineEdit*>()) {
            // The placeholder is made from the section's name, as in "Filter areas…" and "Filter
            // developers…".
            field = edit->placeholderText() == QStringLiteral("Filter ") + section.toLower() + QStringLiteral("s…") ? edit : field;
        }
        // The section is printed because the loop runs the same checks for two fields.
        ASSERT_NE(field, nullptr) << section.toStdString();
        EXPECT_NE(field->findChild<QAction*>(QStringLiteral("filter_search_icon")), nullptr) << section.toStdString();
    }
    QTest::mouseClick(soldOut, Qt::LeftButton);
    // The controller may apply the filter a little later, so the count is polled; the labels below
    // are read once it has arrived.
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller().visible().peek().size() == 6; }, 2000));
    EXPECT_TRUE(sheet.clearAll()->isEnabled());
    EXPECT_EQ(sheet.countLabel()->text(), QStringLiteral("6 projects"));
    EXPECT_EQ(screen->statusPillText()->text(), QStringLiteral("6 projects"));
    SearchFilterButtonV2* filters = screen->searchPanel()->filterButton();
    // The badge counts the active filters, here the one status, and the icon changes to its filled
    // form with it.
    EXPECT_EQ(filters->badgeText(), QStringLiteral("1"));
    EXPECT_EQ(filters->icon(), QStringLiteral("filter_alt"));
    // A 15 px badge 2 px in from the top and the end.
    EXPECT_EQ(filters->badgeRect(), QRectF(filters->width() - 17, 2, 15, 15));
    auto* chips = screen->findChild<ActiveFilterChipsV2*>();
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(chips->labels(), QStringList{QStringLiteral("Sold out")});
    EXPECT_TRUE(chips->isVisible());
    // The top panel makes room for the row: it and the search field show whole.
    QTest::qWait(20);
    // The visible region is cut off by the parents, so a panel that is too low would make it
    // shorter than the widget itself.
    EXPECT_EQ(chips->visibleRegion().boundingRect().height(), chips->height());
    QLineEdit* field = screen->searchPanel()->field();
    EXPECT_EQ(field->visibleRegion().boundingRect().height(), field->height());

    // Deleting the last chip hides the row.
    KivoIconButton* remove = nullptr;
    // The button is looked up again in each round, since the row may still be building its chips.
    // The ASSERT keeps the click below from using a null pointer.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        remove = v2Named<KivoIconButton>(chips, QStringLiteral("Remove Sold out"));
        return remove != nullptr;
    }, 2000));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([chips] { return !chips->isVisible(); }, 2000));
    // Removing the chip undoes the filter itself and not just the row, so the full catalogue, the
    // bare button and the outlined icon come back.
    EXPECT_EQ(controller().visible().peek().size(), 30U);
    EXPECT_FALSE(filters->badgeText().has_value());
    EXPECT_EQ(filters->icon(), QStringLiteral("filter_alt_outlined"));
}

TEST_F(MapScreenV2Test, AFailedFirstLoadShowsTheErrorAndRetryLoadsAgain) {
    // This answer replaces the one from SetUp and must be in place before open, because opening
    // the screen starts the first load.
    backend.respondJson("GET", QStringLiteral("/api/v1/launch-intelligence"), 403, R"({"message":"no"})");
    MapScreenV2* screen = open(1100, false);
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller().status().peek() == CatalogStatus::error; }, 10000));
    EXPECT_TRUE(screen->errorPanel()->isVisible());
    EXPECT_FALSE(screen->loadingDim()->isVisible());
    // The message is chosen by the status code; the "no" from the answer's body is not what the
    // user reads.
    EXPECT_TRUE(v2Named<QLabel>(screen, QStringLiteral(
                                          "Access denied by the API (HTTP 403). Check the API key in settings.")) != nullptr);

    // The good answer has to be registered before Retry is pressed, as the press starts the next
    // load.
    backend.respondJson("GET", QStringLiteral("/api/v1/launch-intelligence"), 200, m_catalogue);
    auto* retry = v2Named<ZeltoLiquidButton>(screen, QStringLiteral("Retry"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller().status().peek() == CatalogStatus::ready; }, 10000));
    EXPECT_FALSE(screen->errorPanel()->isVisible());
    EXPECT_FALSE(screen->loadingDim()->isVisible());
}

// ---- The detail sheet's brochure ----

struct V2FakeDownload {
    // Holds the callback the download was given, so the test can report any progress it likes, at
    // the moment it likes.
    std::function<void(std::int64_t, std::int64_t)> progress;
    // Shared with the download, so the test can still ask whether it was cancelled after the state
    // that started it is gone.
    std::shared_ptr<CancelHandle> cancel;
    // Read when the download ends, so it takes effect together with finish.
    bool fail = false;
    bool finish = false;
};

// The coroutine keeps a plain pointer to fake, so fake must live until the download has ended.
// Both handles are stored before the first wait, which makes them a sign that the download has
// started.
QCoro::Task<BrochureDownloadResult> v2FakeDownload(V2FakeDownload* fake, std::shared_ptr<CancelHandle> cancel,
                                                 BrochureDownloader::Progress progress) {
    fake->cancel = cancel;
    fake->progress = progress;
    // Sleeping between the looks leaves the event loop free, so the test can press buttons and
    // read labels while the download is running.
    while (!fake->finish && !cancel->isCancelled()) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
    // A cancelled and a failed download throw the same exception, so the sheet cannot tell them
    // apart by it. One must end quietly and the other with a message.
    if (cancel->isCancelled() || fake->fail) {
        throw std::runtime_error("stopped");
    }
    co_return BrochureDownloadResult{QStringLiteral("/tmp/Marina View.pdf"), QStringLiteral("Marina View.pdf")};
}

projects::Project v2BrochureProject() {
    projects::Project project;
    project.id = 7;
    project.name = QStringLiteral("Marina View");
    // The status and the ownership are given in raw spellings and the price with a fraction, to be
    // shown as "Sold out", "Freehold" and "AED 2100".
    project.status = QStringLiteral("SOLD_OUT");
    project.brochureUrl = QStringLiteral("https://files.example/brochure.pdf");
    project.ownershipType = QStringLiteral("freehold");
    project.pricePerSqft = 2100.4;
    project.unitTypes = {QStringLiteral("Apartment")};
    project.unitLayouts = {QStringLiteral("Studio"), QStringLiteral("1 Bedroom")};
    return project;
}

TEST(ProjectDetailSheetV2Widget, ABrochureDownloadsWithProgressAndCanBeCancelled) {
    V2FakeDownload fake;
    // The lambda refers to fake, which is declared before the sheet and so is destroyed after it.
    ProjectDetailV2State::Download download = [&fake](QString, QString, std::shared_ptr<CancelHandle> cancel,
                                                      BrochureDownloader::Progress progress) {
        return v2FakeDownload(&fake, std::move(cancel), std::move(progress));
    };
    ProjectDetailSheetV2 sheet(v2BrochureProject(), true, {}, nullptr, download);
    sheet.resize(400, 700);
    sheet.show();
    EXPECT_NE(v2Named<QLabel>(&sheet, QStringLiteral("Sold out")), nullptr);
    EXPECT_NE(v2Named<QLabel>(&sheet, QStringLiteral("Freehold")), nullptr);
    EXPECT_NE(v2Named<QLabel>(&sheet, QStringLiteral("AED 2100")), nullptr);
    // The hero's top corners are rounded at 20, its bottom ones square.
    QWidget* hero = sheet.findChild<QWidget*>(QStringLiteral("detail_hero"));
    ASSERT_NE(hero, nullptr);
    QApplication::processEvents();
    // With a radius of 20 the corner's arc has its centre at (20, 20). The point (1, 1) is about
    // 27 away and cut off, while (20, 1) is 19 away and inside. The bottom corner keeps even its
    // outermost pixels.
    EXPECT_FALSE(hero->mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(hero->mask().contains(QPoint(20, 1)));
    EXPECT_TRUE(hero->mask().contains(QPoint(1, hero->height() - 1)));
    // The unit tags are pills of their own; the explorer button carries the compass.
    QWidget* studio = v2Named<QWidget>(&sheet, QStringLiteral("Studio"));
    ASSERT_NE(studio, nullptr);
    EXPECT_EQ(studio->objectName(), QStringLiteral("detail_unit_tag"));
    auto* explorer = v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Open full explorer"));
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(explorer->icon(), QStringLiteral("explore"));
    // There is no saved file yet, so there is nothing to open.
    EXPECT_EQ(v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Open")), nullptr);

    // Size unknown, then known; then saved.
    sheet.state().download();
    // The callback is empty until the download has started, and calling an empty std::function
    // throws.
    ASSERT_TRUE(QTest::qWaitFor([&fake] { return static_cast<bool>(fake.progress); }, 2000));
    // A total of 0 means that the size is unknown. The label then shows no figure, and a maximum
    // of 0 puts QProgressBar into its busy look.
    fake.progress(100, 0);
    EXPECT_EQ(sheet.percentLabel()->text(), QStringLiteral("…"));
    EXPECT_EQ(sheet.progressBar()->maximum(), 0);
    // 50 of 200 bytes are 25%. While the download runs, its button is not on screen.
    fake.progress(50, 200);
    EXPECT_EQ(sheet.percentLabel()->text(), QStringLiteral("25%"));
    EXPECT_EQ(v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Download")), nullptr);
    // Ends the polling loop, so the coroutine returns its file at its next look.
    fake.finish = true;
    ASSERT_TRUE(QTest::qWaitFor([&sheet] { return sheet.state().savedFile().has_value(); }, 2000));
    EXPECT_NE(v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Download again")), nullptr);
    EXPECT_NE(v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Open")), nullptr);
    // The brochure's buttons are outlined, each with its glyph.
    for (const auto& [label, icon] : {std::pair{"View", "visibility"}, std::pair{"Download again", "download"},
                                      std::pair{"Open", "open_in_new"}}) {
        auto* button = v2Named<ZeltoLiquidButton>(&sheet, QString::fromLatin1(label));
        ASSERT_NE(button, nullptr) << label;
        EXPECT_TRUE(button->outlineLook()) << label;
        EXPECT_EQ(button->icon(), QString::fromLatin1(icon)) << label;
    }
    // The saved path reads on at most two lines, the second cut with an ellipsis.
    auto* saved = sheet.findChild<ClampedText*>(QStringLiteral("brochure_saved"));
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->text().startsWith(QStringLiteral("Saved to ")));
    // A width of 40 is far too narrow for the path, so the limit of two lines has to do its work.
    EXPECT_LE(saved->linesAt(40).size(), 2);

    // A cancelled download: no error, "Download" without "Open" (the saved file was cleared).
    fake = V2FakeDownload{};
    sheet.state().download();
    // Resetting fake cleared finish, which would have ended this download at once, and the old
    // cancel handle. This wait therefore sees the new download's handle and not the last one's.
    ASSERT_TRUE(QTest::qWaitFor([&fake] { return static_cast<bool>(fake.cancel); }, 2000));
    KivoIconButton* cancel = v2Named<KivoIconButton>(&sheet, QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancelling takes effect when the coroutine next wakes up, so the end of the download is
    // polled.
    ASSERT_TRUE(QTest::qWaitFor([&sheet] { return !sheet.state().downloading(); }, 2000));
    EXPECT_FALSE(sheet.state().downloadError().has_value());
    EXPECT_NE(v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Download")), nullptr);
    EXPECT_EQ(v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Open")), nullptr);

    // A failure shows the message and the buttons come back.
    fake = V2FakeDownload{};
    // With finish set as well, the loop is skipped and the download fails without waiting.
    fake.fail = true;
    fake.finish = true;
    sheet.state().download();
    ASSERT_TRUE(QTest::qWaitFor([&sheet] { return sheet.state().downloadError().has_value(); }, 2000));
    EXPECT_NE(v2Named<QLabel>(&sheet, QStringLiteral("Download failed. Please try again.")), nullptr);
    EXPECT_NE(v2Named<ZeltoLiquidButton>(&sheet, QStringLiteral("Download")), nullptr);
}

TEST(ProjectDetailSheetV2Widget, WithoutABrochureOnlyTheRowSaysSoAndClosingCancelsADownload) {
    projects::Project bare = v2BrochureProject();
    bare.brochureUrl = QStringLiteral("");
    // A status without a label of its own is shown as its raw text in lower case.
    bare.status = QStringLiteral("Pre-Launch");
    ProjectDetailSheetV2 sheet(bare, true);
    EXPECT_NE(sheet.findChild<QLabel*>(), nullptr);
    bool found = false;
    // This sheet is not shown, so its labels are searched directly; v2Named would skip them all as
    // invisible.
    for (QLabel* label : sheet.findChildren<QLabel*>()) {
        found = found || label->text() == QStringLiteral("No brochure available for this project.");
        // Without a brochure the section's heading is left out too, and the sentence stands alone.
        EXPECT_NE(label->text(), QStringLiteral("Brochure"));
    }
    EXPECT_TRUE(found);
    EXPECT_NE(sheet.findChild<QLabel*>(QStringLiteral("detail_status")), nullptr);
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("detail_status"))->text(), QStringLiteral("pre-launch"));

    V2FakeDownload fake;
    // The state is used without a sheet and held by a unique_ptr, so the test decides when it is
    // destroyed.
    auto state = std::make_unique<ProjectDetailV2State>(v2BrochureProject(), [&fake](QString, QString,
                                                                                   std::shared_ptr<CancelHandle> cancel,
                                                                                   BrochureDownloader::Progress progress) {
        return v2FakeDownload(&fake, std::move(cancel), std::move(progress));
    });
    state->download();
    ASSERT_TRUE(QTest::qWaitFor([&fake] { return static_cast<bool>(fake.cancel); }, 2000));
    state.reset();
    // The handle outlives the state because fake shares it. The destructor must have cancelled it,
    // or the download would go on with nobody to receive it.
    EXPECT_TRUE(fake.cancel->isCancelled());
    // The coroutine sleeps 5 ms at a time. This wait lets it wake up, see the cancellation and end
    // while fake, which it still points to, is alive.
    QTest::qWait(30);
}

}  // namespace

// The sidebar's rows are 84 high each; the selected row's tint eases in over 200 ms while the one it
// leaves eases out; a click or Enter picks a row by its key; each row reads out its name and figures.
TEST(SidebarV2RowsTest, RowsAreEightyFourHighAndTheSelectionTintEases) {
    SidebarV2Rows rows;
    QStringList picked;
    rows.setOnPick([&picked](const QString& key) { picked << key; });
    // Row b has neither a subtitle nor a price, and the statuses come in both label and raw form.
    rows.setRows({{"a", "Marina Vista", "Emaar • Dubai Marina", "Available", Qt::green, "AED 1.2M", {}},
                  {"b", "Creek Edge", "", "Sold out", Qt::red, {}, {}},
                  {"c", "Azizi Riviera", "Azizi", "launch", Qt::blue, "AED 900K", {}}});
    rows.resize(360, 400);
    rows.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.visualRect(rows.model()->index(i, 0)).height(), SidebarV2Rows::kRowHeight) << i;
    }
    EXPECT_EQ(rows.model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Marina Vista"));
    // The description joins the subtitle, the status and the price with commas; the name is left
    // to the text role.
    EXPECT_EQ(rows.model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Emaar • Dubai Marina, Available, AED 1.2M"));

    rows.setSelectedKey(QStringLiteral("b"));
    // Read right after the selection, when little of the 200 ms has passed, so the share must
    // still be below half. A tint set at once would fail here.
    EXPECT_LT(rows.selectionShare(QStringLiteral("b")), SidebarV2Rows::kSelectedShare / 2) << "the tint eases in";
    // The extra 100 ms let the last animation step arrive, so the exact end values can be
    // compared.
    QTest::qWait(static_cast<int>(SidebarV2Rows::kTintEase.count()) + 100);
    EXPECT_DOUBLE_EQ(rows.selectionShare(QStringLiteral("b")), SidebarV2Rows::kSelectedShare);
    EXPECT_DOUBLE_EQ(rows.selectionShare(QStringLiteral("a")), 0.0);
    rows.setSelectedKey(QStringLiteral("c"));
    // The row that loses the selection starts from its full tint and must not drop to 0 at once.
    EXPECT_GT(rows.selectionShare(QStringLiteral("b")), SidebarV2Rows::kSelectedShare / 2) << "the old tint eases out";
    QTest::qWait(static_cast<int>(SidebarV2Rows::kTintEase.count()) + 100);
    EXPECT_DOUBLE_EQ(rows.selectionShare(QStringLiteral("b")), 0.0);

    // visualRect is measured in the viewport's coordinates, so the click has to go to the viewport
    // and not to the view.
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(rows.model()->index(2, 0)).center());
    rows.setFocus();
    // Making a row current is not a pick, and neither were the two calls of setSelectedKey above.
    // The list holds just the clicked "c" and the "a" confirmed with Enter.
    rows.setCurrentIndex(rows.model()->index(0, 0));
    QTest::keyClick(&rows, Qt::Key_Return);
    EXPECT_EQ(picked, (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
}

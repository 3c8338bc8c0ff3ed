// The second-generation workspace's catalogue, frame and page offscreen over a driven catalogue: the
// grid's columns, sort labels and card facts by layer; the summary's located counts and notices with
// their buttons; the empty state; the frame's layouts at 899/900 px and in the list view, records opened
// from a card through the page's sheet; the page closed from the start without the right, closed for good
// after an account change, and compact below 1100 px.
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/virtual_list.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "screens/intelligence_v2/intelligence_v2_catalog.h"
#include "screens/intelligence_v2/intelligence_v2_header.h"
#include "screens/intelligence_v2/intelligence_v2_map_canvas.h"
#include "screens/intelligence_v2/intelligence_v2_page.h"
#include "screens/intelligence_v2/intelligence_v2_workspace.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"
#include "screens/intelligence_map/intelligence_page_open.h"
#include "shell/app_navigator.h"
#include "shell/page_openers.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"

#include "support/intelligence_v2_driven_source.h"
#include "support/manual_clock.h"
#include "support/no_map_tiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A fixed locale, so the expected texts do not depend on the language of the machine running the
// tests.
const QLocale kEnglish(QLocale::English);

IntelligenceV2EntityPtr row(const char* json, IntelligenceV2Layer layer = IntelligenceV2Layer::buildings) {
    return v2Row(json, layer);
}

// The catalogue alone, without workspace or page. Its hooks write into this fixture (opened,
// resets) and ask it for the read right, so tests change readable or look at what was recorded.
struct Catalogue {
    explicit Catalogue(v2_catalog::Form form = v2_catalog::Form::side) {
        IntelligenceV2CatalogHooks hooks;
        hooks.canRead = [this] { return readable; };
        hooks.open = [this](const IntelligenceV2EntityPtr& record) { opened.push_back(record); };
        hooks.resetSearchAndFilters = [this] { ++resets; };
        view = std::make_unique<IntelligenceV2Catalog>(controller, hooks, form);
        view->resize(400, 700);
        view->show();
        // A QCoro task starts running when it is called and goes on until it first has to wait, so
        // the stream that deliver() feeds is open once this line is done. The local is dropped at
        // the end of the constructor, but the load goes on until its stream ends.
        [[maybe_unused]] QCoro::Task<void> loading = controller.load();
        // Nothing here redraws the view when the controller changes, so the fixture and the tests
        // call refresh() themselves.
        view->refresh();
    }
    // The view refers to the controller and has to go before the controller is disposed of.
    ~Catalogue() {
        view.reset();
        controller.dispose();
    }
    // With finish false the stream stays open and a later call can send a further batch into the
    // same load; with finish true the load is over after this batch.
    void deliver(std::vector<IntelligenceV2EntityPtr> rows, bool complete = true, bool finish = true) {
        ASSERT_FALSE(source->streams.empty());
        ASSERT_TRUE(source->streams.back()->sink(v2BatchOf(std::move(rows), complete)));
        if (finish) {
            // Resolving the end resumes the waiting load, and processEvents lets what it queued
            // run before the view is drawn again.
            source->streams.back()->end->resolve(std::monostate{});
            QCoreApplication::processEvents();
        }
        view->refresh();
    }

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    std::shared_ptr<DrivenV2Source> source = std::make_shared<DrivenV2Source>();
    IntelligenceV2Controller controller{source};
    bool readable = true;
    std::vector<IntelligenceV2EntityPtr> opened;
    int resets = 0;
    std::unique_ptr<IntelligenceV2Catalog> view;
};

}  // namespace

TEST(IntelligenceV2Catalog, GridColumnsSortLabelsAndFacts) {
    struct Case {
        double width;
        double scale;
        int columns;
    };
    // 1199 and 1200 lie on either side of the step from three columns to four. 2000 shows that
    // four is the upper bound, 299 that a narrow grid still has one column, and the last case adds
    // a larger text scale.
    for (const Case c : {Case{1199, 1.0, 3}, Case{1200, 1.0, 4}, Case{2000, 1.0, 4}, Case{299, 1.0, 1},
                         Case{1140, 1.5, 3}}) {
        EXPECT_EQ(v2_catalog::columns(IntelligenceV2View::grid, c.width, c.scale), c.columns) << c.width;
    }
    // The list view has one column even at a width that gives the grid four.
    EXPECT_EQ(v2_catalog::columns(IntelligenceV2View::list, 2000, 1.0), 1);
    EXPECT_EQ(v2_catalog::sortLabel(kEnglish, IntelligenceV2Sort::priceHigh), QStringLiteral("Price / sq ft: high to low"));
    EXPECT_EQ(v2_catalog::sortLabel(QLocale(QLocale::Arabic), IntelligenceV2Sort::recent), QStringLiteral("أحدث المعاملات"));

    // The handover date is a single space, not missing: it has to count as blank for the
    // completion date to be used.
    const auto project = row(R"({"id":"p1","name":"Creek","handoverDate":" ","completionDate":"Q4 2027","startingPriceAed":1500000})",
                             IntelligenceV2Layer::projects);
    auto [price, handover] = v2_catalog::facts(kEnglish, *project);
    EXPECT_EQ(price.label, QStringLiteral("Starting price (AED)"));
    EXPECT_EQ(price.value, QStringLiteral("1,500,000"));
    EXPECT_EQ(handover.value, QStringLiteral("Q4 2027")) << "a blank handover falls to the completion date";
    const auto bare = row(R"({"id":"p2","name":"Bare"})", IntelligenceV2Layer::projects);
    EXPECT_EQ(v2_catalog::facts(kEnglish, *bare).second.value, QStringLiteral("Unavailable"));
    // The empty name leads to "Unnamed record" below, 6.27 is rounded to one decimal as 6.3, and
    // without lat and lng the trend line gets its crossed-out pin.
    const auto building = row(R"({"id":"b1","name":"","grossYieldPct":6.27})");
    EXPECT_EQ(v2_catalog::facts(kEnglish, *building).second.value, QStringLiteral("6.3 %"));
    // The second argument says that the record is saved, which is why the corner button offers to
    // remove it.
    const VirtualCard card = v2_catalog::card(*building, true);
    EXPECT_EQ(card.title, QStringLiteral("Unnamed record"));
    EXPECT_TRUE(card.subtitle.empty()) << "no area, no area line";
    // An ASSERT, because the next line reads through the optional; the size checks below protect
    // the indexed reads in the same way.
    ASSERT_TRUE(card.corner.has_value());
    EXPECT_EQ(card.corner->tooltip, QStringLiteral("Remove saved record"));
    ASSERT_EQ(card.facts.size(), 2U) << "the two figures, each label above its value";
    EXPECT_EQ(card.facts[1].label, QStringLiteral("Gross yield"));
    EXPECT_EQ(card.facts[1].value, QStringLiteral("6.3 %"));
    ASSERT_EQ(card.linesAfterFacts.size(), 2U) << "then the place and the trend";
    const VirtualCardLine& trend = card.linesAfterFacts.back();
    EXPECT_TRUE(trend.tone.isValid()) << "the trend in its signal's colour";
    EXPECT_EQ(trend.trailingIcon, QStringLiteral("location_off")) << "ends in a crossed-out pin without coordinates";
    EXPECT_EQ(trend.trailingTooltip, QStringLiteral("Coordinates unavailable"));
    EXPECT_TRUE(card.accessibleDescription.contains(QStringLiteral("Coordinates unavailable")));
    EXPECT_TRUE(card.pills.empty());
}

// The transaction dates kept for the cards read as each date written alone, in each language (a date
// kept in one language is not shown in the other), a missing date included.
TEST(IntelligenceV2Catalog, KeptTransactionDatesReadAsEachWrittenAlone) {
    std::vector<IntelligenceV2EntityPtr> records;
    // The first and fourth dates are equal, so the second of them can come from the kept labels;
    // the second date has a time of day, and the last is empty.
    for (const char* date : {"2026-03-14", "2026-03-14T18:30:00Z", "2025-12-01", "2026-03-14", ""}) {
        // For the empty date the whole field is left out of the JSON, so the record has no date
        // instead of an empty one.
        const std::string at = *date != 0 ? std::string(R"(,"transactionDate":")") + date + "\"" : std::string();
        const std::string json = R"({"transactionId":"t)" + std::to_string(records.size()) + R"(","amount":900000)" + at + "}";
        records.push_back(row(json.c_str(), IntelligenceV2Layer::transactions));
    }
    v2_catalog::DateLabels kept;
    // English comes round again after Arabic, so a label kept from the Arabic pass and handed out
    // in the wrong language would show up in the third pass.
    for (const QLocale& locale : {kEnglish, QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates), kEnglish}) {
        for (const IntelligenceV2EntityPtr& record : records) {
            const QString alone = v2_catalog::facts(locale, *record).second.value;
            EXPECT_EQ(v2_catalog::facts(locale, *record, &kept).second.value, alone) << locale.name().toStdString();
            // Asks for the date that facts() has just been given with the same store, so this
            // reads the label a second time, where the line above may have written it.
            EXPECT_EQ(kept.label(locale, record->transactionDate()), alone);
        }
    }
    // Makes sure that the two languages do give different texts; if they were equal, the loop
    // could not notice a mix-up.
    EXPECT_NE(kept.label(kEnglish, records[0]->transactionDate()),
              kept.label(QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates), records[0]->transactionDate()));
}

// A catalogue paging in draws each page's new rows alone: after every page the list shows what a list
// drawn from the whole catalogue at once shows (the rows, their order, their cards), a record saved
// between two pages included.
TEST(IntelligenceV2Catalog, APageMergedInShowsWhatTheWholeCatalogueDrawnAtOnceShows) {
    // i * 37 % 53 scatters the names (Tower 0, 37, 21, ...), so later pages bring rows that belong
    // between earlier ones. With 90 records the names also repeat, i = 0 and i = 53 both giving
    // Tower 0, so rows of equal name need a stable order too.
    std::vector<IntelligenceV2EntityPtr> records;
    for (int i = 0; i < 90; ++i) {
        records.push_back(v2Row(R"({"id":"b)" + std::to_string(i) + R"(","name":"Tower )" +
                                std::to_string(i * 37 % 53) + R"(","area":"Marina","lat":25.1,"lng":55.2})"));
    }
    Catalogue paged;
    for (int page = 1; page <= 3; ++page) {
        // Batches are cumulative: the pages hold the first 30, 60 and 90 records, not just the 30
        // new ones.
        const std::vector<IntelligenceV2EntityPtr> sofar(records.begin(), records.begin() + page * 30);
        paged.deliver(sofar, false, false);
        if (page == 2) {
            // Saved after page 2 is drawn and before page 3 comes, so the last merge has to keep a
            // card that changed in between.
            paged.controller.toggleFavorite(records[3]);
            paged.view->refresh();
        }
        // A fresh catalogue in each round, given the same records in one batch. It ends with the
        // round, and its clock override with it, before the next page goes to the paged one.
        Catalogue whole;
        if (page >= 2) {
            whole.controller.toggleFavorite(records[3]);
        }
        whole.deliver(sofar);
        const VirtualListModel& shown = *paged.view->list()->cards();
        const VirtualListModel& expected = *whole.view->list()->cards();
        // Keys are compared first and stop the test if they differ; otherwise the loop below would
        // compare unrelated rows or run past the end of the shorter list.
        ASSERT_EQ(shown.keys(), expected.keys()) << "page " << page;
        for (int i = 0; i < shown.rowCount(); ++i) {
            EXPECT_EQ(shown.card(i), expected.card(i)) << "page " << page << ", row " << i;
            // The lookup from key to row has to be the inverse of the row order, also for rows
            // that a merge pushed further down.
            EXPECT_EQ(shown.rowOf(shown.card(i).key), i);
        }
    }
}

TEST(IntelligenceV2Catalog, NoLocationsOfferTheListAndProjectsAndCountEveryRecordUnlocated) {
    Catalogue c;
    // Neither record has lat or lng, so both count as unlocated, and the button to the list view
    // is offered.
    c.deliver({row(R"({"id":"b1","name":"One"})"), row(R"({"id":"b2","name":"Two"})")});
    EXPECT_EQ(c.view->titleLabel()->text(), QStringLiteral("2 ") + v2LayerLabel(kEnglish, IntelligenceV2Layer::buildings));
    EXPECT_EQ(c.view->mapLine()->text(), QStringLiteral("0 mapped · 0 area overviews · 2 unlocated"));
    EXPECT_TRUE(c.view->notices().contains(
        QStringLiteral("No locations are available for this selection. Explore the list or switch to projects.")));
    ASSERT_TRUE(c.view->viewListButton()->isVisible());
    // The right is asked for at each refresh, so the button goes out of use and comes back without
    // new data.
    c.readable = false;
    c.view->refresh();
    EXPECT_FALSE(c.view->viewListButton()->isUsable()) << "disabled without the read right";
    c.readable = true;
    c.view->refresh();
    c.view->viewListButton()->activate();
    EXPECT_EQ(c.controller.view(), IntelligenceV2View::list);
    EXPECT_EQ(c.view->list()->cards()->rowCount(), 2);
}

TEST(IntelligenceV2Catalog, LoadingShowsOnlyProgressAndAnIncompleteBatchSaysWhy) {
    Catalogue c;
    // The constructor has started the load and nothing has come through the stream yet.
    EXPECT_TRUE(c.view->showsLoading());
    EXPECT_FALSE(c.view->showsEmpty()) << "no empty state while loading";
    // Sent by hand and not through deliver(), which builds its own batch and has no way to give it
    // a failure text.
    IntelligenceV2Batch capped = v2BatchOf({row(R"({"id":"t1","name":"Sale","lat":25.1,"lng":55.1})")}, false);
    capped.failure = QString::fromLatin1(v2_source_texts::kSomeRecords);
    ASSERT_TRUE(c.source->streams.back()->sink(capped));
    c.source->streams.back()->end->resolve(std::monostate{});
    QCoreApplication::processEvents();
    c.view->refresh();
    EXPECT_FALSE(c.view->showsLoading());
    const QStringList notices = c.view->notices();
    // Prints the notices that were really shown if one of the checks below fails.
    SCOPED_TRACE(notices.join(u'|').toStdString());
    EXPECT_TRUE(notices.contains(QStringLiteral("Some records are unavailable. Showing loaded data; refresh to retry.")));
    EXPECT_TRUE(notices.contains(QStringLiteral("Some records could not be loaded. Refresh to try again.")));
}

TEST(IntelligenceV2Catalog, TheEmptyStateResetsAndRetriesOnlyAfterAnError) {
    Catalogue c;
    // An empty batch that ends normally: no records but no error either, so the reset button is
    // there and the retry button is not.
    c.deliver({});
    ASSERT_TRUE(c.view->showsEmpty());
    ASSERT_NE(c.view->emptyState()->actionButton(), nullptr);
    c.view->emptyState()->actionButton()->activate();
    // The catalogue just calls the hook; clearing the search and filters is left to whoever
    // supplied it.
    EXPECT_EQ(c.resets, 1);
    EXPECT_EQ(c.view->findChild<ZeltoLiquidButton*>(QStringLiteral("v2-catalog-retry")), nullptr);

    Catalogue failed;
    // Ends the stream with an exception. The controller keeps it as its error, and the notice
    // checked below is a fixed sentence that does not repeat the exception's own text.
    failed.source->streams.back()->end->fail(std::make_exception_ptr(std::runtime_error("down")));
    QCoreApplication::processEvents();
    failed.view->refresh();
    ASSERT_TRUE(failed.controller.error().has_value());
    EXPECT_TRUE(failed.view->showsEmpty());
    EXPECT_NE(failed.view->findChild<ZeltoLiquidButton*>(QStringLiteral("v2-catalog-retry")), nullptr);
    EXPECT_TRUE(failed.view->notices().contains(QStringLiteral("Map data is unavailable. Retry to load it.")));
}

// ---- Frame and page ----------------------------------------------------------------------------------

namespace {

// The whole workspace at a given width. The fixture owns the controller and lends it by pointer,
// so the view is destroyed before the controller is disposed of.
struct Frame {
    explicit Frame(int width) {
        IntelligenceV2WorkspaceInputs inputs;
        inputs.controller = &controller;
        inputs.canRead = [this] { return readable; };
        inputs.tiles = std::make_shared<NoMapTiles>();
        // Stands in for the page's record sheet: a record that gets past the workspace's own check
        // ends up in opened.
        inputs.openRecord = [this](const IntelligenceV2EntityPtr& record, QWidget*) { opened.push_back(record); };
        view = std::make_unique<IntelligenceV2Workspace>(std::move(inputs));
        view->resize(width, 800);
        view->show();
        // Lets the layout settle. The fixture never calls load(), yet the tests find an open
        // stream: the workspace starts the load itself.
        QApplication::processEvents();
    }
    ~Frame() {
        view.reset();
        controller.dispose();
    }
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    std::shared_ptr<DrivenV2Source> source = std::make_shared<DrivenV2Source>();
    IntelligenceV2Controller controller{source};
    bool readable = true;
    std::vector<IntelligenceV2EntityPtr> opened;
    std::unique_ptr<IntelligenceV2Workspace> view;
};

}  // namespace

TEST(IntelligenceV2Workspace, LayoutsFollowTheWidthAndTheView) {
    Frame narrow(899);
    ASSERT_NE(narrow.view->map(), nullptr);
    EXPECT_TRUE(narrow.view->map()->compact()) << "below 900 the catalogue lies in the map's sheet";
    EXPECT_FALSE(narrow.view->sideCatalog()->isVisible());
    EXPECT_TRUE(narrow.view->sheetCatalog()->isVisible());

    // Two frames live side by side from here on, each with its own source and controller, so
    // nothing done to the wide one reaches the narrow one.
    Frame wide(1000);
    ASSERT_NE(wide.view->map(), nullptr);
    EXPECT_FALSE(wide.view->map()->compact());
    EXPECT_TRUE(wide.view->sideCatalog()->isVisible());
    EXPECT_EQ(wide.view->shownPanelWidth(), 390);
    EXPECT_TRUE(wide.view->divider()->isVisible());

    wide.view->state().selectView(IntelligenceV2View::list);
    // The layout is read after the queued work has run. map() gives null in the list view and a
    // map again afterwards, so fetch it anew after each switch and keep no pointer to it.
    QApplication::processEvents();
    EXPECT_EQ(wide.view->map(), nullptr) << "the map goes with the map view";
    EXPECT_TRUE(wide.view->fullCatalog()->isVisible());
    EXPECT_TRUE(wide.view->fullCatalog()->isAncestorOf(wide.view->header())) << "the header tops the page";
    wide.view->state().selectView(IntelligenceV2View::map);
    QApplication::processEvents();
    ASSERT_NE(wide.view->map(), nullptr);
    EXPECT_TRUE(wide.view->map()->isAncestorOf(wide.view->header()));
}

TEST(IntelligenceV2Workspace, ACardOpensItsRecordThroughThePagesSheet) {
    Frame f(1000);
    ASSERT_FALSE(f.source->streams.empty());
    ASSERT_TRUE(f.source->streams.back()->sink(v2BatchOf({row(R"({"id":"b1","name":"Tower"})")}, true)));
    QApplication::processEvents();
    VirtualList* list = f.view->sideCatalog()->list();
    ASSERT_EQ(list->cards()->rowCount(), 1);
    // The list reports the key alone; the workspace finds the record for it and passes that on.
    Q_EMIT list->opened(list->cards()->card(0).key);
    ASSERT_EQ(f.opened.size(), 1U);
    EXPECT_EQ(f.opened.front()->title(), QStringLiteral("Tower"));
    // Nothing announces the lost right, so the card is still in the list; the right has to be
    // checked at the moment of opening.
    f.readable = false;
    Q_EMIT list->opened(list->cards()->card(0).key);
    EXPECT_EQ(f.opened.size(), 1U) << "no record opens without the right";
}

// A drag is many camera events a frame apart: the side catalogue is drawn again neither when the header
// hides at its start nor when a page arrives mid-drag (the page waits), but once the camera rests, with
// every record.
TEST(IntelligenceV2Workspace, ADragRedrawsTheSideCatalogueOnlyOnceTheCameraRests) {
    Frame f(1000);
    ASSERT_FALSE(f.source->streams.empty());
    ASSERT_NE(f.view->map(), nullptr);
    // The sink is copied because the same stream is fed twice, now and in the middle of the drag.
    const auto sink = f.source->streams.back()->sink;
    std::vector<IntelligenceV2EntityPtr> rows = {row(R"({"id":"b1","name":"One","lat":25.20,"lng":55.27})"),
                                                 row(R"({"id":"b2","name":"Two","lat":25.21,"lng":55.28})")};
    ASSERT_TRUE(sink(v2BatchOf(rows, false)));
    QApplication::processEvents();
    VirtualList* list = f.view->sideCatalog()->list();
    ASSERT_EQ(list->cards()->rowCount(), 2);
    int redrawn = 0;
    // Counts redraws at their source: the model sends this signal before its rows change, so even
    // a redraw with identical rows would be seen.
    QObject::connect(list->cards(), &VirtualListModel::rowsAboutToChange, [&redrawn] { ++redrawn; });
    MapCamera& camera = f.view->map()->mapView()->camera();
    const LatLng start = camera.position().center;
    camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
    // Sixty steps of 16 ms make 960 ms, well beyond the 120 ms of rest tested below, so rest must
    // not be reckoned from the start of the drag.
    for (int step = 1; step <= 60; ++step) {
        f.clock.advance(16ms);
        // Each position is worked out from the start and not from the last one, so the drag ends
        // 0.001 * 60 = 0.06 degrees east of where it began.
        camera.moveTo({{start.lat, start.lng + 0.001 * step}, camera.position().zoom}, MapEventSource::Gesture);
        if (step == 30) {
            // The new batch again carries the earlier records, three in all. The sink takes it
            // during the drag, but controller and list stay at two.
            rows.push_back(row(R"({"id":"b3","name":"Three","lat":25.22,"lng":55.29})"));
            ASSERT_TRUE(sink(v2BatchOf(rows, false)));
        }
        QApplication::processEvents();
        ASSERT_TRUE(f.view->state().cameraMoving());
        ASSERT_EQ(redrawn, 0) << "the list was drawn again at step " << step;
    }
    EXPECT_TRUE(f.view->state().chromeHidden()) << "the header hid at the drag's start";
    EXPECT_EQ(f.controller.visible()->size(), 2U) << "the page waits for the camera's rest";
    EXPECT_EQ(list->cards()->rowCount(), 2);
    camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
    // 119 ms and then 1 ms test both sides of the 120 ms for which the camera has to lie still
    // after the move ends.
    f.clock.advance(119ms);
    QApplication::processEvents();
    EXPECT_EQ(redrawn, 0);
    f.clock.advance(1ms);
    QApplication::processEvents();
    EXPECT_FALSE(f.view->state().cameraMoving());
    // The hidden header and the waiting page are both settled by a single redraw.
    EXPECT_EQ(redrawn, 1) << "drawn once the camera rests";
    EXPECT_EQ(f.controller.visible()->size(), 3U) << "with the page that came";
    EXPECT_EQ(list->cards()->rowCount(), 3);
    // Two seconds are enough for the hidden header to return by itself, and its return must not
    // cost another redraw.
    f.clock.advance(2s);  // the header comes back: nothing to draw in the list
    QApplication::processEvents();
    EXPECT_FALSE(f.view->state().chromeHidden());
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(f.view->state().byKey().size(), 3) << "the markers read every visible record";
}

TEST(IntelligenceV2Workspace, ControlFFocusesTheSearchAndEscapeUndoesOneStepAtATime) {
    Frame f(1000);
    // Qt reports focus for widgets in the active window, so without this the hasFocus() checks
    // would fail even if the shortcut worked.
    QApplication::setActiveWindow(f.view.get());
    f.view->setFocus();
    QSignalSpy closes(&f.view->state(), &IntelligenceV2WorkspaceState::closeRequested);
    QLineEdit* search = f.view->header()->searchField()->lineEdit();
    QTest::keyClick(f.view.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(search->hasFocus());
    // Sent to the search field, where the focus is, as a real key press would be; the next two
    // Escapes go to the workspace itself.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_FALSE(search->hasFocus()) << "the first Escape only takes the focus away";
    EXPECT_EQ(closes.count(), 0);
    // Hides the header directly, without a drag, so that the second step of Escape can be tested
    // alone.
    f.view->state().hideChrome();
    QTest::keyClick(f.view.get(), Qt::Key_Escape);
    EXPECT_FALSE(f.view->state().chromeHidden()) << "then it shows the header";
    QTest::keyClick(f.view.get(), Qt::Key_Escape);
    EXPECT_EQ(closes.count(), 1) << "and only then asks the route to close";
}

TEST(IntelligenceV2Page, ClosedWithoutTheRightAndForGoodAfterAnAccountChange) {
    // No makeController is set here: without the right the page does not get as far as making one.
    IntelligenceMapV2PageServices denied;
    denied.access.permitted = [] { return false; };
    denied.access.identity = [] { return QStringLiteral("7:3:provider"); };
    IntelligenceMapV2Page closed(denied);
    EXPECT_TRUE(closed.showsAccessChanged());
    EXPECT_EQ(closed.controller(), nullptr) << "no controller without access";

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    // Declared before the page, because the identity callback reads it by reference for as long as
    // the page lives. As an observable it also lets the page notice a new account by itself.
    reactive::Observable<QString> identity{QStringLiteral("identity"), QStringLiteral("7:3:provider")};
    auto source = std::make_shared<DrivenV2Source>();
    IntelligenceMapV2PageServices services;
    services.access.permitted = [] { return true; };
    services.access.identity = [&identity] { return identity.get(); };
    // The controller works on the test's source, so the test can feed records into a page that
    // makes its own controller.
    services.makeController = [source] { return std::make_unique<IntelligenceV2Controller>(source); };
    services.tiles = std::make_shared<NoMapTiles>();
    IntelligenceMapV2Page page(services);
    page.resize(1099, 800);
    page.show();
    QApplication::processEvents();
    ASSERT_NE(page.workspace(), nullptr);
    // isVisibleTo asks whether the button would show inside its header, whatever the visibility of
    // the widgets further up.
    EXPECT_TRUE(page.workspace()->header()->backButton()->isVisibleTo(page.workspace()->header()))
        << "1099 px is compact";
    ASSERT_FALSE(source->streams.empty());
    ASSERT_TRUE(source->streams.back()->sink(v2BatchOf({row(R"({"id":"b1","name":"Tower"})")}, true)));
    ASSERT_EQ(page.controller()->visible()->size(), 1U);
    // The page is on screen, so the resize is handled during this call and the header can be
    // checked straight away.
    page.resize(1100, 800);
    EXPECT_FALSE(page.workspace()->header()->backButton()->isVisibleTo(page.workspace()->header()));

    // The first part of the identity changes from 7 to 9 while permitted still answers true, so it
    // is the change of account alone that closes the page.
    reactive::runInAction(u"another account", [&] { identity.set(QStringLiteral("9:3:provider")); });
    QApplication::processEvents();
    EXPECT_TRUE(page.showsAccessChanged());
    // The controller itself is still there after the closing, but its records are gone.
    EXPECT_TRUE(page.controller()->visible()->empty()) << "private records are dropped at once";
    // The identity is now the same as at the start, yet the page stays closed: it remembers the
    // loss instead of comparing again.
    reactive::runInAction(u"back", [&] { identity.set(QStringLiteral("7:3:provider")); });
    QApplication::processEvents();
    EXPECT_FALSE(page.canRead()) << "access that comes back does not reopen the page";
}

namespace {
QCoro::Task<bool> moduleOpen(QString) {
    co_return true;
}
}  // namespace

TEST(IntelligenceV2Page, OpensAgainOnceItsPushedPageIsGone) {
    // processEvents does not delete widgets passed to deleteLater from this level, so those events
    // are sent explicitly. Several turns are needed because one deletion or resumed coroutine can
    // queue the next.
    const auto settle = [] {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    AppNavigator navigator;
    auto* base = new QWidget;
    navigator.push(base, QStringLiteral("base"));
    // The second round is the real test: it could not open if the first had left the opening mark
    // set.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Made anew in each round because open() takes the hooks by move. The live hooks keep
        // their real push; the right, the identity and the module gate are replaced below.
        IntelligenceV3OpenHooks hooks = intelligence_page_open::liveOpenHooks(
            base, [](QWidget* parent) { return new QWidget(parent); }, QString(IntelligenceMapV2Page::kRouteName));
        hooks.permitted = [] { return true; };
        hooks.identity = [] { return QStringLiteral("7:3:provider"); };
        hooks.canOpen = moduleOpen;  // the live push, a module gate that lets it through
        // The task is kept to see when it ends: it stays open as long as the pushed page is there
        // and is ready once the page has been popped and deleted.
        QCoro::Task<void> opening = IntelligenceV2Access::open(std::move(hooks));
        settle();
        ASSERT_EQ(navigator.currentRouteName(), QStringLiteral("/intelligence-map-v2"));
        EXPECT_TRUE(IntelligenceV2Access::opening());
        navigator.maybePop();
        settle();
        EXPECT_TRUE(opening.isReady());
        EXPECT_FALSE(IntelligenceV2Access::opening()) << "the open ends with its page, so the next one works";
    }
}

TEST(PageOpeners, OpenByKeyOnlyWhatIsRegistered) {
    int opened = 0;
    // The registry outlives this test and the opener holds a reference to a local variable, so it
    // has to be taken out again before the test ends.
    page_openers::set(QStringLiteral("test-page"), [&opened](QWidget*) { ++opened; });
    EXPECT_TRUE(page_openers::open(QStringLiteral("test-page"), nullptr));
    EXPECT_FALSE(page_openers::open(QStringLiteral("missing"), nullptr));
    // Setting an empty function removes the entry, so has() answers false afterwards.
    page_openers::set(QStringLiteral("test-page"), {});
    EXPECT_FALSE(page_openers::has(QStringLiteral("test-page")));
    // The one successful open is counted; neither the unknown key nor the removal called the
    // opener.
    EXPECT_EQ(opened, 1);
}

// The classic project map page offscreen over a fake catalogue: the sidebar from 1100 px and the
// preview rail below, markers once per result, the stats bar, the chips' filter dialog counting its
// results, a project opening through the installed opener, and a failing load keeping the projects.
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/map/map_view.h"
#include "locale/app_language.h"
#include "networks/resource_api/api_client.h"
#include "probes/contrast_probe.h"
#include "networks/tiles/map_tile_provider.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/map_style_picker_button.h"
#include "screens/maps/maps_openers.h"
#include "screens/maps/project_map/project_cards.h"
#include "screens/maps/project_map/project_map_page.h"
#include "services/maps/map_shared_format.h"
#include "kivo/pages/virtual_list.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using projects::Project;

// Tiles that never arrive: the page is tested without a network.
class NoTiles final : public MapTileProvider {
public:
    // Hands out rising ids from 1 and drops the callback unheard, so a requested tile stays
    // pending for the whole test and no tile picture reaches the screenshots.
    quint64 fetch(const QUrl&, MapsV3TileClient::Callback) override { return ++m_next; }
    // Nothing is kept per request, so there is nothing to give up here.
    void cancel(quint64) override {}

private:
    quint64 m_next = 0;
};

// What the fake service knows and what it has seen. A test and the page's fetcher share it through
// a plain pointer, so it must outlive the page: the tests declare it before the page, and the page
// goes first at the end of the scope. Flipping `fail` or reading `calls` in mid-test therefore
// takes effect at once.
struct Catalogue {
    QList<Project> projects;
    bool fail = false;
    int calls = 0;
};

// A coroutine that never awaits: it runs to its end within the call, and a throw is kept in the
// task until the caller awaits it. `options` comes by value so that the coroutine owns its
// callback.
QCoro::Task<QList<Project>> serve(Catalogue* catalogue, projects::ProjectsInBoundsOptions options) {
    // Counted before the failure check, so a failing load shows up in `calls` as well.
    ++catalogue->calls;
    if (catalogue->fail) {
        throw ApiException(QStringLiteral("ZELTO is temporarily unavailable. Please try again in a moment."));
    }
    // One copy serves both the callback and the result, so the two agree even if the callback
    // leads to a change of the catalogue.
    const QList<Project> all = catalogue->projects;
    // The callback is optional. When set, it gets the whole list in a single call before the task
    // returns the same list.
    if (options.onPageRecords) {
        options.onPageRecords(all, true);
    }
    co_return all;
}

// Builds projects whose fields follow from their index, so tests can work out what to expect. p27,
// for example, is available, costs 1,070,000, lies in JVC and stands at 25.187, 55.252.
Catalogue dubai(int count) {
    Catalogue catalogue;
    for (int i = 0; i < count; ++i) {
        Project p;
        p.idText = QStringLiteral("p%1").arg(i);
        p.name = QStringLiteral("Tower %1").arg(i);
        // Indices 0, 7, 14 and 21 are launches: 25 projects hold four of them and 8 projects hold
        // two. Nothing here is sold out.
        p.status = i % 7 == 0 ? QStringLiteral("launch") : QStringLiteral("available");
        p.minPrice = 800'000.0 + 10'000.0 * i;
        p.districtName = i % 2 == 0 ? QStringLiteral("Dubai Marina") : QStringLiteral("JVC");
        // Ten projects share a longitude, then the next ten move 0.001 east (`i / 10` divides
        // whole numbers), so no two projects fall on the same point.
        p.location = projects::LatLng{25.18 + 0.001 * (i % 10), 55.25 + 0.001 * (i / 10)};
        catalogue.projects.append(p);
    }
    return catalogue;
}

// Turns the event loop until `done` holds or `ms` have passed, and returns what `done` says at the
// very end, so a condition met on the last turn still counts. It runs on this thread, so the
// condition may read widgets directly. A condition that is never true makes it a plain pause.
bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // What closed meanwhile goes, as it would on the program's event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

class ProjectMapPageTest : public ::testing::Test {
protected:
    // Opens a page of the given width over the fake catalogue and returns once its first load has
    // ended. The width decides between sidebar and rail, and the height of 820 is what the
    // position checks below reckon with.
    std::unique_ptr<ProjectMapPage> open(Catalogue* catalogue, int width) {
        ProjectMapPage::Dependencies dependencies;
        // Bounds, filters and the other arguments are ignored: each load gets the full catalogue,
        // so a filter or a camera move changes the number of calls but not the answer.
        dependencies.fetcher = [catalogue](projects::MapBounds, projects::ProjectFilters, int, QString,
                                           projects::ProjectsInBoundsOptions options) {
            return serve(catalogue, std::move(options));
        };
        dependencies.tiles = std::make_shared<NoTiles>();
        MapPageOptions options;
        // The market panel's test reckons its distance from the bottom with this 84.
        options.bottomPadding = 84;
        auto page = std::make_unique<ProjectMapPage>(options, std::move(dependencies));
        page->resize(width, 820);
        page->show();
        // An error ends the wait too, so a failing first load does not sit out the full time. It
        // is an EXPECT because gtest's ASSERT needs a function returning void, and this one
        // returns the page.
        EXPECT_TRUE(waitFor([&] { return !page->loader().projects().isEmpty() || !page->loader().errorText().isEmpty(); }));
        return page;
    }
    // Asks whether the widget would show inside `in`, whatever the state of the window itself.
    // Null counts as not shown, so a failed `findChild` can be passed straight in.
    static bool shown(const QWidget* widget, const QWidget* in) { return widget && widget->isVisibleTo(in); }
    // The opener is set for the whole process and may hold references to a test's locals, so it is
    // cleared after each test, whether or not that test set one.
    ~ProjectMapPageTest() override { maps_openers::setProjectOpener({}); }
};

TEST_F(ProjectMapPageTest, TheSidebarListsTheProjectsFrom1100AndTheRailTwentyCardsBelow) {
    Catalogue catalogue = dubai(25);
    // 1100 is the first width with the sidebar, and 1099 further down the last one without it. The
    // pair pins the boundary from both sides.
    auto page = open(&catalogue, 1100);
    auto* sidebar = page->findChild<DesktopProjectSidebar*>();
    ASSERT_NE(sidebar, nullptr);
    EXPECT_TRUE(shown(sidebar, page.get()));
    EXPECT_EQ(sidebar->headerText(), u"25 projects"_qs);
    // The search takes hidden children too, so at this width the rail's cards do not exist at all,
    // rather than standing by unseen.
    EXPECT_TRUE(page->findChildren<ProjectPreviewCard*>().isEmpty());
    // The markers are counted after clustering has finished, which may be some turns of the event
    // loop later than the load.
    ASSERT_TRUE(waitFor([&] { return page->mapView()->clustersReady(); }));
    EXPECT_EQ(page->mapView()->markers().size(), 25U);

    page->resize(1099, 820);
    QApplication::processEvents();
    // The sidebar found at the wide size is hidden, not destroyed, so the pointer still holds
    // here.
    EXPECT_FALSE(shown(sidebar, page.get()));
    const QList<ProjectPreviewCard*> cards = page->findChildren<ProjectPreviewCard*>();
    // The rail stops at twenty of the 25 projects, while the map above carried a marker for each.
    EXPECT_EQ(cards.size(), 20);
    // The cards and the rail's hide button float on soft shadows: a layer of their own right under each,
    // reaching past its edges, that darkens the map beside it.
    const QWidget* hide = nullptr;
    for (const MapTinyAction* action : page->findChildren<MapTinyAction*>()) {
        if (action->accessibleName() == u"Hide projects"_qs) {
            hide = action;
        }
    }
    ASSERT_NE(hide, nullptr);
    for (const QWidget* control : {static_cast<const QWidget*>(cards.first()), hide}) {
        // Qt stacks siblings in the order of their parent's child list, so the entry just before a
        // control is the one painted right beneath it. A shadow further down the list could be
        // covered by another sibling.
        const QObjectList& siblings = control->parentWidget()->children();
        const qsizetype at = siblings.indexOf(const_cast<QWidget*>(control));
        // A control at index 0 has nothing beneath it, and `at - 1` would then leave the list.
        ASSERT_GT(at, 0);
        const auto* layer = qobject_cast<const QWidget*>(siblings.at(at - 1));
        ASSERT_NE(layer, nullptr) << control->metaObject()->className();
        EXPECT_TRUE(layer->isVisible());
        // The layer reaches past its control over the map, so without this it would swallow
        // presses and drags meant for the map.
        EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The shadow must reach at least 8 px past the control on all four sides.
        EXPECT_TRUE(layer->geometry().contains(control->geometry().adjusted(-8, -8, 8, 8)));
    }
    QApplication::processEvents();
    const QImage shot = page->grab().toImage();
    const QRect firstCard(cards.at(0)->mapTo(page.get(), QPoint()), cards.at(0)->size());
    // Four pixels to the right of the card lies inside the 8 px reach checked above, and 60 px
    // above the card lies well outside it. The shadow must make the first darker by more than 4 of
    // the 255 steps of lightness.
    const QColor beside = shot.pixelColor(firstCard.right() + 4, firstCard.center().y());
    const QColor clear = shot.pixelColor(firstCard.center().x(), firstCard.top() - 60);
    EXPECT_LT(beside.lightness(), clear.lightness() - 4) << "the gap beside a card lies in its shadow";
    // A redraw that changes nothing builds no markers again.
    const MapMarker* first = page->mapView()->markers().data();
    // One pixel narrower stays on the rail's side of the boundary, so the page lays itself out
    // again over the same projects.
    page->resize(1098, 820);
    QApplication::processEvents();
    // The address is compared, not the contents: a list built anew would normally hold equal
    // markers in another buffer.
    EXPECT_EQ(page->mapView()->markers().data(), first);

    // The texts are gathered from all the figures and looked up by content, so their order does
    // not matter here. Four launches come from indices 0, 7, 14 and 21.
    QStringList stats;
    for (const MapTinyStat* stat : page->findChildren<MapTinyStat*>()) {
        stats.append(stat->text());
    }
    EXPECT_TRUE(stats.contains(u"25 projects"_qs));
    EXPECT_TRUE(stats.contains(u"4 launch"_qs));
    EXPECT_TRUE(stats.contains(u"sold-out hidden"_qs));
}

// Each row: the project's picture, its name over its compact price in the primary colour and its status
// dot at the end (no status pill); the chosen one on the primary tint, its name in the primary colour.
TEST_F(ProjectMapPageTest, TheSidebarMarksTheChosenProjectAndEndsEachRowInItsStatusDot) {
    // Eight projects make p0 and p7 the launches, so the status dots checked below come in two
    // kinds, while the chosen p2 is an available one.
    Catalogue catalogue = dubai(8);
    auto page = open(&catalogue, 1200);
    page->showProjectDetails(page->loader().projects().at(2));
    QApplication::processEvents();
    auto* sidebar = page->findChild<DesktopProjectSidebar*>();
    ASSERT_NE(sidebar, nullptr);
    const VirtualListModel* rows = sidebar->list()->cards();
    ASSERT_EQ(rows->rowCount(), 8);
    // The chosen row takes its look over 180 ms, passing through the looks between.
    const auto frameOf = [&](int row) { return *rows->card(row).frame; };
    // The frame is read anew at each call, as a copy. Right after the choice the row has not
    // arrived yet, so its face is still the plain one.
    EXPECT_FALSE(frameOf(2).primaryFace);
    // The state in between has to be caught before waiting for the end: once the row has arrived
    // its mix is 0 again and this condition could no longer come true.
    EXPECT_TRUE(waitFor([&] { return frameOf(2).primaryMix > 0 && frameOf(2).primaryMix < 1; }, 1000));
    ASSERT_TRUE(waitFor([&] { return frameOf(2).primaryFace; }, 1000));
    for (int row = 0; row < rows->rowCount(); ++row) {
        const VirtualCard& card = rows->card(row);
        // Row and project are paired by index, so this also relies on the sidebar keeping the
        // loader's order.
        const maps::ProjectRef& project = page->loader().projects().at(row);
        const bool chosen = card.key == u"p2"_qs;
        SCOPED_TRACE(card.key.toStdString());
        EXPECT_EQ(card.titleDot, map_controls::statusColor(project->status));
        EXPECT_TRUE(card.pills.empty());
        // An ASSERT, since `front()` on an empty subtitle would be undefined.
        ASSERT_EQ(card.subtitle.size(), 1U);
        EXPECT_EQ(card.subtitle.front().text, map_shared::formatMoneyCompact(project->minPrice));
        EXPECT_TRUE(card.subtitle.front().tone.isValid());
        ASSERT_TRUE(card.frame.has_value());
        EXPECT_EQ(card.frame->primaryFace, chosen);
        // A title without a tone of its own takes the usual colour, so a valid tone marks the
        // chosen row alone.
        EXPECT_EQ(card.titleTone.isValid(), chosen);
        EXPECT_TRUE(card.accessibleDescription.endsWith(map_shared::statusLabel(project->status)));
    }
    // Closing the details clears the mark, the row going back to the plain look as it went.
    page->closeDetails();
    QApplication::processEvents();
    EXPECT_TRUE(waitFor([&] { return frameOf(2).primaryMix > 0 && frameOf(2).primaryMix < 1; }, 1000));
    // Both halves are needed: a mix of 0 belongs to the plain look and to the fully chosen one
    // alike, and the face tells them apart.
    EXPECT_TRUE(waitFor([&] { return !frameOf(2).primaryFace && frameOf(2).primaryMix == 0; }, 1000));
    for (int row = 0; row < rows->rowCount(); ++row) {
        EXPECT_FALSE(rows->card(row).frame->primaryFace) << row;
    }
}

// Checks the look as a pure function of chosen, just left and progress `t`, without timers. With p
// as the chosen part (t when chosen, 1 - t when left), the outline's share is 0.30 + 0.30 p and
// its width 1 + 0.5 p. A row left a quarter of the way back has p = 0.75, hence 0.525 and 1.375.
TEST(ProjectSidebarFrame, GoesLinearlyBetweenThePlainAndTheChosenLook) {
    struct Case {
        bool chosen;
        bool left;
        double t;
        bool primaryFace;
        double mix;
        double share;
        double width;
    };
    // At full choice the mix drops from nearly 1 to 0 because `primaryFace` takes over from it.
    // The last case is a row neither chosen nor left, for which `t` has no effect.
    for (const Case& c : {Case{true, false, 0.0, false, 0.0, 0.30, 1.0}, Case{true, false, 0.5, false, 0.5, 0.45, 1.25},
                          Case{true, false, 1.0, true, 0.0, 0.60, 1.5}, Case{false, true, 0.0, true, 0.0, 0.60, 1.5},
                          Case{false, true, 0.25, false, 0.75, 0.525, 1.375}, Case{false, true, 1.0, false, 0.0, 0.30, 1.0},
                          Case{false, false, 0.5, false, 0.0, 0.30, 1.0}}) {
        const VirtualCardFrame frame = project_cards::sidebarFrame(c.chosen, c.left, c.t);
        SCOPED_TRACE(testing::Message() << c.chosen << c.left << " at " << c.t);
        EXPECT_EQ(frame.primaryFace, c.primaryFace);
        EXPECT_DOUBLE_EQ(frame.primaryMix, c.mix);
        EXPECT_DOUBLE_EQ(frame.outlineShare, c.share);
        EXPECT_DOUBLE_EQ(frame.width, c.width);
    }
}

TEST_F(ProjectMapPageTest, APriceChipOpensTheFilterDialogCountingItsResults) {
    Catalogue catalogue = dubai(12);
    auto page = open(&catalogue, 1200);
    // Chips are found by object name, which stays the same while the label changes with the
    // filter.
    MapQuickChip* price = page->findChild<MapQuickChip*>(u"chip-price"_qs);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->label(), u"Price"_qs);
    price->activate();
    // The sheet is looked up again at each turn, as it may come into being later than the press on
    // the chip.
    ASSERT_TRUE(waitFor([&] { return page->filtersSheet() != nullptr && page->filtersSheet()->isVisible(); }));
    const QWidget* main = page->filtersSheet()->findChild<QWidget*>(u"FilterPanelMainButton"_qs);
    ASSERT_NE(main, nullptr);
    // The count is read from the accessible name, and it is the size of the catalogue, since the
    // fake fetcher does not filter.
    EXPECT_EQ(main->accessibleName(), u"Show 12 results"_qs);
    // Taken while the dialog is open, so that loads made for its count are not mistaken for the
    // one that closing brings.
    const int calls = catalogue.calls;
    page->filtersSheet()->close();
    // Closing the dialog loads again, whatever closed it.
    EXPECT_TRUE(waitFor([&] { return catalogue.calls > calls; }));
}

TEST_F(ProjectMapPageTest, APressOutsideTheFilterDialogClosesItAndLoadsAgain) {
    Catalogue catalogue = dubai(12);
    auto page = open(&catalogue, 1200);
    page->findChild<MapQuickChip*>(u"chip-price"_qs)->activate();
    ASSERT_TRUE(waitFor([&] { return page->filtersSheet() != nullptr && page->filtersSheet()->isVisible(); }));
    // A guarded pointer, because `waitFor` also carries out deferred deletes: the dialog may be
    // gone by the time the condition is asked again.
    QPointer<QDialog> sheet = page->filtersSheet();
    // The dialog's scrim covers the window and stands over the map; its panel sits at the trailing edge.
    EXPECT_EQ(sheet->geometry(), page->rect());
    // The panel's place is kept for the second half of the test, which presses inside the reopened
    // dialog at the same spot.
    const QRect panel = qobject_cast<ZeltoLiquidDialog*>(sheet.data())->surface()->geometry();
    EXPECT_GT(panel.left(), page->width() / 2);
    EXPECT_GE(panel.top(), 0);
    const int calls = catalogue.calls;
    // The panel starts right of 600 in this 1200 px window, so x = 40 is certain to hit the scrim.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(40, 400));
    // Gone or hidden both count as closed. The null check comes first, as a deleted dialog cannot
    // be asked.
    EXPECT_TRUE(waitFor([&] { return sheet.isNull() || !sheet->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return catalogue.calls > calls; }));
    // Reopened; a press inside the panel leaves it open.
    EXPECT_TRUE(waitFor([&] { return page->filtersSheet() == nullptr; }));
    // Activated again once the page has let go of the first dialog. Otherwise the wait below could
    // be met by the old one.
    page->findChild<MapQuickChip*>(u"chip-price"_qs)->activate();
    ASSERT_TRUE(waitFor([&] { return page->filtersSheet() != nullptr && page->filtersSheet()->isVisible(); }));
    // Twenty pixels in from the panel's corner, measured on the first dialog. That holds as the
    // window has kept its size.
    QTest::mouseClick(page->filtersSheet(), Qt::LeftButton, {}, panel.topLeft() + QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_TRUE(page->filtersSheet() != nullptr && page->filtersSheet()->isVisible());
    page->filtersSheet()->close();
}

TEST_F(ProjectMapPageTest, EveryChangeOfTheSearchFieldLoadsAgain) {
    Catalogue catalogue = dubai(6);
    auto page = open(&catalogue, 1200);
    QLineEdit* field = nullptr;
    // The search field is known by its accessible name, since the page may hold other line edits.
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == QStringLiteral("Search projects...")) {
            field = edit;
        }
    }
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("Marina"));
    // Read after the text is set, so the load has to start on a later turn of the event loop and
    // not inside `setText`. The wait also lets it finish, leaving none in flight for the steps
    // below.
    int calls = catalogue.calls;
    ASSERT_TRUE(waitFor([&] { return catalogue.calls > calls && !page->loader().fetchInFlight(); }));
    // The cursor and the selection count as changes of the field too.
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [field] { field->setCursorPosition(0); }, [field] { field->setSelection(0, 3); }}) {
        // A pause before the count is taken lets anything the last change still had pending run
        // out, so that the next load can be put down to the next change alone. `setText` left the
        // cursor at the end, so moving it to 0 is a real change, and so is selecting the first
        // three letters.
        QTest::qWait(300);
        calls = catalogue.calls;
        change();
        EXPECT_TRUE(waitFor([&] { return catalogue.calls > calls; }));
        // The next round must not begin during a load, or that load's end could blur which change
        // caused which call.
        ASSERT_TRUE(waitFor([&] { return !page->loader().fetchInFlight(); }));
    }
}

TEST_F(ProjectMapPageTest, AProjectOpensThroughTheOpenerAndStaysSelectedFirstInTheRail) {
    // p27 is the 28th cheapest of thirty, beyond the twenty cards of a rail ordered by price
    // alone. Finding it in front shows that the choice put it there.
    Catalogue catalogue = dubai(30);
    QStringList opened;
    maps_openers::setProjectOpener(
        [&opened](QWidget*, const Project& project, projects::ApiService* api) {
            opened.append(project.stableId());
            // The opener must get a service to work with even though this page was given just a
            // fetcher.
            EXPECT_NE(api, nullptr);
        });
    auto page = open(&catalogue, 900);
    const maps::ProjectRef chosen = page->loader().projects().at(27);
    page->showProjectDetails(chosen);
    QApplication::processEvents();
    // Comparing the whole list also catches a second opening of the same project.
    EXPECT_EQ(opened, QStringList{u"p27"_qs});
    EXPECT_EQ(page->loader().selectedProjectId(), u"p27"_qs);
    // The cards of the rail before the choice go once the choice has returned: the rail's are the shown ones.
    const auto shownCards = [&] {
        QList<ProjectPreviewCard*> cards;
        for (ProjectPreviewCard* card : page->findChildren<ProjectPreviewCard*>()) {
            // Cards on their way out are hidden before they are deleted, and `findChildren` still
            // returns them. `isHidden` looks at the card's own flag, so a card merely scrolled out
            // of sight stays in.
            if (!card->isHidden()) {
                cards.append(card);
            }
        }
        return cards;
    };
    // Waits for the front card to carry the focus mark as well as for cards to be there: the rail
    // is rebuilt after the choice, not within it.
    ASSERT_TRUE(waitFor([&] {
        const auto cards = shownCards();
        return !cards.isEmpty() && cards.front()->focused();
    }));
    const auto cards = shownCards();
    EXPECT_EQ(cards.front()->project()->stableId(), u"p27"_qs);
    page->closeDetails();
    EXPECT_FALSE(page->loader().selectedProjectId().has_value());
}

TEST_F(ProjectMapPageTest, AFailedLoadShowsTheMessageOverTheLastProjects) {
    Catalogue catalogue = dubai(5);
    auto page = open(&catalogue, 900);
    // The first load has succeeded by now, so the failure meets a page that already holds five
    // projects.
    catalogue.fail = true;
    page->loader().refresh();
    ASSERT_TRUE(waitFor([&] { return !page->loader().errorText().isEmpty(); }));
    // The page's own wording stands here. The text of the thrown exception does not appear in it.
    EXPECT_EQ(page->loader().errorText(), u"Failed to load projects:"_qs);
    EXPECT_EQ(page->loader().projects().size(), 5);
    bool messageShown = false;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        // A label with the right text is not enough: it must be shown in the page.
        messageShown = messageShown || (label->text() == u"Failed to load projects:"_qs && label->isVisibleTo(page.get()));
    }
    EXPECT_TRUE(messageShown);
}

// On a narrow window the stats bar keeps its height and its figures scroll sideways inside it.
TEST_F(ProjectMapPageTest, TheStatsScrollSidewaysInANarrowBar) {
    Catalogue catalogue = dubai(8);
    auto page = open(&catalogue, 360);
    QApplication::processEvents();
    auto* bar = page->findChild<QWidget*>(u"mapStatsBar"_qs);
    ASSERT_NE(bar, nullptr);
    auto* scroll = bar->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(bar->findChildren<MapTinyStat*>().size(), 4);  // projects, active, launch, sold-out hidden
    // A scroll range above 0 means that the contents are wider than the view.
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the figures are wider than the bar";
    // Two lines of figures would need about twice the scroll area's height, so staying under that
    // plus 18 leaves room for one line and its margins.
    EXPECT_LT(bar->height(), 2 * scroll->height() + 18) << "one line of figures";
}

TEST_F(ProjectMapPageTest, HiddenSideControlsLeaveTheCompactRowAndTheMarketPanelSitsAboveTheRail) {
    Catalogue catalogue = dubai(8);
    auto page = open(&catalogue, 900);
    // Finds a widget by its accessible name among those shown, so null covers both a missing
    // widget and a hidden one. It searches anew each time, as the controls may be replaced.
    const auto named = [&](const QString& name) -> QWidget* {
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (widget->accessibleName() == name && widget->isVisibleTo(page.get())) {
                return widget;
            }
        }
        return nullptr;
    };
    ASSERT_NE(named(u"Hide map controls"_qs), nullptr);
    EXPECT_EQ(named(u"Show map controls"_qs), nullptr);
    page->setSideControlsExpanded(false);
    EXPECT_EQ(named(u"Hide map controls"_qs), nullptr);
    ASSERT_NE(named(u"Show map controls"_qs), nullptr);
    // Wide windows keep the way back too.
    page->resize(1300, 820);
    QApplication::processEvents();
    EXPECT_NE(named(u"Show map controls"_qs), nullptr);
    // Back to the narrow width with the controls open, since the panel's place below is reckoned
    // with the rail standing.
    page->resize(900, 820);
    page->setSideControlsExpanded(true);

    // The checks follow without turning the event loop, so opening has to show and place the panel
    // at once.
    page->setMarketIntelOpen(true);
    QWidget* panel = page->findChild<QWidget*>(u"MapMarketIntelPanel"_qs);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisibleTo(page.get()));
    // The rail stands: 158 above the bottom offset of 84.
    EXPECT_EQ(page->height() - panel->geometry().bottom() - 1, 84 + 158);
    EXPECT_LE(panel->width(), 360);
    // Without the rail the panel comes down to 4 above the offset. In the 820 px page its lower
    // edge goes from 242 px above the bottom to 88. `QRect::bottom()` names the last row inside,
    // hence the `- 1`.
    page->loader().setPreviewRailHidden(true);
    QApplication::processEvents();
    EXPECT_EQ(page->height() - panel->geometry().bottom() - 1, 84 + 4);
    page->setMarketIntelOpen(false);
    EXPECT_FALSE(panel->isVisibleTo(page.get()));
}

// Wide, the sidebar holds the end edge and the side controls stand beside it, the top overlay leaving
// them room: right to left it all takes the mirrored place, so the stats still start clear of the controls.
TEST_F(ProjectMapPageTest, ItsOverlaysTakeTheMirroredPlacesRightToLeft) {
    Catalogue catalogue = dubai(8);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // A new page per direction, so no geometry is left over from the other one.
        auto page = open(&catalogue, 1280);
        page->setLayoutDirection(direction);
        QApplication::processEvents();
        const bool rtl = direction == Qt::RightToLeft;
        // Brings widgets with different parents into the page's coordinates, without which their
        // edges could not be compared.
        const auto box = [&](const QWidget* widget) { return QRect(widget->mapTo(page.get(), QPoint()), widget->size()); };
        auto* sidebar = page->findChild<DesktopProjectSidebar*>();
        auto* side = page->findChild<QWidget*>(u"mapSideControls"_qs);
        auto* stats = page->findChild<QWidget*>(u"mapStatsBar"_qs);
        ASSERT_TRUE(shown(sidebar, page.get()) && shown(side, page.get()) && shown(stats, page.get()));
        // `QRect::right()` is the last column inside, so a box flush with the right edge of the
        // 1280 px page has right = 1279, and the `- 1` makes that a distance of 0.
        EXPECT_EQ(rtl ? box(sidebar).left() : page->width() - 1 - box(sidebar).right(), 0) << rtl;
        // The side controls end 252 px from the edge, where the sidebar begins: right = 1027 left
        // to right, left = 252 mirrored.
        EXPECT_EQ(rtl ? box(side).left() - 252 : page->width() - 252 - 1 - box(side).right(), 0) << rtl;
        EXPECT_EQ(rtl ? page->width() - 1 - box(stats).right() : box(stats).left(), 12) << rtl;
        // The stats bar ends 260 px from the edge, at 1019 left to right, so it runs into the
        // columns of the side controls. That is why the first figure is checked for overlap on its
        // own below.
        EXPECT_EQ(rtl ? box(stats).left() : page->width() - 1 - box(stats).right(), 260) << rtl;
        // The stats row's first figure (its start) is clear of the controls.
        const QList<MapTinyStat*> figures = stats->findChildren<MapTinyStat*>();
        ASSERT_FALSE(figures.isEmpty());
        // The first figure is picked by where it stands, not by child order: the smallest left
        // edge, or the largest right edge when mirrored.
        const MapTinyStat* first = *std::min_element(figures.begin(), figures.end(), [&](auto* a, auto* b) {
            return rtl ? box(a).right() > box(b).right() : box(a).left() < box(b).left();
        });
        EXPECT_FALSE(box(first).intersects(box(side))) << rtl;
    }
}

}  // namespace

// The quick chips, the side controls and the style button stand on the standard glass panel, as the search
// bar does: the same fill, glass or solid as the appearance sets it.
TEST(MapControlPanels, TheChipsAndSideControlsStandOnTheStandardGlassPanel) {
    // Both modes go through the same comparison: a control and a bare panel under one theme are
    // painted side by side in one picture, so no colour has to be written down here.
    for (const KivoSurfaceMode mode : {KivoSurfaceMode::liquidGlass, KivoSurfaceMode::solid}) {
        KivoGlassBackground page(false);
        page.resize(400, 200);
        KivoGlassTheme glass;
        glass.surfaceMode = mode;
        // The scope is a child of the page and the controls are children of the scope, so they all
        // take the theme from it and go with the page at the end of the round.
        auto* scope = new KivoGlassScope(glass, &page);
        scope->setGeometry(page.rect());
        auto* fab = new MapSideFab(QStringLiteral("refresh"), QStringLiteral("Refresh"), scope);
        fab->move(20, 20);
        auto* chip = new MapQuickChip(QStringLiteral("Price"), QStringLiteral("payments"), false, scope);
        chip->move(20, 100);
        auto* style = new MapStylePickerButton(48, 22, false, scope);
        style->move(100, 20);
        // Plain panels of the same shapes beside them.
        const auto panel = [&](const QRect& box, double radius) {
            auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, scope);
            surface->setRadius(radius);
            surface->setGeometry(box);
            return surface;
        };
        // The panel at x = 200 has the button's size and a radius of 24. It serves as the model
        // for both round controls, and the next one, with half its height as radius, for the chip.
        panel(QRect(QPoint(200, 20), fab->size()), 24);
        panel(QRect(QPoint(200, 100), chip->size()), chip->height() / 2.0);
        page.show();
        // The window must be exposed first, so that the picture is taken after layout and first
        // paint.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        const QImage shot = page.grab().toImage();
        // Inside each panel, away from the icon and the label.
        for (const QPoint inside : {QPoint(24, 5), QPoint(6, 24), QPoint(24, 43)}) {
            // The three points lie near the top, left and bottom edge of a 48 px circle. Its
            // middle is left out, as the icon is drawn there.
            EXPECT_EQ(shot.pixelColor(QPoint(20, 20) + inside), shot.pixelColor(QPoint(200, 20) + inside))
                << int(mode) << " fab " << inside.x() << "," << inside.y();
            EXPECT_EQ(shot.pixelColor(QPoint(100, 20) + inside), shot.pixelColor(QPoint(200, 20) + inside))
                << int(mode) << " style button " << inside.x() << "," << inside.y();
        }
        // Six pixels in from the chip's end at half height: inside the rounded end but past the
        // label.
        const QPoint chipEnd(chip->width() - 6, chip->height() / 2);
        EXPECT_EQ(shot.pixelColor(QPoint(20, 100) + chipEnd), shot.pixelColor(QPoint(200, 100) + chipEnd))
            << int(mode) << " chip";
    }
}

// Every text over the map, the rail and the sidebar reads at 4.5:1 in both themes and languages; the
// pictures are left for a person to look at when ZELTO_MAPS_PICTURES names a folder.
TEST_F(ProjectMapPageTest, ReadsInBothThemesAndLanguages) {
    // When the variable is unset the folder is empty and no picture is written. The contrast is
    // checked all the same.
    const QString folder = qEnvironmentVariable("ZELTO_MAPS_PICTURES");
    // Theme and language belong to the whole process, so both are put back at the end. The
    // language goes to English, in which the other tests compare their texts.
    const bool wasDark = DesignContext::instance().darkMode();
    Catalogue catalogue = dubai(12);
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            // Set before the page is opened, so the page is built in the theme and language it is
            // measured in. Two languages, two themes and two widths give eight pages.
            DesignContext::instance().setDarkMode(dark);
            for (const int width : {1280, 900}) {
                auto page = open(&catalogue, width);
                // As the presentation host sets it on the window.
                page->setLayoutDirection(DesignContext::instance().layoutDirection());
                page->resize(width, 720);
                ASSERT_TRUE(waitFor([&] { return page->mapView()->clustersReady(); }));
                // A chosen project brings its highlighted row or card into the picture, so the
                // primary tint is measured too.
                page->showProjectDetails(page->loader().projects().at(3));
                // A pause of 200 ms, as the condition never holds. It outlasts the 180 ms a
                // sidebar row takes to reach its chosen look, so no blend is caught half way.
                waitFor([] { return false; }, 200);
                const QImage shot = page->grab().toImage();
                const QString name = QStringLiteral("classic-map-%1-%2-%3.png")
                                         .arg(width >= 1100 ? u"desktop"_qs : u"phone"_qs, QString::fromLatin1(language),
                                              dark ? u"dark"_qs : u"light"_qs);
                if (!folder.isEmpty()) {
                    shot.save(folder + QLatin1Char('/') + name);
                }
                // The probe gets the page for its texts and the picture for the painted colours. A
                // fault is recorded without stopping, so one run lists the faults of all eight
                // pages.
                for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(page.get(), shot)) {
                    ADD_FAILURE() << name.toStdString() << ": " << fault.text.toStdString() << " " << fault.ratio
                                  << ":1 " << fault.foreground.name().toStdString() << " on "
                                  << fault.background.name().toStdString();
                }
            }
        }
    }
    app_language::set(u"en"_qs);
    DesignContext::instance().setDarkMode(wasDark);
}

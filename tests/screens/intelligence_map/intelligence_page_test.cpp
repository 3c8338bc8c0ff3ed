// The intelligence map page and its workspace frame offscreen, against a scripted source: the page's
// read right (closed from the start, closed for good after an account or module change), the side panel
// and its divider (900 and 700 px, mirrored in Arabic), the bottom navigation, the catalogue's cards,
// saved records and empty states, the header's compact form, the loading strip, the filter sheets and
// the access guard of the workspace's sheets.
#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "screens/intelligence_map/canvas/v3_insight_views.h"
#include "screens/intelligence_map/intelligence_catalog.h"
#include "screens/intelligence_map/intelligence_filter_sheets.h"
#include "screens/intelligence_map/intelligence_header.h"
#include "screens/intelligence_map/intelligence_map_page.h"
#include "screens/intelligence_map/intelligence_openers.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_status_strip.h"
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"
#include "screens/intelligence_map/intelligence_workspace.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_filter_forms.h"
#include "store/reactive.h"
#include "support/fakes/memory_preference_store.h"
#include "support/intelligence_v3_fake_source.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>
#include <QStyle>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using v3_fake::FakeSource;

// The identity that the controllers and the page start with. The access test replaces it with
// another string and later puts this one back.
constexpr char kIdentity[] = "7:3:provider";

// The only building here with coordinates, so its card reads "On the map"; the two other buildings
// have none and read as not published.
const auto kTower = v3_fake::entity(R"({"id":"b1","name":"Tower","area":"Marina","lat":25.1,"lng":55.1})");
const auto kBay = v3_fake::entity(R"({"id":"b2","name":"Bay","area":"Downtown"})");
const auto kArea = v3_fake::entity(R"({"id":"a1","name":"Marina","cohortBuildingCount":42})", IntelligenceV3Layer::areas);
// The project has a starting price but is marked as not fresh, and its card is expected to read
// "No current asking price" all the same.
const auto kStaleProject = v3_fake::entity(
    R"({"id":"p1","name":"Creek Vista","developer":"Emaar","startingPrice":1500000,"checkedAt":"2026-12-01","catalogueFresh":false})",
    IntelligenceV3Layer::projects);
// An empty name, to reach the fallback title "Unnamed building".
const auto kUnnamed = v3_fake::entity(R"({"id":"b3","name":""})");

// A shown workspace over a real controller and a scripted source. Building it starts the first
// load, which stays open until a test delivers a batch or fails the stream.
struct Workspace {
    explicit Workspace(int width = 1000, Qt::LayoutDirection direction = Qt::LeftToRight)
        : source(std::make_shared<FakeSource>()),
          controller(QString::fromLatin1(kIdentity), {source, &store}) {
        IntelligenceV3WorkspaceInputs inputs;
        inputs.controller = &controller;
        // The lambda reads the member at each call, so a test can take the right away halfway by
        // setting it to false. It holds this object's address, so the fixture must not be copied
        // or moved.
        inputs.canRead = [this] { return readable; };
        view = std::make_unique<IntelligenceV3Workspace>(std::move(inputs));
        view->setLayoutDirection(direction);
        view->resize(width, 800);
        view->show();
        // Lets the pending layout and show events run, so that the geometry is final before a test
        // measures it.
        QApplication::processEvents();
    }
    ~Workspace() {
        // The view holds a plain pointer to the controller, so it has to go first; only then is
        // the controller disposed of.
        view.reset();
        controller.dispose();
    }
    // Delivers a complete batch to the load the workspace started.
    void deliver(IntelligenceV3Entities items) {
        // A failed assertion in a helper leaves only the helper, so the test goes on after it. It
        // still protects the call to back(), which is undefined on an empty list.
        ASSERT_FALSE(source->streams.empty());
        EXPECT_TRUE(source->streams.back()->emit(v3_fake::batch(std::move(items), true)));
        source->streams.back()->finish();
        QApplication::processEvents();
    }

    // The order of these members matters. The controller takes the store's address and the source,
    // so both come before it, and the readable flag is set before the constructor's body builds
    // the view that may ask for it.
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<FakeSource> source;
    IntelligenceV3Controller controller;
    bool readable = true;
    std::unique_ptr<IntelligenceV3Workspace> view;
};

// Reads the titles from the list's card model in row order, so rows scrolled out of sight count
// too and the order can be checked.
QStringList titles(const VirtualList* list) {
    QStringList out;
    for (int row = 0; row < list->cards()->rowCount(); ++row) {
        out << list->cards()->card(row).title;
    }
    return out;
}

}  // namespace

// ---- Page --------------------------------------------------------------------------------------------

TEST(IntelligenceMapPage, WithoutTheRightItStartsClosedAndMakesNoController) {
    IntelligenceMapV3PageServices services;
    services.access.permitted = [] { return false; };
    services.access.identity = [] { return QString::fromLatin1(kIdentity); };
    services.access.moduleStatus = [] { return std::optional<QString>(); };
    int made = 0;
    // The factory counts its calls and returns null. The page must not need it at all: a count of
    // 0 is what shows that no controller was made for a reader without the right.
    services.makeController = [&made](const QString&) {
        ++made;
        return std::unique_ptr<IntelligenceV3Controller>();
    };
    IntelligenceMapV3Page page({}, services);
    EXPECT_FALSE(page.canRead());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(page.controller(), nullptr);
    EXPECT_TRUE(page.showsAccessChanged());
    EXPECT_EQ(page.workspace(), nullptr);
}

TEST(IntelligenceMapPage, AnAccountOrModuleChangeClosesItForGood) {
    struct Case {
        const char* what;
        bool switchModule;
    };
    // Each case changes one thing and leaves the other alone, so that either one is shown to be
    // enough to close the page.
    for (const Case& c : {Case{"another account signs in", false}, Case{"the module is switched off", true}}) {
        SCOPED_TRACE(c.what);
        // The observables and the store are declared before the page and so outlive it; the page's
        // access functions and its controller refer to them.
        reactive::Observable<QString> identity{QStringLiteral("identity"), QString::fromLatin1(kIdentity)};
        reactive::Observable<QString> status{QStringLiteral("status"), QStringLiteral("enabled")};
        fakes::MemoryPreferenceStore store;
        auto source = std::make_shared<FakeSource>();
        IntelligenceMapV3PageServices services;
        services.access.permitted = [] { return true; };
        // The functions read the observables anew at each call, which lets a later change of
        // identity or status reach the page.
        services.access.identity = [&identity] { return identity.get(); };
        services.access.moduleStatus = [&status] { return std::optional<QString>(status.get()); };
        services.makeController = [&](const QString& id) {
            return std::make_unique<IntelligenceV3Controller>(
                id, IntelligenceV3ControllerOptions{source, &store});
        };
        IntelligenceMapV3Page page({}, services);
        page.resize(1000, 800);
        ASSERT_TRUE(page.canRead());
        ASSERT_NE(page.workspace(), nullptr);
        ASSERT_FALSE(source->streams.empty()) << "the workspace loads its layer";
        // One record has to be on show before the change; otherwise the empty list checked
        // afterwards would prove nothing.
        EXPECT_TRUE(source->streams[0]->emit(v3_fake::batch({kTower}, true)));
        ASSERT_EQ(page.controller()->visible().size(), 1U);

        // The write is made inside an action, and the events are run after it, so the page has had
        // its chance to react before it is checked.
        reactive::runInAction(u"change", [&] {
            if (c.switchModule) {
                status.set(QStringLiteral("maintenance"));
            } else {
                identity.set(QStringLiteral("9:3:provider"));
            }
        });
        QApplication::processEvents();
        EXPECT_FALSE(page.canRead());
        EXPECT_TRUE(page.showsAccessChanged());
        EXPECT_TRUE(page.controller()->visible().empty()) << "private records are dropped at once";
        EXPECT_TRUE(page.controller()->cleared());

        // Both values are restored whichever one was changed, so all the conditions for reading
        // hold again and only the page's own memory keeps it closed.
        reactive::runInAction(u"back", [&] {
            status.set(QStringLiteral("enabled"));
            identity.set(QString::fromLatin1(kIdentity));
        });
        QApplication::processEvents();
        EXPECT_FALSE(page.canRead()) << "access that comes back does not reopen the page";
        EXPECT_TRUE(page.showsAccessChanged());
    }
}

// ---- Frame -------------------------------------------------------------------------------------------

TEST(IntelligenceWorkspaceFrame, TheSidePanelFollowsTheWindowAndTheView) {
    {
        // Each width has its own block, so one workspace is torn down before the next is built.
        Workspace w(1000);
        EXPECT_EQ(w.view->shownPanelWidth(), 390);
        EXPECT_TRUE(w.view->sideCatalog()->isVisible());
        EXPECT_TRUE(w.view->divider()->isVisible());
        // The panel takes 390 and the divider 8, so the divider starts at 602, which is also the
        // width left for the map and its navigation.
        EXPECT_EQ(w.view->divider()->geometry().x(), 1000 - 390 - 8) << "left to right: the panel at the end";
        EXPECT_EQ(w.view->bottomNavigation()->geometry().width(), 1000 - 390 - 8) << "the navigation covers the map only";
    }
    {
        Workspace w(900);
        EXPECT_EQ(w.view->shownPanelWidth(), 390);
        // 450 is half of the 900 wide window, so the panel never takes more room than the map at
        // this width.
        EXPECT_LE(w.view->shownPanelWidth(), 450);
    }
    {
        Workspace w(700);
        // A width of 0 stands for no side panel at all; the catalogue is hidden and not squeezed.
        EXPECT_EQ(w.view->shownPanelWidth(), 0);
        EXPECT_FALSE(w.view->sideCatalog()->isVisible());
        EXPECT_EQ(w.view->mapArea()->width(), 700) << "the map fills the width";
    }
    {
        Workspace w(1000, Qt::RightToLeft);
        EXPECT_EQ(w.view->sideCatalog()->geometry().x(), 0) << "right to left: the panel at the start (left)";
        // Mirrored, the panel covers 0 to 390 and the divider 390 to 398, so the map starts at
        // 398.
        EXPECT_EQ(w.view->divider()->geometry().x(), 390);
        EXPECT_EQ(w.view->mapArea()->geometry().x(), 398);
    }
}

TEST(IntelligenceWorkspaceFrame, TheNavigationSwitchesViewsAndTheGridHasNoPanel) {
    Workspace w(1000);
    w.deliver({kTower, kBay});
    KivoBottomNav* nav = w.view->bottomNavigation();
    EXPECT_EQ(nav->selectedIndex(), 0);
    // Activates the second entry itself, so the test covers the way from the navigation through
    // the controller's view and back to the selected index.
    nav->slotControls()[1]->activate();
    QApplication::processEvents();
    EXPECT_EQ(w.controller.view(), IntelligenceV3View::grid);
    EXPECT_EQ(nav->selectedIndex(), 1);
    EXPECT_EQ(w.view->shownPanelWidth(), 0) << "no side panel in the grid view";
    EXPECT_FALSE(w.view->sideCatalog()->isVisible());
    EXPECT_TRUE(w.view->fullCatalog()->isVisible());
    EXPECT_EQ(nav->geometry().width(), 1000) << "the navigation spans the whole width";
    EXPECT_EQ(w.view->header()->window(), w.view->window());
    EXPECT_TRUE(w.view->fullCatalog()->isAncestorOf(w.view->header())) << "the header tops the catalogue";

    // Only the flag changes and nothing is announced, so the workspace has to ask for the right
    // again at the moment a view is chosen.
    w.readable = false;
    w.view->selectView(IntelligenceV3View::saved);
    EXPECT_EQ(w.controller.view(), IntelligenceV3View::grid) << "no view change once access is lost";
}

TEST(IntelligenceWorkspaceFrame, DraggingTheDividerResizesThePanelWithinItsLimits) {
    // Wide enough that the fixed limits of 620 and 300 decide, and not the width of the window.
    Workspace w(1400);
    QWidget* divider = w.view->divider();
    // Sends press, move and release straight to the divider, the whole distance in one move. The
    // local and global positions shift together, so the result is the same whichever of them the
    // divider reads.
    const auto drag = [divider](int dx) {
        // Four pixels in is the middle of the 8 wide divider.
        const QPointF start(4, 100);
        QMouseEvent press(QEvent::MouseButtonPress, start, divider->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(divider, &press);
        QMouseEvent move(QEvent::MouseMove, start + QPointF(dx, 0), divider->mapToGlobal(start) + QPointF(dx, 0),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(divider, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, start + QPointF(dx, 0), divider->mapToGlobal(start) + QPointF(dx, 0),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(divider, &release);
    };
    // The panel stands at the right, so a move to the left widens it: 390 + 100 = 490.
    drag(-100);
    EXPECT_EQ(w.view->shownPanelWidth(), 490) << "towards the map widens the panel";
    // From 490 this would ask for 1490 and stops at the upper limit.
    drag(-1000);
    EXPECT_EQ(w.view->shownPanelWidth(), 620);
    // From 620 this would ask for -380 and stops at the lower limit.
    drag(1000);
    EXPECT_EQ(w.view->shownPanelWidth(), 300);
}

// ---- Catalogue ---------------------------------------------------------------------------------------

TEST(IntelligenceCatalog, CardsSayWhatEachRecordIs) {
    struct Case {
        IntelligenceV3EntityPtr entity;
        QString title;
        QString line;
        // The tile's icon and the location line's (the first line), which ends in a chevron.
        QString tileIcon;
        QString locationIcon;
    };
    const QString apartment = QStringLiteral("apartment");
    const QString pin = QStringLiteral("location_on");
    const QString noPin = QStringLiteral("location_off");
    const QString city = QStringLiteral("location_city");
    // One row for each kind of card. The area takes its line from its building count and uses the
    // city icon twice; the other rows use the apartment tile, with a pin icon that tells whether
    // the record has coordinates.
    const Case cases[] = {
        {kTower, QStringLiteral("Tower"), QStringLiteral("On the map"), apartment, pin},
        {kBay, QStringLiteral("Bay"), QStringLiteral("Location not published"), apartment, noPin},
        {kArea, QStringLiteral("Marina"), QStringLiteral("42 buildings in catalogue"), city, city},
        {kStaleProject, QStringLiteral("Creek Vista"), QStringLiteral("No current asking price"), apartment, noPin},
        {kUnnamed, QStringLiteral("Unnamed building"), QStringLiteral("Location not published"), apartment, noPin},
    };
    for (const Case& c : cases) {
        // Both flags are off here, so each card has to offer saving and adding to the comparison;
        // the card after the loop has both on.
        const VirtualCard card = v3_catalog::card(*c.entity, false, false);
        EXPECT_EQ(card.title, c.title);
        QStringList lines;
        for (const VirtualCardLine& line : card.lines) {
            lines << line.text;
        }
        // The expected line may stand anywhere among the card's lines. A failure prints them all,
        // joined by bars.
        EXPECT_TRUE(lines.contains(c.line)) << lines.join(QLatin1Char('|')).toStdString();
        // The picture, and below it the frame and the corner, are checked before they are read,
        // because a card can come without them.
        ASSERT_TRUE(card.picture);
        EXPECT_EQ(card.picture->icon, c.tileIcon) << c.title.toStdString();
        EXPECT_TRUE(card.picture->containerTint);
        ASSERT_FALSE(card.lines.empty());
        EXPECT_EQ(card.lines.front().icon, c.locationIcon) << c.title.toStdString();
        EXPECT_EQ(card.lines.front().trailingIcon, QStringLiteral("chevron_right"));
        ASSERT_TRUE(card.frame);
        EXPECT_FALSE(card.frame->primary);
        EXPECT_DOUBLE_EQ(card.frame->outlineShare, 0.60);
        EXPECT_DOUBLE_EQ(card.frame->width, 1.0);
        ASSERT_TRUE(card.corner);
        EXPECT_EQ(card.corner->tooltip, QStringLiteral("Save record"));
        ASSERT_EQ(card.actions.size(), 1U);
        EXPECT_EQ(card.actions[0].label, QStringLiteral("Add to compare"));
    }
    // The same building with both flags on: the corner and the action change their words, and the
    // frame turns primary and grows from 1.0 to 1.5.
    const VirtualCard saved = v3_catalog::card(*kTower, true, true);
    EXPECT_EQ(saved.corner->tooltip, QStringLiteral("Remove saved record"));
    EXPECT_EQ(saved.actions[0].label, QStringLiteral("Added to comparison"));
    ASSERT_TRUE(saved.frame);
    EXPECT_TRUE(saved.frame->primary) << "a compared card is outlined in the primary colour";
    EXPECT_DOUBLE_EQ(saved.frame->width, 1.5);
    EXPECT_FALSE(saved.accent.isValid()) << "with no bar along its edge";
}

TEST(IntelligenceCatalog, ASavedCardShowsUnderSavedAndTheEmptyStatesTellWhy) {
    Workspace w(1000);
    w.deliver({kTower, kBay});
    // Two records are loaded but none is saved, so the text must speak of saved places and not of
    // a search without results.
    w.view->selectView(IntelligenceV3View::saved);
    QApplication::processEvents();
    IntelligenceV3Catalog* catalog = w.view->fullCatalog();
    ASSERT_TRUE(catalog->showsEmpty());
    EXPECT_EQ(catalog->emptyState()->titleLabel()->text(), QStringLiteral("No saved places yet"));

    w.view->selectView(IntelligenceV3View::grid);
    QApplication::processEvents();
    // Tower was delivered first, yet Bay comes first on screen: the order is the catalogue's and
    // not that of the batch.
    EXPECT_EQ(titles(catalog->list()), (QStringList{QStringLiteral("Bay"), QStringLiteral("Tower")}));
    // Emits the list's signal by hand, as if the card's save button had been pressed, so the test
    // needs no pointer position. The record is named by its key and not by its row.
    Q_EMIT catalog->list()->actionTriggered(kTower->key(), QStringLiteral("save"), {});
    w.view->selectView(IntelligenceV3View::saved);
    QApplication::processEvents();
    EXPECT_EQ(titles(catalog->list()), QStringList{QStringLiteral("Tower")});
    EXPECT_TRUE(catalog->list()->cards()->card(0).corner->on);

    // The search also applies to the saved view. One record is saved and does not match, which
    // leaves the list empty for another reason than before.
    w.controller.setSearch(QStringLiteral("nothing like this"));
    QApplication::processEvents();
    ASSERT_TRUE(catalog->showsEmpty());
    EXPECT_EQ(catalog->emptyState()->titleLabel()->text(), QStringLiteral("No matching records"))
        << "saved records filtered away are not 'nothing saved'";
    // The button of this empty state has to undo what emptied the list, here by clearing the
    // search text.
    catalog->emptyState()->actionButton()->activate();
    QApplication::processEvents();
    EXPECT_TRUE(w.controller.searchText().isEmpty());
}

TEST(IntelligenceCatalog, TheGridLaysOutColumnsByWidthAndCompareIsAlwaysOpen) {
    Workspace w(1000);
    w.deliver({kTower, kBay});
    w.view->selectView(IntelligenceV3View::grid);
    QApplication::processEvents();
    VirtualList* list = w.view->fullCatalog()->list();
    // Feeds the width the cards take together back into the column rule and expects the same
    // count, so the test holds for whatever width the list really got.
    EXPECT_EQ(list->columnCount(), v3CatalogColumns(IntelligenceV3View::grid, list->cardWidth() * list->columnCount(), 1.0));
    EXPECT_GE(list->columnCount(), 2);
    // The button is there with nothing chosen yet, and its name gives the number chosen out of
    // four.
    EXPECT_EQ(w.view->fullCatalog()->compareButton()->accessibleName(), QStringLiteral("Compare (0/4)"));
}

// ---- Header and strip --------------------------------------------------------------------------------

TEST(IntelligenceHeader, NarrowHeadersMoveTheButtonsToTheSecondLine) {
    fakes::MemoryPreferenceStore store;
    auto source = std::make_shared<FakeSource>();
    IntelligenceV3Controller controller(QString::fromLatin1(kIdentity), {source, &store});
    IntelligenceV3Header header(&controller, {});
    header.resize(320, 120);
    // The first argument says whether the search is open. Each change of width is followed by a
    // refresh before the form is checked.
    header.refresh(false, false);
    EXPECT_TRUE(header.compact());
    header.refresh(true, false);
    EXPECT_FALSE(header.compact()) << "an open search keeps the buttons on the first line";
    // The search is closed again and the header is 500 wide, so this time the width alone keeps it
    // from being compact.
    header.resize(500, 120);
    header.refresh(false, false);
    EXPECT_FALSE(header.compact());
    controller.dispose();
}

TEST(IntelligenceHeader, EachRoundButtonIsReadOutByItsTooltip) {
    fakes::MemoryPreferenceStore store;
    auto source = std::make_shared<FakeSource>();
    IntelligenceV3Controller controller(QString::fromLatin1(kIdentity), {source, &store});
    IntelligenceV3Header header(&controller, {});
    const std::pair<const char*, const char*> buttons[] = {
        {"v3-open-search", "Search"}, {"v3-filters", "Filters"}, {"v3-check-for-updates", "Check for updates"}};
    // The buttons are found by object name, so renaming one breaks this test. The two texts are
    // checked apart because a round button shows no words of its own.
    for (const auto& [name, label] : buttons) {
        const auto* button = header.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(label)) << name;
        EXPECT_EQ(button->accessibleName(), QString::fromLatin1(label)) << name;
    }
    controller.dispose();
}

TEST(IntelligenceStatusStrip, ALoadShowsTheStripAndItsRetryStaysOffUntilItEnds) {
    Workspace w(1000);
    IntelligenceV3StatusStrip* strip = w.view->statusStrip();
    // No batch has been delivered yet, so this is the load that building the workspace started.
    ASSERT_TRUE(w.controller.loading());
    EXPECT_TRUE(strip->showsFull());
    EXPECT_EQ(strip->messageLabel()->text(), QStringLiteral("Loading map locations…"));
    // The same glyph is read again after the failure. The strip therefore has to change the icon
    // of this widget; replacing the widget would leave the pointer dangling.
    const V3Glyph* icon = strip->findChild<V3Glyph*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->icon(), QStringLiteral("sync"));
    // The batch is marked as not complete, so the load is still running when it fails and one
    // record has already arrived.
    w.source->streams.back()->emit(v3_fake::batch({kTower}, false));
    w.source->streams.back()->fail(std::runtime_error("down"));
    QApplication::processEvents();
    ASSERT_TRUE(w.controller.loadError());
    EXPECT_TRUE(strip->showsFull()) << "a failed load warns";
    EXPECT_EQ(icon->icon(), QStringLiteral("info_outline"));
    EXPECT_TRUE(strip->retryButton()->isVisible());
    EXPECT_TRUE(strip->retryButton()->isEnabled());
    EXPECT_EQ(w.controller.visible().size(), 1U) << "the loaded records stay";
}

// ---- Filter sheets and the guard ------------------------------------------------------------------------

TEST(IntelligenceFilterSheets, ProjectFiltersCheckAmountsBeforeTheyApply) {
    fakes::MemoryPreferenceStore store;
    auto source = std::make_shared<FakeSource>();
    IntelligenceV3Controller controller(QString::fromLatin1(kIdentity), {source, &store});
    bool readable = true;
    int closed = 0;
    V3ProjectFilters sheet(controller, [&readable] { return readable; }, [&closed] { ++closed; });
    // 2,000,000 is above 1,500,000, so the pair is refused although each amount is valid alone.
    // The sheet stays open and the controller's filters stay as they were.
    sheet.minimumField()->lineEdit()->setText(QStringLiteral("2,000,000"));
    sheet.maximumField()->lineEdit()->setText(QStringLiteral("1,500,000"));
    sheet.apply();
    EXPECT_EQ(sheet.message(), QStringLiteral("Minimum price exceeds maximum"));
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(controller.filters().minimumPrice);

    // With the maximum gone the prices no longer clash, so only the year can stop the sheet.
    // 2027.5 is a number but not a whole year.
    sheet.maximumField()->lineEdit()->setText(QString());
    sheet.yearField()->lineEdit()->setText(QStringLiteral("2027.5"));
    sheet.apply();
    EXPECT_EQ(sheet.yearField()->error(), QStringLiteral("Enter a valid number"));
    EXPECT_EQ(closed, 0);

    // A grouping comma is accepted in the year as well: "2,027" is read as 2027.
    sheet.yearField()->lineEdit()->setText(QStringLiteral("2,027"));
    // The amount is written in Arabic digits with Arabic group separators and has to come out as
    // 2500000.
    sheet.minimumField()->lineEdit()->setText(QStringLiteral("٢٬٥٠٠٬٠٠٠"));
    // The fields are valid by now, so only the missing right can hold the sheet back. The same
    // apply then succeeds as soon as the right returns.
    readable = false;
    sheet.apply();
    EXPECT_EQ(closed, 0) << "nothing once access is lost";
    readable = true;
    sheet.apply();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(controller.filters().minimumPrice, std::optional<double>(2500000));
    EXPECT_EQ(controller.filters().year, std::optional<int>(2027));

    // The sheet stands in the module frame; Reset is its text button and clears every filter.
    const auto* frame = sheet.findChild<V3ModuleFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("Project filters"));
    auto* reset = sheet.findChild<KivoTextButton*>(QStringLiteral("v3-reset-filters"));
    ASSERT_NE(reset, nullptr);
    // Reset takes effect at once: it clears the filters and closes the sheet too, which is the
    // second close.
    reset->activate();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(controller.filters().minimumPrice);
    EXPECT_FALSE(controller.filters().year);
    controller.dispose();
}

TEST(IntelligenceFilterSheets, TheGuardSwapsASheetForTheAccessNoticeAndTheGroupListEmpties) {
    Workspace w(1000);
    w.deliver({kTower, kBay});
    int closedGroup = 0;
    // The list is made without a parent, so the pointer here owns it. It is declared after the
    // workspace and is therefore destroyed before the controller it listens to.
    std::unique_ptr<QWidget> group(v3_filter_sheets::clusterList(
        w.controller, [&w] { return w.readable; }, {kTower->key(), QStringLiteral("gone")}, {}, [&closedGroup] { ++closedGroup; },
        nullptr));
    auto* list = group->findChild<VirtualList*>(QStringLiteral("v3-cluster-list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(titles(list), QStringList{QStringLiteral("Tower")}) << "only visible records, unknown keys skipped";

    // The guard gets a function that builds the sheet instead of a finished one, together with the
    // right to check, so it can put the access notice in the sheet's place.
    V3GuardedContent guard(
        &w.controller, [&w] { return w.readable; },
        [&w](QWidget* parent) { return v3_filter_sheets::generalFilters(w.controller, [&w] { return w.readable; }, {}, parent); },
        nullptr);
    EXPECT_FALSE(guard.showsAccessChanged());
    // The right has to go first: changing the flag tells nobody, and it is the clearing of the
    // controller's data that makes the guard look again. In the other order the guard would still
    // find the right in place.
    w.readable = false;
    w.controller.clearPrivateData();
    EXPECT_TRUE(guard.showsAccessChanged());
    EXPECT_EQ(list->cards()->rowCount(), 0) << "the group list empties";
    EXPECT_EQ(list->placeholder(), QStringLiteral("No records available"));
}

// ---- Shared panels -------------------------------------------------------------------------------------

TEST(IntelligencePanels, CardsLoadingBlocksAndTheSectionRailShowWhatTheyAreGiven) {
    V3InfoCard titleOnly(QStringLiteral("Approved locations"), QString(), QStringLiteral("verified"));
    EXPECT_EQ(titleOnly.titleLabel()->text(), QStringLiteral("Approved locations"));
    EXPECT_EQ(titleOnly.bodyLabel(), nullptr) << "no body text, no body line";

    V3LoadingState loading(QStringLiteral("Loading profiles"), 2);
    EXPECT_EQ(loading.placeholderCount(), 2);
    EXPECT_EQ(loading.accessibleName(), QStringLiteral("Loading profiles"));
    EXPECT_FALSE(loading.bar()->value()) << "an indeterminate bar";
    // A widget that is not shown reports itself as invisible to accessibility. Without this call
    // the bar would be counted too, and the check would say nothing about the placeholders.
    loading.show();
    int hidden = 0;
    // Only direct children are visited, so the parts inside a placeholder card do not add to the
    // count.
    for (QWidget* child : loading.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(child);
        hidden += node != nullptr && node->state().invisible ? 1 : 0;
    }
    EXPECT_EQ(hidden, 2) << "the placeholder cards are hidden from screen readers";
    V3LoadingState none(QStringLiteral("Loading"), 0);
    EXPECT_EQ(none.placeholderCount(), 0);

    V3SectionRail rail({QStringLiteral("Overview"), QStringLiteral("Sales"), QStringLiteral("Rent")}, 0);
    // Starts at -1, which is no section, so a signal that never came cannot be taken for a report
    // of the first section.
    int reported = -1;
    QObject::connect(&rail, &V3SectionRail::currentChanged, [&reported](int index) { reported = index; });
    rail.chooseFromMenu(2);
    EXPECT_EQ(rail.current(), 2);
    EXPECT_EQ(reported, 2);
    const auto entries = rail.menuEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_FALSE(entries[0].second);
    EXPECT_TRUE(entries[2].second) << "the menu checks the current section";
    EXPECT_EQ(rail.moreButton()->objectName(), QStringLiteral("v3-section-menu"));
    // The menu is looked for only after this tap, as a child of the rail.
    rail.moreButton()->activate();
    auto* menu = rail.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->activeAction(), menu->actions()[2]) << "the menu starts on the current section";
    // An entry is chosen by Enter on its row as by a tap.
    auto* first = qobject_cast<QWidgetAction*>(menu->actions()[0]);
    ASSERT_NE(first, nullptr);
    QWidget* row = first->defaultWidget();
    EXPECT_EQ(row->accessibleName(), QStringLiteral("Overview"));
    EXPECT_EQ(row->height(), 48);
    // Return goes to the row widget inside the menu and not to the menu. It has to choose section
    // 0 and report it just as chooseFromMenu does.
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(rail.current(), 0);
    EXPECT_EQ(reported, 0);
}

// The rail's tabs mark the chosen one with a bar under its label (not a pill): narrower than the tab,
// within it, sliding to the next tab with motion and jumping at once under reduced motion.
TEST(IntelligencePanels, TheChosenTabIsMarkedUnderItsLabelAndTheMarkSlidesUnlessMotionIsReduced) {
    for (const bool reduceMotion : {false, true}) {
        // The environment belongs to the whole application, so a copy is changed and set before
        // the rail is built. It is put back after the loop for the tests that follow.
        ViewEnvironment environment = DesignContext::instance().environment();
        environment.disableAnimations = reduceMotion;
        DesignContext::instance().setEnvironment(environment);
        V3SectionRail rail({QStringLiteral("Overview"), QStringLiteral("Layouts & ROI"), QStringLiteral("Sales history")}, 0);
        rail.resize(700, 60);
        rail.show();
        QApplication::processEvents();
        ZeltoLiquidTabBar* bar = rail.tabs();
        ASSERT_TRUE(bar->labelIndicator());
        // Maps a tab into the bar's coordinates, because the indicator's rectangle is given in
        // them; the tab's own position is relative to its parent.
        const auto tabRect = [bar](int i) {
            TapControl* tab = bar->tabControls()[i];
            return QRectF(tab->mapTo(bar, QPoint(0, 0)), QSizeF(tab->size()));
        };
        const QRectF first = bar->indicatorRect();
        ASSERT_FALSE(first.isEmpty());
        EXPECT_GT(first.left(), tabRect(0).left()) << "as wide as the label, not the tab";
        EXPECT_LT(first.right(), tabRect(0).right());
        EXPECT_NEAR(first.bottom(), tabRect(0).bottom(), 1.0) << "under the label";
        bar->tabControls()[2]->activate();
        // Read straight after the tap with no events run in between, so an animated mark cannot
        // have arrived yet while one without motion must already be there.
        const QRectF moving = bar->indicatorRect();
        if (reduceMotion) {
            EXPECT_TRUE(tabRect(2).contains(moving)) << "at once under reduced motion";
        } else {
            EXPECT_FALSE(tabRect(2).contains(moving)) << "still on its way";
            // Waits for the length of the slide and 150 ms more, which gives a slow machine time
            // for the last step.
            QTest::qWait(V3SectionRail::kTabSwitchMs + 150);
            EXPECT_TRUE(tabRect(2).contains(bar->indicatorRect()));
        }
    }
    // Animations are switched on again for the tests that follow; a failed assertion inside the
    // loop would leave the test before this point.
    ViewEnvironment environment = DesignContext::instance().environment();
    environment.disableAnimations = false;
    DesignContext::instance().setEnvironment(environment);
}

// A tapped tab moves with the tab bar's own motion, a section chosen from the menu over 220 ms, and both
// at once when the platform asks for reduced motion; the info card's text keeps its lines 1.5 apart.
TEST(IntelligencePanels, SectionSwitchesMoveAsAskedAndStillUnderReducedMotion) {
    struct Case {
        bool reduceMotion;
        int tapMs;
        int menuMs;
    };
    // Each case gives the time for a tap and for a choice from the menu. With motion the two
    // differ, so a rail that used one time for both would fail; under reduced motion both are 0.
    for (const Case c : {Case{false, V3SectionRail::kTabSwitchMs, 220}, Case{true, 0, 0}}) {
        ViewEnvironment environment = DesignContext::instance().environment();
        environment.disableAnimations = c.reduceMotion;
        DesignContext::instance().setEnvironment(environment);
        V3SectionRail rail({QStringLiteral("Overview"), QStringLiteral("Sales"), QStringLiteral("Rent")}, 0);
        rail.tabs()->tabControls()[1]->activate();
        EXPECT_EQ(rail.current(), 1);
        EXPECT_EQ(rail.switchMs(), c.tapMs) << "reduced motion " << c.reduceMotion;
        rail.chooseFromMenu(2);
        EXPECT_EQ(rail.switchMs(), c.menuMs) << "reduced motion " << c.reduceMotion;
        // A change made by code takes no time in either case, and it also has to clear the time
        // left over from the menu choice before it.
        rail.setCurrent(0);
        EXPECT_EQ(rail.switchMs(), 0) << "a page's own move is at once";
    }
    ViewEnvironment environment = DesignContext::instance().environment();
    environment.disableAnimations = false;
    DesignContext::instance().setEnvironment(environment);

    const QString text = QStringLiteral("Green shows positive returns or growth; red shows a price decline. ").repeated(3);
    V3InfoCard card(QStringLiteral("Compare similar properties"), text, QStringLiteral("info_outline"));
    // A label with the same font, text and wrapping gives the height at normal spacing, so the
    // check depends on no particular font size.
    QLabel plain;
    plain.setFont(card.bodyLabel()->font());
    plain.setWordWrap(true);
    plain.setText(text);
    ASSERT_TRUE(card.bodyLabel()->hasHeightForWidth());
    EXPECT_EQ(card.bodyLabel()->text(), text) << "the label keeps its plain text";
    // Dividing the wrapped height by the line spacing gives the number of lines. At least three
    // are needed, because spacing between lines hardly shows in a short text.
    const int lines = plain.heightForWidth(240) / plain.fontMetrics().lineSpacing();
    ASSERT_GE(lines, 3);
    // A lower bound and not the exact factor: where the plain text is 60 high, the card's has to
    // be at least 78.
    EXPECT_GE(card.bodyLabel()->heightForWidth(240), plain.heightForWidth(240) * 13 / 10) << "lines 1.5 apart";
}

TEST(IntelligenceWorkspaceFrame, ControlFOpensTheSearchAndEscapeClosesItKeepingItsText) {
    Workspace w(1000);
    w.deliver({kTower, kBay});
    // The shortcut needs the keyboard focus inside the workspace, so the window is activated and
    // focused before the key is sent.
    w.view->activateWindow();
    w.view->setFocus();
    QTest::keyClick(w.view.get(), Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(w.view->state().searchOpen());
    // Asks whether the field is shown within the workspace, which does not depend on the state of
    // the window around it.
    EXPECT_TRUE(w.view->header()->searchField()->isVisibleTo(w.view.get()));
    QTest::keyClicks(w.view->header()->searchField()->lineEdit(), QStringLiteral("Tower"));
    // Escape is sent to the workspace itself, although the typing went to the field.
    QTest::keyClick(w.view.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w.view->state().searchOpen());
    EXPECT_FALSE(w.view->header()->searchField()->isVisibleTo(w.view.get()));
    EXPECT_EQ(w.view->state().searchFieldText(), QStringLiteral("Tower")) << "closing keeps the text";
}

TEST(IntelligenceWorkspaceFrame, TheMarketLayersSheetScrollsWithTheThemesScrollBar) {
    // The sheet stands on the window beside the map, outside whatever styles the page: the platform's
    // scroll bar (arrow buttons, a light track) would draw over the surface's rounded corner.
    Workspace w(1000);
    w.deliver({kTower, kBay});
    // At 500 high the sheet has less room than in the 800 high window of the fixture, so the panel
    // has to scroll.
    w.view->resize(1000, 500);
    w.view->state().marketLayers();
    QApplication::processEvents();
    auto* panel = w.view->findChild<V3InsightControls*>();
    ASSERT_NE(panel, nullptr);
    // A scrolling area may have a horizontal bar as well, so the vertical one is picked by its
    // orientation; if there were several, the last would be used.
    QScrollBar* bar = nullptr;
    for (QScrollBar* candidate : panel->findChildren<QScrollBar*>()) {
        if (candidate->orientation() == Qt::Vertical) {
            bar = candidate;
        }
    }
    ASSERT_NE(bar, nullptr);
    // The option is filled in by hand with a range of 100 and a page of 10, so the style is asked
    // about a bar that can scroll whatever the real range is at this moment.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.pageStep = 10;
    option.subControls = QStyle::SC_All;
    // These two parts are the arrow buttons at the ends of a scroll bar. An empty rectangle means
    // that the style gives them no room.
    for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).isEmpty())
            << "no arrow buttons on the sheet's scroll bar";
    }
    EXPECT_LE(bar->sizeHint().width(), 12);
}

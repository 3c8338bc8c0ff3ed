// The filter panel, the launches page and the market pages offscreen, at 1099 and 1100 pixels, driven by
// the names a user reads.
#include "kivo/content/picture_flight.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/virtual_list.h"
#include "networks/maps/market_client.h"
#include "probes/text_recorder.h"
#include "screens/maps/filters/advanced_filter_panel.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps/filters/filter_tabs.h"
#include "screens/maps/launches/launches_list_page.h"
#include "screens/maps/launches/launches_list_state.h"
#include "screens/maps/market/map_market_intel_panel.h"
#include "screens/maps/market/market_screens.h"
#include "services/maps/market_buildings_model.h"
#include "shell/app_navigator.h"
#include "support/manual_clock.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// Returns the first T below root with this accessible name, or null. isVisibleTo asks whether the
// widget would show if root were shown, so panels that are never put on screen can be searched
// too. Root itself is not among the candidates.
template <typename T = QWidget>
T* named(QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name && widget->isVisibleTo(root)) {
            return widget;
        }
    }
    return nullptr;
}

// Builds a project with just the fields these tests read. The price is the same for each, so a
// test about sorting by price has to set its own.
projects::Project launch(QString id, QString name, QString status, QString district) {
    projects::Project p;
    p.idText = std::move(id);
    p.name = std::move(name);
    p.status = std::move(status);
    p.districtName = std::move(district);
    p.minPrice = 1'000'000;
    return p;
}

// ---- The filter panel ----

struct PanelHost {
    // The panel and its tabs write straight into this draft through a reference. Each test
    // declares its host before the panel, so the draft outlives the widgets that hold it.
    projects::ProjectFilters draft;
    int changes = 0;
    int resets = 0;
    int closes = 0;
};

TEST(AdvancedFilterPanelWidget, TabsClampedNoCloseInlineAndTheMainButtonFollowsTheCount) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    PanelHost host;
    // The callbacks stand in the order change, reset, close. Tab 9 is beyond the last of the six
    // and is brought back to 5. Leaving the close action empty is what makes the panel an inline
    // one without a close button.
    maps::AdvancedFilterPanel inlinePanel(host.draft, {QStringLiteral("Filters"), 9, [&] { ++host.changes; }, {}, {}});
    EXPECT_EQ(inlinePanel.currentTab(), 5);
    EXPECT_EQ(named(&inlinePanel, QStringLiteral("Close filters")), nullptr);
    inlinePanel.setResultCount(1);
    auto* main = inlinePanel.findChild<GlassButton*>(QStringLiteral("FilterPanelMainButton"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->label(), QStringLiteral("Show 1 result"));
    main->activate();  // does nothing without a close action

    // The same draft with a close action gives the dialog form. Here a tab of -1 is raised to 0,
    // and the main button closes the panel.
    maps::AdvancedFilterPanel dialog(host.draft, {QStringLiteral("Filters"), -1, {}, {}, [&] { ++host.closes; }});
    EXPECT_EQ(dialog.currentTab(), 0);
    ASSERT_NE(named(&dialog, QStringLiteral("Close filters")), nullptr);
    dialog.findChild<GlassButton*>(QStringLiteral("FilterPanelMainButton"))->activate();
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(maps::AdvancedFilterPanel::tabLabels(),
              (QStringList{"Status", "Price", "Area", "Units", "Handover", "More"}));
}

TEST(AdvancedFilterPanelWidget, EditsReachTheDraftPricesAreOrderedWhenEditingEndsAndResetRenewsTheTabs) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    PanelHost host;
    // The reset action given here is what empties the draft. The panel then has to build its tabs
    // from the emptied draft, which the end of the test checks.
    maps::AdvancedFilterPanel panel(host.draft, {QStringLiteral("Filters"), 0, [&] { ++host.changes; },
                                                 [&] {
                                                     ++host.resets;
                                                     host.draft.reset();
                                                 },
                                                 [&] { ++host.closes; }});
    panel.resize(420, 800);
    panel.show();
    auto* status = panel.findChild<maps::FiltersTabStatus*>();
    ASSERT_NE(status, nullptr);
    // Each status chip carries the dot of its status's colour.
    for (SelectChip* chip : status->chips()) {
        EXPECT_TRUE(chip->dot().has_value()) << chip->label().toStdString();
    }
    EXPECT_EQ(status->chips().at(0)->dot(), design::palette().success);
    EXPECT_EQ(status->chips().at(2)->dot(), design::palette().danger);
    // One press writes the status, turns the sold-out switch on and locks it, since the chip now
    // decides that value. It is reported as one change, although the badge counts two active
    // filters.
    status->chips().at(2)->activate();  // Sold out
    EXPECT_EQ(host.draft.statuses, QStringList{"sold_out"});
    EXPECT_TRUE(status->soldOutSwitch()->value());
    EXPECT_FALSE(status->soldOutSwitch()->isEnabled());
    EXPECT_EQ(host.changes, 1);
    ASSERT_NE(named(&panel, QStringLiteral("2 active filters")), nullptr);

    panel.setCurrentTab(1);
    auto* price = panel.findChild<maps::FiltersTabPrice*>();
    QLineEdit* min = price->range()->minField();
    QLineEdit* max = price->range()->maxField();
    min->setFocus();
    // Commas may be typed and stay in the field while it is being edited; the draft gets the bare
    // number at each key.
    QTest::keyClicks(min, QStringLiteral("3,000,000"));
    EXPECT_EQ(host.draft.minPrice, 3'000'000);
    EXPECT_EQ(min->text(), QStringLiteral("3,000,000"));
    EXPECT_FALSE(price->range()->slider()->isVisibleTo(price)) << "no slider with only the minimum";
    max->setFocus();
    // While typing nothing is swapped (a maximum typed over a larger minimum keeps its digits); a point or
    // a letter cannot be typed.
    QTest::keyClicks(max, QStringLiteral("2a.5"));
    EXPECT_EQ(max->text(), QStringLiteral("25"));
    EXPECT_EQ(host.draft.maxPrice, 25);
    EXPECT_EQ(host.draft.minPrice, 3'000'000);
    // Return ends the editing, and only now are the ends put in order: 3,000,000 and 25 become 25
    // and 3,000,000. Both fields are rewritten as plain digits, with the cursor after the seventh.
    // With both ends set the slider appears.
    QTest::keyClick(max, Qt::Key_Return);
    EXPECT_EQ(host.draft.minPrice, 25);
    EXPECT_EQ(host.draft.maxPrice, 3'000'000);
    EXPECT_EQ(min->text(), QStringLiteral("25"));
    EXPECT_EQ(max->text(), QStringLiteral("3000000"));
    EXPECT_EQ(max->cursorPosition(), 7);
    EXPECT_TRUE(price->range()->slider()->isVisibleTo(price));

    panel.findChild<GlassButton*>(QStringLiteral("FilterPanelReset"))->activate();
    EXPECT_EQ(host.resets, 1);
    // The old tabs may still be waiting for deletion. Running the deferred deletes first keeps
    // findChild from returning the old price tab in place of the renewed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* renewed = panel.findChild<maps::FiltersTabPrice*>();
    ASSERT_NE(renewed, nullptr);
    EXPECT_TRUE(renewed->range()->minField()->text().isEmpty());
    // Renewing the tabs must not throw the user back to the first one.
    EXPECT_EQ(panel.currentTab(), 1);
    EXPECT_EQ(named(&panel, QStringLiteral("2 active filters")), nullptr);
}

TEST(AdvancedFilterPanelWidget, OneRangeSliderHoldsBothEndsAndReportsAsItMoves) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    PanelHost host;
    host.draft.minPrice = 30'000'000;
    host.draft.maxPrice = 60'000'000;
    // The tab works without its panel: it needs only the draft and a change callback.
    maps::FiltersTabPrice price(host.draft, [&] { ++host.changes; });
    maps::FilterRangeSlider* slider = price.range()->slider();
    // The right thumb stands at its end; its label shows the maximum unclamped.
    EXPECT_EQ(slider->end(), 50'000'000);
    EXPECT_EQ(slider->valueLabel(false), QStringLiteral("60000000"));
    EXPECT_EQ(slider->valueLabel(true), QStringLiteral("30000000"));
    // The thumb lands on a step: 12,345,678 becomes 12,250,000, which is 49 x 250,000. A move
    // writes both ends, so the stored maximum of 60,000,000, beyond the slider's range, drops to
    // the 50,000,000 where its thumb stands.
    slider->moveThumb(true, 12'345'678);
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(host.draft.minPrice, 12'250'000);
    EXPECT_EQ(host.draft.maxPrice, 50'000'000) << "the other end is where its thumb stands";
    EXPECT_EQ(price.range()->minField()->text(), QStringLiteral("12250000"));
    EXPECT_EQ(price.range()->maxField()->text(), QStringLiteral("50000000"));
    // The lower thumb is asked to go past the upper one and stops on it, so equal ends are
    // allowed.
    slider->moveThumb(true, 60'000'000);
    EXPECT_EQ(host.draft.minPrice, 50'000'000) << "the thumbs never cross";

    // An area arriving in the wrong order is swapped when the view is built; its steps are 100.
    host.draft.minArea = 900;
    host.draft.maxArea = 600;
    maps::FiltersTabArea area(host.draft, [&] { ++host.changes; });
    EXPECT_EQ(host.draft.minArea, 600);
    EXPECT_EQ(host.draft.maxArea, 900);
    EXPECT_EQ(area.range()->minField()->text(), QStringLiteral("600"));
    // Rounded to the nearest hundred, 1,234 gives 1,200; false names the upper thumb.
    area.range()->slider()->moveThumb(false, 1'234);
    EXPECT_EQ(host.draft.maxArea, 1'200);
    // Deleting one digit turns 1200 into 120, which reaches the draft at once although it is below
    // the minimum of 600. Swapping already here would move the number to the other field while the
    // user is still typing it.
    QTest::keyClick(area.range()->maxField(), Qt::Key_Backspace);
    EXPECT_EQ(host.draft.maxArea, 120);
    EXPECT_EQ(host.draft.minArea, 600);
    QTest::keyClick(area.range()->maxField(), Qt::Key_Return);
    EXPECT_EQ(host.draft.minArea, 120) << "a maximum left below the minimum swaps when editing ends";
    EXPECT_EQ(host.draft.maxArea, 600);
}

TEST(AdvancedFilterPanelWidget, TheMoreTabsTilesAndChipsFollowTheProjects) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    PanelHost host;
    host.draft.amenities = {QStringLiteral("pool")};
    // The panel opens on the last tab with no projects, so the district tile has nothing to offer
    // yet.
    maps::AdvancedFilterPanel panel(host.draft, {QStringLiteral("Filters"), 5, [&] { ++host.changes; }, {}, {}});
    auto* more = panel.findChild<maps::FiltersTabMore*>();
    EXPECT_EQ(more->districtTile()->shownText(), QStringLiteral("No data in view"));
    panel.setProjects(QList<projects::Project>{launch("1", "A", "available", "Dubai Marina")});
    // The tab is looked up again once pending deletions have run, because the pointer taken before
    // setProjects may belong to a tab that has been replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    more = panel.findChild<maps::FiltersTabMore*>();
    EXPECT_EQ(more->districtTile()->shownText(), QStringLiteral("Any"));
    // The chip is found by its label, not its position; the draft holds the lower-case key "pool",
    // so this also checks that key and label are matched.
    SelectChip* pool = nullptr;
    for (SelectChip* chip : more->amenities()->chips()) {
        if (chip->label() == QLatin1String("Pool")) {
            pool = chip;
        }
    }
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->isSelected());
    EXPECT_TRUE(pool->hasCheckMark()) << "a filter chip carries a check mark while selected";
    pool->activate();
    EXPECT_TRUE(host.draft.amenities.isEmpty());
    // The clear button goes away with the last selected amenity.
    EXPECT_FALSE(more->amenities()->clearButton()->isVisibleTo(more));

    // Unlike the price fields this one accepts a decimal point; the comma is dropped from the
    // value, which gives 1250.5.
    QTest::keyClicks(more->maxServiceField(), QStringLiteral("1,250.5"));
    EXPECT_EQ(host.draft.maxServiceCharge, 1250.5);
    // Pressed twice, the switch is back off, and the draft must follow it both ways.
    more->brochureSwitch()->activate();
    more->brochureSwitch()->activate();
    EXPECT_FALSE(host.draft.hasBrochure);

    // The sheet can be built without a panel. Its search ignores case and matches inside a name:
    // "MAR" finds "Dubai Marina".
    maps::OptionPickerSheet picker(QStringLiteral("District"), {"Business Bay", "Dubai Marina"}, {});
    picker.searchField()->setText(QStringLiteral("MAR"));
    EXPECT_EQ(picker.shown(), QStringList{"Dubai Marina"});
    picker.searchField()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(picker.noMatches()->isVisibleTo(&picker));

    // Its handle drags it up to 0.92 of the window's height at most.
    picker.setWindowHeight(1000);
    // The sheet starts at 0.7 of the window's height. The drag goes from y = 10 to y = -390, 400
    // pixels up, which would make 1100 and is stopped at 920.
    EXPECT_EQ(picker.height(), 700);
    QTest::mousePress(picker.handle(), Qt::LeftButton, {}, QPoint(20, 10));
    // The event is built by hand so that it carries the held left button, with a global position
    // that agrees with the local one.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, -390), picker.handle()->mapToGlobal(QPointF(20, -390)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker.handle(), &move);
    QTest::mouseRelease(picker.handle(), Qt::LeftButton, {}, QPoint(20, -390));
    EXPECT_EQ(picker.height(), 920);
}

TEST(AdvancedFilterPanelWidget, HandoverPresetsUseTheTestClockAndAPickedDateShowsItsQuarter) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    // A date in the first quarter of 2026 fixes both the years on the presets and the quarter that
    // "Ready now" ends in.
    ManualClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::LocalTime));
    const ScopedClockOverride override(clock);
    // Stands in for the date dialog and answers at once. It also checks the range offered: from
    // January five years before the clock's year to January fifteen years after it.
    maps::FiltersTabHandover::setDatePicker([](QWidget*, QDate, QDate first, QDate last) -> QCoro::Task<std::optional<QDate>> {
        EXPECT_EQ(first, QDate(2021, 1, 1));
        EXPECT_EQ(last, QDate(2041, 1, 1));
        co_return QDate(2027, 9, 30);
    });
    PanelHost host;
    maps::FiltersTabHandover tab(host.draft, [&] { ++host.changes; });
    QStringList labels;
    for (SelectChip* chip : tab.presets()) {
        labels.append(chip->label());
    }
    EXPECT_EQ(labels, (QStringList{"Ready now", "2026", "2027", "2028+"}));
    // "Ready now" leaves the start open and ends with the running quarter, while a year's preset
    // sets both ends, Q1 to Q4.
    tab.presets().at(0)->activate();
    EXPECT_EQ(host.draft.handoverFrom, std::nullopt);
    EXPECT_EQ(named(&tab, QStringLiteral("Handover to: Q1 2026")) != nullptr, true);
    tab.presets().at(1)->activate();
    EXPECT_NE(named(&tab, QStringLiteral("Handover from: Q1 2026")), nullptr);
    EXPECT_NE(named(&tab, QStringLiteral("Handover to: Q4 2026")), nullptr);
    // The task is kept in a variable so that it lives until its result has been checked. Index 3
    // is the end of the sales range. The label shows only the quarter, but the draft keeps the
    // exact day, the 30th.
    QCoro::Task<void> picking = tab.pick(3);
    QApplication::processEvents();
    EXPECT_NE(named(&tab, QStringLiteral("Sales to: Q3 2027")), nullptr);
    EXPECT_EQ(host.draft.salesStartTo->day(), 30);
    // The picker is static and would stay in place for later tests, so it is taken out here.
    maps::FiltersTabHandover::setDatePicker({});
}

// ---- The launches page ----

class ScriptedLaunches {
public:
    // One entry is used up by each fetch, in order. An entry without a value makes its fetch fail;
    // once the queue is empty, fetches succeed with an empty list.
    std::deque<std::optional<QList<projects::Project>>> answers;
    int calls = 0;
    // The lambda holds this object's address, so the script must outlive the state that fetches
    // through it. It hands over to a member coroutine and is not one itself: a coroutine lambda
    // would lose its captures if the lambda were destroyed while the task was suspended.
    maps::LaunchesListState::Fetcher fetcher() {
        return [this](projects::MapBounds, projects::ProjectFilters, int, QString, projects::ProjectsInBoundsOptions options) {
            return fetch(std::move(options));
        };
    }

private:
    QCoro::Task<QList<projects::Project>> fetch(projects::ProjectsInBoundsOptions options) {
        // The call is counted and its answer taken before the wait. Overlapping fetches therefore
        // get their answers in the order they were started, and a test can check the count before
        // it moves the clock.
        ++calls;
        std::optional<QList<projects::Project>> answer = answers.empty() ? QList<projects::Project>{} : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        co_await clock_utils::delay(50ms);
        if (!answer) {
            throw std::runtime_error("down");
        }
        // The whole answer is handed over as a single page before the task returns it, so a caller
        // sees the same projects by both ways.
        if (options.onPage) {
            options.onPage(*answer, true);
        }
        co_return *answer;
    }
};

// The parameter is the page's width. The clock stands still until a test advances it, so a fetch
// stays pending for as long as a test wants to look at the page while it loads.
class LaunchesPageTest : public ::testing::TestWithParam<int> {
protected:
    LaunchesPageTest() : m_override(clock) {
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        // The store of saved projects is shared by the whole process; without this, a bookmark
        // from one run would reach the next.
        maps::SavedProjectsStore::instance().clear();
    }
    ManualClock clock;
    ScriptedLaunches launches;

private:
    // Declared after the clock it refers to, so it is built later and destroyed earlier, and the
    // override never points to a dead clock.
    ScopedClockOverride m_override;
};

TEST_P(LaunchesPageTest, ShowsCardsBookmarksAndTheLayoutOfItsWidth) {
    const int width = GetParam();
    // The first load fails and the second brings two cards, so the error and the recovery are both
    // seen on one page.
    launches.answers = {std::nullopt,
                        QList<projects::Project>{launch("t-1", "Marina Vista", "available", "Dubai Marina"),
                                                 launch("t-2", "Creek Edge", "launch", "Creek Harbour")}};
    QList<projects::Project> opened;
    // What the opened page would take: the card's picture under the project's tag.
    std::optional<picture_flight::Departure> handed;
    maps::LaunchesListPage page(std::make_unique<maps::LaunchesListState>(launches.fetcher()),
                                {[&](QWidget*, const projects::Project& p) {
                                    opened.append(p);
                                    handed = picture_flight::take(QStringLiteral("project_img_") + p.stableId());
                                }});
    page.resize(width, 800);
    page.show();
    QApplication::processEvents();
    // 1100 is the first wide width. Below it the filters are behind an icon button; from it on the
    // panel stands in the page and the button is gone.
    EXPECT_EQ(page.wideLayout(), width >= 1100);
    EXPECT_EQ(named<KivoIconButton>(&page, QStringLiteral("Filters")) != nullptr, width < 1100);
    EXPECT_EQ(page.findChild<maps::AdvancedFilterPanel*>() != nullptr && page.findChild<maps::AdvancedFilterPanel*>()->isVisibleTo(&page),
              width >= 1100);
    // Exactly the script's delay has to pass before the fetch goes on, and the events after it let
    // the page show the failure.
    clock.advance(50ms);
    QApplication::processEvents();
    ASSERT_NE(named(&page, QStringLiteral("Failed to load")), nullptr);
    // After a failure this starts a new load, which takes the second answer.
    page.ensureLoaded();
    clock.advance(50ms);
    QApplication::processEvents();
    auto* list = page.findChild<VirtualList*>(QStringLiteral("LaunchesList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->columnCount(), width >= 1100 ? 3 : 1);
    EXPECT_NE(named(&page, QStringLiteral("2 launches")), nullptr);
    // The refresh key (the desktop's pull to refresh) loads the list again.
    const int before = launches.calls;
    launches.answers = {QList<projects::Project>{launch("t-1", "Marina Vista", "available", "Dubai Marina"),
                                                 launch("t-2", "Creek Edge", "launch", "Creek Harbour")}};
    // Qt matches shortcuts against the active window and its focus widget, so both are set before
    // the key is sent.
    QApplication::setActiveWindow(&page);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F5);
    // Checked before the clock moves: the key must start the load itself, with no wait in between.
    EXPECT_EQ(launches.calls, before + 1);
    clock.advance(50ms);
    QApplication::processEvents();

    // Crossing the width the other way lays the cards out in the other column count, side by side.
    page.resize(width >= 1100 ? 1000 : 1500, 800);
    // A resize can post further layout events, so one pass may not be enough for the cards to
    // settle.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
    EXPECT_EQ(list->columnCount(), width >= 1100 ? 1 : 3);
    const int top0 = list->visualRect(list->model()->index(0, 0)).top();
    const int top1 = list->visualRect(list->model()->index(1, 0)).top();
    // Both cards share a top only when they are side by side, which is the case for the run that
    // began narrow and is now 1500 wide.
    EXPECT_EQ(top0 == top1, width < 1100) << top0 << " " << top1 << " width " << list->viewport()->width()
                                          << " card " << list->cardWidth();

    // Bookmarking changes a card that is on show; the rows must survive it. The card is then
    // opened by its key, so the check does not depend on its row.
    maps::SavedProjectsStore::instance().toggle(QStringLiteral("t-2"));
    QApplication::processEvents();
    EXPECT_TRUE(list->model()->index(0, 0).isValid());
    list->setCurrentKey(QStringLiteral("t-2"));
    list->openCurrent();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().stableId(), QStringLiteral("t-2"));
    // No picture: its placeholder flies, from the card's cover.
    ASSERT_TRUE(handed.has_value());
    const std::optional<VirtualCardDelegate::Cover> cover = list->coverOf(QStringLiteral("t-2"));
    ASSERT_TRUE(cover.has_value());
    // The flight starts in screen coordinates, while the cover's box is in those of the list's
    // viewport, so the corner is mapped and the size kept.
    EXPECT_EQ(handed->from, QRect(list->viewport()->mapToGlobal(cover->box.topLeft()), cover->box.size()));
    EXPECT_FALSE(handed->from.isEmpty());
    EXPECT_TRUE(handed->image.isNull());
    EXPECT_EQ(handed->icon, QStringLiteral("apartment"));

    // The search's clear button empties the text and fades out over 150 ms.
    auto* search = page.findChild<ZeltoOverlaySearchField*>(QStringLiteral("LaunchesSearch"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->lineEdit(), QStringLiteral("Ma"));
    EXPECT_TRUE(search->clearButton()->isVisibleTo(&page));
    search->clearButton()->activate();
    EXPECT_TRUE(search->lineEdit()->text().isEmpty());
    EXPECT_TRUE(search->clearButton()->isVisibleTo(&page)) << "still fading out";
    // The fade is waited for in real time, not on the test clock; 300 ms leaves room beyond its
    // 150.
    QTest::qWait(300);
    EXPECT_FALSE(search->clearButton()->isVisibleTo(&page));
}

TEST_P(LaunchesPageTest, TheSortMenuOffersItsEntriesByNameAndAChoiceReordersTheCards) {
    // The dearer project has the earlier name, so the order by name and the order by rising price
    // are opposite and the choice of a sort must show.
    projects::Project dear = launch("t-1", "Azure Heights", "available", "Dubai Marina");
    dear.minPrice = 3'000'000;
    projects::Project cheap = launch("t-2", "Zen Gardens", "available", "JVC");
    cheap.minPrice = 700'000;
    launches.answers = {QList<projects::Project>{dear, cheap}};
    maps::LaunchesListPage page(std::make_unique<maps::LaunchesListState>(launches.fetcher()), {});
    page.resize(GetParam(), 800);
    page.show();
    QApplication::processEvents();
    page.ensureLoaded();
    // Three steps of 300 ms go well past the fetch's 50, and events are handled after each step so
    // that work started by one is ready for the next.
    for (int i = 0; i < 3; ++i) {
        clock.advance(300ms);
        QApplication::processEvents();
    }
    auto* list = page.findChild<VirtualList*>(QStringLiteral("LaunchesList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Reads the model on each call, so the same check works before and after the cards are sorted
    // again.
    const auto firstKey = [list] { return list->model()->index(0, 0).data(VirtualListModel::KeyRole).toString(); };
    EXPECT_EQ(firstKey(), QStringLiteral("t-1"));  // featured: same rank, by name

    // "Sort" is a control; its menu's entries are controls named by their texts, the current one checked.
    auto* sortButton = named<TapControl>(&page, QStringLiteral("Sort"));
    ASSERT_NE(sortButton, nullptr);
    sortButton->activate();
    QApplication::processEvents();
    auto* menu = page.findChild<maps::LaunchesSortMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QStringList names;
    for (const KivoListRow* row : menu->rows()) {
        names.append(row->accessibleName());
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Featured"), QStringLiteral("Price: Low \u2192 High"),
                                  QStringLiteral("Price: High \u2192 Low"), QStringLiteral("Largest area")}));
    EXPECT_TRUE(menu->rows().front()->isSelectedChoice());
    // An entry is its label and its mark: the label starts at the row's padding, no icon's room before it.
    {
        KivoListRow* featured = menu->rows().front();
        // Records the text the row paints, which shows where the label really stands. An icon's
        // space in front of it would move the left edge away from 20.
        const text_recorder::Recording recording(featured);
        const auto drawn = std::find_if(recording.texts().begin(), recording.texts().end(),
                                        [](const text_recorder::DrawnText& text) { return text.text == u"Featured"_qs; });
        ASSERT_NE(drawn, recording.texts().end());
        EXPECT_NEAR(drawn->box.left(), 20, 2);
    }
    // Choosing an entry may delete the menu. The guarded pointer turns null in that case, where
    // the plain one would dangle, so a deleted and a hidden menu both count as closed.
    QPointer<maps::LaunchesSortMenu> open(menu);
    auto* lowToHigh = named<KivoListRow>(menu, QStringLiteral("Price: Low \u2192 High"));
    ASSERT_NE(lowToHigh, nullptr);
    lowToHigh->activate();
    QApplication::processEvents();
    EXPECT_TRUE(open.isNull() || !open->isVisible());
    EXPECT_EQ(page.state().sort(), QStringLiteral("price_asc"));
    EXPECT_EQ(firstKey(), QStringLiteral("t-2"));
    // Reopened, the menu checks the chosen sort.
    maps::LaunchesSortMenu* again = page.openSortMenu();
    EXPECT_TRUE(again->rows().at(1)->isSelectedChoice());
    EXPECT_FALSE(again->rows().front()->isSelectedChoice());
    again->close();
}

// The two widths on either side of the switch: 1099 is the last narrow one, 1100 the first wide
// one.
INSTANTIATE_TEST_SUITE_P(Widths, LaunchesPageTest, ::testing::Values(1099, 1100));

// A plain TEST_F on a parameterised fixture runs once and has no parameter, so the width is fixed
// here and GetParam() must not be called.
TEST_F(LaunchesPageTest, TheFilterSheetsDistrictsFollowTheLaunchesLoadedWhileItIsOpen) {
    launches.answers = {QList<projects::Project>{launch("t-1", "Marina Vista", "available", "Dubai Marina")}};
    maps::LaunchesListPage page(std::make_unique<maps::LaunchesListState>(launches.fetcher()), {});
    page.resize(1000, 800);
    page.show();
    QApplication::processEvents();
    KivoIconButton* filters = named<KivoIconButton>(&page, QStringLiteral("Filters"));
    ASSERT_NE(filters, nullptr);
    // Opened before the clock has moved, so the sheet is up while the launches are still on their
    // way.
    filters->activate();
    QApplication::processEvents();
    maps::AdvancedFilterPanel* panel = nullptr;
    // The search starts at the window, since a sheet need not be a child of the page; the last
    // panel found is the one used.
    for (maps::AdvancedFilterPanel* shown : page.window()->findChildren<maps::AdvancedFilterPanel*>()) {
        panel = shown;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->options().districts.isEmpty()) << "opened before the launches arrived";
    // Lets the fetch finish. The same panel, not a reopened one, must then offer the new district.
    clock.advance(50ms);
    QApplication::processEvents();
    EXPECT_EQ(panel->options().districts, QStringList{QStringLiteral("Dubai Marina")});
}

// ---- The market pages ----

class FakeMarket final : public maps::MarketClient {
public:
    // An entry without a value fails the request, and so does an empty queue, unlike in the
    // launches script. A test must therefore queue an answer for each request it expects to
    // succeed.
    std::deque<std::optional<maps::MarketBuildingPage>> pages;
    std::deque<std::optional<boost::json::object>> details;
    // Requests in the order they were made: a buildings page as "area@cursor", with "-" when there
    // is no cursor, and a detail as its bare name.
    QStringList requests;

    QCoro::Task<maps::MarketBuildingPage> getMarketBuildings(QString area, std::optional<QString> cursor) override {
        // Logged before the wait, so a request can be counted while it is still pending or after
        // it has failed.
        requests.append(area + QLatin1Char('@') + cursor.value_or(QStringLiteral("-")));
        co_await clock_utils::delay(20ms);
        std::optional<maps::MarketBuildingPage> page = pages.empty() ? std::nullopt : pages.front();
        if (!pages.empty()) {
            pages.pop_front();
        }
        if (!page) {
            throw std::runtime_error("down");
        }
        co_return *page;
    }
    // Buildings and areas take their details from one queue, so a test has to line up the answers
    // in the order of the calls, whichever kind they are.
    QCoro::Task<boost::json::object> getMarketBuildingDetail(QString name) override { return detail(name); }
    QCoro::Task<boost::json::object> getMarketAreaDetail(QString area) override { return detail(area); }

private:
    QCoro::Task<boost::json::object> detail(QString key) {
        requests.append(key);
        co_await clock_utils::delay(20ms);
        std::optional<boost::json::object> answer = details.empty() ? std::nullopt : details.front();
        if (!details.empty()) {
            details.pop_front();
        }
        if (!answer) {
            throw std::runtime_error("down");
        }
        co_return *answer;
    }
};

// Makes count buildings numbered from "from": (50, 50, no cursor) gives "Tower 50" to "Tower 99".
// Even numbers get a negative appreciation and odd ones zero. A page without a next cursor is
// marked as the last.
maps::MarketBuildingPage buildingsPage(int from, int count, std::optional<QString> next) {
    maps::MarketBuildingPage page;
    for (int i = from; i < from + count; ++i) {
        maps::MarketBuilding building;
        building.name = QStringLiteral("Tower %1").arg(i);
        building.capitalAppreciationPct = i % 2 == 0 ? -2.34 : 0.0;
        page.items.append(building);
    }
    page.nextCursor = next;
    page.isDone = !next;
    return page;
}

class MarketPagesTest : public ::testing::TestWithParam<int> {
protected:
    MarketPagesTest() : m_override(clock) { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    ManualClock clock;
    // Shared with the panels, so the test can go on reading the requests while they use the
    // client.
    std::shared_ptr<FakeMarket> market = std::make_shared<FakeMarket>();

private:
    // Placed after the clock for the same reason as in the launches fixture: it must be gone
    // before the clock is.
    ScopedClockOverride m_override;
};

TEST_P(MarketPagesTest, ThePanelShowsFiguresAndOpensTheDossierAndTheBuildings) {
    // The first answer goes to the panel when its area is set, the second to the dossier opened
    // from it.
    market->details = {boost::json::parse(R"({"avgYield":"6.27","buildingCount":130,"area":{"projectCount":12}})").as_object(),
                       boost::json::parse(R"({"summary":{"avg_price_sqft":1500},"notes":[]})").as_object()};
    // The middle entry makes the request for the second page fail once; the last one answers the
    // repeated request.
    market->pages = {buildingsPage(0, 50, QStringLiteral("c50")), std::nullopt, buildingsPage(50, 50, std::nullopt)};
    AppNavigator navigator;
    navigator.resize(GetParam(), 800);
    auto* host = new QWidget();
    auto* panel = new maps::MapMarketIntelPanel(market, host);
    panel->resize(360, 260);
    navigator.replaceAll(host, QStringLiteral("/maps"));
    navigator.show();
    QApplication::processEvents();
    EXPECT_NE(named<QLabel>(panel, QStringLiteral("Pan the map to an area to see market data.")), nullptr);
    // Without an area there is nothing to ask for, so building and showing the panel must send no
    // request.
    EXPECT_TRUE(market->requests.isEmpty());

    panel->setArea(QStringLiteral("Dubai Marina"));
    clock.advance(20ms);
    QApplication::processEvents();
    // The yield arrives as text, "6.27", and is shown rounded to one decimal. The projects figure
    // comes from the nested area object, not from the building count of 130.
    EXPECT_NE(named(panel, QStringLiteral("Avg yield: 6.3%")), nullptr);
    EXPECT_NE(named(panel, QStringLiteral("Projects: 12")), nullptr);
    EXPECT_TRUE(named<GlassButton>(panel, QStringLiteral("Buildings"))->isTonal());
    EXPECT_FALSE(named<GlassButton>(panel, QStringLiteral("Dossier"))->isFilled());

    named<GlassButton>(panel, QStringLiteral("Dossier"))->activate();
    // The page is pushed at once, before its data has arrived; the clock is advanced only
    // afterwards.
    ASSERT_EQ(navigator.depth(), 2);
    clock.advance(20ms);
    QApplication::processEvents();
    auto* dossier = qobject_cast<maps::DossierScreen*>(navigator.currentPage());
    ASSERT_NE(dossier, nullptr);
    // The label is made from the key avg_price_sqft, and 1500 is shortened to 1.5K.
    EXPECT_NE(named(dossier, QStringLiteral("Avg Price Sqft: 1.5K")), nullptr);
    // Goes back to the map page, so that the panel's second button is pressed from where a user
    // would find it.
    navigator.maybePop();
    QApplication::processEvents();

    named<GlassButton>(panel, QStringLiteral("Buildings"))->activate();
    auto* buildings = qobject_cast<maps::MarketBuildingsListScreen*>(navigator.currentPage());
    ASSERT_NE(buildings, nullptr);
    EXPECT_EQ(buildings->model().title(), QStringLiteral("Dubai Marina • Buildings"));
    clock.advance(20ms);
    QApplication::processEvents();
    clock.runDue();
    QApplication::processEvents();
    VirtualList* grid = buildings->grid();
    // Unlike the launches list, the narrow layout here still has two columns.
    EXPECT_EQ(grid->columnCount(), GetParam() >= 1100 ? 3 : 2);
    EXPECT_EQ(grid->model()->rowCount(), 50);
    // Scrolling to the end asks for the next page; it fails and is asked again only on a scroll 3 s later.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    clock.runDue();
    clock.advance(20ms);
    QApplication::processEvents();
    EXPECT_EQ(market->requests.count(QStringLiteral("Dubai Marina@c50")), 1);
    // A scroll bar reports only a real change of value, so the bar is moved one pixel back. This
    // scroll comes too early after the failure and must not ask again.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() - 1);
    clock.runDue();
    EXPECT_EQ(market->requests.count(QStringLiteral("Dubai Marina@c50")), 1);
    // After the pause, returning to the end is a new scroll. It asks with the same cursor, as the
    // failed page was never added, and the answer brings 50 + 50 = 100 rows.
    clock.advance(3s);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    clock.runDue();
    clock.advance(20ms);
    QApplication::processEvents();
    EXPECT_EQ(market->requests.count(QStringLiteral("Dubai Marina@c50")), 2);
    EXPECT_EQ(grid->model()->rowCount(), 100);

    // A long area name stays on one line, cut with an ellipsis; its full name is read out.
    maps::MapMarketIntelPanel narrow(market);
    narrow.setArea(QStringLiteral("Mohammed Bin Rashid City District One Crystal Lagoons"));
    narrow.resize(240, 260);
    narrow.show();
    QApplication::processEvents();
    QLabel* name = nullptr;
    // More than one label may carry this object name, so the visible one is kept.
    for (QLabel* label : narrow.findChildren<QLabel*>(QStringLiteral("MarketArea"))) {
        name = label->isVisible() ? label : name;
    }
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // The cut changes only the painted text; the accessible name must keep the whole area name.
    EXPECT_EQ(name->accessibleName(), QStringLiteral("Mohammed Bin Rashid City District One Crystal Lagoons"));
}

// The same two widths as for the launches page, since the grid changes its columns at 1100 too.
INSTANTIATE_TEST_SUITE_P(Widths, MarketPagesTest, ::testing::Values(1099, 1100));

}  // namespace

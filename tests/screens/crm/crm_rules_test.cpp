// The CRM page kit's and shell's rules: width classes, padding, grid columns, wheel claims, sheet sizes,
// the shell's layouts, badges, counts and command bar content.
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "screens/crm/shell/crm_pages.h"
#include "screens/crm/shell/crm_shell_state.h"

#include "screens/crm/crm_screen_support.h"

#include <gtest/gtest.h>

namespace {

using crm_screen_tests::CrmScreenFixture;

TEST(CrmResponsiveRules, BreakpointsAndPagePadding) {
    struct Case {
        int width;
        CrmBreakpoint breakpoint;
        QMargins padding;
    };
    // Each class is checked at both ends of its range: the limits 600 and 1100 already belong to
    // the wider class. QMargins reads left, top, right, bottom.
    const Case cases[] = {
        {0, CrmBreakpoint::mobile, {0, 0, 0, 16}},     {599, CrmBreakpoint::mobile, {0, 0, 0, 16}},
        {600, CrmBreakpoint::tablet, {2, 2, 2, 24}},   {1099, CrmBreakpoint::tablet, {2, 2, 2, 24}},
        {1100, CrmBreakpoint::desktop, {2, 2, 2, 26}}, {1440, CrmBreakpoint::desktop, {2, 2, 2, 26}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrmResponsive::breakpointFor(c.width), c.breakpoint) << c.width;
        EXPECT_EQ(CrmResponsive::pagePaddingFor(c.width), c.padding) << c.width;
        EXPECT_EQ(CrmResponsive::isMobileWidth(c.width), c.width < 600) << c.width;
    }
}

TEST(CrmResponsiveRules, ActionBarFoldsBelow600AndSheetsAdapt) {
    EXPECT_TRUE(crm_action_bar::stacks(599));
    EXPECT_FALSE(crm_action_bar::stacks(600));
    // The side margin and the height share switch at the same 600 as the action bar.
    EXPECT_EQ(crm_sheet::sideMargin(599), 8);
    EXPECT_EQ(crm_sheet::sideMargin(600), 14);
    // The width is capped, not scaled: 500 is below the cap and stays, 1440 is cut to 820.
    EXPECT_EQ(crm_sheet::maxWidth(500), 500);
    EXPECT_EQ(crm_sheet::maxWidth(1440), 820);
    // The height is a share of the 1000 available: 94 % below 600 wide, 88 % from 600 on.
    EXPECT_EQ(crm_sheet::maxHeight(599, 1000), 940);
    EXPECT_EQ(crm_sheet::maxHeight(600, 1000), 880);
}

// The width class picks the wanted count, which is held between 1 and 6 and then limited by how
// many columns fit. A column needs 150 times the text scale, plus the gap.
TEST(CrmResponsiveRules, GridColumnsByWidthTextScaleAndClamp) {
    struct Case {
        double width;
        int desktop, tablet, mobile;
        double scale;
        int columns;
    };
    // The gap is 12 throughout. At scale 2 a column takes 300 + 12 = 312, hence two at 700. At 100
    // wide floor(112 / 162) is 0, which is raised to 1. The last pair shows the class deciding: at
    // 599 three mobile columns fit (611 / 162 = 3.7), at 600 the tablet count of 2 takes over.
    const Case cases[] = {
        {1200, 4, 2, 1, 1.0, 4},  // fits floor(1212 / 162) = 7 → 6; wanted 4
        {700, 4, 2, 1, 2.0, 2},   // fits floor(712 / 312) = 2
        {100, 4, 2, 1, 1.0, 1},   // one column even when narrower than 150
        {1200, 0, 2, 1, 1.0, 1},  // 0 → 1
        {1200, 9, 2, 1, 1.0, 6},  // 9 → 6
        {599, 4, 2, 3, 1.0, 3},  {600, 4, 2, 3, 1.0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crm_grid::columns(c.width, c.desktop, c.tablet, c.mobile, 12, c.scale), c.columns)
            << c.width;
    }
    EXPECT_DOUBLE_EQ(crm_grid::itemWidth(1200, 4, 12), 291.0);
    // A single column has no gap to give up and takes the full width.
    EXPECT_DOUBLE_EQ(crm_grid::itemWidth(100, 1, 12), 100.0);
}

// The arguments are the position, its lowest and highest value, and the delta, where a positive
// delta moves towards the end. An empty answer leaves the wheel event to the page.
TEST(CrmResponsiveRules, WheelClaimsOnlyWhatMovesTheList) {
    EXPECT_EQ(crm_wheel::target(0, 0, 500, 120), std::optional<int>(120));
    // 450 + 120 = 570 is cut to 500. The list still moves by 50, so the event is claimed.
    EXPECT_EQ(crm_wheel::target(450, 0, 500, 120), std::optional<int>(500));
    EXPECT_EQ(crm_wheel::target(500, 0, 500, 120), std::nullopt);  // at the end: the page scrolls instead
    // Already at the top: the target would be cut back to 0, where the list stands.
    EXPECT_EQ(crm_wheel::target(0, 0, 500, -120), std::nullopt);
    EXPECT_EQ(crm_wheel::target(200, 0, 500, 0), std::nullopt);  // a purely horizontal delta
}

// The shell's layouts change at the same widths as the page breakpoints, 600 and 1100, so the two
// must be kept in step.
TEST(CrmShellRules, LayoutAndBottomBarByWidth) {
    EXPECT_EQ(crm_shell::layoutFor(599), CrmShellLayout::mobile);
    EXPECT_EQ(crm_shell::layoutFor(600), CrmShellLayout::medium);
    EXPECT_EQ(crm_shell::layoutFor(1099), CrmShellLayout::medium);
    EXPECT_EQ(crm_shell::layoutFor(1100), CrmShellLayout::desktop);
    // The bottom bar has a limit of its own, 360, well inside the mobile layout.
    EXPECT_EQ(crm_shell::bottomBarEntries(359), 3);
    EXPECT_EQ(crm_shell::bottomBarEntries(360), 4);
}

TEST(CrmShellRules, CommandBarContentByWhereTheShellIs) {
    // The first argument says whether there is a utility bar, the second whether the shell is at
    // its root.
    const auto rootOnly = crm_shell::commandBarContent(false, true);
    EXPECT_TRUE(rootOnly.titleRow);
    EXPECT_TRUE(rootOnly.sync);
    const auto utility = crm_shell::commandBarContent(true, true);
    EXPECT_FALSE(utility.titleRow);
    EXPECT_FALSE(utility.sync);  // the utility bar offers it
    EXPECT_TRUE(utility.quickCreate);
    // Away from the root there is no title row, but with no utility bar to offer it, sync has to
    // stay here.
    const auto neither = crm_shell::commandBarContent(false, false);
    EXPECT_FALSE(neither.titleRow);
    EXPECT_TRUE(neither.sync);
    EXPECT_TRUE(neither.quickCreate);
}

TEST(CrmShellRules, PageTableAndOutOfRangeSelection) {
    EXPECT_EQ(crm_pages::title(0), QStringLiteral("Zelto CRM"));
    EXPECT_EQ(crm_pages::title(8), QStringLiteral("Google Sheets"));
    // The table ends at index 8; an index past it gives an empty title instead of reading beyond
    // the end.
    EXPECT_TRUE(crm_pages::title(9).isEmpty());
    CrmShellState state;
    state.select(6);
    EXPECT_EQ(state.resolveIndex(), 6);
    state.select(9);
    EXPECT_EQ(state.resolveIndex(), 0);
    // The stored selection is 0 as well, so other readers of it do not see the 9.
    EXPECT_EQ(state.selectedIndex(), 0);
    // A negative index falls back to the first page in the same way.
    state.select(-1);
    EXPECT_EQ(state.resolveIndex(), 0);
}

class CrmShellBadges : public CrmScreenFixture {};

// Badges and insight counts read the same store but count differently, so one set of records
// serves to tell them apart.
TEST_F(CrmShellBadges, CountsOnlyWhatThereIsAndOverdueOpenTasks) {
    // Now is 2026-03-05 10:00 UTC.
    backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(3));
    backend.respondJson(
        "GET", "/api/crm/deals", 200,
        R"([{"id":1,"stage":"offer"},{"id":2,"stage":"closed"},{"id":3,"stage":"canceled"}])");
    // Task 1 was due an hour ago, task 2 yesterday, task 3 is done and task 4 is still to come.
    backend.respondJson("GET", "/api/crm/tasks", 200,
                        R"([{"id":1,"title":"a","due_at":"2026-03-05T09:00:00Z","done":0},
                            {"id":2,"title":"b","due_at":"2026-03-04T09:00:00Z","done":0},
                            {"id":3,"title":"c","due_at":"2026-03-04T09:00:00Z","done":1},
                            {"id":4,"title":"d","due_at":"2026-03-09T09:00:00Z","done":0}])");
    load();
    const auto now = crm_home::DateTime::now();
    EXPECT_EQ(crm_shell::sidebarBadge(*state, crm_pages::leads, now),
              std::optional<QString>(QStringLiteral("3")));
    // The badge counts all three deals, also the closed and the canceled one; activeDeals below
    // counts only the one at "offer".
    EXPECT_EQ(crm_shell::sidebarBadge(*state, crm_pages::deals, now),
              std::optional<QString>(QStringLiteral("3")));
    EXPECT_EQ(crm_shell::sidebarBadge(*state, crm_pages::projects, now), std::nullopt);  // none, not "0"
    // Open and past due, also earlier today; the done one and the future one do not count.
    EXPECT_EQ(crm_shell::sidebarBadge(*state, crm_pages::tasks, now),
              std::optional<QString>(QStringLiteral("2")));
    // Clients were not scripted, so their list is empty and gives no badge.
    EXPECT_EQ(crm_shell::sidebarBadge(*state, crm_pages::clients, now), std::nullopt);
    EXPECT_EQ(crm_shell::sidebarBadge(*state, crm_pages::dashboard, now), std::nullopt);
    const crm_shell::InsightCounts counts = crm_shell::insightCounts(*state, now);
    // Task 1 only: it is due on the current day, even though its hour has passed. Task 2 is
    // overdue but belongs to yesterday.
    EXPECT_EQ(counts.followUpsToday, 1);
    EXPECT_EQ(counts.activeDeals, 1);
}

TEST_F(CrmShellBadges, MoreSheetHasNoProjectsBadge) {
    backend.respondJson("GET", "/api/crm/projects", 200, R"([{"id":1,"name":"Marina Vista"}])");
    load();
    const auto now = crm_home::DateTime::now();
    // The same store gives the sidebar a badge, which shows that the empty answer below is the
    // sheet's own rule and not a lack of projects.
    EXPECT_EQ(crm_shell::sidebarBadge(*state, crm_pages::projects, now),
              std::optional<QString>(QStringLiteral("1")));
    EXPECT_EQ(crm_shell::moreSheetBadge(*state, crm_pages::projects, now), std::nullopt);
}

TEST_F(CrmShellBadges, OneSyncAtATime) {
    load();
    // load() has already asked for the leads, so the record is emptied to let the count at the end
    // cover the syncs alone.
    backend.clearRequests();
    CrmShellState shell;
    // Kept without awaiting: the call runs at once to its first suspension, which is enough to set
    // syncing() and make the second call overlap.
    auto first = shell.sync(*state);
    EXPECT_TRUE(shell.syncing());
    const auto second = run(shell.sync(*state));
    ASSERT_TRUE(second.ok());
    // The answer has three states: empty for a refused sync, true for a finished one and false for
    // a failed one.
    EXPECT_FALSE(second.value->has_value());  // refused without a request
    const auto outcome = run(std::move(first));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(*outcome.value, std::optional<bool>(true));
    EXPECT_FALSE(shell.syncing());
    // One request for two calls proves that the second never reached the back end.
    EXPECT_EQ(backend.requestsTo("GET", u"/api/crm/leads").size(), 1);
}

TEST_F(CrmShellBadges, AFailedSyncKeepsTheData) {
    backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(2));
    load();
    // Scripted only after load(), so the two leads are in the store before the back end starts to
    // fail.
    backend.respondJson("GET", "/api/crm/leads", 503, R"({"message":"down"})");
    CrmShellState shell;
    const auto outcome = run(shell.sync(*state));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(*outcome.value, std::optional<bool>(false));
    EXPECT_EQ(state->leads().size(), 2U);
    // The flag must be released after a failure as well, or each later sync would be refused.
    EXPECT_FALSE(shell.syncing());
}

}  // namespace

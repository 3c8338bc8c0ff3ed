// The updates rail's walk on the test clock: forth and back every 7 s, the 15 s pause after an
// interaction, what holds the walk, and where the rail stands after its list changes.
#include "screens/home/mobile/home_activity_rail_state.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Makes the ids item-0, item-1 and so on, by which the rail knows a card again after its list
// changes. Rail feeds them to the state on a manual clock, so seven-second steps run without
// waiting. Each move the state asks for comes through pageRequested and is recorded with its
// animation flag, so a test can compare the index with what a view would be told.
QStringList ids(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("item-%1").arg(i));
    }
    return list;
}

struct Rail {
    explicit Rail(int count, HomeActivityRailState::Surroundings surroundings = {})
        : state(clock, std::move(surroundings)) {
        // The lambda holds this. That stays valid because Rail has a QObject member and so cannot
        // be copied or moved elsewhere.
        QObject::connect(&state, &HomeActivityRailState::pageRequested, [this](int page, bool animate) {
            requests.append(page);
            animated.append(animate);
        });
        state.setItems(ids(count));
        // setItems leaves its jump to the next turn. Running it here and clearing both lists
        // leaves only the moves that the test itself causes.
        clock.runDue();
        requests.clear();
        animated.clear();
    }
    // The pages shown after each of `ticks` periods of 7 s.
    QList<int> walk(int ticks) {
        // The page before the first tick is included, so a walk of n ticks gives n + 1 entries.
        QList<int> pages{state.index()};
        for (int i = 0; i < ticks; ++i) {
            clock.advance(7s);
            pages.append(state.index());
        }
        return pages;
    }
    // Stands before state because members are built in order: state takes a reference to the clock
    // and must be destroyed before it.
    ManualClock clock;
    HomeActivityRailState state;
    QList<int> requests;
    QList<bool> animated;
};

struct WalkCase {
    const char* name;
    int count;
    QList<int> pages;
};

class RailWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(RailWalk, GoesForthAndBackEverySevenSeconds) {
    const WalkCase& c = GetParam();
    Rail rail(c.count);
    // The number of ticks comes from the expected list: nine pages for four items mean eight
    // ticks.
    EXPECT_EQ(rail.walk(static_cast<int>(c.pages.size()) - 1), c.pages);
}

// With four items the third tick reaches page 3, the fourth turns back to 2, the sixth is at 0 and
// the seventh goes forth again. An end page is not shown twice.
INSTANTIATE_TEST_SUITE_P(HomeActivityRail, RailWalk,
                         ::testing::Values(WalkCase{"FourItems", 4, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
                                           WalkCase{"TwoItems", 2, {0, 1, 0, 1, 0}},
                                           WalkCase{"OneItemNeverMoves", 1, {0, 0, 0}},
                                           WalkCase{"NoItems", 0, {0, 0}}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the cases are named without spaces.
                             return std::string(info.param.name);
                         });

TEST(HomeActivityRail, StepsComeSevenSecondsApartAndAnimate) {
    Rail rail(3);
    EXPECT_TRUE(rail.state.advancing());
    rail.clock.advance(6999ms);
    EXPECT_EQ(rail.state.index(), 0);
    rail.clock.advance(1ms);
    EXPECT_EQ(rail.state.index(), 1);
    EXPECT_EQ(rail.requests, QList<int>{1});
    EXPECT_EQ(rail.animated, QList<bool>{true});
    // Progress counts the current page as done: index 1 of 3 items gives (1 + 1) / 3.
    EXPECT_DOUBLE_EQ(rail.state.progress(), 2.0 / 3.0);
}

TEST(HomeActivityRail, TheNextButtonMovesAtOnceThenPausesFifteenSecondsPlusOnePeriod) {
    Rail rail(4);
    rail.clock.advance(3s);
    rail.state.next();
    EXPECT_EQ(rail.state.index(), 1);
    EXPECT_TRUE(rail.state.userPaused());
    EXPECT_FALSE(rail.state.advancing());
    // One second short of the pause's end, so the next press proves that the 15 s start over
    // instead of running out.
    rail.clock.advance(14s);
    rail.state.next();  // every interaction restarts the 15 s
    EXPECT_EQ(rail.state.index(), 2);
    rail.clock.advance(15s);
    EXPECT_FALSE(rail.state.userPaused());
    EXPECT_EQ(rail.state.index(), 2);
    // The pause ending does not move the rail; it starts a full period. The step therefore comes
    // 15 + 7 = 22 s after the press, and 6999 ms is still too early.
    rail.clock.advance(6999ms);
    EXPECT_EQ(rail.state.index(), 2);
    rail.clock.advance(1ms);
    EXPECT_EQ(rail.state.index(), 3) << "22 s after the last interaction";
    rail.state.next();
    EXPECT_EQ(rail.state.index(), 3) << "clamped on the last page";
    EXPECT_FALSE(rail.state.canGoNext());
    EXPECT_TRUE(rail.state.canGoPrevious());
}

TEST(HomeActivityRail, PressHoverFocusAndBackgroundHoldTheWalk) {
    Rail rail(3);
    rail.state.setHovering(true);
    EXPECT_EQ(rail.walk(3), (QList<int>{0, 0, 0, 0}));
    rail.state.setHovering(false);
    EXPECT_EQ(rail.walk(1), (QList<int>{0, 1})) << "the next step comes 7 s after the pointer left";

    rail.state.pointerDown();
    rail.clock.advance(30s);
    EXPECT_EQ(rail.state.index(), 1) << "held while the pointer is down";
    // The second release has no press to match. The walk below still moves from 1 to 2, so it does
    // no harm to the hold.
    rail.state.pointerUp();
    rail.state.pointerUp();  // never below zero
    EXPECT_FALSE(rail.state.userPaused()) << "15 s have passed since the press";
    EXPECT_EQ(rail.walk(1), (QList<int>{1, 2}));

    rail.state.setFocused(true);
    EXPECT_EQ(rail.walk(2), (QList<int>{2, 2, 2}));
    rail.state.setFocused(false);
    rail.state.setAppActive(false);
    EXPECT_EQ(rail.walk(2), (QList<int>{2, 2, 2}));
    rail.state.setAppActive(true);
    // Page 2 is the last of three, so the first step after the holds end turns back to 1.
    EXPECT_EQ(rail.walk(1), (QList<int>{2, 1}));
}

TEST(HomeActivityRail, TicksOutOfViewOrWhileScrollingChangeNothingAndReducedMotionStopsTheTimer) {
    bool visible = false;
    bool scrolling = false;
    bool reduced = false;
    HomeActivityRailState::Surroundings surroundings;
    // These lambdas read the locals by reference, so the test can change the surroundings after
    // the rail is built. The locals are declared before the rail and outlive it.
    surroundings.visible = [&] { return visible; };
    surroundings.scrolling = [&] { return scrolling; };
    surroundings.reducedMotion = [&] { return reduced; };
    Rail rail(3, surroundings);
    EXPECT_EQ(rail.walk(2), (QList<int>{0, 0, 0}));
    EXPECT_TRUE(rail.state.advancing()) << "ticks go on while out of view";
    visible = true;
    scrolling = true;
    EXPECT_EQ(rail.walk(1), (QList<int>{0, 0}));
    scrolling = false;
    EXPECT_EQ(rail.walk(1), (QList<int>{0, 1}));

    reduced = true;
    // Visibility and scrolling are asked at a tick, so changing them was enough above. Reduced
    // motion stops the timer itself, and this call makes the state look at it again.
    rail.state.syncTimer();
    EXPECT_FALSE(rail.state.advancing());
    EXPECT_EQ(rail.walk(3), (QList<int>{1, 1, 1, 1}));
    rail.state.next();
    EXPECT_EQ(rail.state.index(), 2);
    EXPECT_EQ(rail.animated.last(), false) << "buttons and keys jump without animation";
}

TEST(HomeActivityRail, ArrowKeysFollowTheReadingDirection) {
    Rail rail(3);
    // The second argument is the right-to-left direction and the third marks a key repeat.
    EXPECT_TRUE(rail.state.keyPressed(Qt::Key_Right, false, false));
    EXPECT_EQ(rail.state.index(), 1);
    EXPECT_TRUE(rail.state.keyPressed(Qt::Key_Left, true, false));
    EXPECT_EQ(rail.state.index(), 2) << "left goes to the next page right to left";
    EXPECT_TRUE(rail.state.keyPressed(Qt::Key_Right, true, false));
    EXPECT_EQ(rail.state.index(), 1);
    EXPECT_FALSE(rail.state.keyPressed(Qt::Key_Right, false, true)) << "repeats are not handled";
    EXPECT_FALSE(rail.state.keyPressed(Qt::Key_Up, false, false));
    EXPECT_EQ(rail.state.index(), 1);
    EXPECT_TRUE(rail.state.userPaused());
}

TEST(HomeActivityRail, AChangedListKeepsTheCardOnScreenAndJumpsThereAfterTheNextTurn) {
    Rail rail(4);
    rail.state.next();
    rail.state.next();
    ASSERT_EQ(rail.state.index(), 2);
    rail.requests.clear();
    rail.animated.clear();

    // item-2 moves to the front.
    rail.state.setItems({"item-2", "item-0", "item-1", "item-3"});
    // The index follows item-2 from 2 to 0 at once, but the request to the view waits for runDue
    // and comes without animation.
    EXPECT_EQ(rail.state.index(), 0);
    EXPECT_TRUE(rail.requests.isEmpty());
    rail.clock.runDue();
    EXPECT_EQ(rail.requests, QList<int>{0});
    EXPECT_EQ(rail.animated, QList<bool>{false});

    // The same ids again: nothing happens.
    rail.state.setItems({"item-2", "item-0", "item-1", "item-3"});
    rail.clock.runDue();
    EXPECT_EQ(rail.requests.size(), 1);

    // The card on screen is removed: the index stays, clamped to the new length.
    rail.state.pageShown(3);
    rail.state.setItems({"item-0", "item-1"});
    // item-3 was on screen at index 3 and is gone, so there is no card to follow; 3 is clamped to
    // 1, the last index of two items.
    EXPECT_EQ(rail.state.index(), 1);
    // Two changes before the next turn: only the newer jump runs.
    rail.state.setItems({"item-1"});
    rail.clock.runDue();
    // The first 0 is from the earlier move of item-2, the second from the list with item-1 alone.
    // The jump to 1 for the list before it was replaced and does not appear.
    EXPECT_EQ(rail.requests, (QList<int>{0, 0}));
    rail.state.setItems({});
    EXPECT_EQ(rail.state.index(), 0);
    EXPECT_FALSE(rail.state.showsControls());
}

}  // namespace

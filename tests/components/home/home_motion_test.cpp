// The carousel chrome's pager row and the insight disclosure's fold: when they hide, fold and come back.
#include "components/home/home_carousel_chrome.h"
#include "components/home/home_carousel_chrome_state.h"
#include "components/home/home_insight_disclosure.h"
#include "components/home/home_insight_disclosure_state.h"
#include "kivo/controls/icon_button.h"
#include "support/environment_guard.h"
#include "support/manual_clock.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ChromeStateTest : public ::testing::Test {
protected:
    // The state is built with this clock, and members are constructed in declaration order, so the
    // clock has to stay above it.
    ManualClock clock;
    HomeCarouselChromeState state{clock};
};

}  // namespace

TEST_F(ChromeStateTest, OnePageHasNoRowAndNoTimer) {
    state.setCount(1);
    // Scheduling is asked for outright, to show that a single page refuses the timer and does not
    // merely lack a reason to start one.
    state.schedule();
    EXPECT_FALSE(state.hasRow());
    EXPECT_FALSE(state.rowShown());
    EXPECT_FALSE(state.isHideTimerPending());
}

TEST_F(ChromeStateTest, TheRowHidesThreeSecondsAfterTheLastInteraction) {
    state.setCount(3);
    EXPECT_TRUE(state.rowShown());
    // Nothing calls schedule() here: setting the count is enough to start the three seconds. One
    // millisecond short of them the row still shows, and the next one hides it.
    clock.advance(2999ms);
    EXPECT_TRUE(state.rowShown());
    clock.advance(1ms);
    EXPECT_FALSE(state.rowShown());

    // Hovering brings it back and keeps it while the mouse stays.
    state.setHovering(true);
    EXPECT_TRUE(state.rowShown());
    clock.advance(10s);
    EXPECT_TRUE(state.rowShown());
    // The end of the hover starts a fresh three seconds, however long the hover lasted.
    state.setHovering(false);
    clock.advance(3s);
    EXPECT_FALSE(state.rowShown());
}

TEST_F(ChromeStateTest, NothingHidesWhileAnInteractionLasts) {
    struct Case {
        const char* name;
        std::function<void(HomeCarouselChromeState&)> hold;
        std::function<void(HomeCarouselChromeState&)> release;
    };
    // Each case pairs a way to hold the controls with the way to let go. Turning animations off or
    // on is followed by schedule(), while the other cases replan by themselves.
    const QList<Case> cases{
        {"pressed", [](auto& s) { s.pointerDown(); }, [](auto& s) { s.pointerUp(); }},
        {"focused", [](auto& s) { s.setFocused(true); }, [](auto& s) { s.setFocused(false); }},
        {"hovered", [](auto& s) { s.setHovering(true); }, [](auto& s) { s.setHovering(false); }},
        {"in the background", [](auto& s) { s.setAppActive(false); }, [](auto& s) { s.setAppActive(true); }},
        {"not on screen",
         [](auto& s) {
             s.setAnimationsOn(false);
             s.schedule();
         },
         [](auto& s) {
             s.setAnimationsOn(true);
             s.schedule();
         }},
    };
    for (const Case& c : cases) {
        // Every case gets its own clock and state, so a timer or held flag left by one cannot
        // affect the next.
        ManualClock caseClock;
        HomeCarouselChromeState s(caseClock);
        s.setCount(2);
        c.hold(s);
        caseClock.advance(30s);
        EXPECT_TRUE(s.controlsShown()) << c.name;
        // The timer must be absent, not just ignored when it fires. Thirty seconds is ten times
        // the normal delay.
        EXPECT_FALSE(s.isHideTimerPending()) << c.name;
        c.release(s);
        // Letting go grants the full three seconds again: still shown at 2999 ms, hidden at 3000.
        caseClock.advance(2999ms);
        EXPECT_TRUE(s.controlsShown()) << c.name;
        caseClock.advance(1ms);
        EXPECT_FALSE(s.controlsShown()) << c.name;
    }
}

TEST_F(ChromeStateTest, PointerCountsNeverGoBelowZero) {
    state.setCount(2);
    // Releases can arrive without a press. If two of them took the count to -2, the press below
    // would only reach -1 and would not hold the row. Clamped at 0, it reaches 1 and the row
    // outlasts the five seconds.
    state.pointerUp();
    state.pointerUp();
    EXPECT_EQ(state.pointersDown(), 0);
    state.pointerDown();
    clock.advance(5s);
    EXPECT_TRUE(state.rowShown());
}

TEST_F(ChromeStateTest, AccessibleNavigationAlwaysShowsTheRowAndPlansNoHiding) {
    state.setCount(4);
    state.setAccessibleNavigation(true);
    state.schedule();
    EXPECT_FALSE(state.isHideTimerPending());
    clock.advance(10s);
    EXPECT_TRUE(state.rowShown());
}

TEST(HomeCarouselChrome, ShowsThePagerAndFadesItAway) {
    ManualClock clock;
    // The clock is both installed as the override and passed to the chrome, so advancing it drives
    // the hide delay as well as the fade.
    ScopedClockOverride clockOverride(clock);
    EnvironmentGuard environment;
    environment.set([](ViewEnvironment& e) {
        e.disableAnimations = false;
        e.accessibleNavigation = false;
    });
    int nexts = 0;
    HomeCarouselChromeConfig config;
    // The index counts from zero, so 1 of 3 is shown as "2 / 3" in the counter.
    config.index = 1;
    config.count = 3;
    config.semanticsLabel = QStringLiteral("Insight 2 of 3");
    config.previousTooltip = QStringLiteral("Previous insight");
    config.nextTooltip = QStringLiteral("Next insight");
    config.nextKey = QStringLiteral("property-insight-next");
    config.onNext = [&nexts] { ++nexts; };
    HomeCarouselChrome chrome(new QLabel(QStringLiteral("carousel")), config, nullptr, &clock);
    chrome.resize(360, 240);
    chrome.show();
    ASSERT_NE(chrome.pagerRow(), nullptr);
    EXPECT_EQ(chrome.pagerRow()->objectName(), u"home-carousel-pagination-fade");
    EXPECT_EQ(chrome.pagerRow()->accessibleName(), u"Insight 2 of 3");
    // Only onNext is set in the config. The previous button is disabled even though the second
    // page has one before it.
    EXPECT_FALSE(chrome.previousButton()->isEnabled());
    // The configured key becomes the button's object name, which is how it is found here.
    auto* next = chrome.findChild<KivoIconButton*>(QStringLiteral("property-insight-next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->accessibleName(), u"Next insight");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(nexts, 1);
    // This takes the first label found in the row, so adding another label there could make the
    // check read the wrong one.
    auto* counter = chrome.pagerRow()->findChild<QLabel*>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), u"2 / 3");

    // The press revealed and rescheduled: 3 s later the row fades out over 500 ms.
    clock.advance(3s);
    EXPECT_FALSE(chrome.state().rowShown());
    // Halfway through the fade only the range is checked, which leaves the easing curve free to
    // change. The next 300 ms bring the total to 550, past the end of the fade.
    clock.advance(250ms);
    EXPECT_GT(chrome.rowOpacity(), 0.0);
    EXPECT_LT(chrome.rowOpacity(), 1.0);
    clock.advance(300ms);
    EXPECT_DOUBLE_EQ(chrome.rowOpacity(), 0.0);
    // A hidden row takes no taps, and screen readers skip it and its buttons.
    EXPECT_FALSE(next->isInteractive());
    // The cast gives both list elements the same type, which the braced list needs for its type to
    // be deduced.
    for (QWidget* part : {chrome.pagerRow(), static_cast<QWidget*>(next)}) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(part);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->state().invisible) << part->objectName().toStdString();
    }
    // Touching the carousel brings it back to them.
    chrome.state().setHovering(true);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(next)->state().invisible);
    // The row is hidden again before the page changes, so the check below can tell that a new
    // index does not bring it back.
    chrome.state().setHovering(false);
    clock.advance(3s);

    // A change of the page alone neither reveals nor hides the row.
    config.index = 2;
    chrome.setConfig(config);
    EXPECT_FALSE(chrome.state().rowShown());
    // The counter found earlier is read again: the label is updated in place, not replaced.
    EXPECT_EQ(counter->text(), u"3 / 3");
}

TEST(HomeCarouselChrome, HidesAtOnceWithAnimationsDisabled) {
    ManualClock clock;
    ScopedClockOverride clockOverride(clock);
    EnvironmentGuard environment;
    environment.set([](ViewEnvironment& e) { e.disableAnimations = true; });
    HomeCarouselChromeConfig config;
    config.count = 2;
    HomeCarouselChrome chrome(new QLabel(QStringLiteral("carousel")), config, nullptr, &clock);
    chrome.show();
    clock.advance(3s);
    // No time passes between the hide and this check, so the opacity must drop straight to 0
    // without a fade.
    EXPECT_DOUBLE_EQ(chrome.rowOpacity(), 0.0);
}

TEST(HomeCarouselChrome, OnePageIsJustTheCarousel) {
    ManualClock clock;
    HomeCarouselChromeConfig config;
    config.count = 1;
    HomeCarouselChrome chrome(new QLabel(QStringLiteral("carousel")), config, nullptr, &clock);
    chrome.show();
    EXPECT_EQ(chrome.pagerRow(), nullptr);
    // With one page there is nothing to hide, so not even an idle timer may remain on the clock.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// ---- disclosure ------------------------------------------------------------------------------------

namespace {

// The fixture records each expanded change in told and answers the visibility question from
// onScreen. The callback reads onScreen through this whenever it is asked, so a test can flip the
// flag midway. The clock and its override are declared above the state, which puts them in place
// before it is built and keeps them until it is gone.
class DisclosureStateTest : public ::testing::Test {
protected:
    DisclosureStateTest() : clockOverride(clock) {
        state.setOnExpandedChanged([this](bool expanded) { told.append(expanded); });
        state.setFullyVisible([this] { return onScreen; });
    }

    ManualClock clock;
    ScopedClockOverride clockOverride;
    // The first flag says whether it can collapse at all, the second whether it starts collapsed.
    HomeInsightDisclosureState state{true, false, clock};
    QList<bool> told;
    bool onScreen = true;
};

}  // namespace

TEST_F(DisclosureStateTest, FoldsOverItsMotionTwentySecondsAfterTheLastInteraction) {
    state.schedule();
    clock.advance(19999ms);
    EXPECT_FALSE(state.collapsed());
    clock.advance(1ms);
    // collapsed() and the callback switch when the fold starts, while motion() still has to run
    // from 1 down to 0. Code that needs the finished fold has to look at the motion, not at this
    // flag.
    EXPECT_TRUE(state.collapsed());
    EXPECT_EQ(told, QList<bool>{false});
    EXPECT_TRUE(state.motionRunning());
    clock.advance(280ms);
    EXPECT_GT(state.motion(), 0.0);
    EXPECT_LT(state.motion(), 1.0);
    // Gone after the first 65 % of the fold.
    clock.advance(120ms);
    EXPECT_DOUBLE_EQ(state.opacity(), 0.0);
    clock.advance(200ms);
    // 600 ms have passed since the fold began (280 + 120 + 200), enough for the motion to end.
    EXPECT_DOUBLE_EQ(state.motion(), 0.0);
    EXPECT_FALSE(state.motionRunning());
}

TEST_F(DisclosureStateTest, HoverDuringTheFoldOpensItAgainWithoutPinning) {
    state.schedule();
    // The extra 200 ms land inside the fold. Hover reopens it only while the motion runs, so the
    // time matters.
    clock.advance(20s + 200ms);
    ASSERT_TRUE(state.motionRunning());
    state.setHovering(true);
    EXPECT_FALSE(state.collapsed());
    EXPECT_FALSE(state.pinnedOpen());
    EXPECT_EQ(told, (QList<bool>{false, true}));
    state.setHovering(false);
    // Since hovering did not pin it, leaving starts another twenty seconds and it folds again.
    clock.advance(20s);
    EXPECT_TRUE(state.collapsed());
}

TEST_F(DisclosureStateTest, APressDuringTheFoldPinsItOpen) {
    state.schedule();
    clock.advance(20s + 100ms);
    // Unlike hover, a press in the middle of the fold counts as a choice to keep it open. The five
    // minutes that follow show that the pin outlasts the timer.
    state.pointerDown();
    state.pointerUp();
    EXPECT_FALSE(state.collapsed());
    EXPECT_TRUE(state.pinnedOpen());
    clock.advance(5min);
    EXPECT_FALSE(state.collapsed());
    // Until the user folds it with the toggle.
    state.toggle();
    EXPECT_TRUE(state.collapsed());
    EXPECT_FALSE(state.pinnedOpen());
}

TEST_F(DisclosureStateTest, AFinishedFoldIsOpenedOnlyByTheToggle) {
    state.schedule();
    // One second past the start is more than the fold takes, so it has finished. From here hover
    // and focus no longer reopen it.
    clock.advance(21s);
    ASSERT_TRUE(state.collapsed());
    state.setHovering(true);
    state.setFocused(true);
    EXPECT_TRUE(state.collapsed());
    state.toggle();
    EXPECT_FALSE(state.collapsed());
    EXPECT_TRUE(state.pinnedOpen());
    // Hover and focus are released so that they cannot be what keeps it open. Only the pin set by
    // the toggle is left.
    state.setHovering(false);
    state.setFocused(false);
    clock.advance(5min);
    EXPECT_FALSE(state.collapsed());
}

TEST_F(DisclosureStateTest, NothingFoldsWhileSomethingStandsAgainstIt) {
    struct Case {
        const char* name;
        std::function<void(HomeInsightDisclosureState&)> set;
    };
    // Each condition is set before schedule() and is enough on its own to prevent the timer. Two
    // minutes is six times the normal delay, so a late fold would show up.
    const QList<Case> cases{
        {"held open while loading", [](auto& s) { s.setHoldOpen(true); }},
        {"not collapsible", [](auto& s) { s.setCollapsible(false); }},
        {"animations disabled", [](auto& s) { s.setReducedMotion(true); }},
        {"accessible navigation", [](auto& s) { s.setAccessibleNavigation(true); }},
        {"page not current", [](auto& s) { s.setRouteCurrent(false); }},
        {"app in the background", [](auto& s) { s.lifecycleChanged(false); }},
        {"scrolling", [](auto& s) { s.scrollStarted(); }},
        {"pressed", [](auto& s) { s.pointerDown(); }},
        {"focused", [](auto& s) { s.setFocused(true); }},
    };
    for (const Case& c : cases) {
        ManualClock caseClock;
        ScopedClockOverride caseOverride(caseClock);
        HomeInsightDisclosureState s(true, false, caseClock);
        c.set(s);
        s.schedule();
        caseClock.advance(2min);
        EXPECT_FALSE(s.collapsed()) << c.name;
        EXPECT_FALSE(s.isFoldTimerPending()) << c.name;
    }
}

TEST_F(DisclosureStateTest, HoldOpenClearedStartsTheTwentySeconds) {
    state.setHoldOpen(true);
    clock.advance(1min);
    EXPECT_FALSE(state.collapsed());
    // Clearing the hold starts the countdown without a call to schedule(). The minute spent
    // waiting does not count towards it.
    state.setHoldOpen(false);
    clock.advance(20s);
    EXPECT_TRUE(state.collapsed());
}

TEST_F(DisclosureStateTest, PartlyOffScreenStaysOpenUntilTheNextScrollEnds) {
    onScreen = false;
    state.schedule();
    clock.advance(20s);
    EXPECT_FALSE(state.collapsed());
    // A fold refused for visibility is not retried on a timer. Another event, such as the end of a
    // scroll, has to start the countdown again.
    EXPECT_FALSE(state.isFoldTimerPending());
    state.scrollStarted();
    // The flag flips before the scroll ends, so the countdown that scrollEnded() starts finds the
    // body on screen.
    onScreen = true;
    state.scrollEnded();
    clock.advance(20s);
    EXPECT_TRUE(state.collapsed());
}

TEST_F(DisclosureStateTest, ScrollingUndoesAFoldInProgress) {
    state.schedule();
    clock.advance(20s + 100ms);
    // 100 ms into the fold, a scroll opens it again and leaves no timer behind while it lasts.
    state.scrollStarted();
    EXPECT_FALSE(state.collapsed());
    EXPECT_FALSE(state.isFoldTimerPending());
}

TEST(HomeInsightDisclosureStateRules, ReducedMotionTogglesAtOnceAndInitiallyCollapsedStartsFolded) {
    ManualClock clock;
    ScopedClockOverride clockOverride(clock);
    HomeInsightDisclosureState folded(true, true, clock);
    EXPECT_TRUE(folded.collapsed());
    EXPECT_DOUBLE_EQ(folded.motion(), 0.0);
    // With reduced motion the toggle takes the motion from 0 to 1 within the call. The clock is
    // not advanced, so an animated unfold would fail here.
    folded.setReducedMotion(true);
    folded.toggle();
    EXPECT_FALSE(folded.collapsed());
    EXPECT_DOUBLE_EQ(folded.motion(), 1.0);
    EXPECT_FALSE(folded.motionRunning());

    // Not collapsible: never starts folded, and turning it off while folded unfolds it.
    HomeInsightDisclosureState open(false, true, clock);
    EXPECT_FALSE(open.collapsed());
    HomeInsightDisclosureState turnedOff(true, true, clock);
    QList<bool> told;
    // The callback is set before the change, so it must report the forced unfold exactly once.
    turnedOff.setOnExpandedChanged([&told](bool expanded) { told.append(expanded); });
    turnedOff.setCollapsible(false);
    EXPECT_FALSE(turnedOff.collapsed());
    EXPECT_EQ(told, QList<bool>{true});
}

TEST(HomeInsightDisclosureStateRules, TheBodyFadesOnlyInTheLastPartOfAnUnfold) {
    // The argument is the motion, 0 folded and 1 open. Up to 0.35 the body is invisible, so on a
    // fold from 1 it is gone after 65 % of the way, and on an unfold it appears only after the
    // first 35 %.
    EXPECT_DOUBLE_EQ(HomeInsightDisclosureState::opacityCurve(0.35), 0.0);
    EXPECT_DOUBLE_EQ(HomeInsightDisclosureState::opacityCurve(1.0), 1.0);
    EXPECT_GT(HomeInsightDisclosureState::opacityCurve(0.7), 0.0);
    EXPECT_DOUBLE_EQ(HomeInsightDisclosureState::sizeCurve(0.5), 0.5);
}

TEST(HomeInsightDisclosure, TheHeaderTogglesAndTheFoldedBodyTakesNoRoomNorFocus) {
    ManualClock clock;
    ScopedClockOverride clockOverride(clock);
    EnvironmentGuard environment;
    environment.set([](ViewEnvironment& e) {
        e.disableAnimations = false;
        e.accessibleNavigation = false;
        e.appResumed = true;
    });
    // Both lists are captured by reference in the config's callbacks, so they are declared before
    // the window that holds the disclosure and outlive it.
    QList<bool> told;
    QList<bool> headerStates;
    HomeInsightDisclosureConfig config;
    // The builder runs again when the collapsed state changes and returns a new widget for it,
    // which is why the button's text can be chosen once, at creation.
    config.headerBuilder = [&headerStates](bool collapsed, std::function<void()> toggle) -> QWidget* {
        headerStates.append(collapsed);
        auto* button =
            new QPushButton(collapsed ? QStringLiteral("Show insights") : QStringLiteral("Hide insights"));
        // The button is also the context object, so the connection ends with it. The toggle is
        // copied into the lambda because the parameter is gone once the builder returns.
        QObject::connect(button, &QPushButton::clicked, button, [toggle] { toggle(); });
        return button;
    };
    config.onExpandedChanged = [&told](bool expanded) { told.append(expanded); };
    auto* body = new QWidget();
    auto* bodyLayout = new QVBoxLayout(body);
    auto* field = new QPushButton(QStringLiteral("Insight"), body);
    bodyLayout->addWidget(field);
    body->setMinimumHeight(120);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* disclosure = new HomeInsightDisclosure(config, body, &window, &clock);
    column->addWidget(disclosure);
    column->addStretch(1);
    window.resize(360, 480);
    window.show();
    EXPECT_EQ(disclosure->fold()->objectName(), u"home-insights-fold");
    EXPECT_TRUE(disclosure->fullyVisible());

    auto* header = qobject_cast<QPushButton*>(disclosure->header());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), u"Hide insights");
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_TRUE(disclosure->state().collapsed());
    EXPECT_EQ(told, QList<bool>{false});
    // The clock has not moved since the click: the body must refuse focus from the start of the
    // fold, while it is still partly visible.
    EXPECT_EQ(field->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(disclosure->fold())->state().invisible)
        << "screen readers skip the body from the start of the fold";
    clock.advance(600ms);
    EXPECT_FALSE(disclosure->fold()->isVisible());
    // The replaced header goes away by deferred deletion, so that is flushed here and the header
    // fetched again. The old pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    header = qobject_cast<QPushButton*>(disclosure->header());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), u"Show insights");

    QTest::mouseClick(header, Qt::LeftButton);
    clock.advance(600ms);
    EXPECT_TRUE(disclosure->fold()->isVisible());
    // Unfolding has to give back the focus policy that the fold took away, or the body could not
    // be reached by keyboard.
    EXPECT_NE(field->focusPolicy(), Qt::NoFocus);
    // Opened by hand: it stays open.
    clock.advance(2min);
    EXPECT_FALSE(disclosure->state().collapsed());
}

TEST(HomeInsightDisclosure, InAScrollViewItFoldsOnlyWhenWhollyVisible) {
    ManualClock clock;
    ScopedClockOverride clockOverride(clock);
    EnvironmentGuard environment;
    environment.set([](ViewEnvironment& e) {
        e.disableAnimations = false;
        e.accessibleNavigation = false;
        e.appResumed = true;
    });
    QScrollArea scroll;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    auto* spacer = new QWidget(content);
    // The 300 pixels here plus the 200 of the body already exceed the 400-pixel view, so the
    // disclosure starts partly cut off.
    spacer->setFixedHeight(300);
    column->addWidget(spacer);
    HomeInsightDisclosureConfig config;
    config.headerBuilder = [](bool, std::function<void()>) { return new QLabel(QStringLiteral("Insights")); };
    auto* body = new QWidget();
    body->setFixedHeight(200);
    auto* disclosure = new HomeInsightDisclosure(config, body, content, &clock);
    column->addWidget(disclosure);
    auto* after = new QWidget(content);
    // The filler makes the content at least 1100 pixels high (300 + 200 + 600), which leaves
    // enough scroll range for the 250 used below.
    after->setFixedHeight(600);
    column->addWidget(after);
    scroll.setWidget(content);
    scroll.setWidgetResizable(true);
    scroll.resize(360, 400);
    scroll.show();
    // The layouts have to settle first, since visibility is judged from the real geometry.
    QCoreApplication::processEvents();
    // Partly below the visible area.
    EXPECT_FALSE(disclosure->fullyVisible());
    clock.advance(20s);
    EXPECT_FALSE(disclosure->state().collapsed());
    // Scrolled into view: when the scroll ends, 20 s start again.
    scroll.verticalScrollBar()->setValue(250);
    // Moving the scroll bar counts as scrolling at once. With no further movement, the 200 ms
    // below are enough for the scroll to count as ended.
    EXPECT_TRUE(disclosure->state().scrolling());
    clock.advance(200ms);
    EXPECT_FALSE(disclosure->state().scrolling());
    // Scrolled by 250, the 300-pixel spacer leaves roughly 50 pixels above the disclosure, so its
    // header and 200-pixel body fit in the view.
    EXPECT_TRUE(disclosure->fullyVisible());
    clock.advance(20s);
    EXPECT_TRUE(disclosure->state().collapsed());
}

// A page pushed with its own transition fades and slides in, and out again when it is popped.
#include "shell/app_navigator.h"

#include "support/manual_clock.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const RouteTransition kHub{420ms, 300ms, 0.06, 0.04};

QWidget* overlayOf(const AppNavigator& navigator) {
    return navigator.findChild<QWidget*>(QStringLiteral("route-transition"));
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

TEST(RouteTransition, ArrivesOnEaseOutCubicAndLeavesOnEaseInCubicFromItsOffset) {
    struct Case {
        double t;
        bool entering;
        double opacity;
    };
    for (const Case& c : {Case{0, true, 0}, Case{0.5, true, 0.875}, Case{1, true, 1}, Case{0, false, 1},
                          Case{0.5, false, 0.125}, Case{1, false, 0}}) {
        const route_transition::Frame frame = route_transition::frameAt(kHub, c.t, c.entering);
        EXPECT_NEAR(frame.opacity, c.opacity, 1e-9) << c.t << (c.entering ? " in" : " out");
        EXPECT_NEAR(frame.dx, (1 - c.opacity) * 0.06, 1e-9);
        EXPECT_NEAR(frame.dy, (1 - c.opacity) * 0.04, 1e-9);
    }
}

TEST(RouteTransition, TheOverlayPlaysForTheTransitionsOwnTimesAndOnlyForItsPage) {
    ManualClock clock;
    ScopedClockOverride scoped(clock);
    AppNavigator navigator;
    navigator.resize(400, 300);
    navigator.push(new QWidget, QStringLiteral("home"));
    navigator.show();
    settle();

    navigator.push(new QWidget, QStringLiteral("plain"));
    EXPECT_EQ(overlayOf(navigator), nullptr) << "a page without a transition shows at once";
    navigator.maybePop();
    settle();

    navigator.push(new QWidget, QStringLiteral("hub"), kHub);
    ASSERT_NE(overlayOf(navigator), nullptr);
    EXPECT_TRUE(navigator.isTransitioning());
    clock.advance(400ms);
    EXPECT_NE(overlayOf(navigator), nullptr) << "arrives in 420 ms";
    clock.advance(40ms);
    settle();
    EXPECT_EQ(overlayOf(navigator), nullptr);

    ASSERT_TRUE(navigator.maybePop());
    EXPECT_EQ(navigator.currentRouteName(), u"home") << "the stack pops at once; the picture leaves";
    ASSERT_NE(overlayOf(navigator), nullptr);
    clock.advance(280ms);
    EXPECT_NE(overlayOf(navigator), nullptr);
    clock.advance(40ms);
    settle();
    EXPECT_EQ(overlayOf(navigator), nullptr) << "leaves in 300 ms";
}

TEST(RouteTransition, ReducedMotionShowsThePageAtOnce) {
    ManualClock clock;
    ScopedClockOverride scoped(clock);
    ViewEnvironment environment;
    environment.disableAnimations = true;
    DesignContext::instance().setEnvironment(environment);
    AppNavigator navigator;
    navigator.resize(400, 300);
    navigator.push(new QWidget, QStringLiteral("home"));
    navigator.show();
    settle();
    navigator.push(new QWidget, QStringLiteral("hub"), kHub);
    EXPECT_EQ(overlayOf(navigator), nullptr);
    DesignContext::instance().setEnvironment(ViewEnvironment{});
}

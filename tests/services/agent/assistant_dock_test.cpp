// The edge dock's shared state: the stored mode with its single load and last-pick-wins writes, the
// route observer's one-frame-late hiding, the presence counters, and the tab's tuck timer and drag.
#include "agent_test_support.h"
#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "services/agent/agent_access_host_state.h"
#include "services/agent/assistant_dock_copy.h"
#include "services/agent/agent_identity.h"
#include "services/agent/assistant_dock_preferences.h"
#include "services/agent/assistant_dock_route_observer.h"
#include "services/agent/assistant_edge_dock_state.h"
#include "services/agent/assistant_presence.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using agent_tests::started;
using agent_tests::advanceClock;
using agent_tests::settle;
using agent_tests::startedVoid;
using std::chrono::milliseconds;

// Preferences, observer and dock state work with deferred steps or timers, so the tests drive them
// through the manual clock instead of waiting.
class AssistantDockTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
};

// Pins the full text with its type prefix. The stored form is different: the preference tests
// below use the bare name, such as agent.
TEST(AssistantDockTexts, TheModesAndProfileStatusesHaveTheirTextForms) {
    EXPECT_EQ(assistant_dock_mode::text(ZeltoAssistantDockMode::both), QStringLiteral("ZeltoAssistantDockMode.both"));
    EXPECT_EQ(assistant_dock_mode::text(ZeltoAssistantDockMode::agent), QStringLiteral("ZeltoAssistantDockMode.agent"));
    EXPECT_EQ(assistant_dock_mode::text(ZeltoAssistantDockMode::ai), QStringLiteral("ZeltoAssistantDockMode.ai"));
    EXPECT_EQ(agent_profile_status::text(AgentProfileStatus::idle), QStringLiteral("AgentProfileStatus.idle"));
    EXPECT_EQ(agent_profile_status::text(AgentProfileStatus::unavailable), QStringLiteral("AgentProfileStatus.unavailable"));
}

TEST_F(AssistantDockTest, LoadTakesOnlyAnExactModeName) {
    const struct {
        std::optional<QString> stored;
        ZeltoAssistantDockMode mode;
    } cases[] = {
        {QStringLiteral("agent"), ZeltoAssistantDockMode::agent}, {QStringLiteral("ai"), ZeltoAssistantDockMode::ai},
        {QStringLiteral("Agent"), ZeltoAssistantDockMode::both},  {QStringLiteral(""), ZeltoAssistantDockMode::both},
        {std::nullopt, ZeltoAssistantDockMode::both},
    };
    // Any text that is not exactly a mode name gives both; Agent with a capital is one such case.
    for (const auto& c : cases) {
        (void)store.clear();
        if (c.stored) {
            ASSERT_TRUE(store.setText(QString(ZeltoAssistantDockPreferences::kKey), *c.stored));
        }
        // A new object for each case, because an object loads only once and would keep the first
        // case's mode.
        ZeltoAssistantDockPreferences fresh([this] { return &store; });
        const auto first = startedVoid(fresh.load());
        // Called before the event loop has run, so it joins the load already under way and has to
        // finish along with it.
        const auto second = startedVoid(fresh.load());
        advanceClock(clock, milliseconds(0));
        EXPECT_TRUE(first->value && second->value) << "both callers finish with the one load";
        EXPECT_EQ(fresh.mode(), c.mode) << c.stored.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST_F(AssistantDockTest, APickDuringTheLoadWinsAndOfQuickPicksOnlyTheLastIsWritten) {
    ASSERT_TRUE(store.setText(QString(ZeltoAssistantDockPreferences::kKey), QStringLiteral("agent")));
    ZeltoAssistantDockPreferences prefs([this] { return &store; });
    QSignalSpy changed(&prefs, &ZeltoAssistantDockPreferences::modeChanged);
    const auto loading = startedVoid(prefs.load());
    // Taken after the setText above, so that preparing the store does not count as a write.
    const int writesBefore = store.writeCount();
    const auto first = started(prefs.select(ZeltoAssistantDockMode::ai));
    EXPECT_EQ(prefs.mode(), ZeltoAssistantDockMode::ai) << "applied before anything is written";
    // Picked before the event loop gets a turn, so the write for ai has not happened yet and this
    // pick replaces it.
    const auto second = started(prefs.select(ZeltoAssistantDockMode::both));
    advanceClock(clock, milliseconds(0));
    EXPECT_TRUE(loading->value);
    EXPECT_EQ(prefs.mode(), ZeltoAssistantDockMode::both) << "the load does not overwrite the pick";
    // The replaced pick also answers true, although its own value never reached the store.
    EXPECT_EQ(first->value, true);
    EXPECT_EQ(second->value, true);
    EXPECT_EQ(store.writeCount() - writesBefore, 1);
    EXPECT_EQ(store.getText(QString(ZeltoAssistantDockPreferences::kKey)), QStringLiteral("both"));
    // The mode goes from both to ai and back to both, two changes. The stored agent, read by the
    // load, adds none.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AssistantDockTest, AFailedWriteAnswersFalseAndKeepsThePick) {
    ZeltoAssistantDockPreferences prefs([this] { return &store; });
    store.failWrites();
    const auto picked = started(prefs.select(ZeltoAssistantDockMode::agent));
    advanceClock(clock, milliseconds(0));
    // A task that threw would leave value empty, so comparing with false also proves that the
    // failure comes back as an answer and not as an exception.
    EXPECT_EQ(picked->value, false);
    EXPECT_EQ(prefs.mode(), ZeltoAssistantDockMode::agent);
}

TEST_F(AssistantDockTest, TheObserverHidesAFrameAfterAPopupAndWhileAStartupHoldIsHeld) {
    ZeltoAssistantDockRouteObserver observer;
    QSignalSpy hidden(&observer, &ZeltoAssistantDockRouteObserver::hiddenChanged);
    observer.didChangeTop(true);
    EXPECT_FALSE(observer.hidden()) << "not before the frame";
    // Down and up again before the frame: the observer looks at the last state only, so hidden
    // changes once and not three times.
    observer.didChangeTop(false);
    observer.didChangeTop(true);
    advanceClock(clock, milliseconds(0));
    EXPECT_TRUE(observer.hidden());
    EXPECT_EQ(hidden.count(), 1) << "a burst within one frame gives one update";

    const std::function<void()> release = observer.holdStartup();
    // The popup is gone now, so the hold alone is what keeps the dock hidden.
    observer.didChangeTop(false);
    advanceClock(clock, milliseconds(0));
    EXPECT_TRUE(observer.hidden()) << "the start-up hold keeps it hidden after the dialog closed";
    release();
    // The second call must do nothing. Were it counted, it would take away a hold that belongs to
    // another caller or push the count below zero.
    release();
    advanceClock(clock, milliseconds(0));
    EXPECT_EQ(observer.startupHolds(), 0) << "a release called twice counts once";
    EXPECT_FALSE(observer.hidden());
}

TEST_F(AssistantDockTest, PresenceCountsPagesAndNeverGoesBelowZero) {
    ZeltoAssistantPresence presence;
    presence.add();
    presence.add();
    presence.remove();
    EXPECT_EQ(presence.pages(), 1);
    presence.remove();
    // One more remove than there were adds (two adds, three removes). The surplus is ignored, so
    // the next page added counts as one again.
    presence.remove();
    EXPECT_EQ(presence.pages(), 0);
}

TEST_F(AssistantDockTest, TheTabTucksAfterThreeQuietSecondsButNeverWhileFocusedOrWithAccessibleNavigation) {
    // The countdown starts on construction: 2999 ms leave the tab out and the next millisecond
    // tucks it.
    ZeltoAssistantEdgeDockState dock;
    advanceClock(clock, milliseconds(2999));
    EXPECT_FALSE(dock.tucked());
    advanceClock(clock, milliseconds(1));
    EXPECT_TRUE(dock.tucked());
    EXPECT_EQ(dock.faceWidth(), ZeltoAssistantEdgeDockState::kTuckedFaceWidth);

    dock.pointerEntered();
    EXPECT_FALSE(dock.tucked());
    advanceClock(clock, milliseconds(2000));
    dock.pointerLeft();  // starts the 3 s again
    // Four seconds have passed since the pointer came, but only two since it left, so the tab is
    // still out.
    advanceClock(clock, milliseconds(2000));
    EXPECT_FALSE(dock.tucked());
    // One second of the countdown is left at this point, and gaining focus has to stop it from
    // tucking the tab.
    dock.focusChanged(true);
    advanceClock(clock, milliseconds(10000));
    EXPECT_FALSE(dock.tucked()) << "never while focused";
    // Losing focus starts the wait again, and the tab is tucked 3 s later.
    dock.focusChanged(false);
    advanceClock(clock, milliseconds(3000));
    EXPECT_TRUE(dock.tucked());

    // Declared before guided, which reads it through a reference, so it outlives the dock state.
    bool accessible = true;
    ZeltoAssistantEdgeDockState guided([&accessible] { return accessible; });
    advanceClock(clock, milliseconds(10000));
    EXPECT_FALSE(guided.tucked());
}

TEST_F(AssistantDockTest, DraggingMovesAlongTheFreeTravelAndStaysBetweenTheEnds) {
    ZeltoAssistantEdgeDockState dock;
    EXPECT_DOUBLE_EQ(dock.position(), 0.62);
    // 656 less the two insets of 20 is 616, and a further 56 is held back, which gives 560.
    const int travel = ZeltoAssistantEdgeDockState::travel(656, 20, 20);
    EXPECT_EQ(travel, 560);
    // 560 * 0.62 is 347.2, cut to 347, so the box begins at 367.
    EXPECT_EQ(dock.boxTop(656, 20, 20), 20 + static_cast<int>(560 * 0.62));
    // Lets the tab tuck first, so that the drag has something to bring back.
    advanceClock(clock, milliseconds(3000));
    dock.dragStarted();
    EXPECT_FALSE(dock.tucked()) << "a drag shows the tab";
    EXPECT_FALSE(dock.tuckPending());
    // Position is a share of the travel, so a drag adds its distance divided by 560. This one
    // overshoots the top and is held at 0; the 280 that follow then give exactly 0.5, without
    // first making up for the overshoot.
    dock.dragBy(-10000, travel);
    EXPECT_DOUBLE_EQ(dock.position(), 0.0);
    dock.dragBy(280, travel);
    EXPECT_DOUBLE_EQ(dock.position(), 0.5);
    dock.dragBy(10000, travel);
    EXPECT_DOUBLE_EQ(dock.position(), 1.0);
    // The countdown was stopped while dragging and starts again only here.
    dock.dragEnded();
    EXPECT_TRUE(dock.tuckPending());

    // 60 less both insets leaves 40, which is under the 56 held back, so the result stops at 0
    // instead of going negative.
    EXPECT_EQ(ZeltoAssistantEdgeDockState::travel(60, 10, 10), 0) << "a window too short leaves no travel";
    ZeltoAssistantEdgeDockState shortWindow;
    // With no travel there is nothing to divide by, so the drag is ignored and the position stays
    // as it was.
    shortWindow.dragBy(50, 0);
    EXPECT_DOUBLE_EQ(shortWindow.position(), 0.62);
    EXPECT_EQ(shortWindow.boxTop(60, 10, 10), 10) << "it sits at the top inset";
}

TEST_F(AssistantDockTest, CopySpeaksBothLanguages) {
    const ZeltoAssistantDockCopy english{false};
    const ZeltoAssistantDockCopy arabic{true};
    EXPECT_EQ(english.mode(ZeltoAssistantDockMode::both), QStringLiteral("Zelto Agent and Zelto AI"));
    EXPECT_EQ(arabic.mode(ZeltoAssistantDockMode::ai), QStringLiteral("ذكاء زيلتو"));
    EXPECT_EQ(arabic.tooltip(), QStringLiteral("اسأل زيلتو"));
    EXPECT_EQ(english.saveFailed(), QStringLiteral("Could not save your choice. Try again."));
}

}  // namespace

namespace {

// The dock shows only if the account is permitted, no agent page is present, the AI chat is not
// showing and the route observer is not hiding it. Each condition is broken and restored in turn,
// so each check tests one cause.
TEST_F(AssistantDockTest, TheHostShowsTheDockOnlyWhenNothingAssistantIsOnScreen) {
    bool permitted = true;
    bool aiShowing = false;
    // The callbacks refer to the locals above, which have to be declared first so that they
    // outlive the host.
    ZeltoAgentAccessHostState host({[&permitted] { return permitted; }, [&aiShowing] { return aiShowing; }, {},
                                    [] { return std::optional<qint64>(7); }});
    advanceClock(clock, milliseconds(0));
    EXPECT_TRUE(host.dockVisible());
    // Presence is one shared instance for the whole process. The add needs its matching remove, or
    // later tests would still see an agent page. The host follows it without a call to
    // recompute().
    ZeltoAgentPresence::instance().add();
    EXPECT_FALSE(host.dockVisible()) << "an agent page is on screen";
    ZeltoAgentPresence::instance().remove();
    EXPECT_TRUE(host.dockVisible());
    aiShowing = true;
    // The flag is a plain local that announces nothing, so the host reads it again only when told
    // to. The same holds for permitted below.
    host.recompute();
    EXPECT_FALSE(host.dockVisible()) << "the AI chat dialog is showing";
    aiShowing = false;
    ZeltoAssistantDockRouteObserver::instance().didChangeTop(true);
    // The observer changes a frame late, so the host sees the popup only after the event loop has
    // run.
    advanceClock(clock, milliseconds(0));
    EXPECT_FALSE(host.dockVisible()) << "a popup is on top";
    // This instance is shared as well, so it is put back for the tests that follow.
    ZeltoAssistantDockRouteObserver::instance().didChangeTop(false);
    advanceClock(clock, milliseconds(0));
    EXPECT_TRUE(host.dockVisible());
    permitted = false;
    host.recompute();
    EXPECT_FALSE(host.dockVisible()) << "an employee without ai";
    EXPECT_EQ(host.openAction(), AgentDockOpen::nothing);
}

TEST_F(AssistantDockTest, TheModeDecidesWhatATapOpensAndTheChooserNamesTheAgent) {
    ZeltoAgentAccessHostState host({[] { return true; }, {}, {}, [] { return std::optional<qint64>(7); }});
    // The host reads the mode from this shared instance. A pick applies at once, so openAction()
    // follows without the clock moving.
    auto& preferences = ZeltoAssistantDockPreferences::instance();
    (void)preferences.select(ZeltoAssistantDockMode::agent);
    EXPECT_EQ(host.openAction(), AgentDockOpen::agent);
    (void)preferences.select(ZeltoAssistantDockMode::ai);
    EXPECT_EQ(host.openAction(), AgentDockOpen::ai);
    EXPECT_EQ(host.dockIcon(), QStringLiteral("auto_awesome"));
    (void)preferences.select(ZeltoAssistantDockMode::both);
    EXPECT_EQ(host.openAction(), AgentDockOpen::chooser);
    EXPECT_EQ(host.dockIcon(), QStringLiteral("hub"));
    // Lets work queued by the picks run before the chooser is read.
    advanceClock(clock, milliseconds(0));
    const QList<AgentChooserItem> items = host.chooserItems(ZeltoAssistantDockCopy{true});
    ASSERT_EQ(items.size(), 4);
    // Without a loaded name the entry falls back to the default name in the language of the copy
    // passed in.
    EXPECT_EQ(items[0].label, QStringLiteral("وكيل زيلتو")) << "no name loaded for this account";
    EXPECT_TRUE(items[2].divider());
    EXPECT_EQ(items[3].value, QStringLiteral("settings"));
}

}  // namespace

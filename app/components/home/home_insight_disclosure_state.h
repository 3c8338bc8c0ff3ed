// When a home insight block folds: the rules of HomeInsightDisclosure, driven by its events and the
// clock, testable without a window.
#pragma once

#include "utils/clock.h"

#include <chrono>
#include <functional>
#include <memory>

class FrameAnimation;

// The fold itself is a 560 ms motion from 1 (open) to 0 (folded) on the same clock.
class HomeInsightDisclosureState {
public:
    static constexpr std::chrono::milliseconds kFoldDelay{20'000};
    static constexpr std::chrono::milliseconds kMotion{560};

    HomeInsightDisclosureState(bool collapsible, bool initiallyCollapsed, Clock& clock = appClock());
    ~HomeInsightDisclosureState();
    HomeInsightDisclosureState(const HomeInsightDisclosureState&) = delete;
    HomeInsightDisclosureState& operator=(const HomeInsightDisclosureState&) = delete;

    // Told on every change of the folded state or of the motion.
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }
    // Told every change made through setCollapsed, with whether the body is now open.
    void setOnExpandedChanged(std::function<void(bool expanded)> handler) {
        m_onExpandedChanged = std::move(handler);
    }
    // Whether the whole block lies on screen now (asked when the 20 s end).
    void setFullyVisible(std::function<bool()> fullyVisible) { m_fullyVisible = std::move(fullyVisible); }

    // The caller's settings. A change of either plans the fold again; turning collapsible off while
    // folded unfolds (and tells the handler).
    void setCollapsible(bool collapsible);
    void setHoldOpen(bool holdOpen);
    // Unfolds at once without telling the handler (the surroundings say it may not fold).
    void forceOpen();

    // What the view reads from its surroundings; each takes effect at the next planning.
    // The disable-animations flag (the platform's reduced motion or "Reduce effects").
    void setReducedMotion(bool reduced) { m_reducedMotion = reduced; }
    void setAccessibleNavigation(bool on) { m_accessibleNavigation = on; }
    // The part of the view tree it is in runs animations.
    void setAnimationsOn(bool on) { m_animationsOn = on; }
    // The page it is on is the current page.
    void setRouteCurrent(bool current) { m_routeCurrent = current; }
    // The app is in the foreground.
    void setAppResumed(bool resumed) { m_appResumed = resumed; }

    // Events.
    void pointerDown();
    void pointerUp();
    void setHovering(bool hovering);
    void setFocused(bool focused);
    void scrollStarted();
    void scrollEnded();
    void lifecycleChanged(bool resumed);
    // The header's toggle: folds or unfolds by hand.
    void toggle();

    // Folds (true) or unfolds; `manual` pins the block open when unfolding (and unpins when folding).
    void setCollapsed(bool collapsed, bool manual = false);
    // Plans the 20 s fold when nothing stands against it.
    void schedule();

    [[nodiscard]] bool collapsible() const { return m_collapsible; }
    [[nodiscard]] bool holdOpen() const { return m_holdOpen; }
    [[nodiscard]] bool collapsed() const { return m_collapsed; }
    [[nodiscard]] bool pinnedOpen() const { return m_pinnedOpen; }
    [[nodiscard]] bool isFoldTimerPending() const { return m_timer.isPending(); }
    [[nodiscard]] bool scrolling() const { return m_scrolling; }
    // 1 open … 0 folded.
    [[nodiscard]] double motion() const { return m_motion; }
    [[nodiscard]] bool motionRunning() const;
    // The body's height factor (ease-in-out cubic of the motion) and opacity (ease-in-out within
    // 0.35 … 1 of the motion).
    [[nodiscard]] double sizeFactor() const;
    [[nodiscard]] double opacity() const;
    [[nodiscard]] static double sizeCurve(double motion);
    [[nodiscard]] static double opacityCurve(double motion);

private:
    void keepReading();
    void runMotion(double target);
    void changed();

    Clock& m_clock;
    std::function<void()> m_onChanged;
    std::function<void(bool)> m_onExpandedChanged;
    std::function<bool()> m_fullyVisible;
    TimerHandle m_timer;
    std::unique_ptr<FrameAnimation> m_animation;
    bool m_collapsible;
    bool m_holdOpen = false;
    bool m_collapsed;
    double m_motion;
    double m_motionFrom = 1.0;
    double m_motionTarget = 1.0;
    bool m_pinnedOpen = false;
    bool m_hovering = false;
    bool m_focused = false;
    int m_pointersDown = 0;
    bool m_scrolling = false;
    bool m_reducedMotion = false;
    bool m_accessibleNavigation = false;
    bool m_animationsOn = true;
    bool m_routeCurrent = true;
    bool m_appResumed = true;
};

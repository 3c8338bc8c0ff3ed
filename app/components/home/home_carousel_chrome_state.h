// When a home carousel's pager row shows: the rules of HomeCarouselChrome, driven by its events and
// the clock, testable without a window.
#pragma once

#include "utils/clock.h"

#include <algorithm>
#include <chrono>
#include <functional>

class HomeCarouselChromeState {
public:
    static constexpr std::chrono::milliseconds kHideDelay{3000};
    static constexpr std::chrono::milliseconds kFadeIn{220};
    static constexpr std::chrono::milliseconds kFadeOut{500};

    explicit HomeCarouselChromeState(Clock& clock = appClock());

    // Told on every change of what shows.
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    // Settings the view follows. A change of count plans the hiding again; the others take effect at
    // the next planning.
    void setCount(int count);
    // The part of the view tree the chrome is in runs animations (it is visible on screen).
    void setAnimationsOn(bool on);
    void setAccessibleNavigation(bool on);

    // Events.
    void pointerDown();
    void pointerUp();
    void setHovering(bool hovering);
    void setFocused(bool focused);
    void setAppActive(bool active);
    // Plans the hiding afresh (the view calls it when its surroundings change).
    void schedule();

    [[nodiscard]] int count() const { return m_count; }
    // With fewer than 2 pages there is no row at all.
    [[nodiscard]] bool hasRow() const { return m_count >= 2; }
    [[nodiscard]] bool controlsShown() const { return m_controlsShown; }
    // The row shows: controls shown, or accessible navigation on.
    [[nodiscard]] bool rowShown() const { return hasRow() && (m_controlsShown || m_accessibleNavigation); }
    [[nodiscard]] bool isHideTimerPending() const { return m_hideTimer.isPending(); }
    [[nodiscard]] int pointersDown() const { return m_pointersDown; }

private:
    void reveal();
    void changed();

    Clock& m_clock;
    std::function<void()> m_onChanged;
    TimerHandle m_hideTimer;
    int m_count = 0;
    bool m_controlsShown = true;
    bool m_hovering = false;
    bool m_focused = false;
    int m_pointersDown = 0;
    bool m_appActive = true;
    bool m_animationsOn = true;
    bool m_accessibleNavigation = false;
};

// When a home carousel's pager row shows.
#include "components/home/home_carousel_chrome_state.h"

HomeCarouselChromeState::HomeCarouselChromeState(Clock& clock) : m_clock(clock) {}

void HomeCarouselChromeState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}

void HomeCarouselChromeState::setCount(int count) {
    if (count == m_count) {
        return;
    }
    m_count = count;
    schedule();
    changed();
}

// Only stores the flag: a timer already pending keeps running until the next schedule().
void HomeCarouselChromeState::setAnimationsOn(bool on) {
    m_animationsOn = on;
}

void HomeCarouselChromeState::setAccessibleNavigation(bool on) {
    if (on == m_accessibleNavigation) {
        return;
    }
    m_accessibleNavigation = on;
    // rowShown() reads this flag directly, so the view must hear of it although m_controlsShown
    // stays as it was.
    changed();
}

// Cancels before testing anything, so a state that blocks hiding leaves no older timer behind, and
// one that allows it waits the full delay again. A release at 1 s followed by the hover ending at
// 2 s hides the row at 5 s, not at 4 s.
void HomeCarouselChromeState::schedule() {
    m_hideTimer.cancel();
    if (m_count < 2 || m_hovering || m_focused || m_pointersDown > 0 || !m_appActive) {
        return;
    }
    if (!m_animationsOn || m_accessibleNavigation) {
        return;
    }
    m_hideTimer = m_clock.singleShot(kHideDelay, [this] {
        // The handle lives in this object: destroying the state cancels the timer first.
        m_controlsShown = false;
        changed();
    });
}

void HomeCarouselChromeState::reveal() {
    if (!m_controlsShown) {
        m_controlsShown = true;
        changed();
    }
    schedule();
}

void HomeCarouselChromeState::pointerDown() {
    m_pointersDown += 1;
    reveal();
}

void HomeCarouselChromeState::pointerUp() {
    // A release without a press stays at 0; at -1 the next press would only reach 0 and no longer
    // hold the row open.
    m_pointersDown = std::max(0, m_pointersDown - 1);
    schedule();
}

void HomeCarouselChromeState::setHovering(bool hovering) {
    m_hovering = hovering;
    if (hovering) {
        reveal();
    } else {
        schedule();
    }
}

void HomeCarouselChromeState::setFocused(bool focused) {
    m_focused = focused;
    if (focused) {
        reveal();
    } else {
        schedule();
    }
}

void HomeCarouselChromeState::setAppActive(bool active) {
    m_appActive = active;
    schedule();
}

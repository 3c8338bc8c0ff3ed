// When a home insight block folds.
#include "components/home/home_insight_disclosure_state.h"

#include "ui/controls/frame_animation.h"

#include <QEasingCurve>

#include <algorithm>

// A block that is not collapsible starts open whatever initiallyCollapsed says. The motion starts
// at its end value, so nothing animates at first. The motion fields are computed from m_collapsed
// and from each other, so their declaration order in the class matters. No fold is planned here;
// that waits for a schedule() call.
HomeInsightDisclosureState::HomeInsightDisclosureState(bool collapsible, bool initiallyCollapsed,
                                                       Clock& clock)
    : m_clock(clock),
      m_collapsible(collapsible),
      m_collapsed(collapsible && initiallyCollapsed),
      m_motion(m_collapsed ? 0.0 : 1.0),
      m_motionFrom(m_motion),
      m_motionTarget(m_motion) {}

// The callbacks of both the timer and the animation capture `this`, so both end before the fields
// they use.
HomeInsightDisclosureState::~HomeInsightDisclosureState() {
    m_timer.cancel();
    m_animation.reset();
}

void HomeInsightDisclosureState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}

double HomeInsightDisclosureState::sizeCurve(double motion) {
    return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(std::clamp(motion, 0.0, 1.0));
}

double HomeInsightDisclosureState::opacityCurve(double motion) {
    // Transparent for the first 35 % of an unfold; gone after the first 65 % of a fold.
    const double t = std::clamp((motion - 0.35) / 0.65, 0.0, 1.0);
    // At motion 0.675, t is 0.5 and so is the opacity, while sizeCurve() already gives about 0.86:
    // the room opens ahead of the content.
    return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t);
}

double HomeInsightDisclosureState::sizeFactor() const {
    return sizeCurve(m_motion);
}

double HomeInsightDisclosureState::opacity() const {
    return opacityCurve(m_motion);
}

bool HomeInsightDisclosureState::motionRunning() const {
    return m_animation && m_animation->isRunning();
}

// Starts from wherever the previous run stopped, so a reversal does not jump. When it sets the
// target directly it tells nobody; setCollapsed() calls changed() afterwards.
void HomeInsightDisclosureState::runMotion(double target) {
    m_animation.reset();
    m_motionTarget = target;
    if (m_reducedMotion || m_motion == target) {
        m_motion = target;
        return;
    }
    m_motionFrom = m_motion;
    // The motion covers the whole 560 ms for a full run, less for a run that starts half way.
    const double distance = std::abs(target - m_motion);
    // A fold reversed at motion 0.25 has 0.75 left to cover and takes 420 ms. The minimum of one
    // frame below keeps a tiny distance from giving a zero duration.
    const auto duration = std::chrono::milliseconds(static_cast<long long>(kMotion.count() * distance + 0.5));
    m_animation = std::make_unique<FrameAnimation>(std::max(duration, FrameAnimation::kFrame));
    QObject::connect(m_animation.get(), &FrameAnimation::valueChanged, [this](double t) {
        m_motion = m_motionFrom + (m_motionTarget - m_motionFrom) * t;
        changed();
    });
    QObject::connect(m_animation.get(), &FrameAnimation::completed, [this] {
        // Lands exactly on the target: the view hides the fold only at a motion of exactly 0, and
        // runMotion() compares for equality.
        m_motion = m_motionTarget;
        changed();
    });
    m_animation->forward();
}

// A manual unfold pins the block open against the timer, and a manual fold lifts the pin. The pin
// is updated before the early return, so it counts even when the folded state stays the same. The
// timer is cancelled in each case and not planned again here; callers that want a new delay call
// schedule() themselves.
void HomeInsightDisclosureState::setCollapsed(bool collapsed, bool manual) {
    m_timer.cancel();
    if (manual) {
        m_pinnedOpen = !collapsed;
    }
    if (collapsed == m_collapsed) {
        return;
    }
    m_collapsed = collapsed;
    if (m_onExpandedChanged) {
        m_onExpandedChanged(!collapsed);
    }
    runMotion(collapsed ? 0.0 : 1.0);
    changed();
}

// Each event that leads here starts the whole delay again, and each early return leaves no timer
// running.
void HomeInsightDisclosureState::schedule() {
    m_timer.cancel();
    if (!m_collapsible || m_holdOpen || m_collapsed) {
        return;
    }
    if (m_pinnedOpen || m_hovering || m_focused || m_pointersDown > 0) {
        return;
    }
    if (m_scrolling) {
        return;
    }
    if (m_reducedMotion || m_accessibleNavigation || !m_animationsOn) {
        return;
    }
    if (!m_routeCurrent || !m_appResumed) {
        return;
    }
    m_timer = m_clock.singleShot(kFoldDelay, [this] {
        // A block that is partly off screen stays open; the next interaction or scroll end plans again.
        if (m_fullyVisible && !m_fullyVisible()) {
            return;
        }
        setCollapsed(true);
    });
}

// Interaction during a running fold turns it back without pinning the block. Once fully folded,
// the block stays folded and schedule() plans nothing.
void HomeInsightDisclosureState::keepReading() {
    if (m_collapsed && motionRunning()) {
        setCollapsed(false);
    }
    schedule();
}

void HomeInsightDisclosureState::setCollapsible(bool collapsible) {
    if (collapsible == m_collapsible) {
        return;
    }
    m_collapsible = collapsible;
    if (!collapsible && m_collapsed) {
        setCollapsed(false);
    }
    schedule();
}

void HomeInsightDisclosureState::setHoldOpen(bool holdOpen) {
    if (holdOpen == m_holdOpen) {
        return;
    }
    m_holdOpen = holdOpen;
    schedule();
}

// Opens without motion and without calling m_onExpandedChanged, unlike setCollapsed(); the pin
// stays as it was.
void HomeInsightDisclosureState::forceOpen() {
    m_timer.cancel();
    m_animation.reset();
    const bool wasCollapsed = m_collapsed;
    m_collapsed = false;
    m_motion = 1.0;
    m_motionTarget = 1.0;
    if (wasCollapsed) {
        changed();
    }
}

void HomeInsightDisclosureState::pointerDown() {
    m_pointersDown += 1;
    if (m_collapsed && motionRunning()) {
        // A press during the fold counts as a choice by hand, so the block stays open until
        // toggle() folds it.
        setCollapsed(false, true);
    }
    schedule();
}

void HomeInsightDisclosureState::pointerUp() {
    // Stays at 0 on an unmatched release, so that the next press still counts as one.
    m_pointersDown = std::max(0, m_pointersDown - 1);
    schedule();
}

void HomeInsightDisclosureState::setHovering(bool hovering) {
    m_hovering = hovering;
    if (hovering) {
        keepReading();
    } else {
        schedule();
    }
}

void HomeInsightDisclosureState::setFocused(bool focused) {
    m_focused = focused;
    // Losing focus also goes through keepReading(), whereas the end of a hover only plans again.
    keepReading();
}

void HomeInsightDisclosureState::scrollStarted() {
    m_scrolling = true;
    keepReading();
}

void HomeInsightDisclosureState::scrollEnded() {
    m_scrolling = false;
    schedule();
}

void HomeInsightDisclosureState::lifecycleChanged(bool resumed) {
    m_appResumed = resumed;
    schedule();
}

void HomeInsightDisclosureState::toggle() {
    // Unfolding this way needs no schedule(), since the pin rules out an automatic fold.
    setCollapsed(!m_collapsed, true);
}

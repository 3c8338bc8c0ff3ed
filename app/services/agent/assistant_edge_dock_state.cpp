// The edge dock's tuck timer, focus and drag.
#include "services/agent/assistant_edge_dock_state.h"

#include <QPointer>

#include <algorithm>

// Decides when the edge dock tucks away and where along the edge it sits. Reveals, focus changes
// and drag ends restart one timer, whose callback does the tucking. Drags change a fraction of the
// free travel, so the place scales with the available height.
ZeltoAssistantEdgeDockState::ZeltoAssistantEdgeDockState(std::function<bool()> accessibleNavigation, QObject* parent)
    : QObject(parent), m_accessibleNavigation(std::move(accessibleNavigation)) {
    schedule();
}

int ZeltoAssistantEdgeDockState::travel(int availableHeight, int topInset, int bottomInset) {
    return std::max(0, availableHeight - topInset - bottomInset - kBoxHeight);
}

int ZeltoAssistantEdgeDockState::boxTop(int availableHeight, int topInset, int bottomInset) const {
    // Height 800 with insets 40 and 20 leaves travel 684; at 0.62 that is 424.08, cut to 424, so
    // the top is 464.
    return topInset + static_cast<int>(travel(availableHeight, topInset, bottomInset) * m_position);
}

void ZeltoAssistantEdgeDockState::schedule() {
    m_hideTimer.cancel();
    QPointer<ZeltoAssistantEdgeDockState> self(this);
    m_hideTimer = appClock().singleShot(kTuckDelay, [self] {
        // Judged when the timer fires, not when it is set. A refused tuck is not retried until
        // something calls schedule() again, as losing focus does.
        if (!self || self->m_focused || (self->m_accessibleNavigation && self->m_accessibleNavigation())) {
            return;
        }
        self->setTucked(true);
    });
}

void ZeltoAssistantEdgeDockState::reveal() {
    setTucked(false);
    schedule();
}

void ZeltoAssistantEdgeDockState::focusChanged(bool focused) {
    m_focused = focused;
    if (focused) {
        reveal();
    } else {
        schedule();
    }
}

void ZeltoAssistantEdgeDockState::dragStarted() {
    m_hideTimer.cancel();
    setTucked(false);
}

void ZeltoAssistantEdgeDockState::dragBy(double dy, int travel) {
    if (travel <= 0) {
        return;
    }
    // From 0.62 with travel 400, a dy of 200 gives 1.12, held at 1.
    const double next = std::clamp(m_position + dy / travel, 0.0, 1.0);
    if (next != m_position) {
        m_position = next;
        Q_EMIT positionChanged(next);
    }
}

void ZeltoAssistantEdgeDockState::setTucked(bool tucked) {
    if (m_tucked == tucked) {
        return;
    }
    m_tucked = tucked;
    Q_EMIT tuckedChanged(tucked);
}

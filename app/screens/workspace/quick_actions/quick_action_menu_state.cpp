// The assistant and support menus' states and transitions.
#include "screens/workspace/quick_actions/quick_action_menu_state.h"

#include "utils/clock.h"

#include <QPointer>

namespace {

// Waits for an animation of `duration` on the app clock; nothing to wait for when it takes no time.
QCoro::Task<void> waitFor(std::chrono::milliseconds duration) {
    // With a zero duration the body ends without suspending, so close() then runs from its first
    // flag to its last within one call.
    if (duration.count() > 0) {
        auto delay = clock_utils::delay(duration);
        co_await delay;
    }
}

}  // namespace

QuickActionMenuState::QuickActionMenuState(QObject* parent) : QObject(parent) {}

QuickActionMenuPhase QuickActionMenuState::phase() const {
    // The order decides when flags overlap. openSupportMenu() does not look at the assistant
    // flags, so support can open during the assistant's closing; phase() then reports
    // assistantClosing until that flag clears, and supportOpen after it.
    if (m_assistantOpen) {
        return QuickActionMenuPhase::assistantOpen;
    }
    if (m_assistantClosing) {
        return QuickActionMenuPhase::assistantClosing;
    }
    if (m_supportOpen) {
        return QuickActionMenuPhase::supportOpen;
    }
    if (m_supportClosing) {
        return QuickActionMenuPhase::supportClosing;
    }
    return QuickActionMenuPhase::closed;
}

bool QuickActionMenuState::showsScrim() const {
    return m_assistantOpen || m_assistantClosing || m_supportOpen || m_supportClosing;
}

std::chrono::milliseconds QuickActionMenuState::forwardDuration() const {
    return m_animationsDisabled ? std::chrono::milliseconds::zero() : kForward;
}

std::chrono::milliseconds QuickActionMenuState::reverseDuration() const {
    return m_animationsDisabled ? std::chrono::milliseconds::zero() : kReverse;
}

// Hands a QPointer to a static coroutine, so the guard lives in the coroutine's frame and turns
// null if this object is destroyed during a wait.
QCoro::Task<void> QuickActionMenuState::toggleAssistantMenu() {
    return toggle(QPointer<QuickActionMenuState>(this));
}

QCoro::Task<void> QuickActionMenuState::closeAssistantMenu() {
    return close(QPointer<QuickActionMenuState>(this), Menu::assistant);
}

QCoro::Task<void> QuickActionMenuState::closeSupportMenu() {
    return close(QPointer<QuickActionMenuState>(this), Menu::support);
}

QCoro::Task<void> QuickActionMenuState::closeFloatingMenus() {
    return closeBoth(QPointer<QuickActionMenuState>(this));
}

void QuickActionMenuState::openSupportMenu() {
    if (m_supportOpen) {
        return;
    }
    m_supportOpen = true;
    Q_EMIT changed();
    Q_EMIT animationStarted(true, forwardDuration());
}

// Has no guard of its own; toggle() makes the checks just before calling it.
void QuickActionMenuState::openAssistant() {
    m_assistantOpen = true;
    Q_EMIT changed();
    Q_EMIT animationStarted(true, forwardDuration());
}

QCoro::Task<void> QuickActionMenuState::toggle(QPointer<QuickActionMenuState> self) {
    if (!self || !self->isShown() || self->isClosing()) {
        co_return;
    }
    if (self->m_assistantOpen) {
        QCoro::Task<void> closing = close(self, Menu::assistant);
        co_await std::move(closing);
        co_return;
    }
    // Returns at once when support is not open. Otherwise the assistant starts to appear after the
    // 180 ms closing, so it is fully in after 180 + 220 = 400 ms.
    QCoro::Task<void> closingSupport = close(self, Menu::support);
    co_await std::move(closingSupport);
    // The wait may have outlived the object, the dashboard or the closed state, so everything is
    // asked again. The pointer comes first because the other tests go through it.
    if (!self || !self->isShown() || self->isActive() || self->isClosing()) {
        co_return;
    }
    self->openAssistant();
}

QCoro::Task<void> QuickActionMenuState::close(QPointer<QuickActionMenuState> self, Menu menu) {
    if (!self || !self->isShown()) {
        co_return;
    }
    // This reference points into the object and must not be used after the co_await below; the
    // closing flag is looked up again through `self` there.
    bool& open = menu == Menu::assistant ? self->m_assistantOpen : self->m_supportOpen;
    if (!open) {
        co_return;
    }
    // Open goes off and closing goes on before changed() is emitted, so a slot never sees both off
    // and the scrim stays up.
    open = false;
    (menu == Menu::assistant ? self->m_assistantClosing : self->m_supportClosing) = true;
    // Read once, so the signal and the wait agree even if animations are switched during the
    // closing.
    const std::chrono::milliseconds duration = self->reverseDuration();
    Q_EMIT self->changed();
    Q_EMIT self->animationStarted(false, duration);
    QCoro::Task<void> animation = waitFor(duration);
    co_await std::move(animation);
    if (!self || !self->isShown()) {
        co_return;
    }
    (menu == Menu::assistant ? self->m_assistantClosing : self->m_supportClosing) = false;
    Q_EMIT self->changed();
}

QCoro::Task<void> QuickActionMenuState::closeBoth(QPointer<QuickActionMenuState> self) {
    if (self && self->m_assistantOpen) {
        QCoro::Task<void> assistant = close(self, Menu::assistant);
        co_await std::move(assistant);
    }
    // Tested after the first wait, so it sees support as it is by then. With both menus open the
    // two closings run one after the other: 180 + 180 = 360 ms.
    if (self && self->m_supportOpen) {
        QCoro::Task<void> support = close(self, Menu::support);
        co_await std::move(support);
    }
}

// The updates rail's walk, pause and hold rules.
#include "screens/home/mobile/home_activity_rail_state.h"

#include <QPointer>

#include <algorithm>

HomeActivityRailState::HomeActivityRailState(Clock& clock, Surroundings surroundings, QObject* parent)
    : QObject(parent), m_clock(clock), m_surroundings(std::move(surroundings)) {}

HomeActivityRailState::~HomeActivityRailState() = default;

double HomeActivityRailState::progress() const {
    // Counts the current page as done: the first of four gives 0.25, the last 1.0, an empty list
    // 0.
    return m_ids.isEmpty() ? 0.0 : static_cast<double>(m_index + 1) / static_cast<double>(m_ids.size());
}

// A callback that was not supplied never blocks the walk: reduced() and scrolling() then answer
// false, animationsEnabled() and visible() true.
bool HomeActivityRailState::reduced() const {
    return m_surroundings.reducedMotion && m_surroundings.reducedMotion();
}
bool HomeActivityRailState::animationsEnabled() const {
    return !m_surroundings.animationsEnabled || m_surroundings.animationsEnabled();
}
bool HomeActivityRailState::visible() const {
    return !m_surroundings.visible || m_surroundings.visible();
}
bool HomeActivityRailState::scrolling() const {
    return m_surroundings.scrolling && m_surroundings.scrolling();
}

void HomeActivityRailState::setItems(const QStringList& ids) {
    // The same ids in the same order leave the page and the running timer alone.
    if (ids.join(u'|') == m_ids.join(u'|')) {
        return;
    }
    int index = m_index;
    if (ids.isEmpty()) {
        index = 0;
    } else {
        qsizetype found = -1;
        if (!m_ids.isEmpty()) {
            const QString& shown = m_ids.at(std::clamp<qsizetype>(m_index, 0, m_ids.size() - 1));
            found = ids.indexOf(shown);
        }
        // The card on screen is followed by id: with b shown from a, b, c, the list x, a, b gives
        // index 2. If it is gone the old index is kept within the new list, so 2 becomes 1 when
        // two items remain.
        index =
            found >= 0 ? static_cast<int>(found) : std::clamp(m_index, 0, static_cast<int>(ids.size()) - 1);
    }
    m_ids = ids;
    m_index = index;
    // The number lets the delayed jump below recognise that another list has arrived since.
    const int generation = ++m_generation;
    // The jump waits for the view to have its new pages; a newer list change voids it.
    QPointer<HomeActivityRailState> self(this);
    m_jumpTimer = m_clock.singleShot(std::chrono::milliseconds::zero(), [self, generation] {
        if (!self || self->m_generation != generation || self->m_ids.isEmpty()) {
            return;
        }
        self->m_jumpTimer.release();
        Q_EMIT self->pageRequested(self->m_index, false);
    });
    syncTimer();
    Q_EMIT changed();
}

// Called after changes to the holds. It drops the pending step and, if nothing holds the walk,
// starts a full period. Visibility on screen and scrolling are left to advance(), because they can
// change without a call here.
void HomeActivityRailState::syncTimer() {
    m_advanceTimer.cancel();
    if (!m_appActive || reduced() || m_hovering || m_focused || m_userPaused || m_pointersDown > 0 ||
        count() < 2 || !animationsEnabled()) {
        return;
    }
    QPointer<HomeActivityRailState> self(this);
    m_advanceTimer = m_clock.singleShot(kAdvancePeriod, [self] {
        if (!self) {
            return;
        }
        // Periodic: the next tick is scheduled before this one acts, as a repeating timer would be.
        self->m_advanceTimer.release();
        self->syncTimer();
        self->advance();
    });
}

void HomeActivityRailState::advance() {
    if (!m_appActive || m_userPaused || m_hovering || m_focused || m_pointersDown > 0) {
        return;
    }
    if (scrolling() || !visible() || reduced() || count() < 2) {
        return;
    }
    // The walk turns at the ends: three pages go 0, 1, 2, 1, 0. With at least two pages the two
    // tests cannot both hold.
    if (m_index == count() - 1) {
        m_direction = -1;
    }
    if (m_index == 0) {
        m_direction = 1;
    }
    go(m_index + m_direction);
}

void HomeActivityRailState::go(int target) {
    if (m_ids.isEmpty()) {
        return;
    }
    const int page = std::clamp(target, 0, count() - 1);
    const bool moved = page != m_index;
    m_index = page;
    // The request goes out even when the page is unchanged, while changed is emitted for real
    // moves only.
    Q_EMIT pageRequested(page, !reduced());
    if (moved) {
        Q_EMIT changed();
    }
}

void HomeActivityRailState::pause() {
    m_userPaused = true;
    // Each interaction restarts the wait, so the pause is measured from the latest one.
    m_resumeTimer.cancel();
    m_advanceTimer.cancel();
    QPointer<HomeActivityRailState> self(this);
    m_resumeTimer = m_clock.singleShot(kPauseAfterInteraction, [self] {
        if (!self) {
            return;
        }
        self->m_resumeTimer.release();
        self->m_userPaused = false;
        // The flag must be cleared first, or this call would refuse to arm the timer.
        self->syncTimer();
    });
}

void HomeActivityRailState::pointerDown() {
    ++m_pointersDown;
    pause();
}

void HomeActivityRailState::pointerUp() {
    // The floor of 0 absorbs a release whose press was not counted. The pause begun by the press
    // still applies after this.
    m_pointersDown = std::max(0, m_pointersDown - 1);
    syncTimer();
}

void HomeActivityRailState::setHovering(bool hovering) {
    m_hovering = hovering;
    syncTimer();
}

void HomeActivityRailState::setFocused(bool focused) {
    m_focused = focused;
    syncTimer();
}

void HomeActivityRailState::setAppActive(bool active) {
    m_appActive = active;
    syncTimer();
}

void HomeActivityRailState::previous() {
    // The walk's direction is not changed by a manual step, so after the pause it goes on as
    // before unless it stands at an end.
    pause();
    go(m_index - 1);
}

void HomeActivityRailState::next() {
    pause();
    go(m_index + 1);
}

bool HomeActivityRailState::keyPressed(int key, bool rightToLeft, bool autoRepeat) {
    // A held key turns one page; its repeats are reported as not handled.
    if (autoRepeat) {
        return false;
    }
    const int nextKey = rightToLeft ? Qt::Key_Left : Qt::Key_Right;
    const int previousKey = rightToLeft ? Qt::Key_Right : Qt::Key_Left;
    if (key == nextKey) {
        next();
        return true;
    }
    if (key == previousKey) {
        previous();
        return true;
    }
    return false;
}

// Takes over a page without emitting pageRequested, so a view that reports its position is not
// told to move in reply.
void HomeActivityRailState::pageShown(int page) {
    if (m_ids.isEmpty()) {
        return;
    }
    const int clamped = std::clamp(page, 0, count() - 1);
    if (clamped != m_index) {
        m_index = clamped;
        Q_EMIT changed();
    }
}

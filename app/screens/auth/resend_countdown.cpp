// The wait before a one-time code may be sent again.
#include "screens/auth/resend_countdown.h"

#include <chrono>

using namespace std::chrono_literals;

// Counts down by chaining single one-second shots, each tick scheduling the next, so at most one
// timer is pending and cancelling it is enough to restart or stop.
void ResendCountdown::start(int seconds) {
    m_tick.cancel();
    m_seconds = seconds;
    scheduleTick();
}

void ResendCountdown::stop() {
    m_tick.cancel();
    m_seconds = 0;
}

void ResendCountdown::scheduleTick() {
    m_tick = appClock().singleShot(1s, [this] { tick(); });
}

void ResendCountdown::tick() {
    // From 2 the count drops to 1 and another second is scheduled; from 1 it ends at 0.
    if (m_seconds > 1) {
        --m_seconds;
        scheduleTick();
    } else {
        m_tick.release();
        m_seconds = 0;
    }
    if (m_changed) {
        m_changed();
    }
}

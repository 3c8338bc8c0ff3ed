// The wait before a one-time code may be sent again: whole seconds counted down on the app clock.
#pragma once

#include "utils/clock.h"

#include <functional>

class ResendCountdown {
public:
    static constexpr int kSeconds = 60;

    // `changed` runs after every second that passes (the last one included), not on start or stop.
    explicit ResendCountdown(std::function<void()> changed) : m_changed(std::move(changed)) {}

    // (Re)starts at `seconds`.
    void start(int seconds = kSeconds);
    // Back to zero, with no further ticks.
    void stop();

    [[nodiscard]] int secondsLeft() const { return m_seconds; }
    [[nodiscard]] bool running() const { return m_seconds != 0; }

private:
    void scheduleTick();
    void tick();

    std::function<void()> m_changed;
    int m_seconds = 0;
    // Cancelled with this object, so the tick may refer to it.
    TimerHandle m_tick;
};

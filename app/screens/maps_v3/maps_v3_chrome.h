// The map page's chrome while the map moves: the first user move hides the header, status strip and
// optional controls; they come back 850 ms after a move end, 1,400 ms after the last move event, or at
// once through "Show search and filters". Programmatic moves never hide it. Timers on appClock().
#pragma once

#include "utils/clock.h"
#include "utils/geo/map_camera.h"

#include <chrono>
#include <functional>

class MapsV3MapChrome {
public:
    static constexpr std::chrono::milliseconds kAfterMoveEnd{850};
    static constexpr std::chrono::milliseconds kAfterLastMove{1400};

    // `changed`: the hidden flag changed (the page redraws).
    explicit MapsV3MapChrome(std::function<void()> changed);

    [[nodiscard]] bool hidden() const { return m_hidden; }
    void onMapEvent(const MapEvent& event);
    // Cancels the timer and shows the chrome when it is hidden.
    void show();
    // The page is closing: no timer fires afterwards.
    void dispose();
    [[nodiscard]] bool timerPending() const { return m_timer.isPending(); }

private:
    void restart(std::chrono::milliseconds delay);

    std::function<void()> m_changed;
    TimerHandle m_timer;
    bool m_hidden = false;
    bool m_disposed = false;
};

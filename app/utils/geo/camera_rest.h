// Whether the user is moving a map's camera: a gesture's camera event sets it moving and starts its quiet
// span again; when the span passes without another gesture's event, the camera rests and the owner's
// callback runs. The program's own moves (a fit, recentre, the zoom buttons) are single jumps: their
// events leave it as it is. The owner waits for the rest to do what a moving camera must not pay for.
#pragma once

#include "utils/clock.h"
#include "utils/geo/map_camera.h"

#include <chrono>
#include <functional>

class CameraRest {
public:
    // `rested` runs on appClock()'s timer, after moving() turned false.
    CameraRest(std::chrono::milliseconds quiet, std::function<void()> rested);
    CameraRest(const CameraRest&) = delete;
    CameraRest& operator=(const CameraRest&) = delete;

    // A camera event: a gesture's makes the camera moving and its quiet span start from now (true);
    // any other changes nothing (false).
    bool onCameraEvent(const MapEvent& event);
    // True from a gesture's camera event until the quiet span passes without another.
    [[nodiscard]] bool moving() const { return m_moving; }
    // Resting at once, and the pending rest is dropped: its callback does not run.
    void cancel();
    // Resting at once, while a pending rest still runs its callback when its span ends.
    void stopMoving() { m_moving = false; }
    [[nodiscard]] bool restPending() const { return m_timer.isPending(); }

private:
    std::chrono::milliseconds m_quiet;
    std::function<void()> m_rested;
    TimerHandle m_timer;
    bool m_moving = false;
};

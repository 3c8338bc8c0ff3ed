// What the third- and second-generation intelligence workspaces do alike with their map's camera: listen
// to the one camera the map view gives (`IntelligenceCameraListener`), and hide the header while the
// user moves the map, bringing it back 850 ms after the gesture ends or 1400 ms after its last moving
// step (`intelligenceGestureChrome`). Which steps count as moving is each workspace's own rule.
#pragma once

#include "utils/clock.h"
#include "utils/geo/map_camera.h"

#include <functional>

// One listener on at most one camera: attaching another (or none) removes it from the previous one.
class IntelligenceCameraListener {
public:
    IntelligenceCameraListener() = default;
    IntelligenceCameraListener(const IntelligenceCameraListener&) = delete;
    IntelligenceCameraListener& operator=(const IntelligenceCameraListener&) = delete;
    // Leaves the camera alone: the map view that owns it may be gone already.
    ~IntelligenceCameraListener() = default;

    void attach(MapCamera* camera, std::function<void(const MapEvent&)> listener);
    [[nodiscard]] MapCamera* camera() const { return m_camera; }

private:
    MapCamera* m_camera = nullptr;
    int m_listener = 0;
};

// The chrome's share of a camera event: nothing for the program's own moves; the end of a gesture
// starts `timer` for 850 ms; a moving step (`moves`) starts it for 1400 ms and answers true, and the
// caller then hides the header and takes the camera for the user. `show` runs when the timer fires.
[[nodiscard]] bool intelligenceGestureChrome(const MapEvent& event, TimerHandle& timer, bool (*moves)(MapEventKind),
                                             const std::function<void()>& show);

// The map chrome's hide-and-show rules.
#include "screens/maps_v3/maps_v3_chrome.h"

MapsV3MapChrome::MapsV3MapChrome(std::function<void()> changed) : m_changed(std::move(changed)) {}

void MapsV3MapChrome::onMapEvent(const MapEvent& event) {
    // Rotation is the one gesture that changes neither the flag nor the timer.
    if (m_disposed || event.source != MapEventSource::Gesture) {
        return;
    }
    switch (event.kind) {
    case MapEventKind::MoveEnd:
        // The shorter delay takes over here, so the chrome returns 850 ms after the end and not
        // 1,400 ms after the last move.
        restart(kAfterMoveEnd);
        return;
    case MapEventKind::DoubleTap:
    case MapEventKind::MoveStart:
    case MapEventKind::Move:
    case MapEventKind::Wheel:
    case MapEventKind::Fling:
        m_timer.cancel();
        // A long drag sends many moves; only the first flips the flag and calls the callback.
        if (!m_hidden) {
            m_hidden = true;
            m_changed();
        }
        restart(kAfterLastMove);
        return;
    case MapEventKind::Rotate:
        return;
    }
}

void MapsV3MapChrome::restart(std::chrono::milliseconds delay) {
    m_timer = appClock().singleShot(delay, [this] { show(); });
}

void MapsV3MapChrome::show() {
    m_timer.cancel();
    if (!m_disposed && m_hidden) {
        m_hidden = false;
        m_changed();
    }
}

void MapsV3MapChrome::dispose() {
    // The flag also stops later map events from starting a new timer.
    m_disposed = true;
    m_timer.cancel();
}

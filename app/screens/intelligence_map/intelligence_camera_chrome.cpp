// The intelligence workspaces' camera listener and gesture chrome.
#include "screens/intelligence_map/intelligence_camera_chrome.h"

#include "services/intelligence/intelligence_v3_workspace_rules.h"

void IntelligenceCameraListener::attach(MapCamera* camera, std::function<void(const MapEvent&)> listener) {
    if (m_camera != nullptr && m_listener != 0) {
        m_camera->removeListener(m_listener);
    }
    m_listener = 0;
    m_camera = camera;
    if (m_camera != nullptr && listener) {
        m_listener = m_camera->addListener(std::move(listener));
    }
}

bool intelligenceGestureChrome(const MapEvent& event, TimerHandle& timer, bool (*moves)(MapEventKind),
                               const std::function<void()>& show) {
    if (event.source != MapEventSource::Gesture) {
        return false;  // the program's moves, fits and size changes neither hide the header nor stop the fit
    }
    const bool ended = event.kind == MapEventKind::MoveEnd;
    if (!ended && !moves(event.kind)) {
        return false;
    }
    timer.cancel();
    timer = appClock().singleShot(ended ? v3_workspace::kChromeAfterGestureEnd : v3_workspace::kChromeAfterLastEvent, show);
    return !ended;
}

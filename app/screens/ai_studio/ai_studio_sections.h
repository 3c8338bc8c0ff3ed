// The seven sections of the AI Studio's "Overview" view, drawn from the state's snapshot: usage,
// recent AI chats, autopilot activity, brand studio, KOLVARIS websites, help and support, and the
// workspace summary. They keep no state; the page builds the chosen one again on every change.
#pragma once

#include "screens/ai_studio/ai_studio_state.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ai_studio_sections {

// What the sections' buttons do; the page fills them in.
struct Actions {
    std::function<void(StudioTarget target, std::optional<QString> conversationId)> open;
    std::function<void()> reload;
    std::function<void()> openNotifications;
    std::function<void()> openProfile;
    std::function<void()> whatsApp;
    std::function<void()> email;
    std::function<void()> ticket;
    std::function<void()> calls;
};

// The section of `section` (AiSubscriptionDashboardState::Section; anything else: usage).
[[nodiscard]] QWidget* build(int section, const AiSubscriptionDashboardState& state, const Actions& actions,
                             QWidget* parent);

}  // namespace ai_studio_sections

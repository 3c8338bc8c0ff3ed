// Where the AI Studio's actions lead. The studio's own pages open nothing of another feature directly:
// the wiring installs the AI chat page, the notification list and the profile; every other tool (the
// social dashboard, the brand studio, the website builder's screens, the content queue, the platform
// connections) and the calls page show the honest "not available in this version yet" page of their
// module until a feature installs its builder here:
//
//   ai_studio_pages::setCallsBuilder([](QWidget* parent) { return new CallsScreen(parent); });
//   ai_studio_pages::setPageBuilder(StudioTarget::sites, [](QWidget* parent) { … });
#pragma once

#include "screens/ai_studio/ai_studio_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ai_studio_pages {

using PageBuilder = std::function<QWidget*(QWidget* parent)>;
// The AI chat page of the AI assistant, opening `conversationId` first when given.
using ChatPageBuilder = std::function<QWidget*(QWidget* parent, std::optional<QString> conversationId)>;

// An empty builder brings the honest page back.
void setPageBuilder(StudioTarget target, PageBuilder builder);
void setCallsBuilder(PageBuilder builder);
void setAiChatBuilder(ChatPageBuilder builder);
// A page opened with the social-publishing overview the studio holds (the content queue, the platforms,
// the brand studio with its profile); used in place of the plain builder when the overview is loaded.
using OverviewPageBuilder = std::function<QWidget*(QWidget* parent, YevoOverviewData overview)>;
void setOverviewPageBuilder(StudioTarget target, OverviewPageBuilder builder);

// The notification list and the agent's profile page, opened over `from`.
struct Openers {
    std::function<void(QWidget* from)> openNotifications;
    std::function<void(QWidget* from)> openProfile;
};
void setOpeners(Openers openers);
[[nodiscard]] const Openers& openers();

// The English name of the module the target belongs to ("Social Autopilot", "KOLVARIS", "Calls", …).
[[nodiscard]] QString moduleName(StudioTarget target);
// Pushes the target's page over `from` and finishes when it has closed.
[[nodiscard]] QCoro::Task<void> open(QWidget* from, StudioTarget target, std::optional<QString> conversationId = {},
                                     std::optional<YevoOverviewData> overview = {});

// Removes every installed builder and opener.
void resetForTests();

}  // namespace ai_studio_pages

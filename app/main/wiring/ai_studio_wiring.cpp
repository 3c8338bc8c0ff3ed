// The AI Studio: the workspace's "Zelto AI Studio" section (and its full-screen form), the registry's
// zeltoAiStudio module and a block's "open_ai_chat" show the studio. Its AI Chat opens the chat page of
// the AI assistant inside the "workspace.aiChat" boundary; its header opens the notification list and
// the profile page. The other tools and the calls page keep the honest page of their module until their
// features install a builder (ai_studio_pages::setPageBuilder, setCallsBuilder).
#include "main/wiring/feature_wiring.h"

#include "screens/ai_chat/chat_page.h"
#include "screens/ai_studio/ai_studio_pages.h"
#include "screens/ai_studio/ai_subscription_dashboard.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/notifications/notification_fragment.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "shell/module_gates/module_gate_views.h"

namespace feature_wiring {
namespace {

QWidget* studio(bool inWorkspace, bool fullscreen, QWidget* parent) {
    AiSubscriptionDashboard::Options options;
    options.inWorkspace = inWorkspace;
    options.fullscreen = fullscreen;
    return new AiSubscriptionDashboard(std::move(options), parent);
}

QWidget* chatPage(QWidget* parent, std::optional<QString> conversationId) {
    return new WorkspaceModuleBoundary(
        QStringLiteral("workspace.aiChat"),
        [conversationId](QWidget* boundaryParent) {
            ChatPage::Options options;
            options.state.experience = ZeltoChatExperience::ai;
            options.state.initialConversationId = conversationId;
            return new ChatPage(std::move(options), boundaryParent);
        },
        parent);
}

}  // namespace

void installAiStudio() {
    section_pages::setBuilder(ProviderSectionId::aiStudio, [](QWidget* parent) { return studio(true, false, parent); });
    section_pages::setFullscreenBuilder(ProviderSectionId::aiStudio,
                                        [](QWidget* parent) { return studio(true, true, parent); });
    service_registry::setPageBuilder(ServiceKey::zeltoAiStudio, [](QWidget* parent) { return studio(false, false, parent); });
    AppDynamicBlockActionHandler::Hooks blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_ai_chat")] = [](QWidget* parent) { return studio(false, false, parent); };
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));

    ai_studio_pages::setAiChatBuilder(&chatPage);
    ai_studio_pages::Openers openers;
    openers.openNotifications = [](QWidget* from) { (void)NotificationFragment::open(from); };
    openers.openProfile = [](QWidget* from) {
        desktop_navigation::desktopPush(
            from, [](QWidget* parent) { return new ProviderProfileFragment(parent, false); }, QStringLiteral("/profile"));
    };
    ai_studio_pages::setOpeners(std::move(openers));
}

}  // namespace feature_wiring

// ZELTO AI: the workspace's "ZELTO AI" section and the module registry's aiChat module show the chat
// page; the quick actions' "ZELTO AI" opens it in a panel over the screen with the account's draft; a
// project a maps-mode answer listed opens the project details sheet (explorer_wiring.cpp). Only the AI
// experience is reachable, without a voice control.
#include "main/wiring/feature_wiring.h"

#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/zelto_ai_launcher.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {
namespace {

QWidget* aiChatPage(QWidget* parent) {
    ChatPage::Options options;
    options.state.experience = ZeltoChatExperience::ai;
    return new ChatPage(std::move(options), parent);
}

}  // namespace

void installAiChat() {
    section_pages::setBuilder(ProviderSectionId::zeltoAi, aiChatPage);
    service_registry::setPageBuilder(ServiceKey::aiChat, aiChatPage);
    workspace_openers::setAiLauncher([](QWidget* context) { return ZeltoAiLauncher::open(context); });
}

}  // namespace feature_wiring

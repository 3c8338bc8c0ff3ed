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

// The workspace's section shows the pane's own bar; the module entry leaves the choice to the AI
// configuration (the page app bar).
QWidget* aiChatPage(QWidget* parent, std::optional<bool> useGlobalAppBar) {
    ChatPage::Options options;
    options.state.experience = ZeltoChatExperience::ai;
    options.useGlobalAppBar = useGlobalAppBar;
    return new ChatPage(std::move(options), parent);
}

}  // namespace

void installAiChat() {
    section_pages::setBuilder(ProviderSectionId::zeltoAi, [](QWidget* parent) { return aiChatPage(parent, false); });
    service_registry::setPageBuilder(ServiceKey::aiChat, [](QWidget* parent) { return aiChatPage(parent, std::nullopt); });
    workspace_openers::setAiLauncher([](QWidget* context) { return ZeltoAiLauncher::open(context); });
}

}  // namespace feature_wiring

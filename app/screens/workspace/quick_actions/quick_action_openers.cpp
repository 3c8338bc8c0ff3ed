// The installed openers of the quick actions.
#include "screens/workspace/quick_actions/quick_action_openers.h"

namespace workspace_openers {
namespace {

struct Openers {
    Launcher agent;
    Launcher ai;
    PageBuilder addDeal;
    PageBuilder ticket;
};

// Built on the first call, so a setter works however early it runs. The four functions start
// empty, which callers test for.
Openers& openers() {
    static Openers instance;
    return instance;
}

}  // namespace

void setAgentLauncher(Launcher launcher) {
    openers().agent = std::move(launcher);
}
void setAiLauncher(Launcher launcher) {
    openers().ai = std::move(launcher);
}
void setAddDealWizard(PageBuilder builder) {
    openers().addDeal = std::move(builder);
}
void setNewTicketScreen(PageBuilder builder) {
    openers().ticket = std::move(builder);
}
// Refers to the stored slot, so a later setter changes what the reference shows. Code that
// suspends needs its own copy, as runLauncher() takes.
const Launcher& agentLauncher() {
    return openers().agent;
}
const Launcher& aiLauncher() {
    return openers().ai;
}
const PageBuilder& addDealWizard() {
    return openers().addDeal;
}
const PageBuilder& newTicketScreen() {
    return openers().ticket;
}
void resetForTests() {
    openers() = Openers{};
}

}  // namespace workspace_openers

// The two process-wide presence counters.
#include "services/agent/assistant_presence.h"

namespace ZeltoAgentPresence {
ZeltoAssistantPresence& instance() {
    static auto* presence = new ZeltoAssistantPresence();
    return *presence;
}
}  // namespace ZeltoAgentPresence

namespace ZeltoAiPresence {
ZeltoAssistantPresence& instance() {
    static auto* presence = new ZeltoAssistantPresence();
    return *presence;
}
}  // namespace ZeltoAiPresence

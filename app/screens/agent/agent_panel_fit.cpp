// The agent panel's room: the fullest extras that leave the conversation its room.
#include "screens/agent/agent_panel_fit.h"

namespace agent_panel_fit {

Arrangement arrange(const Heights& heights) {
    const auto fits = [&heights](bool strip, bool folded) {
        const int pulse = folded ? heights.pulseHeader : heights.pulse;
        const int extras = pulse + (strip && heights.strip > 0 ? heights.strip + heights.spacing : 0);
        return heights.room - extras >= (heights.emptyConversation ? kWelcomeRoom : kConversationRoom);
    };
    for (const Arrangement option : {Arrangement{true, false}, Arrangement{true, true}}) {
        if (fits(option.stripShown, option.pulseFolded)) {
            return option;
        }
    }
    return {false, true};
}

}  // namespace agent_panel_fit

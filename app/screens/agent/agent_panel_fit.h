// How much of the agent's extras (the prompt strip and the workspace pulse) stand above its
// conversation: the conversation keeps the room to read an answer, the pulse folds to its header line
// first, then the strip steps aside.
#pragma once

namespace agent_panel_fit {

// The conversation's least height: an answer of a few lines and the start of the next; before the
// first message, the welcome's few lines.
inline constexpr int kConversationRoom = 240;
inline constexpr int kWelcomeRoom = 140;

struct Heights {
    int room = 0;          // what the extras and the conversation share
    int strip = 0;         // the prompt strip (0 when it is not offered)
    int pulse = 0;         // the whole pulse panel
    int pulseHeader = 0;   // the pulse folded to its header line
    int spacing = 0;       // between the strip and the pulse
    bool emptyConversation = false;
};

struct Arrangement {
    bool stripShown = true;
    bool pulseFolded = false;

    bool operator==(const Arrangement&) const = default;
};

[[nodiscard]] Arrangement arrange(const Heights& heights);

}  // namespace agent_panel_fit

// The agent panel's room: the pulse folds before the conversation is squeezed, the strip steps aside last.
#include "screens/agent/agent_panel_fit.h"

#include <gtest/gtest.h>

namespace {

using agent_panel_fit::Arrangement;
using agent_panel_fit::Heights;

TEST(AgentPanelFit, TheConversationKeepsItsRoomThePulseFoldsFirst) {
    struct Case {
        int room;
        int strip;
        bool empty;
        Arrangement expected;
    };
    // The pulse: 180 whole, 52 folded; 6 between it and the strip (50).
    for (const Case c : {
             Case{420, 0, false, {true, false}},    // 420 - 180 = 240: whole
             Case{419, 0, false, {true, true}},     // the dock at 1280 × 720: folded, the answer readable
             Case{200, 0, false, {false, true}},    // too short for anything: folded all the same
             Case{376, 50, true, {true, false}},    // before the first message the welcome needs 140
             Case{375, 50, true, {true, true}},
             Case{247, 50, true, {false, true}},    // then the strip steps aside
             Case{248, 50, true, {true, true}},
         }) {
        Heights heights;
        heights.room = c.room;
        heights.strip = c.strip;
        heights.pulse = 180;
        heights.pulseHeader = 52;
        heights.spacing = 6;
        heights.emptyConversation = c.empty;
        const Arrangement got = agent_panel_fit::arrange(heights);
        EXPECT_EQ(got, c.expected) << c.room << " strip " << c.strip << ": " << got.stripShown << got.pulseFolded;
    }
}

}  // namespace

// A chat page counts in its experience's presence (which holds the assistant dock back) only while it is
// on screen: a section page kept behind another page counts out, and in again when it shows.
#include "fake_chat_backend.h"

#include "networks/account_test_support.h"
#include "screens/ai_chat/chat_page.h"
#include "services/agent/assistant_presence.h"

#include <QApplication>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

class ChatPagePresenceTest : public account_tests::AccountFixture {
protected:
    ChatPagePresenceTest() { signIn(); }
    std::shared_ptr<FakeChatBackend> backend = std::make_shared<FakeChatBackend>();
};

}  // namespace

TEST_F(ChatPagePresenceTest, APageCountsWhileItShowsAndNotWhileAnotherPageIsInFront) {
    for (const ZeltoChatExperience experience : {ZeltoChatExperience::agent, ZeltoChatExperience::ai}) {
        ZeltoAssistantPresence& presence = experience == ZeltoChatExperience::agent
                                               ? ZeltoAgentPresence::instance()
                                               : ZeltoAiPresence::instance();
        const int before = presence.pages();
        // The workspace's sections: the chat page, then the home in front of it.
        QStackedWidget sections;
        sections.resize(1200, 800);
        ChatPage::Options options;
        options.backend = backend;
        options.offerGuide = false;
        options.state.experience = experience;
        auto* page = new ChatPage(std::move(options));
        auto* home = new QWidget();
        sections.addWidget(page);
        sections.addWidget(home);
        sections.show();
        settle();
        EXPECT_EQ(presence.pages(), before + 1) << "on screen: the dock stands aside";
        sections.setCurrentWidget(home);
        settle();
        EXPECT_EQ(presence.pages(), before) << "kept behind the home, the page no longer holds the dock back";
        sections.setCurrentWidget(page);
        settle();
        EXPECT_EQ(presence.pages(), before + 1);
        delete page;
        EXPECT_EQ(presence.pages(), before) << "closed while shown";
    }
}

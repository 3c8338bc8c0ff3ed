// The chat page on screen against a fake service: the start panel of an empty conversation fills the
// composer, Enter sends and Shift+Enter does not, the suggestion banner switches the mode and asks
// again, the history lists, searches and opens conversations, and the frame follows the width.
#include "fake_chat_backend.h"

#include "networks/account_test_support.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/chat_history_panel.h"
#include "screens/ai_chat/content/chat_message_list.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/zelto_ai_launcher.h"
#include "screens/ai_chat/zelto_ai_workspace.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "kivo/forms/glass_form_kit.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void settleChatPage() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

template <class T>
T* chatNamed(QWidget& root, const QString& accessibleName) {
    for (T* widget : root.findChildren<T*>()) {
        if (widget->accessibleName() == accessibleName && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

class ChatPageTest : public account_tests::AccountFixture {
protected:
    ChatPageTest() { signIn(); }

    std::unique_ptr<ChatPage> open(int width = 1200) {
        ChatPage::Options options;
        options.backend = backend;
        options.offerGuide = false;
        options.aiDraft = &draft;
        auto page = std::make_unique<ChatPage>(std::move(options));
        page->resize(width, 800);
        page->show();
        settleChatPage();
        return page;
    }

    std::shared_ptr<FakeChatBackend> backend = std::make_shared<FakeChatBackend>();
    ZeltoAiDraft draft;
};

TEST_F(ChatPageTest, TheStartPanelFillsTheComposerAndEnterSendsWhileShiftEnterBreaksTheLine) {
    auto page = open();
    ASSERT_NE(page->findChild<ZeltoAiWorkspace*>(), nullptr);
    EXPECT_TRUE(page->findChild<ZeltoAiWorkspace*>()->isVisible());
    auto* prompt = page->findChild<ListRow*>(QStringLiteral("ai_prompt_0"));
    ASSERT_NE(prompt, nullptr);
    prompt->activate();
    settleChatPage();
    EXPECT_TRUE(page->composer()->toPlainText().startsWith(QStringLiteral("Help me compare my property options.")));
    EXPECT_TRUE(backend->sent.empty());

    page->composer()->setPlainText(QStringLiteral("Best ROI"));
    QTest::keyClick(page->composer(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(backend->sent.empty());
    QTest::keyClick(page->composer(), Qt::Key_Return);
    settleChatPage();
    ASSERT_EQ(backend->sent.size(), 1u);
    EXPECT_TRUE(backend->sent.front().text.startsWith(QStringLiteral("Best ROI")));
    EXPECT_TRUE(page->composer()->toPlainText().isEmpty());
    EXPECT_TRUE(page->findChild<ChatMessageList*>()->isVisible());
}

TEST_F(ChatPageTest, TheSuggestionBannerSwitchesTheModeAndAsksAgain) {
    backend->replies.emplace_back([](const ChatSendRequest&) {
        ChatSendResult result;
        result.sessionId = QStringLiteral("s-1");
        result.blocks = {ChatBlock::textBlock(QStringLiteral("Try maps"))};
        result.suggestedMode = QStringLiteral("maps");
        return result;
    });
    auto page = open();
    page->state().setInput(QStringLiteral("off-plan in JVC"));
    page->state().sendComposer();
    settleChatPage();
    auto* accept = page->findChild<GlassButton*>(QStringLiteral("chat_suggestion_accept"));
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->label(), QStringLiteral("Switch to Maps"));
    accept->activate();
    settleChatPage();
    EXPECT_EQ(page->state().modeKey(), QStringLiteral("maps"));
    ASSERT_EQ(backend->sent.size(), 2u);
    EXPECT_EQ(backend->sent.back().text, QStringLiteral("off-plan in JVC"));
    EXPECT_EQ(backend->mapsQuestions.size(), 1);
}

TEST_F(ChatPageTest, TheHistoryBesideAWidePageAndBehindAButtonOnANarrowOne) {
    ChatConversation villa;
    villa.id = QStringLiteral("c1");
    villa.title = QStringLiteral("Villa yields");
    ChatConversation law;
    law.id = QStringLiteral("c2");
    law.title = QStringLiteral("RERA rules");
    backend->conversations = {villa, law};
    ConversationDetail detail;
    detail.id = QStringLiteral("c1");
    ChatMessage question;
    question.role = QStringLiteral("user");
    question.text = QStringLiteral("Villa yields?");
    detail.messages = {question};
    backend->details[QStringLiteral("c1")] = detail;
    auto page = open(1100);
    auto* history = page->findChild<ChatHistoryPanel*>();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    ASSERT_NE(chatNamed<ListRow>(*history, QStringLiteral("Villa yields")), nullptr);

    page->state().toggleHistorySearch();
    page->state().setHistoryQuery(QStringLiteral("rera"));
    settleChatPage();
    EXPECT_EQ(chatNamed<ListRow>(*history, QStringLiteral("Villa yields")), nullptr);
    page->state().toggleHistorySearch();
    settleChatPage();
    chatNamed<ListRow>(*history, QStringLiteral("Villa yields"))->activate();
    settleChatPage();
    EXPECT_EQ(page->state().sessionId(), QStringLiteral("c1"));

    page->resize(1099, 800);
    settleChatPage();
    EXPECT_FALSE(history->isVisible());
    EXPECT_EQ(page->state().messages().size(), 1);  // the conversation survives the switch
    page->findChild<QWidget*>(QStringLiteral("chat_history_button"))->setProperty("probe", true);
    static_cast<TapControl*>(page->findChild<QWidget*>(QStringLiteral("chat_history_button")))->activate();
    settleChatPage();
    EXPECT_TRUE(history->isVisible());
}

TEST_F(ChatPageTest, ClosingThePageWritesTheComposerTextIntoTheDraft) {
    {
        auto page = open();
        page->composer()->setPlainText(QStringLiteral("half typed"));
    }
    EXPECT_EQ(draft.prompt, QStringLiteral("half typed"));
    auto reopened = open();
    EXPECT_EQ(reopened->composer()->toPlainText(), QStringLiteral("half typed"));
}

}  // namespace

namespace {

QCoro::Task<bool> chatPanelGateAllows() {
    co_return true;
}

TEST_F(ChatPageTest, TheLauncherReopensThePanelWithTheAccountsDraft) {
    ZeltoAiLauncher::resetForTests();
    ZeltoAiLauncher::setGate([](QPointer<QWidget>) { return chatPanelGateAllows(); });
    QWidget window;
    window.resize(1200, 900);
    window.show();
    QCoro::Task<void> first = ZeltoAiLauncher::open(&window, QStringLiteral("From the monitor"));
    settleChatPage();
    auto* panel = window.findChild<ZeltoChatPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ZeltoAiLauncher::showing());
    auto* page = panel->findChild<ChatPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->composer()->toPlainText(), QStringLiteral("From the monitor"));
    page->composer()->setPlainText(QStringLiteral("kept for later"));
    ASSERT_TRUE(panel->requestClose());
    settleChatPage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settleChatPage();
    EXPECT_FALSE(ZeltoAiLauncher::showing());

    QCoro::Task<void> second = ZeltoAiLauncher::open(&window);
    settleChatPage();
    panel = window.findChild<ZeltoChatPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<ChatPage*>()->composer()->toPlainText(), QStringLiteral("kept for later"));
    ASSERT_TRUE(panel->requestClose());
    settleChatPage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZeltoAiLauncher::resetForTests();
}

}  // namespace

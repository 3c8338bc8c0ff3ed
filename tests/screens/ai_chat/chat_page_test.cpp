// The chat page on screen against a fake service: the start panel of an empty conversation fills the
// composer, Enter sends and Shift+Enter does not, the suggestion banner switches the mode and asks
// again, the history lists, searches and opens conversations, and the frame follows the width.
#include "fake_chat_backend.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "locale/main.h"
#include "networks/account_test_support.h"
#include "screens/agent/agent_workspace_views.h"
#include "screens/ai_chat/chat_composer_rules.h"
#include "screens/ai_chat/chat_history_panel.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/chat_page_rules.h"
#include "screens/ai_chat/chat_page_sheets.h"
#include "screens/ai_chat/chat_picker_menu.h"
#include "screens/ai_chat/content/chat_controls_area.h"
#include "screens/ai_chat/content/chat_message_list.h"
#include "screens/ai_chat/zelto_ai_launcher.h"
#include "screens/ai_chat/zelto_ai_workspace.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "support/accessible_names.h"
#include "support/fakes/scripted_services.h"
#include "support/test_paths.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/json_read.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the event loop five times over, so that work posted by a handler in one round (a layout
// pass, a queued signal, a resumed coroutine) can run in the next. It returns without waiting for
// timers or for the app clock, so animations and long uploads need a clock advance or pumpUntil.
// Deferred deletions can also stay queued after it; tests that need an object gone send those
// events themselves.
void settleChatPage() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// Finds a descendant of the given type by its accessible name and skips hidden matches, because a
// page can keep hidden controls in its tree. The root itself is not searched. With several visible
// matches the first in findChildren order wins, and nullptr means that none was visible.
template <class T>
T* chatNamed(QWidget& root, const QString& accessibleName) {
    for (T* widget : root.findChildren<T*>()) {
        if (widget->accessibleName() == accessibleName && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Signs an account in before a test body runs and owns the fake service and the AI draft. Both are
// members, so they outlive the pages a test holds as locals. That matters for the draft, since the
// page keeps its address and writes into it on closing.
class ChatPageTest : public account_tests::AccountFixture {
protected:
    ChatPageTest() { signIn(); }

    // Builds a shown page of the given width and a fixed height of 800, then settles it, so
    // callers can look controls up at once. The guide is switched off so that it does not stand
    // over the page. An unset useGlobalAppBar is passed on as unset, which differs from passing
    // false: the app bar test below covers both.
    std::unique_ptr<ChatPage> open(int width = 1200, std::optional<bool> useGlobalAppBar = std::nullopt) {
        ChatPage::Options options;
        options.useGlobalAppBar = useGlobalAppBar;
        options.backend = backend;
        options.offerGuide = false;
        // The page gets the address of the fixture's draft, not a copy. Two pages opened one after
        // the other in a test therefore share the unsent text, which the reopening test relies on.
        options.state.aiDraft = &draft;
        auto page = std::make_unique<ChatPage>(std::move(options));
        page->resize(width, 800);
        page->show();
        settleChatPage();
        return page;
    }

    std::shared_ptr<FakeChatBackend> backend = std::make_shared<FakeChatBackend>();
    ZeltoAiDraft draft;
};

// Works through the composer's three ways of getting text or sending it, in one conversation. The
// sent list is checked after each step, so a prompt tile or Shift+Enter that sent by mistake fails
// at its own line and not at the final count.
TEST_F(ChatPageTest, TheStartPanelFillsTheComposerAndEnterSendsWhileShiftEnterBreaksTheLine) {
    auto page = open();
    ASSERT_NE(page->findChild<ZeltoAiWorkspace*>(), nullptr);
    EXPECT_TRUE(page->findChild<ZeltoAiWorkspace*>()->isVisible());
    auto* prompt = page->findChild<TapControl*>(QStringLiteral("ai_prompt_0"));
    ASSERT_NE(prompt, nullptr);
    prompt->activate();
    settleChatPage();
    EXPECT_TRUE(page->composer()->toPlainText().startsWith(QStringLiteral("Help me compare my property options.")));
    EXPECT_TRUE(backend->sent.empty());

    page->composer()->setPlainText(QStringLiteral("Best ROI"));
    // This check comes before the plain Return on purpose: if Shift+Enter sent the text, the
    // composer would be empty by then, and the later count of one message would hide the mistake.
    QTest::keyClick(page->composer(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(backend->sent.empty());
    QTest::keyClick(page->composer(), Qt::Key_Return);
    settleChatPage();
    ASSERT_EQ(backend->sent.size(), 1u);
    // Compares the beginning and not the whole message, because the Shift+Enter before it acted on
    // the same composer text and what is sent need not equal the two words exactly.
    EXPECT_TRUE(backend->sent.front().text.startsWith(QStringLiteral("Best ROI")));
    EXPECT_TRUE(page->composer()->toPlainText().isEmpty());
    EXPECT_TRUE(page->findChild<ChatMessageList*>()->isVisible());
}

// Follows the send button through three composer states: empty, blanks alone, and real text. Both
// its fill and isInteractive are checked, so a button that looks enabled but does not react, or
// the reverse, fails.
TEST_F(ChatPageTest, TheAISendButtonIsFaintUntilThereIsTextAndTheNoticeKeepsToTwoCentredLines) {
    auto page = open();
    auto* send = page->findChild<ChatSendButton*>(QStringLiteral("chat_send"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isInteractive());
    EXPECT_NE(send->fill(), design::palette().accent);
    EXPECT_EQ(send->icon(), QStringLiteral("arrow_upward"));
    // Three blanks are text to the editor but not to the chat, so the button has to stay closed.
    // This tells a trimmed test for emptiness from a plain one.
    page->composer()->setPlainText(QStringLiteral("   "));
    settleChatPage();
    EXPECT_FALSE(send->isInteractive());
    page->composer()->setPlainText(QStringLiteral("Best ROI"));
    settleChatPage();
    EXPECT_TRUE(send->isInteractive());
    EXPECT_EQ(send->fill(), design::palette().accent);
    auto* notice = page->findChild<ClampedText*>(QStringLiteral("chat_composer_footer_text"));
    ASSERT_NE(notice, nullptr);
    // Asks for the lines at a width of 40, far too little for the notice, so the text would need
    // many more lines than the two it is allowed.
    EXPECT_EQ(notice->linesAt(40).size(), 2);
    const QRect shown = notice->geometry();
    const int room = notice->parentWidget()->width();
    // QRect::right() is left + width - 1, so room - right - 1 is the free space on the right. In a
    // room of 400, a notice 100 wide at x = 150 has right = 249 and 400 - 249 - 1 = 150 on both
    // sides. The tolerance of 2 allows for rounding when the free space is odd.
    EXPECT_LE(std::abs(shown.left() - (room - shown.right() - 1)), 2);
}

// Builds the start panel alone, without a page, so that its width can be set to the exact pixel
// and its two callbacks can be recorded. The string lists are declared before the panel because
// its callbacks hold references to them.
TEST_F(ChatPageTest, TheStartPanelsChipsCarryTheModesIconsAndItsTilesShareTheWidth) {
    QStringList chosen;
    QStringList prompts;
    ChatModeOption law;
    law.key = QStringLiteral("law");
    law.title = QStringLiteral("Law");
    law.icon = QStringLiteral("gavel");
    ChatModeOption chat;
    chat.key = QStringLiteral("chat");
    chat.title = QStringLiteral("Chat");
    // A keyword outside the icon set, to reach the fallback icon. The law mode's keyword is a
    // known one, so the two chips together cover both branches.
    chat.icon = QStringLiteral("nothing-known");
    ZeltoAiWorkspace workspace(QStringLiteral("law"), {chat, law}, QStringLiteral("Auto"),
                               {[&chosen](const QString& key) { chosen.append(key); },
                                [&prompts](const QString& prompt) { prompts.append(prompt); }});
    workspace.resize(600, 900);
    workspace.show();
    settleChatPage();
    auto* lawChip = workspace.findChild<SelectChip*>(QStringLiteral("ai_mode_law"));
    auto* chatChip = workspace.findChild<SelectChip*>(QStringLiteral("ai_mode_chat"));
    ASSERT_NE(lawChip, nullptr);
    ASSERT_NE(chatChip, nullptr);
    EXPECT_TRUE(lawChip->isSelected());
    EXPECT_EQ(lawChip->icon(), QStringLiteral("gavel"));
    EXPECT_EQ(chatChip->icon(), QStringLiteral("auto_awesome"));  // an unknown keyword: the sparkles
    chatChip->activate();
    // The callback just records the key and nothing hands a new mode back to the panel. It
    // therefore stays on the law mode it was built with, which is why the first tile below still
    // gives a law question.
    EXPECT_EQ(chosen, QStringList{QStringLiteral("chat")});
    auto* first = workspace.findChild<TapControl*>(QStringLiteral("ai_prompt_0"));
    auto* second = workspace.findChild<TapControl*>(QStringLiteral("ai_prompt_1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two tiles share 600 less the gap of 10: (600 - 10) / 2 = 295. The second then starts at 295
    // + 10 = 305. The line below takes another 1 off because QRect::right() names the last pixel
    // inside the tile.
    EXPECT_EQ(first->width(), 295);
    EXPECT_EQ(second->x() - first->geometry().right() - 1, 10);
    first->activate();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.front().startsWith(QStringLiteral("Explain the real-estate rule")));
    // One pixel under 600 is the other side of the breakpoint: the tiles stack, so each takes the
    // full 599 and both start at the same x. A change of the breakpoint has to move this number
    // and the 600 above together.
    workspace.resize(599, 900);
    settleChatPage();
    EXPECT_EQ(first->width(), 599);
    EXPECT_EQ(second->x(), first->x());
}

// The scripted answer carries a suggested mode, which is what brings the banner up. Accepting it
// has to do two things at once, change the mode and send the same question again, so the test
// checks the mode, the repeated text and the maps request that belongs to the new mode.
TEST_F(ChatPageTest, TheSuggestionBannerSwitchesTheModeAndAsksAgain) {
    // Only the first question has a scripted answer. The second send, made by the banner, needs
    // none, because the test looks at what was asked and not at what came back.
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
    // The banner starts with the suggested mode's icon.
    auto* icon = page->findChild<KivoIconButton*>(QStringLiteral("chat_suggestion_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // The mode's key is "maps" while its icon keyword is "map". The expected icon goes through
    // modeIcon, so the test follows the keyword mapping and does not fix a drawn icon's name.
    EXPECT_EQ(icon->icon(), chat_page_sheets::modeIcon(QStringLiteral("map")));
    accept->activate();
    settleChatPage();
    EXPECT_EQ(page->state().modeKey(), QStringLiteral("maps"));
    ASSERT_EQ(backend->sent.size(), 2u);
    EXPECT_EQ(backend->sent.back().text, QStringLiteral("off-plan in JVC"));
    // The maps service is asked once: the first question went out in the default mode and must not
    // have reached it, and the second must not reach it twice.
    EXPECT_EQ(backend->mapsQuestions.size(), 1);
}

// The bubbles' width follows the screen, not the chat pane: a window 1100 wide (its pane, beside the
// history, under 900) lets an answer grow to 720; a window 900 wide keeps it to 560.
TEST_F(ChatPageTest, ABubbleIsAtMost720WideOnAScreenWiderThan900Else560) {
    // The pairs sit on the two sides of the limit: 1100 is wider than 900, and 900 itself is not,
    // so it gets the narrow cap. Both passes use the same backend, so each queues its own answer
    // before it sends.
    for (const auto& [width, widest] : {std::pair{1100, 720}, std::pair{900, 560}}) {
        backend->replies.emplace_back([](const ChatSendRequest&) {
            ChatSendResult result;
            result.sessionId = QStringLiteral("s-1");
            result.blocks = {ChatBlock::textBlock(QStringLiteral("A long answer about the market."))};
            return result;
        });
        auto page = open(width);
        page->state().setInput(QStringLiteral("Best ROI"));
        page->state().sendComposer();
        settleChatPage();
        auto* list = page->findChild<ChatMessageList*>();
        ASSERT_NE(list, nullptr);
        // Rules out the pane as the deciding width. The list is under 900 in both passes, so a cap
        // taken from it would be 560 both times and the first pass would fail.
        EXPECT_LT(list->viewport()->width(), 900) << width;
        int answer = 0;
        for (QWidget* shell : page->findChildren<QWidget*>(QStringLiteral("chat-bubble-assistant"))) {
            // More than one assistant bubble may be in the list, and a short one says nothing
            // about the cap, so the widest is measured. If no bubble is found the result stays 0
            // and the comparison below fails.
            answer = std::max(answer, shell->width());
        }
        EXPECT_EQ(answer, widest) << width;
    }
}

// Goes through the history at both layouts with one page: at 1100 the panel stands beside the
// chat, at 1099 it is hidden until its button is used. Keeping the same page across the resize is
// what shows that the open conversation outlives the change of layout.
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
    // Only c1 has a stored detail, with one message. That message is how the test later recognises
    // that the conversation was really loaded.
    backend->details[QStringLiteral("c1")] = detail;
    auto page = open(1100);
    auto* history = page->findChild<ChatHistoryPanel*>();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    auto* recents = history->findChild<VirtualList*>();
    ASSERT_NE(recents, nullptr);
    EXPECT_EQ(recents->cards()->keys(), (QStringList{QStringLiteral("c1"), law.id}));
    EXPECT_EQ(recents->cards()->card(0).title, QStringLiteral("Villa yields"));

    page->state().toggleHistorySearch();
    page->state().setHistoryQuery(QStringLiteral("rera"));
    settleChatPage();
    // The pointers to the list and its model are kept through the search and the opening. If the
    // panel built a new list on a change, they would dangle, and a user's scroll position and
    // focus would be lost with it.
    EXPECT_EQ(history->findChild<VirtualList*>(), recents) << "a search updates the rows, not the panel";
    EXPECT_EQ(recents->cards()->keys(), QStringList{law.id});
    // Closing the search also has to drop the query: the list goes from the one match for "rera"
    // back to both rows without the query being cleared by hand.
    page->state().toggleHistorySearch();
    settleChatPage();
    ASSERT_EQ(recents->cards()->rowCount(), 2);
    // Emits the list's own signal in place of a click, so the test covers the path from signal to
    // loaded conversation without depending on row geometry.
    Q_EMIT recents->opened(QStringLiteral("c1"));
    settleChatPage();
    EXPECT_EQ(page->state().sessionId(), QStringLiteral("c1"));
    // The open conversation's row is marked (its card redrawn alone); the list stays the same widget.
    EXPECT_EQ(history->findChild<VirtualList*>(), recents);
    // The first row is expected to carry the description of the open conversation, in the current
    // language, and also to be the list's current key. Screen readers get the first, the drawing
    // of the list the second.
    EXPECT_EQ(recents->cards()->card(0).accessibleDescription, DesignContext::instance().copy(QStringLiteral("Open conversation")));
    EXPECT_EQ(recents->currentKey(), QStringLiteral("c1"));

    // One pixel below the width used above, so the two sizes pin the breakpoint exactly: 1100
    // shows the panel, 1099 hides it.
    page->resize(1099, 800);
    settleChatPage();
    EXPECT_FALSE(history->isVisible());
    EXPECT_EQ(page->state().messages().size(), 1);  // the conversation survives the switch
    page->findChild<QWidget*>(QStringLiteral("chat_history_button"))->setProperty("probe", true);
    static_cast<TapControl*>(page->findChild<QWidget*>(QStringLiteral("chat_history_button")))->activate();
    settleChatPage();
    EXPECT_TRUE(history->isVisible());
}

// The inner block destroys the page before the draft is read, because the text is written on
// closing. The second page then reads the same draft, which closes the circle from one page to the
// next.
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

// A gate that lets the launcher through at once. It is a coroutine because the launcher's gate
// returns a task, and it needs no service, so the panel can open within the settling that follows.
QCoro::Task<bool> chatPanelGateAllows() {
    co_return true;
}

// Opens, closes and opens the panel again on one window. The first opening passes a text, the
// second passes none, so the text found the second time can only come from what was kept when the
// first panel closed.
TEST_F(ChatPageTest, TheLauncherReopensThePanelWithTheAccountsDraft) {
    // The launcher's state is static and survives from test to test. It is cleared here, before
    // the gate is set, and again at the end, so that neither this gate nor an open panel leaks
    // into another test.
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
    // The closed panel is deleted through the event queue, and settling alone can leave that
    // deletion waiting. Sending the events here makes sure that the old panel is gone, so the
    // findChild after the second opening cannot return it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settleChatPage();
    EXPECT_FALSE(ZeltoAiLauncher::showing());

    QCoro::Task<void> second = ZeltoAiLauncher::open(&window);
    settleChatPage();
    // The earlier pointer refers to a deleted panel by now, so it must be looked up again and not
    // reused.
    panel = window.findChild<ZeltoChatPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<ChatPage*>()->composer()->toPlainText(), QStringLiteral("kept for later"));
    ASSERT_TRUE(panel->requestClose());
    settleChatPage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZeltoAiLauncher::resetForTests();
}

}  // namespace

namespace {

// Covers what the agent experience changes against the AI one: a fixed mode, no model picker, no
// start panel, an open send button and Return as a line break. It then uses the same page for
// attachments, since files can be added without sending anything.
TEST_F(ChatPageTest, InTheAgentExperienceEnterBreaksTheLineAndTheModeIsTheAgents) {
    ChatPage::Options options;
    options.backend = backend;
    options.offerGuide = false;
    options.state.experience = ZeltoChatExperience::agent;
    ChatPage page(std::move(options));
    page.resize(1200, 800);
    page.show();
    settleChatPage();
    EXPECT_EQ(page.state().modeKey(), QStringLiteral("agent"));
    // The mode picker is a static pill: the hub, the agent's title, no arrow, no list.
    auto* modeFace = page.findChild<ChatPickerFace*>(QStringLiteral("chat_mode_picker"));
    ASSERT_NE(modeFace, nullptr);
    EXPECT_EQ(modeFace->icon(), QStringLiteral("hub"));
    EXPECT_EQ(modeFace->label(), page.state().modeTitle(QStringLiteral("agent")));
    EXPECT_FALSE(modeFace->showsDropdown());
    EXPECT_FALSE(modeFace->isInteractive());
    EXPECT_EQ(page.findChild<ChatPickerFace*>(QStringLiteral("chat_model_picker")), nullptr);
    EXPECT_EQ(page.findChild<ZeltoAiWorkspace*>(), nullptr);  // no start panel: the welcome bubble
    EXPECT_TRUE(page.state().canSend());                       // the agent's send button works with no text
    page.composer()->setPlainText(QStringLiteral("first line"));
    // setPlainText leaves the caret at the start. Without this move the Return below would give
    // "\nfirst line" and not "first line\n".
    page.composer()->moveCursor(QTextCursor::End);
    QTest::keyClick(page.composer(), Qt::Key_Return);
    settleChatPage();
    EXPECT_TRUE(backend->sent.empty());
    EXPECT_EQ(page.composer()->toPlainText(), QStringLiteral("first line\n"));
    EXPECT_EQ(page.composer()->placeholderText(), QStringLiteral("Ask me to find, prepare, remind, or take action…"));

    // The attach button uploads the picked files; a file over 12 MiB is refused by its size, unread.
    QTemporaryDir folder;
    QFile small(folder.filePath(QStringLiteral("brochure.pdf")));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("pdf");
    small.close();
    QFile big(folder.filePath(QStringLiteral("video.pdf")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sets the size to one byte over the limit, the smallest size that has to be refused. Growing
    // the file by resize avoids preparing that much data in memory.
    ASSERT_TRUE(big.resize(chat_composer::kMaxFileBytes + 1));
    big.close();
    // The scripted picker hands over both files in one choice, so the test also shows that a
    // refused file does not take the accepted one with it.
    platform.filePicker().queueFiles({small.fileName(), big.fileName()});
    static_cast<TapControl*>(page.findChild<QWidget*>(QStringLiteral("chat_attach")))->activate();
    // Waits for the end of the upload and not only for the attachment to be listed, because the
    // upload list and the button's icon are checked next and could still show the state in
    // between.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().attachments().size() == 1 && !page.state().uploading(); }));
    EXPECT_EQ(backend->uploads, QStringList{QStringLiteral("brochure.pdf")});
    settleChatPage();
    EXPECT_NE(chatNamed<QWidget>(page, QStringLiteral("Remove brochure.pdf")), nullptr);
    // The chip: the paper clip, the name at most 150 wide; the attach button shows the clip again.
    auto* chip = page.findChild<QWidget*>(QStringLiteral("chat_attachment"));
    ASSERT_NE(chip, nullptr);
    auto* chipName = chip->findChild<ClampedText*>();
    ASSERT_NE(chipName, nullptr);
    EXPECT_EQ(chipName->text(), QStringLiteral("brochure.pdf"));
    EXPECT_LE(chipName->width(), 150);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("chat_attachment_strip"))->height(), 38);
    // The icon is read after the upload has ended; a button still showing its busy state would
    // fail here.
    EXPECT_EQ(page.findChild<KivoIconButton*>(QStringLiteral("chat_attach"))->icon(), QStringLiteral("attach_file"));
    // The agent's privacy line: one line, after a lock.
    auto* privacy = page.findChild<ClampedText*>(QStringLiteral("chat_composer_footer_text"));
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->linesAt(120).size(), 1);
    // Sending is open with an empty composer here: the send button wears the accent.
    auto* send = page.findChild<ChatSendButton*>(QStringLiteral("chat_send"));
    ASSERT_NE(send, nullptr);
    // The composer still holds text here, and canSend was already true before that text was set,
    // so in this experience the accent does not depend on typing, unlike in the AI page's test
    // above.
    EXPECT_EQ(send->fill(), design::palette().accent);
}

// Uses a label far longer than two lines to force the cut, then starts a new chat to show that the
// line belongs to the conversation and not to the page.
TEST_F(ChatPageTest, TheAgentsInsightLineNamesTheInsightInTwoLinesAtMostAndGoesWithANewChat) {
    auto insightDraft = std::make_shared<ZeltoAgentDraft>();
    insightDraft->insightId = QStringLiteral("ins-1");
    // The call to repeated(6) binds to the second literal alone, so the project name stands once
    // at the front and just the description is repeated. The prefix checked below depends on that.
    insightDraft->insightLabel =
        QStringLiteral("Marina Gate 2 · Dubai Marina, ") +
        QStringLiteral("a three-bedroom apartment with a marina view and a rent above the area. ")
            .repeated(6);
    ChatPage::Options options;
    options.backend = backend;
    options.offerGuide = false;
    options.state.experience = ZeltoChatExperience::agent;
    options.state.agentDraft = insightDraft;
    ChatPage page(std::move(options));
    page.resize(900, 800);
    page.show();
    settleChatPage();
    auto* line = page.findChild<QWidget*>(QStringLiteral("agent-insight-context"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    auto* text = page.findChild<ClampedText*>(QStringLiteral("agent_insight_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("Discussing · Marina Gate 2 · Dubai Marina, ")));
    const QStringList shown = text->visibleLines();
    ASSERT_EQ(shown.size(), 2);
    // U+2026 is the single ellipsis character, so three separate dots would not pass. The cut
    // affects the drawn lines alone: text() and the accessible name keep the whole label.
    EXPECT_TRUE(shown.last().endsWith(QChar(0x2026))) << shown.last().toStdString();
    EXPECT_EQ(text->accessibleName(), text->text()) << "read out whole";

    page.state().newChat();
    settleChatPage();
    EXPECT_FALSE(line->isVisible());
}

// The agent's extras as the wiring installs them: the prompt strip above the conversation, the
// workspace pulse as its first item.
class AgentChatPageTest : public ChatPageTest {
protected:
    AgentChatPageTest() : m_saved(ChatPage::agentHooks()) {
        ChatPage::AgentHooks hooks;
        hooks.extras = [](ChatPage* page, QWidget* parent) -> QWidget* {
            return new ZeltoAgentChatExtras(page, nullptr, parent);
        };
        // Receives the widget that the first hook made and casts it back to its type. The two
        // hooks therefore belong together: replacing the first with one that returns another
        // widget type would leave this cast with a null pointer.
        hooks.workspaceCard = [](QWidget* extras, QWidget* parent) -> QWidget* {
            return qobject_cast<ZeltoAgentChatExtras*>(extras)->makePulse(parent);
        };
        ChatPage::setAgentHooks(std::move(hooks));
    }
    ~AgentChatPageTest() override { ChatPage::setAgentHooks(m_saved); }

private:
    ChatPage::AgentHooks m_saved;
};

// Runs the same page with and without an insight. The insight line and the extras exclude each
// other, so the two columns of the table are opposites; only the case without an insight goes on
// to scrolling and sending.
TEST_F(AgentChatPageTest, TheStripAndThePulseStandOnlyOverAnEmptyConversationWithoutAnInsight) {
    const struct {
        bool insight;
        bool shown;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        auto agentDraft = std::make_shared<ZeltoAgentDraft>();
        if (c.insight) {
            agentDraft->insightId = QStringLiteral("ins-1");
            agentDraft->insightLabel = QStringLiteral("Marina Gate 2");
        }
        ChatPage::Options options;
        options.backend = backend;
        options.offerGuide = false;
        options.state.experience = ZeltoChatExperience::agent;
        options.state.agentDraft = agentDraft;
        ChatPage page(std::move(options));
        page.resize(1200, 800);
        page.show();
        settleChatPage();
        auto* extras = page.findChild<ZeltoAgentChatExtras*>();
        ASSERT_NE(extras, nullptr);
        EXPECT_EQ(extras->strip()->isVisible(), c.shown) << c.insight;
        // A pulse that was not built and one that is hidden both count as not shown, since with an
        // insight the page may do either.
        EXPECT_EQ(extras->pulse() != nullptr && extras->pulse()->isVisible(), c.shown) << c.insight;
        EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("agent-insight-context"))->isVisible(), c.insight);
        if (c.shown) {
            auto* list = page.findChild<ChatMessageList*>();
            EXPECT_TRUE(list->isAncestorOf(extras->pulse())) << "the pulse is the conversation's first item";
            // Makes the window so low that the conversation no longer fits. A chat list normally
            // reads from its end, so this is where an empty conversation could wrongly scroll its
            // first item out of view.
            page.resize(1200, 420);
            settleChatPage();
            EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "an empty conversation reads from its top";
            EXPECT_TRUE(extras->pulse()->isVisible());
            (void)page.state().send(QStringLiteral("What should I focus on today?"));
            settleChatPage();
            // With reduced motion the strip may vanish at once, so the check that it is still
            // visible just after sending applies only when motion is on.
            if (!kivo_motion::reduceMotion(extras)) {
                EXPECT_TRUE(extras->strip()->isVisible()) << "the strip's height is still going";
            }
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settleChatPage();
            // Waits in real time, unlike the sheet tests that move the app clock: up to 1000 ms
            // for a change of 180 ms, which leaves room for a slow machine and returns as soon as
            // the strip is hidden.
            EXPECT_TRUE(QTest::qWaitFor([extras] { return !extras->strip()->isVisible(); }, 1000))
                << "a conversation under way has neither (the strip's height goes in 180 ms)";
            EXPECT_TRUE(extras->pulse() == nullptr || !extras->pulse()->isVisible());
        }
    }
}

}  // namespace

namespace {

// Walks the accessibility tree of both experiences in both languages, before a question and with
// an answer on screen. The second look matters because chips and action buttons come with the
// answer and do not exist at the first.
TEST_F(ChatPageTest, EveryControlOfBothExperiencesHasANameInEnglishAndArabic) {
    backend->creditInfo = CreditInfo{true, 480, 500};
    const auto answer = [](const ChatSendRequest&) {
        ChatSendResult result;
        result.sessionId = QStringLiteral("s-1");
        // One block each of text, chips and actions, read through the same JSON reader as a server
        // answer, so the page gets the block kinds that bring controls of their own.
        result.blocks = chat_blocks::listFromJson(json_read::parse(R"json([
          {"type":"text","text":"Two picks:\n- **Azure Tower** from AED 1.2M"},
          {"type":"chips","items":[{"text":"Cheapest first","value":"Which is the cheapest?"}]},
          {"type":"actions","actions":[{"id":"a1","title":"Open","action":"open_url"}]}
        ])json"));
        return result;
    };
    // One answer for each pass: two experiences times two languages make four questions. A further
    // language or experience in the loops needs a larger number here.
    backend->replies.assign(4, answer);
    for (const ZeltoChatExperience experience : {ZeltoChatExperience::ai, ZeltoChatExperience::agent}) {
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            // The language is held by a single context shared by the whole program, so it is set
            // before the page is built and put back to English after the loops for the tests that
            // follow.
            DesignContext::instance().setLanguageCode(language);
            ChatPage::Options options;
            options.backend = backend;
            options.offerGuide = false;
            options.state.experience = experience;
            options.state.aiDraft = &draft;
            ChatPage page(std::move(options));
            page.setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
            page.resize(1280, 720);
            page.show();
            settleChatPage();
            const std::string look =
                (experience == ZeltoChatExperience::ai ? "ai " : "agent ") + language.toStdString();
            // Joins the unnamed controls into one string and compares it with an empty one, so a
            // failure prints which controls lack a name and not just how many.
            EXPECT_EQ(accessible_names::unnamedControls(&page).join(QStringLiteral("; ")).toStdString(), "")
                << look << ", before a question";
            page.state().setInput(QStringLiteral("Best ROI"));
            page.state().sendComposer();
            ASSERT_TRUE(network_tests::pumpUntil([&] { return !page.state().busy(); })) << look;
            settleChatPage();
            EXPECT_EQ(accessible_names::unnamedControls(&page).join(QStringLiteral("; ")).toStdString(), "")
                << look << ", with an answer";
            // The chip's name is checked in English for both languages, because it is the answer's
            // own text and is not translated. It also proves that the answer was drawn, without
            // which the check above would pass on an unchanged page.
            EXPECT_TRUE(accessible_names::controlNames(&page).contains(QStringLiteral("Cheapest first")))
                << look << ": the answer's chip is in the tree";
            // The coin beside the balance is a picture of what the number counts, not a button.
            auto* credits = page.findChild<QWidget*>(QStringLiteral("chat_credits"));
            ASSERT_NE(credits, nullptr) << look;
            // The first accessible child of the credits pill is expected to be the coin. An
            // element placed before it would move it, and this lookup would have to follow.
            QAccessibleInterface* coin = QAccessible::queryAccessibleInterface(credits)->child(0);
            ASSERT_NE(coin, nullptr) << look;
            EXPECT_EQ(coin->role(), QAccessible::Graphic) << look;
            EXPECT_EQ(coin->text(QAccessible::Name).toStdString(),
                      language == QLatin1String("ar") ? "أرصدة الذكاء الاصطناعي" : "AI credits")
                << look;
        }
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// Ties together the keys in the answer's project list, the records behind them and the opener. One
// record has a number as its id and two have a text id, so both ways of matching a key to a record
// are covered.
TEST_F(ChatPageTest, AProjectOfTheMapsContextOpensThroughTheInstalledOpener) {
    std::vector<QString> opened;
    // The opener is static and holds a reference to the local vector above it, so it has to be
    // cleared at the end of the test. Left installed, it would write into a vector that no longer
    // exists.
    ChatPage::setProjectOpener([&opened](QWidget*, const QString& key, const QString&) { opened.push_back(key); });
    backend->maps.projects = {{QStringLiteral("12"), QStringLiteral("Marina Gardens")},
                              {QStringLiteral("DXB-20160"), QStringLiteral("Grove Point")},
                              {QStringLiteral("LI-0003"), QStringLiteral("Creek Vista")}};
    projects::Project record;
    // The numeric id 12 must be found under the key "12". The other records fill idText and leave
    // the number alone; if records were matched by number only, those two could not be told apart.
    record.id = 12;
    record.name = QStringLiteral("Marina Gardens");
    record.location = projects::LatLng{25.08, 55.14};
    projects::Project grove;
    grove.idText = QStringLiteral("DXB-20160");
    grove.name = QStringLiteral("Grove Point");
    projects::Project creek;
    creek.idText = QStringLiteral("LI-0003");
    creek.name = QStringLiteral("Creek Vista");
    backend->maps.records = {record, grove, creek};
    auto page = open();
    page->state().chooseMode(QStringLiteral("maps"));
    page->state().setInput(QStringLiteral("JVC under 1.5M"));
    page->state().sendComposer();
    settleChatPage();
    auto* list = page->findChild<ChatMessageList*>();
    ASSERT_NE(list, nullptr);
    Q_EMIT list->projectOpened(QStringLiteral("12"));
    Q_EMIT list->projectOpened(QStringLiteral("13"));  // not in this page's context: "Open Zelto Maps to view this project."
    Q_EMIT list->projectOpened(QStringLiteral("DXB-20160"));
    // Three emits but two openings: "13" is neither in the project list nor among the records, so
    // it reaches no opener. The order of the keys is checked as well.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("12"), QStringLiteral("DXB-20160")}));
    // The listed record goes with it (the project details sheet opens with it), each text id its own.
    ASSERT_NE(page->state().mapRecord(QStringLiteral("12")), nullptr);
    EXPECT_EQ(page->state().mapRecord(QStringLiteral("12"))->location, record.location);
    EXPECT_EQ(page->state().mapRecord(QStringLiteral("13")), nullptr);
    ASSERT_NE(page->state().mapRecord(QStringLiteral("DXB-20160")), nullptr);
    EXPECT_EQ(page->state().mapRecord(QStringLiteral("DXB-20160"))->name, QStringLiteral("Grove Point"));
    // Checks the second text id too, because a lookup that returned the first record without a
    // number would still pass for Grove Point.
    EXPECT_EQ(page->state().mapRecord(QStringLiteral("LI-0003"))->name, QStringLiteral("Creek Vista"));
    ChatPage::setProjectOpener({});
}

}  // namespace

namespace {

// Pictures at 1280 × 720, in English light and Arabic dark, of a Maps answer whose list names a project
// in Arabic, of an answer too long to lay out whole, and of that answer open in its reader.
TEST_F(ChatPageTest, ThePickersFacesShowTheCurrentModeAndModelAsAPillOrACircle) {
    backend->modeList = {{QStringLiteral("chat"), QStringLiteral("Smart"), std::nullopt, QStringLiteral("auto_awesome")},
                         {QStringLiteral("law"), QStringLiteral("Law and regulation in the emirates"), std::nullopt, QStringLiteral("gavel")}};
    backend->modelList = {{QStringLiteral("auto"), QStringLiteral("Auto (server)"), QStringLiteral("auto"), {}},
                          {QStringLiteral("g-4"), QStringLiteral("Large reasoning model with a long name"), QStringLiteral("x"), {}}};
    // Passes false for the global app bar, which gives the pane's own top bar. At 1200 that is the
    // layout where the model picker is a pill; with the app bar it would be a circle at this width
    // too.
    auto page = open(1200, false);
    auto* mode = page->findChild<ChatPickerFace*>(QStringLiteral("chat_mode_picker"));
    auto* model = page->findChild<ChatPickerFace*>(QStringLiteral("chat_model_picker"));
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(mode->icon(), chat_page_sheets::modeIcon(QStringLiteral("auto_awesome")));
    // The label comes from the server's mode list, while the built-in modes would supply their
    // own. The model differs: the server's "Auto (server)" is shown as plain "Auto".
    EXPECT_EQ(mode->label(), QStringLiteral("Smart"));
    EXPECT_TRUE(mode->showsDropdown());
    page->state().chooseMode(QStringLiteral("law"));
    settleChatPage();
    EXPECT_EQ(mode->icon(), chat_page_sheets::modeIcon(QStringLiteral("gavel")));
    // A long title is cut with an ellipsis to 64 wide.
    EXPECT_TRUE(mode->shownLabel().endsWith(QChar(0x2026))) << mode->shownLabel().toStdString();
    EXPECT_EQ(model->toolTip(), QStringLiteral("AI model — Auto"));

    // The desktop frame shows the model as a labelled pill; the narrow one as a circle of sparkles for the
    // automatic choice and of a chip for a chosen model.
    EXPECT_EQ(model->shape(), ChatPickerFace::Shape::pill);
    EXPECT_EQ(model->icon(), QStringLiteral("memory"));
    // The same face object changes its shape on the resize, so the pointer stays valid. The pill
    // showed the chip icon even for the automatic choice; the circle has no label, so there the
    // icon has to tell the two apart.
    page->resize(700, 800);
    settleChatPage();
    EXPECT_EQ(model->shape(), ChatPickerFace::Shape::circle);
    EXPECT_EQ(model->icon(), QStringLiteral("auto_awesome"));
    page->state().setModel(QStringLiteral("g-4"));
    settleChatPage();
    EXPECT_EQ(model->icon(), QStringLiteral("memory"));
    EXPECT_EQ(model->toolTip(), QStringLiteral("AI model — Large reasoning model with a long name"));

    // The pill names the model untranslated: "Auto" in Arabic too, while its tooltip is in Arabic.
    app_language::set(u"ar");
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    page->state().setModel(QStringLiteral("auto"));
    page->resize(1200, 800);
    settleChatPage();
    EXPECT_EQ(model->shape(), ChatPickerFace::Shape::pill);
    EXPECT_EQ(model->label(), QStringLiteral("Auto"));
    // Compared as different from the English text and not with a fixed translation, so a reworded
    // translation does not break the test.
    EXPECT_NE(model->toolTip(), QStringLiteral("AI model — Auto"));
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// The voice notice, the image bars, the suggestion and the composer share one area at most 80 % of the
// chat content's height; in a tall window it is as tall as what it holds (its cap and its anchoring at
// the end: ChatControlsArea below).
TEST_F(ChatPageTest, TheControlsAreaIsAtMostFourFifthsOfTheContentAndKeepsTheComposerInView) {
    backend->modeList = {
        {QStringLiteral("chat"), QStringLiteral("Smart"), std::nullopt, QStringLiteral("auto_awesome")},
        {QStringLiteral("image"), QStringLiteral("Image"), std::nullopt, QStringLiteral("image")}};
    auto page = open(1200);
    page->state().chooseMode(QStringLiteral("image"));
    settleChatPage();
    auto* area = page->findChild<QScrollArea*>(QStringLiteral("chat_controls_scroll"));
    ASSERT_NE(area, nullptr);
    auto* composer = page->findChild<QWidget*>(QStringLiteral("chat_composer"));
    auto* bars = page->findChild<QWidget*>(QStringLiteral("chat_image_bars"));
    ASSERT_NE(composer, nullptr);
    ASSERT_NE(bars, nullptr);
    ASSERT_TRUE(area->widget()->isAncestorOf(composer));
    ASSERT_TRUE(area->widget()->isAncestorOf(bars));
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus) << "no Tab stop of its own";
    const int content = area->parentWidget()->height();
    EXPECT_LE(area->height(), content * 4 / 5);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "all of it fits in a tall window";
    // Maps the widget's corner into the viewport and asks whether the whole rectangle lies inside.
    // isVisible would not do here, because a widget scrolled out of sight still counts as visible.
    const auto inView = [area](QWidget* widget) {
        const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        return area->viewport()->rect().contains(shown);
    };
    EXPECT_TRUE(inView(composer));
    EXPECT_TRUE(inView(bars));
}

// The area alone: as tall as what it holds up to 80 % of its parent's height, opened at its end, and
// when what it holds grows the part shown keeps its distance from the end (the composer stays in view).
TEST(ChatControlsArea, IsCappedAtFourFifthsOfItsParentAndAnchoredAtItsEnd) {
    QWidget content;
    auto* column = new QVBoxLayout(&content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new QWidget(&content);
    column->addWidget(list, 1);
    int heard = 0;
    // The callback reports the parent's height, not the area's own: 500 and later 200, while the
    // area itself is 220 and then 160.
    auto* area = new ChatControlsArea(&content, [&heard](int height) { heard = height; });
    auto* controls = new QWidget();
    auto* inside = new QVBoxLayout(controls);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    auto* top = new QWidget(controls);
    top->setFixedHeight(100);
    auto* composer = new QWidget(controls);
    composer->setFixedHeight(120);
    inside->addWidget(top);
    inside->addWidget(composer);
    area->setControls(controls);
    column->addWidget(area);
    content.resize(600, 500);
    content.show();
    settleChatPage();
    EXPECT_EQ(heard, 500);
    // Four fifths of 500 is 400, which is more than the 220 needed, so the cap does not apply and
    // the list above gets the remaining 280.
    EXPECT_EQ(area->height(), 220) << "as tall as what it holds";
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);

    content.resize(600, 200);
    settleChatPage();
    EXPECT_EQ(heard, 200);
    // Four fifths of 200 is 160, now less than 220, so the cap applies. About 60 has to scroll,
    // and at the end of that range the composer's top, 100 below the start, stands at about 40 in
    // the viewport.
    EXPECT_EQ(area->height(), 160);
    QScrollBar* bar = area->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "opened at its end";
    EXPECT_GE(composer->mapTo(area->viewport(), QPoint(0, 0)).y(), 0) << "the composer in view";

    // Scrolled up by hand, then what it holds grows at its top: the distance from the end stays.
    bar->setValue(bar->maximum() - 20);
    auto* more = new QWidget(controls);
    more->setFixedHeight(50);
    inside->insertWidget(0, more);
    settleChatPage();
    EXPECT_EQ(area->height(), 160);
    EXPECT_EQ(bar->maximum() - bar->value(), 20);
}

// Runs the image bars in both languages with a new page for each. The order of the chips matters,
// since the test picks the type by position: index 2 has the apartment icon and must select the
// type "building".
TEST_F(ChatPageTest, TheImageBarsShowEachTypesIconAndTheEnhanceChipReadsAIInBothLanguages) {
    backend->modeList = {{QStringLiteral("chat"), QStringLiteral("Smart"), std::nullopt, QStringLiteral("auto_awesome")},
                         {QStringLiteral("image"), QStringLiteral("Image"), std::nullopt, QStringLiteral("image")}};
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        DesignContext::instance().setLanguageCode(language);
        auto page = open();
        page->state().chooseMode(QStringLiteral("image"));
        settleChatPage();
        auto* typeBar = page->findChild<QWidget*>(QStringLiteral("chat_image_type_bar"));
        ASSERT_NE(typeBar, nullptr) << language.toStdString();
        EXPECT_TRUE(typeBar->isVisible());
        // Takes the expected height from the same rule as the page, at the current text scale, so
        // the check holds whatever scale the test machine uses. The rule's own numbers are fixed
        // in the ChatImageBars test.
        EXPECT_EQ(typeBar->height(), chat_page_sheets::imageTypeBarHeight(DesignContext::instance().textScale()));
        // The built-in types in their order, each with its keyword's drawn icon.
        QStringList icons;
        QList<TapControl*> chips;
        for (auto* chip : typeBar->findChildren<TapControl*>(QStringLiteral("chat_image_chip"))) {
            chips.append(chip);
            // Reads the icon from a property that the chip carries, because the chip itself has no
            // icon accessor in the common control type.
            icons.append(chip->property("chipIcon").toString());
        }
        ASSERT_EQ(chips.size(), 8);
        for (qsizetype i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i], chat_page_sheets::modeIcon(QStringList{"auto_awesome", "campaign", "apartment", "chair", "tag",
                                                                       "star", "photo", "brush"}[i]))
                << i;
        }
        // The loop above compares two names that both come from the page's rules, except that it
        // goes through modeIcon. This line fixes one result literally, so a modeIcon that sent
        // every keyword to the fallback would be noticed.
        EXPECT_EQ(icons[1], QStringLiteral("campaign"));
        EXPECT_EQ(chips[0]->accessibleName(), language == QLatin1String("ar") ? DesignContext::instance().copy(QStringLiteral("Auto"))
                                                                              : QStringLiteral("Auto"));
        chips[2]->activate();
        settleChatPage();
        EXPECT_EQ(page->state().imageType(), QStringLiteral("building"));

        auto* enhance = page->findChild<TapControl*>(QStringLiteral("chat_image_enhance"));
        ASSERT_NE(enhance, nullptr);
        EXPECT_EQ(enhance->accessibleName(), QStringLiteral("AI"));
        EXPECT_EQ(enhance->property("chipIcon").toString(), QStringLiteral("auto_fix_high"));
        // Remembers the current setting and asks for the opposite, so the test does not depend on
        // whether enhancing starts on or off.
        const bool before = page->state().imageEnhance();
        enhance->activate();
        settleChatPage();
        EXPECT_NE(page->state().imageEnhance(), before);
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// No mode list is given to the backend, so the menu shows the built-in modes. The test covers
// opening, the marking of the current row, leaving by Escape and choosing by keyboard, with the
// focus followed at each step.
TEST_F(ChatPageTest, TheModeMenuOpensUnderItsFaceWithTheBuiltInModesAndEscapeLeavesTheModeAsItWas) {
    auto page = open();
    // Keyboard focus needs an active window, and a test window does not become one by being shown
    // on every platform. Without this, focusWidget() could be null and the key clicks below would
    // have no target.
    QApplication::setActiveWindow(page.get());
    auto* face = page->findChild<ChatPickerFace*>(QStringLiteral("chat_mode_picker"));
    ASSERT_NE(face, nullptr);
    face->setFocus();
    face->activate();
    settleChatPage();
    ChatPickerMenu* menu = ChatPickerMenu::openOver(page->window());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("Mode"));
    // Smart, Law and Maps with their subtitles, Smart carrying the check mark and the accent icon.
    const QList<ChatMenuEntryRow*> rows = menu->rows();
    ASSERT_EQ(rows.size(), 3);
    QStringList titles;
    for (ChatMenuEntryRow* row : rows) {
        titles << row->entry().title;
        EXPECT_FALSE(row->entry().subtitle.isEmpty()) << row->entry().key.toStdString();
        EXPECT_EQ(row->height(), ChatPickerMenu::kEntryHeight);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Smart"), QStringLiteral("Law"), QStringLiteral("Maps")}));
    EXPECT_TRUE(rows[0]->entry().current);
    EXPECT_FALSE(rows[1]->entry().current);
    EXPECT_EQ(rows[0]->iconColour(), design::palette().primaryText);
    EXPECT_NE(rows[1]->iconColour(), design::palette().primaryText);
    EXPECT_EQ(QApplication::focusWidget(), rows[0]) << "the current choice takes the focus";
    // Under its face.
    const QRect faceRect(face->mapTo(page->window(), QPoint(0, 0)), face->size());
    EXPECT_GT(menu->panel()->geometry().top(), faceRect.bottom());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settleChatPage();
    EXPECT_EQ(ChatPickerMenu::openOver(page->window()), nullptr);
    // Reads the mode from the state and not from the menu, which is closed by now. Escape has to
    // close without choosing, even though the focus stood on a row.
    EXPECT_EQ(page->state().modeKey(), QStringLiteral("chat"));
    EXPECT_EQ(QApplication::focusWidget(), face) << "the focus goes back to the face";

    // Down and Return choose the next mode.
    face->activate();
    settleChatPage();
    // Opening again makes a new menu, so the pointer is fetched anew; the rows kept from the first
    // one must not be used here.
    menu = ChatPickerMenu::openOver(page->window());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Opening puts the focus on the current mode, Smart, at index 0, so one Down leads to index 1,
    // which is Law.
    EXPECT_EQ(QApplication::focusWidget(), menu->rows()[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settleChatPage();
    EXPECT_EQ(ChatPickerMenu::openOver(page->window()), nullptr);
    EXPECT_EQ(page->state().modeKey(), QStringLiteral("law"));
    EXPECT_EQ(face->label(), QStringLiteral("Law"));
}

// The server's list contains an automatic entry of its own. The menu must show one Auto row and
// not two, so three server entries give three rows. The chosen model is then followed into the
// options of the next message.
TEST_F(ChatPageTest, TheModelMenuOffersAutoOnceThenTheLoadedModelsAndTheChoiceGoesWithTheNextMessage) {
    backend->modelList = {{QStringLiteral("auto"), QStringLiteral("Auto (server)"), QStringLiteral("auto"), {}},
                          {QStringLiteral("g-4"), QStringLiteral("G 4"), QStringLiteral("x"), {}},
                          {QStringLiteral("c-3"), QStringLiteral("C 3"), QStringLiteral("y"), {}}};
    auto page = open();
    auto* face = page->findChild<ChatPickerFace*>(QStringLiteral("chat_model_picker"));
    ASSERT_NE(face, nullptr);
    face->activate();
    settleChatPage();
    ChatPickerMenu* menu = ChatPickerMenu::openOver(page->window());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("AI model — Auto"));
    QStringList keys;
    QStringList labels;
    QStringList icons;
    for (ChatMenuEntryRow* row : menu->rows()) {
        keys << row->entry().key;
        labels << row->entry().title;
        icons << row->entry().icon;
        EXPECT_TRUE(row->entry().subtitle.isEmpty());
    }
    EXPECT_EQ(keys, (QStringList{QStringLiteral("auto"), QStringLiteral("g-4"), QStringLiteral("c-3")}));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Auto"), QStringLiteral("G 4"), QStringLiteral("C 3")}));
    EXPECT_EQ(icons, (QStringList{QStringLiteral("auto_awesome"), QStringLiteral("memory"), QStringLiteral("memory")}));
    EXPECT_TRUE(menu->rows()[0]->entry().current);
    menu->rows()[2]->activate();
    settleChatPage();
    EXPECT_EQ(page->state().modelKey(), QStringLiteral("c-3"));
    EXPECT_EQ(face->toolTip(), QStringLiteral("AI model — C 3"));
    page->state().setInput(QStringLiteral("Hello"));
    page->state().sendComposer();
    settleChatPage();
    ASSERT_FALSE(backend->sent.empty());
    // Checks the key and not the title, since the request names the model by its key: "c-3" goes
    // out although the menu reads "C 3".
    EXPECT_EQ(backend->sent.back().options.model, QStringLiteral("c-3"));

    // A tap beside the list closes it with no choice.
    face->activate();
    settleChatPage();
    menu = ChatPickerMenu::openOver(page->window());
    ASSERT_NE(menu, nullptr);
    // Clicks the menu widget itself, 2 pixels in from its lower left corner, away from the panel
    // with the rows. A click on a row would choose, and the model check at the end would then show
    // it.
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(2, menu->height() - 2));
    settleChatPage();
    EXPECT_EQ(ChatPickerMenu::openOver(page->window()), nullptr);
    EXPECT_EQ(page->state().modelKey(), QStringLiteral("c-3"));
}

// Holds the fake service's answer back, which keeps the page busy for as long as the test needs.
// Controls are activated from code, so a picker or chip that only looks disabled but still reacts
// is found.
TEST_F(ChatPageTest, WhileAnAnswerIsAwaitedNoPickerOpensAndNoImageChipReacts) {
    backend->modeList = {{QStringLiteral("chat"), QStringLiteral("Smart"), std::nullopt, QStringLiteral("auto_awesome")},
                         {QStringLiteral("image"), QStringLiteral("Image"), std::nullopt, QStringLiteral("image")}};
    auto page = open();
    page->state().chooseMode(QStringLiteral("image"));
    settleChatPage();
    backend->holdSends = true;
    page->state().setInput(QStringLiteral("A tower at dusk"));
    page->state().sendComposer();
    settleChatPage();
    ASSERT_TRUE(page->state().busy());
    for (const QString& name : {QStringLiteral("chat_mode_picker"), QStringLiteral("chat_model_picker")}) {
        auto* face = page->findChild<ChatPickerFace*>(name);
        ASSERT_NE(face, nullptr);
        face->activate();
        settleChatPage();
        EXPECT_EQ(ChatPickerMenu::openOver(page->window()), nullptr) << name.toStdString();
    }
    // The three image settings are remembered before the chips are tapped and compared afterwards.
    // Their starting values are of no interest, just that no tap changed one.
    const QString type = page->state().imageType();
    const QString level = page->state().imageLevel();
    const bool enhance = page->state().imageEnhance();
    for (auto* chip : page->findChildren<TapControl*>()) {
        // Selects by the common name prefix, so type, level and enhance chips are covered together
        // and a new image chip with that prefix joins in. Hidden ones are left out, as a user
        // could not tap them.
        if (chip->objectName().startsWith(QStringLiteral("chat_image_")) && chip->isVisible()) {
            chip->activate();
        }
    }
    settleChatPage();
    EXPECT_EQ(page->state().imageType(), type);
    EXPECT_EQ(page->state().imageLevel(), level);
    EXPECT_EQ(page->state().imageEnhance(), enhance);
    // Lets the held answer through and waits until the page is idle, so that no request is still
    // open when the page and the fixture go away.
    backend->release();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page->state().busy(); }));
}

// The balance of 12345 has five digits, so a shortened form such as 12K or one with a separator
// would not match the expected text.
TEST_F(ChatPageTest, TheQualityChipsChooseTheLevelAndTheCreditPillShowsTheWholeBalance) {
    backend->modeList = {{QStringLiteral("chat"), QStringLiteral("Smart"), std::nullopt, QStringLiteral("auto_awesome")},
                         {QStringLiteral("image"), QStringLiteral("Image"), std::nullopt, QStringLiteral("image")}};
    backend->creditInfo = CreditInfo{true, 12345, 20000};
    auto page = open();
    auto* credits = page->findChild<QWidget*>(QStringLiteral("chat_credits"));
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->isVisible());
    QStringList texts;
    for (auto* label : credits->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("12345"))) << texts.join(u',').toStdString();
    page->state().chooseMode(QStringLiteral("image"));
    settleChatPage();
    QStringList levels;
    TapControl* ultra = nullptr;
    // Finds the chips by their shared object name and then picks one by its accessible name, while
    // the list keeps their order for the comparison below.
    for (auto* chip : page->findChildren<TapControl*>(QStringLiteral("chat_image_level_chip"))) {
        levels << chip->accessibleName();
        if (chip->accessibleName() == QStringLiteral("Ultra")) {
            ultra = chip;
        }
    }
    EXPECT_EQ(levels, (QStringList{QStringLiteral("Standard"), QStringLiteral("High"), QStringLiteral("Ultra")}));
    ASSERT_NE(ultra, nullptr);
    ultra->activate();
    settleChatPage();
    EXPECT_EQ(page->state().imageLevel(), QStringLiteral("ultra"));
}

// A table of the two things that decide the frame, the app bar choice and the width. An unset
// choice behaves like true. The history button depends on the width alone, and the model is a pill
// only when the app bar is off and the page is wide.
TEST_F(ChatPageTest, ThePageAppBarOrThePanesTopBarFollowsTheAppBarChoiceAndTheFrame) {
    struct Case {
        std::optional<bool> useGlobalAppBar;
        int width;
        bool appBar;
        bool help;
        bool history;
        ChatPickerFace::Shape model;
    };
    const Case cases[] = {
        {std::nullopt, 1100, true, true, false, ChatPickerFace::Shape::circle},
        {true, 1099, true, true, true, ChatPickerFace::Shape::circle},
        {false, 1100, false, false, false, ChatPickerFace::Shape::pill},
        {false, 1099, false, false, true, ChatPickerFace::Shape::circle},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.width) + (c.useGlobalAppBar ? (*c.useGlobalAppBar ? " on" : " off") : " unset");
        auto page = open(c.width, c.useGlobalAppBar);
        // A control that does not exist and one that is hidden both count as not shown, so the
        // page is free to leave a bar out or to hide it. isVisibleTo asks about visibility within
        // the page, whatever the state of its window.
        const auto shown = [&](const char* name) {
            auto* control = page->findChild<QWidget*>(QString::fromLatin1(name));
            return control != nullptr && control->isVisibleTo(page.get());
        };
        EXPECT_EQ(shown("chat_app_bar"), c.appBar) << label;
        EXPECT_EQ(shown("chat_top_bar"), !c.appBar) << label;
        EXPECT_EQ(shown("chat_help"), c.help) << label;
        EXPECT_EQ(shown("chat_history_button"), c.history) << label;
        EXPECT_EQ(page->findChild<ChatPickerFace*>(QStringLiteral("chat_model_picker"))->shape(), c.model) << label;
        if (c.appBar) {
            EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("chat_app_bar"))->height(), 54) << label;
        }
    }
}

// First checks the entry lists as plain data for two states without a page, then the menu on a
// real page. The last flag of moreEntries adds "admin" at the end; the agent experience adds its
// profile in front and help after save.
TEST_F(ChatPageTest, TheMoreMenuListsItsEntriesByExperienceAndRoleAndAnUnknownValueDoesNothing) {
    ChatPageState ai({}, backend);
    ChatPageState::Options agentOptions;
    agentOptions.experience = ZeltoChatExperience::agent;
    ChatPageState agent(std::move(agentOptions), backend);
    const auto values = [](const QList<chat_page_sheets::MoreEntry>& entries) {
        QStringList out;
        for (const auto& entry : entries) {
            out << entry.value;
        }
        return out;
    };
    EXPECT_EQ(values(chat_page_sheets::moreEntries(ai, true, false)),
              (QStringList{"responsible_ai", "new", "save"}));
    EXPECT_EQ(values(chat_page_sheets::moreEntries(ai, true, true)),
              (QStringList{"responsible_ai", "new", "save", "admin"}));
    EXPECT_EQ(values(chat_page_sheets::moreEntries(agent, true, true)),
              (QStringList{"agent_profile", "responsible_ai", "new", "save", "help", "admin"}));
    const QList<chat_page_sheets::MoreEntry> entries = chat_page_sheets::moreEntries(agent, true, false);
    // The agent's list starts with its profile, so "new" stands at index 2 there and at index 1 in
    // the AI list. The same value reads "New task" in one and "New chat" in the other.
    EXPECT_EQ(entries[2].text, QStringLiteral("New task"));
    EXPECT_EQ(entries[2].icon, QStringLiteral("add_comment"));
    EXPECT_EQ(entries[3].icon, QStringLiteral("bookmark"));
    EXPECT_EQ(chat_page_sheets::moreEntries(ai, true, false)[1].text, QStringLiteral("New chat"));

    // On the page: a menu under its button; while an answer is awaited it does not open.
    auto page = open();
    auto* more = page->findChild<TapControl*>(QStringLiteral("chat_more"));
    ASSERT_NE(more, nullptr);
    more->activate();
    settleChatPage();
    ChatPickerMenu* menu = ChatPickerMenu::openOver(page->window());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->rows().size(), 3);
    menu->rows()[2]->activate();  // save
    settleChatPage();
    EXPECT_EQ(ChatPickerMenu::openOver(page->window()), nullptr);
    const std::size_t sent = backend->sent.size();
    // Calls the handler directly with a value that no menu row has. The number of sent messages is
    // taken just before, because only a change caused by this call counts.
    chat_page_sheets::runMoreEntry(page.get(), QStringLiteral("unknown"));
    settleChatPage();
    EXPECT_EQ(backend->sent.size(), sent);
    // From here the service holds its answers, so the page stays busy and the menu must stay
    // closed. The release at the end ends that state before the page is destroyed.
    backend->holdSends = true;
    page->state().setInput(QStringLiteral("Hello"));
    page->state().sendComposer();
    settleChatPage();
    more->activate();
    settleChatPage();
    EXPECT_EQ(ChatPickerMenu::openOver(page->window()), nullptr);
    backend->release();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page->state().busy(); }));
}

// Compares the history panel of both experiences and the avatar for two kinds of picture. The rows
// are read as name and icon in one string, so the order, the names and the icons are checked
// together.
TEST_F(ChatPageTest, TheHistoryShowsItsShortcutsByExperienceAndTheAvatarFetchesOnlyAWebAddress) {
    const auto icons = [](ChatPage& page) {
        QStringList out;
        for (auto* row : page.findChild<ChatHistoryPanel*>()->findChildren<ChatDrawerRow*>()) {
            out << row->objectName() + QLatin1Char(':') + row->icon();
        }
        return out;
    };
    auto page = open();
    EXPECT_EQ(icons(*page), (QStringList{"chat_history_saved:bookmark", "chat_history_projects:folder_open", "chat_history_more:more_horiz"}));
    auto* avatar = page->findChild<ChatUserAvatar*>(QStringLiteral("chat_history_avatar"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->fetches()) << "the account's image is a web address";
    EXPECT_EQ(avatar->initials(), chat_history::initials(main::appStore().userName(), main::appStore().userEmail()));
    // The first page is closed before another account is signed in, so no open page sees the
    // account change under it.
    page.reset();

    // A file name is no address to fetch: the initials show.
    std::string account(account_tests::kAccount);
    // Swaps the picture address for a bare file name in a copy of the sample account. The address
    // has to occur in that sample: find would otherwise return npos and replace would throw.
    account.replace(account.find("https://x/p.png"), std::string("https://x/p.png").size(), "p.png");
    signIn(account);
    ChatPage::Options agentOptions;
    agentOptions.backend = backend;
    agentOptions.offerGuide = false;
    agentOptions.state.experience = ZeltoChatExperience::agent;
    agentOptions.state.agentName = [] { return std::optional<QString>(QStringLiteral("Noor")); };
    ChatPage agent(std::move(agentOptions));
    agent.resize(1200, 800);
    agent.show();
    settleChatPage();
    EXPECT_EQ(icons(agent), (QStringList{"chat_history_saved:bookmark", "chat_history_capabilities:apps", "chat_history_more:more_horiz"}));
    EXPECT_FALSE(agent.findChild<ChatUserAvatar*>(QStringLiteral("chat_history_avatar"))->fetches());
    // The panel's title is the agent's own name.
    EXPECT_EQ(agent.findChild<QLabel*>(QStringLiteral("chat_history_title"))->text(), QStringLiteral("Noor"));
    EXPECT_NE(agent.findChild<QWidget*>(QStringLiteral("chat_all_capabilities")), nullptr);
}

// The first saved item has no title, to reach the fallback text, and the three items have three
// types, to reach three icons. The second half empties the service and opens the view again, which
// must load anew and not show the old rows.
TEST_F(ChatPageTest, TheSavedViewShowsAnIndicatorWhileItLoadsThenItsRowsByTypeOrSaysItHasNone) {
    backend->saved = {SavedItem{1, QStringLiteral("project"), QStringLiteral("P-1"), std::nullopt},
                      SavedItem{2, QStringLiteral("conversation"), QStringLiteral("c1"), QStringLiteral("Villa yields")},
                      SavedItem{3, QStringLiteral("answer"), std::nullopt, QStringLiteral("An answer")}};
    auto page = open();
    auto* history = page->findChild<ChatHistoryPanel*>();
    QCoro::Task<void> opening = page->state().openSaved();
    QApplication::processEvents();
    // The load may already be complete after one round of events. The indicator is therefore
    // checked only if the state still says that it is loading, which keeps the test from depending
    // on timing.
    if (page->state().savedLoading()) {
        EXPECT_NE(history->findChild<QWidget*>(QStringLiteral("chat_saved_loading")), nullptr);
    }
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page->state().savedLoading(); }));
    settleChatPage();
    QStringList rows;
    for (auto* row : history->findChildren<ChatSavedRow*>()) {
        rows << row->title() + QLatin1Char('|') + row->icon();
    }
    ASSERT_EQ(page->state().savedItems().size(), 3);
    // The item without a title reads "Saved item"; each row's icon follows its type.
    EXPECT_EQ(rows, (QStringList{"Saved item|location_city", "Villa yields|forum", "An answer|bookmark_border"}));
    EXPECT_EQ(history->findChild<QWidget*>(QStringLiteral("chat_saved_loading")), nullptr);

    backend->saved = {};
    // Closing the view first makes the next call a fresh opening, so the empty answer replaces the
    // three rows.
    page->state().closeSaved();
    QCoro::Task<void> again = page->state().openSaved();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page->state().savedLoading(); }));
    settleChatPage();
    auto* empty = history->findChild<QLabel*>(QStringLiteral("chat_saved_empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("No saved items yet"));
}

// Asks the same question three times and answers by cancelling, by dismissing the sheet and by
// confirming. The confirming case has to come last, since the earlier ones need the conversation
// to be still in the list.
TEST_F(ChatPageTest, DeletingAConversationAsksOnASheetWhoseDeleteRowAloneDeletes) {
    ChatConversation row;
    row.id = QStringLiteral("c1");
    row.title = QStringLiteral("Villa yields");
    backend->conversations = {row};
    auto page = open();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page->state().conversations().size() == 1; }));
    const struct {
        const char* row;  // the row tapped; none: the sheet is dismissed
        bool deletes;
    } cases[] = {{"chat_delete_cancel", false}, {nullptr, false}, {"chat_delete_confirm", true}};
    for (const auto& c : cases) {
        QCoro::Task<void> asking = page->state().confirmDeleteConversation(page->state().conversations().front());
        settleChatPage();
        auto* remove = page->window()->findChild<ListRow*>(QStringLiteral("chat_delete_confirm"));
        auto* cancel = page->window()->findChild<ListRow*>(QStringLiteral("chat_delete_cancel"));
        ASSERT_NE(remove, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(remove->accessibleName(), QStringLiteral("Delete \"Villa yields\""));
        EXPECT_EQ(cancel->accessibleName(), QStringLiteral("Cancel"));
        if (c.row != nullptr) {
            page->window()->findChild<ListRow*>(QString::fromLatin1(c.row))->activate();
        } else {
            page->window()->findChild<ZeltoBottomSheet*>()->dismiss();
        }
        // The question is a coroutine that ends when the sheet is answered. Waiting for the task
        // means that a deletion, if there is one, has been carried through before it is counted.
        ASSERT_TRUE(network_tests::pumpUntil([&] { return asking.isReady(); }));
        EXPECT_EQ(backend->deletedConversations.size(), c.deletes ? 1 : 0) << (c.row ? c.row : "dismissed");
        // At most 30 steps of 20 ms, 600 ms on the app clock, and it stops as soon as the sheet is
        // gone. The old sheet must be removed before the next pass, because findChild would
        // otherwise find its rows and not the new ones.
        for (int frame = 0; frame < 30 && page->window()->findChild<ZeltoBottomSheet*>() != nullptr; ++frame) {
            clock.advance(std::chrono::milliseconds(20));  // the sheet's fall, on the app clock
            settleChatPage();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_EQ(page->window()->findChild<ZeltoBottomSheet*>(), nullptr);
    }
    // In Arabic the row's text is built as a whole.
    EXPECT_EQ(chat_page_sheets::deleteConversationTitle(QStringLiteral("Marina lead")), QStringLiteral("Delete \"Marina lead\""));
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(chat_page_sheets::deleteConversationTitle(QStringLiteral("Marina lead")), QStringLiteral("حذف «Marina lead»"));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// Puts the page on a navigator above another page, the situation in which Back has somewhere to
// go, and then opens one without a navigator. The button exists in both cases, so its visibility
// is what is compared.
TEST_F(ChatPageTest, BackShowsOnlyWhereThePageCanGoBackAndTakesItBack) {
    AppNavigator navigator;
    navigator.resize(1200, 800);
    navigator.replaceAll(new QWidget(), QStringLiteral("home"));
    navigator.show();
    ChatPage::Options options;
    options.backend = backend;
    options.offerGuide = false;
    options.state.aiDraft = &draft;
    // The navigator takes the page over and may delete it when it is popped, so the test holds a
    // QPointer, which becomes null then. The waits check it before they use it.
    QPointer<ChatPage> page = new ChatPage(std::move(options));
    navigator.push(page, QStringLiteral("chat"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page && page->isVisible(); }));
    settleChatPage();
    auto* back = page->findChild<TapControl*>(QStringLiteral("chat_back"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->accessibleName(), QStringLiteral("Back"));
    back->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !navigator.canPop(); }));

    // A page with nothing under it shows none.
    auto alone = open();
    EXPECT_FALSE(alone->findChild<TapControl*>(QStringLiteral("chat_back"))->isVisible());
}

// Checks two layout rules by their numbers: the leading area is 92 with two buttons and 52 with
// one, and a very wide page keeps the chat at 980.
TEST_F(ChatPageTest, TheAppBarsLeadingAreaHoldsBackAndHistoryIn92Else52AndAWidePagesChatStandsCentred) {
    AppNavigator navigator;
    navigator.resize(1000, 800);
    navigator.replaceAll(new QWidget(), QStringLiteral("home"));
    navigator.show();
    ChatPage::Options options;
    options.backend = backend;
    options.offerGuide = false;
    options.state.aiDraft = &draft;
    QPointer<ChatPage> page = new ChatPage(std::move(options));
    navigator.push(page, QStringLiteral("chat"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page && page->isVisible(); }));
    settleChatPage();
    auto* leading = page->findChild<QWidget*>(QStringLiteral("chat_app_bar_leading"));
    ASSERT_NE(leading, nullptr);
    // Narrow, on a stack: Back and History.
    EXPECT_EQ(leading->width(), 92);
    // Wide: Back alone.
    navigator.resize(1400, 800);
    settleChatPage();
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("chat_history_button"))->isVisible());
    EXPECT_EQ(leading->width(), 52);

    // Far wider than the chat's 980: the chat stands in the middle of the room beside the history.
    auto wide = open(1900);
    auto* pane = wide->findChild<QWidget*>(QStringLiteral("chat_pane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->width(), 980);
    const int centre = pane->mapTo(wide.get(), pane->rect().center()).x();
    // The history takes 290 on the left, which leaves 1610. The chat of 980 then has 315 free on
    // each side, runs from 605 to 1585 and has its centre at 1095, which is (290 + 1900) / 2. The
    // tolerance of 2 covers rounding.
    EXPECT_NEAR(centre, (290 + 1900) / 2, 2);
}

// Opens the second of two conversations so that the first is free for the long press. If letting
// go opened the pressed row, the session would change from c2 to c1, which the test can see.
TEST_F(ChatPageTest, TheOpenConversationIsOnALightAccentFillAndALongPressOnARecentAsksToDeleteIt) {
    ChatConversation first;
    first.id = QStringLiteral("c1");
    first.title = QStringLiteral("Villa yields");
    ChatConversation second;
    second.id = QStringLiteral("c2");
    second.title = QStringLiteral("Marina towers");
    backend->conversations = {first, second};
    backend->details[QStringLiteral("c2")] = ConversationDetail{QStringLiteral("c2"), ChatMode::chat, {}};
    auto page = open();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page->state().conversations().size() == 2; }));
    QCoro::Task<void> opening = page->state().openConversationById(QStringLiteral("c2"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page->state().sessionId() == QStringLiteral("c2"); }));
    settleChatPage();
    auto* recents = page->findChild<ChatHistoryPanel*>()->findChild<VirtualList*>();
    ASSERT_NE(recents, nullptr);
    auto* model = static_cast<VirtualListModel*>(recents->model());
    ASSERT_EQ(model->rowCount(), 2);
    // The rows lie on the panel itself; only the open one is tinted.
    ASSERT_TRUE(model->card(0).rowFace && model->card(1).rowFace);
    // Alpha 0 is a fill that is set but fully transparent, which is not the same as no fill; the
    // line above makes sure that both rows have one before it is read.
    EXPECT_EQ(model->card(0).rowFace->alpha(), 0);
    EXPECT_GT(model->card(1).rowFace->alpha(), 0);

    // Held on the first row: the delete question comes, and letting go opens nothing.
    const QPoint at = recents->visualRect(model->index(0)).center();
    QTest::mousePress(recents->viewport(), Qt::LeftButton, {}, at);
    // The press is held while events run until the delete row appears, so the test does not name
    // the length of a long press. The release follows only after that, at the same point.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page->window()->findChild<ListRow*>(QStringLiteral("chat_delete_confirm")) != nullptr; }));
    QTest::mouseRelease(recents->viewport(), Qt::LeftButton, {}, at);
    settleChatPage();
    EXPECT_EQ(page->state().sessionId(), QStringLiteral("c2"));
    EXPECT_EQ(page->window()->findChild<ListRow*>(QStringLiteral("chat_delete_confirm"))->accessibleName(),
              QStringLiteral("Delete \"Villa yields\""));
    page->window()->findChild<ZeltoBottomSheet*>()->dismiss();
    settleChatPage();
}

// At 900 the history is a drawer. The message list's width is taken before it opens and compared
// while it is open, which tells a drawer lying over the chat from a panel that takes space from
// it.
TEST_F(ChatPageTest, OnANarrowPageTheHistoryIsADrawerOverTheChatThatATapOnItsScrimCloses) {
    auto page = open(900);
    auto* history = page->findChild<ChatHistoryPanel*>();
    auto* messages = page->findChild<ChatMessageList*>();
    ASSERT_TRUE(history && messages);
    const int chatWidth = messages->width();
    static_cast<TapControl*>(page->findChild<QWidget*>(QStringLiteral("chat_history_button")))->activate();
    settleChatPage();
    EXPECT_TRUE(history->isVisible());
    EXPECT_TRUE(history->isDrawer());
    EXPECT_EQ(messages->width(), chatWidth) << "the drawer lies over the chat, it does not push it aside";
    auto* scrim = page->findChild<QWidget*>(QStringLiteral("chat_history_scrim"));
    ASSERT_NE(scrim, nullptr);
    EXPECT_TRUE(scrim->isVisible());
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (!pictures.isEmpty()) {
        EXPECT_TRUE(page->grab().save(QDir(pictures).filePath(QStringLiteral("ai-chat-drawer.png"))));
    }
    // Clicks 10 pixels from the scrim's right edge at half height, because the drawer covers the
    // left part and a click there would go to the history.
    QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(scrim->width() - 10, scrim->height() / 2));
    settleChatPage();
    EXPECT_FALSE(history->isVisible());
    EXPECT_FALSE(scrim->isVisible());
    // Wide again, the panel stands beside the chat.
    page->resize(1200, 800);
    settleChatPage();
    EXPECT_TRUE(history->isVisible());
    EXPECT_FALSE(history->isDrawer());
}

// Text of size 12 grows by 12 × (scale - 1), and the bar by one and a half times that. At 1.5 this
// is 12 × 0.5 × 1.5 = 9, so 38 + 9 = 47; at 2.0 it is 18, so 56.
TEST(ChatImageBars, TheTypeLineGrowsByOneAndAHalfTimesWhatTheTextScaleAddsToSizeTwelve) {
    EXPECT_EQ(chat_page_sheets::imageTypeBarHeight(1.0), 38);
    EXPECT_EQ(chat_page_sheets::imageTypeBarHeight(1.5), 47);
    EXPECT_EQ(chat_page_sheets::imageTypeBarHeight(2.0), 56);
}

// Saves pictures for a person to look at and is skipped unless the environment variable names a
// folder. It still checks that the pictures could be saved and that the menus and the reader's
// button exist, so a broken step is reported.
TEST_F(ChatPageTest, WritesPicturesWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // The program's own fonts, as it loads them at start.
    (void)app_fonts::loadBundledFonts(QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    // The presentation host works with the program's palette, which is shared by the whole test
    // run. It is kept here and set again at the end, together with the light mode and the English
    // language.
    const QPalette palette = QApplication::palette();
    backend->creditInfo = CreditInfo{true, 480, 500};
    // The server's modes with its image mode, for the image bars.
    backend->modeList = {{QStringLiteral("chat"), QStringLiteral("Smart"), QStringLiteral("Projects, pricing, ROI"), QStringLiteral("auto_awesome")},
                         {QStringLiteral("law"), QStringLiteral("Law"), std::nullopt, QStringLiteral("gavel")},
                         {QStringLiteral("maps"), QStringLiteral("Maps"), std::nullopt, QStringLiteral("map")},
                         {QStringLiteral("image"), QStringLiteral("Image"), std::nullopt, QStringLiteral("image")}};
    QString longText;
    // Repeats a short piece with Arabic and Latin words, combining marks and directional control
    // characters until the text has at least 200,000 UTF-16 units. That is too long to lay out
    // whole, which brings the button for the reader.
    while (longText.size() < 200'000) {
        longText += QString::fromUtf8("\u202Eمرحبا\u0651\u202C Ma\u0301r\u0327ina Tower \u202Dحي\u0650 السدر\u202C ");
    }
    const QString projects = QString::fromUtf8(
        "I found **3 live projects** for your question:\n\n- **Oasis Heights** from AED 470K\n- **حي السدر** from AED "
        "490K\n- **Sky Terraces** from AED 510K\n\nThe live list, the map and the market snapshot follow.");
    for (const bool english : {true, false}) {
        const QString language = english ? QStringLiteral("en") : QStringLiteral("ar");
        app_language::set(language);
        DesignContext::instance().setLanguageCode(language);
        DesignContext::instance().setDarkMode(!english);
        for (const QString& text : {projects, longText}) {
            // Queues two answers for each language, in the order in which the two questions are
            // asked further down. The text is captured by value because the answer is built later,
            // when the loop variable is gone.
            backend->replies.push_back([text, projects](const ChatSendRequest&) {
                ChatSendResult result;
                result.sessionId = QStringLiteral("s-1");
                result.blocks = {ChatBlock::textBlock(text)};
                // The first answer suggests the Maps mode: its banner stands above the composer.
                if (text == projects) {
                    result.suggestedMode = QStringLiteral("maps");
                }
                return result;
            });
        }
        // A new draft for each language, so no text typed in the first pass turns up in the
        // second. It is declared before the host and therefore outlives the page that holds its
        // address.
        ZeltoAiDraft fresh;
        ChatPage::Options options;
        options.backend = backend;
        options.offerGuide = false;
        options.state.aiDraft = &fresh;
        // In the program's presentation layer: its palette, fonts and direction.
        auto* shown = new ChatPage(std::move(options));
        ChatPage& page = *shown;
        ZeltoPresentationHost host(shown);
        host.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
        host.resize(1280, 720);
        host.show();
        settleChatPage();
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        // Sends one question and waits for its answer. The ASSERT inside leaves this lambda alone
        // and not the test, so after a timeout the pictures are still taken, with the failure
        // recorded.
        const auto ask = [&](const QString& question) {
            page.state().setInput(question);
            page.state().sendComposer();
            ASSERT_TRUE(network_tests::pumpUntil([&] { return !page.state().busy(); }));
            settleChatPage();
        };
        ask(QStringLiteral("Which off-plan projects in Dubai Marina pay above 6% yield?"));
        EXPECT_TRUE(host.grab().save(QDir(pictures).filePath(QStringLiteral("ai-chat-list") + suffix)));
        for (const QString& picker : {QStringLiteral("chat_mode_picker"), QStringLiteral("chat_model_picker")}) {
            page.findChild<ChatPickerFace*>(picker)->activate();
            settleChatPage();
            ChatPickerMenu* menu = ChatPickerMenu::openOver(page.window());
            ASSERT_NE(menu, nullptr);
            // The picture's name comes from the picker's object name: chat_mode_picker gives
            // chat-mode-picker-menu-en-light.png in the English pass.
            EXPECT_TRUE(host.grab().save(QDir(pictures).filePath(QString(picker).replace(u'_', u'-') + QStringLiteral("-menu") + suffix)));
            menu->dismiss();
            settleChatPage();
        }
        // More than three modes means that the server's list with the image mode is in use, since
        // the built-in list has three. Afterwards the mode goes back to chat so that the next
        // question is not sent as an image request.
        if (page.state().effectiveModes().size() > 3) {
            page.state().chooseMode(QStringLiteral("image"));
            settleChatPage();
            EXPECT_TRUE(host.grab().save(QDir(pictures).filePath(QStringLiteral("ai-chat-image-bars") + suffix)));
            page.state().chooseMode(QStringLiteral("chat"));
            settleChatPage();
        }
        ask(QStringLiteral("Tell me everything"));
        page.findChild<ChatMessageList*>()->scrollToBottom();
        // 25 steps of 20 ms move the app clock on by 500 ms. Events run after each step, so the
        // scroll advances in stages as it would on screen.
        for (int frame = 0; frame < 25; ++frame) {  // the list's scroll, on the app clock
            clock.advance(std::chrono::milliseconds(20));
            settleChatPage();
        }
        EXPECT_TRUE(host.grab().save(QDir(pictures).filePath(QStringLiteral("ai-chat-long-answer") + suffix)));
        auto* whole = page.findChild<TapControl*>(QStringLiteral("chat-whole-answer"));
        ASSERT_NE(whole, nullptr);
        whole->activate();
        for (int frame = 0; frame < 30; ++frame) {  // the sheet's rise, on the app clock
            clock.advance(std::chrono::milliseconds(20));
            settleChatPage();
        }
        EXPECT_TRUE(host.grab().save(QDir(pictures).filePath(QStringLiteral("ai-chat-reader") + suffix)));
        if (auto* sheet = host.findChild<ZeltoBottomSheet*>()) {
            sheet->dismiss();
        }
        ChatConversation row;
        row.id = QStringLiteral("s-1");
        row.title = QStringLiteral("Which off-plan projects in Dubai Marina pay above 6% yield?");
        // The row is built by hand because the question needs a title to show. The task stays in a
        // local variable while the sheet is up, and the sheet is dismissed after the picture, so
        // nothing is deleted.
        QCoro::Task<void> asking = page.state().confirmDeleteConversation(row);
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(std::chrono::milliseconds(20));
            settleChatPage();
        }
        EXPECT_TRUE(host.grab().save(QDir(pictures).filePath(QStringLiteral("ai-chat-delete") + suffix)));
        if (auto* sheet = host.findChild<ZeltoBottomSheet*>()) {
            sheet->dismiss();
        }
        // Lets the sheet finish its fall before the host goes away at the end of the pass, so no
        // animation is left running into the next language.
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(std::chrono::milliseconds(20));
            settleChatPage();
        }
    }
    DesignContext::instance().setDarkMode(false);
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    QApplication::setPalette(palette);
}

}  // namespace

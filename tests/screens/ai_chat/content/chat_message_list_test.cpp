// Tests of the chat's message list: its items and badges without a window, the memo of parsed
// answers, and the virtual list over a long conversation (only what is in view built, nothing parsed
// twice, busy switches only buttons, new messages rebuild only what changed).
#include "screens/ai_chat/content/ai_content_test_support.h"

#include "screens/ai_chat/content/assistant_text_view.h"
#include "screens/ai_chat/content/chat_blocks_view.h"
#include "screens/ai_chat/content/chat_bubble.h"
#include "screens/ai_chat/content/chat_message_list.h"
#include "ui/controls/liquid_button.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sets role, text and blocks and leaves the other fields at their ChatMessage defaults. Tests that
// need a model key, a mode or the pending flag set them on the returned copy.
ChatMessage listMessage(const QString& role, const QString& text, QList<ChatBlock> blocks = {}) {
    ChatMessage message;
    message.role = role;
    message.text = text;
    message.blocks = std::move(blocks);
    return message;
}

// Even indexes are questions and odd ones answers, so an even count ends with an answer: of 5000
// messages, the last is answer 4999. The texts depend on nothing but the index, so two calls with
// the same count give equal conversations. The long-list test relies on that when it sets the 5000
// messages a second time.
QList<ChatMessage> listConversation(int count) {
    QList<ChatMessage> messages;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            messages.append(listMessage(QStringLiteral("user"), QStringLiteral("Question %1 about JVC").arg(i)));
        } else {
            // The answer's text stays empty and its words sit in a block, with a heading, bold and
            // a list, so that there is markdown to parse.
            messages.append(listMessage(QStringLiteral("assistant"), QString(),
                                        {ChatBlock::textBlock(QStringLiteral("## Answer %1\n- **Azure** from 1.2M\n- Palm").arg(i))}));
        }
    }
    return messages;
}

// A copy function that changes nothing, so the welcome texts checked below are the English
// sources, whatever language the application is set to.
QString listCopy(const QString& english) {
    return english;
}

}  // namespace

TEST(ChatMessageListState, ItemsFollowTheExperienceAndTheConversation) {
    using Kind = ChatMessageListState::Item::Kind;
    ChatMessageListState state;
    const ChatMessage welcome = ChatMessageListState::welcome(ZeltoChatExperience::ai, false, false, listCopy);
    static_cast<void>(state.setMessages({welcome}));
    // An item with index -1 stands for no message. A lone welcome in the ai experience becomes the
    // start panel and a gap rather than a bubble; once a question follows it, the same welcome is
    // drawn as bubble 0.
    EXPECT_EQ(state.items(), (QList<ChatMessageListState::Item>{{Kind::startPanel, -1}, {Kind::gap, -1}}));
    static_cast<void>(state.setMessages({welcome, listMessage(QStringLiteral("user"), QStringLiteral("Hi"))}));
    EXPECT_EQ(state.items(), (QList<ChatMessageListState::Item>{{Kind::bubble, 0}, {Kind::bubble, 1}, {Kind::trailing, -1}}));
    EXPECT_EQ(state.lastUserIndex(), 1);

    // The same state is carried on, so the experience is switched before the agent's welcome
    // replaces the two messages. The agent keeps the welcome as a bubble under the workspace card,
    // and an insight takes the card away.
    state.setExperience(ZeltoChatExperience::agent);
    static_cast<void>(state.setMessages({ChatMessageListState::welcome(ZeltoChatExperience::agent, false, false, listCopy)}));
    EXPECT_EQ(state.items(), (QList<ChatMessageListState::Item>{{Kind::workspaceCard, -1}, {Kind::bubble, 0}, {Kind::trailing, -1}}));
    state.setHasInsight(true);
    EXPECT_EQ(state.items(), (QList<ChatMessageListState::Item>{{Kind::bubble, 0}, {Kind::trailing, -1}}));
    // Being busy is enough to end the empty state, although the welcome is still the one message
    // held.
    state.setBusy(true);
    EXPECT_FALSE(state.isEmptyConversation());
}

TEST(ChatMessageListState, BadgesPendingLinesAndWelcomes) {
    ChatMessageListState state;
    AiModelOption model;
    model.key = QStringLiteral("gpt");
    model.label = QStringLiteral("GPT Pro");
    state.setModels({model});
    ChatMessage answer = listMessage(QStringLiteral("assistant"), QStringLiteral("x"));
    answer.modelKey = QStringLiteral("auto");
    answer.mode = QStringLiteral("law");
    ChatMessage other = answer;
    other.modelKey = QStringLiteral("gpt");
    other.mode = std::nullopt;
    ChatMessage unknown = answer;
    unknown.modelKey = QStringLiteral("mystery-1");
    static_cast<void>(state.setMessages({answer, other, unknown}));
    // A badge is the model's name and the mode, joined by a separator. The key "auto" reads as
    // Auto, a key among the models gives its label, and an unknown key is shown as it stands.
    // Without a mode the separator goes too, which leaves "GPT Pro" alone.
    EXPECT_EQ(state.badge(0), QStringLiteral("Auto  ·  Law"));
    EXPECT_EQ(state.badge(1), QStringLiteral("GPT Pro"));
    EXPECT_EQ(state.badge(2), QStringLiteral("mystery-1  ·  Law"));
    state.setExperience(ZeltoChatExperience::agent);
    // No messages were set again after the switch: the badge follows the current experience, and
    // for the agent it leaves the model out, so "Auto  ·  Law" becomes "Law".
    EXPECT_EQ(state.badge(0), QStringLiteral("Law"));

    ChatMessage pending = listMessage(QStringLiteral("assistant"), QStringLiteral("{\"blocks\":"));
    pending.pending = true;
    // The beginning of a JSON answer must not reach the reader, so a fixed sentence takes its
    // place. The typing marker sets the thinking flag instead, and ordinary partial text is shown
    // without its markdown signs.
    EXPECT_EQ(ChatMessageListState::pendingLine(pending).text, QStringLiteral("ZELTO AI is preparing your answer..."));
    pending.text = QStringLiteral("__legacy_typing_label__");
    EXPECT_TRUE(ChatMessageListState::pendingLine(pending).thinking);
    pending.text = QStringLiteral("Looking at **JVC**");
    EXPECT_EQ(ChatMessageListState::pendingLine(pending).text, QStringLiteral("Looking at JVC"));

    // The boundary belongs to the narrow side: a view of exactly 900 still caps bubbles at 560,
    // and one pixel more gives 720.
    EXPECT_EQ(ChatMessageListState::bubbleMaxWidth(900), 560);
    EXPECT_EQ(ChatMessageListState::bubbleMaxWidth(901), 720);

    const ChatMessage ai = ChatMessageListState::welcome(ZeltoChatExperience::ai, false, false, listCopy);
    // An assertion rather than an expectation, because the checks below index both blocks: the
    // introduction first, then the suggested questions.
    ASSERT_EQ(ai.blocks.size(), 2);
    EXPECT_TRUE(ai.blocks.at(0).text->contains(QStringLiteral("\n\n**Smart** — projects, pricing, ROI, developers\n**Law** — ")));
    EXPECT_EQ(ai.blocks.at(1).items.at(2).value, QStringLiteral("Show live off-plan projects in JVC."));
    const ChatMessage insight = ChatMessageListState::welcome(ZeltoChatExperience::agent, true, true, listCopy);
    // The copy function returns its input, so this Arabic opening comes from the flags passed to
    // welcome() and not from a translation.
    EXPECT_TRUE(insight.blocks.at(0).text->startsWith(QString::fromUtf8("ناقش")));
}

TEST(ChatMessageListState, EachAnswerIsExpandedAndParsedOnceUntilItChanges) {
    ChatMessageListState state;
    QList<ChatMessage> messages = listConversation(6);
    // Against an empty list every message is new, so all six are reported as changed. No content
    // has been asked for yet: the parse count of 1 below comes from the first content(1), and the
    // second call reuses its result.
    EXPECT_EQ(state.setMessages(messages).changed.size(), 6);
    const auto first = state.content(1);
    EXPECT_EQ(state.content(1), first);
    EXPECT_EQ(state.parseCount(), 1);
    EXPECT_FALSE(state.setMessages(messages).any());
    EXPECT_EQ(state.content(1), first);
    // The brackets in this text do not match, so it holds no valid JSON, and the answer made from
    // it must not be approvable. Changing message 3 must also leave the stored content of message
    // 1 in place.
    messages[3].blocks = {ChatBlock::textBlock(QStringLiteral("Saving {\"a\": [1}"))};
    const ChatMessageListState::Change change = state.setMessages(messages);
    EXPECT_EQ(change.changed, QList<int>{3});
    EXPECT_EQ(state.content(1), first);
    EXPECT_FALSE(state.content(3)->approvable);
    // A message whose blocks expand to nothing keeps the agent rules' notice rather than raw JSON.
    messages[5].blocks = {ChatBlock::textBlock(QStringLiteral("{\"type\":\"actions\",\"actions\":[]}"))};
    static_cast<void>(state.setMessages(messages));
    // Guards the at(0) below, which would be out of range if the emptied message had been left
    // without any block.
    ASSERT_EQ(state.content(5)->blocks.size(), 1);
    EXPECT_TRUE(state.content(5)->blocks.at(0).text->startsWith(QStringLiteral("The full answer did not arrive.")));
}

class ChatMessageListTest : public ::testing::Test {
protected:
    // DesignContext is one instance for the whole process, so a language set elsewhere would carry
    // over. Setting English before each test keeps the texts and button names looked up below
    // predictable.
    void SetUp() override { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    // Lets an animated scroll of the list end (on the real clock).
    static void settleScroll(const ChatMessageList& list) {
        QElapsedTimer waited;
        waited.start();
        // The animation needs both real time and a running event loop, hence the short sleeps
        // between rounds of event processing. After two seconds the loop gives up without failing;
        // the checks that follow the call then show that the list did not arrive.
        while (list.scrolling() && waited.elapsed() < 2000) {
            QApplication::processEvents();
            QThread::msleep(4);
        }
        ai_content_tests::settle();
    }
};

TEST_F(ChatMessageListTest, ALongConversationBuildsAndParsesOnlyWhatIsInView) {
    ChatMessageList list;
    list.resize(900, 700);
    list.show();
    list.setMessages(listConversation(5000));
    ai_content_tests::settle();
    EXPECT_TRUE(list.isAtBottom());
    // The limits are upper bounds and not exact counts, since how many items fit in 700 pixels
    // depends on the heights of the bubbles. What matters is that they stay tiny beside 5000
    // messages.
    EXPECT_LT(list.builtItems(), 30);
    EXPECT_NE(list.bubbleOf(4999), nullptr);
    // bubbleOf() gives null for a message that exists but has no bubble built at the moment, so
    // callers have to check it before use.
    EXPECT_EQ(list.bubbleOf(0), nullptr);
    const int parsedAtOpen = list.state().parseCount();
    EXPECT_LT(parsedAtOpen, 20);

    // Scroll to the top and back: what comes into view is built; nothing is parsed twice.
    list.verticalScrollBar()->setValue(0);
    ai_content_tests::settle();
    EXPECT_NE(list.bubbleOf(0), nullptr);
    EXPECT_LT(list.builtItems(), 40);
    list.scrollToBottom();
    // scrollToBottom() is animated and needs the longer wait, while setting the scroll bar's value
    // jumps at once and a plain settle is enough.
    settleScroll(list);
    EXPECT_TRUE(list.isAtBottom());
    // The same way again, by hand: what was shown is not parsed again.
    list.verticalScrollBar()->setValue(0);
    ai_content_tests::settle();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    ai_content_tests::settle();
    // Counted after one full trip by hand, so that the second trip passes over the same positions
    // and must add nothing.
    const int parsed = list.state().parseCount();
    list.verticalScrollBar()->setValue(0);
    ai_content_tests::settle();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    ai_content_tests::settle();
    EXPECT_EQ(list.state().parseCount(), parsed);

    // Busy switches the buttons of the bubbles in view without building them again.
    const int built = list.bubblesBuilt();
    list.setBusy(true);
    list.setBusy(false);
    EXPECT_EQ(list.bubblesBuilt(), built);

    // One new message builds one bubble; the list stays at its end.
    QList<ChatMessage> more = listConversation(5000);
    more.append(listMessage(QStringLiteral("user"), QStringLiteral("One more")));
    list.setMessages(more);
    ai_content_tests::settle();
    // The first 5000 messages were made anew but are equal to those already set, so they count as
    // unchanged. The bubble for index 5000 is the single one added to the running count.
    EXPECT_EQ(list.bubblesBuilt(), built + 1);
    EXPECT_TRUE(list.isAtBottom());
    EXPECT_NE(list.bubbleOf(5000), nullptr);
    EXPECT_EQ(list.bubbleOf(5000)->objectName(), QStringLiteral("chat-anchor"));
}

TEST_F(ChatMessageListTest, ScrollDownButtonAndHandScrollingWhileBusy) {
    ChatMessageList list;
    list.resize(700, 500);
    list.show();
    list.setMessages(listConversation(60));
    ai_content_tests::settle();
    EXPECT_FALSE(list.showsScrollDown());
    list.verticalScrollBar()->setValue(0);
    ai_content_tests::settle();
    EXPECT_TRUE(list.showsScrollDown());
    auto* down = ai_content_tests::named<TapControl>(&list, QStringLiteral("Scroll to the latest message"));
    ASSERT_NE(down, nullptr);
    // It stays in the list's bottom corner while the items scroll under it.
    list.verticalScrollBar()->setValue(300);
    ai_content_tests::settle();
    // The button is 44 square and keeps 16 from the right edge and 12 from the bottom. In this
    // list of 700 by 500 its top left corner is at (640, 444).
    EXPECT_EQ(down->mapTo(&list, QPoint(0, 0)), QPoint(list.width() - 16 - 44, list.height() - 12 - 44));
    down->activate();
    EXPECT_TRUE(list.scrolling()) << "the button moves the list over 300 ms";
    settleScroll(list);
    EXPECT_TRUE(list.isAtBottom());
    EXPECT_FALSE(list.showsScrollDown());

    QSignalSpy scrolled(&list, &ChatMessageList::userScrolled);
    list.setBusy(true);
    // An angle delta of 120 is one notch of a common wheel, here turned upwards. The event goes to
    // the viewport, where a scroll area receives its wheel input, so it takes the same path as a
    // real one.
    QWheelEvent wheel(QPointF(100, 100), list.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
    EXPECT_EQ(scrolled.count(), 1);
    list.scrollToMessage(10);
    // The count stays at 1 because a scroll started by the program must not be reported as the
    // user's.
    EXPECT_EQ(scrolled.count(), 1);
    // The question comes in view with its top at 2 % of the view's height.
    settleScroll(list);
    ASSERT_NE(list.bubbleOf(10), nullptr);
    EXPECT_EQ(list.bubbleOf(10)->mapTo(&list, QPoint(0, 0)).y(), qRound(0.02 * list.viewport()->height()));
    // A hand scroll takes over from an animated one.
    list.scrollToBottom();
    ASSERT_TRUE(list.scrolling());
    // sendEvent() does not take ownership, so the event on the stack can be sent a second time.
    QApplication::sendEvent(list.viewport(), &wheel);
    EXPECT_FALSE(list.scrolling());
}

// While an answer is awaited the space after the last message is 55 % of the window's height, not of the
// list's: in a window 720 high whose list is only 360 high, the question just sent (under a tall answer)
// still comes to the top of the list; once the answer is in, the space is 16 again.
TEST_F(ChatMessageListTest, WhileBusyTheTrailingSpaceLetsTheLastQuestionReachTheTopOfAShortList) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new ChatMessageList(&window);
    // The fixed height, with the stretch below it, keeps the list at half the window, so that a
    // space measured from the list and one measured from the window would differ: 198 against 396.
    list->setFixedHeight(360);
    column->addWidget(list);
    column->addStretch(1);
    window.resize(900, 720);
    window.show();
    QList<ChatMessage> messages = listConversation(6);
    messages.append(listMessage(QStringLiteral("user"), QStringLiteral("And in Dubai Hills?")));
    ChatMessage pending = listMessage(QStringLiteral("assistant"), QString());
    pending.pending = true;
    messages.append(pending);
    // Indexes 0 to 5 are the conversation, 6 is the question and 7 the pending answer. The list is
    // already busy when they arrive.
    list->setBusy(true);
    list->setMessages(messages);
    ai_content_tests::settle();
    // 0.55 × 720 = 396. The function takes the window's height, and when not busy it gives 16.
    EXPECT_EQ(ChatMessageListState::trailingHeight(true, 720), 396);
    EXPECT_EQ(ChatMessageListState::trailingHeight(false, 720), 16);
    list->scrollToMessage(6);
    settleScroll(*list);
    ASSERT_NE(list->bubbleOf(6), nullptr);
    EXPECT_EQ(list->bubbleOf(6)->mapTo(list, QPoint(0, 0)).y(), qRound(0.02 * list->viewport()->height()));
    const int whileBusy = list->contentHeight();
    // The finished answer replaces the pending one at the same index, so the number of messages
    // stays the same and the height changes through that bubble and the trailing space.
    messages.last().pending = false;
    messages.last().blocks = {ChatBlock::textBlock(QStringLiteral("Dubai Hills from 1.4M."))};
    list->setBusy(false);
    list->setMessages(messages);
    ai_content_tests::settle();
    // The space itself loses 396 - 16 = 380. The 40 leaves room for the finished answer being
    // taller than the pending line it replaces, so the content must shrink by more than 340.
    EXPECT_GT(whileBusy - list->contentHeight(), 396 - 16 - 40) << "the space shrinks back to 16";
}

// A scroll moves the pixels already on screen: what the window shows after scrolling down and back up
// is what a fresh paint of the list shows.
TEST_F(ChatMessageListTest, AScrolledViewShowsWhatAFreshPaintShows) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new ChatMessageList(&window);
    layout->addWidget(list);
    window.resize(800, 600);
    window.show();
    list->setMessages(listConversation(200));
    ai_content_tests::settle();
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(2000);
    ai_content_tests::settle();
    // Each step is less than the 600 pixels of the window, so part of the old picture can be
    // moved: a step of 500 leaves about 100 rows to reuse. Settling after each one lets it be
    // painted before the next, in both directions.
    for (const int step : {120, 120, 170, 500, -90, -260, 40}) {
        bar->setValue(bar->value() + step);
        ai_content_tests::settle();
    }
    // grabWindow() reads what the screen holds, while grab() makes the widgets paint themselves
    // again. Both are brought to one format so that the pixels can be compared.
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loop reads both images at the same coordinates, so unequal sizes have to stop the test
    // first.
    ASSERT_EQ(shown.size(), fresh.size());
    // Antialiased edges painted in two strips may differ by a level or two; stale pixels differ by far more.
    int stale = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = fresh.pixel(x, y);
            // The whole condition counts as 0 or 1, so a pixel adds at most one even when several
            // channels differ. A difference of 4 in a channel passes and 5 is stale.
            stale += std::abs(qRed(a) - qRed(b)) > 4 || std::abs(qGreen(a) - qGreen(b)) > 4 ||
                     std::abs(qBlue(a) - qBlue(b)) > 4;
        }
    }
    EXPECT_EQ(stale, 0);
}

TEST_F(ChatMessageListTest, BubblesDrawEachKindOfMessage) {
    ChatMessageList list;
    list.resize(1000, 800);
    list.show();
    ChatMessage pending = listMessage(QStringLiteral("assistant"), QStringLiteral("__legacy_typing_label__"));
    pending.pending = true;
    ChatMessage plain = listMessage(QStringLiteral("assistant"), QStringLiteral("Plain answer text"));
    ChatMessage approve = listMessage(QStringLiteral("assistant"), QString(),
                                      ai_content_tests::blocksOf(R"([{"type":"actions","actions":[{"id":"a","title":"Approve","action":"approve_agent_action"}]}])"));
    // The order fixes the indexes used below: the user's text is 0, the plain answer 1, the
    // approval 2 and the pending answer 3.
    list.setMessages({listMessage(QStringLiteral("user"), QString::fromUtf8("مرحبا")), plain, approve, pending});
    list.setBusy(true);
    ai_content_tests::settle();
    EXPECT_TRUE(ai_content_tests::showsText(&list, QStringLiteral("Plain answer text")));
    EXPECT_TRUE(ai_content_tests::showsText(&list, QStringLiteral("ZELTO AI is preparing your answer...")));
    EXPECT_TRUE(ai_content_tests::showsText(&list, QStringLiteral("Zelto is thinking…")));
    auto* button = ai_content_tests::named<ZeltoLiquidButton>(&list, QStringLiteral("Approve"));
    ASSERT_NE(button, nullptr);
    // The list's busy flag governs the button, not the pending message: that message is still
    // there when setBusy(false) makes the same button usable again, at once and without a settle.
    EXPECT_FALSE(button->isUsable());
    list.setBusy(false);
    EXPECT_TRUE(button->isUsable());
    ChatBubble* user = list.bubbleOf(0);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->isUser());
    auto* text = user->findChild<AssistantTextView*>(QStringLiteral("chat-user-text"));
    ASSERT_NE(text, nullptr);
    // The direction comes from the Arabic text itself, since the interface language is English
    // here.
    EXPECT_EQ(text->layoutDirection(), Qt::RightToLeft);
    // The list is 1000 wide, above the 900 boundary, so the wider cap of 720 applies.
    EXPECT_LE(list.bubbleOf(1)->findChild<ChatBubbleShell*>()->width(), 720);
    QSignalSpy actions(&list, &ChatMessageList::actionTriggered);
    button->activate();
    EXPECT_EQ(actions.count(), 1);
}

// The user's text is laid as it stands, never as markup: its lines sit 1.35 × their size apart, a short
// question keeps to one line, and it is read and copied whole.
TEST_F(ChatMessageListTest, TheUserTextIsPlainWithItsOwnLineHeight) {
    ChatMessageList list;
    list.resize(1000, 800);
    list.show();
    const QString question = QStringLiteral("<b>Azure</b> & <i>Palm</i>\nSecond line\nThird line");
    list.setMessages({listMessage(QStringLiteral("user"), question),
                      listMessage(QStringLiteral("user"), QStringLiteral("Top developers"))});
    ai_content_tests::settle();
    auto* text = list.bubbleOf(0)->findChild<AssistantTextView*>(QStringLiteral("chat-user-text"));
    ASSERT_NE(text, nullptr);
    // Read as markup, the tags would vanish and the plain text would differ from the question.
    EXPECT_EQ(text->plainText(), question);
    EXPECT_EQ(text->accessibleName(), question);
    const QTextBlock first = text->document()->firstBlock();
    const int size = first.charFormat().font().pixelSize();
    // QFont reports a pixel size of -1 when the font was set in points, and the distance below
    // could not be worked out from that.
    ASSERT_GT(size, 0);
    QAbstractTextDocumentLayout* layout = text->document()->documentLayout();
    for (QTextBlock block = first; block.next().isValid(); block = block.next()) {
        const double apart = layout->blockBoundingRect(block.next()).top() - layout->blockBoundingRect(block).top();
        // Each line of the question is its own block, so tops of neighbouring blocks are compared.
        // At a size of 14, for instance, they would be 18.9 apart, give or take half a pixel.
        EXPECT_NEAR(apart, 1.35 * size, 0.5);
    }
    text->selectAll();
    // The line breaks must come back as plain newlines; QTextCursor::selectedText() would give
    // paragraph separators between blocks.
    EXPECT_EQ(text->selectedText(), question);
    auto* shortText = list.bubbleOf(1)->findChild<AssistantTextView*>(QStringLiteral("chat-user-text"));
    ASSERT_NE(shortText, nullptr);
    ASSERT_NE(shortText->document()->firstBlock().layout(), nullptr);
    // The space between the two words is a place to wrap, so a bubble measured slightly too narrow
    // would show up here as a second line.
    EXPECT_EQ(shortText->document()->firstBlock().layout()->lineCount(), 1);
}

// A conversation in English and Arabic, light and dark, written to ZELTO_TEST_PICTURES when it names a folder.
TEST_F(ChatMessageListTest, WritesPicturesWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // The frame owns the layout and the list, so they go when the frame does. The suffix names the
    // look: it chooses the language of the messages and keeps the file names apart.
    ai_content_tests::forEachLook([&](QWidget& frame, const QString& suffix) {
        const bool english = suffix.startsWith(QLatin1String("en"));
        auto* layout = new QVBoxLayout(&frame);
        auto* list = new ChatMessageList(&frame);
        layout->addWidget(list);
        ChatMessage answer = listMessage(QStringLiteral("assistant"), QString(), ai_content_tests::everyKind().mid(0, 5));
        answer.modelKey = QStringLiteral("auto");
        answer.mode = QStringLiteral("maps");
        ChatMessage pending = listMessage(QStringLiteral("assistant"), QStringLiteral("Looking at **JVC** launches"));
        pending.pending = true;
        // Unlike the other tests, this one passes the application's own copy function, so the
        // welcome follows the language of each look.
        list->setMessages({ChatMessageListState::welcome(ZeltoChatExperience::ai, false, false,
                                                         [](const QString& text) { return DesignContext::instance().copy(text); }),
                           listMessage(QStringLiteral("user"), english ? QStringLiteral("Show live off-plan projects in JVC.")
                                                                       : QString::fromUtf8("اعرض المشاريع في JVC")),
                           answer, listMessage(QStringLiteral("user"), english ? QStringLiteral("And the market?\nCompare JVC with Dubai Marina for yield and handover dates, then rank them by value.") : QString::fromUtf8("وماذا عن السوق؟\nقارن بين قرية جميرا الدائرية ودبي مارينا من حيث العائد ومواعيد التسليم ثم رتبها حسب القيمة.")), pending});
        frame.resize(1000, 1100);
        frame.show();
        ai_content_tests::settle(10);
        // The list opens at its end, so it is moved to the top for the picture to begin with the
        // welcome.
        list->verticalScrollBar()->setValue(0);
        ai_content_tests::settle(10);
        const QString name = QStringLiteral("ai-messages-%1.png").arg(suffix);
        // save() does not create folders and returns false when it cannot write, so a wrong path
        // fails the test with the file's name.
        EXPECT_TRUE(frame.grab().save(QDir(pictures).filePath(name))) << name.toStdString();
    });
}

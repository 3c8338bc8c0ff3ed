// The chat page's state against a fake service: the send path with its placeholder, the still-working
// notice at 13 s on the test clock, Retry after a failure, the answer's blocks and suggestion, modes and
// models, conversations, saved items, chips, actions, attachments, spoken turns and the draft.
#include "fake_chat_backend.h"

#include "screens/ai_chat/chat_page_state.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A row of the history list. Its messages are not part of it: a test that opens the conversation
// must also fill backend->details under the same id.
ChatConversation chatConversation(const QString& id, const QString& title, ChatMode mode = ChatMode::chat) {
    ChatConversation row;
    row.id = id;
    row.title = title;
    row.mode = mode;
    return row;
}

// A message as a stored conversation holds it, with plain text and no blocks.
ChatMessage storedChatMessage(const QString& role, const QString& text) {
    ChatMessage message;
    message.role = role;
    message.text = text;
    return message;
}

// Builds pages whose hooks write to the fields below and read their answers from them, so a test
// can change an answer between two calls. The hooks capture this, so a page must not outlive the
// fixture; pages are locals of the test bodies, which end first.
class ChatPageStateTest : public ::testing::Test {
protected:
    ChatPageStateTest() : override_(clock) {}

    // The page is started before it is returned. What it reads on starting, such as the backend's
    // lists or the rules, must therefore be set before this call.
    std::unique_ptr<ChatPageState> make(ChatPageState::Options options = {}) {
        ChatPageState::Hooks hooks;
        hooks.toast = [this](const QString& text) { toasts.append(text); };
        // The answer is copied when the question is asked, so confirmAnswer must be set before the
        // deletion begins.
        hooks.confirmDelete = [this](QString) { return answerWith(confirmAnswer); };
        hooks.openProject = [this](const QString& key, const QString&) { openedProjects.push_back(key); };
        hooks.openUrl = [this](const QUrl& url) {
            openedUrls.append(url);
            return true;
        };
        hooks.voiceLive = [this] { return voiceLive; };
        hooks.voiceConnecting = [this] { return voiceConnecting; };
        hooks.submitVoicePrompt = [this](const QString& text) {
            // Recorded before the answer is given, so the list holds refused texts as well as
            // accepted ones.
            offeredToVoice.append(text);
            return voiceAccepts;
        };
        hooks.stopVoice = [this] { return stopVoice(this); };
        // Both scroll hooks write to one list, which keeps their order as well as their number.
        hooks.scrollAnchorToTop = [this] { scrolls.append(QStringLiteral("anchor")); };
        hooks.scrollToEnd = [this] { scrolls.append(QStringLiteral("end")); };
        auto state = std::make_unique<ChatPageState>(std::move(options), backend, hooks, rules);
        state->start();
        return state;
    }

    static QCoro::Task<bool> answerWith(bool answer) { co_return answer; }
    // A stop takes `stopTakes` on the test clock (none: it ends at once).
    static QCoro::Task<void> stopVoice(ChatPageStateTest* self) {
        // Counted before the wait, so a test sees that a stop was asked for while it is still
        // running. voiceLive falls only once the stop has ended.
        ++self->voiceStops;
        if (self->stopTakes > 0ms) {
            // This waits on the overridden clock, so no real time passes and the stop ends when a
            // test advances the clock far enough.
            co_await clock_utils::delay(self->stopTakes);
        }
        self->voiceLive = false;
    }
    // Lets a released send resume (signals resume their awaiters through the event loop).
    static void pump() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Declared before override_, which takes it in the constructor: members are built in this
    // order and destroyed in reverse, so the clock exists for as long as the override does.
    ManualClock clock;
    ScopedClockOverride override_;
    // Shared with every page the test makes, so one fake can serve several pages in turn and still
    // be inspected after a page is gone.
    std::shared_ptr<FakeChatBackend> backend = std::make_shared<FakeChatBackend>();
    ChatPageState::AnswerRules rules;
    QStringList toasts;
    bool confirmAnswer = true;
    // On by default, so an agent page offers typed texts to the voice session instead of sending
    // them. Agent tests that want ordinary sends turn it off or have the session refuse.
    bool voiceLive = true;
    bool voiceConnecting = false;
    bool voiceAccepts = true;
    int voiceStops = 0;
    std::chrono::milliseconds stopTakes{0};
    QStringList offeredToVoice;
    QStringList scrolls;
    std::vector<QString> openedProjects;
    QList<QUrl> openedUrls;
};

TEST_F(ChatPageStateTest, ASendShowsThePlaceholderAtOnceTheStillWorkingNoticeAfter13sAndThenTheAnswer) {
    auto state = make();
    ASSERT_EQ(state->messages().size(), 1);  // the welcome
    EXPECT_TRUE(state->isEmptyConversation());
    // The fake keeps the reply back until release(), which leaves time to look at the waiting
    // page.
    backend->holdSends = true;
    state->setInput(QStringLiteral("  Best ROI in JVC?  "));
    state->sendComposer();
    // The welcome, the question and the placeholder. The question is stored without the spaces
    // typed around it.
    ASSERT_EQ(state->messages().size(), 3);
    EXPECT_TRUE(state->busy());
    EXPECT_EQ(state->input(), QString());
    EXPECT_EQ(state->messages().at(1).text, QStringLiteral("Best ROI in JVC?"));
    EXPECT_TRUE(state->messages().last().pending);
    EXPECT_EQ(state->messages().last().text, QStringLiteral("ZELTO AI is preparing your answer..."));

    // One second short of the notice. The next advance brings the total to 14 s, past the 13 s
    // mark.
    clock.advance(12s);
    EXPECT_EQ(state->messages().last().text, QStringLiteral("ZELTO AI is preparing your answer..."));
    clock.advance(2s);
    EXPECT_EQ(state->messages().last().text, QStringLiteral("Still working on the best answer..."));

    // A second send while busy is refused and keeps the composer's text.
    state->setInput(QStringLiteral("another"));
    state->sendComposer();
    // The refused send never reached the service.
    EXPECT_EQ(backend->sent.size(), 1u);
    EXPECT_EQ(state->input(), QStringLiteral("another"));

    // Releasing the reply is not enough by itself: the waiting send resumes through the event
    // loop, so the page must be pumped before it is looked at.
    backend->release();
    pump();
    EXPECT_FALSE(state->busy());
    // Still three: the answer takes the placeholder's position and is not added after it.
    ASSERT_EQ(state->messages().size(), 3);
    EXPECT_FALSE(state->messages().last().pending);
    EXPECT_EQ(state->messages().last().text, QStringLiteral("Answer"));
    EXPECT_EQ(state->sessionId(), QStringLiteral("s-1"));
    // The notice's timer must end with the send, or it could fire later and write over a finished
    // answer.
    EXPECT_EQ(clock.pendingTimers(), 0);
    // The request carried the conversation without the placeholder.
    const ChatSendRequest& request = backend->sent.front();
    EXPECT_EQ(request.options.modeKey, QStringLiteral("chat"));
    // The welcome and the question, two of the three messages on the page.
    EXPECT_EQ(request.options.recent.size(), 2);
    EXPECT_EQ(request.options.recent.last().text, QStringLiteral("Best ROI in JVC?"));
    // Chat mode sends no level; image mode does, as the modes test shows.
    EXPECT_FALSE(request.options.level.has_value());
}

TEST_F(ChatPageStateTest, AnAnswerWithin12sNeverShowsTheStillWorkingNotice) {
    auto state = make();
    backend->holdSends = true;
    // The task is kept in a variable while the reply is held. The clock then runs 12 s before the
    // answer and 5 s after it: 17 s in all, so a timer left running would have fired at 13 s and
    // replaced "Answer".
    QCoro::Task<void> sending = state->send(QStringLiteral("q"));
    clock.advance(12s);
    backend->release();
    pump();
    clock.advance(5s);
    EXPECT_EQ(state->messages().last().text, QStringLiteral("Answer"));
}

TEST_F(ChatPageStateTest, AHandScrollWhileWaitingStopsTheAutomaticScrollForThisSendOnly) {
    ConversationDetail detail;
    detail.id = QStringLiteral("c1");
    detail.mode = ChatMode::chat;
    detail.messages = {storedChatMessage(QStringLiteral("user"), QStringLiteral("What is escrow?"))};
    backend->details[QStringLiteral("c1")] = detail;
    auto state = make();
    // The rows run on one page, one after the other. The third repeats the first to show that the
    // hand scroll of the second is forgotten when its send ends.
    const struct {
        bool handScroll;
        QStringList scrolls;  // the question at once, then the answer's unless the user moved the list
    } cases[] = {
        {false, {QStringLiteral("anchor"), QStringLiteral("anchor")}},
        {true, {QStringLiteral("anchor")}},
        {false, {QStringLiteral("anchor"), QStringLiteral("anchor")}},
    };
    for (const auto& c : cases) {
        scrolls.clear();
        // Comes before the send, so it must not count against it: the first row still expects both
        // scrolls.
        state->userScrolledWhileBusy();  // not busy: ignored
        backend->holdSends = true;
        QCoro::Task<void> sending = state->send(QStringLiteral("q"));
        if (c.handScroll) {
            // By now the question's scroll has happened, so only the answer's can be held back and
            // one "anchor" remains.
            state->userScrolledWhileBusy();
        }
        backend->release();
        pump();
        EXPECT_EQ(scrolls, c.scrolls) << c.handScroll;
    }
    // An opened conversation shows its end.
    scrolls.clear();
    QCoro::Task<void> opening = state->openConversationById(QStringLiteral("c1"));
    pump();
    EXPECT_EQ(scrolls, QStringList{QStringLiteral("end")});
    // An approval's answer comes into view as a send's does.
    scrolls.clear();
    ActionButton approve;
    approve.action = QStringLiteral("approve_agent_action");
    approve.payload = boost::json::object{{"actionId", "a-1"}};
    state->onAction(approve);
    pump();
    // One entry, where a send without a hand scroll gives two.
    EXPECT_EQ(scrolls, QStringList{QStringLiteral("anchor")});
}

TEST_F(ChatPageStateTest, AFailedSendShowsTheErrorWithRetryKeepsTheConversationAndRetrySendsTheQuestionAgain) {
    auto state = make();
    (void)state->send(QStringLiteral("first"));
    // Taken after the first answer, to compare with once the second send has failed.
    const std::optional<QString> session = state->sessionId();
    // A queued reply serves one send, and with the queue empty the fake goes back to its usual
    // "Answer". That is why the retry below succeeds without further setup.
    backend->replies.emplace_back([](const ChatSendRequest&) -> ChatSendResult { throw std::runtime_error("Zelto Chat HTTP 500: {}"); });
    (void)state->send(QStringLiteral("second"));
    EXPECT_FALSE(state->busy());
    // The welcome, "first", its answer, "second" and the error notice, which puts the failed
    // question at index 3.
    ASSERT_EQ(state->messages().size(), 5);
    EXPECT_EQ(state->messages().at(3).text, QStringLiteral("second"));  // the question stays
    const ChatMessage& notice = state->messages().last();
    EXPECT_EQ(notice.text, QStringLiteral("Something went wrong."));
    // A text block and a block holding the Retry chip. The user reads fixed sentences; the
    // exception's own text appears in none of those checked here.
    ASSERT_EQ(notice.blocks.size(), 2);
    EXPECT_EQ(notice.blocks.at(0).text, QStringLiteral("I couldn't reach Zelto AI just now."));
    ASSERT_EQ(notice.blocks.at(1).items.size(), 1);
    EXPECT_EQ(notice.blocks.at(1).items.at(0).text, QStringLiteral("Retry"));
    EXPECT_EQ(state->sessionId(), session);
    EXPECT_EQ(clock.pendingTimers(), 0);

    // Pressing a chip hands its value to the page. For Retry this sends the failed question as a
    // new one, the third request, in the same session, so question and answer are again the last
    // two messages.
    state->onChip(notice.blocks.at(1).items.at(0).value);
    ASSERT_EQ(backend->sent.size(), 3u);
    EXPECT_EQ(backend->sent.back().text, QStringLiteral("second"));
    EXPECT_EQ(backend->sent.back().options.sessionId, session);
    EXPECT_EQ(state->messages().at(state->messages().size() - 2).text, QStringLiteral("second"));
    EXPECT_EQ(state->messages().last().text, QStringLiteral("Answer"));
}

TEST_F(ChatPageStateTest, BlankTextDoesNothingAndAttachmentsAloneAskToReviewThem) {
    auto state = make();
    state->setInput(QStringLiteral("   "));
    // Text that is blank once trimmed ends the send before anything changes: no request, no new
    // message, and the spaces stay in the composer.
    state->sendComposer();
    EXPECT_TRUE(backend->sent.empty());
    EXPECT_EQ(state->input(), QStringLiteral("   "));
    EXPECT_EQ(state->messages().size(), 1);
}

TEST_F(ChatPageStateTest, TheAnswerDropsServerMapsAndProjectListsAddsTheMapsContextAndKeepsTheSuggestion) {
    auto state = make();
    ChatBlock map;
    map.type = QStringLiteral("map");
    ChatBlock list;
    list.type = QStringLiteral("project_list");
    // Both blocks are captured by reference, which holds because the reply is used by the send
    // just below, while they still exist.
    backend->replies.emplace_back([&](const ChatSendRequest&) {
        ChatSendResult result;
        result.sessionId = QStringLiteral("s-9");
        result.blocks = {map, list};
        // A balance of zero is still a balance: it turns the credits on and shows 0, unlike a
        // reply that carries none.
        result.balance = 0;
        result.suggestedMode = QStringLiteral("maps");
        result.model = QStringLiteral("gpt");
        return result;
    });
    (void)state->send(QStringLiteral("projects in JVC"));
    const ChatMessage& answer = state->messages().last();
    // Both blocks are dropped by their type, which leaves an answer with no blocks and an empty
    // text.
    EXPECT_TRUE(answer.blocks.isEmpty());
    EXPECT_EQ(answer.text, QString());
    EXPECT_EQ(answer.modelKey, QStringLiteral("gpt"));
    // The answer keeps the mode it was asked in, not the one it suggests.
    EXPECT_EQ(answer.mode, QStringLiteral("chat"));
    EXPECT_TRUE(state->credits().enabled);
    EXPECT_EQ(state->credits().balance, 0);
    ASSERT_EQ(state->pendingSuggestion(), QStringLiteral("maps"));

    // Taking it switches the mode, reloads the models and asks again with the live context.
    ChatBlock snapshot = ChatBlock::textBlock(QStringLiteral("Market snapshot"));
    // What the live maps lookup returns: blocks shown after the answer's own, a context that goes
    // out with the request, and the projects that openProject may open by key.
    backend->maps.blocks = {snapshot};
    backend->maps.context = boost::json::object{{"projects", 3}};
    backend->maps.projects = {{QStringLiteral("12"), QStringLiteral("Binghatti Aurora")},
                              {QStringLiteral("DXB-20160"), QStringLiteral("Grove Point")},
                              {QStringLiteral("LI-0003"), QStringLiteral("Creek Vista")}};
    const int loads = backend->modelLoads;
    state->acceptSuggestion(QStringLiteral("maps"));
    EXPECT_EQ(state->modeKey(), QStringLiteral("maps"));
    EXPECT_EQ(backend->modelLoads, loads + 1);
    ASSERT_EQ(backend->sent.size(), 2u);
    // The question is repeated without being typed again. It is also the sole lookup, so the first
    // send, made in chat mode, did not ask the maps.
    EXPECT_EQ(backend->mapsQuestions, QStringList{QStringLiteral("projects in JVC")});
    EXPECT_TRUE(backend->sent.back().options.mapContext.has_value());
    EXPECT_EQ(state->messages().last().blocks.last().text, QStringLiteral("Market snapshot"));
    EXPECT_FALSE(state->pendingSuggestion().has_value());

    state->openProject(QStringLiteral("12"));
    state->openProject(QStringLiteral("13"));
    // Projects with text ids keep keys of their own: each opens itself, not the last of them.
    state->openProject(QStringLiteral("DXB-20160"));
    // Had the keys been turned into numbers, "DXB-20160" and "LI-0003" would both have become 0
    // and this call would have opened one of them. As texts they match nothing here, so the user
    // gets the toast.
    state->openProject(QStringLiteral("0"));
    EXPECT_EQ(openedProjects, (std::vector<QString>{QStringLiteral("12"), QStringLiteral("DXB-20160")}));
    EXPECT_EQ(toasts.last(), QStringLiteral("Open Zelto Maps to view this project."));

    // An "open_project" action takes a text key as well as a number (keys are texts): the text "12"
    // opens project 12, and a value that is no key says it could not open it.
    ActionButton open;
    open.action = QStringLiteral("open_project");
    open.payload = boost::json::object{{"projectId", "12"}};
    state->onAction(open);
    EXPECT_EQ(openedProjects.back(), QStringLiteral("12"));
    EXPECT_EQ(openedProjects.size(), 3u);
    // An array is neither a text nor a number, so there is no key to look up and the other toast
    // appears.
    open.payload = boost::json::object{{"projectId", boost::json::array{}}};
    state->onAction(open);
    EXPECT_EQ(toasts.last(), QStringLiteral("Could not open that project."));
    EXPECT_EQ(openedProjects.size(), 3u);
}

TEST_F(ChatPageStateTest, ASuggestionOfTheActiveModeOrADismissedOneIsNotOffered) {
    auto state = make();
    // Must be set before the next make, which hands the rules to its page. The rule answers "law"
    // whatever the question is, so a reply without a suggestion still leads to one.
    rules.suggestMode = [](const QString&, const QString&) { return QStringLiteral("law"); };
    auto suggesting = make();
    (void)suggesting->send(QStringLiteral("lawn size"));
    EXPECT_EQ(suggesting->pendingSuggestion(), QStringLiteral("law"));
    suggesting->dismissSuggestion();
    EXPECT_FALSE(suggesting->pendingSuggestion().has_value());
    // The service now names the active mode, while the rule still says "law", which was just
    // dismissed. Neither may come up.
    backend->replies.emplace_back([](const ChatSendRequest&) {
        ChatSendResult result;
        result.suggestedMode = QStringLiteral("chat");
        return result;
    });
    (void)suggesting->send(QStringLiteral("again"));
    EXPECT_FALSE(suggesting->pendingSuggestion().has_value());  // "chat" is the active mode
    // Taking a suggestion with no question only switches the mode.
    const std::size_t sends = backend->sent.size();
    // This page has sent nothing yet, so there is no question to ask again.
    state->acceptSuggestion(QStringLiteral("law"));
    EXPECT_EQ(state->modeKey(), QStringLiteral("law"));
    EXPECT_EQ(backend->sent.size(), sends);
}

TEST_F(ChatPageStateTest, ModesAndModelsFollowTheServiceLists) {
    ZeltoAiDraft draft;
    draft.mode = QStringLiteral("gone");
    draft.model = QStringLiteral("old-model");
    ChatPageState::Options options;
    options.aiDraft = &draft;
    // A list that failed to load says nothing about which keys exist, so the saved mode and model
    // must survive it.
    backend->failLists = true;
    auto kept = make(options);
    EXPECT_EQ(kept->modeKey(), QStringLiteral("gone"));  // no server modes yet: kept
    EXPECT_EQ(kept->modelKey(), QStringLiteral("old-model"));  // a failed load keeps it
    // Without the service's list the page has three modes of its own. "gone" is not among them, so
    // currentMode gives chat while modeKey still holds the saved key.
    EXPECT_EQ(kept->effectiveModes().size(), 3);
    EXPECT_EQ(kept->currentMode().key, QStringLiteral("chat"));

    backend->failLists = false;
    ChatModeOption law;
    law.key = QStringLiteral("law");
    law.title = QStringLiteral("Law");
    ChatModeOption image;
    image.key = QStringLiteral("image");
    image.title = QStringLiteral("Image");
    backend->modeList = {law, image};
    AiModelOption model;
    model.key = QStringLiteral("gpt");
    model.label = QStringLiteral("GPT");
    backend->modelList = {model};
    auto state = make(options);
    // Once the lists have loaded, a key they lack is replaced: "gone" by the first mode offered,
    // and "old-model" by "auto".
    EXPECT_EQ(state->modeKey(), QStringLiteral("law"));
    EXPECT_EQ(state->modelKey(), QStringLiteral("auto"));
    EXPECT_EQ(state->modelLabel(QStringLiteral("gpt")), QStringLiteral("GPT"));
    // An unknown model is shown by its key, so a label is never empty for it.
    EXPECT_EQ(state->modelLabel(QStringLiteral("other")), QStringLiteral("other"));
    // Choosing the active mode, or one that is not offered, must not load the models again; a real
    // change loads them once.
    const int loads = backend->modelLoads;
    state->chooseMode(QStringLiteral("law"));
    state->chooseMode(QStringLiteral("maps"));  // not offered
    EXPECT_EQ(backend->modelLoads, loads);
    state->chooseMode(QStringLiteral("image"));
    EXPECT_EQ(backend->modelLoads, loads + 1);
    (void)state->send(QStringLiteral("a poster"));
    // Image mode adds a level and an image type to the request, although the test chose neither.
    EXPECT_EQ(backend->sent.back().options.level, QStringLiteral("high"));
    EXPECT_EQ(backend->sent.back().options.imageType, QStringLiteral("auto"));
}

TEST_F(ChatPageStateTest, TheDraftRestoresTheConversationAndGetsItBackWithoutThePendingMessage) {
    // The options hold a plain pointer to the draft, so it is declared outside the block and
    // outlives the first page.
    ZeltoAiDraft draft;
    ChatPageState::Options options;
    options.aiDraft = &draft;
    {
        auto state = make(options);
        (void)state->send(QStringLiteral("first"));
        state->setInput(QStringLiteral("half typed"));
        state->setModel(QStringLiteral("gpt"));
        // The page is destroyed at the end of this block while the second reply is still held, so
        // its placeholder is pending at that moment.
        backend->holdSends = true;
        (void)state->send(QStringLiteral("still waiting"));
    }
    EXPECT_EQ(draft.prompt, QString());  // the second send cleared the composer
    EXPECT_EQ(draft.sessionId, QStringLiteral("s-1"));
    // The welcome, "first", its answer and "still waiting". The placeholder is left out, since no
    // reply would ever replace it on a reopened page.
    ASSERT_EQ(draft.messages.size(), 4);
    EXPECT_FALSE(draft.messages.last().pending);
    EXPECT_EQ(draft.model, QStringLiteral("gpt"));
    backend->holdSends = false;
    // Written by hand, because the send above left the prompt empty and an empty composer would
    // prove nothing.
    draft.prompt = QStringLiteral("kept text");
    auto reopened = make(options);
    EXPECT_EQ(reopened->messages().size(), 4);
    EXPECT_EQ(reopened->input(), QStringLiteral("kept text"));
    EXPECT_EQ(reopened->sessionId(), QStringLiteral("s-1"));
}

TEST_F(ChatPageStateTest, AnInsightDraftIsNamedAndSentUntilANewOrAnOpenedConversationLeavesIt) {
    // With a live session the agent's questions would be offered to the voice and no request would
    // be there to check.
    voiceLive = false;
    ConversationDetail detail;
    detail.id = QStringLiteral("c1");
    backend->details[QStringLiteral("c1")] = detail;
    // Gives a new draft each time, because leaving an insight empties the draft that a page was
    // given.
    const auto draftFor = [](std::optional<QString> label) {
        auto draft = std::make_shared<ZeltoAgentDraft>();
        draft->insightId = QStringLiteral("ins-1");
        draft->insightLabel = std::move(label);
        return draft;
    };
    ChatPageState::Options options;
    options.experience = ZeltoChatExperience::agent;
    options.agentDraft = draftFor(QStringLiteral("Marina Gate 2 · Dubai Marina"));
    auto state = make(options);
    // The argument picks the language, English for false and Arabic for true; the label is the
    // same in both.
    EXPECT_EQ(state->insightLine(false), QStringLiteral("Discussing · Marina Gate 2 · Dubai Marina"));
    EXPECT_EQ(state->insightLine(true), QStringLiteral("نناقش · Marina Gate 2 · Dubai Marina"));
    // Gives an empty text when there is no message or block, so a failure shows as a wrong text
    // instead of a read from an empty list.
    const auto welcomeText = [](const ChatPageState& shown) {
        return shown.messages().isEmpty() || shown.messages().first().blocks.isEmpty()
                   ? QString()
                   : shown.messages().first().blocks.first().text.value_or(QString());
    };
    EXPECT_EQ(welcomeText(*state), QStringLiteral("Discuss this insight’s risks, alternatives and costs. I’ll explain the "
                                                  "limits of the available evidence."));
    (void)state->send(QStringLiteral("Is it a good buy?"));
    ASSERT_FALSE(backend->sent.empty());
    EXPECT_EQ(backend->sent.back().insightId, QStringLiteral("ins-1"));

    state->newChat();
    EXPECT_EQ(state->insightLine(false), std::nullopt);
    EXPECT_EQ(welcomeText(*state), QStringLiteral("Ask about your work or try a suggestion above. Changes need your approval."))
        << "a new conversation has left the insight";
    // The page's options are a copy but point to this same draft, so what the page clears can be
    // seen here.
    EXPECT_EQ(options.agentDraft->insightId, std::nullopt) << "the draft leaves it too";
    EXPECT_EQ(options.agentDraft->insightLabel, std::nullopt);
    (void)state->send(QStringLiteral("Something else"));
    EXPECT_EQ(backend->sent.back().insightId, std::nullopt);

    // Without a label the line still names the discussion; opening a conversation leaves the insight.
    options.agentDraft = draftFor(std::nullopt);
    auto unlabelled = make(options);
    // The insight's id alone is enough for the line; the missing label leaves its place empty.
    EXPECT_EQ(unlabelled->insightLine(false), QStringLiteral("Discussing · "));
    (void)unlabelled->openConversationById(QStringLiteral("c1"));
    EXPECT_EQ(unlabelled->sessionId(), QStringLiteral("c1"));
    EXPECT_EQ(unlabelled->insightId(), std::nullopt);

    // The AI experience has no insight line.
    EXPECT_EQ(make()->insightLine(false), std::nullopt);
}

TEST_F(ChatPageStateTest, ConversationsOpenDeleteAndSave) {
    backend->conversations = {chatConversation(QStringLiteral("c1"), QStringLiteral("Villa yields")),
                              chatConversation(QStringLiteral("c2"), QStringLiteral("RERA rules"), ChatMode::law)};
    // Only c2 has stored details, so opening any other id fails.
    ConversationDetail detail;
    detail.id = QStringLiteral("c2");
    detail.mode = ChatMode::law;
    detail.messages = {storedChatMessage(QStringLiteral("user"), QStringLiteral("What is escrow?")), storedChatMessage(QStringLiteral("assistant"), QStringLiteral("A trust account."))};
    backend->details[QStringLiteral("c2")] = detail;
    auto state = make();
    ASSERT_EQ(state->conversations().size(), 2);

    // Search ignores case; closing search brings every row back.
    state->toggleHistorySearch();
    state->setHistoryQuery(QStringLiteral("VILLA"));
    ASSERT_EQ(state->shownConversations().size(), 1);
    state->setHistoryQuery(QStringLiteral("nothing"));
    EXPECT_TRUE(state->shownConversations().isEmpty());
    state->toggleHistorySearch();
    EXPECT_EQ(state->shownConversations().size(), 2);

    QCoro::Task<void> saveFirst = state->saveConversation();
    // A page with just the welcome has no conversation to save. The single saved call counted
    // further down confirms that this attempt never reached the service.
    EXPECT_EQ(toasts.last(), QStringLiteral("Send a message first."));

    const int loads = backend->modelLoads;
    (void)state->openConversationById(QStringLiteral("c2"));
    EXPECT_EQ(state->sessionId(), QStringLiteral("c2"));
    EXPECT_EQ(state->modeKey(), QStringLiteral("law"));
    // The conversation brings its own mode, law in place of chat, and a change of mode loads the
    // models once.
    EXPECT_EQ(backend->modelLoads, loads + 1);
    EXPECT_EQ(state->messages().size(), 2);
    (void)state->openConversationById(QStringLiteral("missing"));
    // A failed opening leaves the conversation that was open in place and frees the page again.
    EXPECT_EQ(state->sessionId(), QStringLiteral("c2"));
    EXPECT_FALSE(state->busy());

    (void)state->saveConversation();
    ASSERT_EQ(backend->savedCalls.size(), 1u);
    // Saved under the first question, not under the list's title "RERA rules".
    EXPECT_EQ(backend->savedCalls.front(), std::make_pair(QStringLiteral("c2"), QStringLiteral("What is escrow?")));
    EXPECT_EQ(toasts.last(), QStringLiteral("Conversation saved"));
    backend->saveAnswer = false;
    (void)state->saveConversation();
    EXPECT_EQ(toasts.last(), QStringLiteral("Could not save"));

    // A failed deletion keeps the row and shows nothing; a confirmed one of the open conversation starts anew.
    backend->failDeletes = true;
    // Earlier steps have already shown toasts, so the silence of a failed deletion is checked by
    // count.
    const qsizetype toastsBefore = toasts.size();
    (void)state->confirmDeleteConversation(state->conversations().at(1));
    EXPECT_EQ(state->conversations().size(), 2);
    EXPECT_EQ(toasts.size(), toastsBefore);
    backend->failDeletes = false;
    confirmAnswer = false;
    (void)state->confirmDeleteConversation(state->conversations().at(1));
    // Empty after both attempts: the failed deletion was not recorded, and the declined one did
    // not go through.
    EXPECT_TRUE(backend->deletedConversations.isEmpty());
    confirmAnswer = true;
    (void)state->confirmDeleteConversation(state->conversations().at(1));
    EXPECT_EQ(backend->deletedConversations, QStringList{QStringLiteral("c2")});
    EXPECT_EQ(state->conversations().size(), 1);
    // The deleted conversation was the open one, so its session must go too, or the next question
    // would be sent to it.
    EXPECT_FALSE(state->sessionId().has_value());
    EXPECT_EQ(state->messages().size(), 1);  // the welcome
    EXPECT_EQ(state->modeKey(), QStringLiteral("law"));  // a new chat keeps the mode
}

TEST_F(ChatPageStateTest, SavedItemsOpenAndARemovalTheServiceRefusesKeepsTheRow) {
    SavedItem chat;
    chat.id = 7;
    chat.type = QStringLiteral("conversation");
    chat.refId = QStringLiteral("c1");
    chat.title = QStringLiteral("Villa yields");
    // Has neither a title nor a reference, so opening it gives just the toast.
    SavedItem other;
    other.id = 8;
    other.type = QStringLiteral("project");
    backend->saved = {chat, other};
    ConversationDetail detail;
    detail.id = QStringLiteral("c1");
    detail.messages = {storedChatMessage(QStringLiteral("user"), QStringLiteral("Villa yields?"))};
    backend->details[QStringLiteral("c1")] = detail;
    auto state = make();
    (void)state->openSaved();
    EXPECT_TRUE(state->showingSaved());
    EXPECT_FALSE(state->savedLoading());
    ASSERT_EQ(state->savedItems().size(), 2);

    state->openSavedItem(other);
    EXPECT_EQ(toasts.last(), QStringLiteral("Saved item"));
    backend->failDeletes = true;
    (void)state->removeSaved(other);
    // The row goes once the service has agreed, so a refusal leaves the list as it was.
    EXPECT_EQ(state->savedItems().size(), 2);
    EXPECT_EQ(toasts.last(), QStringLiteral("Could not remove this saved item. Please try again."));
    backend->failDeletes = false;
    (void)state->removeSaved(other);
    EXPECT_EQ(state->savedItems().size(), 1);

    // A failed reload keeps the list and ends the loading.
    backend->failLists = true;
    (void)state->openSaved();
    EXPECT_EQ(state->savedItems().size(), 1);
    EXPECT_FALSE(state->savedLoading());

    state->openSavedItem(chat);
    // The conversation is found by the item's refId, not by its own id 7, and opening it leaves
    // the saved list.
    EXPECT_EQ(state->sessionId(), QStringLiteral("c1"));
    EXPECT_FALSE(state->showingSaved());
}

TEST_F(ChatPageStateTest, ActionButtonsFollowTheirKind) {
    auto state = make();
    const auto button = [](const char* action, boost::json::object payload, const char* title = "") {
        ActionButton b;
        b.action = QString::fromUtf8(action);
        b.payload = std::move(payload);
        b.title = QString::fromUtf8(title);
        return b;
    };
    // Two different toasts are told apart here. 12.5 and a blank text are no keys at all, while 12
    // is a proper key of a project this page has not been given.
    state->onAction(button("open_project", {{"projectId", 12.5}}));
    EXPECT_EQ(toasts.last(), QStringLiteral("Could not open that project."));
    state->onAction(button("open_project", {{"projectId", " "}}));
    EXPECT_EQ(toasts.last(), QStringLiteral("Could not open that project."));
    state->onAction(button("open_project", {{"projectId", 12}}));
    EXPECT_EQ(toasts.last(), QStringLiteral("Open Zelto Maps to view this project."));
    // The toast expected next has the same text as the last one, so without clearing, the old one
    // could satisfy the check.
    toasts.clear();
    state->onAction(button("open_project", {{"projectId", "DXB-20160"}}));
    EXPECT_EQ(toasts.last(), QStringLiteral("Open Zelto Maps to view this project.")) << "a text id is a key too";
    // Each row breaks one condition: a mail scheme, plain http, a local file, and https with a
    // user name and password in it. All must end in the toast and never reach the openUrl hook.
    for (const char* refused : {"mailto:a@b.c", "http://zelto.example/p", "file:///etc/passwd", "https://user:pw@zelto.example/"}) {
        toasts.clear();
        state->onAction(button("open_url", {{"url", refused}}));
        ASSERT_FALSE(toasts.isEmpty()) << refused;
        EXPECT_EQ(toasts.last(), QStringLiteral("That link is not valid.")) << refused;
    }
    EXPECT_TRUE(openedUrls.isEmpty());
    state->onAction(button("open_url", {{"url", "https://zelto.example/p"}}));
    EXPECT_EQ(openedUrls.size(), 1);
    // An action the page does not know falls back to its "value": a blank one gives a toast and
    // any other text is sent as a question.
    state->onAction(button("other", {{"value", "  "}}));
    EXPECT_EQ(toasts.last(), QStringLiteral("This action is not available yet."));
    state->onAction(button("other", {{"value", "Tell me more"}}));
    EXPECT_EQ(backend->sent.back().text, QStringLiteral("Tell me more"));
    state->onAction(button("open_agent_module", {}));
    EXPECT_FALSE(state->busy());
    // The id is a number here and a text in the scroll test; an approval accepts both. The answer
    // is marked with the active mode.
    state->onAction(button("approve_agent_action", {{"actionId", 5}}));
    EXPECT_EQ(state->messages().last().text, QStringLiteral("Approved"));
    EXPECT_EQ(state->messages().last().mode, QStringLiteral("chat"));
    state->onAction(button("reject_agent_action", {{"actionId", "5"}}));
    EXPECT_EQ(toasts.last(), QStringLiteral("That action could not be updated. Please try again."));
    EXPECT_FALSE(state->busy());
}

TEST_F(ChatPageStateTest, AttachmentsStopAtTwelveRefuseLargeFilesAndKeepWhatWasUploadedBeforeAFailure) {
    ChatPageState::Options options;
    options.experience = ZeltoChatExperience::agent;
    auto state = make(options);
    std::vector<chat_composer::PickedFile> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back({QStringLiteral("f%1.pdf").arg(i), QByteArray(10, 'x')});
    }
    (void)state->addAttachments(files);
    EXPECT_EQ(state->attachments().size(), 10);
    std::vector<chat_composer::PickedFile> more{{QStringLiteral("big.pdf"), QByteArray(chat_composer::kMaxFileBytes + 1, 'x')},
                                                {QStringLiteral("exact.pdf"), QByteArray(chat_composer::kMaxFileBytes, 'x')},
                                                {QStringLiteral("thirteenth.pdf"), QByteArray(1, 'x')}};
    (void)state->addAttachments(more);
    // Ten attached leaves two steps for three files. big.pdf uses one of them although it is
    // refused, exact.pdf takes the other, and thirteenth.pdf gets none, so 11 are attached and not
    // 12.
    EXPECT_EQ(state->attachments().size(), 11);
    EXPECT_EQ(state->attachments().last().name, QStringLiteral("exact.pdf"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("big.pdf is larger than 12 MB.")));
    EXPECT_FALSE(backend->uploads.contains(QStringLiteral("thirteenth.pdf")));

    // The agent's send button sends with attachments only, and an answer consumes them.
    (void)state->send(QString());
    EXPECT_EQ(backend->sent.back().text, QStringLiteral("Please review the attached files."));
    EXPECT_EQ(backend->sent.back().options.attachmentIds.size(), 11);
    EXPECT_TRUE(backend->sent.back().options.useAgent);
    EXPECT_TRUE(state->attachments().isEmpty());

    // Counted from the uploads already made, because the fake's count runs on across picks.
    backend->failUploadAt = static_cast<int>(backend->uploads.size()) + 1;
    (void)state->addAttachments({{QStringLiteral("a.pdf"), QByteArray(1, 'x')}, {QStringLiteral("b.pdf"), QByteArray(1, 'x')},
                                 {QStringLiteral("c.pdf"), QByteArray(1, 'x')}, {QStringLiteral("d.pdf"), std::nullopt}});
    EXPECT_EQ(state->attachments().size(), 1);
    // The last toast is about the upload and not "Could not read d.pdf.", although that file has
    // no bytes.
    EXPECT_EQ(toasts.last(), QStringLiteral("One or more files could not be uploaded."));
    EXPECT_FALSE(state->uploading());
    backend->failDeletes = true;
    (void)state->removeAttachment(state->attachments().front());
    // As with saved items, a deletion the service refuses keeps the attachment.
    EXPECT_EQ(state->attachments().size(), 1);
}

TEST_F(ChatPageStateTest, ASpokenTurnIsAnsweredWithTheAnswerCutForSpeech) {
    auto state = make();
    backend->replies.emplace_back([](const ChatSendRequest&) {
        ChatSendResult result;
        // 3000 letters are more than is read aloud: the first 2200 are spoken and a sentence
        // pointing to the screen is added.
        result.blocks = {ChatBlock::textBlock(QString(3000, QLatin1Char('a')))};
        return result;
    });
    QString spoken;
    // The lambda captures nothing and takes pointers, because captures would live in the lambda
    // and not in the coroutine. The result is written when the task ends, so presetting spoken to
    // "x" shows whether it has.
    auto answering = [](ChatPageState* s, QString* out) -> QCoro::Task<void> { *out = co_await s->answerVoice(QStringLiteral("q")); };
    (void)answering(state.get(), &spoken);
    EXPECT_EQ(spoken, QString(2200, QLatin1Char('a')) + QStringLiteral(" Read the full answer on screen."));
    voiceLive = false;
    spoken = QStringLiteral("x");
    (void)answering(state.get(), &spoken);
    // Without a live session the turn ends at once with an empty text, which has replaced the "x".
    EXPECT_EQ(spoken, QString());

    // A turn that arrives while a reply runs waits; after 90 s it is told to wait.
    voiceLive = true;
    backend->holdSends = true;
    (void)state->send(QStringLiteral("long"));
    spoken = QStringLiteral("x");
    (void)answering(state.get(), &spoken);
    // Waiting is measured in whole seconds and must exceed 90: 90.9 s counts as 90 and goes on
    // waiting, while 91.2 s after the next advance counts as 91 and gives up.
    clock.advance(90'900ms);
    EXPECT_EQ(spoken, QStringLiteral("x")) << "90 whole seconds are not more than 90";
    clock.advance(300ms);
    EXPECT_EQ(spoken, QStringLiteral("Please wait for the current answers, then ask again."));
    // Lets the held send finish while the page and the fixture still exist.
    backend->release();
    pump();
}

TEST_F(ChatPageStateTest, AModeChangeANewChatAndOpeningAConversationEndTheVoiceSession) {
    ConversationDetail detail;
    detail.id = QStringLiteral("c1");
    detail.messages = {storedChatMessage(QStringLiteral("user"), QStringLiteral("Hi"))};
    backend->details[QStringLiteral("c1")] = detail;
    // Stops now last a second, which makes it visible which steps wait for them and which do not.
    stopTakes = 1s;
    auto state = make();

    // A mode change and a new chat stop the session without waiting for it.
    state->setActiveModeKey(QStringLiteral("law"));
    EXPECT_EQ(voiceStops, 1);
    EXPECT_EQ(state->modeKey(), QStringLiteral("law"));
    state->setActiveModeKey(QStringLiteral("law"));  // the same mode changes nothing
    EXPECT_EQ(voiceStops, 1);
    state->newChat();
    // The clock has not moved, so the first stop is still running when the second is asked for.
    EXPECT_EQ(voiceStops, 2);

    // Opening a conversation waits until the session has stopped before it loads.
    voiceLive = true;
    (void)state->openConversationById(QStringLiteral("c1"));
    EXPECT_EQ(voiceStops, 3);
    // The stop has been asked for but has not ended, so nothing is loaded yet, and this wait does
    // not mark the page as busy.
    EXPECT_FALSE(state->sessionId().has_value());
    EXPECT_FALSE(state->busy());
    clock.advance(1s);
    pump();
    EXPECT_FALSE(voiceLive);
    EXPECT_EQ(state->sessionId(), QStringLiteral("c1"));

    // The page going away while the session stops opens nothing.
    (void)state->openConversationById(QStringLiteral("c1"));
    state.reset();
    // Runs the remaining timers and events with the page gone. No expectation follows: the test
    // passes if nothing touches the destroyed page and crashes.
    clock.advance(1s);
    pump();
}

TEST_F(ChatPageStateTest, TypedAgentTextsGoToALiveVoiceSession) {
    ChatPageState::Options options;
    options.experience = ZeltoChatExperience::agent;
    auto state = make(std::move(options));
    // Later counts are relative to this one, so they do not depend on what an agent page shows at
    // first.
    const qsizetype shown = state->messages().size();

    // Live: offered to the session; a refused text is sent as an ordinary message.
    (void)state->send(QStringLiteral("List my leads"));
    EXPECT_EQ(offeredToVoice, QStringList{QStringLiteral("List my leads")});
    // A text the session accepts adds no message here.
    EXPECT_EQ(state->messages().size(), shown);
    voiceAccepts = false;
    (void)state->send(QStringLiteral("Refused"));
    EXPECT_EQ(offeredToVoice.size(), 2);
    // A refused text takes the usual path, which adds the question and its answer.
    EXPECT_EQ(state->messages().size(), shown + 2);
    EXPECT_EQ(state->messages().at(shown).text, QStringLiteral("Refused"));
    voiceAccepts = true;

    // Spoken turns are never offered back to the session.
    offeredToVoice.clear();
    (void)state->send(QStringLiteral("spoken"), true);
    EXPECT_TRUE(offeredToVoice.isEmpty());

    // Connecting: four texts wait, a fifth is dropped; once listening they go to the session in order.
    voiceConnecting = true;
    for (int i = 1; i <= 5; ++i) {
        (void)state->send(QStringLiteral("t%1").arg(i));
    }
    // t5 is lost: it appears neither here nor among the texts handed over below.
    EXPECT_EQ(state->pendingVoiceTexts().size(), 4);
    state->voiceChanged();  // still connecting: they keep waiting
    EXPECT_EQ(state->pendingVoiceTexts().size(), 4);
    // Live and no longer connecting means listening. The page learns of it through voiceChanged,
    // so the fields must be set before that call.
    voiceConnecting = false;
    state->voiceChanged();
    EXPECT_EQ(offeredToVoice, (QStringList{QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4")}));
    EXPECT_TRUE(state->pendingVoiceTexts().isEmpty());

    // A session that fails while connecting: the waiting texts are sent as messages, one after the other.
    const qsizetype before = state->messages().size();
    voiceConnecting = true;
    (void)state->send(QStringLiteral("a"));
    (void)state->send(QStringLiteral("b"));
    voiceConnecting = false;
    voiceLive = false;
    state->voiceChanged();
    pump();
    // Two questions and two answers, with "a" at before and "b" two places on. Sent together, "b"
    // would have met a busy page and been refused, so each must wait for the answer before it.
    ASSERT_EQ(state->messages().size(), before + 4);
    EXPECT_EQ(state->messages().at(before).text, QStringLiteral("a"));
    EXPECT_EQ(state->messages().at(before + 2).text, QStringLiteral("b"));
}

TEST_F(ChatPageStateTest, TheAiExperienceSendsTypedTextsDuringVoice) {
    // The default options give the AI experience, and voiceLive is already on, so the session is
    // live but is offered nothing.
    auto state = make();
    const qsizetype shown = state->messages().size();
    (void)state->send(QStringLiteral("Hello"));
    EXPECT_TRUE(offeredToVoice.isEmpty());
    EXPECT_EQ(state->messages().size(), shown + 2);
}

}  // namespace

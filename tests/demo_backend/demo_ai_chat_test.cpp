// zelto_demo_backend's AI service read as the app reads it: scripted answers with every block kind,
// the agent's JSON-in-text answers (one cut off), conversations with the seeded 5,000 messages, saved
// items, attachments and approvals (voice: demo_voice_test.cpp).
#include "demo_backend_process.h"

#include "models/ai_chat/agent_response_blocks.h"
#include "models/ai_chat/chat_json_values.h"
#include "models/ai_chat/chat_records.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "utils/json_read.h"

#include <QSet>

using namespace demo_backend_tests;

namespace {

// Talks to the demo chat service through the app's own request builders and readers, so an answer
// counts only in the form the app would read. askAi posts to the chat path in a given mode, with
// map context if there is any, and returns blocks, session id, balance and suggested mode; the
// agent questions go to a different path and need agentResponseBlocks as an extra step. Ids and
// links from one answer feed the next call: the session id names the conversation to delete, the
// action id the approval and the image URL the download.
ChatSendResult askAi(DemoBackendProcess& backend, const QString& token, const QString& message, const QString& modeKey,
                     std::optional<boost::json::object> mapContext = std::nullopt) {
    ChatSendOptions options;
    options.modeKey = modeKey;
    options.mapContext = std::move(mapContext);
    const Answer answer = backend.post(QStringLiteral("zelto-chat/chat"),
                                       zelto_chat_wire::aiBody(message, ChatModeX::fromApi(modeKey), options), token);
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    return zelto_chat_wire::readSendReply(answer.body, std::nullopt);
}

TEST(DemoBackendAiChat, ScriptedAnswersCarryEveryBlockKindAndSuggestModes) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto-chat/credits")).status, 401);

    const ChatSendResult showcase = askAi(backend, agent, QStringLiteral("Show me every block"), QStringLiteral("chat"));
    QSet<QString> kinds;
    for (const ChatBlock& block : showcase.blocks) {
        kinds.insert(block.type);
    }
    // Compared as sets: order and repeats do not matter, but a missing kind fails and so does an
    // extra one.
    EXPECT_EQ(kinds, (QSet<QString>{"text", "divider", "chips", "actions", "project_list", "map", "analytics", "image",
                                    "sources", "comparison_table", "flip_analysis", "callout"}));
    EXPECT_FALSE(showcase.sessionId.isEmpty());
    // Must stop here if absent: the balance is dereferenced further down.
    ASSERT_TRUE(showcase.balance);

    const ChatSendResult launches = askAi(backend, agent, QStringLiteral("New launches off-plan?"), QStringLiteral("chat"));
    EXPECT_EQ(launches.suggestedMode, QStringLiteral("maps"));
    // Chat mode drops the service's project cards and maps: the launches must be in the text itself.
    ASSERT_EQ(launches.blocks.size(), 2);
    for (const ChatBlock& block : launches.blocks) {
        EXPECT_EQ(block.type, QStringLiteral("text"));
    }
    ASSERT_TRUE(launches.blocks[1].text);
    EXPECT_TRUE(launches.blocks[1].text->contains(QStringLiteral("**Marina Vista Tower** (Emaar Properties), Dubai Marina")));
    // One answer costs one credit; the sum holds only because no other question is asked between
    // the two.
    EXPECT_EQ(launches.balance, *showcase.balance - 1);
    // The suggestion follows the question, not the mode it was sent in: this one and the launches
    // question both go out as chat.
    EXPECT_EQ(askAi(backend, agent, QStringLiteral("Is my tenancy contract legal?"), QStringLiteral("chat")).suggestedMode,
              QStringLiteral("law"));
    EXPECT_TRUE(askAi(backend, agent, QStringLiteral("Give me the client file"), QStringLiteral("chat"))
                    .blocks.back().text->contains(QStringLiteral("card_number")));

    // Map data sent along with the question. The price 1850000 has to come back as 1.85M beside
    // the name given here, which shows that the answer is built from this context.
    const boost::json::object context{{"source", "zelto_maps_live"},
                                      {"projects", boost::json::array{boost::json::object{{"id", 1}, {"name", "Marina Vista"},
                                                                                          {"minPrice", 1850000}}}}};
    EXPECT_TRUE(askAi(backend, agent, QStringLiteral("Marina launches"), QStringLiteral("maps"), context)
                    .blocks.front().text->contains(QStringLiteral("Marina Vista** from AED 1.85M")));

    const ChatSendResult image = askAi(backend, agent, QStringLiteral("A villa at sunset"), QStringLiteral("image"));
    ASSERT_EQ(image.blocks.size(), 2);
    ASSERT_TRUE(image.blocks[1].url);
    // Only the path of the link is used, because call takes a path on the running back end.
    const QUrl url(*image.blocks[1].url);
    // Fetched without a token, so an image link has to work on its own.
    const Answer png = backend.call("GET", url.path());
    EXPECT_EQ(png.status, 200);
    // A PNG file begins with these four bytes. The escape ends at 89 because P is no hex digit.
    EXPECT_TRUE(png.body.startsWith("\x89PNG"));
}

TEST(DemoBackendAiChat, ConversationsSavedItemsAndTheLongConversation) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Sending first creates a conversation newer than the seeded ones, which the order check below
    // relies on.
    const ChatSendResult sent = askAi(backend, agent, QStringLiteral("Dubai Marina prices"), QStringLiteral("chat"));

    const boost::json::object list = backend.call("GET", QStringLiteral("zelto-chat/conversations?scope=ai"), {}, agent).object();
    const QList<ChatConversation> rows = chat_json::records<ChatConversation>(list, "conversations");
    ASSERT_GE(rows.size(), 7);
    EXPECT_EQ(rows.front().id, sent.sessionId) << "latest first";
    const auto longRow = std::find_if(rows.begin(), rows.end(), [](const ChatConversation& row) { return row.id == "ai-seed-long"; });
    ASSERT_NE(longRow, rows.end());

    const Answer detail = backend.call("GET", QStringLiteral("zelto-chat/conversations/ai-seed-long"), {}, agent);
    const ConversationDetail conversation = ConversationDetail::fromJson(detail.object(), QStringLiteral("ai-seed-long"));
    EXPECT_EQ(conversation.messages.size(), 5000);
    // The last message is looked at for content, as a count alone would pass with messages whose
    // blocks could not be read.
    EXPECT_FALSE(conversation.messages.back().blocks.isEmpty());

    EXPECT_EQ(backend.call("DELETE", QStringLiteral("zelto-chat/conversations/") + sent.sessionId, {}, agent).status, 200);
    // The second delete finds nothing, which proves the first one really removed it.
    EXPECT_EQ(backend.call("DELETE", QStringLiteral("zelto-chat/conversations/") + sent.sessionId, {}, agent).status, 404);

    const Answer saved = backend.post(QStringLiteral("zelto-chat/saved"),
                                      {{"type", "conversation"}, {"ref_id", "ai-seed-1"}, {"title", "Prices"}, {"payload", {}}}, agent);
    EXPECT_EQ(saved.status, 201);
    const QList<SavedItem> items =
        chat_json::records<SavedItem>(backend.call("GET", QStringLiteral("zelto-chat/saved"), {}, agent).object(), "items");
    // Counts the item just saved; the assertion also guards back() below, which needs a non-empty
    // list.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(backend.call("DELETE", QStringLiteral("zelto-chat/saved/%1").arg(items.back().id), {}, agent).status, 200);

    const QList<ChatModeOption> modes =
        chat_json::records<ChatModeOption>(backend.call("GET", QStringLiteral("zelto-chat/modes"), {}, agent).object(), "modes");
    EXPECT_EQ(modes.size(), 4);
}

TEST(DemoBackendAiChat, AgentAnswersExpandFromJsonTextAndOneArrivesCutOff) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Asks in agent mode and runs the reply through agentResponseBlocks, so the blocks checked
    // below are what remains after the JSON text has been unpacked.
    const auto ask = [&](const QString& message) {
        ChatSendOptions options;
        options.useAgent = true;
        const Answer answer = backend.post(QStringLiteral("v1/zelto-agent/chat"),
                                           zelto_chat_wire::agentBody(message, options, std::nullopt, std::nullopt), agent);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return agentResponseBlocks(zelto_chat_wire::readSendReply(answer.body, std::nullopt).blocks, message);
    };
    // Built from another message than the one it is compared with, so the notice must not quote
    // the question.
    const QString notice = agent_response_blocks::incompleteNotice(QStringLiteral("x"));

    const QList<ChatBlock> hello = ask(QStringLiteral("Hello"));
    ASSERT_EQ(hello.size(), 3);
    EXPECT_EQ(hello[1].type, QStringLiteral("sources"));
    const QList<ChatBlock> leads = ask(QStringLiteral("My leads today"));
    ASSERT_EQ(leads.size(), 2);
    EXPECT_EQ(leads[1].items.size(), 2);
    // This is the answer that arrives cut off: one block comes before the notice, which takes the
    // last place.
    const QList<ChatBlock> report = ask(QStringLiteral("Give me a full summary of my pipeline report"));
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(report.back().text, notice);

    const QList<ChatBlock> task = ask(QStringLiteral("Create a follow-up task for Ahmed"));
    ASSERT_EQ(task.size(), 2);
    ASSERT_EQ(task[1].actions.size(), 2);
    const QString actionId = json_read::textForm(task[1].actions[0].payload.at("actionId"));
    const QString approve = QStringLiteral("v1/zelto-agent/actions/%1/approve").arg(actionId);
    const Answer approved = backend.call("POST", approve, "{}", agent);
    EXPECT_EQ(approved.status, 200);
    // An approval answers with chat blocks too, read by the same blocksOf.
    EXPECT_EQ(chat_blocks::blocksOf(approved.object()).size(), 1);
    EXPECT_EQ(backend.call("POST", approve, "{}", agent).status, 404) << "decided once";

    const Answer capabilities = backend.call("GET", QStringLiteral("v1/zelto-agent/capabilities?platform=windows"), {}, agent);
    EXPECT_EQ(chat_json::records<ZeltoAgentCapability>(capabilities.object(), "capabilities").size(), 12);
}

}  // namespace

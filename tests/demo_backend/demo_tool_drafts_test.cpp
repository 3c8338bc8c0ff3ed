// zelto_demo_backend's answers to the calculator hub's writing tools: drafts of several text blocks, one
// blank, read and joined as the app does; and the "ai-limited" scenario's limited answer.
#include "demo_backend_process.h"

#include "models/ai_chat/chat_records.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "services/tools/ai_tool_specs.h"

using namespace demo_backend_tests;

namespace {

// Sends a writing tool's prompt through the chat endpoint and reads the answer with the app's own
// wire code, so the tests cover the request body, the reply parser and the joining of blocks
// together. askWriter() is the shared step: it takes a signed-in agent's token and returns the
// parsed result. A status other than 200 is recorded as a failure, but the body is still parsed.
ChatSendResult askWriter(DemoBackendProcess& backend, const QString& token, const QString& prompt) {
    const Answer answer = backend.post(QStringLiteral("zelto-chat/chat"),
                                       zelto_chat_wire::aiBody(prompt, ChatMode::chat, {}), token);
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    return zelto_chat_wire::readSendReply(answer.body, std::nullopt);
}

TEST(DemoBackendToolDrafts, EachTemplateGetsADraftOfSeveralBlocksOneBlank) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // One set of values serves the three prompt builders.
    const ToolValues values = {{"type", "2BR"},
                               {"area", "JVC"},
                               {"size", "900"},
                               {"price", "1,200,000"},
                               {"features", "view"},
                               {"beds", "2"},
                               {"context", "Asked about JVC"}};
    for (const AiToolSpec& spec :
         {ai_tool_specs::listing(), ai_tool_specs::valuation(), ai_tool_specs::leadReply()}) {
        const ChatSendResult result = askWriter(backend, agent, spec.promptBuilder(values));
        EXPECT_FALSE(result.limited);
        // At least two written blocks and the blank one; with fewer there would be no join to
        // check.
        ASSERT_GE(result.blocks.size(), 3) << spec.title.toStdString();
        // A block counts as blank when it has no text or nothing but whitespace. The missing text
        // is tested first because the second test dereferences it.
        const auto blank = std::count_if(
            result.blocks.begin(), result.blocks.end(),
            [](const ChatBlock& block) { return !block.text || block.text->trimmed().isEmpty(); });
        EXPECT_EQ(blank, 1) << spec.title.toStdString();
        const QString draft = real_estate_tools_screen::aiAnswerFromBlocks(result.blocks);
        EXPECT_FALSE(draft.contains(QStringLiteral("\n\n\n"))) << draft.toStdString();
        // With one blank block dropped, n blocks leave n - 1 paragraphs and n - 2 breaks: 4 blocks
        // give 3 paragraphs and 2 breaks. count() includes overlapping matches, so three newlines
        // in a row would count twice; the line above rules them out.
        EXPECT_EQ(draft.count(QStringLiteral("\n\n")), static_cast<int>(result.blocks.size()) - 2)
            << spec.title.toStdString();
    }
}

TEST(DemoBackendToolDrafts, TheLimitedScenarioSaysSo) {
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("ai-limited")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // The limit arrives as a normal 200 answer, which askWriter() expects, and shows just in the
    // parsed flag.
    EXPECT_TRUE(
        askWriter(backend, agent, ai_tool_specs::leadReply().promptBuilder({{"context", "x"}})).limited);
}

}  // namespace

// The AI writing tools: the prompts each fills, the required fields, one request a page through the AI
// client, the draft its blocks make, and the messages of a limited, empty or failed answer.
#include "screens/tools/ai_tool_state.h"
#include "locale/qstring_printer.h"
#include "models/ai_chat/chat_blocks.h"
#include "services/ai/zelto_chat_repository.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTimer>
#include <QTest>

#include <stdexcept>

namespace ai_tool_tests {

using namespace std::chrono_literals;

// Answers every send as scripted, after a short wait when asked to.
class ScriptedChat final : public ZeltoChatRepository {
public:
    ChatSendResult answer;
    bool fails = false;
    bool slow = false;
    QStringList prompts;
    QList<ChatMode> modes;
    QList<ChatSendOptions> options;

    // Notes the arguments before anything can fail or wait, so tests can count and inspect
    // requests that end in an error too.
    QCoro::Task<ChatSendResult> send(QString message, ChatMode mode, ChatSendOptions sendOptions) override {
        prompts.append(message);
        modes.append(mode);
        options.append(sendOptions);
        // The script is copied before the wait, and nothing after it reads a member. A test may
        // therefore change the script, or destroy this object, while a reply is pending.
        const ChatSendResult reply = answer;
        const bool failing = fails;
        if (slow) {
            co_await QCoro::sleepFor(20ms);
        }
        if (failing) {
            // Thrown inside a coroutine, this reaches the caller when it awaits the task.
            throw std::runtime_error("timed out");
        }
        co_return reply;
    }
};

ChatBlock block(const char* text) {
    return ChatBlock::textBlock(QString::fromUtf8(text));
}

// The state receives the chat through a unique_ptr, while the raw pointer stays behind for
// scripting and inspection. It is taken before the move, which leaves the unique_ptr null, and
// must not be used once the state is gone.
struct Fixture {
    explicit Fixture(AiToolSpec spec) {
        auto owned = std::make_unique<ScriptedChat>();
        chat = owned.get();
        state = std::make_unique<AiToolState>(std::move(spec), std::move(owned));
    }
    // Starts a request and runs the event loop until loading ends, for at most two seconds. A
    // request refused for missing input, or answered without a wait, is already over when the
    // check begins. On a timeout the macro returns from this helper only, and the test goes on.
    void generate() {
        QCoro::Task<void> task = state->generate();
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 2000);
    }
    ScriptedChat* chat = nullptr;
    std::unique_ptr<AiToolState> state;
};

TEST(AiTools, PagesOpenOnTheFirstOptionOfEverySelect) {
    EXPECT_EQ(AiToolState(ai_tool_specs::listing()).text("tone"), "Professional");
    const AiToolState reply(ai_tool_specs::leadReply());
    EXPECT_EQ(reply.text("channel"), "WhatsApp");
    EXPECT_EQ(reply.text("goal"), "Book a viewing");
    EXPECT_EQ(AiToolState(ai_tool_specs::valuation()).text("condition"), "Brand new");
    // A free text field, unlike a select, opens empty.
    EXPECT_EQ(AiToolState(ai_tool_specs::listing()).text("type"), "");
}

TEST(AiTools, PromptsAreFilledFromTrimmedValues) {
    const AiToolSpec listing = ai_tool_specs::listing();
    // The builder is called directly here and adds the units itself: "1200" becomes "1200 sqft"
    // and "1,800,000" becomes "AED 1,800,000".
    EXPECT_EQ(
        listing.promptBuilder({{"type", "2BR Apartment"},
                               {"area", "Dubai Marina"},
                               {"size", "1200"},
                               {"price", "1,800,000"},
                               {"tone", "Luxury"},
                               {"features", "sea view"}}),
        "Write a compelling, portal-ready real estate listing description for a Dubai property. Use a Luxury "
        "tone. Keep it ~120-160 words, scannable, no emojis, end with a short call to action. Do not invent "
        "facts.\n\nProperty type: 2BR Apartment\nArea: Dubai Marina\nSize: 1200 sqft\nPrice: AED 1,800,000\n"
        "Highlights: sea view");
    // With no values at all the tone falls back to a lower-case "professional", not to the
    // select's "Professional".
    EXPECT_TRUE(listing.promptBuilder({}).contains("Use a professional tone."));
    const AiToolSpec reply = ai_tool_specs::leadReply();
    EXPECT_EQ(
        reply.promptBuilder({{"channel", "Email"},
                             {"goal", "Qualify budget"},
                             {"tone", "Warm"},
                             {"context", "Asked about JVC"}}),
        "You are a top Dubai real estate agent. Write a Warm Email message to a lead. Goal: Qualify budget. "
        "Keep "
        "it short, natural, and human, with a clear next step. No placeholders in brackets unless essential. "
        "Provide just the message text.\n\nLead context: Asked about JVC");
    // A missing channel falls back to WhatsApp in the same way.
    EXPECT_TRUE(
        reply.promptBuilder({{"goal", "x"}})
            .startsWith("You are a top Dubai real estate agent. Write a professional WhatsApp message"));

    // This part goes through the state, since the padded "  JVC  " has to arrive in the prompt as
    // "JVC". The condition is never set, so "Brand new" comes from the select's first option.
    Fixture valuation(ai_tool_specs::valuation());
    valuation.state->setText("area", "  JVC  ");
    valuation.state->setText("type", "1BR Apartment");
    valuation.state->setText("beds", "1");
    valuation.state->setText("size", "750");
    valuation.chat->answer.blocks = {block("Range")};
    valuation.generate();
    // Stops here if nothing was sent, because first() needs a non-empty list.
    ASSERT_EQ(valuation.chat->prompts.size(), 1);
    const QString prompt = valuation.chat->prompts.first();
    EXPECT_TRUE(prompt.contains(
        "\n\nArea: JVC\nType: 1BR Apartment\nBedrooms: 1\nSize: 750 sqft\nCondition: Brand new\n"));
    // Empty notes do not hold the request back, and the finished prompt keeps the space after the
    // colon.
    EXPECT_TRUE(prompt.endsWith("Notes: "));
    // A fresh conversation in the chat mode: no session, no earlier messages, model "auto".
    EXPECT_EQ(valuation.chat->modes.first(), ChatMode::chat);
    EXPECT_FALSE(valuation.chat->options.first().sessionId.has_value());
    EXPECT_TRUE(valuation.chat->options.first().recent.isEmpty());
    EXPECT_EQ(valuation.chat->options.first().model, "auto");
    EXPECT_FALSE(valuation.chat->options.first().useAgent);
}

TEST(AiTools, BlocksJoinWithOneBlankLineSkippingEmptyOnes) {
    // Each block is trimmed first and dropped if nothing is left, so the blank middle one does not
    // add a second separator.
    EXPECT_EQ(
        real_estate_tools_screen::aiAnswerFromBlocks({block("  First. "), block("   "), block("Last.\n")}),
        "First.\n\nLast.");
    // A default-constructed block adds neither text nor a leading blank line.
    ChatBlock none;
    EXPECT_EQ(real_estate_tools_screen::aiAnswerFromBlocks({none, block("Only")}), "Only");
    EXPECT_EQ(real_estate_tools_screen::aiAnswerFromBlocks({}), "");
}

TEST(AiTools, RequiredFieldsStopTheRequestAndKeepThePreviousDraft) {
    Fixture reply(ai_tool_specs::leadReply());
    // The context is still empty, so the request is refused before the chat is reached.
    reply.generate();
    EXPECT_EQ(reply.state->error().value_or(""), "Please fill in the required fields first.");
    EXPECT_TRUE(reply.chat->prompts.isEmpty());

    reply.state->setText("context", "Buyer asked about Marina");
    reply.chat->answer.blocks = {block("Hi!")};
    reply.generate();
    EXPECT_EQ(reply.state->answer().value_or(""), "Hi!");
    // Spaces alone count as missing. The refusal sets the error but leaves the earlier "Hi!" in
    // place, and the prompt count stays at 1.
    reply.state->setText("context", "  ");
    reply.generate();
    EXPECT_EQ(reply.state->error().value_or(""), "Please fill in the required fields first.");
    EXPECT_EQ(reply.state->answer().value_or(""), "Hi!");
    EXPECT_EQ(reply.chat->prompts.size(), 1);
    // The valuation's notes say they are optional; the listing requires every text.
    EXPECT_FALSE(AiToolState(ai_tool_specs::listing()).hasRequiredInput());
}

TEST(AiTools, LimitedEmptyAndFailedAnswersShowTheirMessages) {
    Fixture reply(ai_tool_specs::leadReply());
    reply.state->setText("context", "Lead");
    // A usable draft is sent along with the limit flag to show that the flag wins: the message
    // appears and the draft is not kept.
    reply.chat->answer.blocks = {block("A draft")};
    reply.chat->answer.limited = true;
    reply.generate();
    EXPECT_EQ(reply.state->error().value_or(""),
              "You have reached your Zelto AI usage limit. Try again later.");
    EXPECT_FALSE(reply.state->answer().has_value());

    reply.chat->answer.limited = false;
    // A block holding one space trims to an empty answer, which is reported as an error and not
    // shown as a blank draft.
    reply.chat->answer.blocks = {block(" ")};
    reply.generate();
    EXPECT_EQ(reply.state->error().value_or(""), "Zelto AI returned an empty response. Please try again.");

    // The exception is turned into a message for the page, and the typed context survives for
    // another try.
    reply.chat->fails = true;
    reply.generate();
    EXPECT_EQ(reply.state->error().value_or(""),
              "Could not reach Zelto AI. Check your connection and retry.");
    EXPECT_EQ(reply.state->text("context"), "Lead");
}

TEST(AiTools, OneRequestAtATimeAndNothingAfterThePageCloses) {
    Fixture reply(ai_tool_specs::leadReply());
    reply.state->setText("context", "Lead");
    reply.chat->slow = true;
    reply.chat->answer.blocks = {block("Draft")};
    // QCoro tasks start running at the call, up to their first real wait, so loading is already
    // true on the next line. The slow reply keeps this request open while the second is tried.
    QCoro::Task<void> first = reply.state->generate();
    EXPECT_TRUE(reply.state->loading());
    // Returns without sending: the prompt count stays at 1.
    QCoro::Task<void> second = reply.state->generate();
    EXPECT_EQ(reply.chat->prompts.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!reply.state->loading(), 2000);
    EXPECT_EQ(reply.state->answer().value_or(""), "Draft");

    // Closed while the answer is on its way: the answer goes nowhere.
    reply.state->reset();
    EXPECT_FALSE(reply.state->answer().has_value());
    EXPECT_EQ(reply.state->text("context"), "");
    // The reset cleared the context, so it is filled again; otherwise the required-field check
    // would stop this request before it was sent.
    reply.state->setText("context", "Lead");
    QCoro::Task<void> late = reply.state->generate();
    // Destroys the state itself, unlike the reset() call above, while the reply is still waiting.
    // From here on the fixture's chat pointer must not be used.
    reply.state.reset();
    // Waits 60 ms against the reply's 20 ms, so the pending coroutine resumes with the page
    // already gone. No value is left to check; the test passes if that resumption does no harm.
    QTest::qWait(60);
}

}  // namespace ai_tool_tests

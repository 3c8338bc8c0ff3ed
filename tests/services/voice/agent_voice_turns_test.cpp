// Spoken and typed turns of a live voice session: order, queue limits, progress line and read-back.
#include "voice_test_support.h"

namespace voice_test {
namespace {

// commit fixes a turn's place and complete gives it its text, in whatever order the texts come.
// takeReady hands out turns from the front and stops at the first one still without a result, so b
// is held until a is done. The blanks around "second" are trimmed on the way.
TEST(AgentVoiceTurns, ALaterTranscriptWaitsForTheEarlierOne) {
    AgentVoiceTurns turns;
    turns.commit(QStringLiteral("a"));
    turns.commit(QStringLiteral("b"));
    turns.complete(QStringLiteral("b"), QStringLiteral(" second "));
    EXPECT_TRUE(turns.takeReady().isEmpty());
    turns.complete(QStringLiteral("a"), QStringLiteral("first"));
    EXPECT_EQ(turns.takeReady(), (QStringList{"first", "second"}));
    // Released already: a late result changes nothing.
    turns.complete(QStringLiteral("a"), QStringLiteral("again"));
    // takeReady also removes what it returns, so a second call gives nothing until another turn is
    // completed.
    EXPECT_TRUE(turns.takeReady().isEmpty());
    // A result before its commit, an empty and a failed one.
    turns.complete(QStringLiteral("c"), QString());
    turns.complete(QStringLiteral("d"), std::nullopt);
    turns.complete(QStringLiteral("e"), QStringLiteral("third"));
    // c, d and e were never committed and still count. The empty c and the failed d yield no text,
    // but they must not block e behind them.
    EXPECT_EQ(turns.takeReady(), (QStringList{"third"}));
}

TEST_F(VoiceSessionTest, TurnsAreAnsweredInSpeakingOrderWhateverOrderTheirTranscriptsCome) {
    startListening();
    receive(R"({"type":"input_audio_buffer.committed","item_id":"A"})");
    receive(R"({"type":"input_audio_buffer.committed","item_id":"B"})");
    complete(QStringLiteral("B"), QStringLiteral("second question"));
    // B already has its text here, but A was committed first and has none, so nothing may be asked
    // yet.
    EXPECT_TRUE(asked.isEmpty());
    complete(QStringLiteral("A"), QStringLiteral("first question"));
    // One transcript releases both turns. answerDelay is zero, so both answers are finished here
    // without moving the clock.
    EXPECT_EQ(asked, (QStringList{"first question", "second question"}));
    // The first answer is not read: the second was already waiting.
    EXPECT_EQ(lastReadback(), QStringLiteral("The answer. second question"));
}

TEST_F(VoiceSessionTest, ATranscriptThatNeverComesIsReleasedAfter20SecondsWithoutANotice) {
    startListening();
    receive(R"({"type":"input_audio_buffer.committed","item_id":"A"})");
    receive(R"({"type":"input_audio_buffer.committed","item_id":"B"})");
    complete(QStringLiteral("B"), QStringLiteral("second"));
    clock.advance(20s);
    // B was ready all along and was held only by A. Once the wait runs out, A is given up without
    // being asked and B goes through. No notice is shown for this, unlike for the empty and failed
    // transcripts in the next test.
    EXPECT_EQ(asked, (QStringList{"second"}));
    EXPECT_FALSE(voice->notice().has_value());
}

TEST_F(VoiceSessionTest, AnEmptyTranscriptShowsTheNoticeAndTheNextTurnIsAnswered) {
    startListening();
    // A transcript of blanks counts as empty: it raises the notice and never reaches the answering
    // script.
    speak(QStringLiteral("A"), QStringLiteral("  "));
    EXPECT_EQ(voice->notice(),
              QStringLiteral("I could not understand that. Please try again or type your question."));
    EXPECT_TRUE(asked.isEmpty());
    speak(QStringLiteral("B"), QStringLiteral("next one"));
    EXPECT_EQ(asked, (QStringList{"next one"}));
    // A failed transcription is reported even though no commit came for item C.
    receive(R"({"type":"conversation.item.input_audio_transcription.failed","item_id":"C"})");
    EXPECT_EQ(voice->notice(),
              QStringLiteral("I could not understand that. Please try again or type your question."));
}

TEST_F(VoiceSessionTest, AFifthWaitingPromptIsRefusedAndTheOneBeingAnsweredDoesNotCount) {
    // The clock is not moved in this test, so the first prompt stays in progress throughout and no
    // place in the queue becomes free.
    answerDelay = 5s;
    startListening();
    // A blank prompt is refused without taking a place; otherwise one of the four below would
    // fail.
    EXPECT_FALSE(voice->submitPrompt(QStringLiteral("   ")));
    EXPECT_TRUE(voice->submitPrompt(QStringLiteral("being answered")));
    // One prompt in progress and four waiting make five accepted; the sixth that is not blank is
    // the fifth to wait.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(voice->submitPrompt(QStringLiteral("waiting %1").arg(i)));
    }
    EXPECT_FALSE(voice->submitPrompt(QStringLiteral("fifth")));
    EXPECT_EQ(voice->pendingPrompts().size(), 4);
    // Spoken turns that would overflow the queue are dropped with a notice.
    speak(QStringLiteral("A"), QStringLiteral("spoken"));
    EXPECT_EQ(voice->notice(), QStringLiteral("Please wait for the current answers, then ask again."));
}

// The first call meets an idle session. start then connects but leaves the channel closed, which
// is the step startListening adds, so the session is still connecting at the second call.
TEST_F(VoiceSessionTest, NoPromptIsTakenWhileConnectingOrIdle) {
    EXPECT_FALSE(voice->submitPrompt(QStringLiteral("hello")));
    start(*voice);
    EXPECT_FALSE(voice->submitPrompt(QStringLiteral("hello")));
}

TEST_F(VoiceSessionTest, AQuickReplyIsReadWithoutAProgressLine) {
    // 600 ms ends before the progress line is due; the next test finds that line sent by 650 ms.
    answerDelay = 600ms;
    startListening();
    ASSERT_TRUE(voice->submitPrompt(QStringLiteral("What is my pipeline?")));
    EXPECT_EQ(voice->phase(), AgentVoicePhase::thinking);
    // The progress text can be read at once, while its spoken form waits. A quick answer therefore
    // leaves a single response.create, the one for the answer.
    EXPECT_EQ(voice->progressText(),
              QStringLiteral("I’ll review your request and check the available details."));
    clock.advance(600ms);
    EXPECT_EQ(sentTypes(), QStringList{"response.create"});
    EXPECT_EQ(lastReadback(), QStringLiteral("The answer. What is my pipeline?"));
    EXPECT_FALSE(voice->progressReadback());
    EXPECT_EQ(voice->answerText(), QStringLiteral("The answer. What is my pipeline?"));
}

TEST_F(VoiceSessionTest, ASlowReplyGetsAProgressLineThenTheAnswerWhenItEnds) {
    answerDelay = 3s;
    startListening();
    ASSERT_TRUE(voice->submitPrompt(QStringLiteral("Please draft an email")));
    // The answer needs 3 s, so at 650 ms only the progress line can have been sent. The word
    // "draft" in the prompt selects the drafting line instead of the general one.
    clock.advance(650ms);
    EXPECT_EQ(lastReadback(), QStringLiteral("I’ll prepare a draft of your request for review."));
    EXPECT_TRUE(voice->progressReadback());
    receive(R"({"type":"response.created","response":{"id":"r1"}})");
    receive(R"({"type":"output_audio_buffer.started","response_id":"r1"})");
    EXPECT_EQ(voice->phase(), AgentVoicePhase::speaking);
    // The clock now stands at 3.65 s, so the answer has arrived while r1 is still being spoken.
    clock.advance(3s);
    // The answer waits for the progress line's end: cancelled and cleared first.
    EXPECT_EQ(sentTypes(), (QStringList{"response.create", "response.cancel", "output_audio_buffer.clear"}));
    // The answer is checked only after both events: the audio of r1 has been cleared and the
    // response itself is done. Sent earlier, it could overlap the progress line.
    receive(R"({"type":"output_audio_buffer.cleared","response_id":"r1"})");
    receive(R"({"type":"response.done","response":{"id":"r1","status":"cancelled"}})");
    EXPECT_EQ(sentTypes().last(), QStringLiteral("response.create"));
    EXPECT_EQ(lastReadback(), QStringLiteral("The answer. Please draft an email"));
    receive(R"({"type":"response.created","response":{"id":"r2"}})");
    receive(R"({"type":"output_audio_buffer.started","response_id":"r1"})");  // another response's: ignored
    EXPECT_NE(voice->phase(), AgentVoicePhase::speaking);
    receive(R"({"type":"output_audio_buffer.started","response_id":"r2"})");
    EXPECT_EQ(voice->phase(), AgentVoicePhase::speaking);
    // A response can be done while its audio is still playing, so the return to listening is
    // checked after the stopped event that follows.
    receive(R"({"type":"response.done","response":{"id":"r2","status":"completed"}})");
    receive(R"({"type":"output_audio_buffer.stopped","response_id":"r2"})");
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
}

TEST_F(VoiceSessionTest, TheProgressLineFollowsThePromptsLanguage) {
    // The prompt's own letters decide the language, and the second argument counts only when there
    // are none, as in "123". The drafting words match in any case but only as whole words: "WRITE"
    // selects the drafting line, while "Rewrite" does not.
    EXPECT_EQ(agent_voice::progressLine(QStringLiteral("اكتب رسالة للعميل"), QStringLiteral("en")),
              QStringLiteral("سأعدّ مسودة طلبك للمراجعة."));
    EXPECT_EQ(agent_voice::progressLine(QStringLiteral("ما هي صفقاتي؟"), QStringLiteral("en")),
              QStringLiteral("سأراجع طلبك وأتحقق من التفاصيل المتاحة."));
    EXPECT_EQ(agent_voice::progressLine(QStringLiteral("123"), QStringLiteral("ar")),
              QStringLiteral("سأراجع طلبك وأتحقق من التفاصيل المتاحة."));
    EXPECT_EQ(agent_voice::progressLine(QStringLiteral("Rewrite this"), QStringLiteral("ar")),
              QStringLiteral("I’ll review your request and check the available details."));
    EXPECT_EQ(agent_voice::progressLine(QStringLiteral("WRITE it"), QStringLiteral("en")),
              QStringLiteral("I’ll prepare a draft of your request for review."));
}

TEST_F(VoiceSessionTest, SpeakingCutsTheReadBackAndTheOldAnswerIsNotReadAgain) {
    startListening();
    // With no answer delay the read-back has already been sent when this returns, so r1 below is
    // the response that speaks it.
    speak(QStringLiteral("A"), QStringLiteral("first"));
    receive(R"({"type":"response.created","response":{"id":"r1"}})");
    receive(R"({"type":"output_audio_buffer.started","response_id":"r1"})");
    // Emptied so that the lists below hold only what the new speech causes.
    peer().sent.clear();
    receive(R"({"type":"input_audio_buffer.speech_started"})");
    EXPECT_EQ(sentTypes(), (QStringList{"response.cancel", "output_audio_buffer.clear"}));
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
    EXPECT_TRUE(voice->answerText().isEmpty());
    receive(R"({"type":"response.done","response":{"id":"r1","status":"cancelled"}})");
    // The end of the cancelled response is also the moment when a waiting answer would be sent, as
    // in the slow reply test. The list must not grow here, because the interrupted answer was
    // dropped.
    EXPECT_EQ(sentTypes(), (QStringList{"response.cancel", "output_audio_buffer.clear"}));
}

TEST_F(VoiceSessionTest, AReplyAfterANewerTypedPromptIsNotReadAloud) {
    answerDelay = 600ms;
    startListening();
    ASSERT_TRUE(voice->submitPrompt(QStringLiteral("one")));
    ASSERT_TRUE(voice->submitPrompt(QStringLiteral("two")));
    // The prompts run one after the other: "one" ends at 600 ms and "two" at 1200 ms. Both are
    // asked, but "two" was already waiting when the first answer came, so only the second is read.
    clock.advance(1200ms);
    EXPECT_EQ(asked, (QStringList{"one", "two"}));
    EXPECT_EQ(sentTypes(), QStringList{"response.create"});
    EXPECT_EQ(lastReadback(), QStringLiteral("The answer. two"));
}

TEST_F(VoiceSessionTest, AnIncompleteReadBackShowsItsNotice) {
    startListening();
    ASSERT_TRUE(voice->submitPrompt(QStringLiteral("hello")));
    receive(R"({"type":"response.created","response":{"id":"r1"}})");
    // The response ends without any audio having started, and the session must still go back to
    // listening.
    receive(R"({"type":"response.done","response":{"id":"r1","status":"incomplete"}})");
    EXPECT_EQ(voice->notice(), QStringLiteral("Voice could not read the answer. You can read it on screen."));
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
}

TEST_F(VoiceSessionTest, AnAnswerThatFailsShowsTheNoticeAndStopsTheLoop) {
    answerThrows = true;
    startListening();
    // The prompt is accepted before its answer fails, so submitPrompt still returns true. The
    // exception from the script must end inside the session as a notice.
    ASSERT_TRUE(voice->submitPrompt(QStringLiteral("hello")));
    EXPECT_EQ(voice->notice(),
              QStringLiteral("I could not understand that. Please try again or type your question."));
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
}

// A link keeps its label and loses its address. A bare address is removed whole, and the blanks on
// both sides stay, which is why two stand before "now". Asterisks, backticks and the hash sign go,
// but the words they mark remain.
TEST(AgentVoiceText, TheSpokenFormDropsAddressesAndMarkdown) {
    EXPECT_EQ(
        agent_voice::plainText(
            QStringLiteral("**Done.** See [the listing](https://zelto.ae/l/1) or https://x.ae/y now. `#tag`"),
            QStringLiteral("show me")),
        QStringLiteral("Done. See the listing or  now. tag"));
}

TEST(AgentVoiceText, TheReadBackEventSpeaksOnlyTheGivenText) {
    const boost::json::object event = agent_voice::readback(QStringLiteral("Hello"));
    EXPECT_EQ(event.at("type").as_string(), "response.create");
    const boost::json::object& response = event.at("response").as_object();
    // "none" keeps the read-back out of the session's conversation, and the empty input gives the
    // model no earlier turns to answer from.
    EXPECT_EQ(response.at("conversation").as_string(), "none");
    EXPECT_TRUE(response.at("input").as_array().empty());
    EXPECT_EQ(response.at("output_modalities").as_array().at(0).as_string(), "audio");
    // The text has to come last in the instructions: lastReadback in the test support cuts off the
    // fixed part in front and takes the rest as what is spoken.
    EXPECT_TRUE(QString::fromStdString(std::string(response.at("instructions").as_string()))
                    .endsWith(QStringLiteral("ZELTO answer:\nHello")));
}

}  // namespace
}  // namespace voice_test

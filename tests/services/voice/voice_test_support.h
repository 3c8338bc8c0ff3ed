// What the voice session's tests share: an AI client whose voice calls are scripted (on the test clock),
// the fake transport, and a controller whose turns are answered by a script.
#pragma once

#include "models/ai_chat/chat_errors.h"
#include "services/ai/zelto_chat_repository.h"
#include "services/voice/zelto_agent_voice.h"
#include "support/fakes/fake_voice_transport.h"
#include "support/manual_clock.h"
#include "utils/clock.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>

namespace voice_test {

using namespace std::chrono_literals;

// The overrides pass their arguments to private coroutines that log the call, wait out the
// scripted delay on the test clock, and then refuse or return. Logging comes before the wait, so a
// test can see a call that is still pending.
class ScriptedVoiceRepository final : public ZeltoChatRepository {
public:
    bool available = true;
    std::optional<QString> connectRefusal;  // an AgentVoiceUnavailable text
    AgentVoiceConnection connection{QStringLiteral("vs-1"), QStringLiteral("v=0\r\na=answer\r\n"), 600, true};
    // Zero skips the wait entirely, so the call completes without the clock being involved.
    std::chrono::milliseconds connectDelay{0};
    std::chrono::milliseconds heartbeatDelay{0};
    std::optional<QString> heartbeatRefusal;
    std::chrono::milliseconds endDelay{0};
    QStringList calls;  // "available agent", "connect en", "heartbeat vs-1", "end vs-1"

    QCoro::Task<bool> aiVoiceAvailable() override { return availability(this, false); }
    QCoro::Task<bool> agentVoiceAvailable() override { return availability(this, true); }
    // Both connect calls log the same text, as do both disconnect calls; only the availability
    // entries tell the agent from the other kind.
    QCoro::Task<AgentVoiceConnection> connectAiVoice(QString language, QString offer) override {
        return connect(this, std::move(language), std::move(offer));
    }
    QCoro::Task<AgentVoiceConnection> connectAgentVoice(QString language, QString offer) override {
        return connect(this, std::move(language), std::move(offer));
    }
    QCoro::Task<void> heartbeatVoice(QString sessionId, bool) override {
        return heartbeat(this, std::move(sessionId));
    }
    QCoro::Task<void> disconnectAiVoice(QString sessionId) override {
        return end(this, std::move(sessionId));
    }
    QCoro::Task<void> disconnectAgentVoice(QString sessionId) override {
        return end(this, std::move(sessionId));
    }

    // Matches by prefix, so "connect" counts every language and "connect en" just one.
    [[nodiscard]] int count(const QString& prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const QString& call) { return call.startsWith(prefix); }));
    }

private:
    // Static, with the object and the texts passed as parameters, because a coroutine keeps its
    // parameters in its own frame. self is a plain pointer, so the repository has to outlive any
    // call still waiting.
    static QCoro::Task<bool> availability(ScriptedVoiceRepository* self, bool agent) {
        self->calls.append(agent ? QStringLiteral("available agent") : QStringLiteral("available ai"));
        co_return self->available;
    }
    static QCoro::Task<AgentVoiceConnection> connect(ScriptedVoiceRepository* self, QString language,
                                                     QString offer) {
        self->calls.append(QStringLiteral("connect ") + language);
        // A session description starts with "v=0". A wrong offer fails the test but does not stop
        // the call.
        EXPECT_TRUE(offer.startsWith(QLatin1String("v=0")));
        if (self->connectDelay > 0ms) {
            clock_utils::DelayAwaiter waiting = clock_utils::delay(self->connectDelay);
            co_await waiting;
        }
        // Read after the wait, so a refusal set while the connect is pending still takes effect.
        if (self->connectRefusal) {
            throw AgentVoiceUnavailable(*self->connectRefusal);
        }
        // Copied, so the script stays in place for a later connect.
        AgentVoiceConnection connection = self->connection;
        co_return connection;
    }
    static QCoro::Task<void> heartbeat(ScriptedVoiceRepository* self, QString sessionId) {
        self->calls.append(QStringLiteral("heartbeat ") + sessionId);
        if (self->heartbeatDelay > 0ms) {
            clock_utils::DelayAwaiter waiting = clock_utils::delay(self->heartbeatDelay);
            co_await waiting;
        }
        if (self->heartbeatRefusal) {
            throw AgentVoiceUnavailable(*self->heartbeatRefusal);
        }
    }
    // Ending has a delay but no scripted refusal.
    static QCoro::Task<void> end(ScriptedVoiceRepository* self, QString sessionId) {
        self->calls.append(QStringLiteral("end ") + sessionId);
        if (self->endDelay > 0ms) {
            clock_utils::DelayAwaiter waiting = clock_utils::delay(self->endDelay);
            co_await waiting;
        }
    }
};

// Tests drive the controller from three sides: prompts and transcripts go in, the transport's peer
// plays the remote end, and the manual clock decides when delays run out. answerTurn stands for
// the assistant and notes each prompt it is asked.
class VoiceSessionTest : public ::testing::Test {
public:
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::FakeVoiceTransportHost transports;
    std::shared_ptr<ScriptedVoiceRepository> repository = std::make_shared<ScriptedVoiceRepository>();
    // The turns' script: each asked prompt is recorded and answered after answerDelay.
    QStringList asked;
    QString reply = QStringLiteral("The answer.");
    std::chrono::milliseconds answerDelay{0};
    bool answerThrows = false;
    // Has to stay the last member. make uses the repository and the transports, which must exist
    // by then, and destruction in reverse order removes the controller before the clock and the
    // objects it points to.
    std::unique_ptr<ZeltoAgentVoice> voice = make(true);

    [[nodiscard]] std::unique_ptr<ZeltoAgentVoice> make(bool agent) {
        return std::make_unique<ZeltoAgentVoice>(
            [this](QString prompt) { return answerTurn(this, std::move(prompt)); }, agent, repository,
            &transports);
    }

    // A static function instead of a coroutine lambda: captures live in the lambda object, not in
    // the coroutine's frame, and could be gone when the wait ends.
    static QCoro::Task<QString> answerTurn(VoiceSessionTest* self, QString prompt) {
        self->asked.append(prompt);
        if (self->answerDelay > 0ms) {
            clock_utils::DelayAwaiter waiting = clock_utils::delay(self->answerDelay);
            co_await waiting;
        }
        if (self->answerThrows) {
            throw std::runtime_error("send failed");
        }
        // The prompt is repeated in the answer, so a read-back such as "The answer. two" shows
        // which prompt it belongs to.
        co_return self->reply + QLatin1Char(' ') + prompt;
    }

    // The task handle may be dropped, since a QCoro task starts at once and runs on without it.
    // With a connectDelay set, the connect is still pending on return and the test has to advance
    // the clock.
    void start(ZeltoAgentVoice& controller, const QString& language = QStringLiteral("en")) {
        QCoro::Task<void> starting = controller.start(language);
        (void)starting;
        clock.runDue();
    }
    // Started, channel open: listening.
    void startListening() {
        // start comes first because it creates the peer whose channel is opened next. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        start(*voice);
        peer().openChannel();
        ASSERT_EQ(voice->phase(), AgentVoicePhase::listening);
    }
    void stop(ZeltoAgentVoice& controller) {
        QCoro::Task<void> stopping = controller.stop();
        (void)stopping;
        clock.runDue();
    }
    [[nodiscard]] fakes::FakeVoicePeer& peer() { return transports.lastPeer(); }
    void receive(const QString& json) { peer().receive(json); }
    void receive(const char* json) { receive(QString::fromUtf8(json)); }
    // The "type" of each event the controller sent, in order.
    [[nodiscard]] QStringList sentTypes() {
        QStringList types;
        for (const QString& text : std::as_const(peer().sent)) {
            const boost::json::value event = boost::json::parse(text.toStdString());
            types.append(QString::fromUtf8(event.at("type").as_string().c_str()));
        }
        return types;
    }
    // The instructions of the last read-back sent.
    [[nodiscard]] QString lastReadback() {
        // Searched from the end, so the newest response.create wins, whether it carries a progress
        // line or an answer. The index is signed: with nothing sent it begins at -1 and the result
        // is an empty text.
        for (qsizetype i = peer().sent.size() - 1; i >= 0; --i) {
            const boost::json::value event = boost::json::parse(peer().sent.at(i).toStdString());
            if (event.at("type").as_string() == "response.create") {
                const auto& text = event.at("response").at("instructions").as_string();
                // Converted to QString before cutting, because the size of the instruction counts
                // UTF-16 units and not the bytes of the JSON text.
                return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                    .mid(agent_voice::readbackInstruction().size());
            }
        }
        return {};
    }
    // One spoken turn: committed and transcribed.
    void speak(const QString& item, const QString& transcript) {
        // The speech start comes first, as with a real speaker, and interrupts any read-back in
        // progress. Tests about transcript order send the commits themselves and then call
        // complete.
        receive(QStringLiteral(R"({"type":"input_audio_buffer.speech_started"})"));
        // The item id is pasted into the JSON as it is, so it must not contain quotes or
        // backslashes.
        receive(QStringLiteral(R"({"type":"input_audio_buffer.committed","item_id":"%1"})").arg(item));
        complete(item, transcript);
    }
    void complete(const QString& item, const QString& transcript) {
        // Built as an object so that the serializer escapes whatever the transcript contains.
        boost::json::object event{{"type", "conversation.item.input_audio_transcription.completed"},
                                  {"item_id", item.toStdString()},
                                  {"transcript", transcript.toStdString()}};
        receive(QString::fromStdString(boost::json::serialize(event)));
    }
};

}  // namespace voice_test

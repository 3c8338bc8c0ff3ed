// zelto_demo_backend's voice service with a real voice transport on the program's side: availability,
// a session whose speech peer answers the offer, asks its scripted question, reads an answer aloud as a
// tone, honours cancel and clear and hears the program's tone (and its silence when muted); heartbeat
// and end; and the scenarios a test selects (unavailable, 409, 429, a channel that never opens).
#include "demo_backend_process.h"

#include "platform/desktop/gst_voice/gst_voice_transport.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using demo_backend_tests::Answer;
using demo_backend_tests::DemoBackendProcess;
using demo_backend_tests::kAgentEmail;

// The program's side of one session: a tone for a microphone, the events it received.
struct Client {
    std::unique_ptr<platform::VoiceTransport> transport;
    QList<QJsonObject> events;
    bool open = false;

    // Builds a transport that needs no sound hardware: a 440 Hz tone stands in for the microphone
    // and nothing is played. The callbacks capture this, so a Client must stay where it was built
    // while its transport lives; the helpers take it by reference.
    Client() {
        platform::VoiceTransportOptions options;
        options.input = platform::VoiceInput::tone;
        options.toneHz = 440.0;
        options.output = platform::VoiceOutput::none;
        transport = gst_voice::create(options);
        // Follows the latest channel state, so open turns false again on any state other than
        // open.
        transport->setCallbacks({.channelState = [this](platform::VoiceChannelState state) { open = state == platform::VoiceChannelState::open; },
                                 .textMessage = [this](const QString& text) {
                                     events.append(QJsonDocument::fromJson(text.toUtf8()).object());
                                 }});
    }
    // Event types in order of arrival, which lets a test compare a whole exchange with one list.
    [[nodiscard]] QStringList types() const {
        QStringList names;
        for (const QJsonObject& event : events) {
            names.append(event.value(QStringLiteral("type")).toString());
        }
        return names;
    }
    // Runs the event loop until an event of this type is in the list or the time is up. An event
    // that arrived earlier satisfies it at once, so the tests clear events before they wait for a
    // type in a new exchange.
    bool waitFor(const QString& type, int ms = 8000) const {
        return QTest::qWaitFor([&] { return types().contains(type); }, ms);
    }
    void send(const QString& json) const { EXPECT_TRUE(transport->sendText(json)) << json.toStdString(); }
};

// Blocks on the coroutine while an event loop runs, so the plain test code gets the finished
// offer.
QString offerOf(Client& client) {
    return QCoro::waitFor(client.transport->createOffer());
}

// Starts a session on `base` for `client`; the answer.
Answer startSession(DemoBackendProcess& backend, const QString& token, const QString& base, const QString& offer,
                    const char* language = "en") {
    return backend.post(base + QStringLiteral("/sessions"),
                        {{"sdp", offer.toStdString()}, {"language", language}, {"client_lease", true}}, token);
}

// A failed ASSERT leaves this helper but not the test that called it. The scenario is set in the
// running backend, so it must be chosen before the session it should affect is started.
void setScenario(DemoBackendProcess& backend, const char* scenario) {
    ASSERT_EQ(backend.post(QStringLiteral("/demo/voice/scenario"), {{"scenario", scenario}}).status, 200) << scenario;
}

// Reads the backend's own view of the first session in its listing. No session gives an empty
// object, which the callers' defaults and the check after the end of a session rely on.
boost::json::object firstSession(DemoBackendProcess& backend) {
    const boost::json::object listing = backend.call("GET", QStringLiteral("/demo/voice/sessions")).object();
    const boost::json::array* sessions = json_read::array(listing, "sessions");
    return sessions != nullptr && !sessions->empty() && sessions->front().is_object() ? sessions->front().get_object()
                                                                                      : boost::json::object{};
}

// The level the backend measures from the program, in dBFS. The default of -200 is far below the
// -30 the tests wait for, so a missing session is not taken for sound.
double heardLevel(DemoBackendProcess& backend) {
    return json_read::numberOr(firstSession(backend), "heard_level_dbfs", -200.0);
}

TEST(DemoBackendVoice, ASessionAsksItsQuestionReadsAnswersAloudAndHearsTheProgram) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    for (const char* base : {"zelto-chat/voice", "v1/zelto-agent/voice"}) {
        EXPECT_EQ(backend.call("GET", QString::fromLatin1(base) + QStringLiteral("/availability"), {}, agent).body,
                  QByteArray(R"({"available":true})"));
        EXPECT_EQ(backend.call("GET", QString::fromLatin1(base) + QStringLiteral("/availability")).status, 401);
    }
    const QString base = QStringLiteral("v1/zelto-agent/voice");
    // The request is signed in and otherwise complete, so the 422 is about the text that is not an
    // SDP offer.
    EXPECT_EQ(startSession(backend, agent, base, QStringLiteral("x=0")).status, 422);

    Client client;
    const Answer started = startSession(backend, agent, base, offerOf(client));
    ASSERT_EQ(started.status, 201) << started.body.toStdString();
    const boost::json::object session = started.object();
    const QString id = json_read::text(session, "session_id").value_or(QString());
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(json_read::intOr(session, "max_seconds", 0), 600);
    EXPECT_EQ(session.at("heartbeat_supported"), boost::json::value(true));
    const QString answer = json_read::text(session, "sdp").value_or(QString());
    ASSERT_TRUE(answer.startsWith(QStringLiteral("v=0")));
    // The answer belongs to the offer this client just made and has to be applied before the
    // channel can open, so the wait for open comes after it.
    QCoro::waitFor(client.transport->acceptAnswer(answer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.open; }, 10000));

    // The scripted user asks its question: started, committed, the words one by one, completed.
    ASSERT_TRUE(client.waitFor(QStringLiteral("conversation.item.input_audio_transcription.completed")));
    const QStringList heard = client.types();
    EXPECT_LT(heard.indexOf(QStringLiteral("input_audio_buffer.speech_started")),
              heard.indexOf(QStringLiteral("input_audio_buffer.committed")));
    // The pieces are joined with nothing between them and must equal the final transcript, so each
    // piece has to bring its own spaces.
    QString deltas;
    for (const QJsonObject& event : client.events) {
        if (event.value(QStringLiteral("type")) == QLatin1String("conversation.item.input_audio_transcription.delta")) {
            deltas += event.value(QStringLiteral("delta")).toString();
        }
    }
    EXPECT_EQ(client.events.back().value(QStringLiteral("transcript")).toString(), deltas);
    EXPECT_TRUE(deltas.contains(QStringLiteral("off-plan launches")));

    // It reads an answer aloud: a tone between started and stopped, then done.
    client.events.clear();
    client.send(QStringLiteral(R"({"type":"response.create","response":{"conversation":"none","instructions":"Read.\nZELTO answer:\nThree launches fit."}})"));
    ASSERT_TRUE(client.waitFor(QStringLiteral("output_audio_buffer.started")));
    // Polls while the answer is being read, since the tone ends with it. The backend's tone is
    // near 660 Hz and the client's is 440 Hz, so the 20 Hz tolerance cannot confuse the two.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const platform::HeardAudio now = client.transport->heard();
        return now.levelDbfs > -30 && std::abs(now.peakHz - 660) <= 20;
    }, 3000)) << client.transport->heard().levelDbfs;
    ASSERT_TRUE(client.waitFor(QStringLiteral("response.done")));
    EXPECT_EQ(client.types(), QStringList({"response.created", "output_audio_buffer.started", "output_audio_buffer.stopped",
                                           "response.done"}));

    // Cancel and clear: nothing to cancel is an error; a running response is cut and its audio cleared.
    client.events.clear();
    // No response is running at this point, so the cancel has to come back as an error event and
    // not pass in silence.
    client.send(QStringLiteral(R"({"type":"response.cancel"})"));
    ASSERT_TRUE(client.waitFor(QStringLiteral("error")));
    EXPECT_EQ(client.events.back().value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString(),
              QStringLiteral("response_cancel_not_active"));
    client.events.clear();
    client.send(QStringLiteral(R"({"type":"response.create","response":{"instructions":"ZELTO answer:\nA long answer to cut."}})"));
    ASSERT_TRUE(client.waitFor(QStringLiteral("output_audio_buffer.started")));
    // Sent while the first response is still being read: it must be refused without disturbing
    // that one, which the cancel then ends.
    client.send(QStringLiteral(R"({"type":"response.create","response":{"instructions":"ZELTO answer:\nAnother."}})"));
    client.send(QStringLiteral(R"({"type":"response.cancel"})"));
    client.send(QStringLiteral(R"({"type":"output_audio_buffer.clear"})"));
    // Text that is not JSON brings no event; it shows up later as the one dropped message in the
    // backend's session record.
    client.send(QStringLiteral("not json"));
    ASSERT_TRUE(client.waitFor(QStringLiteral("output_audio_buffer.cleared")));
    // The order follows the messages sent: the refused second response gives the error, the cancel
    // gives response.done, and the clear gives the last event. A cut response ends with cleared,
    // where one read to its end has stopped.
    EXPECT_EQ(client.types(), QStringList({"response.created", "output_audio_buffer.started", "error", "response.done",
                                           "output_audio_buffer.cleared"}));
    EXPECT_EQ(client.events.at(2).value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString(),
              QStringLiteral("conversation_already_has_active_response"));
    EXPECT_EQ(client.events.at(3).value(QStringLiteral("response")).toObject().value(QStringLiteral("status")).toString(),
              QStringLiteral("cancelled"));

    // The peer hears the program's tone, and silence once it is muted; it logs both.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardLevel(backend) > -30; }, 5000)) << heardLevel(backend);
    EXPECT_NEAR(json_read::numberOr(firstSession(backend), "heard_peak_hz", 0), 440, 20);
    // The default of -1 keeps a missing counter apart from a counter of 0.
    EXPECT_EQ(json_read::intOr(firstSession(backend), "dropped_messages", -1), 1);
    client.transport->setMuted(true);
    // The sound threshold is -30 and the silence threshold -60, so a level between them counts as
    // neither.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardLevel(backend) < -60; }, 5000)) << heardLevel(backend);
    // Waits, because the log line may come after the level has already dropped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend.latestOutput().contains(QStringLiteral("voice %1: heard silence").arg(id)); }, 3000));
    EXPECT_TRUE(backend.latestOutput().contains(QStringLiteral("voice %1: heard -").arg(id)));
    EXPECT_FALSE(backend.latestOutput().contains(QStringLiteral("a=candidate"))) << "no SDP in the log";

    // Heartbeat and end, only under the session's own base and account.
    const QString path = base + QStringLiteral("/sessions/") + id;
    EXPECT_EQ(backend.call("POST", path + QStringLiteral("/heartbeat"), {}, agent).status, 200);
    // The id is valid, but under the other base the session counts as gone, so the two services do
    // not share sessions.
    EXPECT_EQ(backend.call("POST", QStringLiteral("zelto-chat/voice/sessions/") + id + QStringLiteral("/heartbeat"), {}, agent).status, 410);
    EXPECT_EQ(backend.call("DELETE", path, {}, agent).status, 200);
    // After the end, a heartbeat gets 410 while a second delete gets 404, so a client has to
    // accept both as meaning that the session is over.
    EXPECT_EQ(backend.call("POST", path + QStringLiteral("/heartbeat"), {}, agent).status, 410);
    EXPECT_EQ(backend.call("DELETE", path, {}, agent).status, 404);
    EXPECT_TRUE(firstSession(backend).empty());
    client.transport->close();
}

TEST(DemoBackendVoice, ScenariosRefuseOrLeaveTheChannelClosed) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    const QString base = QStringLiteral("zelto-chat/voice");
    // A bare SDP header without any media line. It is enough for the starts that are refused; the
    // one that has to connect uses a real offer from a Client.
    const QString offer = QStringLiteral("v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");

    setScenario(backend, "unavailable");
    // The same scenario shows in two places: availability answers with false, and a start
    // attempted anyway gets 503.
    EXPECT_FALSE(backend.call("GET", base + QStringLiteral("/availability"), {}, agent).object().at("available").as_bool());
    EXPECT_EQ(startSession(backend, agent, base, offer).status, 503);
    setScenario(backend, "busy");
    EXPECT_EQ(startSession(backend, agent, base, offer).status, 409);
    setScenario(backend, "daily-limit");
    const Answer limited = startSession(backend, agent, base, offer);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.message(), QStringLiteral("Daily voice session limit reached."));
    // An unknown scenario name is refused, so a misspelt one fails in setScenario() and does not
    // leave a test running under the wrong behaviour.
    EXPECT_EQ(backend.post(QStringLiteral("/demo/voice/scenario"), {{"scenario", "loud"}}).status, 422);

    // The session starts and the audio connects, but the event channel never opens.
    setScenario(backend, "silent-channel");
    Client client;
    const Answer started = startSession(backend, agent, base, offerOf(client), "ar");
    ASSERT_EQ(started.status, 201) << started.body.toStdString();
    QCoro::waitFor(client.transport->acceptAnswer(json_read::text(started.object(), "sdp").value_or(QString())));
    // Hearing the client's tone proves that the connection is up. The channel is checked after
    // that, so a closed channel cannot be put down to a connection that was still being made.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardLevel(backend) > -30; }, 8000)) << "the audio connects";
    EXPECT_FALSE(client.open);
    // The language sent with the start request must be kept in the session; a missing value fails
    // the comparison as well.
    EXPECT_EQ(json_read::text(firstSession(backend), "language"), QStringLiteral("ar"));
    client.transport->close();
}

}  // namespace

// The voice session controller on the fake transport and the test clock: each transition of its state
// table, the single live session, timers, heartbeat and what the channel may carry.
#include "voice_test_support.h"

#include "networks/transport_failure.h"
#include "networks/zelto_network_exception.h"

#include <tuple>
#include <vector>

namespace voice_test {
namespace {

// Drives voice controllers with a scripted repository, fake peers and a test clock, and checks the
// phase and error texts directly. A session test arranges delays, refusals or failures, starts a
// controller, feeds it peer events or messages, advances time, and then reads the phase, the
// notice and the repository's call log. The log shows what the server was asked and in which
// order, while the transport host shows whether the peers were released. An arrangement has to be
// in place before the step that is to meet it.
TEST_F(VoiceSessionTest, StartConnectsThenListensWhenTheChannelOpensAndSendsAHeartbeat) {
    QList<AgentVoicePhase> seen;
    const platform::Subscription watching = voice->onChanged([&] { seen.append(voice->phase()); });
    start(*voice, QStringLiteral("ar"));
    EXPECT_EQ(voice->phase(), AgentVoicePhase::connecting);
    // Availability is asked before connecting, and the first heartbeat carries the session id that
    // the connect answer brought. It goes out at once, while the phase is still connecting.
    EXPECT_EQ(repository->calls, (QStringList{"available agent", "connect ar", "heartbeat vs-1"}));
    EXPECT_EQ(peer().acceptedAnswer, repository->connection.sdp);
    EXPECT_TRUE(peer().microphoneOpen);
    EXPECT_EQ(voice->sessionId(), QStringLiteral("vs-1"));
    peer().openChannel();
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
    // Only the two ends of the list are compared, so further notifications between them are
    // allowed.
    EXPECT_EQ(seen.first(), AgentVoicePhase::connecting);
    EXPECT_EQ(seen.last(), AgentVoicePhase::listening);
    peer().remoteAudioArrives();
    EXPECT_DOUBLE_EQ(peer().outputVolume, 2.0);
    // One beat went out at the connect, so the beat 20 s later makes two.
    clock.advance(20s);
    EXPECT_EQ(repository->count("heartbeat"), 2);
}

TEST_F(VoiceSessionTest, TheAiExperienceUsesItsOwnEndpoints) {
    // The false flag selects the "ai" endpoints; the fixture's own controller asks for "agent".
    voice = make(false);
    start(*voice);
    EXPECT_EQ(repository->calls.first(), QStringLiteral("available ai"));
}

TEST_F(VoiceSessionTest, StartingTwiceQuicklyRunsOneSession) {
    // The delay keeps the first start waiting for the server while the second arrives, which is
    // the moment when two sessions could come about.
    repository->connectDelay = 1s;
    QCoro::Task<void> first = voice->start(QStringLiteral("en"));
    QCoro::Task<void> second = voice->start(QStringLiteral("en"));
    clock.advance(1s);
    EXPECT_EQ(transports.peers().size(), 1U);
    EXPECT_EQ(repository->count("connect"), 1);
}

// A start that fails: the error phase with the Part's text, and no microphone left open.
struct FailedStart {
    const char* name;
    // Sets the fault up before the controller starts, on the repository or on the transport host.
    std::function<void(ScriptedVoiceRepository&, fakes::FakeVoiceTransportHost&)> arrange;
    const char* notice;
    // True when the start got far enough to create a peer. An unavailable service or transport has
    // to stop it before that.
    bool microphoneAsked;
};

TEST_F(VoiceSessionTest, FailedStartsEndInErrorWithTheirNoticeAndNoMicrophoneOpen) {
    const std::vector<FailedStart> cases{
        {"service says unavailable", [](auto& repo, auto&) { repo.available = false; },
         "Voice is currently unavailable. You can continue with text.", false},
        {"transport missing at run time", [](auto&, auto& host) { host.setAvailable(false); },
         "Voice is currently unavailable. You can continue with text.", false},
        {"microphone refused",
         [](auto&, auto& host) {
             // nextPeer() prepares the peer that the coming start will be given, so the failure is
             // waiting when the offer is made.
             host.nextPeer().offerFailure =
                 platform::VoiceTransportError(platform::kVoiceErrorNotAllowed, "refused");
         },
         "Allow microphone access in your device or browser settings, then try again.", true},
        {"no microphone",
         [](auto&, auto& host) {
             host.nextPeer().offerFailure =
                 platform::VoiceTransportError(platform::kVoiceErrorNotFound, "none");
         },
         "No microphone was found. Connect a microphone and try again.", true},
        {"microphone busy",
         [](auto&, auto& host) {
             host.nextPeer().offerFailure =
                 platform::VoiceTransportError(platform::kVoiceErrorNotReadable, "busy");
         },
         "Your microphone is busy. Close other calls and try again.", true},
        {"answer refused",
         [](auto&, auto& host) {
             host.nextPeer().answerFailure =
                 platform::VoiceTransportError(platform::kVoiceErrorNegotiation, "bad sdp");
         },
         "Voice could not connect. Check microphone access and try again.", true},
        {"daily limit",
         [](auto& repo, auto&) {
             // A refusal from the server reaches the user word for word, whereas the transport
             // errors above are translated into the controller's own notices.
             repo.connectRefusal = QStringLiteral("Daily voice session limit reached.");
         },
         "Daily voice session limit reached.", true},
    };
    for (const FailedStart& failure : cases) {
        SCOPED_TRACE(failure.name);
        // A fresh host and repository for each row keep peers and logged calls from leaking into
        // the next one. The controller is declared after them and so is destroyed first, while the
        // host it points to still exists.
        fakes::FakeVoiceTransportHost host;
        auto repo = std::make_shared<ScriptedVoiceRepository>();
        failure.arrange(*repo, host);
        ZeltoAgentVoice controller([this](QString prompt) { return answerTurn(this, std::move(prompt)); },
                                   true, repo, &host);
        start(controller);
        EXPECT_EQ(controller.phase(), AgentVoicePhase::error);
        EXPECT_EQ(controller.notice(), QString::fromUtf8(failure.notice));
        EXPECT_EQ(!host.peers().empty(), failure.microphoneAsked);
        EXPECT_TRUE(host.allReleased());
        // A heartbeat shows that a server session had been opened, and such a session must be
        // ended exactly once. Without a heartbeat no end call is expected.
        EXPECT_EQ(repo->count("end"), repo->count("heartbeat") > 0 ? 1 : 0);
    }
}

TEST(AgentVoicePhases, EachHasItsTextFormAndOnlyIdleAndErrorAreNotLive) {
    // Four of the six rows are live: connecting already counts, and so do thinking and speaking,
    // not just listening.
    const std::vector<std::tuple<AgentVoicePhase, const char*, bool>> phases{
        {AgentVoicePhase::idle, "AgentVoicePhase.idle", false},
        {AgentVoicePhase::connecting, "AgentVoicePhase.connecting", true},
        {AgentVoicePhase::listening, "AgentVoicePhase.listening", true},
        {AgentVoicePhase::thinking, "AgentVoicePhase.thinking", true},
        {AgentVoicePhase::speaking, "AgentVoicePhase.speaking", true},
        {AgentVoicePhase::error, "AgentVoicePhase.error", false},
    };
    for (const auto& [phase, text, live] : phases) {
        EXPECT_EQ(agent_voice::phaseText(phase), QString::fromLatin1(text));
        EXPECT_EQ(agent_voice::isLive(phase), live) << text;
    }
}

TEST_F(VoiceSessionTest, ErrorTextsMapToTheUsersTextsInAnyLetterCase) {
    // The upper-case name must match like the usual spelling, and "Permission denied" below leads
    // to the same advice.
    EXPECT_EQ(agent_voice::errorMessageForText(QStringLiteral("NOTALLOWEDERROR: x")),
              QStringLiteral("Allow microphone access in your device or browser settings, then try again."));
    EXPECT_EQ(agent_voice::errorMessageForText(QStringLiteral("Permission denied")),
              QStringLiteral("Allow microphone access in your device or browser settings, then try again."));
    EXPECT_EQ(agent_voice::errorMessageForText(QStringLiteral("Could not start audio source")),
              QStringLiteral("Your microphone is busy. Close other calls and try again."));
    // Text that names no known cause falls back to the general connection notice.
    EXPECT_EQ(agent_voice::errorMessageForText(QStringLiteral("anything")),
              QStringLiteral("Voice could not connect. Check microphone access and try again."));
}

TEST_F(VoiceSessionTest, ABackEndOutOfReachIsNeverReadAsAMissingMicrophone) {
    // Their texts say "not found", but no microphone is at fault: each is "Voice could not connect…".
    const std::exception_ptr failures[] = {
        std::make_exception_ptr(ZeltoNetworkException(QStringLiteral("offline"), QStringLiteral("Host voice.example not found"))),
        std::make_exception_ptr(TransportFailure(TransportFailure::Kind::Socket, QStringLiteral("Host voice.example not found"))),
    };
    for (const std::exception_ptr& failure : failures) {
        EXPECT_EQ(agent_voice::errorMessage(failure), QString::fromLatin1(agent_voice::kCouldNotConnect));
    }
    // A plain error text is still read for what it names.
    EXPECT_EQ(agent_voice::errorMessage(std::make_exception_ptr(std::runtime_error("NotFoundError: no device"))),
              QStringLiteral("No microphone was found. Connect a microphone and try again."));
}

TEST_F(VoiceSessionTest, NoChannelWithin45SecondsFailsAndEndsTheServerSession) {
    // The server part succeeds here but the channel is never opened, so only the time limit can
    // end the wait.
    start(*voice);
    // 44 s is still inside the limit; the next second makes 45 and fails the start.
    clock.advance(44s);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::connecting);
    clock.advance(1s);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::error);
    EXPECT_EQ(voice->notice(),
              QStringLiteral("Voice could not connect. Check microphone access and try again."));
    // The server had already handed out vs-1, so giving up locally is not enough: that session has
    // to be ended there as well.
    EXPECT_EQ(repository->count("end vs-1"), 1);
    EXPECT_TRUE(transports.allReleased());
}

TEST_F(VoiceSessionTest, DisconnectedIsForgivenWhenConnectedAgainWithin8Seconds) {
    startListening();
    peer().setPeerState(platform::VoicePeerState::disconnected);
    clock.advance(7s);
    // The peer recovers after 7 s, one second before the loss would become final.
    peer().setPeerState(platform::VoicePeerState::connected);
    // This passes the old 8 s deadline, so a timer that the recovery had failed to cancel would
    // show up as an error.
    clock.advance(10s);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);

    peer().setPeerState(platform::VoicePeerState::disconnected);
    // The second loss gets a full 8 s of its own; the 7 s spent earlier are not counted against
    // it.
    clock.advance(8s);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::error);
    EXPECT_EQ(voice->notice(), QStringLiteral("Voice connection lost. You can continue with text."));
    EXPECT_TRUE(transports.allReleased());
}

TEST_F(VoiceSessionTest, ALostChannelAFailedPeerOrAFailedSendEndTheSession) {
    const std::vector<std::function<void(VoiceSessionTest&)>> losses{
        [](VoiceSessionTest& t) { t.peer().closeChannel(); },
        [](VoiceSessionTest& t) { t.peer().setPeerState(platform::VoicePeerState::failed); },
        [](VoiceSessionTest& t) {
            t.peer().failSends = true;
            // The prompt is accepted with true even though its send fails; the failure shows only
            // afterwards, in the phase and the notice.
            EXPECT_TRUE(t.voice->submitPrompt(QStringLiteral("hello")));
        },
    };
    for (std::size_t i = 0; i < losses.size(); ++i) {
        SCOPED_TRACE(i);
        // The previous loss left its controller in the error phase, so each loss gets a new one.
        voice = make(true);
        startListening();
        losses[i](*this);
        // Work already due is run before the phase is read, so a loss that is handled later than
        // the event itself is seen too.
        clock.runDue();
        EXPECT_EQ(voice->phase(), AgentVoicePhase::error);
        EXPECT_EQ(voice->notice(), QStringLiteral("Voice connection lost. You can continue with text."));
    }
}

TEST_F(VoiceSessionTest, HeartbeatRefused410EndsTheSessionButASlowOneDoesNot) {
    startListening();
    // The beat sent at 20 s would be answered only at 50 s, so at 28 s it is still open and must
    // not count as a refusal.
    repository->heartbeatDelay = 30s;
    clock.advance(20s);  // a beat that hangs
    clock.advance(8s);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
    repository->heartbeatDelay = 0ms;
    repository->heartbeatRefusal =
        QStringLiteral("Voice could not connect. Please check your connection and try again.");
    // 20 + 8 + 12 gives 40 s, the time of the next beat. That one is refused at once, and its text
    // becomes the notice.
    clock.advance(12s);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::error);
    EXPECT_EQ(voice->notice(),
              QStringLiteral("Voice could not connect. Please check your connection and try again."));
}

TEST_F(VoiceSessionTest, TheSessionLimitEndsQuietly) {
    // The limit comes with the connect answer, so it has to be set before the session starts.
    repository->connection.maxSeconds = 60;
    startListening();
    clock.advance(60s);
    // Reaching the limit is a normal end: the phase is idle rather than error and no notice is
    // left, but the server session is still ended and the peer released.
    EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
    EXPECT_FALSE(voice->notice().has_value());
    EXPECT_EQ(repository->count("end vs-1"), 1);
    EXPECT_TRUE(transports.allReleased());
}

TEST_F(VoiceSessionTest, StartingWhileAnotherPageListensStopsThatOneFirst) {
    startListening();
    // The reference is taken now, because the later checks need the first session's peer after the
    // second page has made its own.
    fakes::FakeVoicePeer& firstPeer = peer();
    auto other = make(false);
    QList<AgentVoicePhase> firstPhases;
    const platform::Subscription watching = voice->onChanged([&] { firstPhases.append(voice->phase()); });
    QList<AgentVoicePhase> otherPhases;
    const platform::Subscription watchingOther = other->onChanged([&] {
        otherPhases.append(other->phase());
        // The order is checked inside the notification itself: when the new page announces
        // connecting, the old one must already be idle. Looking only after the start would not
        // show which came first.
        if (other->phase() == AgentVoicePhase::connecting) {
            EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
        }
    });
    // With a different id for the second session, an "end vs-1" call can only belong to the first.
    repository->connection.sessionId = QStringLiteral("vs-2");
    start(*other);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
    EXPECT_TRUE(firstPeer.released());
    EXPECT_EQ(repository->count("end vs-1"), 1);
    EXPECT_EQ(other->phase(), AgentVoicePhase::connecting);
    EXPECT_EQ(ZeltoAgentVoice::active(), other.get());
}

TEST_F(VoiceSessionTest, StopDuringTheServerStartEndsTheNewSessionWhenItsAnswerComes) {
    repository->connectDelay = 2s;
    start(*voice);
    // The microphone opens before the server has answered, so a stop in this gap has a peer to
    // release.
    EXPECT_TRUE(peer().microphoneOpen);
    clock.advance(1s);
    stop(*voice);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
    EXPECT_TRUE(transports.allReleased());
    // No session id is known yet, so there is nothing the stop could end on the server.
    EXPECT_EQ(repository->count("end"), 0);
    // At 1 + 1 = 2 s the connect answer arrives with vs-1. The abandoned start has to end that
    // session, or it would stay open on the server with nobody using it.
    clock.advance(1s);
    EXPECT_EQ(repository->count("end vs-1"), 1);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
    EXPECT_FALSE(voice->starting());
    // The late answer must not be applied to the peer that the stop released.
    EXPECT_TRUE(peer().acceptedAnswer.isEmpty());
}

// A stop waits for the server session's end at most 4 s; callers during it share the one stop.
QCoro::Task<void> noteWhenStopped(ZeltoAgentVoice* voice, bool* stopped) {
    // QCoro tasks start at the call, so stop() has already run to its first suspension before the
    // wait begins. The flag is set only when that wait is over.
    QCoro::Task<void> stopping = voice->stop();
    co_await std::move(stopping);
    *stopped = true;
}

TEST_F(VoiceSessionTest, AStopEndsWithin4SecondsWhenTheServerDoesNotAnswer) {
    startListening();
    // The server would take 30 s, far beyond the 4 s a stop may wait.
    repository->endDelay = 30s;
    bool first = false;
    bool second = false;
    QCoro::Task<void> one = noteWhenStopped(voice.get(), &first);
    QCoro::Task<void> two = noteWhenStopped(voice.get(), &second);
    // Idle phase and released peers are due before any time passes; only the callers wait for the
    // server.
    EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
    EXPECT_TRUE(transports.allReleased());
    // 3900 ms plus 100 ms makes exactly 4 s, and both callers are freed at that moment although
    // the second one merely joined the running stop.
    clock.advance(3900ms);
    EXPECT_FALSE(first);
    clock.advance(100ms);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(repository->count("end vs-1"), 1);
}

TEST_F(VoiceSessionTest, OnlyTheTwoReadBackErrorCodesAreTolerated) {
    startListening();
    // These two codes leave the session listening, while any other code tried here ends it.
    receive(R"({"type":"error","error":{"code":"response_cancel_not_active"}})");
    receive(R"({"type":"error","error":{"code":"conversation_already_has_active_response"}})");
    clock.runDue();
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
    receive(R"({"type":"error","error":{"code":"rate_limit"}})");
    clock.runDue();
    EXPECT_EQ(voice->phase(), AgentVoicePhase::error);

    // The rate_limit error ended the first session, so the error without a code needs a new
    // controller. Having no code does not make it tolerable.
    voice = make(true);
    startListening();
    receive(R"({"type":"error"})");
    clock.runDue();
    EXPECT_EQ(voice->phase(), AgentVoicePhase::error);
}

TEST_F(VoiceSessionTest, BinaryMalformedOrOversizedMessagesChangeNothing) {
    startListening();
    int changes = 0;
    const platform::Subscription watching = voice->onChanged([&] { ++changes; });
    // The same JSON sent as text ends a session, so an unchanged phase shows that binary frames
    // are not read as events.
    peer().receiveBinary(QByteArray(R"({"type":"error"})"));
    receive("{not json");
    receive("[1,2]");
    receive(R"({"type":42})");
    // The event is well formed and of a known type; only its size, more than 300 KB, is a reason
    // to ignore it.
    const QString big =
        QStringLiteral(R"({"type":"conversation.item.input_audio_transcription.delta","delta":"%1"})")
            .arg(QString(300 * 1024, QLatin1Char('a')));
    receive(big);
    clock.runDue();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::listening);
    EXPECT_TRUE(voice->heardText().isEmpty());
}

TEST_F(VoiceSessionTest, TheLiveTranscriptStopsGrowingAt4000Characters) {
    startListening();
    const QString delta =
        QStringLiteral(R"({"type":"conversation.item.input_audio_transcription.delta","delta":"%1"})")
            .arg(QString(1500, QLatin1Char('w')));
    // Five pieces of 1500 make 7500 characters. Two fit whole as 3000, and the third passes the
    // limit of 4000.
    for (int i = 0; i < 5; ++i) {
        receive(delta);
    }
    // The exact size shows that the third piece is cut to fit; dropping it whole would leave 3000.
    EXPECT_EQ(voice->heardText().size(), agent_voice::kMaxHeardChars);
}

TEST_F(VoiceSessionTest, MuteDisablesTheMicrophoneAndAStopUnmutes) {
    startListening();
    voice->toggleMute();
    EXPECT_TRUE(voice->muted());
    // The peer must be muted as well, since the controller's own flag alone would not silence the
    // microphone.
    EXPECT_TRUE(peer().muted);
    stop(*voice);
    EXPECT_FALSE(voice->muted());
}

TEST_F(VoiceSessionTest, TheLastTurnSurvivesAStopAndTheNextStartClearsIt) {
    startListening();
    speak(QStringLiteral("a"), QStringLiteral("Where is my deal?"));
    EXPECT_EQ(voice->heardText(), QStringLiteral("Where is my deal?"));
    EXPECT_FALSE(voice->answerText().isEmpty());
    stop(*voice);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
    // What was heard and answered stays readable after the stop; it is the next start that clears
    // both, before anything new is said.
    EXPECT_FALSE(voice->heardText().isEmpty());
    EXPECT_FALSE(voice->answerText().isEmpty());
    start(*voice);
    EXPECT_TRUE(voice->heardText().isEmpty());
    EXPECT_TRUE(voice->answerText().isEmpty());
}

TEST_F(VoiceSessionTest, DisposeStopsAnnouncesNothingMoreAndReleasesTheOutputOnlyWhenStarted) {
    start(*voice);
    int changes = 0;
    const platform::Subscription watching = voice->onChanged([&] { ++changes; });
    // The shared pointer serves as a probe: the listener captures a copy, so a use count of 1
    // after dispose proves that the listener itself was destroyed, even though its subscription is
    // still held.
    const auto held = std::make_shared<int>(0);
    const platform::Subscription holding = voice->onChanged([held] { (void)held; });
    voice->dispose();
    EXPECT_EQ(held.use_count(), 1) << "the listeners are dropped at once";
    clock.runDue();
    // The phase does go to idle, but nobody is told of it after dispose.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(voice->phase(), AgentVoicePhase::idle);
    EXPECT_TRUE(transports.allReleased());
    EXPECT_EQ(repository->count("end vs-1"), 1);
    EXPECT_TRUE(voice->audioOutputReleased());

    auto unused = make(true);
    unused->dispose();
    clock.runDue();
    // This controller never started, so it has no audio output to give back.
    EXPECT_FALSE(unused->audioOutputReleased());
    // A start after dispose is ignored: the phase stays idle, and the one peer counted below is
    // the first controller's.
    start(*unused);
    EXPECT_EQ(unused->phase(), AgentVoicePhase::idle);
    EXPECT_EQ(transports.peers().size(), 1U);
}

TEST_F(VoiceSessionTest, AfterAnyStopOrFailureNoPipelineIsLeft) {
    startListening();
    stop(*voice);
    EXPECT_TRUE(transports.allReleased());
    start(*voice);
    peer().openChannel();
    // The controller is destroyed in the middle of a session with no stop before it, so its
    // destruction alone has to lead to the peer's release.
    voice.reset();
    clock.runDue();
    EXPECT_TRUE(transports.allReleased());
}

}  // namespace
}  // namespace voice_test

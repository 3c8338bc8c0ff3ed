// The call engine on a fake peer, a scripted calling service and the manual clock: phases, signalling,
// polls, the no-answer limit, teardown and disposal.
#include "scripted_call_signalling.h"

#include "services/calling/web_rtc_call_engine.h"
#include "support/fakes/fake_call_peer.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace calling_test {
namespace {

using namespace std::chrono_literals;
using platform::VoicePeerState;

class CallEngineTest : public ::testing::Test {
protected:
    CallEngineTest() : override_(clock) {
        subscription = engine->onChanged([this] {
            // Notifications that leave the phase unchanged are dropped, so phases lists
            // transitions and not every change of mute, error or participant count.
            if (phases.isEmpty() || phases.back() != toString(engine->phase())) {
                phases << toString(engine->phase());
            }
        });
    }

    void start(CallKind kind = CallKind::cx) {
        // The task is dropped on purpose: a QCoro task starts at once and its coroutine goes on
        // without the task object. Without latency in the script, the call is already ringing when
        // this returns.
        QCoro::Task<void> starting = kind == CallKind::qova ? engine->startQovaCall(QStringLiteral("4821")) : engine->startCxCall();
        (void)starting;
    }
    // A call answered at the first answer poll.
    void activate(CallKind kind = CallKind::cx) {
        // A failed ASSERT in this helper leaves the helper alone, not the test that called it.
        start(kind);
        ASSERT_EQ(engine->phase(), CallPhase::ringing);
        service->answer = boost::json::object{{"sdp", "v=0 answer"}, {"type", "answer"}};
        // The answer is set before this step, so the first poll already finds it.
        clock.advance(call_engine::kAnswerPollEvery);
        ASSERT_EQ(engine->phase(), CallPhase::active);
    }
    void hangUp(std::optional<QString> reason = std::nullopt) {
        QCoro::Task<void> ending = engine->hangUp(std::move(reason));
        (void)ending;
    }

    ManualClock clock;
    // Has to follow the clock and precede the engine, so that the engine's timers run on manual
    // time from the start.
    ScopedClockOverride override_;
    // Shared with the engine, so the tests can still read the log after the engine has been
    // disposed or destroyed.
    std::shared_ptr<ScriptedCallSignalling> service = std::make_shared<ScriptedCallSignalling>();
    // The engine gets a plain pointer to this host, so it is declared first and outlives the
    // engine.
    fakes::FakeCallPeerHost peers;
    std::unique_ptr<WebRtcCallEngine> engine =
        std::make_unique<WebRtcCallEngine>(service, &peers, platform::CallPeerOptions{});
    QStringList phases;
    platform::Subscription subscription;
};

TEST_F(CallEngineTest, ACxCallRingsWithItsOfferAndCandidatesThenTurnsActiveAtTheAnswer) {
    start();
    // The leading idle entry comes from a notification sent before the first check, while the
    // phase is still idle.
    EXPECT_EQ(phases, (QStringList{"CallPhase.idle", "CallPhase.checking", "CallPhase.initiating", "CallPhase.ringing"}));
    // The order matters: the call id needed by the offer comes from initiate, which runs after
    // eligibility has been granted.
    EXPECT_EQ(service->requests, (QStringList{"eligibility cx", "initiate cx", "offer call-1"}));
    ASSERT_EQ(peers.peers().size(), 1u);
    fakes::FakeCallPeerRecord& peer = peers.lastPeer();
    ASSERT_EQ(peer.options.iceServers.size(), 1u);
    EXPECT_EQ(peer.options.iceServers[0].urls, QStringList{"turn:turn.example.test:3478"});
    ASSERT_EQ(service->offers.size(), 1);
    EXPECT_TRUE(service->offers[0].contains(QStringLiteral("a=fake-call-offer")));
    // Candidates go out as gathered; the end of gathering (no text) is not posted.
    peer.gather({QStringLiteral("candidate:1 1 UDP 1 127.0.0.1 9 typ host"), QStringLiteral("0"), 0});
    peer.gather({QString(), QString(), 0});
    EXPECT_EQ(service->candidates, QStringList{"candidate:1 1 UDP 1 127.0.0.1 9 typ host"});
    // Not answered at the first poll, answered at the second.
    clock.advance(1499ms);
    // One millisecond short of the first poll at 1.5 s.
    EXPECT_EQ(service->count("answer"), 0);
    clock.advance(1ms);
    EXPECT_EQ(engine->phase(), CallPhase::ringing);
    // Set after the first poll came back empty, so the second one, 3 s into ringing, is the one
    // that connects.
    service->answer = boost::json::object{{"sdp", "v=0 answer"}};
    clock.advance(1500ms);
    EXPECT_EQ(engine->phase(), CallPhase::active);
    EXPECT_EQ(peer.acceptedAnswer, QStringLiteral("v=0 answer"));
    // The connection time is the moment the answer was applied, not the start of the call.
    EXPECT_EQ(engine->connectedAt(), clock.now());
    EXPECT_EQ(service->count("answer"), 2);
    // Status every 3 s from then on; no more answer polls.
    clock.advance(9s);
    // Polls at 3, 6 and 9 s after the call became active.
    EXPECT_EQ(service->count("status cx call-1"), 3);
    EXPECT_EQ(service->count("answer"), 2);
}

TEST_F(CallEngineTest, ASecondStartWhileBusyDoesNothingButAStartFromQueuedBeginsAfresh) {
    // The delay holds the engine in checking, so the second start arrives while the first is still
    // running.
    service->latency["eligibility"] = 1s;
    start();
    start();
    EXPECT_EQ(service->count("eligibility"), 1);
    clock.advance(1s);
    EXPECT_EQ(engine->phase(), CallPhase::ringing);
    // The same refusal is tried while ringing here and while active below; the count of
    // eligibility requests stays at 1 throughout.
    start();
    EXPECT_EQ(service->count("eligibility"), 1);
    service->answer = boost::json::object{{"sdp", "x"}};
    clock.advance(1500ms);
    ASSERT_EQ(engine->phase(), CallPhase::active);
    start();
    EXPECT_EQ(service->count("eligibility"), 1);

    // From queued: a fresh reset and a new call.
    auto queuedService = std::make_shared<ScriptedCallSignalling>();
    // A 503 to initiate means that nobody is free: a cx call then goes to queued and loads its
    // place in the queue, 3 in the script's default.
    queuedService->fail(QStringLiteral("initiate"), 503, QStringLiteral("No agent is available right now."));
    WebRtcCallEngine queued(queuedService, &peers, platform::CallPeerOptions{});
    QCoro::Task<void> first = queued.startCxCall();
    (void)first;
    ASSERT_EQ(queued.phase(), CallPhase::queued);
    ASSERT_TRUE(queued.callbackStatus().has_value());
    EXPECT_EQ(queued.callbackStatus()->position, 3);
    EXPECT_EQ(queuedService->requests, (QStringList{"eligibility cx", "initiate cx", "callback"}));
    queuedService->failures.clear();
    // Holds the second start in checking, the moment at which the earlier callback status must
    // already be gone.
    queuedService->latency["eligibility"] = 1s;
    QCoro::Task<void> second = queued.startCxCall();
    (void)second;
    EXPECT_EQ(queued.phase(), CallPhase::checking);
    EXPECT_FALSE(queued.callbackStatus().has_value());
}

TEST_F(CallEngineTest, StartFailuresEndInErrorWithTheirText) {
    struct Case {
        const char* name;
        CallKind kind;
        std::function<void(ScriptedCallSignalling&)> script;
        CallPhase phase;
        QString error;
    };
    const std::vector<Case> cases = {
        {"cx refused without reason", CallKind::cx, [](auto& s) { s.eligibilityAnswer = {false, std::nullopt}; },
         CallPhase::error, "Calling is not available right now."},
        {"qova refused without reason", CallKind::qova, [](auto& s) { s.eligibilityAnswer = {false, std::nullopt}; },
         CallPhase::error, "You cannot call this code."},
        {"refused with reason", CallKind::qova, [](auto& s) { s.eligibilityAnswer = {false, QStringLiteral("Code expired")}; },
         CallPhase::error, "Code expired"},
        {"eligibility fails", CallKind::cx, [](auto& s) { s.fail(QStringLiteral("eligibility"), 500, QStringLiteral("Server error")); },
         CallPhase::error, "Server error"},
        {"qova 503 is an error", CallKind::qova,
         [](auto& s) { s.fail(QStringLiteral("initiate"), 503, QStringLiteral("No agent is available right now.")); },
         CallPhase::error, "No agent is available right now."},
        {"cx 503 queues, its reload failing", CallKind::cx,
         [](auto& s) {
             // Both requests fail. The call still counts as queued with no error text, and the
             // callback status stays absent.
             s.fail(QStringLiteral("initiate"), 503);
             s.fail(QStringLiteral("callback"), 500);
         },
         CallPhase::queued, ""},
        {"other failure", CallKind::cx,
         [](auto& s) { s.failures[QStringLiteral("initiate")] = std::make_exception_ptr(std::runtime_error("boom")); },
         CallPhase::error, "Could not start the call."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_shared<ScriptedCallSignalling>();
        c.script(*scripted);
        // A new engine and service for each case, since an engine in error or queued would carry
        // state into the next. The peer host is shared, so the check after the loop covers all the
        // cases.
        WebRtcCallEngine call(scripted, &peers, platform::CallPeerOptions{});
        QCoro::Task<void> starting = c.kind == CallKind::qova ? call.startQovaCall(QStringLiteral("4821")) : call.startCxCall();
        (void)starting;
        EXPECT_EQ(call.phase(), c.phase);
        EXPECT_EQ(call.error().value_or(QString()), c.error);
        EXPECT_FALSE(call.callbackStatus().has_value());
        EXPECT_EQ(scripted->count("offer"), 0);
        // In none of these cases did initiate return a session, so there is no call on the service
        // to end.
        EXPECT_EQ(scripted->count("end"), 0);
    }
    // The peer, and with it the microphone, is not touched until initiate has succeeded.
    EXPECT_TRUE(peers.peers().empty());
}

TEST_F(CallEngineTest, AFailureAfterTheServiceCreatedTheCallEndsItThereAndReleasesTheMicrophone) {
    // By the time the offer fails, initiate has created call-1, so the engine has to end it or the
    // service would keep it ringing.
    service->fail(QStringLiteral("offer"), 500, QStringLiteral("Offer rejected"));
    start(CallKind::qova);
    EXPECT_EQ(engine->phase(), CallPhase::error);
    EXPECT_EQ(engine->error(), QStringLiteral("Offer rejected"));
    EXPECT_EQ(service->requests.back(), QStringLiteral("end qova call-1"));
    EXPECT_TRUE(peers.allReleased());
    EXPECT_FALSE(engine->hasMedia());

    // A refused microphone: the generic text, the call ended too.
    auto scripted = std::make_shared<ScriptedCallSignalling>();
    // Prepared for the peer created next. This error comes from the transport and not from the
    // calling service, so its text "refused" is not shown to the user.
    peers.nextPeer().offerFailure = platform::VoiceTransportError(platform::kVoiceErrorNotAllowed, QStringLiteral("refused"));
    WebRtcCallEngine call(scripted, &peers, platform::CallPeerOptions{});
    QCoro::Task<void> starting = call.startCxCall();
    (void)starting;
    EXPECT_EQ(call.phase(), CallPhase::error);
    EXPECT_EQ(call.error(), QStringLiteral("Could not start the call."));
    // No offer in the list: creating it failed before there was anything to post.
    EXPECT_EQ(scripted->requests, (QStringList{"eligibility cx", "initiate cx", "end cx call-1"}));
}

TEST_F(CallEngineTest, NinetySecondsWithoutAnAnswerHangUpWithNoAnswerButTheEightyNinthSecondConnects) {
    start(CallKind::qova);
    // At 1.5 s per poll, 59 polls have come back empty by now and the call still rings.
    clock.advance(89s);
    EXPECT_EQ(engine->phase(), CallPhase::ringing);
    clock.advance(1s);
    EXPECT_EQ(engine->phase(), CallPhase::ended);
    EXPECT_EQ(engine->error(), QStringLiteral("No answer."));
    EXPECT_EQ(service->requests.back(), QStringLiteral("end qova call-1"));
    EXPECT_TRUE(peers.allReleased());
    // Reaching the limit must stop the answer polling too, or its timer would still be pending.
    EXPECT_EQ(clock.pendingTimers(), 0);

    auto late = std::make_shared<ScriptedCallSignalling>();
    WebRtcCallEngine call(late, &peers, platform::CallPeerOptions{});
    QCoro::Task<void> starting = call.startCxCall();
    (void)starting;
    // Polls have run up to 87 s, so the next falls at 88.5 s, just inside the limit.
    clock.advance(87s);
    late->answer = boost::json::object{{"sdp", "x"}};
    clock.advance(1500ms);  // the poll of the 89th second (88.5 s)
    ASSERT_EQ(call.phase(), CallPhase::active);
    // The limit would have struck 1.5 s after the answer. Staying active for ten minutes shows
    // that it was cancelled on connecting.
    clock.advance(10min);
    EXPECT_EQ(call.phase(), CallPhase::active);
    EXPECT_EQ(late->count("end"), 0);
}

TEST_F(CallEngineTest, AnAnswerThatCannotBeAppliedStillEndsAtTheLimit) {
    start();
    // The service delivers an answer but the peer refuses it, so the call can neither connect nor
    // gain from asking again.
    peers.lastPeer().answerFailure = platform::VoiceTransportError(platform::kVoiceErrorNegotiation, QStringLiteral("bad"));
    service->answer = boost::json::object{{"sdp", "garbage"}};
    clock.advance(1500ms);
    EXPECT_EQ(engine->phase(), CallPhase::ringing);
    // Thirty seconds would hold 20 more polls if polling had gone on after the answer arrived.
    clock.advance(30s);
    EXPECT_EQ(service->count("answer"), 1);  // answered: no more polls
    // This makes 91.5 s in total, past the 90 s limit, which must keep running although an answer
    // was received.
    clock.advance(60s);
    EXPECT_EQ(engine->phase(), CallPhase::ended);
    EXPECT_EQ(engine->error(), QStringLiteral("No answer."));
}

TEST_F(CallEngineTest, TheServiceEndingOrMissingTheCallEndsItWithoutAnEndRequest) {
    struct Case {
        CallState state;
        CallPhase phase;
    };
    // Ended and missed close the call. The other states, even ringing or one the engine does not
    // know, leave an active call alone.
    for (const Case c : {Case{CallState::ended, CallPhase::ended}, Case{CallState::missed, CallPhase::ended},
                         Case{CallState::active, CallPhase::active}, Case{CallState::ringing, CallPhase::active},
                         Case{CallState::unknown, CallPhase::active}}) {
        SCOPED_TRACE(toString(c.state).toStdString());
        service = std::make_shared<ScriptedCallSignalling>();
        // An ended call cannot serve the next case, so both parts are rebuilt. The fixture's
        // phases list follows the first engine and is not used here.
        engine = std::make_unique<WebRtcCallEngine>(service, &peers, platform::CallPeerOptions{});
        activate();
        service->statusAnswer.state = c.state;
        clock.advance(3s);
        EXPECT_EQ(engine->phase(), c.phase);
        // Where the call ended, the service itself reported it, so no request is sent to tell it
        // so.
        EXPECT_EQ(service->count("end"), 0);
        EXPECT_EQ(engine->hasMedia(), c.phase == CallPhase::active);
    }
}

TEST_F(CallEngineTest, AJoinedCxAgentStaysJoinedAndTheCountKeepsItsLastValue) {
    activate(CallKind::qova);
    service->statusAnswer = {CallState::active, true, 3};
    clock.advance(3s);
    EXPECT_TRUE(engine->cxAgentJoined());
    EXPECT_EQ(engine->participantCount(), 3);
    // A later status without the agent and without a count must not undo what an earlier one
    // reported.
    service->statusAnswer = {CallState::active, false, std::nullopt};
    clock.advance(3s);
    EXPECT_TRUE(engine->cxAgentJoined());
    EXPECT_EQ(engine->participantCount(), 3);
    EXPECT_EQ(service->count("status qova call-1"), 2);
    // A failed poll changes nothing and polling goes on.
    service->fail(QStringLiteral("status"), 500);
    // Two more polls at 3 s each, both failing, bring the total from 2 to 4. The second happens
    // because the first failure did not stop the timer.
    clock.advance(6s);
    EXPECT_EQ(engine->phase(), CallPhase::active);
    EXPECT_EQ(service->count("status"), 4);
}

TEST_F(CallEngineTest, ThePeerDroppingEndsAnActiveCallButNotARingingOne) {
    start();
    // A lost connection is not yet fatal here: while ringing, the call can still be answered, as
    // the next steps show.
    peers.lastPeer().setPeerState(VoicePeerState::disconnected);
    EXPECT_EQ(engine->phase(), CallPhase::ringing);
    service->answer = boost::json::object{{"sdp", "x"}};
    clock.advance(1500ms);
    ASSERT_EQ(engine->phase(), CallPhase::active);
    peers.lastPeer().setPeerState(VoicePeerState::failed);
    EXPECT_EQ(engine->phase(), CallPhase::ended);
    // When the peer fails, the engine closes locally and posts no end request, unlike a hang-up by
    // the user.
    EXPECT_EQ(service->count("end"), 0);
    EXPECT_TRUE(peers.allReleased());
}

TEST_F(CallEngineTest, HangingUpTwiceSendsTheEndRequestTwiceAndStaysEnded) {
    activate();
    hangUp();
    EXPECT_EQ(engine->phase(), CallPhase::ended);
    EXPECT_FALSE(engine->error().has_value());
    // The engine still knows the kind and id after the call has ended, so the request can be
    // repeated in full.
    hangUp();
    EXPECT_EQ(engine->phase(), CallPhase::ended);
    EXPECT_EQ(service->count("end cx call-1"), 2);
    EXPECT_TRUE(peers.allReleased());
    EXPECT_EQ(clock.pendingTimers(), 0);
    // A failing end request is only logged.
    service->fail(QStringLiteral("end"), 500);
    // The failing request changes neither the phase nor the text: the reason given becomes the
    // error even though the call had already ended.
    hangUp(QStringLiteral("Bye"));
    EXPECT_EQ(engine->phase(), CallPhase::ended);
    EXPECT_EQ(engine->error(), QStringLiteral("Bye"));
}

TEST_F(CallEngineTest, OnlyOneAnswerPollAndOneStatusPollAreInFlight) {
    // An answer takes 4 s but polls are due every 1.5 s. One at a time on that grid they begin at
    // 1.5, 6 and 10.5 s, hence at most 3 in 12 s.
    service->latency["answer"] = 4s;
    start();
    clock.advance(12s);
    EXPECT_EQ(service->mostInFlight, 1);
    EXPECT_LE(service->count("answer"), 3);
    // The poll begun earlier keeps its 4 s wait, but it reads the answer after waking, so it may
    // already deliver the one set here.
    service->latency["answer"] = 0ms;
    service->answer = boost::json::object{{"sdp", "x"}};
    clock.advance(6s);
    ASSERT_EQ(engine->phase(), CallPhase::active);
    // Longer than two status intervals of 3 s. A poll can begin every 9 s at best, which allows at
    // most 4 in the 30 s below.
    service->latency["status"] = 7s;
    const int before = service->count("status");
    clock.advance(30s);
    EXPECT_EQ(service->mostInFlight, 1);
    EXPECT_LE(service->count("status") - before, 4);
}

TEST_F(CallEngineTest, AfterDisposeNothingChangesAndNoEndRequestIsSent) {
    activate();
    service->latency["status"] = 2s;
    // The poll begins at 3 s and would return at 5 s, so the dispose below falls in between.
    clock.advance(3s);  // a status poll in flight
    int notified = 0;
    auto counting = engine->onChanged([&notified] { ++notified; });
    // If the engine still acted on the pending poll, this state would end the call and notify.
    service->statusAnswer.state = CallState::ended;
    engine->dispose();
    EXPECT_TRUE(peers.allReleased());
    EXPECT_TRUE(service->disposed);
    clock.advance(2min);
    // Disposing does not move the phase; it keeps the value it had, and listeners hear nothing.
    EXPECT_EQ(engine->phase(), CallPhase::active);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(service->count("end"), 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(CallEngineTest, ClosingWhileTheCallStartsReleasesWhatComesLaterAndEndsTheCreatedCall) {
    // During initiate: no peer is created afterwards, the created call is ended.
    service->latency["initiate"] = 1s;
    start(CallKind::qova);
    // The engine has no call id yet, so it cannot end anything now and must wait for initiate to
    // return.
    engine->dispose();
    EXPECT_FALSE(service->disposed);  // kept for the end request
    clock.advance(1s);
    EXPECT_TRUE(peers.peers().empty());
    EXPECT_EQ(service->requests.back(), QStringLiteral("end qova call-1"));
    // The order is end first, then dispose: a disposed service refuses requests, so releasing it
    // earlier would leave the created call open.
    EXPECT_TRUE(service->disposed);
    EXPECT_EQ(clock.pendingTimers(), 0);

    // While the microphone opens: the peer is closed, nothing is offered, the call is ended.
    auto scripted = std::make_shared<ScriptedCallSignalling>();
    // Keeps the peer's offer pending, so the engine is caught between creating the peer and
    // posting the offer.
    peers.nextPeer().holdOffer = true;
    auto call = std::make_unique<WebRtcCallEngine>(scripted, &peers, platform::CallPeerOptions{});
    QCoro::Task<void> starting = call->startCxCall();
    (void)starting;
    ASSERT_EQ(call->phase(), CallPhase::initiating);
    // Destroying the engine must clean up as dispose() does, even with the start coroutine still
    // suspended.
    call.reset();
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();  // the held offer fails after close()
    }
    EXPECT_TRUE(peers.allReleased());
    EXPECT_EQ(scripted->count("offer"), 0);
    EXPECT_EQ(scripted->requests.back(), QStringLiteral("end cx call-1"));
    EXPECT_TRUE(scripted->disposed);
}

TEST_F(CallEngineTest, AddingACxAgentAnswersWithTheMessageToShow) {
    activate();
    // On a cx call the engine refuses by itself, and no request goes out.
    QCoro::Task<std::optional<QString>> onCx = engine->addCxAgent();
    EXPECT_EQ(QCoro::waitFor(std::move(onCx)), QStringLiteral("No active QOVA call."));
    EXPECT_EQ(service->count("add"), 0);

    struct Case {
        const char* name;
        std::exception_ptr failure;
        std::optional<QString> shown;
    };
    // An empty result means success. A 409 gets a fixed text in place of the service's "Conflict",
    // other service errors show their own message, and anything else gets a general one.
    const std::vector<Case> cases = {
        {"added", nullptr, std::nullopt},
        {"409", std::make_exception_ptr(CallApiException(QStringLiteral("Conflict"), std::nullopt, 409)),
         QStringLiteral("A CX agent has already joined this call.")},
        {"other service error", std::make_exception_ptr(CallApiException(QStringLiteral("Not your call"), std::nullopt, 403)),
         QStringLiteral("Not your call")},
        {"other failure", std::make_exception_ptr(std::runtime_error("x")), QStringLiteral("Could not add a CX agent.")},
    };
    // A new engine is needed because the first holds an active cx call, and a start while busy is
    // ignored.
    service = std::make_shared<ScriptedCallSignalling>();
    engine = std::make_unique<WebRtcCallEngine>(service, &peers, platform::CallPeerOptions{});
    activate(CallKind::qova);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned for every case, so the null pointer of the first row clears nothing and simply
        // means no failure.
        service->failures[QStringLiteral("add")] = c.failure;
        QCoro::Task<std::optional<QString>> adding = engine->addCxAgent();
        EXPECT_EQ(QCoro::waitFor(std::move(adding)), c.shown);
    }
    EXPECT_EQ(service->count("add call-1"), 4);
    EXPECT_FALSE(engine->cxAgentJoined());  // only a status poll sets it
}

TEST_F(CallEngineTest, MuteAndSpeakerFlipAndReachThePeer) {
    engine->toggleMute();  // without a peer only the flag flips
    EXPECT_TRUE(engine->muted());
    // Flips the flag back, so the call starts unmuted and the next toggle mutes it.
    engine->toggleMute();
    activate();
    engine->toggleMute();
    engine->toggleSpeaker();
    EXPECT_TRUE(engine->muted());
    // The engine's flag and the peer's are checked separately: the first drives the display, the
    // second shows that the change reached the audio side.
    EXPECT_TRUE(peers.lastPeer().muted);
    EXPECT_TRUE(engine->speakerOn());
    EXPECT_TRUE(peers.lastPeer().speakerOn);
    engine->toggleMute();
    EXPECT_FALSE(peers.lastPeer().muted);
}

}  // namespace
}  // namespace calling_test

// The calls screen and the in-call screen: the launcher's pre-checks, the own code and queue, the
// in-call lines and controls, and both pages offscreen.
#include "services/calling/scripted_call_signalling.h"

#include "kivo/controls/icon_button.h"
#include "screens/calling/calls_pages.h"
#include "ui/controls/liquid_button.h"
#include "screens/calling/calls_state.h"
#include "support/fakes/fake_call_peer.h"
#include "support/manual_clock.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace calling_test {
namespace {

using namespace std::chrono_literals;

// Tests the calls launcher, the lines and controls of a call, and the two pages over scripted
// signalling and a fake peer host. environment() hands out callbacks that read the fixture's
// fields whenever they are called, so a test can change the microphone or the configuration after
// a state is made. A launch either refuses with a text or gives a call, and that call sends its
// requests from begin() on. Time moves only through clock.advance(), which drives delayed answers,
// status reads and the call timer.
class CallsScreenTest : public ::testing::Test {
protected:
    CallsScreenTest() : override_(clock) {}

    CallEnvironment environment() {
        CallEnvironment env;
        env.configured = [this] { return configured; };
        env.needsHttps = [this] { return needsHttps; };
        env.peers = [this] { return &peers; };
        env.input = [] { return platform::VoiceInput::system; };
        // Counts each time a signalling client is asked for, so a test can show that a refused
        // launch did not even get that far.
        env.signalling = [this] {
            ++clients;
            return service;
        };
        env.toast = [this](const QString& text) { toasts << text; };
        return env;
    }

    // Declared before the override, which takes a reference to it. Members are built in this order
    // and destroyed in reverse, so the clock is there for the override's whole life.
    ManualClock clock;
    ScopedClockOverride override_;
    bool configured = true;
    bool needsHttps = false;
    fakes::FakeCallPeerHost peers;
    std::shared_ptr<ScriptedCallSignalling> service = std::make_shared<ScriptedCallSignalling>();
    int clients = 0;
    QStringList toasts;
};

TEST(CallsScreenRules, TheTimerCodeAndBannerTexts) {
    EXPECT_EQ(calls_screen::formatElapsed(0s), QStringLiteral("00:00"));
    EXPECT_EQ(calls_screen::formatElapsed(65s), QStringLiteral("01:05"));
    EXPECT_EQ(calls_screen::formatElapsed(59min + 59s), QStringLiteral("59:59"));
    // The timer has minutes and seconds but no hours, and the minutes start over at 60: 65 seconds
    // is 01:05, one hour is 00:00, and one hour and five seconds is 00:05.
    EXPECT_EQ(calls_screen::formatElapsed(1h), QStringLiteral("00:00"));
    EXPECT_EQ(calls_screen::formatElapsed(1h + 5s), QStringLiteral("00:05"));

    // Spaces around the code are dropped before it is checked, and the trimmed code is what comes
    // back.
    EXPECT_EQ(calls_screen::validCode(QStringLiteral(" 4821 ")), QStringLiteral("4821"));
    // Too short, too long, empty, a letter among the digits, and four spaces, which have the right
    // length but leave nothing once trimmed.
    for (const char* bad : {"482", "48211", "", "48a1", "    "}) {
        EXPECT_FALSE(calls_screen::validCode(QString::fromLatin1(bad))) << bad;
    }

    EXPECT_EQ(calls_screen::queueBanner(std::nullopt), QString());
    // The position counts only for someone who is queued; with the flag false, a position of 2
    // still gives no banner.
    EXPECT_EQ(calls_screen::queueBanner(CallbackStatus{false, 2}), QString());
    EXPECT_EQ(calls_screen::queueBanner(CallbackStatus{true, std::nullopt}), QStringLiteral("You are queued for a CX callback."));
    EXPECT_EQ(calls_screen::queueBanner(CallbackStatus{true, 3}),
              QStringLiteral("You are queued for a CX callback (position 3)."));
}

TEST_F(CallsScreenTest, OpeningLoadsTheOwnCodeAndQueueOnlyWhenConfigured) {
    // Holds the code's answer back for a second, so the dots shown while it loads can be seen
    // before the code replaces them.
    service->latency["my-code"] = 1s;
    CallsState state(environment());
    state.open();
    EXPECT_EQ(state.ownCodeText(), QStringLiteral("••••"));
    clock.advance(1s);
    EXPECT_EQ(state.ownCodeText(), QStringLiteral("3916"));
    ASSERT_TRUE(state.callbackStatus());
    // Opening makes exactly these two requests, the code first.
    EXPECT_EQ(service->requests, (QStringList{"my-code", "callback"}));

    // A failed own-code load shows "—".
    auto failing = std::make_shared<ScriptedCallSignalling>();
    failing->fail(QStringLiteral("my-code"), 500);
    failing->fail(QStringLiteral("callback"), 500);
    // Swapped in before the next state is made, so that state talks to the failing service.
    service = failing;
    CallsState failed(environment());
    failed.open();
    // The dash tells a failed load apart from one still running, which shows dots.
    EXPECT_EQ(failed.ownCodeText(), QStringLiteral("—"));
    EXPECT_FALSE(failed.callbackStatus());

    // Not configured: nothing is asked, both calls end at the same toast, no engine is made.
    configured = false;
    // A fresh service starts with an empty request list, so the check below sees just what the
    // unconfigured state asks for.
    service = std::make_shared<ScriptedCallSignalling>();
    CallsState off(environment());
    off.open();
    EXPECT_TRUE(service->requests.isEmpty());
    EXPECT_FALSE(off.launchCxCall().call);
    EXPECT_FALSE(off.launchQovaCall(QStringLiteral("4821")).call);
    // One toast for each of the two launches; opening without a configuration adds none.
    EXPECT_EQ(toasts, (QStringList{"Calling is not available yet. Please try again later.",
                                   "Calling is not available yet. Please try again later."}));
}

TEST_F(CallsScreenTest, TheLauncherRefusesBadCodesMissingMediaAndMicrophonesBeforeAnyRequest) {
    CallsState state(environment());
    // Taken after the state is made, so a client asked for during its construction would not be
    // counted against the refusals.
    const int before = clients;
    EXPECT_EQ(state.launchQovaCall(QStringLiteral("482")).refusal, QStringLiteral("Enter a valid 4-digit code."));
    peers.setMicrophone(false);
    EXPECT_EQ(state.launchCxCall().refusal, QStringLiteral("Microphone permission is required to make calls."));
    peers.setMicrophone(true);
    peers.setAvailable(false, QStringLiteral("GStreamer elements are missing: webrtcbin"));
    // The host's own reason about the missing element is not shown to the user, who gets the same
    // general text as when calling is not configured.
    EXPECT_EQ(state.launchQovaCall(QStringLiteral("4821")).refusal, QStringLiteral("Calling is not available yet. Please try again later."));
    EXPECT_EQ(clients, before);
    EXPECT_TRUE(service->requests.isEmpty());
    peers.setAvailable(true);

    CallsState::Launch launch = state.launchQovaCall(QStringLiteral(" 4821 "));
    ASSERT_TRUE(launch.call);
    // The spaces typed around the code are gone from the label, and from the request below as
    // well.
    EXPECT_EQ(launch.call->label(), QStringLiteral("QOVA 4821"));
    // The first request goes out here: launching makes the call object, and begin() is what starts
    // the signalling.
    launch.call->begin();
    EXPECT_EQ(service->requests.first(), QStringLiteral("eligibility qova 4821"));
}

TEST_F(CallsScreenTest, TheInCallLinesFollowTheCall) {
    CallsState state(environment());
    CallsState::Launch launch = state.launchQovaCall(QStringLiteral("4821"));
    // Refers to the object that `launch` owns, so `launch` must stay in scope as long as `call` is
    // used.
    InCallState& call = *launch.call;
    EXPECT_EQ(call.statusLine(), QString());
    EXPECT_FALSE(call.isLive());
    // Without a name in the session the label falls back to "Connecting…" once the call has begun.
    service->session.qovaName.reset();
    call.begin();
    EXPECT_EQ(call.statusLine(), QStringLiteral("Ringing…"));
    EXPECT_EQ(call.label(), QStringLiteral("Connecting…"));
    EXPECT_EQ(call.participantsLine(), QStringLiteral("Participants: 1"));
    EXPECT_TRUE(call.showsAddCx());
    // From here on the service has an answer to give. The call finds it as the clock moves, and
    // the engine is active after 1.5 seconds.
    service->answer = boost::json::object{{"sdp", "x"}};
    clock.advance(1s);
    clock.advance(500ms);
    ASSERT_EQ(call.engine().phase(), CallPhase::active);
    clock.advance(500ms);
    EXPECT_EQ(call.statusLine(), QStringLiteral("00:00"));
    clock.advance(59min + 59s);
    EXPECT_EQ(call.statusLine(), QStringLiteral("59:59"));
    // One second past 59:59 the line starts over at 00:00, while the call itself goes on.
    clock.advance(1s);
    EXPECT_EQ(call.statusLine(), QStringLiteral("00:00"));
    // The new status is seen once the clock has moved three seconds. The joined flag then replaces
    // the count of participants with the agent's line and hides the control for adding one.
    service->statusAnswer = {CallState::active, true, 2};
    clock.advance(3s);
    EXPECT_EQ(call.participantsLine(), QStringLiteral("CX agent joined"));
    EXPECT_FALSE(call.showsAddCx());
    service->statusAnswer = {CallState::active, false, 2};
    clock.advance(3s);
    // The flag is false again but two participants remain, and the control still stays hidden; it
    // was offered above with a single participant.
    EXPECT_FALSE(call.showsAddCx());

    // Back while live hangs up and stays; a second back closes.
    EXPECT_FALSE(call.back());
    EXPECT_EQ(call.statusLine(), QStringLiteral("Call ended"));
    // Hanging up through back sends one end request for this call.
    EXPECT_EQ(service->count("end qova call-1"), 1);
    EXPECT_TRUE(call.back());
}

TEST_F(CallsScreenTest, AQueuedCxCallShowsItsPositionAndOnlyTheFinishedControls) {
    // The 503 on initiate, together with a callback answer of queued at position 3, turns the call
    // into a queued one instead of a plain failure.
    service->fail(QStringLiteral("initiate"), 503);
    service->callbackAnswer = {true, 3};
    CallsState state(environment());
    CallsState::Launch launch = state.launchCxCall();
    launch.call->begin();
    EXPECT_EQ(launch.call->statusLine(), QStringLiteral("Queued for callback · position 3"));
    // Queued counts as finished and not as live, although the line still carries news; this is
    // what makes the refresh control appear.
    EXPECT_TRUE(launch.call->isFinished());
    EXPECT_TRUE(launch.call->showsRefresh());
    EXPECT_FALSE(launch.call->isLive());
    EXPECT_EQ(launch.call->label(), QStringLiteral("Customer Experience"));
    // Closing it does not reload the calls screen's queue.
    launch.call->close();
    EXPECT_FALSE(state.callbackStatus());
}

TEST_F(CallsScreenTest, ThePagesDrawTheStateAndCloseTheCallWithThePage) {
    configured = false;
    {
        CallsScreen page(environment());
        EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("calls_not_configured")), nullptr);
    }
    // Not set up at all, or set up with a plain http base whose token is withheld: each says its own.
    for (const bool http : {false, true}) {
        needsHttps = http;
        const CallsState off(environment());
        EXPECT_EQ(off.notConfiguredNotice(), http ? QStringLiteral("This service must be reached over https.")
                                                  : QString::fromLatin1(calls_screen::kNotConfiguredNotice));
    }
    needsHttps = false;
    configured = true;
    CallsScreen page(environment());
    page.resize(800, 900);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("calls_not_configured")), nullptr);
    // The code is there right after construction, so the page does its own loading and the test
    // does not call open().
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("calls_own_code"))->text(), QStringLiteral("3916"));
    // The page is not shown in this test, so isVisible() would be false for its children.
    // isVisibleTo() asks whether the widget would show if the page did.
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("calls_copy_code"))->isVisibleTo(&page));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("calls_queue_text"))->text(),
              QStringLiteral("You are queued for a CX callback (position 3)."));
    // The name belongs to the field's outer control, so the line edit is looked up inside it.
    page.findChild<QWidget*>(QStringLiteral("calls_code"))->findChild<QLineEdit*>()->setText(QStringLiteral("4821"));
    page.callCode();
    ASSERT_NE(page.openCall(), nullptr);
    InCallScreen* call = page.openCall();
    call->state().begin();
    EXPECT_EQ(call->findChild<QLabel*>(QStringLiteral("call_status"))->text(), QStringLiteral("Ringing…"));
    EXPECT_TRUE(call->findChild<QWidget*>(QStringLiteral("call_hang_up"))->isVisibleTo(call));
    EXPECT_FALSE(call->findChild<QWidget*>(QStringLiteral("call_close"))->isVisibleTo(call));
    // The hang-up is the round red button; the speaker shows the ear while it is off, the loudspeaker on.
    auto* hangUp = call->findChild<KivoIconButton*>(QStringLiteral("call_hang_up"));
    ASSERT_NE(hangUp, nullptr);
    EXPECT_EQ(hangUp->icon(), QStringLiteral("call_end"));
    EXPECT_TRUE(hangUp->isFilled());
    auto* speaker = call->findChild<KivoIconButton*>(QStringLiteral("call_speaker"));
    ASSERT_NE(speaker, nullptr);
    // The starting position of the speaker is read and not assumed; the test then asks for the
    // matching icon and for the other one after a press.
    const bool speakerOn = call->state().engine().speakerOn();
    EXPECT_EQ(speaker->icon(), speakerOn ? QStringLiteral("volume_up") : QStringLiteral("hearing"));
    speaker->activate();
    EXPECT_EQ(speaker->icon(), speakerOn ? QStringLiteral("hearing") : QStringLiteral("volume_up"));
    // A call by code shows the agent's icon on the large round avatar; mute and speaker are round buttons.
    auto* avatar = call->findChild<KivoIconButton*>(QStringLiteral("call_avatar"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->icon(), QStringLiteral("real_estate_agent"));
    EXPECT_TRUE(avatar->isTonal());
    EXPECT_TRUE(call->findChild<KivoIconButton*>(QStringLiteral("call_mute"))->isFilled());
    EXPECT_TRUE(speaker->isFilled());
    // The code's button shows busy while its call is open; the CX button only waits.
    EXPECT_TRUE(page.findChild<ZeltoLiquidButton*>(QStringLiteral("calls_call_code"))->isBusy());
    EXPECT_FALSE(page.findChild<ZeltoLiquidButton*>(QStringLiteral("calls_call_cx"))->isBusy());
    page.callCx();  // one call at a time
    // The one request comes from the code call begun above. Asking for a CX call while that call
    // is open adds none.
    EXPECT_EQ(service->count("eligibility"), 1);
    // The back control while live hangs up and keeps the screen.
    auto* back = call->findChild<TapControl*>(QStringLiteral("call_back"));
    ASSERT_NE(back, nullptr);
    // While the call is live, back ends it but the screen stays, now with the close control in
    // place of the hang-up.
    back->activate();
    EXPECT_EQ(call->findChild<QLabel*>(QStringLiteral("call_status"))->text(), QStringLiteral("Call ended"));
    EXPECT_TRUE(call->findChild<QWidget*>(QStringLiteral("call_close"))->isVisibleTo(call));
    EXPECT_FALSE(call->findChild<QWidget*>(QStringLiteral("call_hang_up"))->isVisibleTo(call));
    // Deleting the screen stands for closing it. The peers must be released along with it, and the
    // page must forget it, so that openCall() does not return a dead pointer.
    delete call;
    EXPECT_TRUE(peers.allReleased());
    EXPECT_EQ(page.openCall(), nullptr);
}

}  // namespace
}  // namespace calling_test

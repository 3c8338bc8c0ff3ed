// The native briefing's controller on the test clock: the 12 s check, live playback and its renewal at
// 80 %, the host-not-started and not-available answers, the theme song's window and mute choice,
// tab switches during a slow answer, and suspend and resume.
#include "briefing_test_doubles.h"

#include "platform/platform_services.h"
#include "services/briefings/briefing_controller.h"
#include "services/briefings/briefing_eligibility_gate.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace briefing_tests;

namespace {

// Drives the controller with scripted answers and fake players, on a clock that moves only when a
// test advances it. A test builds a controller, sets the answers, starts it, and then reads call
// counts, player state and pending timers. Each step of time or each new task is followed by a
// pass of the event loop, which lets waiting coroutines go on. The last part runs the eligibility
// gate on the same clock. The constant is the recording id used for library playback.
const QString kVideo = QStringLiteral("0123456789abcdef0123456789abcdef");

// Installs the fake platform for the length of one test and removes it afterwards, so that nothing
// global is left behind for the next.
class BriefingControllerTest : public ::testing::Test {
protected:
    BriefingControllerTest() : m_clockOverride(clock) { platform_services::setRegistry(&platform.registry()); }
    ~BriefingControllerTest() override { platform_services::setRegistry(nullptr); }

    // The controller owns the fakes, and the raw pointers only watch them. A second call replaces
    // the controller and its fakes, so references from the first call end there and scripted
    // answers must be set again.
    BriefingController& make(bool library = false) {
        auto apiOwned = std::make_unique<FakeBriefingApi>();
        auto musicOwned = std::make_unique<FakeMedia>();
        auto videoOwned = std::make_unique<FakeMedia>();
        api = apiOwned.get();
        music = musicOwned.get();
        video = videoOwned.get();
        controller = std::make_unique<BriefingController>(std::move(apiOwned), std::move(musicOwned), std::move(videoOwned));
        controller->setLibrary(library);
        return *controller;
    }
    void settle() { QCoreApplication::processEvents(); }
    // Time moves first; the event pass then lets the work started by due timers run on.
    void advance(std::chrono::milliseconds step) {
        clock.advance(step);
        settle();
    }
    // Starts the task without waiting for its end. A task held up by a delay stays open after this
    // returns and goes on during a later advance.
    void go(QCoro::Task<void> task) {
        QCoro::connect(std::move(task), controller.get(), [] {});
        settle();
    }

    ManualClock clock;
    fakes::FakePlatform platform;
    // Not owned, and valid until the next make().
    FakeBriefingApi* api = nullptr;
    FakeMedia* music = nullptr;
    FakeMedia* video = nullptr;
    std::unique_ptr<BriefingController> controller;

private:
    // Declared after the clock it uses, so it is built later and destroyed earlier.
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(BriefingControllerTest, WaitingPlaysTheThemeSongForAtMostTwoMinutesAndChecksEveryTwelveSeconds) {
    auto& c = make();
    api->currentAnswer = [] { return event(QStringLiteral("scheduled"), false); };
    go(c.start());
    EXPECT_FALSE(c.loading());
    EXPECT_TRUE(c.waiting());
    ASSERT_EQ(music->opens.size(), 1U);
    EXPECT_EQ(music->opens[0].source, QStringLiteral("assets/briefing/weekly-briefing-theme.mp3"));
    EXPECT_TRUE(music->opens[0].asset);
    EXPECT_TRUE(music->opens[0].loop);
    EXPECT_EQ(api->currentCalls, 1);
    advance(12s);
    EXPECT_EQ(api->currentCalls, 2);
    EXPECT_EQ(music->opens.size(), 1U) << "a playing song is not reopened";
    // 12 s and 108 s make up the 120 s window. The checks outlast it, but the 24 s that follow
    // must not open the song again.
    advance(108s);
    EXPECT_FALSE(music->playing()) << "the window closed at 120 s";
    EXPECT_TRUE(c.musicExpired());
    EXPECT_FALSE(c.musicAvailable());
    advance(24s);
    EXPECT_EQ(music->opens.size(), 1U) << "later checks do not start it again";

    // The event ends: the next check releases everything.
    api->currentAnswer = [] { return event(QStringLiteral("ended"), false); };
    advance(12s);
    EXPECT_FALSE(c.waiting());
    EXPECT_FALSE(music->ready());
}

// The stream is good for 600 s, and 80 % of that is 480 s. In the first 479 s, 39 checks of 12 s
// fall due and none may open the stream; the next second brings the renewal.
TEST_F(BriefingControllerTest, LiveStreamIsRenewedAtEightyPercent) {
    auto& c = make();
    api->currentAnswer = [] { return event(QStringLiteral("live"), true); };
    go(c.start());
    ASSERT_EQ(video->opens.size(), 1U);
    EXPECT_EQ(api->playbackIds.front(), std::nullopt) << "the live stream";
    EXPECT_TRUE(c.renewPending());
    advance(479s);
    EXPECT_EQ(api->playbackCalls, 1) << "checks while live do not reopen the stream";
    advance(1s);
    EXPECT_EQ(api->playbackCalls, 2) << "renewed after 480 s of 600";
    EXPECT_EQ(video->opens.size(), 2U);
}

TEST_F(BriefingControllerTest, HostNotStartedLetsTheSongPlayAndTriesAgain) {
    auto& c = make();
    api->currentAnswer = [] { return event(QStringLiteral("live"), true); };
    // Status 409 is treated as waiting and not as a failure, so the song plays, no failure status
    // is set and the regular check leads to another try.
    api->playbackAnswer = [](std::optional<QString>) -> BriefingPlayback { throw BriefingFailure(409); };
    go(c.start());
    EXPECT_TRUE(c.hostNotStarted());
    EXPECT_TRUE(c.waiting());
    EXPECT_TRUE(music->playing());
    EXPECT_FALSE(c.opening());
    EXPECT_FALSE(c.failureStatus());
    api->playbackAnswer = {};
    advance(12s);
    EXPECT_EQ(api->playbackCalls, 2);
    EXPECT_TRUE(video->playing());
    EXPECT_FALSE(music->ready()) << "the stream replaces the song";
}

// A 403 ends the checks, so a minute that would have held five brings no new call. An exception of
// another type is reported as 503 and leaves the checks running.
TEST_F(BriefingControllerTest, DenialStopsTheChecksOtherFailuresDoNot) {
    auto& c = make();
    api->currentAnswer = []() -> std::optional<BriefingEvent> {
        throw BriefingFailure(403, QStringLiteral("BRIEFING_EMAIL_UNVERIFIED"));
    };
    go(c.start());
    EXPECT_EQ(c.failureStatus(), 403);
    EXPECT_EQ(c.failureCode(), QStringLiteral("BRIEFING_EMAIL_UNVERIFIED"));
    EXPECT_FALSE(c.recheckPending());
    advance(60s);
    EXPECT_EQ(api->currentCalls, 1);

    auto& other = make();
    api->currentAnswer = []() -> std::optional<BriefingEvent> { throw std::runtime_error("boom"); };
    go(other.start());
    EXPECT_EQ(other.failureStatus(), 503);
    advance(12s);
    EXPECT_EQ(api->currentCalls, 2);
}

// The first list call comes from start and the second from the 404. The failure stays visible
// after the reload, while the chosen recording is cleared.
TEST_F(BriefingControllerTest, RecordingNotAvailableReloadsTheList) {
    auto& c = make(true);
    api->recordingsAnswer = [] { return std::vector<BriefingRecording>{recording(kVideo)}; };
    go(c.start());
    EXPECT_EQ(c.recordings().size(), 1U);
    api->playbackAnswer = [](std::optional<QString>) -> BriefingPlayback { throw BriefingFailure(404); };
    go(c.play(recording(kVideo)));
    EXPECT_EQ(api->recordingsCalls, 2);
    EXPECT_EQ(c.failureStatus(), 404);
    EXPECT_FALSE(c.recording());
    EXPECT_FALSE(c.opening());
    EXPECT_EQ(api->currentCalls, 0) << "the Live tab is not touched";
}

// Renewal opens the media a second time, so both place and paused state must be carried over;
// otherwise playback would jump to the start or begin by itself.
TEST_F(BriefingControllerTest, PausedRecordingStaysPausedAtItsPlaceAfterRenewal) {
    auto& c = make(true);
    go(c.start());
    go(c.play(recording(kVideo)));
    video->setPosition(600s);
    video->pause();
    advance(480s);
    ASSERT_EQ(video->opens.size(), 2U);
    EXPECT_EQ(video->opens[1].position, 600s);
    EXPECT_FALSE(video->playing());
}

TEST_F(BriefingControllerTest, SuspendStopsSoundAndTimersResumeContinuesWhereItWas) {
    auto& c = make(true);
    go(c.start());
    go(c.play(recording(kVideo)));
    // The place has to be noted before the player is released, because resume opens the media anew
    // and passes 600 s on.
    video->setPosition(600s);
    c.suspend();
    EXPECT_FALSE(video->ready());
    EXPECT_FALSE(c.renewPending());
    EXPECT_EQ(clock.pendingTimers(), 0);
    go(c.resume());
    ASSERT_EQ(video->opens.size(), 2U);
    EXPECT_EQ(video->opens[1].position, 600s);
    EXPECT_TRUE(video->playing());
}

TEST_F(BriefingControllerTest, TabSwitchDuringSlowPlaybackOpensNothing) {
    auto& c = make(true);
    go(c.start());
    // The delay keeps the playback request open while the second play and the tab switch happen.
    // When the answer arrives after 5 s, the tab has changed, so it is dropped and the opening
    // state is cleared.
    api->playbackDelay = 5s;
    go(c.play(recording(kVideo)));
    EXPECT_TRUE(c.opening());
    go(c.play(recording(kVideo)));
    EXPECT_EQ(api->playbackCalls, 1) << "a second play while opening is ignored";
    go(c.selectTab(false));
    advance(5s);
    EXPECT_TRUE(video->opens.empty());
    EXPECT_FALSE(c.opening());
}

TEST_F(BriefingControllerTest, StoppedSongIsRememberedAsMuted) {
    auto& c = make();
    api->currentAnswer = [] { return event(QStringLiteral("scheduled"), false); };
    go(c.start());
    ASSERT_TRUE(music->playing());
    go(c.toggleMusic());
    EXPECT_FALSE(music->playing());
    EXPECT_TRUE(c.musicMuted());
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("zelto_briefing_music_muted_v1")), true);

    // The new controller shares only the stored preference with the first, so its silence shows
    // that the mute was read back. Pressing the toggle starts the song and lifts the mute.
    auto& next = make();
    api->currentAnswer = [] { return event(QStringLiteral("scheduled"), false); };
    go(next.start());
    EXPECT_TRUE(music->opens.empty()) << "a muted viewer gets no song by itself";
    go(next.toggleMusic());
    EXPECT_TRUE(music->playing());
    EXPECT_FALSE(next.musicMuted());
}

// Live playback leaves a check and a renewal waiting, so a timer count of zero covers both.
TEST_F(BriefingControllerTest, DisposeEndsEverything) {
    auto& c = make();
    api->currentAnswer = [] { return event(QStringLiteral("live"), true); };
    go(c.start());
    c.dispose();
    EXPECT_TRUE(api->closed);
    EXPECT_TRUE(video->disposed);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

namespace {

// Replaces the eligibility request with a function given by the test: returning means allowed, and
// throwing means the failure it throws.
class EligibilityApi final : public NativeBriefingApi {
public:
    explicit EligibilityApi(std::function<void()> answer)
        : NativeBriefingApi(QUrl(QStringLiteral("http://127.0.0.1/api/")), {}), m_answer(std::move(answer)) {}
    QCoro::Task<void> checkEligibility() override {
        // Called inside the coroutine, so an exception travels through the task to whoever awaits
        // it.
        m_answer();
        co_return;
    }

private:
    std::function<void()> m_answer;
};

}  // namespace

TEST_F(BriefingControllerTest, EligibilityGateVerdictsAndRechecks) {
    std::function<void()> answer = [] { throw BriefingFailure(404); };
    int checks = 0;
    // The factory runs once per check and copies the answer as it stands then, so assigning a new
    // answer affects the next check and not one already begun.
    BriefingEligibilityGate gate(7, [&answer, &checks] {
        ++checks;
        return std::make_unique<EligibilityApi>(answer);
    });
    gate.start();
    settle();
    EXPECT_TRUE(gate.allowed()) << "a back end without the check shows the content";
    answer = [] { throw BriefingFailure(401, QStringLiteral("BRIEFING_EMAIL_UNVERIFIED")); };
    // A recheck follows after 30 s, and an answer with a 401 takes back the earlier permission.
    advance(30s);
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(gate.allowed());
    EXPECT_EQ(gate.statusCode(), 401);
    EXPECT_EQ(gate.code(), QStringLiteral("BRIEFING_EMAIL_UNVERIFIED"));
    answer = [] { throw std::runtime_error("offline"); };
    go(gate.refresh());
    // An error that is no briefing failure becomes 503, and the code from the previous refusal
    // must not linger.
    EXPECT_EQ(gate.statusCode(), 503);
    EXPECT_FALSE(gate.code());

    gate.setActive(false);
    EXPECT_FALSE(gate.polling()) << "an inactive gate runs no timer";
    answer = [] {};
    gate.setActive(true);
    settle();
    EXPECT_TRUE(gate.allowed()) << "becoming active checks at once";
    gate.didChangeAppLifecycleState(AppLifecycleState::paused);
    EXPECT_FALSE(gate.polling());
    // The gate is paused here, and changing the user alone must discard the permission granted to
    // user 7.
    gate.setUserId(8);
    EXPECT_FALSE(gate.hasVerdict()) << "a new user waits for a new verdict";
}

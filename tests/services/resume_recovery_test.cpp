// The away clock and the recovery after a return, on the hand-driven clock.
#include "networks/zelto_network_exception.h"
#include "services/lifecycle/biometric_auth_service.h"
#include "services/lifecycle/resume_recovery.h"
#include "services/startup/bounded_wait.h"
#include "services/startup_test_support.h"

using namespace startup_test;

namespace {

// Records the recovery's calls; connectivity, remote configuration and probe as scripted.
struct Recovery {
    int transportResets = 0;
    int busyCleared = 0;
    int connectivityChecks = 0;
    int remoteRefreshes = 0;
    int probes = 0;
    int restarts = 0;
    int backgrounded = 0;
    // The defaults describe an untroubled return, so a test sets just the condition it is about.
    bool online = true;
    bool remoteFails = false;
    // A null gate means the step answers without suspending; a set gate holds it until the test
    // opens it.
    Gate* probeGate = nullptr;
    Gate* onlineGate = nullptr;
    std::optional<ZeltoNetworkException> probeError;
    std::vector<std::pair<QString, bool>> messages;
    std::vector<QString> opened;
    int recorded = 0;
};

// Counts before it waits, so a check still hanging on its gate is already visible in the counter.
// The raw pointer is used again after the wait, so the Recovery must outlive the task.
QCoro::Task<bool> checkOnline(Recovery* r) {
    ++r->connectivityChecks;
    if (r->onlineGate != nullptr) {
        co_await r->onlineGate->wait();
    }
    co_return r->online;
}

QCoro::Task<void> refreshRemote(Recovery* r) {
    ++r->remoteRefreshes;
    if (r->remoteFails) {
        throw std::runtime_error("remote configuration unavailable");
    }
    // This keyword makes the function a coroutine; the throw above therefore reaches whoever
    // awaits the task instead of escaping from the call itself.
    co_return;
}

QCoro::Task<void> probe(Recovery* r) {
    ++r->probes;
    if (r->probeGate != nullptr) {
        co_await r->probeGate->wait();
    }
    // The error is looked at after the gate, so a test can hold the probe first and fail it later.
    if (r->probeError) {
        throw *r->probeError;
    }
}

// Wires the callbacks to one Recovery through a captured pointer, so what the lifecycle object
// does can be read from the counters. The record callback drops the exception and keeps a count.
ResumeRecoveryActions actionsFor(Recovery* r) {
    ResumeRecoveryActions actions;
    actions.resetTransport = [r] { ++r->transportResets; };
    actions.clearBusyFlag = [r] { ++r->busyCleared; };
    actions.isOnline = [r] { return checkOnline(r); };
    actions.refreshRemoteConfig = [r] { return refreshRemote(r); };
    actions.probeSession = [r] { return probe(r); };
    actions.restart = [r] {
        ++r->restarts;
        return true;
    };
    actions.showMessage = [r](const QString& text, bool isError) { r->messages.emplace_back(text, isError); };
    actions.record = [r](std::exception_ptr) { ++r->recorded; };
    actions.languageCode = [] { return QStringLiteral("en"); };
    actions.trackOpened = [r](const QString& source) { r->opened.push_back(source); };
    actions.trackBackgrounded = [r] { ++r->backgrounded; };
    return actions;
}

class ResumeRecoveryTest : public StartupFixture {
protected:
    // Leaves with `departure`, stays away for `away`, returns and lets the 350 ms pass.
    void awayFor(std::chrono::milliseconds away, AppLifecycleState departure = AppLifecycleState::paused) {
        lifecycle.didChangeAppLifecycleState(departure);
        advance(away);
        lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
        // The return only schedules the recovery; this delay lets it start, and settle then lets
        // its steps run on. The delay comes after the return and so does not add to the measured
        // absence.
        advance(MyAppState::kScheduleDelay);
        settle();
    }

    Recovery recovery;
    // Declared after recovery because its callbacks point there: it is built later and destroyed
    // earlier.
    MyAppState lifecycle{actionsFor(&recovery)};
};

TEST(ZeltoResumePolicy, ThresholdsAndAClockThatWentBack) {
    const ZeltoResumePolicy policy;
    const QDateTime left = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    struct Case {
        qint64 awaySeconds;
        ZeltoResumeDecision expected;
    };
    // Both limits are inclusive: 120 seconds starts a recovery and 14,400 seconds, four hours,
    // adds the restart. A return 600 seconds before the departure, as after a clock correction,
    // asks for neither.
    const Case cases[] = {
        {119, {false, false}}, {120, {true, false}}, {14'399, {true, false}}, {14'400, {true, true}}, {-600, {false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(policy.evaluate(left, left.addSecs(c.awaySeconds)), c.expected) << c.awaySeconds;
    }
    // Without a recorded departure there is no absence to measure, so the answer is also neither.
    EXPECT_EQ(policy.evaluate(std::nullopt, left), (ZeltoResumeDecision{false, false}));
}

TEST_F(ResumeRecoveryTest, AwayFor119SecondsDoesNothing) {
    awayFor(119s);
    EXPECT_EQ(recovery.transportResets, 0);
    EXPECT_FALSE(lifecycle.hasPendingRecovery());
    // The opening is tracked for this short absence too; the threshold governs the recovery alone.
    EXPECT_EQ(recovery.opened, std::vector<QString>{QStringLiteral("app_resumed")});
    EXPECT_EQ(recovery.backgrounded, 1);
}

TEST_F(ResumeRecoveryTest, AwayFor120SecondsRecoversWithoutRestart) {
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::paused);
    advance(120s);
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    // One millisecond short of the 350 ms delay nothing may have run; the next advance completes
    // it.
    advance(349ms);
    EXPECT_EQ(recovery.transportResets, 0);
    advance(1ms);
    settle();
    EXPECT_EQ(recovery.transportResets, 1);
    EXPECT_EQ(recovery.busyCleared, 1);
    EXPECT_EQ(recovery.remoteRefreshes, 1);
    EXPECT_EQ(recovery.probes, 1);
    EXPECT_EQ(recovery.restarts, 0);
    EXPECT_FALSE(lifecycle.isRecovering());
}

TEST_F(ResumeRecoveryTest, AwayForFourHoursRecoversThenRestarts) {
    awayFor(14'400s);
    EXPECT_EQ(recovery.probes, 1);
    // The restart comes on top of the recovery, not in place of it: the probe has run as well.
    EXPECT_EQ(recovery.restarts, 1);
    EXPECT_TRUE(recovery.messages.empty());
}

TEST_F(ResumeRecoveryTest, AnInactiveWindowStartsTheClockAndLaterDeparturesDoNotMoveIt) {
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::inactive);
    advance(100s);
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::hidden);
    advance(20s);
    // 120 seconds after the first departure but 20 after the second. A recovery here proves that
    // the inactive state set the start; had hidden moved it, 20 seconds would be below the
    // threshold.
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    advance(1s);
    EXPECT_EQ(recovery.transportResets, 1);
    EXPECT_EQ(recovery.backgrounded, 0);
}

TEST_F(ResumeRecoveryTest, OfflineAfterFourHoursShowsTheOfflineMessageAndDoesNotRestart) {
    recovery.online = false;
    // Long enough for a restart to be due, so the zero restarts below come from being offline and
    // not from a short absence.
    awayFor(20'000s);
    EXPECT_EQ(recovery.remoteRefreshes, 0);
    EXPECT_EQ(recovery.probes, 0);
    EXPECT_EQ(recovery.restarts, 0);
    ASSERT_EQ(recovery.messages.size(), 1u);
    EXPECT_EQ(recovery.messages[0].first,
              QStringLiteral("You are offline. Your saved information remains available; reconnect and try again."));
    // Being offline is told as a notice, not flagged as an error.
    EXPECT_FALSE(recovery.messages[0].second);
}

TEST_F(ResumeRecoveryTest, AConnectivityCheckWithoutAnswerInSixSecondsCountsAsOffline) {
    Gate never;
    recovery.onlineGate = &never;
    awayFor(14'400s);
    // Uses up the time limit of the check, which the gate never answers; the recovery must then
    // end by itself, with the one message and no restart.
    advance(6s);
    EXPECT_EQ(recovery.restarts, 0);
    ASSERT_EQ(recovery.messages.size(), 1u);
    EXPECT_FALSE(lifecycle.isRecovering());
    // Releases the waiting check while the local gate still exists.
    never.open();
}

TEST_F(ResumeRecoveryTest, AFailingRemoteRefreshIsRecordedAndTheRecoveryGoesOn) {
    recovery.remoteFails = true;
    awayFor(14'400s);
    // The failure goes to the record callback, and the restart that is due still follows.
    EXPECT_EQ(recovery.recorded, 1);
    EXPECT_EQ(recovery.restarts, 1);
}

TEST_F(ResumeRecoveryTest, AProbeNetworkErrorShowsItsMessageAndStopsTheRestart) {
    recovery.probeError = ZeltoNetworkException(QStringLiteral("service_temporarily_unavailable"),
                                                QStringLiteral("The service is busy."));
    awayFor(14'400s);
    EXPECT_EQ(recovery.restarts, 0);
    ASSERT_EQ(recovery.messages.size(), 1u);
    // The exception's own text is shown, flagged as an error, whereas a probe that runs out of
    // time gets a fixed sentence.
    EXPECT_EQ(recovery.messages[0], std::make_pair(QStringLiteral("The service is busy."), true));
}

TEST_F(ResumeRecoveryTest, AProbeBeyond35SecondsShowsTheRefreshLaterMessage) {
    Gate slow;
    recovery.probeGate = &slow;
    awayFor(14'400s);
    // The recovery is still waiting on the probe here, so the 35 seconds advanced next are what
    // ends it.
    EXPECT_TRUE(lifecycle.isRecovering());
    advance(35s);
    EXPECT_EQ(recovery.restarts, 0);
    EXPECT_EQ(recovery.recorded, 1);
    ASSERT_EQ(recovery.messages.size(), 1u);
    EXPECT_EQ(recovery.messages[0].first,
              QStringLiteral("The connection could not refresh yet. Your data is safe; please try again."));
    EXPECT_TRUE(recovery.messages[0].second);
    slow.open();
}

TEST_F(ResumeRecoveryTest, RecoveriesRunOneAtATime) {
    Gate slow;
    recovery.probeGate = &slow;
    awayFor(200s);
    ASSERT_TRUE(lifecycle.isRecovering());
    // A second long absence (the wall clock jumps) while the first recovery still waits on its probe
    // is dropped.
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::paused);
    // Sets the time without advancing it: advancing 300 seconds would exhaust the probe's
    // 35-second limit and end the first recovery before the second return.
    clock.setNow(clock.now().addSecs(300));
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    advance(MyAppState::kScheduleDelay);
    // The second return is not queued for later either, so the reset count stays at 1.
    EXPECT_FALSE(lifecycle.hasPendingRecovery());
    EXPECT_EQ(recovery.transportResets, 1);
    slow.open();
    settle();
    EXPECT_FALSE(lifecycle.isRecovering());
    // Quick returns in a row schedule one recovery.
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::paused);
    advance(300s);
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    advance(100ms);
    // This second absence lasts no time at all; it must neither cancel the recovery already
    // scheduled nor add another, which is why the count goes from 1 to 2.
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::inactive);
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    advance(1s);
    EXPECT_EQ(recovery.transportResets, 2);
    // One opening from awayFor, one from the dropped return and two from the quick returns:
    // openings are counted whether or not a recovery follows.
    EXPECT_EQ(recovery.opened.size(), 4u);
}

TEST_F(ResumeRecoveryTest, BiometricUnlockingIsNeverAvailableHere) {
    const BiometricAvailability availability = biometric_auth::getAvailability();
    EXPECT_FALSE(availability.isSupported);
    EXPECT_FALSE(availability.canAuthenticate);
    EXPECT_EQ(availability.label, QStringLiteral("Biometric unlock"));
    store_test::finish(biometric_auth::setEnabled(true));
    // The setting is kept although the device cannot authenticate, so isEnabled alone does not
    // tell whether unlocking is possible.
    EXPECT_TRUE(biometric_auth::isEnabled());
}

}  // namespace

TEST_F(ResumeRecoveryTest, OnlyAReturnAfterADepartureCountsAsAnOpening) {
    // The window's first activation at start is no return: the launch opening counted it already.
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_TRUE(recovery.opened.empty());
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::inactive);
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    // A second resumed in a row has no departure before it and adds no opening.
    lifecycle.didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_EQ(recovery.opened, std::vector<QString>{QStringLiteral("app_resumed")});
    EXPECT_EQ(recovery.backgrounded, 0) << "only a pause tracks the departure";
}

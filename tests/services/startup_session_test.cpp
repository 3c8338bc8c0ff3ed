// The start-up step runner and the loader state, on the hand-driven clock.
#include "services/startup/bounded_wait.h"
#include "services/startup/zelto_signal_controller.h"
#include "services/startup/startup_session.h"
#include "services/startup_test_support.h"

using namespace startup_test;

namespace {

class StartupSessionTest : public StartupFixture {
protected:
    // Builds an action that counts its own executions, not the calls to step(). That difference is
    // how the tests tell a joined step from a restarted one. The gate and counter are held by
    // pointer and must outlive the action.
    ZeltoStartupSession::Action gated(Gate* gate, int* runs) {
        return [gate, runs] {
            ++*runs;
            return waitAt(gate);
        };
    }

    // One attempt whose only step waits at `gate`.
    static QCoro::Task<void> attemptWithStep(ZeltoStartupSession* session, Gate* gate) {
        // Session and gate arrive as parameters, which are copied into the coroutine frame, so the
        // attempt does not depend on the lambda that created it.
        co_await session->step(QStringLiteral("configurations"), [gate] { return waitAt(gate); });
    }

    // Declared before the session, whose error callback appends to it, so it is built first and
    // destroyed last.
    std::vector<std::exception_ptr> errors;
    ZeltoStartupSession session{[this](std::exception_ptr error) { errors.push_back(error); }};
};

TEST_F(StartupSessionTest, ASameNamedStepInFlightIsJoinedAndItsActionRunsOnce) {
    Gate gate;
    int runs = 0;
    auto first = start(session.step(QStringLiteral("language"), gated(&gate, &runs)));
    auto second = start(session.step(QStringLiteral("language"), gated(&gate, &runs)));
    // Checked before the gate opens: the first call has already started the action, and the second
    // one waits for that same run.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(session.isInFlight(QStringLiteral("language")));
    gate.open();
    settle();
    EXPECT_TRUE(first->done && !first->error);
    EXPECT_TRUE(second->done && !second->error);
    EXPECT_FALSE(session.isInFlight(QStringLiteral("language")));
    // Once finished, the name runs afresh.
    Gate again;
    // An already open gate lets the third step finish without a release, so the second run comes
    // from a new action and not from a join.
    again.open();
    auto third = start(session.step(QStringLiteral("language"), gated(&again, &runs)));
    settle();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(third->done);
}

TEST_F(StartupSessionTest, AStepTimesOutAfter45SecondsAndALaterStepJoinsTheUnfinishedAction) {
    Gate gate;
    int runs = 0;
    auto first = start(session.step(QStringLiteral("configurations"), gated(&gate, &runs)));
    advance(45s - 1ms);
    EXPECT_FALSE(first->done);
    advance(1ms);
    ASSERT_TRUE(first->done);
    EXPECT_TRUE(first->failedWith<OperationTimeout>());
    // The two states differ here: no step is waiting any more, yet the action behind the name is
    // still in flight.
    EXPECT_FALSE(session.isStepRunning());
    // The action goes on and is joined, not started again.
    EXPECT_TRUE(session.isInFlight(QStringLiteral("configurations")));
    auto second = start(session.step(QStringLiteral("configurations"), gated(&gate, &runs)));
    // The new step takes over the old action, so the counter stays at 1 although the first step
    // failed.
    EXPECT_EQ(runs, 1);
    gate.open();
    settle();
    EXPECT_TRUE(second->done && !second->error);
}

TEST_F(StartupSessionTest, AGivenTimeOutBoundsTheStep) {
    for (const auto limit : {5000ms, 6000ms}) {
        Gate gate;
        int runs = 0;
        // Each limit gets its own step name, so the second round cannot join an action from the
        // first.
        const QString name = QStringLiteral("step-%1").arg(limit.count());
        auto outcome = start(session.step(name, gated(&gate, &runs), limit));
        // For the 5000 ms limit the step is still pending at 4999 ms and fails at 5000 ms.
        advance(limit - 1ms);
        EXPECT_FALSE(outcome->done) << limit.count();
        advance(1ms);
        EXPECT_TRUE(outcome->failedWith<OperationTimeout>()) << limit.count();
        // The gate and counter end with this round, so the action that outlived its step is
        // released first.
        gate.open();
        settle();
    }
}

TEST_F(StartupSessionTest, AnActionThatThrowsAtOnceFailsItsStep) {
    auto outcome = start(session.step(QStringLiteral("language"), [] { return failNow(QStringLiteral("no language")); }));
    settle();
    ASSERT_TRUE(outcome->done);
    EXPECT_TRUE(outcome->failedWith<std::runtime_error>());
    // A failed action leaves its name free, so a later step of that name would start afresh.
    EXPECT_FALSE(session.isInFlight(QStringLiteral("language")));
}

TEST_F(StartupSessionTest, SlowIsSetOnceAfterEightSecondsInTheForeground) {
    Gate gate;
    int slowNotifications = 0;
    bool wasSlow = false;
    auto subscription = session.onChanged([&] {
        // Counts changes from not slow to slow, not notifications as such, since the session may
        // notify for other reasons too.
        if (session.isSlow() && !wasSlow) {
            ++slowNotifications;
        }
        wasSlow = session.isSlow();
    });
    auto attempt = start(session.run([this, &gate] { return attemptWithStep(&session, &gate); }));
    advance(8s - 1ms);
    EXPECT_FALSE(session.isSlow());
    advance(1ms);
    EXPECT_TRUE(session.isSlow());
    // This brings the total to 38 s, still under the 45 s step limit, so the attempt is alive and
    // a repeated slow signal would be seen.
    advance(30s);
    EXPECT_EQ(slowNotifications, 1);
    gate.open();
    settle();
    // The end of the attempt clears the slow state together with the running state.
    EXPECT_FALSE(session.isSlow());
    EXPECT_FALSE(session.isRunning());
}

TEST_F(StartupSessionTest, TheSlowCountStartsAgainAfterAReturnFromTheBackground) {
    Gate gate;
    auto attempt = start(session.run([this, &gate] { return attemptWithStep(&session, &gate); }));
    advance(5s);
    session.setResumed(false);
    // By now 20 s have passed, 5 s in front and 15 s in the background, and the session is still
    // not slow.
    advance(15s);
    EXPECT_FALSE(session.isSlow());
    session.setResumed(true);
    // The 5 s from before the pause are not carried over: a full 8 s is needed after the return.
    advance(8s - 1ms);
    EXPECT_FALSE(session.isSlow());
    advance(1ms);
    EXPECT_TRUE(session.isSlow());
    gate.open();
    settle();
}

TEST_F(StartupSessionTest, NavigationIsClaimedOnceAndNeverInTheBackground) {
    session.setResumed(false);
    EXPECT_FALSE(session.claimNavigation());
    // A claim refused in the background does not use up the single claim, so the one after the
    // return succeeds.
    EXPECT_FALSE(session.isNavigationClaimed());
    session.setResumed(true);
    EXPECT_TRUE(session.claimNavigation());
    EXPECT_FALSE(session.claimNavigation());
}

TEST_F(StartupSessionTest, WaitingForTheForegroundEndsOnReturnOrDisposal) {
    session.setResumed(false);
    bool answer = false;
    bool finished = false;
    // The lambda captures nothing and takes pointers as parameters, so the suspended coroutine
    // never reads from the closure.
    auto waiter = [](ZeltoStartupSession* s, bool* out, bool* doneFlag) -> QCoro::Task<void> {
        *out = co_await s->waitForForeground();
        *doneFlag = true;
    };
    auto task = waiter(&session, &answer, &finished);
    settle();
    EXPECT_FALSE(finished);
    session.setResumed(true);
    settle();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(answer);

    ZeltoStartupSession other;
    other.setResumed(false);
    // Starts as the opposite of the expected answer, so the final check proves that the waiter
    // wrote it.
    bool otherAnswer = true;
    bool otherFinished = false;
    auto otherTask = waiter(&other, &otherAnswer, &otherFinished);
    // Disposal ends the wait with false, which tells the waiter that the foreground did not
    // return.
    other.dispose();
    settle();
    EXPECT_TRUE(otherFinished);
    EXPECT_FALSE(otherAnswer);
}

TEST_F(StartupSessionTest, AfterNavigationNoAttemptRunsAndStepsAreAbandoned) {
    ASSERT_TRUE(session.claimNavigation());
    const auto generation = session.generation();
    int runs = 0;
    auto attempt = start(session.run([&runs] {
        ++runs;
        return done();
    }));
    settle();
    EXPECT_EQ(runs, 0);
    // A refused run leaves the generation as it was.
    EXPECT_EQ(session.generation(), generation);
    auto step = start(session.step(QStringLiteral("language"), [] { return done(); }));
    settle();
    // The action itself would succeed; the step fails because navigation has already been claimed.
    EXPECT_TRUE(step->failedWith<StartupAbandoned>());
}

TEST_F(StartupSessionTest, AFailedAttemptIsReportedAndARetryJoinsItsUnfinishedStep) {
    Gate gate;
    int runs = 0;
    // The lambda has no co_ keyword: it hands on the task of step() and is not a coroutine itself,
    // so no frame depends on its captures.
    auto failing = [this, &gate, &runs]() -> QCoro::Task<void> {
        ++runs;
        // The first attempt gives up on the step after its own 5 s; the action keeps running.
        return session.step(QStringLiteral("configurations"), [&gate] { return waitAt(&gate); }, 5s);
    };
    auto first = start(session.run(failing));
    advance(5s);
    settle();
    EXPECT_TRUE(session.hasFailed());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(session.isRunning());
    EXPECT_TRUE(session.isInFlight(QStringLiteral("configurations")));

    auto retry = start(session.run(failing));
    // Starting the retry clears the failure at once, before its step has finished.
    EXPECT_FALSE(session.hasFailed());
    gate.open();
    settle();
    EXPECT_TRUE(retry->done);
    EXPECT_FALSE(session.hasFailed());
    EXPECT_EQ(errors.size(), 1u);
    // This counter sits in the attempt, not in the step's action, so it reads 2 although the retry
    // joined the unfinished step.
    EXPECT_EQ(runs, 2);
}

TEST_F(StartupSessionTest, AStepOfADisposedSessionIsAbandonedEvenWhenItsActionSucceeds) {
    Gate gate;
    bool reported = false;
    auto subscription = session.onChanged([&] { reported = true; });
    auto step = start(session.step(QStringLiteral("language"), [&gate] { return waitAt(&gate); }));
    // Starting the step may itself notify, so the flag is cleared here to catch just what follows
    // the disposal.
    reported = false;
    session.dispose();
    gate.open();
    settle();
    // The gate opens and the action ends normally, but the waiting step still reports abandonment.
    // That is neither an error for the callback nor a change for listeners.
    EXPECT_TRUE(step->failedWith<StartupAbandoned>());
    EXPECT_FALSE(reported);
    EXPECT_TRUE(errors.empty());
}

TEST_F(StartupSessionTest, ARunWhileOneRunsDoesNothing) {
    Gate gate;
    int runs = 0;
    auto action = [&runs, &gate] {
        ++runs;
        return waitAt(&gate);
    };
    auto first = start(session.run(action));
    auto second = start(session.run(action));
    // The refused call completes at once and does not wait for the first run, which is still held
    // at the gate.
    EXPECT_TRUE(second->done);
    EXPECT_EQ(runs, 1);
    gate.open();
    settle();
}

TEST(ZeltoSignalController, TheErrorStateHoldsUntilReset) {
    ZeltoSignalController loader;
    int notifications = 0;
    auto subscription = loader.onChanged([&] { ++notifications; });
    loader.setStage(ZeltoSignalStage::connecting);
    // The loader begins in the connecting stage, so setting it again is no change and notifies
    // nobody.
    EXPECT_EQ(notifications, 0);
    loader.setStage(ZeltoSignalStage::workspace);
    loader.error(QStringLiteral("  Unable to load  "));
    EXPECT_EQ(loader.message(), QStringLiteral("Unable to load"));
    loader.setStage(ZeltoSignalStage::tools);
    EXPECT_TRUE(loader.hasError());
    // A stage set during the error is ignored, not postponed: workspace stays until the reset goes
    // back to connecting.
    EXPECT_EQ(loader.stage(), ZeltoSignalStage::workspace);
    loader.reset();
    EXPECT_FALSE(loader.hasError());
    EXPECT_EQ(loader.stage(), ZeltoSignalStage::connecting);
    // A message of blanks trims to nothing. The error state is still entered, but no message is
    // kept.
    loader.error(QStringLiteral("   "));
    EXPECT_TRUE(loader.hasError());
    EXPECT_FALSE(loader.message().has_value());
}

}  // namespace

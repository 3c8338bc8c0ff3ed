// The time-out guard for feature clients with their own HTTP client, and the single-flight runner.
#include "network_task_driver.h"
#include "networks/network_utils.h"

#include "networks/guarded_network_future.h"
#include "networks/transport_failure.h"

namespace {

using namespace network_tests;

// The delay runs on the overridden clock, so the answer comes only when a test moves time forward.
QCoro::Task<int> answerAfter(std::chrono::milliseconds wait, int value) {
    co_await clock_utils::delay(wait);
    co_return value;
}

// Suspends before throwing, so the failure reaches the guard from a running task and not from the
// call that creates it.
QCoro::Task<int> failWith(std::exception_ptr failure) {
    co_await clock_utils::delay(10ms);
    std::rethrow_exception(failure);
}

// Counts before its first suspension, so the counter shows how many runs were started, finished or
// not. The gate is taken by value and lives as long as the coroutine; the counter is a bare
// pointer and must outlive it.
QCoro::Task<int> countedFlight(int* started, std::shared_ptr<SharedOutcome<void>> gate, int value) {
    ++*started;
    co_await SharedOutcome<void>::wait(gate);
    co_return value;
}

// The clock is declared before the override that refers to it, so it is built first and destroyed
// last.
class GuardedFuture : public ::testing::Test {
protected:
    GuardedFuture() : m_override(clock) {}
    ManualClock clock;

private:
    ScopedClockOverride m_override;
};

TEST_F(GuardedFuture, ASlowFutureTimesOutWithTheGivenMessage) {
    auto outcome = std::make_shared<SharedOutcome<int>>();
    SharedOutcome<int>::settleFrom(
        outcome,
        network_utils::withZeltoTimeout(answerAfter(6s, 1), 5s, QStringLiteral("The map is slow today.")));
    // One millisecond short of the 5 s bound the call is still open; the next one closes it, a
    // second before the answer due at 6 s.
    clock.advance(4'999ms);
    EXPECT_FALSE(outcome->isSettled());
    clock.advance(1ms);
    // No event loop is pumped in between: the time-out settles the outcome within advance()
    // itself.
    ASSERT_TRUE(outcome->isSettled());
    const auto result = drive(SharedOutcome<int>::wait(outcome), clock);
    EXPECT_EQ(result.networkError().code(), QStringLiteral("request_timeout"));
    EXPECT_EQ(result.networkError().message(), QStringLiteral("The map is slow today."));
    clock.advance(2s);  // the late answer is dropped
    // Without a bound or message the defaults apply, and an answer after 1 s comes through with
    // its value.
    EXPECT_EQ(drive(network_utils::withZeltoTimeout(answerAfter(1s, 7)), clock).value, 7);
}

TEST_F(GuardedFuture, ClientFailuresMapToEnglishCodesAndOthersPassUnchanged) {
    struct Case {
        TransportFailure::Kind kind;
        const char* code;
        const char* message;
    };
    const QList<Case> cases = {
        {TransportFailure::Kind::Tls, "secure_connection_failed",
         "A secure connection could not be established. Please try again."},
        {TransportFailure::Kind::Socket, "offline",
         "You appear to be offline. Check your connection and try again."},
        {TransportFailure::Kind::Interrupted, "connection_interrupted",
         "The connection was interrupted. Please try again."},
        {TransportFailure::Kind::Timeout, "request_timeout",
         "This is taking longer than expected. Please try again."},
    };
    FakeSession arabic;
    arabic.language = QStringLiteral("ar");
    // The session language is Arabic for the rest of the test, so the English texts in the table
    // prove that these messages do not follow it.
    const network_session::ScopedSessionOverride session(arabic);
    for (const Case& c : cases) {
        // The failure's own "client text" must not come through; code and message are chosen by
        // its kind alone.
        const auto result = drive(network_utils::withZeltoTimeout(failWith(std::make_exception_ptr(
                                      TransportFailure(c.kind, QStringLiteral("client text"))))),
                                  clock);
        EXPECT_EQ(result.networkError().code().toStdString(), c.code);
        EXPECT_EQ(result.networkError().message().toStdString(), c.message);
    }
    const auto own =
        drive(network_utils::withZeltoTimeout(
                  failWith(std::make_exception_ptr(ZeltoNetworkException(QStringLiteral("x"), QString())))),
              clock);
    // An exception that is already a ZeltoNetworkException keeps its code and is not mapped a
    // second time.
    EXPECT_EQ(own.networkError().code(), QStringLiteral("x"));
    const auto state = drive(
        network_utils::withZeltoTimeout(failWith(std::make_exception_ptr(std::logic_error("bad state")))),
        clock);
    // A programming error stays what it is and is not disguised as a network problem.
    EXPECT_THROW(std::rethrow_exception(state.failure), std::logic_error);
}

TEST_F(GuardedFuture, SingleFlightSharesOneRunAndStartsAfreshOnceSettled) {
    ZeltoSingleFlight<int> flight;
    int started = 0;
    auto gate = std::make_shared<SharedOutcome<void>>();
    // A plain lambda that hands its captures on as arguments. The coroutine keeps its own copies,
    // so it does not depend on the lambda staying alive.
    const auto action = [&started, gate] { return countedFlight(&started, gate, 42); };
    auto first = std::make_shared<SharedOutcome<int>>();
    auto second = std::make_shared<SharedOutcome<int>>();
    SharedOutcome<int>::settleFrom(first, flight.run(action));
    // The first run is still waiting at the gate, so this call joins it and the counter stays at
    // 1.
    SharedOutcome<int>::settleFrom(second, flight.run(action));
    EXPECT_EQ(started, 1);
    gate->resolve({});
    // Opening the gate settles both callers at once, from the single run they share.
    EXPECT_TRUE(first->isSettled() && second->isSettled());
    EXPECT_FALSE(flight.isInFlight());

    // A failing action, also one that throws before it returns a task, reaches every caller.
    const auto throwing = []() -> QCoro::Task<int> { throw std::runtime_error("refused at once"); };
    const auto failed = drive(flight.run(throwing), clock);
    EXPECT_THROW(std::rethrow_exception(failed.failure), std::runtime_error);
    // A failure must clear the flight too, or later calls would be tied to a run that is already
    // over.
    EXPECT_FALSE(flight.isInFlight());
    auto again = std::make_shared<SharedOutcome<void>>();
    again->resolve({});
    EXPECT_EQ(drive(flight.run([&started, again] { return countedFlight(&started, again, 5); }), clock).value,
              5);
    // One run for the two callers that shared it and one for the fresh call; the throwing action
    // never touched the counter.
    EXPECT_EQ(started, 2);
}

}  // namespace

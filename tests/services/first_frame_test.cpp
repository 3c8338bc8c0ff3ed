// The first-frame latch: held work waits for the release, runs a turn later in order, and dies with
// its context; a latch nobody holds never delays anything.
#include "services/startup/first_frame.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises the first_frame latch through hold, later, release and the released() awaitable,
// noting each outcome in a string log. The latch is reached through free functions, so a hold
// would outlast the test that took it; the fixture's destructor therefore releases it and drains
// the event loop. Each test compares the log before and after turning the loop, which separates
// work done at once from work that was queued.
void processEvents() {
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
}

QCoro::Task<void> noteWhenReleased(QStringList* log) {
    co_await first_frame::released();
    log->append(QStringLiteral("waiter"));
}

class FirstFrameLatch : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so callbacks still queued can write to log
    // while it exists.
    ~FirstFrameLatch() override {
        first_frame::release();
        processEvents();
    }
    QObject context;
    QStringList log;
};

TEST_F(FirstFrameLatch, HeldWorkWaitsForTheReleaseThenRunsInOrderOnALaterTurn) {
    first_frame::hold();
    auto dying = std::make_unique<QObject>();
    first_frame::later(&context, [this] { log.append(QStringLiteral("first")); });
    first_frame::later(dying.get(), [this] { log.append(QStringLiteral("dead context")); });
    first_frame::later(&context, [this] { log.append(QStringLiteral("second")); });
    // The coroutine starts on the call and suspends at its co_await; dropping the returned task
    // does not cancel it, so log must outlive the release.
    noteWhenReleased(&log);
    processEvents();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(first_frame::isReleased());

    // The context dies after its callback was queued but before the release, so the callback has
    // to be dropped at that point.
    dying.reset();
    first_frame::release();
    EXPECT_TRUE(log.isEmpty()) << "held work runs a turn later, never inside release()";
    processEvents();
    // The three entries are first, second and waiter. Only the order of the two later() calls is
    // checked, not the waiter's place among them.
    ASSERT_EQ(log.size(), 3) << log.join(u',').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("waiter")));
    EXPECT_LT(log.indexOf(QStringLiteral("first")), log.indexOf(QStringLiteral("second")));
    EXPECT_FALSE(log.contains(QStringLiteral("dead context")));

    first_frame::release();  // a second release changes nothing
    processEvents();
    EXPECT_EQ(log.size(), 3);
}

TEST_F(FirstFrameLatch, WithoutAHolderWorkRunsOnTheNextTurnAndWaitersDoNotWait) {
    ASSERT_TRUE(first_frame::isReleased());
    first_frame::later(&context, [this] { log.append(QStringLiteral("work")); });
    EXPECT_TRUE(log.isEmpty());
    noteWhenReleased(&log);
    // The waiter is logged with no loop turn in between, ahead of work that was queued before it.
    EXPECT_EQ(log, QStringList{QStringLiteral("waiter")});
    processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("waiter"), QStringLiteral("work")}));
}

}  // namespace

// The promotion feed over the real transport: the 15 s bound of each server's attempt, with the feed's own
// time-out text, and the late answer never taken.
#include "networks/network_test_support.h"
#include "services/ai/zelto_ai_config.h"
#include "services/promotions/home_promotion_controller.h"

#include <QThread>

#include <atomic>

namespace {

using namespace network_tests;

class PromotionFeedBoundTest : public NetworkFixture {
protected:
    void SetUp() override {
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok"); });
        // The server has to run before configure(), which needs its base URL.
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
        backend.on("GET", "/api/v1/home-promotions", [this](const RecordedRequest&) {
            // Holds the answer back until released. The limit of 4000 waits of 2 ms, at least 8 s
            // of real time, keeps a failed test from blocking the server for good.
            for (int waited = 0; !released.load() && waited < 4000; ++waited) {
                QThread::msleep(2);
            }
            return ScriptedResponse::json(200, R"({"ok":true,"items":[{"id":1,"target_id":"7"}]})");
        });
    }
    void TearDown() override {
        // Released before stop(), so that a handler still waiting can finish.
        released = true;
        backend.stop();
        ZeltoAiConfig::instance().setTokenGetter({});
    }

    LoopbackServer backend;
    // Atomic because the test sets it while the handler is reading it.
    std::atomic<bool> released{false};
};

TEST_F(PromotionFeedBoundTest, AFeedThatDoesNotAnswerFailsAtFifteenSecondsWithItsOwnText) {
    HomePromotionRepository repository;
    auto outcome = std::make_shared<SharedOutcome<HomePromotionFeed>>();
    SharedOutcome<HomePromotionFeed>::settleFrom(outcome, repository.load());
    // The clock may move only once the request has arrived, so that the bound is already running.
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.requestsTo("GET", u"/api/v1/home-promotions").front().header("authorization"),
              QByteArray("Bearer tok"));

    // Stops at 14,999 ms, where the load must still be open. The next millisecond completes the 15
    // s.
    clock.advance(HomePromotionRepository::kTimeout - std::chrono::milliseconds(1));
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    const auto result = drive(SharedOutcome<HomePromotionFeed>::wait(outcome), clock);
    const auto error = result.networkError();
    EXPECT_EQ(error.code(), QStringLiteral("request_timeout"));
    EXPECT_EQ(error.message(), QStringLiteral("Promotion feed timed out"));
    // Lets the late answer out while the repository still exists, and the wait after it gives it
    // time to arrive.
    released = true;
    QTest::qWait(20);
}

TEST_F(PromotionFeedBoundTest, AnAnswerInsideTheBoundIsRead) {
    // Set before the load, so the handler answers without waiting.
    released = true;
    HomePromotionRepository repository;
    const auto result = run(repository.load());
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.value->items.size(), 1);
    EXPECT_EQ(result.value->items.front().id(), QStringLiteral("1"));
}

}  // namespace

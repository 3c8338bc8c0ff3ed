// A caller's own bound of a whole request and its cancel handle: long answers inside the bound, the
// caller's time-out text, cancels before and after the answer, and shared GETs that outlive one caller.
// A bound of each server's attempt leaves failover the full bound on the next server.
#include "network_test_support.h"

#include "utils/cancel_handle.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace {

using namespace network_tests;

class RequestBoundsTest : public NetworkFixture {
protected:
    void SetUp() override {
        backend.start();
        configure(backend.baseUrl());
        // Held until the test lets it go: the hand-driven clock can pass any time meanwhile.
        backend.on("*", "/api/held", [this](const RecordedRequest&) {
            for (int waited = 0; !released.load() && waited < 4000; ++waited) {
                QThread::msleep(2);
            }
            return ScriptedResponse::json(200, R"({"data":"late"})");
        });
    }
    void TearDown() override {
        released = true;
        backend.stop();
    }

    // Starts the request; its outcome settles later.
    std::shared_ptr<SharedOutcome<HttpResponse>> start(const QString& endpoint, RequestOptions options) {
        auto outcome = std::make_shared<SharedOutcome<HttpResponse>>();
        SharedOutcome<HttpResponse>::settleFrom(outcome,
                                                transport().buildHttpResponse(endpoint, std::move(options)));
        return outcome;
    }

    static RequestOptions bounded(std::chrono::milliseconds bound, QString message = {}) {
        RequestOptions options;
        options.bound = bound;
        options.timeoutMessage = std::move(message);
        return options;
    }

    struct Sharers {
        std::shared_ptr<CancelHandle> first;
        std::shared_ptr<CancelHandle> second;
        std::shared_ptr<SharedOutcome<HttpResponse>> a;
        std::shared_ptr<SharedOutcome<HttpResponse>> b;
    };
    // Two callers of the same GET, each with a cancel handle of its own.
    Sharers startTwoSharers() {
        Sharers sharers{CancelHandle::create(), CancelHandle::create(), nullptr, nullptr};
        RequestOptions options;
        options.cancel = sharers.first;
        sharers.a = start(QStringLiteral("held"), options);
        options.cancel = sharers.second;
        sharers.b = start(QStringLiteral("held"), options);
        return sharers;
    }

    Outcome<HttpResponse> settled(const std::shared_ptr<SharedOutcome<HttpResponse>>& outcome) {
        EXPECT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
        return drive(SharedOutcome<HttpResponse>::wait(outcome), clock);
    }

    LoopbackServer backend;
    std::atomic<bool> released{false};
};

TEST_F(RequestBoundsTest, ABoundReplacesThePerSendLimitForThatRequestAlone) {
    const QString generating = QStringLiteral("The website is still being generated.");
    struct Case {
        const char* name;
        std::optional<std::chrono::milliseconds> bound;
        std::chrono::milliseconds answerAt;  // zero: never answers
        std::chrono::milliseconds failsAt;   // zero: succeeds
    };
    const Case cases[] = {
        {"answer at 100 s under a 130 s bound", 130s, 100s, 0ms},
        {"no answer under a 130 s bound", 130s, 0ms, 130s},
        {"no answer without a bound", std::nullopt, 0ms, 30s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        released = false;
        backend.clearRequests();
        RequestOptions options;
        options.bound = c.bound;
        options.timeoutMessage = generating;
        options.method = RequestMethod::Post;
        const auto outcome = start(QStringLiteral("held"), options);
        ASSERT_TRUE(backend.waitForRequests(1));
        if (c.answerAt > 0ms) {
            clock.advance(c.answerAt);
            QTest::qWait(5);
            EXPECT_FALSE(outcome->isSettled());
            released = true;
            EXPECT_TRUE(settled(outcome).ok());
            continue;
        }
        clock.advance(c.failsAt - 1ms);
        QTest::qWait(5);
        EXPECT_FALSE(outcome->isSettled());
        clock.advance(1ms);
        const auto error = settled(outcome).networkError();
        EXPECT_EQ(error.code(), QStringLiteral("request_timeout"));
        EXPECT_EQ(error.message(), c.bound ? generating : network_messages::englishText(error.code()));
        released = true;
        // The held handler lets go before the next case is sent.
        QTest::qWait(20);
    }
}

TEST_F(RequestBoundsTest, ACancelEndsTheRequestAtOnceAndDropsTheLateAnswer) {
    const auto cancel = CancelHandle::create();
    RequestOptions options;
    options.cancel = cancel;
    const auto outcome = start(QStringLiteral("held"), options);
    ASSERT_TRUE(backend.waitForRequests(1));
    cancel->cancel();
    // Settled inside cancel(): the caller hears of it before the exchange is even torn down.
    ASSERT_TRUE(outcome->isSettled());
    const auto error = settled(outcome).networkError();
    EXPECT_EQ(error.code(), QStringLiteral("request_cancelled"));
    EXPECT_TRUE(error.isCancellation());
    released = true;
    QTest::qWait(30);
    EXPECT_EQ(transport().sharedGetsInFlight(), 0);

    // Cancelled before it starts: nothing is sent.
    backend.clearRequests();
    EXPECT_EQ(get(QStringLiteral("held"), options).networkError().code(), QStringLiteral("request_cancelled"));
    EXPECT_EQ(backend.requestCount(), 0);
}

TEST_F(RequestBoundsTest, ACancelAfterTheAnswerChangesNothing) {
    backend.respondJson("POST", "/api/save", 200, R"({"data":1})");
    const auto cancel = CancelHandle::create();
    RequestOptions options;
    options.method = RequestMethod::Post;
    options.cancel = cancel;
    options.bound = 130s;
    const auto result = get(QStringLiteral("save"), options);
    ASSERT_TRUE(result.ok());
    cancel->cancel();
    clock.advance(200s);
    QTest::qWait(5);
    EXPECT_EQ(result.value->statusCode, 200);
    EXPECT_EQ(result.value->body, R"({"data":1})");
}

TEST_F(RequestBoundsTest, ASharedGetEndsOnlyWhenItsLastWaiterCancels) {
    const auto [first, second, a, b] = startTwoSharers();
    const auto c = start(QStringLiteral("held"), {});  // no handle: a third caller of the same GET
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(attemptsTo(QStringLiteral("/api/held")), 1);

    first->cancel();
    EXPECT_EQ(settled(a).networkError().code(), QStringLiteral("request_cancelled"));
    EXPECT_FALSE(b->isSettled());
    second->cancel();
    EXPECT_EQ(settled(b).networkError().code(), QStringLiteral("request_cancelled"));
    // The caller without a handle still waits, so the exchange goes on and answers it.
    EXPECT_EQ(transport().sharedGetsInFlight(), 1);
    released = true;
    const auto answered = settled(c);
    ASSERT_TRUE(answered.ok());
    EXPECT_EQ(answered.value->body, R"({"data":"late"})");
}

TEST_F(RequestBoundsTest, TheLastCancelAbortsTheSharedExchangeAndTheNextGetStartsAfresh) {
    const auto [first, second, a, b] = startTwoSharers();
    ASSERT_TRUE(backend.waitForRequests(1));
    first->cancel();
    second->cancel();
    EXPECT_EQ(settled(b).networkError().code(), QStringLiteral("request_cancelled"));
    EXPECT_EQ(transport().sharedGetsInFlight(), 0);

    released = true;
    const auto again = get(QStringLiteral("held"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(attemptsTo(QStringLiteral("/api/held")), 2);
}

TEST_F(RequestBoundsTest, AStoppedGetIsNeitherFailedOverNorResent) {
    LoopbackServer backup;
    backup.start();
    backup.respondJson("GET", "/api/held", 200, "{}");
    configure(backend.baseUrl(), backup.baseUrl());
    const auto cancel = CancelHandle::create();
    RequestOptions options;
    options.cancel = cancel;
    const auto outcome = start(QStringLiteral("held"), options);
    ASSERT_TRUE(backend.waitForRequests(1));
    cancel->cancel();
    EXPECT_EQ(settled(outcome).networkError().code(), QStringLiteral("request_cancelled"));

    // Past its bound, the same: the bound covers failover instead of restarting on the backup.
    const auto timed = start(QStringLiteral("held"), bounded(45s, QStringLiteral("Still working.")));
    clock.advance(45s);
    EXPECT_EQ(settled(timed).networkError().message(), QStringLiteral("Still working."));
    QTest::qWait(30);
    EXPECT_EQ(backup.requestCount(), 0);
    EXPECT_TRUE(routing().lastFailoverReason().isEmpty());
}

TEST_F(RequestBoundsTest, AnAttemptBoundGivesEachServerItsOwnTime) {
    std::atomic<bool> backupHangs{false};
    LoopbackServer backup;
    backup.start();
    backup.on("GET", "/api/held", [this, &backupHangs](const RecordedRequest&) {
        for (int waited = 0; backupHangs.load() && !released.load() && waited < 4000; ++waited) {
            QThread::msleep(2);
        }
        return ScriptedResponse::json(200, R"({"data":"backup"})");
    });
    // The edge first, then the origin.
    configure(backup.baseUrl(), {}, {}, backend.baseUrl() + "/api");
    (void)run(routing().initialize(false));
    RequestOptions options;
    options.attemptBound = 15s;
    options.timeoutMessage = QStringLiteral("Feed timed out");
    const auto outcome = start(QStringLiteral("held"), options);
    ASSERT_TRUE(backend.waitForRequests(1));
    clock.advance(15s - 1ms);
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    EXPECT_EQ(backup.requestCount(), 0);
    // The hung primary's time is its own: the backup starts with a full bound and answers.
    clock.advance(1ms);
    const auto answer = settled(outcome);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value->body, QByteArray(R"({"data":"backup"})"));
    EXPECT_FALSE(routing().lastFailoverReason().isEmpty());
    released = true;
    QTest::qWait(20);

    // Both hung: the last server's time-out is the request's, with the caller's text.
    released = false;
    backupHangs = true;
    routing().setManualMode(ZeltoRoutingMode::Auto, QString());  // the edge first again
    const auto hung = start(QStringLiteral("held"), options);
    ASSERT_TRUE(backend.waitForRequests(2));
    clock.advance(15s);
    ASSERT_TRUE(backup.waitForRequests(2));
    clock.advance(15s - 1ms);
    QTest::qWait(5);
    EXPECT_FALSE(hung->isSettled());
    clock.advance(1ms);
    const auto error = settled(hung).networkError();
    EXPECT_EQ(error.code(), QStringLiteral("request_timeout"));
    EXPECT_EQ(error.message(), QStringLiteral("Feed timed out"));
    released = true;
    QTest::qWait(20);
}

}  // namespace

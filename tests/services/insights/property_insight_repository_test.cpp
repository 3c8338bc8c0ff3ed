// The insight client: what it sends for each operation and how it reads answers and failures.
#include "services/insights/property_insight_repository.h"

#include "insight_test_support.h"
#include "support/manual_clock.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

using namespace insight_tests;

namespace insight_repository_tests {
namespace {

// Starts repository operations against a scripted server and sorts what comes back into an
// Outcome. The operations report failure by throwing, so run() and runDetail() await them and
// store either the result, the status of a PropertyInsightFailure, or a mark for any other
// exception. The test and the coroutine share the Outcome, and the test may read it only after
// finish() has let the answer arrive.
struct Outcome {
    std::optional<PropertyInsightFeed> feed;
    std::optional<PropertyInsight> insight;
    std::optional<int> status;
    bool otherError = false;
};

// The parameters are taken by value because the coroutine keeps them in its frame after the call
// has returned. A QCoro task starts at once and runs on when its handle is dropped, so the tests
// can ignore the returned task.
QCoro::Task<void> run(QCoro::Task<PropertyInsightFeed> task, std::shared_ptr<Outcome> out) {
    try {
        out->feed = co_await std::move(task);
    } catch (const PropertyInsightFailure& failure) {
        out->status = failure.status();
    } catch (...) {
        // Catches what carries no status, such as a body that is not JSON or a broken connection.
        // The named failure has to be caught before it.
        out->otherError = true;
    }
}

// Works like run(), but a single insight has its own type, so it fills insight and leaves feed
// unset.
QCoro::Task<void> runDetail(QCoro::Task<PropertyInsight> task, std::shared_ptr<Outcome> out) {
    try {
        out->insight = co_await std::move(task);
    } catch (const PropertyInsightFailure& failure) {
        out->status = failure.status();
    } catch (...) {
        out->otherError = true;
    }
}

class InsightRepositoryTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    ScriptedServer server;
    PropertyInsightRepository repository{server.sender()};

    // Sends what the test started, gives the answers a second of clock time to arrive, then lets
    // the waiting coroutines store their results.
    void finish() {
        insight_tests::settle();
        clock.advance(std::chrono::seconds(1));
        insight_tests::settle();
    }
};

TEST_F(InsightRepositoryTest, EachOperationSendsItsMethodPathBodyHeadersAndBound) {
    ScopedToken token;
    auto out = std::make_shared<Outcome>();
    // The four share one outcome because only the requests are examined; the order of the calls
    // fixes their indexes 0 to 3.
    run(repository.feed(), out);
    run(repository.refresh(), out);
    run(repository.preferences(boost::json::object{{"goal", "yield"}}), out);
    runDetail(repository.detail(QStringLiteral("a/b c")), out);
    finish();
    ASSERT_EQ(server.requests.size(), 4);
    const auto& get = server.requests[0];
    EXPECT_EQ(get.path, u"v1/property-insights");
    EXPECT_EQ(get.method, RequestMethod::Get);
    EXPECT_FALSE(get.body);
    EXPECT_EQ(get.attemptBound, PropertyInsightRepository::kTimeout);
    EXPECT_EQ(get.headers.value(QStringLiteral("Authorization")), u"Bearer token-1");
    EXPECT_EQ(get.headers.value(QStringLiteral("Accept")), u"application/json");
    EXPECT_EQ(get.headers.value(QStringLiteral("Content-Type")), u"application/json");
    EXPECT_EQ(get.headers.size(), 3);

    const auto& post = server.requests[1];
    EXPECT_EQ(post.path, u"v1/property-insights/refresh");
    EXPECT_EQ(post.method, RequestMethod::Post);
    ASSERT_TRUE(post.body);
    // A refresh has no data to send, yet it carries an empty object, where the GET above has no
    // body at all.
    EXPECT_EQ(boost::json::serialize(*post.body), "{}");
    EXPECT_EQ(post.attemptBound, PropertyInsightRepository::kPostTimeout);

    const auto& put = server.requests[2];
    EXPECT_EQ(put.path, u"v1/property-insights/preferences");
    EXPECT_EQ(put.method, RequestMethod::Put);
    EXPECT_EQ(boost::json::serialize(*put.body), R"({"goal":"yield"})");
    EXPECT_EQ(put.attemptBound, PropertyInsightRepository::kTimeout);

    // The id is percent-encoded, the slash as %2F and the space as %20, so it stays one path
    // segment.
    EXPECT_EQ(server.requests[3].path, u"v1/property-insights/a%2Fb%20c");
}

TEST_F(InsightRepositoryTest, NoTokenFailsWith401WithoutSending) {
    // An empty string counts as having no token. The repository makes up the 401 itself, as the
    // empty request list shows.
    ZeltoAiConfig::instance().setTokenGetter([] { return QString(); });
    auto out = std::make_shared<Outcome>();
    run(repository.feed(), out);
    finish();
    // The configuration is a singleton that outlives the test, so the getter is removed before the
    // expectations.
    ZeltoAiConfig::instance().setTokenGetter({});
    EXPECT_EQ(out->status, 401);
    EXPECT_TRUE(server.requests.isEmpty());
}

// The status is judged before the body: 429 stays 429 although its body says ok, and 500 needs no
// readable body. With a 200, valid JSON that is not an object or says ok is false becomes 503,
// while text that does not parse is an error without a status.
TEST_F(InsightRepositoryTest, AnswersMapToFeedsOrFailures) {
    ScopedToken token;
    struct Case {
        Answer answer;
        std::optional<int> status;
        bool otherError;
    };
    for (const Case& example : {Case{{200, feedBody("generating", 2)}, {}, false},
                                Case{{200, R"({"ok":false,"items":[]})"}, 503, false},
                                Case{{200, R"([1,2])"}, 503, false},
                                Case{{429, R"({"ok":true})"}, 429, false},
                                Case{{500, "oops"}, 500, false},
                                Case{{200, "not json"}, {}, true},
                                Case{{0, {}, true}, {}, true}}) {
        server.answers = {example.answer};
        auto out = std::make_shared<Outcome>();
        run(repository.feed(), out);
        finish();
        EXPECT_EQ(out->status, example.status) << example.answer.body.constData();
        EXPECT_EQ(out->otherError, example.otherError) << example.answer.body.constData();
        // Only the first row gets here: its generating feed has to count as pending and keep both
        // items.
        if (!example.status && !example.otherError) {
            ASSERT_TRUE(out->feed);
            EXPECT_TRUE(out->feed->pending());
            EXPECT_EQ(out->feed->items.size(), 2);
        }
    }
}

TEST_F(InsightRepositoryTest, DetailReadsTheInsightObjectOrAnEmptyOne) {
    ScopedToken token;
    // The answers are used in order, so each call is finished before the next starts. An insight
    // that is an array instead of an object reads as an empty insight, not as a failure.
    server.answers = {{200, R"({"ok":true,"insight":{"id":"x1","revision":"r2"}})"}, {200, R"({"ok":true,"insight":[]})"}};
    auto first = std::make_shared<Outcome>();
    runDetail(repository.detail(QStringLiteral("x1")), first);
    finish();
    ASSERT_TRUE(first->insight);
    EXPECT_EQ(first->insight->revision(), u"r2");
    auto second = std::make_shared<Outcome>();
    runDetail(repository.detail(QStringLiteral("x1")), second);
    finish();
    ASSERT_TRUE(second->insight);
    EXPECT_TRUE(second->insight->raw().empty());
}

TEST_F(InsightRepositoryTest, ClosedClientSendsNothing) {
    // With a token present, close() is what stops the request, and it shows as an error without a
    // status, unlike the 401 for a missing token.
    ScopedToken token;
    repository.close();
    auto out = std::make_shared<Outcome>();
    run(repository.feed(), out);
    finish();
    EXPECT_TRUE(out->otherError);
    EXPECT_TRUE(server.requests.isEmpty());
}

}  // namespace
}  // namespace insight_repository_tests

// The opportunity feed client: what each operation sends and how answers and failures read.
#include "services/zero/zero_repository.h"

#include "support/manual_clock.h"
#include "zero_test_support.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace zero_repository_tests {
namespace {

using zero_tests::Answer;
using zero_tests::item;
using zero_tests::page;
using zero_tests::ScopedToken;
using zero_tests::ScriptedServer;
using zero_tests::settle;

// One run's result. At most one of the four fields is written per run, so a test tells success, a
// failure with a status and some other exception apart by which one is set. Nothing clears the
// fields: an Outcome shared by several runs keeps what the earlier ones left.
struct Outcome {
    std::optional<ZeroFeed> feed;
    std::optional<ZeroOpportunity> item;
    std::optional<int> status;
    bool otherError = false;
};

// Starts at once and is not awaited by the tests, which is why it takes the outcome as a shared
// pointer by value: the coroutine frame keeps it alive until the answer arrives, even if the test
// has moved on. ZeroFailure has to be caught ahead of the catch-all, or its status would be lost.
QCoro::Task<void> run(QCoro::Task<ZeroFeed> task, std::shared_ptr<Outcome> out) {
    try {
        out->feed = co_await std::move(task);
    } catch (const ZeroFailure& failure) {
        out->status = failure.status();
    } catch (...) {
        out->otherError = true;
    }
}

QCoro::Task<void> runItem(QCoro::Task<ZeroOpportunity> task, std::shared_ptr<Outcome> out) {
    try {
        out->item = co_await std::move(task);
    } catch (const ZeroFailure& failure) {
        out->status = failure.status();
    } catch (...) {
        out->otherError = true;
    }
}

class ZeroRepositoryTest : public ::testing::Test {
protected:
    ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-01T12:00:00Z"), Qt::ISODate)};
    ScopedClockOverride clockOverride{clock};
    ScriptedServer server;
    int versionReads = 0;
    // Declared after server and versionReads because both are used by the callables handed over
    // here; members are built in this order and destroyed in reverse.
    ZeroRepository repository{server.sender(), [this] {
                                  ++versionReads;
                                  return std::optional<QString>(QStringLiteral("4.2 beta+7"));
                              }};

    // The first settle brings the requests as far as their delay on the app clock, the one-second
    // step passes the default 100 ms, and the second settle lets the continuations store their
    // outcomes.
    void finish() {
        settle();
        clock.advance(std::chrono::seconds(1));
        settle();
    }
};

TEST_F(ZeroRepositoryTest, EachOperationSendsItsMethodPathBodyAndHeaders) {
    ScopedToken token;
    // One scripted answer is enough for five requests, as the server repeats its last one. Its
    // body reads as a feed without items and as an item too.
    server.answers = {Answer{200, R"({"ok":true,"item":{"id":"a/b c","state":"saved"}})"}};
    auto out = std::make_shared<Outcome>();
    run(repository.discover(std::nullopt), out);
    run(repository.discover(QStringLiteral("c2"), true), out);
    // The slash and the space in the id must be escaped, or "a/b c" would split into two path
    // segments.
    runItem(repository.state(QStringLiteral("a/b c"), QStringLiteral("saved")), out);
    runItem(repository.detail(QStringLiteral("a/b c"), false), out);
    runItem(repository.detail(QStringLiteral("x"), true), out);
    finish();
    ASSERT_EQ(server.requests.size(), 5);
    // Five requests but one read: the repository keeps the version it got first.
    EXPECT_EQ(versionReads, 1);
    // The plus becomes %2B because a bare plus in a query is commonly read as a space.
    const QString query = QStringLiteral("?platform=windows&app_version=4.2%20beta%2B7");
    const auto& first = server.requests[0];
    EXPECT_EQ(first.path, u"v1/zelto-zero/discover" + query);
    EXPECT_EQ(first.method, RequestMethod::Post);
    EXPECT_EQ(boost::json::serialize(*first.body), R"({"refresh":false})");
    EXPECT_EQ(first.attemptBound, std::chrono::milliseconds(65'000));
    EXPECT_EQ(first.headers.value(QStringLiteral("Authorization")), u"Bearer token-1");
    EXPECT_EQ(first.headers.value(QStringLiteral("Accept")), u"application/json");
    EXPECT_EQ(first.headers.value(QStringLiteral("Content-Type")), u"application/json");
    // The count catches an additional header that the three lookups above would miss.
    EXPECT_EQ(first.headers.size(), 3);
    // Boost.JSON serializes in insertion order, so these text comparisons also pin cursor before
    // refresh.
    EXPECT_EQ(boost::json::serialize(*server.requests[1].body), R"({"cursor":"c2","refresh":true})");
    EXPECT_EQ(server.requests[2].path, u"v1/zelto-zero/a%2Fb%20c/state" + query);
    EXPECT_EQ(server.requests[2].method, RequestMethod::Put);
    EXPECT_EQ(boost::json::serialize(*server.requests[2].body), R"({"state":"saved"})");
    EXPECT_EQ(server.requests[3].path, u"v1/zelto-zero/a%2Fb%20c" + query);
    EXPECT_EQ(server.requests[3].method, RequestMethod::Get);
    EXPECT_FALSE(server.requests[3].body);
    EXPECT_EQ(server.requests[4].path, u"v1/zelto-zero/x/analysis" + query);
    // The analysis call sends an empty object, whereas the plain detail call above is a GET with
    // no body.
    EXPECT_EQ(boost::json::serialize(*server.requests[4].body), "{}");
    ASSERT_TRUE(out->item);
    EXPECT_TRUE(out->item->saved());
}

TEST_F(ZeroRepositoryTest, WithoutTokenOrVersion) {
    ZeltoAiConfig::instance().setTokenGetter([] { return QString(); });
    auto out = std::make_shared<Outcome>();
    run(repository.discover(std::nullopt), out);
    finish();
    // The getter is process-wide, so it is put back before anything is checked.
    ZeltoAiConfig::instance().setTokenGetter({});
    EXPECT_EQ(out->status, 401);
    // The 401 is produced by the client itself: without a token no request leaves.
    EXPECT_TRUE(server.requests.isEmpty());

    ScopedToken token;
    // A separate repository is needed, since the fixture's always has a version to report. Both
    // share the server, whose request list is still empty here.
    ZeroRepository unversioned(server.sender(), [] { return std::optional<QString>(); });
    run(unversioned.discover(std::nullopt), out);
    finish();
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, u"v1/zelto-zero/discover?platform=windows");
}

TEST_F(ZeroRepositoryTest, AnswersMapToFeedsOrFailures) {
    ScopedToken token;
    struct Case {
        Answer answer;
        std::optional<int> status;
        bool otherError;
    };
    // Success needs HTTP 200 and "ok" as a real boolean true: the string "true", the number 1 and
    // a top-level array each become 503. A status other than 200 wins over an ok body, so 410
    // stays 410. Text that is not JSON and a broken connection surface as exceptions other than
    // ZeroFailure.
    for (const Case& example : {Case{{200, R"({"ok":true})"}, {}, false},
                                Case{{200, R"({"ok":"true","items":[]})"}, 503, false},
                                Case{{200, R"({"ok":1})"}, 503, false},
                                Case{{200, R"([1,2])"}, 503, false},
                                Case{{410, R"({"ok":true})"}, 410, false},
                                Case{{429, R"({"ok":true})"}, 429, false},
                                Case{{500, "oops"}, 500, false},
                                Case{{200, "not json"}, {}, true},
                                Case{{0, {}, true}, {}, true}}) {
        // Assigning the whole deque replaces the previous row's answer, which would otherwise go
        // on repeating.
        server.answers = {example.answer};
        auto out = std::make_shared<Outcome>();
        run(repository.discover(std::nullopt), out);
        finish();
        EXPECT_EQ(out->status, example.status) << example.answer.body.constData();
        EXPECT_EQ(out->otherError, example.otherError) << example.answer.body.constData();
        EXPECT_EQ(out->feed.has_value(), !example.status && !example.otherError);
    }
    // An ok answer without an item is no failure for a single opportunity: it yields one with
    // empty raw data.
    server.answers = {Answer{200, R"({"ok":true})"}};
    auto missing = std::make_shared<Outcome>();
    runItem(repository.state(QStringLiteral("a"), QStringLiteral("active")), missing);
    finish();
    ASSERT_TRUE(missing->item);
    EXPECT_TRUE(missing->item->raw().empty());
}

}  // namespace
}  // namespace zero_repository_tests

// The second-generation studio's calls on the wire: paths, methods, bodies, the posts query, the
// connect-start envelope, and answers of the wrong shape failing the call whole.
#include "../network_test_support.h"

#include "networks/social/yevo_v2_api.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

using network_tests::NetworkFixture;

// Runs the calls through the shared network layer against a loopback server and checks the
// recorded request beside the typed result. The endpoint builder is tested apart, as plain string
// work that needs no server. Much of the rest draws the line between an answer that is merely
// sparse, which reads as defaults or an empty list, and one of the wrong type, which fails with a
// JsonReadError. Each answer is scripted before its call, and lastRequest() is read before the
// next one.
class YevoV2CallsTest : public NetworkFixture {
protected:
    YevoV2CallsTest() {
        // start() comes before configure(), which needs the address of the running server.
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    ~YevoV2CallsTest() override { backend.stop(); }

    LoopbackServer backend;
};

}  // namespace

// An empty format leaves the parameter out altogether instead of sending "format=" with no value.
// Page 1 and a page size of 20 are sent either way.
TEST(YevoV2Endpoints, PostsQueryOnlyNamesAFormatWhenGiven) {
    EXPECT_EQ(yevo_v2_api::postsEndpoint({}), QStringLiteral("yevo/v2/posts?page=1&per_page=20"));
    EXPECT_EQ(yevo_v2_api::postsEndpoint(QStringLiteral("user_image")),
              QStringLiteral("yevo/v2/posts?page=1&per_page=20&format=user_image"));
}

TEST_F(YevoV2CallsTest, PublishRetryAndConnectStartOnTheWire) {
    backend.respondJson("POST", QStringLiteral("/api/yevo/v2/posts/42/publish"), 200,
                        R"({"status":true,"data":{"id":42,"publish_results":{"facebook":{"ok":true}}}})");
    const auto published = run(rest_apis::yevoV2PublishPost(42, {QStringLiteral("facebook"), QStringLiteral("linkedin")}));
    ASSERT_TRUE(published.ok());
    // Two targets are asked for but the answer reports one, so a size of 1 shows the results come
    // from the answer and not from the request.
    EXPECT_EQ(published.value->publishResults.size(), 1);
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"targets":["facebook","linkedin"]})"));

    backend.respondJson("POST", QStringLiteral("/api/yevo/v2/posts/42/slides/9/retry"), 200, R"({"status":true})");
    const auto retried = run(rest_apis::yevoV2RetrySlideImage(42, 9));
    ASSERT_TRUE(retried.ok());
    EXPECT_EQ(retried.value->id, 0);  // no data: a post of defaults
    EXPECT_EQ(backend.lastRequest().body, QByteArray("null"))
        << "a POST without a body sends the JSON text null";

    backend.respondJson("POST", QStringLiteral("/api/yevo/v2/platforms/connect-start"), 200,
                        R"({"status":true,"message":"Continue","data":{"authorization_url":" https://www.linkedin.example/oauth "}})");
    // The scripted address has a space at each end, yet authUri() must still give a usable host.
    const auto started = run(rest_apis::yevoV2ConnectStart(QStringLiteral("linkedin")));
    ASSERT_TRUE(started.ok());
    EXPECT_EQ(started.value->authUri()->host(), QStringLiteral("www.linkedin.example"));
    EXPECT_EQ(started.value->message, QStringLiteral("Continue"));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"platform":"linkedin"})"));
}

TEST_F(YevoV2CallsTest, ListsReadDataAndFailWholeOnABadElement) {
    backend.respondJson("GET", QStringLiteral("/api/yevo/v2/trends"), 200,
                        R"({"status":true,"data":[{"id":3,"topic":"Dubai Marina rents","suggested_slide_count":7}]})");
    const auto trends = run(rest_apis::yevoV2Trends());
    ASSERT_TRUE(trends.ok());
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(trends.value->size(), 1);
    EXPECT_EQ(trends.value->front().suggestedSlideCount, 7);
    // The caller passes no region; the call adds it. The answer was registered under the bare
    // path, so the query plays no part in matching.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("region=UAE"));

    // The first element is good and the second has a text id. The call must fail, not return a
    // list of one post.
    backend.respondJson("GET", QStringLiteral("/api/yevo/v2/posts"), 200, R"({"status":true,"data":[{"id":1},{"id":"2"}]})");
    const auto posts = run(rest_apis::yevoV2Posts(QStringLiteral("carousel")));
    ASSERT_FALSE(posts.ok());
    EXPECT_THROW(std::rethrow_exception(posts.failure), json_read::JsonReadError);
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=1&per_page=20&format=carousel"));

    // A null "data" is an empty list for posts.
    backend.respondJson("GET", QStringLiteral("/api/yevo/v2/posts"), 200, R"({"status":true,"data":null})");
    const auto none = run(rest_apis::yevoV2Posts({}));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value->isEmpty());

    // Platforms are stricter: an empty array fails here, where posts accept even null.
    backend.respondJson("GET", QStringLiteral("/api/yevo/v2/platforms"), 200, R"({"status":true,"data":[]})");
    EXPECT_FALSE(run(rest_apis::yevoV2Platforms()).ok());
    // The whole answer is an array, so there is no envelope to read a status from.
    backend.respondJson("GET", QStringLiteral("/api/yevo/v2/posts/5"), 200, R"([1])");
    EXPECT_FALSE(run(rest_apis::yevoV2PostDetail(5)).ok());
}

// An answer with no body at all is no post and no list: every call fails with a type failure, the
// generations that can be withdrawn as well.
TEST_F(YevoV2CallsTest, AnEmptyBodyFailsTheCall) {
    // Status and content type are those of a good JSON answer, leaving the empty body as the only
    // cause of failure.
    for (const char* path : {"/api/yevo/v2/posts/5", "/api/yevo/v2/platforms", "/api/yevo/v2/posts", "/api/yevo/v2/trends"}) {
        backend.respond("GET", QString::fromLatin1(path), ScriptedResponse::text(200, QByteArray(), "application/json; charset=utf-8"));
    }
    // Registered once and used by both generate calls below.
    backend.respond("POST", QStringLiteral("/api/yevo/v2/generate"), ScriptedResponse::text(200, QByteArray(), "application/json; charset=utf-8"));
    // Generic because each call's outcome has its own value type. The ASSERT leaves only the
    // lambda, so one failing call does not hide the others, and it keeps rethrow_exception() from
    // being given a null pointer.
    const auto expectTypeFailure = [](const auto& outcome, const char* what) {
        ASSERT_FALSE(outcome.ok()) << what;
        EXPECT_THROW(std::rethrow_exception(outcome.failure), json_read::JsonReadError) << what;
    };
    expectTypeFailure(run(rest_apis::yevoV2PostDetail(5)), "post detail");
    expectTypeFailure(run(rest_apis::yevoV2Platforms()), "platforms");
    expectTypeFailure(run(rest_apis::yevoV2Posts({})), "posts");
    expectTypeFailure(run(rest_apis::yevoV2Trends()), "trends");
    expectTypeFailure(run(rest_apis::yevoV2Generate(boost::json::object{{"brief", "x"}})), "generate");
    // The handle is never cancelled, so the failure must come from the empty body.
    expectTypeFailure(run(rest_apis::yevoV2Generate(boost::json::object{{"brief", "x"}}, std::make_shared<CancelHandle>())),
                      "generate, withdrawable");
}

// Failover across several loopback back ends: only GETs move on, only for 502-504 or a failed send.
#include "network_test_support.h"

#include "networks/routing/routing_keys.h"

namespace {

using namespace network_tests;
using Target = ZeltoRoutingTarget;

// Every target has its own loopback server, so request counts reveal which targets a request
// reached. Tests compare three things: the outcome handed to the caller, those counts, and the
// records kept in preferences.
class RoutingFailover : public NetworkFixture {
protected:
    void SetUp() override {
        // Started before configure() reads the addresses, because baseUrl() includes the port.
        for (LoopbackServer* server : {&edge, &primary, &backup1, &backup2}) {
            server->start();
        }
        // The edge address already ends in "/api", while the direct origins are given without it;
        // both must lead to the same request path, "/api/items".
        configure(primary.baseUrl(), backup1.baseUrl(), backup2.baseUrl(), edge.baseUrl() + "/api");
        (void)run(routing().initialize(false));
    }

    // The "<absent>" marker tells a key that was never written from one holding an empty string.
    [[nodiscard]] QString stored(QLatin1String key) {
        return platform.preferences().getText(key).value_or(QStringLiteral("<absent>"));
    }

    LoopbackServer edge;
    LoopbackServer primary;
    LoopbackServer backup1;
    LoopbackServer backup2;
};

TEST_F(RoutingFailover, GetMovesFromAnEdge503ToThePrimaryAndPrefersItAfterwards) {
    edge.respondJson("GET", "/api/items", 503, R"({"message":"edge down"})");
    primary.respondJson("GET", "/api/items", 200, R"({"data":[1]})");

    const auto outcome = get(QStringLiteral("items"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->statusCode, 200);
    EXPECT_EQ(outcome.value->body, R"({"data":[1]})");
    // The reason names the target that failed and its URL, not the one that answered in the end.
    EXPECT_EQ(stored(routing_keys::kPrefLastFailoverReason),
              QStringLiteral("cloudflare: HTTP 503 for %1/api/items").arg(edge.baseUrl()));
    EXPECT_EQ(routing().lastGoodTarget(), Target::Primary);
    EXPECT_EQ(stored(routing_keys::kPrefLastActiveTarget), QStringLiteral("primary"));
    EXPECT_EQ(stored(routing_keys::kPrefLastSource), QStringLiteral("localFallback"));
    // Once the primary is the last good target, the plan starts there and the edge drops out,
    // while both backups stay available for failover.
    EXPECT_EQ(routing().currentPlan(),
              (ZeltoRoutingRequestPlan{{Target::Primary, Target::Backup1, Target::Backup2}, true}));

    // The next request goes straight to the primary origin; the unchanged records are not rewritten.
    const int writes = platform.preferences().writeCount();
    ASSERT_TRUE(get(QStringLiteral("items")).ok());
    EXPECT_EQ(platform.preferences().writeCount(), writes);
    // The first request reached edge and primary, the second only the primary: one and two.
    EXPECT_EQ(edge.requestsTo("GET", u"/api/items").size(), 1);
    EXPECT_EQ(primary.requestsTo("GET", u"/api/items").size(), 2);

    // A manual mode clears the preference for the last good target.
    routing().setManualMode(ZeltoRoutingMode::Auto, QString());
    EXPECT_EQ(routing().lastGoodTarget(), std::nullopt);
    // The request after it follows the new plan (routes are reused only while their inputs stay): the
    // edge first again.
    ASSERT_TRUE(get(QStringLiteral("items")).ok());
    EXPECT_EQ(edge.requestsTo("GET", u"/api/items").size(), 2);
    // The edge still answers 503, so the third request fails over again. That makes two edge
    // requests (first and third) and three for the primary, which answered each time.
    EXPECT_EQ(primary.requestsTo("GET", u"/api/items").size(), 3);
}

// A back end may have carried out a write even when the sender sees a failure, so repeating it
// elsewhere could apply it twice. The first target's result is therefore final, whether the send
// fails or a 503 comes back.
TEST_F(RoutingFailover, WritesNeverMoveOn) {
    edge.respondJson("POST", "/api/deal-save", 503, "{}");
    primary.respondJson("POST", "/api/deal-save", 200, "{}");
    RequestOptions post;
    post.method = RequestMethod::Post;

    // The port is kept so that the restarted server is found at the address already configured.
    const quint16 edgePort = edge.port();
    edge.stop();
    const auto failed = run(transport().buildHttpResponse(QStringLiteral("deal-save"), post));
    EXPECT_EQ(failed.networkError().code(), QStringLiteral("offline"));
    EXPECT_EQ(primary.requestCount(), 0);

    edge.start(edgePort);
    const auto answered = run(transport().buildHttpResponse(QStringLiteral("deal-save"), post));
    // ok() means that an answer arrived, whatever its status; only a failed send gives a network
    // error such as "offline".
    ASSERT_TRUE(answered.ok());
    EXPECT_EQ(answered.value->statusCode, 503);
    EXPECT_EQ(primary.requestCount(), 0);
    EXPECT_EQ(stored(routing_keys::kPrefLastFailoverReason), QStringLiteral("<absent>"));
}

TEST_F(RoutingFailover, A500IsAnAnswerNotAReasonToMoveOn) {
    edge.respondJson("GET", "/api/items", 500, "{}");
    const auto outcome = get(QStringLiteral("items"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->statusCode, 500);
    EXPECT_EQ(primary.requestCount(), 0);
    // A success on the edge leaves no last good target.
    EXPECT_EQ(routing().lastGoodTarget(), std::nullopt);
    // The last active target is recorded apart from the last good one, so the edge shows up here
    // without becoming the preferred start of later plans.
    EXPECT_EQ(stored(routing_keys::kPrefLastActiveTarget), QStringLiteral("cloudflare"));
}

TEST_F(RoutingFailover, TheLastTargetsAnswerOrFailureEndsThePlan) {
    for (LoopbackServer* server : {&edge, &primary, &backup1, &backup2}) {
        server->respondJson("GET", "/api/items", 502, "{}");
    }
    const auto answered = get(QStringLiteral("items"));
    ASSERT_TRUE(answered.ok());
    // With no target left to try, the final 502 is handed to the caller as an ordinary answer.
    EXPECT_EQ(answered.value->statusCode, 502);
    EXPECT_EQ(backup2.requestCount(), 1);
    // A reason is recorded when a request moves on. The last move was from backup1 to backup2, so
    // backup2's own 502 leaves no record.
    EXPECT_TRUE(
        stored(routing_keys::kPrefLastFailoverReason).startsWith(QStringLiteral("backup1: HTTP 502 for ")));

    routing().setManualMode(ZeltoRoutingMode::Auto, QString());  // forget backup2 as last good target
    for (LoopbackServer* server : {&edge, &primary, &backup1, &backup2}) {
        server->stop();
    }
    const auto failed = get(QStringLiteral("items"));
    EXPECT_EQ(failed.networkError().code(), QStringLiteral("offline"));
    // Four targets for each of the two requests. The second four never reached a stopped server,
    // so the servers' own counts could not show them. Without the mode reset above, the edge would
    // have been left out.
    EXPECT_EQ(attemptsTo(QStringLiteral("/api/items")), 4 + 4);
    EXPECT_TRUE(stored(routing_keys::kPrefLastFailoverReason).startsWith(QStringLiteral("backup1: ")));
}

TEST_F(RoutingFailover, FreshAdvisoryOrdersTheDirectOrigins) {
    configure(primary.baseUrl(), backup1.baseUrl(), backup2.baseUrl());  // no edge address
    // Only backup2 and primary are allowed, with backup2 preferred, so the plan is those two in
    // that order. The 504 moves the request to the primary, and backup1 is skipped although it has
    // an address.
    routing().applyBackendAdvisory({QStringLiteral("backup2"), QStringLiteral("primary")}, 600, std::nullopt,
                                   QStringLiteral("backup2"));
    backup2.respondJson("GET", "/api/items", 504, "{}");
    primary.respondJson("GET", "/api/items", 200, "{}");

    const auto outcome = get(QStringLiteral("items"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->statusCode, 200);
    // Both counts are asserted because lastRequest() below needs a recorded request on each
    // server.
    ASSERT_EQ(backup2.requestCount(), 1);
    ASSERT_EQ(primary.requestCount(), 1);
    EXPECT_LT(backup2.lastRequest().sequence, primary.lastRequest().sequence);
    EXPECT_EQ(backup1.requestCount(), 0);
    EXPECT_EQ(edge.requestCount(), 0);
}

TEST_F(RoutingFailover, AutomaticRoutingWithoutEdgeAdvisoryOrLastGoodHasNoFailover) {
    // The backups do have addresses, so the zero count for backup1 shows that the plan held the
    // primary alone, not that there was nowhere to go.
    configure(primary.baseUrl(), backup1.baseUrl(), backup2.baseUrl());
    primary.respondJson("GET", "/api/items", 503, "{}");
    const auto outcome = get(QStringLiteral("items"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->statusCode, 503);
    EXPECT_EQ(backup1.requestCount(), 0);
}

}  // namespace

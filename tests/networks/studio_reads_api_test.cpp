// The AI Studio's two reads on the wire: the social overview and the website builder's dashboard read
// from "data"; an overview whose "data" is no object, a status outside 2xx or a false "status" fail.
#include "network_test_support.h"

#include "networks/sites/zelto_sites_api.h"
#include "networks/social/yevo_api.h"
#include "utils/json_read.h"

namespace {

using network_tests::NetworkFixture;

// Checks two read calls of different APIs against one loopback server, which is started before its
// address goes to configure(). Each test registers an answer, runs the read, then replaces the
// answer under the same path to try the next shape. Success is judged by values from nested
// objects, failure by the outcome's kind: a JsonReadError for a wrong type, a network error for a
// refusal.
class StudioReadsApiTest : public NetworkFixture {
protected:
    StudioReadsApiTest() {
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    ~StudioReadsApiTest() override { backend.stop(); }

    LoopbackServer backend;
};

}  // namespace

TEST_F(StudioReadsApiTest, TheOverviewReadsItsDataAndRefusesDataThatIsNoObject) {
    // The platform entry and the credits carry one field each, so the read must accept objects
    // with the rest left out.
    backend.respondJson("GET", QStringLiteral("/api/yevo/overview"), 200,
                        R"({"status":true,"data":{"platforms":[{"status":"active"}],"credits":{"is_unlimited":true}}})");
    const auto read = run(rest_apis::yevoOverview());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value->platforms.size(), 1);
    EXPECT_TRUE(read.value->credits.isUnlimited);

    backend.respondJson("GET", QStringLiteral("/api/yevo/overview"), 200, R"({"status":true})");
    const auto empty = run(rest_apis::yevoOverview());
    ASSERT_TRUE(empty.ok()) << "a missing data reads as an empty overview";
    EXPECT_TRUE(empty.value->posts.isEmpty());

    // Absent "data" passed above, but present "data" of the wrong type does not: a list is not
    // taken for an empty overview.
    backend.respondJson("GET", QStringLiteral("/api/yevo/overview"), 200, R"({"status":true,"data":[1]})");
    const auto list = run(rest_apis::yevoOverview());
    ASSERT_FALSE(list.ok());
    EXPECT_THROW(std::rethrow_exception(list.failure), json_read::JsonReadError);

    // This body has no "status" at all; the HTTP 500 decides, and the failure is read as a network
    // error.
    backend.respondJson("GET", QStringLiteral("/api/yevo/overview"), 500, R"({"message":"down"})");
    const auto refused = run(rest_apis::yevoOverview());
    ASSERT_FALSE(refused.ok());
    (void)refused.networkError();
}

TEST_F(StudioReadsApiTest, TheSitesDashboardReadsItsDataAndFailsOnARefusal) {
    backend.respondJson("GET", QStringLiteral("/api/zelto-sites/dashboard"), 200,
                        R"({"status":true,"data":{"stats":{"total_sites":4},"limits":{"max_sites":5},"usage":{"sites":4}}})");
    const auto read = run(ZeltoSitesApi::dashboard());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value->totalSites, 4);
    EXPECT_EQ(read.value->limits.maxSites, 5);
    EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/api/zelto-sites/dashboard"));

    // The transport succeeded with 200, so only the false "status" in the envelope turns this into
    // a refusal.
    backend.respondJson("GET", QStringLiteral("/api/zelto-sites/dashboard"), 200, R"({"status":false,"message":"No plan"})");
    const auto refused = run(ZeltoSitesApi::dashboard());
    ASSERT_FALSE(refused.ok());
    (void)refused.networkError();
}

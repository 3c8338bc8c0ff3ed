// The lead store's requests against the loopback back end: settings before the projects, lists only
// from a "data" list, a malformed item failing the request, the purchase body, and checkout answers.
#include "networks/account_test_support.h"
#include "networks/rest_apis_lead_store.h"

#include <boost/json.hpp>

namespace {

using account_tests::AccountFixture;

// Signs in before each test body runs, so the requests are made with a session in place.
class LeadStoreApiTest : public AccountFixture {
protected:
    LeadStoreApiTest() { signIn(); }
};

TEST_F(LeadStoreApiTest, ProjectsDeliverTheSettingsFirstThenTheList) {
    // The second project is loosely typed on purpose: the id "2" must be read as the number 2, and
    // "no" as a purchase flag that is off.
    backend.respondJson("GET", QStringLiteral("/api/lead-store/projects"), 200,
                        R"({"data":[{"id":1,"name":"Marina"},{"id":"2","can_purchase":"no"}],
                            "store_settings":{"purchases_enabled":false,"notice":{"enabled":true,"title":"Hi"}}})");
    // Starts empty, so has_value() later shows that the callback really ran and that the values
    // are not mere defaults.
    std::optional<LeadStoreSettings> settings;
    // The flag is raised by hand so that the later check proves the request lowers it.
    store().setLoading(true);
    const auto outcome = run(rest_apis::getLeadStoreProjects([&](const LeadStoreSettings& s) { settings = s; }));
    ASSERT_TRUE(outcome.ok());
    ASSERT_TRUE(settings.has_value());
    EXPECT_FALSE(settings->purchasesEnabled);
    EXPECT_TRUE(settings->notice.isVisible());
    const std::vector<LeadStoreProject>& projects = *outcome.value;
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[1].id, 2);
    EXPECT_FALSE(projects[1].canPurchase);
    EXPECT_FALSE(store().isLoading());
    const RecordedRequest sent = backend.requestsTo("GET", u"/api/lead-store/projects").front();
    EXPECT_EQ(sent.queryItem(u"per_page"), QStringLiteral("100"));
    EXPECT_EQ(sent.queryItem(u"page"), QStringLiteral("1"));
}

TEST_F(LeadStoreApiTest, ProjectsWithoutSettingsOrWithADataObjectGiveDefaultsAndNoList) {
    // A single object under "data" is not taken as a list of one: the result is empty, yet the
    // request succeeds. The settings are missing too, and the callback must still run, with
    // purchases enabled by default.
    backend.respondJson("GET", QStringLiteral("/api/lead-store/projects"), 200, R"({"data":{"id":1}})");
    std::optional<LeadStoreSettings> settings;
    const auto outcome = run(rest_apis::getLeadStoreProjects([&](const LeadStoreSettings& s) { settings = s; }));
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.value->empty());
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(settings->purchasesEnabled);
}

TEST_F(LeadStoreApiTest, AnItemThatIsNotAnObjectFailsTheRequestAndClearsTheBusyFlag) {
    // One bad entry, the 7, fails the whole request, and the valid project before it is not
    // delivered.
    backend.respondJson("GET", QStringLiteral("/api/lead-store/projects"), 200, R"({"data":[{"id":1},7]})");
    bool called = false;
    store().setLoading(true);
    const auto outcome = run(rest_apis::getLeadStoreProjects([&](const LeadStoreSettings&) { called = true; }));
    EXPECT_FALSE(outcome.ok());
    // The settings were handed over despite the failure, so a caller may hold new settings without
    // a new list.
    EXPECT_TRUE(called);
    // Failure has to lower the flag as well, or the screen would stay busy.
    EXPECT_FALSE(store().isLoading());
}

TEST_F(LeadStoreApiTest, RankedPurchaseSendsPackageLanguagesAndPreferencesInOrder) {
    backend.respondJson("POST", QStringLiteral("/api/lead-store/create-ranked"), 200,
                        R"({"purchase_id":41,"limitation_message":"","project":{"id":1}})");
    // The preferences 7, 3, 5 are deliberately unsorted, because their order is the ranking and
    // has to reach the server unchanged.
    const auto outcome = run(rest_apis::createLeadStoreRankedPurchase(
        {QStringLiteral("Arabic"), QStringLiteral("English")}, {7, 3, 5}, 32));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->purchaseId, 41);
    const RecordedRequest sent = backend.requestsTo("POST", u"/api/lead-store/create-ranked").front();
    // Compares the exact text, so the order of the keys counts too: package_id, languages,
    // preferences.
    EXPECT_EQ(sent.body.toStdString(), R"({"package_id":32,"languages":["Arabic","English"],"preferences":[7,3,5]})");

    // Takes the place of the earlier answer on the same route. An array cannot be read as a
    // purchase, so the request fails although the status is 200.
    backend.respondJson("POST", QStringLiteral("/api/lead-store/create-ranked"), 200, R"([1,2])");
    EXPECT_FALSE(run(rest_apis::createLeadStoreRankedPurchase({QStringLiteral("English")}, {7}, 32)).ok());
}

TEST_F(LeadStoreApiTest, CheckoutIsAvailableOnlyForTheJsonTrue) {
    // Anything but the JSON value true means not available, including "true" as a string and the
    // number 1. The array shows that even an unexpected shape gives false and not a failure.
    const std::pair<const char*, bool> cases[] = {
        {R"({"enabled":true})", true}, {R"({"enabled":"true"})", false}, {R"({"enabled":1})", false}, {R"({})", false}, {R"([true])", false}};
    for (const auto& [answer, expected] : cases) {
        backend.respondJson("GET", QStringLiteral("/api/lead-store/browser-checkout/config"), 200, answer);
        const auto outcome = run(browser_lead_checkout_api::available());
        ASSERT_TRUE(outcome.ok()) << answer;
        EXPECT_EQ(*outcome.value, expected) << answer;
    }
}

TEST_F(LeadStoreApiTest, CheckoutRequestsPostThePurchaseIdAndNeedAnObject) {
    backend.respondJson("POST", QStringLiteral("/api/lead-store/browser-checkout/verify"), 200, R"({"paid":true})");
    // The second argument chooses the route: true posts to verify, false to the checkout itself,
    // as the last request of this test does.
    const auto outcome = run(browser_lead_checkout_api::request(41, true));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(backend.requestsTo("POST", u"/api/lead-store/browser-checkout/verify").front().body.toStdString(),
              R"({"purchase_id":41})");
    backend.respondJson("POST", QStringLiteral("/api/lead-store/browser-checkout"), 200, R"("paid")");
    // Unlike the availability check, this call needs an object, so a bare string is a failure even
    // with status 200.
    EXPECT_FALSE(run(browser_lead_checkout_api::request(41, false)).ok());
}

}  // namespace

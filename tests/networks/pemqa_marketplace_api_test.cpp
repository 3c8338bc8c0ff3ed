// The services marketplace's client against the loopback back end: list and map unwrapping with their
// three format errors, the transition and delivery bodies, methods and paths (ids percent-encoded), and
// the REST layer's errors passed on unchanged.
#include "account_test_support.h"

#include "networks/pemqa_marketplace_api.h"

using namespace account_tests;

namespace {

// Joins the marketplace client to the loopback back end of the account fixture: a test scripts an
// answer, runs one operation and then looks at the recorded request or the resulting error.
class PemqaApiTest : public AccountFixture {
protected:
    const PemqaMarketplaceApi& api = PemqaMarketplaceApi::instance();

    // Reduces a call to a comparable text. Errors of another type get the prefix "other: ", so one
    // that happens to carry the same message cannot pass for a format error.
    // Outcome::networkError() would not do here, as it fails the test for anything but a
    // ZeltoNetworkException.
    template <class T>
    std::string formatError(QCoro::Task<T> task) {
        const auto outcome = run(std::move(task));
        try {
            if (outcome.failure) {
                std::rethrow_exception(outcome.failure);
            }
        } catch (const PemqaFormatError& error) {
            return error.what();
        } catch (const std::exception& error) {
            return std::string("other: ") + error.what();
        }
        return "succeeded";
    }
    // Bodies are compared as parsed values, and object equality in Boost.JSON ignores the order of
    // keys. The order is checked on serialized text in the PemqaBodies test.
    boost::json::value sentBody() { return boost::json::parse(backend.lastRequest().body.toStdString()); }
};

}  // namespace

TEST(PemqaUnwrapping, ListsKeepTheirObjectsAndMapsNeedADataObject) {
    const auto parse = [](const char* json) { return std::optional<boost::json::value>(boost::json::parse(json)); };
    // Of the four elements, the text and the number are dropped without an error, which leaves two
    // objects.
    EXPECT_EQ(pemqa_api::unwrapList(parse(R"({"data":[{"a":1},"text",{"b":2},3]})")).size(), 2u);
    // A null error means that the unwrapping has to succeed. {"data":[1]} is such a case for
    // lists: the array is valid even though its only element is dropped. For maps, a top level
    // that is no object gives kInvalidResponse, while an object without a usable "data" gives
    // kInvalidData; lists answer kInvalidList in all these cases.
    struct Case {
        const char* json;
        const char* listError;
        const char* mapError;
    };
    for (const Case& c : std::initializer_list<Case>{
             {R"({"data":{"a":1}})", pemqa_api::kInvalidList, nullptr},
             {R"({"data":null})", pemqa_api::kInvalidList, pemqa_api::kInvalidData},
             {R"({"data":[1]})", nullptr, pemqa_api::kInvalidData},
             {R"({"status":true})", pemqa_api::kInvalidList, pemqa_api::kInvalidData},
             {R"([{"data":{}}])", pemqa_api::kInvalidList, pemqa_api::kInvalidResponse},
             {R"("data")", pemqa_api::kInvalidList, pemqa_api::kInvalidResponse},
         }) {
        const auto decoded = parse(c.json);
        // Catches only the format error, so any other exception leaves the lambda and fails the
        // test.
        const auto message = [](auto&& call) -> std::string {
            try {
                call();
            } catch (const PemqaFormatError& error) {
                return error.what();
            }
            return "none";
        };
        EXPECT_EQ(message([&] { (void)pemqa_api::unwrapList(decoded); }), c.listError ? c.listError : "none") << c.json;
        EXPECT_EQ(message([&] { (void)pemqa_api::unwrapMap(decoded); }), c.mapError ? c.mapError : "none") << c.json;
    }
    EXPECT_THROW((void)pemqa_api::unwrapMap(std::nullopt), PemqaFormatError) << "an empty body is no object";
}

// Compares serialized text, so the order of keys counts as well as their values.
TEST(PemqaBodies, TransitionAndDeliveryBodiesAreTrimmedAndOrdered) {
    const auto written = [](const boost::json::object& body) { return boost::json::serialize(body); };
    EXPECT_EQ(written(pemqa_api::transitionBody(QStringLiteral("accepted"), std::nullopt)), R"({"action":"accepted"})");
    // A reason of blanks is treated like no reason: the key is left out and not sent empty.
    EXPECT_EQ(written(pemqa_api::transitionBody(QStringLiteral("accepted"), QStringLiteral("   "))), R"({"action":"accepted"})");
    EXPECT_EQ(written(pemqa_api::transitionBody(QStringLiteral("rejected_by_seller"), QStringLiteral("  Fully booked now  "))),
              R"({"action":"rejected_by_seller","reason":"Fully booked now"})");
    // The list of links is written even when it is empty, unlike a missing reason.
    EXPECT_EQ(written(pemqa_api::deliveryBody({}, QStringLiteral("  Here it is  "))), R"({"note":"Here it is","external_links":[]})");
    // The slash inside the id has to become %2F, or it would split the id into two path segments.
    EXPECT_EQ(pemqa_api::orderPath(QStringLiteral("a/b c")), QStringLiteral("orders/a%2Fb%20c"));
}

TEST_F(PemqaApiTest, EveryOperationUsesItsMethodAndPath) {
    signIn();
    // The stub accepts any method, so the check on the recorded request is what proves the POST.
    // Without an id saveService() creates with POST; with the id "42" below it sends PUT to that
    // id's path.
    backend.respondJson("*", QStringLiteral("/api/pemqa-marketplace/services"), 200, R"({"data":{"public_id":"s1"}})");
    ASSERT_TRUE(run(api.saveService({{"title", "x"}})).ok());
    EXPECT_EQ(backend.lastRequest().method, QByteArray("POST"));

    backend.respondJson("PUT", QStringLiteral("/api/pemqa-marketplace/services/42"), 200, R"({"data":{}})");
    ASSERT_TRUE(run(api.saveService({{"title", "x"}}, QStringLiteral("42"))).ok());
    EXPECT_EQ(backend.lastRequest().method, QByteArray("PUT"));

    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/services/42/publish"), 200, R"({"data":{}})");
    ASSERT_TRUE(run(api.setPublished(QStringLiteral("42"), false)).ok());
    EXPECT_EQ(sentBody(), boost::json::parse(R"({"publish":false})"));

    // The stub's path is given decoded, with a plain blank; the encoding is checked separately on
    // rawPath.
    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/orders/o 1/deliver"), 200, R"({"data":{"status":"delivered"}})");
    const auto delivered = run(api.deliver(QStringLiteral("o 1"), {QStringLiteral("https://x/a")}, QStringLiteral(" done well ")));
    ASSERT_TRUE(delivered.ok());
    EXPECT_EQ(backend.lastRequest().rawPath, QByteArray("/api/pemqa-marketplace/orders/o%201/deliver")) << "the id is encoded";
    EXPECT_EQ(sentBody(), boost::json::parse(R"({"note":"done well","external_links":["https://x/a"]})"));

    backend.respondJson("PUT", QStringLiteral("/api/pemqa-marketplace/profile"), 200, R"({"data":{}})");
    ASSERT_TRUE(run(api.updateProfile({{"biography", ""}})).ok());
    EXPECT_EQ(backend.lastRequest().method, QByteArray("PUT"));
}

// The first three answers have status 200, so their errors come from unwrapping the body. The last
// two are refused by status, and networkError() also checks that the error arrives as a
// ZeltoNetworkException and not wrapped in a format error.
TEST_F(PemqaApiTest, WrongShapesFailWithTheirMessageAndRefusalsPassOnUnchanged) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/services"), 200, R"({"data":{"a":1}})");
    EXPECT_EQ(formatError(api.services()), pemqa_api::kInvalidList);
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders/7"), 200, R"({"data":null})");
    EXPECT_EQ(formatError(api.order(QStringLiteral("7"))), pemqa_api::kInvalidData);
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/dashboard"), 200, R"([1,2])");
    EXPECT_EQ(formatError(api.dashboard()), pemqa_api::kInvalidResponse);

    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/orders/7/transition"), 422,
                        R"({"status":false,"message":"This step is not available for the order."})");
    const auto refused = run(api.transitionOrder(QStringLiteral("7"), QStringLiteral("accepted")));
    EXPECT_EQ(refused.networkError().code(), QStringLiteral("request_not_accepted"));
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders"), 503, R"({})");
    EXPECT_EQ(run(api.orders()).networkError().code(), QStringLiteral("service_temporarily_unavailable"));
}

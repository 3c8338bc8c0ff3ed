// zelto_demo_backend's services marketplace: the seed covers every review and publishing state and
// every order step, orders walk paid → accepted → in_progress → delivered only as "available_actions"
// offer, and refusals answer 422 with the back end's message.
#include "demo_backend_process.h"

#include "networks/pemqa_marketplace_api.h"

#include <set>

using namespace demo_backend_tests;

namespace {

// A missing key, a null and a value of another type all give an empty string, so the checks below
// can compare without an exception. A caller cannot tell these cases from a text that is really
// empty.
std::string textOf(const boost::json::object& object, const char* key) {
    const auto* value = object.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

}  // namespace

TEST(DemoBackendMarketplace, TheSeedCoversEveryStateAndTheDashboardCountsIt) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // The same path is asked first without a token, which shows that the list below depends on the
    // sign-in.
    EXPECT_EQ(backend.call("GET", QStringLiteral("pemqa-marketplace/services")).status, 401);

    const auto services = pemqa_api::unwrapList(boost::json::value(backend.call("GET", QStringLiteral("pemqa-marketplace/services"), {}, agent).object()));
    EXPECT_EQ(services.size(), 14u);
    std::set<std::string> moderation;
    std::set<std::string> publish;
    int reasons = 0;
    for (const auto& service : services) {
        moderation.insert(textOf(service, "moderation_status"));
        publish.insert(textOf(service, "publish_status"));
        // A service counts when its reason is a text with something in it. A null or missing
        // reason comes back from textOf as empty and adds nothing.
        reasons += textOf(service, "moderation_reason").empty() ? 0 : 1;
    }
    // These checks ask that the named states are present and allow others. The order statuses
    // further down are compared as a whole set, where a missing status would add an empty string
    // and fail.
    EXPECT_TRUE(moderation.contains("approved") && moderation.contains("pending") && moderation.contains("rejected"));
    EXPECT_TRUE(publish.contains("published") && publish.contains("draft"));
    EXPECT_GE(reasons, 1);

    const auto orders = pemqa_api::unwrapList(boost::json::value(backend.call("GET", QStringLiteral("pemqa-marketplace/orders"), {}, agent).object()));
    EXPECT_EQ(orders.size(), 45u);
    std::set<std::string> statuses;
    for (const auto& order : orders) {
        statuses.insert(textOf(order, "status"));
    }
    EXPECT_EQ(statuses, (std::set<std::string>{"paid", "accepted", "in_progress", "delivered", "rejected_by_seller"}));

    const auto dashboard = pemqa_api::unwrapMap(boost::json::value(backend.call("GET", QStringLiteral("pemqa-marketplace/dashboard"), {}, agent).object()));
    const auto& stats = dashboard.at("stats").as_object();
    // The dashboard's count is checked on its own: 4 of the 14 services listed above are
    // published.
    EXPECT_EQ(stats.at("published_services").as_int64(), 4);
    // to_number takes integers and fractions alike, so the check does not depend on how the rate
    // was written. The value must exceed 100, which gives the app an impossible rate to cope with.
    EXPECT_GT(stats.at("on_time_rate").to_number<double>(), 100.0) << "one rate out of range, as a careless back end sends it";
    EXPECT_EQ(textOf(dashboard.at("profile").as_object(), "seller_status"), "approved");
}

TEST(DemoBackendMarketplace, AnOrderMovesOnlyByTheActionsItOffers) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Every step acts on the one order ord-7001, so the calls build on each other and their
    // sequence matters. A refused step must leave the order as it was, or the next accepted one
    // would fail.
    const auto step = [&](const char* path, const boost::json::object& body) {
        return backend.call("POST", QStringLiteral("pemqa-marketplace/orders/ord-7001/") + QLatin1String(path),
                            QByteArray::fromStdString(boost::json::serialize(body)), agent);
    };
    EXPECT_EQ(step("transition", pemqa_api::transitionBody(QStringLiteral("in_progress"), {})).status, 422) << "paid cannot start";
    // The order is still paid at this point. The refused rejection must not end it, since the next
    // step accepts the same order.
    EXPECT_EQ(step("transition", pemqa_api::transitionBody(QStringLiteral("rejected_by_seller"), QStringLiteral(" short "))).status, 422);
    const Answer accepted = step("transition", pemqa_api::transitionBody(QStringLiteral("accepted"), {}));
    ASSERT_EQ(accepted.status, 200) << accepted.body.toStdString();
    // Arrays are compared whole, so in_progress must be the sole action offered. Delivery may not
    // appear before the work has started.
    EXPECT_EQ(pemqa_api::unwrapMap(boost::json::value(accepted.object())).at("available_actions"), (boost::json::array{"in_progress"}));
    EXPECT_EQ(step("deliver", pemqa_api::deliveryBody({}, QStringLiteral("Report ready for you"))).status, 422) << "not started";
    ASSERT_EQ(step("transition", pemqa_api::transitionBody(QStringLiteral("in_progress"), {})).status, 200);
    EXPECT_EQ(step("transition", pemqa_api::transitionBody(QStringLiteral("delivered"), {})).status, 422)
        << "delivering goes through the delivery call only";
    // The order is in progress by now, so its state no longer explains a refusal. This message has
    // 9 characters and no file, while the delivery accepted next has 26 and one link.
    EXPECT_EQ(step("deliver", pemqa_api::deliveryBody({}, QStringLiteral("too short"))).status, 422);
    const Answer delivered = step("deliver", pemqa_api::deliveryBody({QStringLiteral("https://files.example/a.pdf")},
                                                                     QStringLiteral("The report and the photos.")));
    ASSERT_EQ(delivered.status, 200);
    const auto order = pemqa_api::unwrapMap(boost::json::value(delivered.object()));
    EXPECT_EQ(textOf(order, "status"), "delivered");
    // Delivered is the end of the walk, so the list of actions must be there and be empty.
    EXPECT_TRUE(order.at("available_actions").as_array().empty());
    // Two deliveries were refused before this one, and a count of 1 shows that neither left a
    // record.
    EXPECT_EQ(order.at("deliveries").as_array().size(), 1u);
}

TEST(DemoBackendMarketplace, SavedServicesGoToReviewAndOnlyApprovedOnesPublish) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    const boost::json::object body{{"title", "Marina tower buyer report"},
                                   {"packages", boost::json::array{boost::json::object{{"tier", "basic"}, {"price", 199.5}}}}};
    const Answer created = backend.post(QStringLiteral("pemqa-marketplace/services"), body, agent);
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const auto service = pemqa_api::unwrapMap(boost::json::value(created.object()));
    EXPECT_EQ(textOf(service, "moderation_status"), "pending");
    // The price goes in as 199.5 and comes back in hundredths: 199.5 times 100 is 19950. as_int64
    // would throw on a fraction, so the amount must be a whole number.
    EXPECT_EQ(service.at("starting_price").at("amount").as_int64(), 19950);
    const std::string id = textOf(service, "public_id");
    // The new service is still pending and may not be published. The same call on the seeded
    // svc-104 succeeds below, so the refusal comes from the service and not from the request.
    EXPECT_EQ(backend.post(QStringLiteral("pemqa-marketplace/services/%1/publish").arg(QString::fromStdString(id)),
                           {{"publish", true}}, agent).status, 422);
    EXPECT_EQ(backend.post(QStringLiteral("pemqa-marketplace/services/svc-104/publish"), {{"publish", true}}, agent).status, 200);

    const Answer drafted = backend.post(QStringLiteral("pemqa-marketplace/services/generate"),
                                        {{"property_or_area", "JLT"}, {"language", "ar"}}, agent);
    ASSERT_EQ(drafted.status, 200) << drafted.body.toStdString();
    // The draft is held by value because the answer it is taken from is a temporary that ends with
    // this statement. A reference into it would dangle.
    const auto draft = pemqa_api::unwrapMap(boost::json::value(drafted.object())).at("draft").as_object();
    // The requested language "ar" gives an Arabic title, with the area name kept in Latin letters
    // as it was sent.
    EXPECT_EQ(textOf(draft, "title"), "تقرير مبنى للمشتري في JLT");
    EXPECT_EQ(draft.at("packages").as_array().size(), 3u);
}

// zelto_demo_backend's property insights read as the app reads them: a feed that is generated over
// three requests, six bilingual insights (one expired), details with 404 and 410, and a brief that is
// checked field by field and echoed.
#include "demo_backend_process.h"

#include "models/insights/property_insight_models.h"
#include "utils/json_read.h"

#include <boost/json/serialize.hpp>

using demo_backend_tests::DemoBackendProcess;
using demo_backend_tests::kAgentEmail;

namespace demo_insights_tests {
namespace {

// Follows one feed through its states. Each request moves it on, so the order and number of calls
// are part of the test: an extra feed request in between would shift every state after it.
TEST(DemoBackendInsights, FeedIsQueuedThenGeneratingThenReady) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("GET", QStringLiteral("v1/property-insights")).status, 401);
    const QString agent = backend.signIn(kAgentEmail);
    // Sends one request and reads the feed from it. It returns a value, so it can only use EXPECT;
    // the ASSERT macros need a function returning void.
    const auto feedAt = [&](const QByteArray& method, const QString& path) {
        // GET goes without a body, while other methods send an empty JSON object.
        const auto answer = backend.call(method, path, method == "GET" ? QByteArray() : QByteArray("{}"), agent);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return PropertyInsightFeed::read(json_read::parse(answer.body).as_object());
    };
    EXPECT_EQ(feedAt("GET", QStringLiteral("v1/property-insights")).status, u"queued");
    // The refresh is the second request and answers with the feed itself, still without items.
    const PropertyInsightFeed generating = feedAt("POST", QStringLiteral("v1/property-insights/refresh"));
    EXPECT_EQ(generating.status, u"generating");
    EXPECT_TRUE(generating.items.isEmpty());
    // The third request finds the feed ready without any waiting, as the state depends on the
    // requests made and not on time.
    const PropertyInsightFeed ready = feedAt("GET", QStringLiteral("v1/property-insights"));
    EXPECT_EQ(ready.status, u"ready");
    // The assertion also protects front() below, which needs a list that is not empty.
    ASSERT_EQ(ready.items.size(), 5) << "the expired one of six is dropped";
    const PropertyInsight& first = ready.items.front();
    EXPECT_FALSE(first.title(QLocale(QLocale::Arabic)).isEmpty());
    // The titles must differ, so an English title handed back for Arabic would be noticed.
    EXPECT_NE(first.title(QLocale(QLocale::Arabic)), first.title(QLocale(QLocale::English)));
    EXPECT_EQ(first.evidence().size(), 3);
    EXPECT_FALSE(first.alternatives().isEmpty());
    EXPECT_FALSE(first.history().isEmpty());
    EXPECT_TRUE(ready.notificationsEnabled);

    const QString path = QStringLiteral("v1/property-insights/");
    // The id comes from the feed just read, so the detail route must know the insights that the
    // list shows.
    const auto detail = backend.call("GET", path + first.id(), {}, agent);
    ASSERT_EQ(detail.status, 200);
    EXPECT_EQ(PropertyInsight(json_read::parse(detail.body).as_object().at("insight").as_object()).id(), first.id());
    // Two known ids answer 410, gone, while the well-formed id of zeros below was never an insight
    // and answers 404. The app can thus tell a lapsed insight from a wrong link.
    EXPECT_EQ(backend.call("GET", path + QStringLiteral("5e6f7a8b-9c0d-4e1f-a2b3-c4d5e6f7a8b9"), {}, agent).status, 410);
    EXPECT_EQ(backend.call("GET", path + QStringLiteral("9b8a7c6d-5e4f-4a3b-9c2d-1e0f9a8b7c6d"), {}, agent).status, 410);
    EXPECT_EQ(backend.call("GET", path + QStringLiteral("00000000-0000-4000-8000-000000000000"), {}, agent).status, 404);
}

// Saves one valid brief, sends several invalid ones, and then reads the feed to see that the valid
// one still stands.
TEST(DemoBackendInsights, BriefIsCheckedAndEchoed) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Takes the raw text rather than a JSON object, so that bodies of the wrong shape can be sent
    // as well.
    const auto put = [&](const char* body) {
        return backend.call("PUT", QStringLiteral("v1/property-insights/preferences"), QByteArray(body), agent);
    };
    // Mixes an English and an Arabic area and leaves property_types empty; all of that must be
    // accepted.
    const auto saved = put(R"({"preferences":{"preferred_areas":["Dubai Marina","الخليج التجاري"],"property_types":[],
        "max_budget_aed":1500000,"goal":"income","risk_tolerance":"low"},"notifications_enabled":true,"push_enabled":true})");
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    const PropertyInsightFeed feed = PropertyInsightFeed::read(json_read::parse(saved.body).as_object());
    // Saving a brief answers with a feed that is generating again, not with the preferences alone.
    EXPECT_EQ(feed.status, u"generating");
    // Read as a double whatever number kind the JSON holds, since the server may echo 1500000 as a
    // whole number or with a fraction.
    EXPECT_EQ(feed.preferences.at("max_budget_aed").to_number<double>(), 1500000.0);
    EXPECT_EQ(feed.preferences.at("goal"), "income");
    EXPECT_EQ(feed.preferences.at("preferred_areas").as_array().size(), 2U);
    EXPECT_TRUE(feed.pushEnabled);

    const std::string longArea(121, 'a');
    // One fault in each body: eleven areas, an area name of 121 letters, a budget of 0.5, a budget
    // of 1000000001, a text where a flag belongs, and an array in place of the object.
    for (const std::string& body :
         {std::string(R"({"preferences":{"preferred_areas":["a","b","c","d","e","f","g","h","i","j","k"]}})"),
          R"({"preferences":{"preferred_areas":[")" + longArea + R"("]}})",
          std::string(R"({"preferences":{"max_budget_aed":0.5}})"),
          std::string(R"({"preferences":{"max_budget_aed":1000000001}})"),
          std::string(R"({"preferences":{},"push_enabled":"yes"})"), std::string(R"([])")}) {
        const auto refused = put(body.c_str());
        // Any error status will do here. What matters is that the brief is refused, not which code
        // says so.
        EXPECT_GE(refused.status, 400) << body;
    }
    // None of the refused bodies contains a goal, so if one had replaced the saved brief, "income"
    // would be gone.
    const auto echoed = backend.call("GET", QStringLiteral("v1/property-insights"), {}, agent);
    EXPECT_EQ(json_read::parse(echoed.body).as_object().at("preferences").at("goal"), "income")
        << "a refused brief changes nothing";
}

}  // namespace
}  // namespace demo_insights_tests

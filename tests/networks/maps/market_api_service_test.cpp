// The project client's market questions: the buildings query and its cursor page, and the detail
// answers in their shapes.
#include "networks/network_test_support.h"
#include "networks/projects/project_api_service.h"
#include "networks/resource_api/api_client.h"

#include <boost/json.hpp>

using network_tests::drive;
using projects::ApiService;

namespace {

// Runs the project client against a loopback server and checks both what it asks and how it reads
// the answers. A test scripts a route, drives the call with a manual clock, then looks at the
// query the server received and at the value or stored exception that came back. A service can
// also be built with its own resource lookup, which lets a test take the resources away and see
// the call fail.
const QString kBuildings = QStringLiteral("/api/v1/market-intelligence/buildings");
const QString kBuildingDetail = QStringLiteral("/api/v1/market-intelligence/building-detail");
const QString kAreaDetail = QStringLiteral("/api/v1/market-intelligence/area-detail");

class MarketApiServiceTest : public ::testing::Test {
protected:
    MarketApiServiceTest() : m_clockOverride(clock) { backend.start(); }

    // Reads the server's base URL, so the server must already be running; the constructor sees to
    // that. With no lookup given, an empty one is handed on to the service.
    std::unique_ptr<ApiService> service(ApiService::ResourceLookup lookup = {}) {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("zelto_key");
        return std::make_unique<ApiService>(std::make_unique<ResourceHttpClient>(settings), std::move(lookup));
    }

    ManualClock clock;
    LoopbackServer backend;

private:
    // Declared after the clock it refers to, so it is made later and undone earlier.
    ScopedClockOverride m_clockOverride;
};

TEST_F(MarketApiServiceTest, BuildingsAreAskedFiftyAtATimeByCursor) {
    // The bare 3 is not an object and is skipped, so three entries give two buildings. Numbers
    // written as text are still read as numbers.
    backend.respondJson("GET", kBuildings, 200,
                        R"({"items":[{"name":"Marina Gate","grossYield":"6.1","salesCount":"12"},{"buildingName":"X"},
                                     3],"meta":{"nextCursor":"b-50","isDone":"true"}})");
    auto api = service();
    const auto first = drive(api->getMarketBuildings(QStringLiteral("  Dubai Marina ")), clock);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(backend.lastRequest().queryItem(u"limit"), QStringLiteral("50"));
    EXPECT_EQ(backend.lastRequest().queryItem(u"area"), QStringLiteral("Dubai Marina"));
    // The first page is asked for without a cursor; the parameter appears only when the caller
    // passes one.
    EXPECT_FALSE(backend.lastRequest().rawQuery.contains("cursor"));
    ASSERT_EQ(first.value->items.size(), 2);
    EXPECT_EQ(first.value->items[0].grossYieldPct, 6.1);
    EXPECT_EQ(first.value->items[0].salesCount, 12);
    EXPECT_EQ(first.value->items[1].name, QStringLiteral("X"));
    // "isDone" as the text "true" is not done.
    EXPECT_FALSE(first.value->isDone);
    EXPECT_EQ(first.value->nextCursor, QStringLiteral("b-50"));

    // The end flag is also read under "is_done", here as a real true.
    backend.respondJson("GET", kBuildings, 200, R"({"items":[],"meta":{"nextCursor":"b-100","is_done":true}})");
    const auto last = drive(api->getMarketBuildings(QStringLiteral("   "), QStringLiteral("b-50")), clock);
    ASSERT_TRUE(last.ok());
    // An area that is blank after trimming is left out of the query, not sent empty.
    EXPECT_FALSE(backend.lastRequest().rawQuery.contains("area"));
    EXPECT_EQ(backend.lastRequest().queryItem(u"cursor"), QStringLiteral("b-50"));
    EXPECT_TRUE(last.value->isDone);
    // Once the list is done the cursor is dropped, although the answer still gives "b-100", so a
    // caller cannot go on past the end.
    EXPECT_EQ(last.value->nextCursor, std::nullopt);

    // This lookup finds no resource for any path, so the calls fail with an error that says so.
    auto unregistered = service([](const QString&) { return nullptr; });
    const auto missing = drive(unregistered->getMarketBuildings(QStringLiteral("JVC")), clock);
    ASSERT_FALSE(missing.ok());
    try {
        // Rethrowing is how the stored exception is read; one of another type escapes the catch
        // and fails the test.
        std::rethrow_exception(missing.failure);
    } catch (const ApiException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Market Buildings resource not registered"));
    }
    const auto detail = drive(unregistered->getMarketAreaDetail(QStringLiteral("JVC")), clock);
    ASSERT_FALSE(detail.ok());
    try {
        std::rethrow_exception(detail.failure);
    } catch (const ApiException& error) {
        // The detail call names the path in its message, where the buildings call names the
        // resource.
        EXPECT_EQ(error.message(), QStringLiteral("Resource not registered: /api/v1/market-intelligence/area-detail"));
    }
}

TEST_F(MarketApiServiceTest, DetailAnswersAreUnwrappedWhateverTheirShape) {
    // "data" is unwrapped only when it is an object; as a list it leaves the whole answer in
    // place. A list answer gives its first object, or an empty object when it has none. Other
    // wrappers, such as "building", stay.
    const std::pair<const char*, const char*> answers[] = {
        {R"({"data":{"avgYield":6.2}})", R"({"avgYield":6.2})"},
        {R"({"data":[1],"avgYield":5})", R"({"data":[1],"avgYield":5})"},
        {R"([7,{"avgYield":4},{"x":1}])", R"({"avgYield":4})"},
        {R"([1,2])", R"({})"},
        {R"({"building":{"name":"A"}})", R"({"building":{"name":"A"}})"},
    };
    auto api = service();
    for (const auto& [answer, expected] : answers) {
        backend.respondJson("GET", kBuildingDetail, 200, answer);
        const auto detail = drive(api->getMarketBuildingDetail(QStringLiteral(" Marina Gate ")), clock);
        ASSERT_TRUE(detail.ok()) << answer;
        // Compared as JSON values, so spacing and member order do not matter.
        EXPECT_EQ(boost::json::value(*detail.value), boost::json::parse(expected)) << answer;
    }
    EXPECT_EQ(backend.lastRequest().queryItem(u"name"), QStringLiteral("Marina Gate"));

    backend.respondJson("GET", kAreaDetail, 500, R"({"message":"boom"})");
    const auto failed = drive(api->getMarketAreaDetail(QStringLiteral("JVC")), clock);
    EXPECT_FALSE(failed.ok());
    // The area question sends its text as "area", the building question as "name"; the query is
    // checked even though the answer was a 500.
    EXPECT_EQ(backend.lastRequest().queryItem(u"area"), QStringLiteral("JVC"));
}

}  // namespace

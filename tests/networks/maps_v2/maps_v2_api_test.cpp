// The second-generation catalogue client: paging by cursor up to 12 pages, what ends the fetch, the
// duplicates it drops, the page callback, the page reader and failures.
#include "networks/maps_v2/maps_v2_api.h"
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/network_test_support.h"
#include "networks/resource_api/api_client.h"

#include <boost/json.hpp>

#include <string>

using network_tests::drive;

namespace {

const QString kCatalogue = QStringLiteral("/api/v1/launch-intelligence");

ScriptedResponse answer(const boost::json::value& body) {
    return ScriptedResponse::json(200, boost::json::serialize(body));
}

boost::json::object item(const char* key, boost::json::value id) {
    boost::json::object object{{"name", "Project"}, {"latitude", 25.1}, {"longitude", 55.2}};
    if (key != nullptr) {
        object[key] = std::move(id);
    }
    return object;
}

boost::json::object page(boost::json::array data, boost::json::value pagination) {
    boost::json::object body{{"data", std::move(data)}};
    if (!pagination.is_null()) {
        body["pagination"] = std::move(pagination);
    }
    return body;
}

class MapsV2ApiTest : public ::testing::Test {
protected:
    MapsV2ApiTest() : m_clockOverride(clock) { backend.start(); }

    MapsV2Api api() {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("zelto_key");
        return MapsV2Api(std::make_unique<ResourceHttpClient>(settings));
    }

    struct Fetched {
        network_tests::Outcome<RawCatalog> outcome;
        std::vector<std::pair<std::size_t, bool>> pages;  // items added, last-page flag
    };
    Fetched fetch() {
        MapsV2Api client = api();
        Fetched fetched;
        auto onPage = [&fetched](const CatalogChunk& added, bool last) { fetched.pages.emplace_back(added->size(), last); };
        fetched.outcome = drive(client.fetchAllRaw(onPage), clock);
        return fetched;
    }

    ManualClock clock;
    LoopbackServer backend;

private:
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(MapsV2ApiTest, FollowsTheCursorUntilAnEmptyOne) {
    backend.respondSequence("GET", kCatalogue,
                            {answer(page({item("id", 1)}, boost::json::object{{"nextCursor", "C"}, {"isDone", false}})),
                             answer(page({item("id", 2)}, boost::json::object{{"nextCursor", ""}}))});
    const Fetched fetched = fetch();
    ASSERT_TRUE(fetched.outcome.ok());
    EXPECT_EQ(fetched.outcome.value->size(), 2U);
    const QList<RecordedRequest> requests = backend.requestsTo("GET", kCatalogue);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].queryItem(u"limit"), QStringLiteral("2000"));
    EXPECT_TRUE(requests[0].queryItem(u"cursor").isEmpty());
    EXPECT_EQ(requests[1].queryItem(u"cursor"), QStringLiteral("C"));
    EXPECT_EQ(fetched.pages, (std::vector<std::pair<std::size_t, bool>>{{1, false}, {1, true}}));
}

TEST_F(MapsV2ApiTest, EndsOnlyOnWhatThePaginationSays) {
    const struct {
        const char* what;
        boost::json::value pagination;
        int requests;
    } rows[] = {
        {"no pagination", nullptr, 1},
        {"isDone true", boost::json::object{{"nextCursor", "C"}, {"isDone", true}}, 1},
        {"is_done true", boost::json::object{{"nextCursor", "C"}, {"is_done", true}}, 1},
        {"a null cursor", boost::json::object{{"nextCursor", nullptr}}, 1},
        {"pagination not an object", boost::json::array{}, 1},
        {"isDone as text goes on to the 12th page", boost::json::object{{"nextCursor", "C"}, {"isDone", "true"}}, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        backend.clearRequests();
        backend.respond("GET", kCatalogue, answer(page({item("id", 1)}, row.pagination)));
        const Fetched fetched = fetch();
        ASSERT_TRUE(fetched.outcome.ok());
        EXPECT_EQ(backend.requestsTo("GET", kCatalogue).size(), row.requests);
        EXPECT_TRUE(fetched.pages.back().second) << "the last callback carries the last-page flag";
    }
}

TEST_F(MapsV2ApiTest, StopsAnEndlessCursorAtTwelvePages) {
    int served = 0;
    backend.on("GET", kCatalogue, [&served](const RecordedRequest&) {
        ++served;
        return answer(page({item("id", served)}, boost::json::object{{"nextCursor", "next-" + std::to_string(served)}}));
    });
    const Fetched fetched = fetch();
    ASSERT_TRUE(fetched.outcome.ok());
    EXPECT_EQ(served, 12);
    ASSERT_EQ(fetched.pages.size(), 12U);
    EXPECT_FALSE(fetched.pages[10].second);
    EXPECT_TRUE(fetched.pages[11].second);
    EXPECT_EQ(fetched.outcome.value->size(), 12U);
}

TEST_F(MapsV2ApiTest, DropsRepeatedIdsAcrossPagesAndKeepsItemsWithout) {
    backend.respondSequence(
        "GET", kCatalogue,
        {answer(page({item("project_id", 7), item(nullptr, nullptr), item("id", "x")},
                     boost::json::object{{"nextCursor", "C"}})),
         answer(page({item("id", 7), item(nullptr, nullptr), item("id", "x"), item("project_id", nullptr), item("id", 8)},
                     boost::json::object{{"nextCursor", nullptr}}))});
    const Fetched fetched = fetch();
    ASSERT_TRUE(fetched.outcome.ok());
    // Page two adds the item without an id, the one whose "project_id" is null (no key either) and id 8.
    EXPECT_EQ(fetched.pages, (std::vector<std::pair<std::size_t, bool>>{{3, false}, {3, true}}));
    EXPECT_EQ(fetched.outcome.value->size(), 6U);
}

TEST_F(MapsV2ApiTest, PassesAFailedRequestOn) {
    backend.respondJson("GET", kCatalogue, 403, R"({"message":"Forbidden"})");
    const Fetched fetched = fetch();
    ASSERT_FALSE(fetched.outcome.ok());
    try {
        std::rethrow_exception(fetched.outcome.failure);
    } catch (const ApiException& failure) {
        EXPECT_EQ(failure.statusCode, 403);
    }
    EXPECT_TRUE(fetched.pages.empty());
}

TEST(MapsV2ApiPage, ReadsDataElseItemsAndIgnoresTheRest) {
    const struct {
        const char* body;
        std::size_t items;
        bool last;
    } rows[] = {
        {R"({"data":[{"id":1},2,null,{"id":3}],"pagination":{"nextCursor":"c"}})", 2, false},
        {R"({"data":null,"items":[{"id":1}],"pagination":{"nextCursor":"c","isDone":false}})", 1, false},
        {R"({"data":{"id":1},"items":[{"id":1}]})", 0, true},
        {R"([{"id":1}])", 0, true},
        {"not json", 0, true},
        {"", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        const CatalogPageRecords page = catalog_page_reader::read(QByteArray(row.body));
        EXPECT_EQ(page.records.size(), row.items);
        EXPECT_EQ(page.keys.size(), row.items);
        EXPECT_EQ(page.texts.size(), row.items);
        EXPECT_EQ(page.last, row.last);
    }
    EXPECT_EQ(
        catalog_page_reader::read(R"({"data":[{"project_id":7,"id":9},{"project_id":null,"id":"a"}]})").keys,
        (std::vector<QString>{QStringLiteral("7"), QStringLiteral("a")}));
}

TEST(MapsV2ApiPage, UnreadableItemsHaveNoRecordAndTheOthersKeepTheirOrder) {
    const CatalogPageRecords page =
        catalog_page_reader::read(R"({"data":[{"id":1,"name":"First"},{"id":2,"developer":"not an object"},)"
                                  R"({"id":3,"name":"Third Tower","developerName":"Emaar"}]})");
    const std::vector<CatalogProject>& records = page.records;
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].name, QStringLiteral("First"));
    EXPECT_EQ(records[1].nameKey, QStringLiteral("third tower"));
    EXPECT_EQ(records[1].developerKey, QStringLiteral("emaar"));
}

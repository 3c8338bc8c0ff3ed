// The project maps' resource-API client: the page query, paging by cursor up to a budget and 60 pages,
// which records enter the result, cancellation, failures, units, details and market areas.
#include "networks/network_test_support.h"
#include "networks/projects/project_api_service.h"
#include "networks/resource_api/api_client.h"
#include "networks/resource_api/resource_registry.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <atomic>
#include <string>

using network_tests::drive;
using projects::ApiService;
using projects::MapBounds;
using projects::ProjectFilters;
using projects::ProjectsInBoundsOptions;
using ClassicProjects = QList<projects::Project>;

namespace {

// Each corner is latitude then longitude, the south-west one first. The request turns the pairs
// round: these bounds go out as bbox 54.8,24.8,55.9,25.55, longitude before latitude.
const MapBounds kDubai{{24.8, 54.8}, {25.55, 55.9}};
const QString kLaunches = QStringLiteral("/api/v1/launch-intelligence");

// A located project record with that id.
boost::json::object located(const std::string& id, double price = 1000000) {
    return boost::json::object{{"id", id}, {"name", "Project " + id}, {"latitude", 25.1}, {"longitude", 55.2},
                               {"minPrice", price}};
}

ScriptedResponse jsonAnswer(const boost::json::value& body) {
    return ScriptedResponse::json(200, boost::json::serialize(body));
}

// Serves `rows` a page at a time: the request's limit, behind a cursor "at-N"; the last page says so.
LoopbackServer::Handler pagesOf(std::vector<boost::json::object> rows) {
    // The handler owns the rows because it runs long after pagesOf has returned. The lambda is not
    // mutable, so a request copies items out of an unchanged list and the same page can be served
    // again.
    return [rows = std::move(rows)](const RecordedRequest& request) {
        // The number follows the three characters "at-", so "at-50" gives 50. The first request
        // has no cursor, and an empty text converts to 0, the start of the list.
        const std::size_t start = request.queryItem(u"cursor").mid(3).toULongLong();
        // With 600 rows, a first request of limit 50 gets rows 0 to 49 and "at-50"; the next, of
        // limit 200, gets rows 50 to 249 and "at-250".
        const std::size_t end = std::min<std::size_t>(rows.size(), start + request.queryItem(u"limit").toULongLong());
        boost::json::array items;
        for (std::size_t i = start; i < end; ++i) {
            items.push_back(rows[i]);
        }
        const bool last = end >= rows.size();
        boost::json::object meta{{"nextCursor", last ? boost::json::value(nullptr) : boost::json::value("at-" + std::to_string(end))}};
        return jsonAnswer(boost::json::object{{"items", std::move(items)}, {"meta", std::move(meta)}});
    };
}

// The order of the members matters: the clock is declared ahead of the override that refers to it,
// so it is built earlier and destroyed later. GoogleTest makes a new fixture object for each test,
// so scripted answers and recorded requests do not carry over.
class ProjectApiServiceTest : public ::testing::Test {
protected:
    ProjectApiServiceTest() : m_clockOverride(clock) { backend.start(); }

    std::unique_ptr<ApiService> service(ApiService::ResourceLookup lookup = {}) {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("zelto_key");
        return std::make_unique<ApiService>(std::make_unique<ResourceHttpClient>(settings), std::move(lookup));
    }

    network_tests::Outcome<ClassicProjects> inBounds(ApiService& api, int budget, ProjectsInBoundsOptions options = {},
                                                     QString search = {}) {
        return drive(api.getProjectsInBounds(kDubai, ProjectFilters{}, budget, std::move(search), std::move(options)), clock);
    }

    QStringList ids(const ClassicProjects& list) {
        QStringList out;
        for (const auto& project : list) {
            out.append(project.stableId());
        }
        return out;
    }

    ManualClock clock;
    LoopbackServer backend;

private:
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST(ProjectApiQuery, ThePageQueryInOrder) {
    ProjectFilters filters;
    // Fractions go to the nearest whole number, halves away from zero: 1500000.5 becomes 1500001,
    // -2.5 becomes -3 and 1200.4 becomes 1200. Truncation would give 1500000 and -2.
    filters.minPrice = 1500000.5;
    filters.maxPrice = -2.5;
    filters.maxArea = 1200.4;
    filters.status = QString();
    filters.district = QStringLiteral("JVC");  // applied on the client only
    const boost::json::object query =
        ApiService::buildProjectsQuery({{24.0, 55.0}, {25.55, 55.9}}, filters, 50, QStringLiteral("  jvc "));
    // Comparing the serialized text also pins the order of the keys, which comparing two objects
    // would not do.
    EXPECT_EQ(boost::json::serialize(query),
              R"({"bbox":"55.0,24.0,55.9,25.55","limit":50,"offset":0,"minPrice":1500001,"maxPrice":-3,"maxArea":1200,)"
              R"("status":"","search":"jvc"})");
    // The repository drops the empty status; blank search text is not sent at all.
    EXPECT_FALSE(ResourceRepository::removeEmpty(query).contains("status"));
    EXPECT_FALSE(ApiService::buildProjectsQuery(kDubai, {}, 200, QStringLiteral("   ")).contains("search"));
    // A bound past the integer range is sent as the largest (or smallest) integer, never cast undefined.
    ProjectFilters huge;
    huge.minPrice = -1e74;
    huge.maxPrice = 1e300;
    // This is 2 to the power 63, one more than INT64_MAX. A double cannot hold INT64_MAX and
    // rounds it up to this very value, so a plain "greater than" check against the converted limit
    // would let it through to the cast.
    huge.maxArea = 9223372036854775808.0;
    const boost::json::object wild = ApiService::buildProjectsQuery(kDubai, huge, 50, QString());
    EXPECT_EQ(wild.at("minPrice").as_int64(), INT64_MIN);
    EXPECT_EQ(wild.at("maxPrice").as_int64(), INT64_MAX);
    EXPECT_EQ(wild.at("maxArea").as_int64(), INT64_MAX);
}

TEST_F(ProjectApiServiceTest, AnEndlessCursorStopsAtSixtyPages) {
    std::atomic<int> served{0};
    backend.on("GET", kLaunches, [&served](const RecordedRequest&) {
        const int n = served++;
        // The ids are new on every page, so removing repeated keys takes nothing away: 60 pages of
        // 2 records give the 120 expected below, far under the budget of 100000.
        boost::json::array items{located("a" + std::to_string(n)), located("b" + std::to_string(n))};
        return jsonAnswer(boost::json::object{{"items", std::move(items)},
                                              {"meta", {{"nextCursor", "c" + std::to_string(n + 1)}}}});
    });
    auto api = service();
    QList<bool> flags;
    ProjectsInBoundsOptions options;
    options.onPage = [&flags](const ClassicProjects&, bool finished) { flags.append(finished); };
    const auto outcome = inBounds(*api, 100000, std::move(options));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->size(), 120);
    const QList<RecordedRequest> requests = backend.requestsTo("GET", kLaunches);
    ASSERT_EQ(requests.size(), 60);
    EXPECT_EQ(requests[0].queryItem(u"limit"), QStringLiteral("50"));
    EXPECT_EQ(requests[0].queryItem(u"offset"), QStringLiteral("0"));
    EXPECT_EQ(requests[0].queryItem(u"bbox"), QStringLiteral("54.8,24.8,55.9,25.55"));
    // From the second page on the limit grows to 200 and the cursor takes the place of the offset.
    EXPECT_EQ(requests[1].queryItem(u"limit"), QStringLiteral("200"));
    EXPECT_EQ(requests[1].queryItem(u"cursor"), QStringLiteral("c1"));
    EXPECT_FALSE(requests[1].rawQuery.contains("offset"));
    ASSERT_EQ(flags.size(), 60);
    EXPECT_FALSE(flags.contains(true));  // the page limit ends after a call whose flag was false
}

TEST_F(ProjectApiServiceTest, TheBudgetCountsThePageThatCrossesItInFull) {
    std::vector<boost::json::object> rows;
    for (int i = 0; i < 600; ++i) {
        rows.push_back(located("p" + std::to_string(i)));
    }
    backend.on("GET", kLaunches, pagesOf(rows));
    auto api = service();
    QList<qsizetype> sizes;
    QList<bool> flags;
    ProjectsInBoundsOptions options;
    options.onPage = [&](const ClassicProjects& soFar, bool finished) {
        sizes.append(soFar.size());
        flags.append(finished);
    };
    // Page one leaves 50 records, below 140, so page two is asked for; 50 + 200 = 250 passes the
    // budget and ends the reading. The 110 records over the budget stay in the result, and the
    // other 350 rows are never requested.
    const auto outcome = inBounds(*api, 140, std::move(options));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->size(), 250);
    EXPECT_EQ(backend.requestsTo("GET", kLaunches).size(), 2);
    // The callback receives the whole list gathered so far, not just the newest page, and its flag
    // is true on the call that the budget makes the last.
    EXPECT_EQ(sizes, (QList<qsizetype>{50, 250}));
    EXPECT_EQ(flags, (QList<bool>{false, true}));
}

TEST_F(ProjectApiServiceTest, TheDoneFlagsAndWhereTheCursorIsRead) {
    // The server repeats one answer for every request, so a row that does not stop the client
    // follows the cursor "x" until the 60 pages are used up. A count of 1 means the first page was
    // taken as the last.
    const struct {
        const char* answer;
        int requests;
    } rows[] = {
        // "is_done" ends the reading even beside a cursor.
        {R"({"items":[{"id":1,"latitude":25,"longitude":55}],"meta":{"nextCursor":"x","is_done":true}})", 1},
        {R"({"items":[{"id":1,"latitude":25,"longitude":55}],"pagination":{"nextCursor":"x","isDone":true}})", 1},
        {R"({"items":[],"meta":{"nextCursor":""}})", 1},
        {R"({"items":[]})", 1},
        // Without a meta object the top-level cursor is read; a top-level "isDone" is not.
        {R"({"items":[{"id":1,"latitude":25,"longitude":55}],"nextCursor":"x","isDone":true})", 60},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        backend.clearRequests();
        backend.respondJson("GET", kLaunches, 200, row.answer);
        auto api = service();
        ASSERT_TRUE(inBounds(*api, 1000).ok());
        EXPECT_EQ(backend.requestsTo("GET", kLaunches).size(), row.requests);
    }
}

TEST_F(ProjectApiServiceTest, AnAnswerThatIsNoListEndsTheReadingEmpty) {
    // The first body is not JSON, the second is a list without a single object, the third a bare
    // number. The status is 200 each time, so the call succeeds with nothing instead of failing,
    // and does not ask again.
    for (const QByteArray& body : {QByteArray("<html>Bad gateway</html>"), QByteArray("[1,\"x\",null]"), QByteArray("42")}) {
        SCOPED_TRACE(body.toStdString());
        backend.clearRequests();
        backend.respond("GET", kLaunches, 200, body);
        auto api = service();
        const auto outcome = inBounds(*api, 140);
        ASSERT_TRUE(outcome.ok());
        EXPECT_TRUE(outcome.value->isEmpty());
        EXPECT_EQ(backend.requestsTo("GET", kLaunches).size(), 1);
    }
}

TEST_F(ProjectApiServiceTest, WhichRecordsEnterTheResult) {
    // B and C go for their status, under either key; D has no coordinates; E has text in
    // "developer" and cannot be read. The two records without an id both report "0", so they share
    // one key and the second takes the place of the first.
    backend.respondJson("GET", kLaunches, 200, R"({"items":[
        {"id":"A","name":"first","latitude":25,"longitude":55},
        {"id":"B","latitude":25,"longitude":55,"status":"ARCHIVED"},
        {"id":"C","latitude":25,"longitude":55,"sync_status":"Archived"},
        {"id":"D"},
        {"id":"E","latitude":25,"longitude":55,"developer":"plain text"},
        {"id":"PRJ-1","latitude":25,"longitude":55},
        {"id":"PRJ-2","latitude":25,"longitude":55},
        {"id":"A","name":"second","latitude":25,"longitude":55},
        {"latitude":25,"longitude":55,"name":"no id 1"},
        {"latitude":25,"longitude":55,"name":"no id 2"}]})");
    auto api = service();
    const auto outcome = inBounds(*api, 1000);
    ASSERT_TRUE(outcome.ok());
    // Archived (any case) and unlocated records are dropped, an unreadable one is skipped without its
    // page, text ids stay apart, and a repeated key replaces the first in its place.
    EXPECT_EQ(ids(*outcome.value), (QStringList{"A", "PRJ-1", "PRJ-2", "0"}));
    EXPECT_EQ(outcome.value->at(0).name, QStringLiteral("second"));
    EXPECT_EQ(outcome.value->at(3).name, QStringLiteral("no id 2"));

    ProjectsInBoundsOptions anywhere;
    // This waives the location check alone: D returns to its place after A, while B, C and E stay
    // out.
    anywhere.requireLocation = false;
    const auto all = inBounds(*api, 1000, std::move(anywhere));
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(ids(*all.value), (QStringList{"A", "D", "PRJ-1", "PRJ-2", "0"}));
}

TEST_F(ProjectApiServiceTest, CancellingWhileAPageIsInFlightKeepsTheEarlierPages) {
    std::vector<boost::json::object> rows;
    for (int i = 0; i < 300; ++i) {
        rows.push_back(located("p" + std::to_string(i)));
    }
    backend.on("GET", kLaunches, pagesOf(rows));
    auto api = service();
    bool stop = false;
    ProjectsInBoundsOptions options;
    // The signal is the number of requests received, so the cancellation falls between sending
    // page two and using its answer. Once true, `stop` stays true. It is captured by reference,
    // which holds because drive comes back after the call has settled.
    options.isCancelled = [&stop, this] {
        // The second request has been sent and not yet read.
        stop = stop || backend.requestsTo("GET", kLaunches).size() >= 2;
        return stop;
    };
    const auto outcome = inBounds(*api, 1000, std::move(options));
    ASSERT_TRUE(outcome.ok());
    // These are the 50 records of page one; the 200 of page two are not added. A cancelled reading
    // counts as a success with a partial list, so the outcome alone does not tell a caller that it
    // was cut short.
    EXPECT_EQ(outcome.value->size(), 50);
}

TEST_F(ProjectApiServiceTest, FailuresAndMissingResources) {
    backend.respondJson("GET", kLaunches, 503, R"({"message":"down"})");
    auto api = service();
    const auto failed = inBounds(*api, 100);
    ASSERT_FALSE(failed.ok());
    // std::rethrow_exception needs a non-null pointer, which is why the check that the call failed
    // is an ASSERT and stands before it.
    EXPECT_THROW(std::rethrow_exception(failed.failure), ApiException);

    // A lookup that returns null stands for a resource that is not registered. The error depends
    // on the method: the bounds and units calls give a std::runtime_error naming the resource, the
    // market areas an ApiException naming the path. An exception of another type would pass the
    // catch clause and fail the test.
    auto unregistered = service([](const QString&) { return nullptr; });
    const auto missing = inBounds(*unregistered, 100);
    ASSERT_FALSE(missing.ok());
    try {
        std::rethrow_exception(missing.failure);
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Launch Intelligence resource not found in registry");
    }
    const auto areas = drive(unregistered->getMarketAreas(), clock);
    ASSERT_FALSE(areas.ok());
    try {
        std::rethrow_exception(areas.failure);
    } catch (const ApiException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Resource not registered: /api/v1/market-intelligence/areas"));
    }
    const auto units = drive(unregistered->getProjectUnits(QStringLiteral("x")), clock);
    ASSERT_FALSE(units.ok());
    try {
        std::rethrow_exception(units.failure);
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "QOVA Inventory resource not found in registry");
    }
}

TEST_F(ProjectApiServiceTest, DetailsUnitsAndMarketAreas) {
    // The id contains a space, and the server is given the path in its plain form. The record
    // comes wrapped in "data", and the client hands back what is inside.
    backend.respondJson("GET", kLaunches + QStringLiteral("/PRJ 7"), 200, R"({"data":{"id":"PRJ 7","name":"Azure"}})");
    backend.respondJson("GET", QStringLiteral("/api/v1/qova-inventory"), 200, R"({"items":[{"unit":"101"},{"unit":"102"}]})");
    // Here the answer is a bare list. The 7 is no object and is dropped, leaving two areas; the
    // price is text with thousands separators and still reads as 1100000; the empty area name
    // becomes "Unknown".
    backend.respondJson("GET", QStringLiteral("/api/v1/market-intelligence/areas"), 200,
                        R"([{"name":"JVC","avgPrice":"1,100,000"},{"area":""},7])");
    auto api = service();
    const auto details = drive(api->getProjectDetails(QStringLiteral("PRJ 7")), clock);
    ASSERT_TRUE(details.ok());
    EXPECT_EQ(json_read::textOr(*details.value, "name", {}), QStringLiteral("Azure"));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray());

    const auto units = drive(api->getProjectUnits(QStringLiteral("ext-9")), clock);
    ASSERT_TRUE(units.ok());
    EXPECT_EQ(units.value->size(), 2);
    EXPECT_EQ(backend.lastRequest().queryItem(u"projectExternalId"), QStringLiteral("ext-9"));
    EXPECT_EQ(backend.lastRequest().queryItem(u"limit"), QStringLiteral("200"));
    EXPECT_EQ(backend.lastRequest().queryItem(u"offset"), QStringLiteral("0"));

    const auto areas = drive(api->getMarketAreas(), clock);
    ASSERT_TRUE(areas.ok());
    ASSERT_EQ(areas.value->size(), 2);
    EXPECT_EQ(areas.value->at(0).avgPrice, 1100000.0);
    EXPECT_EQ(areas.value->at(1).area, QStringLiteral("Unknown"));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray());
}

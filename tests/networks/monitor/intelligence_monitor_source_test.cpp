// The monitor's data source: the endpoints and page query, the done rule, the rental join to exactly
// one area, the rental heat map's failure and time limit, and failures of the main request.
#include "networks/monitor/intelligence_monitor_source.h"

#include "networks/intelligence/intelligence_fake_http.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "support/cache_folder.h"

#include <QUrlQuery>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace {




// Builds a page as the repository would hand it over. The done rule looks at the payload, the
// number of rows and the cursor, so the rows are merely counted and stay default-made.
IntelligencePageData pageData(const std::string& payload, int rows, std::optional<QString> cursor = std::nullopt) {
    IntelligencePageData data;
    data.payload = std::make_shared<const boost::json::value>(boost::json::parse(payload));
    data.items.resize(static_cast<std::size_t>(rows));
    data.nextCursor = std::move(cursor);
    return data;
}

TEST(MonitorSourceRules, APageIsDoneOnlyWithoutAnySignOfMore) {
    // Each case is one page and the expected verdict. An explicit isDone beats the row count in
    // both directions: 10 rows with false are not the end, and 200 rows with true are. Without a
    // cursor or a flag the count decides, with 200 as the size of a full page.
    struct Case {
        const char* payload;
        int rows;
        std::optional<QString> cursor;
        bool done;
    } cases[] = {
        {"{}", 150, std::nullopt, true},                        // fewer than 200
        {"{}", 200, std::nullopt, false},                       // a full page without cursor, flags or total
        {"{}", 10, QStringLiteral("c2"), false},                // a cursor
        {"{}", 10, QString(), true},                            // "" is no cursor
        {R"({"isDone":false})", 10, std::nullopt, false},
        {R"({"pagination":{"isDone":false},"isDone":true})", 10, std::nullopt, false},  // the block first
        {R"({"isDone":true})", 200, std::nullopt, true},
        {R"({"pagination":{"isDone":true}})", 200, std::nullopt, true},
        {R"({"hasMore":true})", 10, std::nullopt, false},
        {R"({"pagination":{"has_more":true}})", 10, std::nullopt, false},
        {R"({"isDone":"false"})", 200, std::nullopt, false},    // only a boolean counts
        {"[]", 200, std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monitor_source_rules::pageDone(pageData(c.payload, c.rows, c.cursor)), c.done) << c.payload;
    }
}

// Runs the data source on a real repository whose HTTP layer answers from the bodies below. The
// order of the fields matters: the clock must exist before its override refers to it, and the
// folder and the fake HTTP before the source, whose initialiser builds a repository from them.
class MonitorSourceTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    CacheFolder folder;
    // The rows name their area under three different keys. The second and third are the same area
    // in English and Arabic, which makes it ambiguous; the last has an empty name and must match
    // nothing.
    std::string rentalBody = R"({"year":2025,"data":[
        {"area":"Dubai Marina","avgAnnualRent":120000,"contractCount":40},
        {"areaName":"Business Bay","avgAnnualRent":90000},
        {"name":"الخليج التجاري","avgAnnualRent":95000},
        {"area":"","avgAnnualRent":1}]})";
    int rentalStatus = 200;
    // While true, the heat map request is accepted but left without an answer, so that only the
    // time limit can end the wait.
    bool holdRentals = false;
    // The first area is named in Arabic while its rental row is in English, the second brings its
    // own source, and the third has no rental row.
    std::string marketBody = R"({"data":[
        {"area":"دبي مارينا","avgPricePerSqft":2100,"totalTransactions":500},
        {"area":"Business Bay","avgPricePerSqft":1900,"totalTransactions":300,"source":"DLD"},
        {"area":"Al Barsha","avgPricePerSqft":1200,"totalTransactions":80}],
        "updatedAt":"2025-02-01T00:00:00Z","pagination":{"nextCursor":"m2","total":226}})";
    // Chooses the answer by the end of the path when a request arrives, not when the fixture is
    // built. A test can therefore change the status, the body or the hold between two fetches. Any
    // path not named here gets a single transaction row.
    std::shared_ptr<IntelligenceFakeHttp> http = std::make_shared<IntelligenceFakeHttp>(
        [this](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
            const QString path = request.url.path();
            if (path.endsWith(QLatin1String("/rental-heatmap"))) {
                if (holdRentals) {
                    return IntelligenceFakeHttp::Held{};
                }
                return IntelligenceFakeHttp::json(rentalStatus, rentalBody);
            }
            if (path.endsWith(QLatin1String("/intelligence-map/market"))) {
                return IntelligenceFakeHttp::json(200, marketBody);
            }
            if (path.endsWith(QLatin1String("/market-intelligence/buildings"))) {
                return IntelligenceFakeHttp::json(401, "{}");
            }
            return IntelligenceFakeHttp::json(
                200, R"({"data":[{"transactionId":"t1","amount":1500000,"transactionDate":"2025-01-05"}],"source":"DLD"})");
        });
    // Declared last because makeRepository() uses the folder and the fake HTTP, and members are
    // initialised in the order of their declaration.
    IntelligenceMonitorSource source{makeRepository()};

    std::shared_ptr<IntelligenceMapRepository> makeRepository() {
        IntelligenceMapConfig config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:9");
        config.cacheScope = QStringLiteral("monitor-v2:1");
        config.token = QStringLiteral("token");
        auto cache = IntelligenceDiskCache::forFile(folder.file());
        return std::make_shared<IntelligenceMapRepository>(config, http, cache, [] { return QStringLiteral("token"); });
    }

    // Starts a fetch and waits until it has either a value or an error. It is no use for a held
    // answer, which would never settle without the clock being moved.
    std::shared_ptr<intel_test::Running<MonitorPage>> fetch(MonitorDataset dataset,
                                                            std::optional<QString> cursor = std::nullopt) {
        auto running = intel_test::start(source.fetch(dataset, MapsV3CancelToken::create(), std::move(cursor), true));
        intel_test::settle(running);
        return running;
    }
    // The reference points into the page's own record, so the page must outlive it.
    static const boost::json::object& raw(const MonitorPage& page, std::size_t i) { return page.items[i]->record(); }
};

TEST_F(MonitorSourceTest, AreasJoinTheRentalRowOfExactlyOneArea) {
    const auto running = fetch(MonitorDataset::areas, QStringLiteral("m1"));
    ASSERT_TRUE(running->value) << intel_test::describe(running->error);
    const MonitorPage& page = *running->value;

    const QUrlQuery query(http->seen.front().url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("200"));
    EXPECT_EQ(http->count(QStringLiteral("/rental-heatmap")), 1);
    // An areas page sends two requests. The market one is found by its path, so the test does not
    // depend on which of the two went out first.
    const auto market = std::find_if(http->seen.begin(), http->seen.end(), [](const IntelligenceFakeHttp::Seen& s) {
        return s.url.path().endsWith(QLatin1String("/market"));
    });
    ASSERT_NE(market, http->seen.end());
    EXPECT_EQ(QUrlQuery(market->url).queryItemValue(QStringLiteral("cursor")), QStringLiteral("m1"));

    ASSERT_EQ(page.items.size(), 3U);
    EXPECT_EQ(page.items[0]->layer(), IntelligenceV2Layer::areas);
    // "دبي مارينا" and "Dubai Marina" share one area key.
    EXPECT_EQ(v2Number(raw(page, 0), {"rentalMetrics.avgAnnualRent"}), 120000.0);
    // The year stands once at the top of the heat map answer, outside its rows, and is copied into
    // the area's record.
    EXPECT_EQ(raw(page, 0).at("rentalYear").as_int64(), 2025);
    EXPECT_EQ(page.items[0]->priceSqft(), 2100.0);  // through "marketMetrics"
    // The market answer has no source of its own, so the row gets this fixed text, while a row
    // with a source, such as the next one, keeps it.
    EXPECT_EQ(page.items[0]->provenance(), QStringLiteral("Intelligence Map market aggregates"));
    // Business Bay is named by two rental rows: no rental figures.
    EXPECT_FALSE(raw(page, 1).contains("rentalMetrics"));
    EXPECT_EQ(page.items[1]->provenance(), QStringLiteral("DLD"));
    EXPECT_FALSE(raw(page, 2).contains("rentalMetrics"));
    // Al Barsha matched no rental row but still carries the year: it depends on the heat map
    // having arrived, not on a match.
    EXPECT_TRUE(raw(page, 2).at("rentalYear").is_int64());

    EXPECT_EQ(page.nextCursor, QStringLiteral("m2"));
    // Three rows are far fewer than a full page of 200, but the cursor "m2" says that more will
    // follow.
    EXPECT_FALSE(page.done);
    EXPECT_EQ(page.total, 226);
    EXPECT_EQ(page.source, QStringLiteral("Intelligence Map market aggregates"));
    ASSERT_TRUE(page.updatedAt);
    EXPECT_EQ(page.updatedAt->toIso8601String(), QStringLiteral("2025-02-01T00:00:00.000Z"));
}

TEST_F(MonitorSourceTest, AFailedOrSlowRentalHeatMapLeavesTheAreasWithoutRentalFigures) {
    // Rental figures are an extra. With a 500 the areas still arrive, without the figures and
    // without the year.
    rentalStatus = 500;
    auto failed = fetch(MonitorDataset::areas);
    ASSERT_TRUE(failed->value);
    EXPECT_FALSE(raw(*failed->value, 0).contains("rentalMetrics"));
    EXPECT_FALSE(raw(*failed->value, 0).contains("rentalYear"));

    holdRentals = true;
    // Uses start() directly, because the fetch() helper would wait for an end that the held answer
    // prevents.
    auto slow = intel_test::start(source.fetch(MonitorDataset::areas, MapsV3CancelToken::create(), std::nullopt, true));
    // One market request came from the fetch above, so the second one belongs to this fetch.
    intel_test::waitUntil([&] { return http->count(QStringLiteral("/market")) == 2; });
    // Gives the market answer time to be delivered. After these rounds the rental answer alone can
    // be what keeps the fetch open, which makes the next check meaningful.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    EXPECT_FALSE(slow->done);  // waits for the rental heat map
    // Pins the time limit to the millisecond: at 4,999 ms the fetch still waits, and at 5,000 ms
    // it goes on without rentals.
    clock.advance(std::chrono::milliseconds(4'999));
    EXPECT_FALSE(slow->done);
    clock.advance(std::chrono::milliseconds(1));
    intel_test::settle(slow);
    ASSERT_TRUE(slow->value) << intel_test::describe(slow->error);
    EXPECT_EQ(slow->value->items.size(), 3U);
    EXPECT_FALSE(raw(*slow->value, 0).contains("rentalMetrics"));
}

TEST_F(MonitorSourceTest, OtherDatasetsKeepTheirRowsAndAskNoRentals) {
    const auto running = fetch(MonitorDataset::transactions);
    ASSERT_TRUE(running->value);
    EXPECT_EQ(http->count(QStringLiteral("/rental-heatmap")), 0);
    EXPECT_EQ(running->value->items.front()->layer(), IntelligenceV2Layer::transactions);
    // The key is the name of the layer and the transaction's id joined by a colon, so equal ids in
    // different layers do not collide.
    EXPECT_EQ(running->value->items.front()->key(), QStringLiteral("transactions:t1"));
    EXPECT_TRUE(running->value->done);
    EXPECT_EQ(running->value->source, QStringLiteral("DLD"));
    EXPECT_FALSE(raw(*running->value, 0).contains("marketMetrics"));
}

TEST_F(MonitorSourceTest, AFailureOfTheMainRequestReachesTheCaller) {
    const auto running = fetch(MonitorDataset::buildings);
    // Asserted first because rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const IntelligenceApiFailure& failure) {
        EXPECT_EQ(failure.statusCode(), 401);
    }
}

}  // namespace

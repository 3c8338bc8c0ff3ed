// The second-generation record detail: payloads matched to the record (and unwrapped twice), market
// metrics of one area, the transaction history paged 20 or 3 pages, totals, repeated cursors, one event
// per key, dates newest first, and the message when something was refused or failed.
#include "networks/intelligence/intelligence_fake_http.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "networks/intelligence/intelligence_v2_source.h"
#include "utils/json_read.h"
#include "support/cache_folder.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <map>

namespace {

using intel_test::describe;
using intel_test::settle;
using intel_test::start;

// Runs the record detail of the second-generation source against scripted answers and checks what
// it merges, which history rows it keeps, when it stops paging and when it calls the result
// complete. A test fills the bodies and the page function, then asks for the detail of one record;
// the request goes through the repository to the fake service, which looks both up at that moment.
// The members are built in the order they are declared, and the source needs the folder and the
// fake service before it. The fake records each request, so the tests can also count them.
class V2DetailFixture : public ::testing::Test {
protected:
    CacheFolder folder;
    // Path suffix → body; "transactions" pages are built by `page`.
    std::map<QString, std::string> bodies;
    // Gets the query of each history request, so a test can answer by cursor. The default is an
    // empty history.
    std::function<std::string(const QUrlQuery&)> page = [](const QUrlQuery&) {
        return std::string(R"({"data":[]})");
    };
    // The handler captures the fixture and reads bodies and page on each request, so a test may
    // change them after the source has been built.
    std::shared_ptr<IntelligenceFakeHttp> http = std::make_shared<IntelligenceFakeHttp>(
        [this](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
            const QString path = request.url.path();
            if (path.endsWith(QLatin1String("/intelligence-map/transactions"))) {
                return IntelligenceFakeHttp::json(200, page(QUrlQuery(request.url)));
            }
            // The first suffix that matches wins, in the map's sorted order, so suffixes set in
            // one test must not be endings of one another.
            for (const auto& [suffix, body] : bodies) {
                if (path.endsWith(suffix)) {
                    return IntelligenceFakeHttp::json(200, body);
                }
            }
            // An endpoint the test gave no body answers 404, which is how a test leaves one source
            // of detail out.
            return IntelligenceFakeHttp::json(404, "{}");
        });
    std::shared_ptr<CurrentIntelligenceV2Source> source = [this] {
        IntelligenceMapConfig config;
        // Nothing connects here, since the fake service answers in place of the network.
        config.baseUrl = QStringLiteral("http://127.0.0.1:9");
        config.token = QStringLiteral("t");
        auto cache =
            IntelligenceDiskCache::forFile(folder.file());
        return std::make_shared<CurrentIntelligenceV2Source>(std::make_shared<IntelligenceMapRepository>(
            config, http, cache, [] { return QStringLiteral("t"); }));
    }();

    IntelligenceV2Detail detailOf(const char* record, IntelligenceV2Layer layer) {
        auto running = start(source->detail(makeV2Entity(json_read::parse(record).as_object(), layer),
                                            MapsV3CancelToken::create(), true));
        settle(running);
        EXPECT_FALSE(running->error) << describe(running->error);
        // After a failure, already reported above, an empty detail is returned so that the caller
        // does not dereference a missing value.
        return running->value ? *running->value : IntelligenceV2Detail{};
    }
    int requests(const char* suffix) const { return http->count(QString::fromLatin1(suffix)); }
};

constexpr char kTower[] = R"({"buildingId":"B1","buildingName":"Marina Gate","area":"Dubai Marina"})";

TEST_F(V2DetailFixture, RecordsWithoutDetailEndpointsMakeNoRequest) {
    // Neither an id nor a name is given, so there is nothing to ask for and the detail stays
    // incomplete. The project and the transaction below count as complete without a request.
    auto detail = detailOf(R"({"avgPriceSqft":1200})", IntelligenceV2Layer::buildings);
    EXPECT_FALSE(detail.complete);
    detail = detailOf(R"({"project_id":"P1","project_name":"Gate"})", IntelligenceV2Layer::projects);
    EXPECT_TRUE(detail.complete);
    EXPECT_FALSE(detail.historyAvailable);
    detail = detailOf(R"({"transactionId":"T1","buildingName":"Gate"})", IntelligenceV2Layer::transactions);
    EXPECT_TRUE(detail.complete);
    // Requests answered with 404 are recorded too, so an empty list means that none was made.
    EXPECT_TRUE(http->seen.empty());
}

TEST_F(V2DetailFixture, MatchedPayloadsMergeUnwrappedTwiceAndEventsAreOnePerKey) {
    // "label" stands at both levels and the inner value must win, while "floors" stands only at
    // the outer level and must survive the merge. T9 names another tower and has to be dropped.
    bodies[QStringLiteral("/building-detail")] =
        R"({"data":{"floors":30,"label":"outer","building":{"buildingId":"B1","buildingName":"Marina Gate","label":"inner"},
            "transactions":[{"transactionId":"T1","transactionDate":"2026-01-05","amount":1000000,"buildingName":"Marina Gate"},
                            {"transactionId":"T9","transactionDate":"2026-02-01","buildingName":"Other Tower"}],
            "priceHistory":[{"transactionId":"T1","date":"2025-06-30","price":1500}]}})";
    bodies[QStringLiteral("/building-dossier")] = R"({"data":{"building":{"buildingName":"Marina Gate"},
            "history":[{"type":"Building permit"}]}})";
    // The history is asked for by building name. It repeats T1, which the detail payload already
    // gave, and adds T2.
    page = [](const QUrlQuery& query) {
        EXPECT_EQ(query.queryItemValue(QStringLiteral("building")), "Marina Gate");
        return std::string(
            R"({"data":[{"transactionId":"T1","transactionDate":"2026-01-05","buildingId":"B1"},
                                       {"transactionId":"T2","transactionDate":"2026-03-01","buildingId":"B1"}],
                                "total":2})");
    };
    const IntelligenceV2Detail detail = detailOf(kTower, IntelligenceV2Layer::buildings);
    EXPECT_EQ(v2Text(detail.fields, {"label"}), "inner");
    EXPECT_EQ(v2Number(detail.fields, {"floors"}), 30);
    QStringList keys;
    for (const IntelligenceV2Event& event : detail.events) {
        keys.push_back(event.key());
    }
    // The other building's sale is dropped; T1 once as a transaction, once as a price record; undated last.
    EXPECT_EQ(keys, QStringList({"Transaction:T2", "Transaction:T1", "Price record:T1",
                                 "Building record:null::Building permit"}));
    EXPECT_FALSE(detail.complete) << "a row of another building was cut";
    EXPECT_TRUE(detail.historyAvailable);
    EXPECT_FALSE(detail.message);
}

TEST_F(V2DetailFixture, APayloadOfAnotherBuildingIsRefusedWithTheMessage) {
    // The id B7 contradicts the record's B1, so none of the payload's fields may reach the detail.
    bodies[QStringLiteral("/building-detail")] = R"({"data":{"building":{"buildingId":"B7","floors":12}}})";
    const IntelligenceV2Detail detail = detailOf(kTower, IntelligenceV2Layer::buildings);
    EXPECT_FALSE(detail.fields.contains("floors"));
    EXPECT_EQ(detail.message, QString::fromLatin1(kV2DetailsUnavailable));
    EXPECT_FALSE(detail.complete);
}

TEST_F(V2DetailFixture, HistoryPagingStopsAtItsPageCapARepeatOrAShortTotal) {
    struct Case {
        IntelligenceV2Layer layer;
        const char* record;
        std::function<std::string(const QUrlQuery&)> page;
        int pages;
        bool complete;
    };
    // The first request has no cursor, which toInt reads as 0. Page n holds the row Tn and points
    // to n + 1, so neither an end nor a repeat occurs and the page cap has to stop it.
    const auto endless = [](const QUrlQuery& query) {
        const int n = query.queryItemValue(QStringLiteral("cursor")).toInt();
        return R"({"data":[{"transactionId":"T)" + std::to_string(n) +
               R"(","area":"Business Bay","buildingId":"B1"}],
                   "nextCursor":")" +
               std::to_string(n + 1) + R"("})";
    };
    // One answer of 400 rows without a cursor, so the stated total decides: 500 leaves the history
    // incomplete after one page, 400 makes it complete.
    const auto totalOf = [](int total) {
        return [total](const QUrlQuery&) {
            std::string rows;
            for (int i = 0; i < 400; ++i) {
                rows += std::string(i == 0 ? "" : ",") + R"({"transactionId":"T)" + std::to_string(i) +
                        R"(","areaName":"Business Bay"})";
            }
            return R"({"data":[)" + rows + R"(],"total":)" + std::to_string(total) + "}";
        };
    };
    // The repeated cursor costs two requests: the first answer gives "same", the second is asked
    // with it and gives it again, which ends the paging as incomplete.
    const Case cases[] = {
        {IntelligenceV2Layer::buildings, kTower, endless, 20, false},
        {IntelligenceV2Layer::areas, R"({"name":"Business Bay"})", endless, 3, false},
        {IntelligenceV2Layer::areas, R"({"name":"Business Bay"})",
         [](const QUrlQuery&) {
             return std::string(
                 R"({"data":[{"transactionId":"X","area":"Business Bay"}],"nextCursor":"same"})");
         },
         2, false},
        {IntelligenceV2Layer::areas, R"({"name":"Business Bay"})", totalOf(500), 1, false},
        {IntelligenceV2Layer::areas, R"({"name":"Business Bay"})", totalOf(400), 1, true},
    };
    // The other endpoints answer with matching payloads in each case, so that the history alone
    // decides whether the detail is complete.
    bodies[QStringLiteral("/market")] = R"({"data":[{"area":"Business Bay","avgPricePerSqft":1800}]})";
    bodies[QStringLiteral("/area-detail")] = R"({"data":{"area":{"name":"Business Bay"}}})";
    bodies[QStringLiteral("/area-dossier")] = R"({"data":{"area":{"name":"الخليج التجاري"}}})";
    bodies[QStringLiteral("/building-detail")] = R"({"data":{"building":{"buildingId":"B1"}}})";
    bodies[QStringLiteral("/building-dossier")] = R"({"data":{}})";
    for (const Case& c : cases) {
        page = c.page;
        // The list is cleared for each case, or the counts would add up over the loop.
        http->seen.clear();
        const IntelligenceV2Detail detail = detailOf(c.record, c.layer);
        EXPECT_EQ(requests("/intelligence-map/transactions"), c.pages) << c.record << " " << c.pages;
        EXPECT_EQ(detail.complete, c.complete) << c.record << " " << c.pages;
        EXPECT_FALSE(detail.message) << "an Arabic name of the same area is no other record";
        if (c.layer == IntelligenceV2Layer::areas) {
            EXPECT_EQ(v2Number(detail.fields, {"marketMetrics.avgPricePerSqft"}), 1800);
        }
    }
}

TEST_F(V2DetailFixture, ACancelledTokenFailsTheDetail) {
    auto token = MapsV3CancelToken::create();
    // Cancelled before the detail is asked for. The failure carries the fixed text and not the
    // reason given here.
    token->cancel(QStringLiteral("Tool closed"));
    auto running = start(source->detail(
        makeV2Entity(json_read::parse(kTower).as_object(), IntelligenceV2Layer::buildings), token, false));
    settle(running);
    EXPECT_EQ(describe(running->error), "Request cancelled.");
}

}  // namespace

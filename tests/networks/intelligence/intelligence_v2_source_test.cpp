// The second-generation catalogue source: the early batch, totals, the page cap and its resumption,
// repeated cursors, 400/410 restarts, the projects layer, and the location reference joined.
#include "networks/intelligence/intelligence_v2_source.h"
#include "networks/intelligence/intelligence_fake_http.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "support/cache_folder.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using intel_test::describe;
using intel_test::settle;
using intel_test::start;

// A catalogue of `rows` buildings in pages of 200 (cursor "c<offset>"), optionally reporting `total`.
struct V2Catalogue {
    // Two full pages by default: offsets 0 and 200, with the second page answering a null cursor.
    int rows = 400;
    // When set, each page repeats this number whatever it holds, unless perPageTotal is on, which
    // wins in page().
    std::optional<int> total;
    bool perPageTotal = false;
    std::optional<QString> repeatCursor;  // every page answers this next cursor
    int failStatus = 0;                   // the building pages answer this status
    bool located = false;
    bool holdProjects = false;  // the projects reference waits until the first batch is out

    // Cuts the slice from the cursor's offset up to 200 rows on, ending early at `rows`. With 150
    // rows the first page holds b0 to b149 and a null next cursor; an offset at or past `rows`
    // gives an empty list.
    MapsV3HttpAnswer page(const QUrl& url) const {
        const QUrlQuery query(url);
        const QString cursor = query.queryItemValue(QStringLiteral("cursor"));
        // Drops the leading "c", so "c200" becomes 200. The first request has no cursor and starts
        // at 0.
        const int offset = cursor.isEmpty() ? 0 : cursor.mid(1).toInt();
        std::string items;
        int count = 0;
        for (int i = offset; i < std::min(rows, offset + 200); ++i, ++count) {
            items += (items.empty() ? "" : ",") + std::string(R"({"id":"b)") + std::to_string(i) +
                     R"(","name":"Tower )" + std::to_string(i) + R"(","area":"Dubai Marina")" +
                     (located ? R"(,"lat":25.1,"lng":55.1)" : "") + "}";
        }
        // Strictly less, so 400 rows end on the page at offset 200 and never point to an empty
        // third page.
        const bool more = offset + 200 < rows;
        // The repeated cursor is sent only while rows remain, because the last page answers null
        // either way. A test of it needs enough rows: with 1000, the page at 200 still has more
        // and names c200 again.
        std::string next = repeatCursor ? repeatCursor->toStdString() : "c" + std::to_string(offset + 200);
        std::string body = R"({"data":[)" + items + R"(],"source":"DLD","nextCursor":)" +
                           (more ? "\"" + next + "\"" : std::string("null"));
        // The count covers this page alone: 600 rows are reported as 200 three times.
        if (perPageTotal) {
            body += R"(,"total":)" + std::to_string(count);
        } else if (total) {
            body += R"(,"total":)" + std::to_string(*total);
        }
        return MapsV3HttpAnswer{200, QByteArray::fromStdString(body + "}")};
    }
};

// Serves both as the direct answer and as the one handed over when a held request is released. Its
// project carries the one point the fixture gives for Dubai Marina, since the areas answer has a
// name without coordinates.
IntelligenceFakeHttp::Reply projectsAnswer() {
    return IntelligenceFakeHttp::json(200, R"({"data":[{"project_id":"P1","project_name":"Gate","area":"Dubai Marina",
                                                "latitude":25.08,"longitude":55.14}]})");
}

// Member order matters: `source` is built from `folder` and `http`, so both must be declared
// before it. The handler reads `catalogue` through `this` at each request, so a test can change
// the catalogue between loads without building a new source.
class V2SourceFixture : public ::testing::Test {
protected:
    CacheFolder folder;
    V2Catalogue catalogue;
    std::shared_ptr<IntelligenceFakeHttp> http = std::make_shared<IntelligenceFakeHttp>(
        [this](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
            const QString path = request.url.path();
            if (path.endsWith(QLatin1String("/intelligence-map/areas"))) {
                return IntelligenceFakeHttp::json(200, R"({"data":[{"name":"Dubai Marina"}]})");
            }
            if (path.endsWith(QLatin1String("/launch-intelligence"))) {
                // The request stays open until load() releases it, which fixes the order of the
                // first batch and the reference.
                if (catalogue.holdProjects) {
                    return IntelligenceFakeHttp::Held{};
                }
                return projectsAnswer();
            }
            // Reached after the areas and launch paths have been answered, so a failing status
            // hits the building pages and leaves the reference working.
            if (catalogue.failStatus != 0) {
                return IntelligenceFakeHttp::json(catalogue.failStatus, "{}");
            }
            return catalogue.page(request.url);
        });
    std::shared_ptr<CurrentIntelligenceV2Source> source = makeSource();

    // Builds a repository and a source over whatever `http` holds now. A test that swaps `http`
    // must call this again, or its requests still go to the earlier fake. The cache file stays the
    // same one.
    std::shared_ptr<CurrentIntelligenceV2Source> makeSource() {
        IntelligenceMapConfig config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:9");
        config.cacheScope = QStringLiteral("intelligence-v2:1");
        config.token = QStringLiteral("t");
        // A cache class of its own per fixture: the file is in the fixture's folder.
        auto cache =
            IntelligenceDiskCache::forFile(folder.file());
        auto repository = std::make_shared<IntelligenceMapRepository>(config, http, cache,
                                                                      [] { return QStringLiteral("token"); });
        return std::make_shared<CurrentIntelligenceV2Source>(repository);
    }

    // What one load gave: its batches in order of arrival, and the error it ended with, if it
    // threw.
    struct Run {
        std::vector<IntelligenceV2Batch> batches;
        std::exception_ptr error;
    };

    // Runs one load to its end and returns what it delivered. `refresh` is true by default; the
    // tests that continue from an earlier load's stopping point pass false.
    Run load(IntelligenceV2Layer layer = IntelligenceV2Layer::buildings, bool refresh = true) {
        // Shared with the callback, so the list lives as long as whichever of the two holds it
        // last.
        auto batches = std::make_shared<std::vector<IntelligenceV2Batch>>();
        auto running = start(source->catalog(layer, MapsV3CancelToken::create(), refresh,
                                             [this, batches](const IntelligenceV2Batch& batch) {
                                                 batches->push_back(batch);
                                                 // The size is checked after the push, so the held
                                                 // projects are released on the first batch and no
                                                 // later one.
                                                 if (batches->size() == 1 && catalogue.holdProjects) {
                                                     http->release(std::get<MapsV3HttpAnswer>(projectsAnswer()));
                                                 }
                                                 return true;
                                             }));
        settle(running);
        return Run{*batches, running->error};
    }
};

TEST_F(V2SourceFixture, AFirstPageThatIsDoneGivesTheEarlyBatchThenACompleteOne) {
    catalogue.rows = 150;
    // The reference may be read before the first page; held, the early batch is surely out before it.
    catalogue.holdProjects = true;
    const Run run = load();
    ASSERT_EQ(run.batches.size(), 2U);
    EXPECT_TRUE(run.batches[0].locating);
    EXPECT_FALSE(run.batches[0].complete);
    EXPECT_EQ(run.batches[0].items->size(), 150U);
    // Name-only rows are placed at their area's centre once the reference is joined.
    EXPECT_EQ(run.batches[0].items->front()->locationKind(), IntelligenceV2LocationKind::unavailable);
    EXPECT_EQ(run.batches[1].items->front()->locationKind(), IntelligenceV2LocationKind::area);
    EXPECT_TRUE(run.batches[1].complete);
    EXPECT_FALSE(run.batches[1].locating);
    // The server sent no total here; once the pages are done, the number of rows read stands in
    // for it.
    EXPECT_EQ(run.batches[1].total, 150);
    EXPECT_EQ(run.batches[1].source, "DLD");
    EXPECT_FALSE(run.batches[1].failure);
    EXPECT_FALSE(run.batches[1].locationNotice);
}

TEST_F(V2SourceFixture, RowsOfOneKeyKeepTheLaterRowInTheFirstPlace) {
    auto twice = std::make_shared<IntelligenceFakeHttp>(
        [](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
            if (request.url.path().endsWith(QLatin1String("/market-intelligence/buildings"))) {
                return IntelligenceFakeHttp::json(
                    200, R"({"data":[{"id":"b1","name":"First"},{"id":"b2","name":"Other"},
                                                               {"id":"b1","name":"Later"}]})");
            }
            return IntelligenceFakeHttp::json(200, "[]");
        });
    http = twice;
    // The fixture's source was built over the first fake, so it is made again to send its requests
    // to the new one.
    source = makeSource();
    const Run run = load();
    // Three rows with two keys give two records: b1 keeps its first place but takes the title of
    // its later row.
    ASSERT_EQ(run.batches.back().items->size(), 2U);
    EXPECT_EQ(run.batches.back().items->front()->title(), "Later");
}

TEST_F(V2SourceFixture, TotalsDecideWhetherTheCatalogueEndedShort) {
    catalogue.rows = 600;
    catalogue.total = 1000;
    Run run = load();
    // The cursor ran out after 600 rows, yet the server promised 1000, so the catalogue counts as
    // short although no request failed.
    EXPECT_FALSE(run.batches.back().complete);
    EXPECT_EQ(run.batches.back().total, 1000);
    EXPECT_EQ(run.batches.back().failure, QString::fromLatin1(v2_source_texts::kSomeRecords));
    // A per-page count reported as the total does not become the known total.
    catalogue.total.reset();
    catalogue.perPageTotal = true;
    run = load();
    EXPECT_TRUE(run.batches.back().complete);
    // Each page said 200, but the result is the 600 rows gathered over three pages.
    EXPECT_EQ(run.batches.back().total, 600);
}

TEST_F(V2SourceFixture, FiftyPagesStopWithTheNoticeAndTheNextLoadResumesAtPageFiftyOne) {
    // Sixty pages of 200, ten more than one load may read.
    catalogue.rows = 12'000;
    catalogue.located = true;
    Run run = load();
    EXPECT_EQ(http->count(QStringLiteral("/market-intelligence/buildings")), 50);
    EXPECT_EQ(run.batches.back().items->size(), 10'000U);
    EXPECT_EQ(run.batches.back().failure, QString::fromLatin1(v2_source_texts::kSomeRecords));
    EXPECT_FALSE(run.batches.back().complete);
    run = load(IntelligenceV2Layer::buildings, false);
    // Fifty pages from before plus the ten that were left, so none is read twice.
    EXPECT_EQ(http->count(QStringLiteral("/market-intelligence/buildings")), 60);
    // The tenth request from the end must be the first resumed page. Any other request recorded
    // after it would shift this index and fail the check.
    EXPECT_EQ(QUrlQuery(http->seen[http->seen.size() - 10].url).queryItemValue(QStringLiteral("cursor")),
              "c10000");
    EXPECT_EQ(run.batches.back().items->size(), 12'000U);
    EXPECT_TRUE(run.batches.back().complete);
}

TEST_F(V2SourceFixture, ARepeatedCursorStopsAndTheNextLoadStartsOver) {
    catalogue.rows = 1000;
    catalogue.repeatCursor = QStringLiteral("c200");
    Run run = load();
    EXPECT_EQ(run.batches.back().failure, QString::fromLatin1(v2_source_texts::kSomeRecords));
    run = load();
    // The pages at offsets 0 and 200 are kept, and the second c200 is not followed.
    EXPECT_EQ(run.batches.back().items->size(), 400U);
    QStringList cursors;
    // The reference requests land in the same list, so the building pages are picked out by path.
    for (const IntelligenceFakeHttp::Seen& seen : http->seen) {
        if (seen.url.path().endsWith(QLatin1String("/market-intelligence/buildings"))) {
            cursors.push_back(QUrlQuery(seen.url).queryItemValue(QStringLiteral("cursor")));
        }
    }
    EXPECT_EQ(cursors, QStringList({"", "c200", "", "c200"}));
}

TEST_F(V2SourceFixture, Status410OnAResumedCursorStartsTheLayerOver) {
    catalogue.rows = 12'000;
    (void)load();
    catalogue.failStatus = 410;
    Run run = load(IntelligenceV2Layer::buildings, false);
    EXPECT_EQ(describe(run.error), "Intelligence service returned HTTP 410.");
    // The resumed cursor was the last thing asked for: the failed load did not start over by
    // itself, it left that to the next one.
    EXPECT_EQ(QUrlQuery(http->seen.back().url).queryItemValue(QStringLiteral("cursor")), "c10000");
    catalogue.failStatus = 0;
    run = load(IntelligenceV2Layer::buildings, false);
    // One page of rows in the first batch shows that the 10,000 rows read earlier were dropped
    // along with their cursor.
    EXPECT_EQ(run.batches.front().items->size(), 200U);
}

TEST_F(V2SourceFixture, ProjectsSendNoEarlyBatchAndNeverReadTheReference) {
    // Has no bearing on the result, since the projects layer is answered by the launch path and
    // not by page().
    catalogue.rows = 150;
    const Run run = load(IntelligenceV2Layer::projects);
    EXPECT_EQ(http->count(QStringLiteral("/intelligence-map/areas")), 0);
    // Projects are the launch endpoint itself: one page, one batch.
    ASSERT_EQ(run.batches.size(), 1U);
    EXPECT_FALSE(run.batches[0].locating);
    EXPECT_TRUE(run.batches[0].complete);
}

TEST_F(V2SourceFixture, AFailedReferenceLeavesRecordsUnplacedWithTheLocationNotice) {
    auto broken = std::make_shared<IntelligenceFakeHttp>(
        [this](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
            if (request.url.path().endsWith(QLatin1String("/launch-intelligence"))) {
                return IntelligenceFakeHttp::json(500, "{}");
            }
            if (request.url.path().endsWith(QLatin1String("/intelligence-map/areas"))) {
                return IntelligenceFakeHttp::json(200, "[]");
            }
            return catalogue.page(request.url);
        });
    http = broken;
    source = makeSource();
    catalogue.rows = 10;
    const Run run = load();
    EXPECT_EQ(run.batches.back().locationNotice, QString::fromLatin1(v2_source_texts::kSomeLocations));
    EXPECT_EQ(run.batches.back().items->front()->locationKind(), IntelligenceV2LocationKind::unavailable);
    // Missing places do not make the catalogue incomplete: the ten rows were read to the end, and
    // the trouble is told in locationNotice instead.
    EXPECT_TRUE(run.batches.back().complete);
}

}  // namespace

// The market-intelligence client against a scripted service: the building catalogue's three sources and
// their failures, resuming from the shared progress, the directory searches' stop rules, and the reads
// of one entity (paging, error statuses, approved locations, research).
#include "intelligence_fake_http.h"
#include "intelligence_test_support.h"
#include "networks/intelligence/intelligence_v3_source.h"
#include "utils/json_read.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using intel_test::describe;
using intel_test::settle;
using intel_test::start;

namespace {

// Reads run against a fake HTTP layer that hands each request to a replaceable route function, so
// a test decides what the service says and later checks the batches, the error text and the
// requests kept in http->seen. The JSON builders feed both the snapshot and the paged directory,
// and the cohort string ties the two together: a page is accepted only when its cohort is the one
// already pinned. Every test builds a SourceRig, sets its route before the first read, and lets
// the read settle before looking at results. Time comes from a manual clock, so reuse windows pass
// only when a test moves it.
constexpr char kBase[] = "https://intel.example";
const QDateTime kSourceStart = QDateTime::fromString(QStringLiteral("2026-12-10T08:00:00Z"), Qt::ISODate);

// The id goes into the JSON unescaped, so it must hold no quotes or backslashes. Coordinates
// follow GeoJSON order, longitude first: 55.14 and 25.08 become [55.140000,25.080000].
std::string feature(const std::string& id, double lng, double lat, const std::string& status = "approved_building_point") {
    return R"({"properties":{"canonicalBuildingId":")" + id + R"(","nameEn":"Tower )" + id +
           R"(","areaName":"Dubai Marina","locationStatus":")" + status +
           R"(","validationStatus":"verified","financialReviewPending":false,"salePriceReviewPending":false,
              "grossYieldPct":6.5},"geometry":{"type":"Point","coordinates":[)" + std::to_string(lng) + "," +
           std::to_string(lat) + "]}}";
}

// The profile count is a separate argument and is not derived from the features, so a test can
// claim a cohort size that the list does not match.
std::string snapshot(const std::string& cohort, int profiles, const std::vector<std::string>& features) {
    std::string list;
    for (const auto& f : features) {
        // The comma is added from the second feature on, which keeps an empty list valid as [].
        list += (list.empty() ? "" : ",") + f;
    }
    return R"({"snapshotVersion":"v1","generatedAt":"2026-12-10T06:00:00Z","cohort":{"sha256":")" + cohort +
           R"(","cohortProfiles":)" + std::to_string(profiles) + R"(},"buildings":{"features":[)" + list + "]}}";
}

// An empty next cursor marks the last page; any other value is what the client should send back as
// "after". An empty cohort is written as an empty string, and the field stays in place.
std::string page(const std::string& cohort, const std::vector<std::string>& ids, const std::string& next) {
    std::string items;
    for (const auto& id : ids) {
        // The std::string wrapper is needed because the conditional and the raw literal are both
        // plain character arrays, which cannot be added to each other.
        items += std::string(items.empty() ? "" : ",") + R"({"id":")" + id + R"(","name":"Tower )" + id +
                 R"(","locationStatus":"approved_building_point"})";
    }
    return R"({"items":[)" + items + R"(],"nextCursor":")" + next + R"(","meta":{"cohort":")" + cohort + "\"}}";
}

// The fake's handler captures this, so a rig must stay where it was built. Member order matters as
// well: each member uses ones declared above it, and destruction runs the other way round.
struct SourceRig {
    // The locations are saved in the background: let the save end before the folder goes.
    ~SourceRig() { intel_test::waitUntil([this] { return !cache->saving(); }); }

    // Comes before the override that is built on it, so the clock is still alive when the override
    // ends.
    ManualClock clock{kSourceStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    std::shared_ptr<IntelligenceV3ReadCache> cache = std::make_shared<IntelligenceV3ReadCache>(folder.path());
    std::function<IntelligenceFakeHttp::Reply(const MapsV3HttpRequest&)> route;
    // The route is looked up at each request, not copied, so a test can swap it between two reads.
    // It must be set before the first request, because calling an empty std::function throws.
    std::shared_ptr<IntelligenceFakeHttp> http =
        std::make_shared<IntelligenceFakeHttp>([this](const MapsV3HttpRequest& request) { return route(request); });
    // Built on the same fake, so its requests reach the same route as those of the source.
    std::shared_ptr<MapsV3Api> maps = std::make_shared<MapsV3Api>(http, "https://maps.example/api/maps/v2",
                                                                  [] { return QStringLiteral("https://api.example"); });
    CurrentIntelligenceV3Source source{http, QString::fromLatin1(kBase), cache, maps};

    std::vector<IntelligenceV3Batch> batches;
    // Clears the batches first, so indices and sizes in a test refer to the latest run alone. The
    // sink keeps a copy of every batch.
    std::shared_ptr<intel_test::Running<void>> run(IntelligenceV3Layer layer, bool mapOnly = false, bool refresh = false) {
        batches.clear();
        V3BatchSink sink = [this](const IntelligenceV3Batch& batch) {
            batches.push_back(batch);
            return true;
        };
        auto running = start(mapOnly ? source.mapCatalog(layer, MapsV3CancelToken::create(), refresh, sink)
                                     : source.catalog(layer, MapsV3CancelToken::create(), refresh, sink));
        // The read has to end before the return, so the caller can look at the batches and the
        // error at once.
        settle(running);
        return running;
    }
};

// Three snapshot features of which two are located; a directory of three rows on two pages.
IntelligenceFakeHttp::Reply buildingService(const MapsV3HttpRequest& request, const std::string& cohort = "c1") {
    const QString path = request.url.path();
    const QUrlQuery query(request.url);
    if (path == "/api/intelligence/snapshot") {
        // Only b1 ends up located: b2 sits at 0,0 and b3 is pending. The profile count of 3 equals
        // the three directory rows below, so the coverage check passes.
        return IntelligenceFakeHttp::json(
            200, snapshot(cohort, 3, {feature("b1", 55.14, 25.08), feature("b2", 0, 0), feature("b3", 55.15, 25.09, "pending")}));
    }
    if (path == "/api/intelligence/v2/buildings") {
        // The first page is the request without "after". The cursor's value is not checked here;
        // the tests look at the recorded request for that.
        if (!query.hasQueryItem("after")) {
            return IntelligenceFakeHttp::json(200, page(cohort, {"b1", "b2"}, "n1"));
        }
        return IntelligenceFakeHttp::json(200, page(cohort, {"b3"}, ""));
    }
    // An unplanned address gets a 404, so no test passes on data it did not script.
    return IntelligenceFakeHttp::json(404, "{}");
}

TEST(IntelligenceV3Catalog, BuildingsComeFromStoredLocationsThenTheSnapshotThenThePages) {
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest& request) { return buildingService(request); };
    auto first = rig.run(IntelligenceV3Layer::buildings);
    EXPECT_EQ(describe(first->error), "none");
    ASSERT_EQ(rig.batches.size(), 3U) << "no stored snapshot yet: snapshot and two pages";
    EXPECT_EQ(rig.batches[0].items->size(), 1U) << "0,0 and a pending status are not located";
    // The total is the size of the whole cohort, 3, although this batch carries just one located
    // item.
    EXPECT_EQ(rig.batches[0].total, 3);
    EXPECT_EQ(rig.batches[0].sourceLabel, "ZELTO Intelligence · approved cohort");
    EXPECT_TRUE(rig.batches.back().complete);
    // Rows merge by building: b1 arrives in the snapshot and again on page one, yet b1, b2 and b3
    // give three items, not four.
    EXPECT_EQ(rig.batches.back().items->size(), 3U);
    EXPECT_TRUE(rig.batches[0].items->front()->record().at("mapYieldAvailable").as_bool());
    // The last request of the run is the second page, so it must carry the cursor from page one
    // and the cohort from the snapshot.
    const QUrlQuery secondPage(rig.http->seen.back().url);
    EXPECT_EQ(secondPage.queryItemValue("after"), "n1");
    EXPECT_EQ(secondPage.queryItemValue("cohort"), "c1");
    EXPECT_EQ(secondPage.queryItemValue("limit"), "100");

    // The next run of the program: the stored locations come first, the complete directory is replayed.
    intel_test::waitUntil([&] { return QFile::exists(rig.cache->locationsFile()); });
    // A new cache object over the same folder shares no memory with the first. What it knows must
    // come from the file, which is why the test waits for that file beforehand.
    CurrentIntelligenceV3Source nextRun(rig.http, QString::fromLatin1(kBase),
                                        std::make_shared<IntelligenceV3ReadCache>(rig.folder.path()), rig.maps);
    std::vector<IntelligenceV3Batch> later;
    // Held for the wait further down: the rig's destructor waits for its own cache only, while
    // this one saves into the same folder.
    const std::shared_ptr<IntelligenceV3ReadCache> nextCache = nextRun.cache();
    auto second = start(nextRun.catalog(IntelligenceV3Layer::buildings, MapsV3CancelToken::create(), false,
                                        [&later](const IntelligenceV3Batch& b) {
                                            later.push_back(b);
                                            return true;
                                        }));
    settle(second);
    // Stops the test before the indexing below if no stored batch was followed by another.
    ASSERT_GE(later.size(), 2U);
    EXPECT_TRUE(later[0].fromCache);
    EXPECT_EQ(later[0].sourceLabel, "Last loaded approved locations");
    EXPECT_EQ(later[0].items->size(), 1U);
    intel_test::waitUntil([&] { return !nextCache->saving(); });

    // A second stream in the same run replays the complete progress in one batch.
    const int pages = rig.http->count("/v2/buildings");
    rig.run(IntelligenceV3Layer::buildings);
    // Compared with the count taken just before the run, so requests made by the earlier runs do
    // not matter.
    EXPECT_EQ(rig.http->count("/v2/buildings"), pages);
    EXPECT_TRUE(rig.batches.back().complete && rig.batches.back().fromCache);
    EXPECT_EQ(rig.batches.back().items->size(), 3U);
}

// The same kind of failure has two outcomes: with stored locations the listener gets them and then
// an error, without any the read fails with another text and there is nothing to show.
TEST(IntelligenceV3Catalog, MapOnlyStopsAfterTheLocationsAndFailsWithoutThem) {
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest& request) { return buildingService(request); };
    auto ok = rig.run(IntelligenceV3Layer::buildings, true);
    EXPECT_EQ(describe(ok->error), "none");
    EXPECT_EQ(rig.batches.size(), 1U);
    EXPECT_EQ(rig.http->count("/v2/buildings"), 0);
    // The failing run below needs these locations as its stored batch, so it must not start before
    // they are in the cache.
    intel_test::waitUntil([&] { return rig.cache->locations != nullptr; });

    // Moves past a minute so that the next run meets the 503 and does not rest on the answer just
    // read.
    rig.clock.advance(61s);
    rig.route = [](const MapsV3HttpRequest&) { return IntelligenceFakeHttp::json(503, "{}"); };
    auto warned = rig.run(IntelligenceV3Layer::buildings, true);
    EXPECT_EQ(describe(warned->error), "Approved locations are temporarily unavailable");
    EXPECT_EQ(rig.batches.size(), 1U) << "the stored batch stays with the listener";

    SourceRig empty;
    // Dropped means that no HTTP answer arrives at all, unlike the 503 above. This rig has its own
    // empty folder, so no stored locations can step in.
    empty.route = [](const MapsV3HttpRequest&) { return IntelligenceFakeHttp::Dropped{}; };
    EXPECT_EQ(describe(empty.run(IntelligenceV3Layer::buildings, true)->error), "Mapped locations could not load");
}

// Unlike the map-only read, the full catalogue survives a lost snapshot: the directory pages still
// load, the error stays "none", and the fault shows as a warning on the batch.
TEST(IntelligenceV3Catalog, AnOversizedSnapshotFailsLikeADeadService) {
    SourceRig rig;
    // The return type is spelled out because the branches yield different types, which a lambda
    // cannot deduce.
    rig.route = [](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
        if (request.url.path() == "/api/intelligence/snapshot") {
            EXPECT_EQ(request.maxBytes, 32LL * 1024 * 1024);
            // One mebibyte above the 32 the client allows. The status is 200, so size is what
            // separates this from a normal answer.
            return MapsV3HttpAnswer{200, QByteArray(33 * 1024 * 1024, ' ')};
        }
        return buildingService(request);
    };
    auto running = rig.run(IntelligenceV3Layer::buildings);
    EXPECT_EQ(describe(running->error), "none");
    ASSERT_FALSE(rig.batches.empty());
    EXPECT_EQ(rig.batches.back().locationWarning, "Approved locations are temporarily unavailable");
    EXPECT_TRUE(rig.batches.back().complete);
}

// The snapshot pins c1. A page naming c2 fails, and so does a page with an empty cohort: a missing
// value counts as a mismatch and is not waved through.
TEST(IntelligenceV3Catalog, PagesOfAnotherCohortOrWithoutOneFail) {
    for (const std::string pageCohort : {"c2", ""}) {
        SourceRig rig;
        rig.route = [pageCohort](const MapsV3HttpRequest& request) {
            if (request.url.path() == "/api/intelligence/v2/buildings") {
                return IntelligenceFakeHttp::json(200, page(pageCohort, {"b1"}, ""));
            }
            return buildingService(request);
        };
        EXPECT_EQ(describe(rig.run(IntelligenceV3Layer::buildings)->error), "cohort changed") << pageCohort;
    }
}

// The snapshot stays valid, with cohort c1 and three profiles, while each case replaces the
// directory page. The fault therefore has to be found in the page.
TEST(IntelligenceV3Catalog, DirectoryFailuresNameTheirFault) {
    struct Case {
        const char* name;
        std::function<std::string(const QUrlQuery&)> pageFor;
        const char* failure;
    };
    // One row more than the limit of 100 the client asks for. Cohort and cursor are fine, and the
    // row count is refused before the coverage is compared.
    const std::string hundredAndOne = [] {
        std::vector<std::string> ids;
        for (int i = 0; i < 101; ++i) {
            ids.push_back("x" + std::to_string(i));
        }
        return page("c1", ids, "");
    }();
    // For the repeated cursor, page one returns "same", the client sends it back and gets "same"
    // again, which would otherwise loop forever. For coverage, one row and no further cursor stand
    // against three profiles.
    const std::vector<Case> cases = {
        {"repeated cursor", [](const QUrlQuery&) { return page("c1", {"b1"}, "same"); }, "Repeated catalogue cursor"},
        {"coverage", [](const QUrlQuery&) { return page("c1", {"b1"}, ""); },
         "Catalogue coverage differs from the pinned snapshot"},
        {"over 100 rows", [&](const QUrlQuery&) { return hundredAndOne; }, "Invalid Intelligence response"},
        {"not an object", [](const QUrlQuery&) { return std::string("[1]"); }, "Invalid Intelligence response"},
    };
    // A new rig for each case keeps progress and cached answers of one case out of the next.
    for (const Case& c : cases) {
        SourceRig rig;
        rig.route = [&c](const MapsV3HttpRequest& request) {
            if (request.url.path() == "/api/intelligence/v2/buildings") {
                return IntelligenceFakeHttp::json(200, c.pageFor(QUrlQuery(request.url)));
            }
            return buildingService(request);
        };
        EXPECT_EQ(describe(rig.run(IntelligenceV3Layer::buildings)->error), c.failure) << c.name;
    }
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest& request) { return buildingService(request); };
    // The service is healthy here, so the refusal comes from the layer itself.
    EXPECT_EQ(describe(rig.run(IntelligenceV3Layer::transactions)->error), "The approved feed provides buildings and areas");
}

// Without a snapshot nobody announces a size, so the total stays unset on the first batch and is
// counted once the cursor runs out: 2 + 1 = 3.
TEST(IntelligenceV3Catalog, AreasReadOnlyTheDirectoryAndCountAtTheEnd) {
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest& request) {
        if (request.url.path() == "/api/intelligence/v2/areas") {
            return IntelligenceFakeHttp::json(
                200, QUrlQuery(request.url).hasQueryItem("after") ? page("c1", {"a3"}, "") : page("c1", {"a1", "a2"}, "n"));
        }
        return IntelligenceFakeHttp::json(404, "{}");
    };
    rig.run(IntelligenceV3Layer::areas);
    EXPECT_EQ(rig.http->count("/snapshot"), 0);
    ASSERT_EQ(rig.batches.size(), 2U);
    EXPECT_FALSE(rig.batches[0].total);
    EXPECT_EQ(rig.batches[1].total, 3);
}

// ---- Directory search ----------------------------------------------------------------------------------

std::string directoryPage(const std::string& cohort, int rows, int total, int offset = 0) {
    std::string records;
    for (int i = 0; i < rows; ++i) {
        // Ids continue from the offset, so rows of different pages stay distinct: offset 100 with
        // 50 rows gives d100 to d149.
        records += std::string(records.empty() ? "" : ",") + R"({"id":"d)" + std::to_string(offset + i) + R"(","name":"Marina"})";
    }
    return R"({"cohortSha256":")" + cohort + R"(","total":)" + std::to_string(total) + R"(,"records":[)" + records + "]}";
}

// A page holds 50 rows. With 49 the search ends after one request, even though the total claims
// 1000. With 50 and a total of 120 it goes on through 50 and 100 and stops at 150, the first count
// that covers 120.
TEST(IntelligenceV3Directory, StopsOnAShortPageOrWhenTheTotalIsCovered) {
    const auto pagesRead = [](int firstRows, int total) {
        SourceRig rig;
        rig.route = [firstRows, total](const MapsV3HttpRequest& request) {
            // Pages are numbered from zero. Later pages are always full, so in the second case
            // only the total can end the search.
            const int pageNo = QUrlQuery(request.url).queryItemValue("page").toInt();
            return IntelligenceFakeHttp::json(200, directoryPage("c1", pageNo == 0 ? firstRows : 50, total, pageNo * 50));
        };
        int emissions = 0;
        std::size_t found = 0;
        settle(start(rig.source.directory("marina", {}, [&](const IntelligenceV3Entities& list) {
            ++emissions;
            // Overwritten at each call. The list grows from page to page, so the last one holds
            // all 150 rows and not just the final 50.
            found = list.size();
            return true;
        })));
        return std::pair{rig.http->count("/directory"), found};
    };
    EXPECT_EQ(pagesRead(49, 1000), std::pair(1, std::size_t{49}));
    EXPECT_EQ(pagesRead(50, 120), std::pair(3, std::size_t{150}));
}

// No snapshot is involved: page zero sets the cohort. Its 50 rows out of 500 force a second
// request, and that one answers with c2.
TEST(IntelligenceV3Directory, PinsTheFirstCohortAndFailsOnAnother) {
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest& request) {
        const int pageNo = QUrlQuery(request.url).queryItemValue("page").toInt();
        return IntelligenceFakeHttp::json(200, directoryPage(pageNo == 0 ? "c1" : "c2", 50, 500, pageNo * 50));
    };
    auto running = start(rig.source.directory("x", {}, [](const IntelligenceV3Entities&) { return true; }));
    settle(running);
    EXPECT_EQ(describe(running->error), "cohort changed");
}

// ---- One entity ------------------------------------------------------------------------------------------

IntelligenceV3EntityPtr building(const char* json) {
    // The text must be a JSON object, since as_object does not accept other kinds.
    return makeV3Entity(json_read::parse(json).as_object(), IntelligenceV3Layer::buildings);
}

// Sales of a building are paged and start with page=0, while an area's address has no page
// parameter. An error status is not thrown: the caller gets a value with status 404 and no
// metrics.
TEST(IntelligenceV3EntitySource, CategoryReadsPageBuildingsAndReportErrorStatuses) {
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest& request) {
        if (request.url.path().endsWith("/metrics")) {
            return IntelligenceFakeHttp::json(404, R"({"error":"gone"})");
        }
        return IntelligenceFakeHttp::json(200, R"({"status":"withheld"})");
    };
    const auto tower = building(R"({"id":"b1"})");
    const auto area = makeV3Entity(boost::json::object{{"id", "a1"}}, IntelligenceV3Layer::areas);
    auto sales = start(rig.source.category(tower, IntelligenceV3Category::sales, {}));
    settle(sales);
    EXPECT_EQ(rig.http->seen.back().url.toString(), "https://intel.example/api/intelligence/v2/buildings/b1/sales?page=0");
    settle(start(rig.source.category(area, IntelligenceV3Category::sales, {})));
    EXPECT_EQ(rig.http->seen.back().url.toString(), "https://intel.example/api/intelligence/v2/areas/a1/sales");
    auto metrics = start(rig.source.category(tower, IntelligenceV3Category::metrics, {}));
    settle(metrics);
    ASSERT_TRUE(metrics->value);
    EXPECT_EQ(metrics->value->httpStatus(), 404);
    EXPECT_TRUE(metrics->value->metrics().empty());
}

TEST(IntelligenceV3EntitySource, DetailTakesTheApprovedLocationFromTheRecordOrAsksForIt) {
    SourceRig rig;
    // Captured by reference in the route, so flipping it later changes the answers without
    // replacing the route.
    bool locationFails = false;
    rig.route = [&](const MapsV3HttpRequest& request) {
        const QString path = request.url.path();
        if (path.startsWith("/api/intelligence/buildings/")) {
            return locationFails ? IntelligenceFakeHttp::json(503, "{}")
                                 : IntelligenceFakeHttp::json(200, R"({"canonicalBuildingId":"b2","geometry":{}})");
        }
        // Echoes the requested id as the identity, because a detail whose identity differs from
        // the entity is rejected.
        const std::string id = path.section('/', -1).toStdString();
        return IntelligenceFakeHttp::json(200, R"({"identity":{"id":")" + id + R"(","name":"T"},"metrics":null})");
    };
    const auto located = building(R"({"id":"b1","locationStatus":"approved_building_point","lat":25.1,"lng":55.1})");
    auto first = start(rig.source.detail(located, {}, false));
    settle(first);
    EXPECT_TRUE(first->value->data->contains("approvedLocation"));
    // The detail and location addresses both contain /buildings/b1, so a count of one shows that
    // the location came from the record's own lat and lng.
    EXPECT_EQ(rig.http->count("/buildings/b1"), 1);
    settle(start(rig.source.detail(located, {}, false)));
    EXPECT_EQ(rig.http->count("/buildings/b1"), 1) << "reused within 60 s";

    // This record has neither status nor coordinates, so the location has to be requested from the
    // service.
    auto asked = start(rig.source.detail(building(R"({"id":"b2"})"), {}, false));
    settle(asked);
    EXPECT_TRUE(asked->value->data->contains("approvedLocation"));
    locationFails = true;
    // A new id, so nothing kept from b2 can answer. The failed location does not fail the detail,
    // which comes back with a flag in its data.
    auto unavailable = start(rig.source.detail(building(R"({"id":"b3"})"), {}, false));
    settle(unavailable);
    EXPECT_EQ(unavailable->value->data->at("locationUnavailable"), true);

    rig.route = [](const MapsV3HttpRequest&) { return IntelligenceFakeHttp::json(200, R"({"identity":{"id":"other"}})"); };
    auto mismatch = start(rig.source.detail(building(R"({"id":"b4"})"), {}, false));
    settle(mismatch);
    EXPECT_EQ(describe(mismatch->error), "Identity mismatch");
}

// Trimming depends on the kind of record. The cache starts full at 160, the project makes 161 and
// nothing goes; the building makes 162 and the cache drops back to 160, losing old-0 among the two
// removed.
TEST(IntelligenceV3EntitySource, AProjectDetailIsKeptWithoutPushingOutOlderRecords) {
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest& request) {
        const std::string id = request.url.path().section('/', -1).toStdString();
        // A project answers with its id at the top level, other records carry it under "identity".
        if (request.url.path().contains("/modules/projects/")) {
            return IntelligenceFakeHttp::json(200, R"({"id":")" + id + R"(","name":"Marina Vista"})");
        }
        return IntelligenceFakeHttp::json(200, R"({"identity":{"id":")" + id + R"("},"metrics":null})");
    };
    // Fills the cache exactly to its limit, so the next record is already one too many. The key
    // old-0 is the first one in and serves as the marker for eviction.
    for (int i = 0; i < static_cast<int>(IntelligenceV3ReadCache::kMaxEvidence); ++i) {
        rig.cache->putEvidence(QStringLiteral("building:old-%1").arg(i), std::make_shared<const boost::json::object>(), false);
    }
    const auto project = makeV3Entity(boost::json::object{{"id", "p1"}}, IntelligenceV3Layer::projects);
    auto read = start(rig.source.detail(project, {}, false));
    settle(read);
    ASSERT_TRUE(read->value) << describe(read->error);
    EXPECT_EQ(rig.cache->evidence.size(), IntelligenceV3ReadCache::kMaxEvidence + 1) << "a project's record trims nothing";
    EXPECT_NE(rig.cache->evidence.find(QStringLiteral("building:old-0")), nullptr);
    settle(start(rig.source.detail(building(R"({"id":"b9"})"), {}, false)));
    EXPECT_EQ(rig.cache->evidence.size(), IntelligenceV3ReadCache::kMaxEvidence) << "a building's record trims to 160";
    EXPECT_EQ(rig.cache->evidence.find(QStringLiteral("building:old-0")), nullptr);
}

// Two ways to have no research: a building whose 404 is read as "not published" and not as an
// error, and an area, for which the service is not even asked.
TEST(IntelligenceV3EntitySource, ResearchIsNoneWhenUnpublishedOrNotABuilding) {
    SourceRig rig;
    rig.route = [](const MapsV3HttpRequest&) { return IntelligenceFakeHttp::json(404, "{}"); };
    auto none = start(rig.source.research(building(R"({"id":"b1"})"), {}, false));
    settle(none);
    EXPECT_EQ(describe(none->error), "none");
    // Two levels: the outer value says the read finished, the inner one whether there is any
    // research.
    EXPECT_FALSE(*none->value);
    const int asked = static_cast<int>(rig.http->seen.size());
    auto area = start(rig.source.research(makeV3Entity(boost::json::object{{"id", "a"}}, IntelligenceV3Layer::areas), {}, false));
    settle(area);
    EXPECT_EQ(static_cast<int>(rig.http->seen.size()), asked);
}

}  // namespace

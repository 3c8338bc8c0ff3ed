// The second-generation intelligence map's data against the real zelto_demo_backend: the app's own
// repository and catalogue source read the "/api/v1/" stand-in, whose contracts they check, with name-only
// buildings placed at their areas' centres, transactions stopping at the 50-page notice, and the foreign
// payload scenario refused; the project map's clients (with the resource API key) keep their answers.
#include "demo_backend_process.h"
#include "networks/intelligence/intelligence_v2_source.h"
#include "utils/json_read.h"
#include "support/cache_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Shared by the loading coroutine and the loop that waits for it. `done` is set last, so once it
// is true the batches and the error are final.
struct V2DemoRun {
    std::vector<IntelligenceV2Batch> batches;
    std::string error;
    bool done = false;
};

// The pointers are taken by value so that the coroutine holds its own shares: the source and the
// run stay alive even if the caller stops waiting.
QCoro::Task<void> v2DemoCatalog(std::shared_ptr<CurrentIntelligenceV2Source> source,
                                IntelligenceV2Layer layer, std::shared_ptr<V2DemoRun> run) {
    V2BatchSink sink = [run](const IntelligenceV2Batch& batch) {
        run->batches.push_back(batch);
        return true;
    };
    // The caller does not await this task, so an exception that left it would not reach the test.
    // It is kept as text in the run instead.
    try {
        QCoro::Task<void> reading =
            source->catalog(layer, MapsV3CancelToken::create(), false, std::move(sink));
        co_await std::move(reading);
    } catch (const std::exception& failure) {
        run->error = failure.what();
    }
    // Reached after success and after a caught failure alike, so a load that fails ends the wait
    // at once.
    run->done = true;
}

// Starts the load and pumps the event loop until it ends, for about 120 s at most, then returns
// the run as it stands.
std::shared_ptr<V2DemoRun> v2DemoLoad(const std::shared_ptr<CurrentIntelligenceV2Source>& source,
                                      IntelligenceV2Layer layer) {
    auto run = std::make_shared<V2DemoRun>();
    // A QCoro task starts when it is called and runs to its first suspension, so it needs no await
    // here; the loop below carries it on.
    v2DemoCatalog(source, layer, run);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!run->done && elapsed.elapsed() < 120'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return run;
}

// Builds the app's repository over the demo service, with its disk cache in the caller's folder.
// The token is given both in the config and through a callback, which holds its own copy because
// it outlives this call.
std::shared_ptr<CurrentIntelligenceV2Source> v2DemoSource(
    const demo_backend_tests::DemoBackendProcess& backend, const QString& token,
    const CacheFolder& folder) {
    IntelligenceMapConfig config;
    config.baseUrl = backend.baseUrl() + QStringLiteral("/api/v1");
    config.cacheScope = QStringLiteral("intelligence-v2:1");
    config.token = token;
    auto cache = IntelligenceDiskCache::forFile(folder.file());
    return std::make_shared<CurrentIntelligenceV2Source>(std::make_shared<IntelligenceMapRepository>(
        config, MapsV3Http::network(), cache, [token] { return token; }));
}

}  // namespace

// One source serves all the layers in turn. Buildings are loaded first, and the source's index
// must exist after that.
TEST(DemoIntelligenceV2, CataloguesPassTheirContractsAndNameOnlyBuildingsSitAtAreaCentres) {
    demo_backend_tests::DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
    ASSERT_FALSE(token.isEmpty());
    CacheFolder folder;
    auto source = v2DemoSource(backend, token, folder);

    auto buildings = v2DemoLoad(source, IntelligenceV2Layer::buildings);
    ASSERT_TRUE(buildings->error.empty()) << buildings->error;
    ASSERT_FALSE(buildings->batches.empty());
    // The first batch is still marked as locating: buildings are delivered before their places are
    // settled, so kinds are counted on the last batch only.
    EXPECT_TRUE(buildings->batches.front().locating);
    const IntelligenceV2Batch& last = buildings->batches.back();
    EXPECT_TRUE(last.complete);
    EXPECT_EQ(last.items->size(), 9'000U);
    EXPECT_EQ(last.total, 9'000);
    // Indexing the map creates a missing kind with 0, so a kind that never occurs fails its check
    // below instead of throwing.
    std::map<IntelligenceV2LocationKind, int> kinds;
    for (const IntelligenceV2EntityPtr& entity : *last.items) {
        ++kinds[entity->locationKind()];
    }
    // Limits rather than exact counts: of 9,000 buildings more than 500 have a place from the
    // service itself, more than 1,000 take a project's, and more sit at area centres than have
    // their own.
    EXPECT_GT(kinds[IntelligenceV2LocationKind::area], kinds[IntelligenceV2LocationKind::api]);
    EXPECT_GT(kinds[IntelligenceV2LocationKind::project], 1'000);
    EXPECT_GT(kinds[IntelligenceV2LocationKind::api], 500);
    EXPECT_FALSE(last.locationNotice) << "the areas and 6,000 launch projects were read whole";
    ASSERT_NE(source->index(), nullptr);

    auto transactions = v2DemoLoad(source, IntelligenceV2Layer::transactions);
    ASSERT_TRUE(transactions->error.empty()) << transactions->error;
    // Stopping at the page limit is not an error: `error` stays empty, 50 pages of 200 give 10,000
    // rows, and the notice comes in the last batch's `failure`.
    EXPECT_EQ(transactions->batches.back().items->size(), 10'000U);
    EXPECT_EQ(transactions->batches.back().failure, QString::fromLatin1(v2_source_texts::kSomeRecords));

    // Both layers must end complete with the same 226 rows.
    for (const IntelligenceV2Layer layer : {IntelligenceV2Layer::areas, IntelligenceV2Layer::market}) {
        auto run = v2DemoLoad(source, layer);
        ASSERT_TRUE(run->error.empty()) << run->error;
        EXPECT_EQ(run->batches.back().items->size(), 226U);
        EXPECT_TRUE(run->batches.back().complete);
    }
    auto projects = v2DemoLoad(source, IntelligenceV2Layer::projects);
    ASSERT_TRUE(projects->error.empty()) << projects->error;
    EXPECT_GE(projects->batches.back().items->size(), 5'900U);

    // The project map's own client still gets its catalogue list (10 a page) with the resource API key.
    const auto classic =
        backend.call("GET", QStringLiteral("/api/v1/launch-intelligence?limit=200"), {}, QString(),
                     QByteArrayLiteral("application/json"), {{"X-API-Key", "key"}});
    ASSERT_EQ(classic.status, 200);
    // 200 rows were asked for, yet at most 10 may come back: the page size is the service's, not
    // the caller's.
    EXPECT_LE(json_read::parse(classic.body).as_object().at("items").as_array().size(), 10U);
}

TEST(DemoIntelligenceV2, DetailsAndDossiersNameTheirBuilding) {
    demo_backend_tests::DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
    const auto detail = backend.call(
        "GET",
        QStringLiteral("/api/v1/market-intelligence/building-detail?name=Dubai%20Marina%20Residence%201"), {},
        token);
    ASSERT_EQ(detail.status, 200) << detail.body.toStdString();
    // A copy, not a reference: the parsed document is a temporary that is gone at the end of this
    // statement.
    const boost::json::object data = json_read::parse(detail.body).as_object().at("data").as_object();
    EXPECT_EQ(data.at("building").as_object().at("buildingName").as_string(), "Dubai Marina Residence 1");
    // Counts the sales that belong to some other building. The demo answer includes exactly one,
    // so a reader cannot assume that each row is for the building asked for.
    int neighbours = 0;
    for (const boost::json::value& row : data.at("transactions").as_array()) {
        neighbours += row.as_object().at("buildingName").as_string() != "Dubai Marina Residence 1" ? 1 : 0;
    }
    EXPECT_EQ(neighbours, 1);
    EXPECT_FALSE(data.at("priceHistory").as_array().empty());
    EXPECT_FALSE(data.at("rentalHistory").as_array().empty());
    EXPECT_EQ(
        backend.call("GET", QStringLiteral("/api/v1/fia/area-dossier?area=Business%20Bay"), {}, token).status,
        200);
    // The same request without a token must be refused, which shows that the 200 above depends on
    // signing in.
    EXPECT_EQ(backend.call("GET", QStringLiteral("/api/v1/fia/area-dossier?area=Business%20Bay")).status,
              401);
}

TEST(DemoIntelligenceV2, TheForeignScenarioIsRefusedByTheContractCheck) {
    demo_backend_tests::DemoBackendProcess backend(
        {QStringLiteral("--scenario"), QStringLiteral("intelligence-v2-foreign")});
    ASSERT_TRUE(backend.started());
    const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
    CacheFolder folder;
    auto run = v2DemoLoad(v2DemoSource(backend, token, folder), IntelligenceV2Layer::market);
    // The refusal reaches the test as the load's exception text and names the layer that was asked
    // for.
    EXPECT_EQ(run->error, "The server returned an unrelated payload for market.");
}

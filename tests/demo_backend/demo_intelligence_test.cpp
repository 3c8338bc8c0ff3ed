// The market-intelligence client against the real zelto_demo_backend: the building catalogue from the
// stored locations, the snapshot and 240 pages; a replay from the shared cache; one reload after the
// cohort changes; the directory search; a building's detail, categories and research; the module tools;
// the dead-service scenario.
#include "demo_backend_process.h"
#include "models/intelligence/intelligence_v3_area_activity.h"
#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_module_rules.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "utils/json_read.h"
#include "networks/intelligence/intelligence_v3_source.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using demo_backend_tests::DemoBackendProcess;

namespace {

// Runs the event loop until the task is done, for at most `limitMs` (a whole catalogue on a loaded
// two-core machine takes most of a minute).
template <class T>
bool runUntilDone(const std::shared_ptr<intel_test::Running<T>>& running, qint64 limitMs) {
    // Replies and coroutine steps arrive through this thread's event loop, so the task moves on
    // only while the loop is pumped here. The limit is checked between rounds, so the return can
    // come slightly after it. The result is the flag itself, so a task that ends in the last round
    // still counts as done.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!running->done && elapsed.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return running->done;
}

// A failed ASSERT leaves only this helper, not the test that called it. A test must therefore
// assert on the task's value itself before it dereferences it.
template <class T>
void finish(const std::shared_ptr<intel_test::Running<T>>& running) {
    ASSERT_TRUE(runUntilDone(running, 120'000)) << "still running after 120 s";
}

// One live client with its cache. Two rigs on the same folder share only what was written to disk,
// as after a restart; a rig given another's cache also shares what that cache holds in memory, and
// its folder argument is then not used.
struct IntelRig {
    explicit IntelRig(const DemoBackendProcess& backend, const QString& folder,
                      std::shared_ptr<IntelligenceV3ReadCache> shared = {})
        : cache(shared ? std::move(shared) : std::make_shared<IntelligenceV3ReadCache>(folder)),
          source(MapsV3Http::network(), backend.baseUrl(), cache,
                 std::make_shared<MapsV3Api>(MapsV3Http::network(), backend.baseUrl() + "/api/maps/v2",
                                             [url = backend.baseUrl()] { return url + "/api/zelto/maps/v3"; })) {}

    // The body runs before the members are destroyed, so the cache is still there to be asked.
    // Tests declare the temporary folder before the rig, so a pending save ends while its folder
    // exists.
    ~IntelRig() { intel_test::waitUntil([this] { return !cache->saving(); }); }

    // Must stay declared before the source: members are built in declaration order, and the source
    // is given this member because the constructor's `shared` has already been moved from.
    std::shared_ptr<IntelligenceV3ReadCache> cache;
    CurrentIntelligenceV3Source source;

    // Loads one layer and returns its batches in the order they were delivered. Without `error` a
    // failed load fails the test; with it the exception is handed back for the caller to judge. A
    // load that is given up on returns an empty list and leaves `error` untouched.
    std::vector<IntelligenceV3Batch> catalog(IntelligenceV3Layer layer, std::exception_ptr* error = nullptr) {
        // The batches outlive this call: a load that is given up on still delivers until its cancel lands.
        auto batches = std::make_shared<std::vector<IntelligenceV3Batch>>();
        const auto cancel = MapsV3CancelToken::create();
        auto running = intel_test::start(source.catalog(layer, cancel, false, [batches](const IntelligenceV3Batch& batch) {
            batches->push_back(batch);
            return true;
        }));
        if (!runUntilDone(running, 120'000)) {
            // Stopped before the rig (its source and cache) goes, so nothing runs on after the test.
            cancel->cancel(QStringLiteral("the test gave up"));
            // The cancel only asks the load to stop, so the loop is pumped again until the task
            // has really ended.
            EXPECT_TRUE(runUntilDone(running, 10'000)) << "the load did not stop when cancelled";
            ADD_FAILURE() << "the catalogue was still loading after 120 s";
            return {};
        }
        if (error != nullptr) {
            *error = running->error;
        } else {
            EXPECT_EQ(intel_test::describe(running->error), "none");
        }
        // The task has ended here, so the sink that shares this vector writes no more to it and
        // its contents can be moved out.
        return std::move(*batches);
    }
};

// Three loads of one catalogue: the first fills the disk, the second starts with a new cache on
// the same folder, the third reuses the second's cache. The 24,000 buildings come in 240 pages,
// 100 to a page.
TEST(DemoIntelligence, BuildingCatalogueStoredSnapshotPagesThenReplay) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    QTemporaryDir folder;
    {
        IntelRig first(backend, folder.path());
        const auto batches = first.catalog(IntelligenceV3Layer::buildings);
        ASSERT_EQ(batches.size(), 241U) << "the snapshot and 240 pages";
        // The file can appear after the load itself has ended, so it is waited for. The second rig
        // has a cache of its own and can learn the locations only from this file.
        ASSERT_TRUE(intel_test::waitUntil([&] { return QFile::exists(first.cache->locationsFile()); }))
            << "the locations were never stored";
    }
    IntelRig second(backend, folder.path());
    const auto batches = second.catalog(IntelligenceV3Layer::buildings);
    // One batch more than the first load: 1 stored + 1 snapshot + 240 pages = 242.
    ASSERT_EQ(batches.size(), 242U) << "stored, snapshot and 240 pages";
    EXPECT_TRUE(batches[0].fromCache);
    EXPECT_EQ(batches[0].items->size(), 24'000U);
    EXPECT_FALSE(batches[1].fromCache);
    EXPECT_EQ(batches[1].total, 24'000);
    // The last batch carries the whole catalogue, not just its last page, so totals are checked on
    // it alone.
    const IntelligenceV3Batch& last = batches.back();
    EXPECT_TRUE(last.complete);
    EXPECT_EQ(last.items->size(), 24'000U);
    // 24,000 / 40 = 600 buildings stay in the list without a location; they are not dropped.
    const auto unlocated = std::count_if(last.items->begin(), last.items->end(),
                                         [](const IntelligenceV3EntityPtr& e) { return !e->location(); });
    EXPECT_EQ(unlocated, 600) << "every 40th directory row has no approved point";

    // Passing the second rig's cache is what makes this a replay. Three batches at most, against
    // 242 before, show that the pages were not delivered one by one again.
    IntelRig replay(backend, folder.path(), second.cache);
    const auto again = replay.catalog(IntelligenceV3Layer::buildings);
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(again.back().complete && again.back().fromCache);
    EXPECT_EQ(again.back().items->size(), 24'000U);
    EXPECT_LE(again.size(), 3U);
}

// The snapshot the stand-in serves is read in one pass: every building on the map, under its own id.
TEST(DemoIntelligence, TheServedSnapshotIsReadInOnePass) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    const auto answer = backend.call("GET", QStringLiteral("/api/intelligence/snapshot"));
    ASSERT_EQ(answer.status, 200);
    // The view borrows the bytes of `answer`, which must stay alive and unchanged while it is
    // read.
    const std::string_view body(answer.body.constData(), static_cast<std::size_t>(answer.body.size()));
    const std::optional<v3_source::SnapshotRead> usual = v3_snapshot_reader::read(body);
    ASSERT_TRUE(usual.has_value());
    EXPECT_EQ(usual->entities.size(), 24'000U);
    EXPECT_EQ(static_cast<std::size_t>(usual->located->size()), usual->entities.size());
    // Checks 25 buildings spread over the list, at 0, 997, 1,994 and so on up to 23,928. Since 997
    // and 40 share no factor, the samples do not keep landing on the same place of a pattern that
    // repeats every 40 rows.
    for (std::size_t i = 0; i < usual->entities.size(); i += 997) {
        const IntelligenceV3Entity& building = *usual->entities[i];
        EXPECT_EQ(building.key(), QStringLiteral("buildings:") + building.serverId());
        EXPECT_FALSE(building.title().isEmpty());
        ASSERT_TRUE(building.location().has_value());
        EXPECT_EQ(v3Text(building.record(), {"canonicalBuildingId"}), building.serverId());
    }
}

// The source does not retry by itself here: the first load ends with an error, and the test starts
// the second one. Passing `error` keeps the expected failure from failing the test inside
// catalog().
TEST(DemoIntelligence, ACohortChangeReloadsOnce) {
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("intelligence-cohort-change")});
    ASSERT_TRUE(backend.started());
    QTemporaryDir folder;
    IntelRig rig(backend, folder.path());
    std::exception_ptr error;
    (void)rig.catalog(IntelligenceV3Layer::buildings, &error);
    // Either text passes, since the change can surface as the client's own cohort error or as the
    // service's 409 answer.
    EXPECT_TRUE(intel_test::describe(error) == "cohort changed" || intel_test::describe(error) == "transport 409")
        << intel_test::describe(error);
    // Called between the two loads, after the failed one has ended, so that the second can run
    // through to a complete batch.
    rig.source.clearCatalogProgress();
    const auto reloaded = rig.catalog(IntelligenceV3Layer::buildings);
    ASSERT_FALSE(reloaded.empty());
    EXPECT_TRUE(reloaded.back().complete);
    EXPECT_EQ(reloaded.back().items->size(), 24'000U);
}

// The steps depend on each other: the first building found is used for detail, categories and
// research, and the first two for the comparison.
TEST(DemoIntelligence, SearchDetailCategoriesResearchAndTools) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    QTemporaryDir folder;
    IntelRig rig(backend, folder.path());
    IntelligenceV3Entities found;
    // Each delivery replaces the list, so `found` ends as the latest one. It is captured by
    // reference and must outlive the search.
    auto search = intel_test::start(rig.source.directory("marina", {}, [&found](const IntelligenceV3Entities& list) {
        found = list;
        return true;
    }));
    finish(search);
    EXPECT_EQ(intel_test::describe(search->error), "none");
    // An ASSERT, because front(), found[0] and found[1] below need these rows.
    ASSERT_GE(found.size(), 100U);
    EXPECT_TRUE(found.front()->title().contains("Marina"));

    const IntelligenceV3EntityPtr tower = found.front();
    auto detail = intel_test::start(rig.source.detail(tower, {}, false));
    finish(detail);
    ASSERT_TRUE(detail->value) << intel_test::describe(detail->error);
    EXPECT_TRUE(detail->value->data->contains("approvedLocation"));
    // Each category is requested on its own. The demo service answers renewals too, but as a
    // publication that does not validate, so the expected result is true for the first three and
    // false for the last.
    for (const auto category : {IntelligenceV3Category::metrics, IntelligenceV3Category::sales,
                                IntelligenceV3Category::newRents, IntelligenceV3Category::renewals}) {
        auto publication = intel_test::start(rig.source.category(tower, category, {}));
        finish(publication);
        ASSERT_TRUE(publication->value) << intel_test::describe(publication->error);
        EXPECT_EQ(publication->value->validated(), category != IntelligenceV3Category::renewals)
            << v3CategorySegment(category).toStdString();
    }
    auto research = intel_test::start(rig.source.research(tower, {}, false));
    finish(research);
    EXPECT_EQ(intel_test::describe(research->error), "none");

    auto tools = intel_test::start(rig.source.modules().get("/tools", {}));
    finish(tools);
    ASSERT_TRUE(tools->value);
    EXPECT_EQ(tools->value->get()->at("items").as_array().size(), 6U);
    // Two buildings are sent, so two rows must come back.
    auto compare = intel_test::start(rig.source.modules().post("/compare", v3ModuleSelection({found[0], found[1]}), {}));
    finish(compare);
    EXPECT_EQ(intel_test::describe(compare->error), "none");
    // The map's rental yield badges read each row's source answer: "ok", and published figures under "data".
    ASSERT_TRUE(compare->value);
    const boost::json::array& rows = compare->value->get()->at("items").as_array();
    ASSERT_EQ(rows.size(), 2U);
    for (const boost::json::value& row : rows) {
        const boost::json::object& item = row.as_object();
        EXPECT_EQ(item.at("ok"), boost::json::value(true));
        const QString id = QString::fromUtf8(item.at("id").as_string().c_str());
        // Reads the row's metrics with the publication type, as a building's answer with status
        // 200 under the row's own id. A missing key makes at() throw, which fails the test.
        const IntelligenceV3Publication published(item.at("data").at("metrics").as_object(), QStringLiteral("building"), id, 200);
        EXPECT_TRUE(published.validated()) << id.toStdString();
        // The identity inside the data must be that of the row, so figures cannot be shown under
        // another building.
        EXPECT_EQ(item.at("data").at("identity").at("id"), item.at("id"));
    }
    // A price of 1,500,000 with 300,000 down leaves 1,200,000 to finance over 25 years. Only the
    // absence of an error is checked, not the calculated amounts.
    boost::json::object calculator{{"priceAED", 1'500'000}, {"downPaymentAED", 300'000}, {"annualRatePct", 4.25},
                                   {"years", 25},           {"purchaseCostsAED", 60'000}, {"financeFeesAED", 15'000}};
    auto cash = intel_test::start(rig.source.modules().post("/tools/mortgage-cash", calculator, {}));
    finish(cash);
    EXPECT_EQ(intel_test::describe(cash->error), "none");
    // Four hours are added to UTC before the date is taken, so the day turns at 20:00 UTC. At
    // 21:30 UTC on 10 March the shifted date is 11 March and yesterday is 10 March; plain UTC
    // would give 9 March.
    const QString yesterday = QDateTime::currentDateTimeUtc().addSecs(4 * 3600).date().addDays(-1).toString(Qt::ISODate);
    auto activity = intel_test::start(rig.source.areaActivity(yesterday, {}, false));
    finish(activity);
    ASSERT_TRUE(activity->value) << intel_test::describe(activity->error);
    // Built from the answer, the date that was asked for and the current time, so the request and
    // this line must use the same `yesterday`.
    const IntelligenceV3AreaActivity day(**activity->value, yesterday,
                                         dart::DartDateTime::fromQDateTime(QDateTime::currentDateTimeUtc()));
    EXPECT_TRUE(day.verified());
    EXPECT_EQ(day.features().size(), 226U);
    IntelligenceV3Entities projects;
    auto projectSearch = intel_test::start(rig.source.projectDirectory("marina", {}, [&projects](const IntelligenceV3Entities& list) {
        projects = list;
        return true;
    }));
    finish(projectSearch);
    EXPECT_EQ(intel_test::describe(projectSearch->error), "none");
}

// The healthy run exists only to fill the folder. The second rig has a new cache and a service
// that fails, so the buildings it delivers can come only from disk.
TEST(DemoIntelligence, ADeadServiceKeepsTheStoredLocationsAndNamesTheFailure) {
    QTemporaryDir folder;
    {
        // Declared before the rig, so it is destroyed after it: the service is still running while
        // the rig waits for its cache to finish saving.
        DemoBackendProcess healthy;
        IntelRig first(healthy, folder.path());
        (void)first.source.mapCatalog(IntelligenceV3Layer::buildings, MapsV3CancelToken::create(), false,
                                      [](const IntelligenceV3Batch&) { return true; });
        // Pumps the event loop, which also drives the load started above. If the file never
        // appears, the count of stored batches below fails.
        intel_test::waitUntil([&] { return QFile::exists(first.cache->locationsFile()); });
    }
    DemoBackendProcess down({QStringLiteral("--scenario"), QStringLiteral("intelligence-down")});
    IntelRig rig(down, folder.path());
    std::exception_ptr error;
    // Stored buildings and a failure arrive together: the single batch is delivered first, then
    // the load ends with the error. A caller must handle both.
    const auto batches = rig.catalog(IntelligenceV3Layer::buildings, &error);
    EXPECT_EQ(intel_test::describe(error), "transport 503");
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_TRUE(batches[0].fromCache);
    EXPECT_EQ(batches[0].items->size(), 24'000U);
}

}  // namespace

// The second-generation intelligence map's figures (release figures count):
//   zelto_bench --benchmark_filter=IntelligenceV2
// - Merge: 10,000 records delivered as 50 growing pages of 200 into the workspace controller (merge by
//   key, filters, search text, name order, map points rebuilt per page) against the plain approach
//   (merging by scanning the list, normalising the titles inside the comparisons). Targets: every page
//   under 10 ms, at least 5× faster.
// - Index: the spatial index built from 226 areas and 6,000 launch projects, then 10,000 name-only
//   records located. Target: under 30 ms.
// - Clusters: clusterIntelligenceV2 over 50,000 points for one viewport against npm supercluster 9.1
//   (node; .cache/map-npm-v9, `npm install --prefix .cache/map-npm-v9 supercluster@9.1.0 kdbush@4.0.2`)
//   indexing the same points for the same zoom and querying the same viewport. Target: at least 2× faster.
// - Page: one catalogue page's bytes to its records as the catalogue reads them (the On-Demand page
//   reader), against simdjson's On-Demand parser reading every member of the same bytes. Goal 1.5×.
// - Cache flush: a 20 MB disk cache written while a 1 ms heartbeat runs on the UI thread; the longest gap
//   between beats beyond the beat itself is what the flush blocked the UI thread. Target: under 2 ms.
// - WorkspaceDragPainted/<layer>: the whole workspace as the agent sees it (the map with its header,
//   status strip and markers beside the side catalogue, 1440 x 900, no tiles) over ten times the
//   stand-in's seed of the layer (90,000 buildings; 120,000 transactions, the market monitor's map),
//   every record located, dragged over a 2-second pan and zoom: each frame one gesture event, the event
//   loop's turn and a paint of the workspace; a page of 200 more records arrives every 10 frames (the
//   catalogue still paging in) and the pointer rests 400 ms every 30 frames (clusters come). Counters:
//   the drag's median and slowest frame, the frames over 16 ms, the longest turn of the event loop at a
//   rest (the pages taken in and the list drawn again), the slowest first frame (the header
//   hides), the slowest frame that took a page in (and the median of the page's own step: the merge and
//   what its change sets off, before the paint), the slowest frame right after a rest, and the side
//   list's rebuilds and the cluster passes shown during the drag's frames (0: they wait for the rest).
//   Goal: every frame under 16 ms. ZELTO_BENCH_V2_SCALE=N for N times the seed.
#include "bench_stats.h"
#include "bench_ui.h"
#include "json_parse_floor.h"
#include "models/intelligence/intelligence_v2_clusters.h"
#include "models/intelligence/intelligence_v2_spatial_index.h"
#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/intelligence/intelligence_v2_page_reader.h"
#include "networks/single_flight.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "kivo/map/map_view.h"
#include "kivo/pages/virtual_list.h"
#include "screens/intelligence_v2/intelligence_v2_catalog.h"
#include "screens/intelligence_v2/intelligence_v2_workspace.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"
#include "support/no_tiles.h"
#include "support/test_paths.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kV2BenchAreas[] = {"Dubai Marina",   "Business Bay",  "Jumeirah Village Circle",
                                     "Downtown Dubai", "Palm Jumeirah", "Dubai Hills Estate",
                                     "Arjan",          "Al Furjan"};

IntelligenceV2Entities v2BenchRecords(int count) {
    IntelligenceV2Entities out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        boost::json::object record{{"buildingId", "b" + std::to_string(i)},
                                   {"buildingName", std::string(kV2BenchAreas[i % 8]) + " Tower " +
                                                        std::to_string(i * 7919 % 10007)},
                                   {"area", kV2BenchAreas[i % 8]},
                                   {"developerName", i % 2 == 0 ? "Emaar Properties" : "Select Group"},
                                   {"avgPriceSqft", 900.0 + (i * 37) % 2600},
                                   {"grossYieldPct", 4.5 + (i % 40) / 10.0}};
        if (i % 3 == 0) {
            record["lat"] = 25.0 + (i % 300) * 0.001;
            record["lng"] = 55.1 + (i / 300) * 0.002;
        }
        out.push_back(makeV2Entity(std::move(record), IntelligenceV2Layer::buildings));
    }
    return out;
}

// One catalogue page's bytes (200 buildings) to its records as the client makes them (the page reader
// on the worker: each row's members read into its record's fields, the row kept as its text), against
// simdjson's On-Demand parser reading every value of the same bytes, in alternating pairs
// (ZELTO_BENCH_PAIRS, 200 unless set): the medians and the median of the pairs' ratios.
void IntelligenceV2PageAgainstSimdjson(benchmark::State& state) {
    boost::json::array items;
    for (const IntelligenceV2EntityPtr& record : v2BenchRecords(CurrentIntelligenceV2Source::kPageSize)) {
        items.push_back(record->record());
    }
    const std::string text = boost::json::serialize(boost::json::object{
        {"items", std::move(items)}, {"pagination", {{"nextCursor", "cursor-2"}, {"total", 10'000}}}});
    const IntelligenceEndpoint& endpoint = intelligence_endpoints::publishedMarketBuildings();
    simdjson::ondemand::parser parser;
    IntelligenceV2Entities records;
    double read = 0;
    auto asTheCatalogueReads = [&] {
        records = v2_page::read(text, endpoint, IntelligenceV2Layer::buildings).records;
    };
    auto withSimdjson = [&] { read = json_parse_floor::readEveryValueOf(parser, text); };
    for (auto _ : state) {
        const bench_stats::PairedMedians medians = bench_stats::pairedMedians(
            bench_stats::positiveSetting("ZELTO_BENCH_PAIRS", 200), asTheCatalogueReads, withSimdjson, [&] {
                benchmark::DoNotOptimize(records.back()->key());
                records.clear();
            });
        benchmark::DoNotOptimize(read);
        bench_stats::setCounters(state, medians, "records", "simdjson");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(IntelligenceV2PageAgainstSimdjson)->Iterations(1)->Unit(benchmark::kMillisecond);

// A source whose catalogue the benchmark feeds by hand.
class BenchV2Source final : public CurrentIntelligenceV2Source {
public:
    BenchV2Source()
        : CurrentIntelligenceV2Source(std::make_shared<IntelligenceMapRepository>(
              IntelligenceMapConfig{}, nullptr,
              IntelligenceDiskCache::forFile(QStringLiteral("/nonexistent/bench.json")),
              [] { return QString(); })) {}
    QCoro::Task<void> catalog(IntelligenceV2Layer, std::shared_ptr<MapsV3CancelToken>, bool,
                              V2BatchSink sink) override {
        this->sink = std::move(sink);
        co_await SharedOutcome<void>::wait(end);
    }
    V2BatchSink sink;
    std::shared_ptr<SharedOutcome<void>> end = std::make_shared<SharedOutcome<void>>();
};

void IntelligenceV2MergeAgainstPlain(benchmark::State& state) {
    const IntelligenceV2Entities records = v2BenchRecords(10'000);
    std::vector<double> pages;
    std::vector<double> plainPages;
    for ([[maybe_unused]] auto _ : state) {
        auto source = std::make_shared<BenchV2Source>();
        IntelligenceV2Controller controller(source);
        [[maybe_unused]] auto loading = controller.load();
        for (int page = 1; page <= 50; ++page) {
            IntelligenceV2Batch batch;
            batch.items =
                std::make_shared<const IntelligenceV2Entities>(records.begin(), records.begin() + page * 200);
            batch.complete = page == 50;
            QElapsedTimer timer;
            timer.start();
            source->sink(batch);
            pages.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        benchmark::DoNotOptimize(controller.visible()->size());
        source->end->resolve(std::monostate{});
        // The plain approach: merge by scanning, normalise inside the comparisons, points rebuilt.
        IntelligenceV2Entities merged;
        // ZELTO_BENCH_V2_NO_PLAIN leaves the plain approach out (for profiling the controller alone).
        const int plainPages50 = qEnvironmentVariableIsSet("ZELTO_BENCH_V2_NO_PLAIN") ? 0 : 50;
        for (int page = 1; page <= plainPages50; ++page) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < page * 200; ++i) {
                const IntelligenceV2EntityPtr& entity = records[static_cast<std::size_t>(i)];
                const auto found =
                    std::find_if(merged.begin(), merged.end(),
                                 [&](const IntelligenceV2EntityPtr& e) { return e->key() == entity->key(); });
                if (found == merged.end()) {
                    merged.push_back(entity);
                } else {
                    *found = entity;
                }
            }
            IntelligenceV2Entities visible = merged;
            std::sort(visible.begin(), visible.end(),
                      [](const IntelligenceV2EntityPtr& a, const IntelligenceV2EntityPtr& b) {
                          return v3Normalize(a->title()) < v3Normalize(b->title());
                      });
            std::vector<IntelligenceV2Point> points;
            for (const IntelligenceV2EntityPtr& e : visible) {
                if (const auto at = e->location()) {
                    points.push_back({e->key(), *at, e->signal(), e->locationKind()});
                }
            }
            benchmark::DoNotOptimize(points.size());
            plainPages.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    double total = 0;
    double plainTotal = 0;
    for (double p : pages) total += p;
    for (double p : plainPages) plainTotal += p;
    state.counters["page_ms_median"] = bench_stats::median(pages);
    state.counters["page_ms_max"] = *std::max_element(pages.begin(), pages.end());
    state.counters["page_max_at"] =
        static_cast<double>(std::max_element(pages.begin(), pages.end()) - pages.begin() + 1);
    state.counters["page_50_ms"] = pages.back();
    state.counters["plain_page_ms_median"] = bench_stats::median(plainPages);
    state.counters["plain_page_ms_max"] =
        plainPages.empty() ? 0 : *std::max_element(plainPages.begin(), plainPages.end());
    state.counters["speedup"] = total > 0 ? plainTotal / total : 0;
}
BENCHMARK(IntelligenceV2MergeAgainstPlain)->Iterations(1)->Unit(benchmark::kMillisecond);

void IntelligenceV2IndexBuildAndLocate(benchmark::State& state) {
    std::vector<boost::json::object> areas;
    for (int i = 0; i < 226; ++i) {
        areas.push_back(
            {{"name", std::string(kV2BenchAreas[i % 8]) + (i < 8 ? "" : " Sector " + std::to_string(i))},
             {"dldAreaNames", boost::json::array{"DLD " + std::to_string(i)}}});
    }
    std::vector<boost::json::object> projects;
    for (int i = 0; i < 6'000; ++i) {
        projects.push_back({{"project_id", "P" + std::to_string(i)},
                            {"project_name", std::string(kV2BenchAreas[i % 8]) + " Tower " +
                                                 std::to_string(i * 7919 % 10007)},
                            {"area", kV2BenchAreas[i % 8]},
                            {"latitude", 25.0 + (i % 97) * 0.002},
                            {"longitude", 55.1 + (i % 89) * 0.002}});
    }
    IntelligenceV2Entities records;
    for (int i = 0; i < 10'000; ++i) {
        boost::json::object record{{"buildingName", std::string(kV2BenchAreas[i % 8]) + " Tower " +
                                                        std::to_string(i * 7919 % 10007)},
                                   {"area", kV2BenchAreas[i % 8]}};
        if (i % 4 == 0) {
            record["projectId"] = "P" + std::to_string(i % 6'000);
        }
        records.push_back(makeV2Entity(std::move(record), IntelligenceV2Layer::buildings));
    }
    std::vector<double> runs;
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const IntelligenceV2SpatialIndex index(areas, projects);
        state.counters["build_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        int placed = 0;
        for (const IntelligenceV2EntityPtr& record : records) {
            placed += index.locate(record)->location() ? 1 : 0;
        }
        runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        state.counters["placed"] = placed;
    }
    state.counters["ms_median"] = bench_stats::median(runs);
}
BENCHMARK(IntelligenceV2IndexBuildAndLocate)->Iterations(5)->Unit(benchmark::kMillisecond);

void IntelligenceV2ClustersAgainstSupercluster(benchmark::State& state) {
    // 50,000 points over Dubai; the viewport of the default camera's surroundings at zoom 11.
    std::vector<LatLng> points;
    std::uint64_t seed = 2026;
    const auto unit = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 50'000; ++i) {
        points.push_back({24.85 + unit() * 0.5, 54.95 + unit() * 0.6});
    }
    V2ClusterInput input;
    input.zoom = 11;
    input.west = 54.9;
    input.east = 55.6;
    input.south = 24.8;
    input.north = 25.4;
    for (std::size_t i = 0; i < points.size(); ++i) {
        input.points.push_back({points[i].lat, points[i].lng, QString::number(i), QStringLiteral("rising"),
                                QStringLiteral("api")});
    }
    std::vector<double> ours;
    std::size_t cells = 0;
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        cells = clusterIntelligenceV2(input).size();
        ours.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["ms_median"] = bench_stats::median(ours);
    state.counters["cells"] = static_cast<double>(cells);
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString modules = test_paths::source(QStringLiteral(".cache/map-npm-v9/node_modules"));
    if (node.isEmpty() || !QFile::exists(modules + QStringLiteral("/supercluster/index.js"))) {
        state.SetLabel("supercluster 9.1 not installed: no comparison");
        return;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("points.json")));
    (void)file.open(QIODevice::WriteOnly);
    QByteArray text = "[";
    for (const LatLng& point : points) {
        text += (text.size() > 1 ? "," : "") + ("[" + QByteArray::number(point.lng, 'g', 17) + "," +
                                                QByteArray::number(point.lat, 'g', 17) + "]");
    }
    file.write(text + "]");
    file.close();
    QProcess process;
    process.start(
        node, {test_paths::source(QStringLiteral("bench/map/supercluster_viewport.mjs")), modules,
               file.fileName(), QStringLiteral("60"), QStringLiteral("11"), QStringLiteral("54.9"),
               QStringLiteral("24.8"), QStringLiteral("55.6"), QStringLiteral("25.4"), QStringLiteral("7")});
    if (!process.waitForFinished(300'000) || process.exitCode() != 0) {
        state.SetLabel("node failed");
        return;
    }
    const QJsonObject answer = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    const double theirs = answer[QStringLiteral("ms")].toDouble();
    state.counters["supercluster_ms_median"] = theirs;
    state.counters["supercluster_clusters"] = answer[QStringLiteral("count")].toDouble();
    state.counters["speedup"] = bench_stats::median(ours) > 0 ? theirs / bench_stats::median(ours) : 0;
}
BENCHMARK(IntelligenceV2ClustersAgainstSupercluster)->Iterations(7)->Unit(benchmark::kMillisecond);

QCoro::Task<void> v2BenchWrite(std::shared_ptr<IntelligenceDiskCache> cache, QString key,
                               boost::json::value payload, bool* done) {
    co_await cache->write(std::move(key), std::move(payload));
    *done = true;
}

void IntelligenceV2CacheFlushBlocksTheUiThread(benchmark::State& state) {
    // About 20 MB: 100 answers of 200 building rows each.
    std::vector<boost::json::value> payloads;
    for (int answer = 0; answer < 100; ++answer) {
        boost::json::array rows;
        for (int i = 0; i < 200; ++i) {
            rows.push_back(
                boost::json::object{{"buildingId", "b" + std::to_string(answer * 200 + i)},
                                    {"buildingName", "Dubai Marina Residence " + std::to_string(i)},
                                    {"area", "Dubai Marina"},
                                    {"avgPriceSqft", 1234.5 + i},
                                    {"notes", std::string(900, 'x')}});
        }
        payloads.push_back(boost::json::object{{"data", std::move(rows)}});
    }
    std::vector<double> stalls;
    qint64 fileBytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        QTemporaryDir dir;
        auto cache = IntelligenceDiskCache::forFile(QDir(dir.path()).filePath(QStringLiteral("cache.json")));
        // Warm: the load and the first entries, so the measured flush writes the whole map.
        bool warmed = false;
        v2BenchWrite(cache, QStringLiteral("warm"), boost::json::value(1), &warmed);
        while (!warmed) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        double worst = 0;
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        beat.setInterval(1);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            worst = std::max(worst, static_cast<double>(now - last) / 1e6 - 1.0);
            last = now;
        });
        beat.start();
        bool done = false;
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            bool* flag = i + 1 == payloads.size() ? &done : nullptr;
            bool ignored = false;
            v2BenchWrite(cache, QStringLiteral("key-%1").arg(i), payloads[i],
                         flag != nullptr ? flag : &ignored);
        }
        last = clock.nsecsElapsed();
        worst = 0;  // the writes' own calls are not the flush
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        beat.stop();
        stalls.push_back(std::max(worst, 0.0));
        fileBytes = QFileInfo(cache->path()).size();
    }
    state.counters["ui_stall_ms_max"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["file_mb"] = static_cast<double>(fileBytes) / 1e6;
}
BENCHMARK(IntelligenceV2CacheFlushBlocksTheUiThread)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

constexpr int kV2DragFrames = 120;

// Ten times the stand-in's seed of the layer (9,000 buildings, 12,000 transactions), spread over the
// districts around Dubai's centre, every record with its own coordinates; read as the catalogue reads
// them, page by page of 200 (each row kept as its text, its fields read).
IntelligenceV2Entities v2DragRecords(IntelligenceV2Layer layer, int count) {
    IntelligenceV2Entities out;
    out.reserve(static_cast<std::size_t>(count));
    boost::json::array page;
    const auto read = [&out, &page, layer] {
        const std::string text = boost::json::serialize(boost::json::object{{"items", std::move(page)}});
        page = boost::json::array();
        for (IntelligenceV2EntityPtr& entity :
             v2_page::read(text, CurrentIntelligenceV2Source::endpointOf(layer), layer).records) {
            entity->warm();
            out.push_back(std::move(entity));
        }
    };
    const bool transactions = layer == IntelligenceV2Layer::transactions;
    for (int i = 0; i < count; ++i) {
        const double angle = i * 2.399963;
        const double radius = std::sqrt(i / double(count));
        boost::json::object record{{transactions ? "transactionId" : "buildingId", "r" + std::to_string(i)},
                                   {"buildingName", std::string(kV2BenchAreas[i % 8]) + " Tower " + std::to_string(i)},
                                   {"area", kV2BenchAreas[i % 8]},
                                   {"lat", 25.15 + 0.15 * std::sin(angle) * radius},
                                   {"lng", 55.2 + 0.2 * std::cos(angle) * radius}};
        if (transactions) {
            record["amount"] = 600'000 + (i * 7'919) % 4'000'000;
            record["areaSqft"] = 450 + (i * 53) % 2'500;
            record["transactionDate"] = "2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
        } else {
            record["avgPriceSqft"] = 900.0 + (i * 37) % 2600;
            record["grossYieldPct"] = 4.5 + (i % 40) / 10.0;
        }
        page.push_back(std::move(record));
        if (page.size() == CurrentIntelligenceV2Source::kPageSize) {
            read();
        }
    }
    if (!page.empty()) {
        read();
    }
    return out;
}

// From the opening view, panning south-west and zooming in to street level over 2 seconds.
CameraPosition v2DragPathAt(int frame) {
    const double t = frame / double(kV2DragFrames);
    return {{25.2048 - 0.08 * t, 55.2708 - 0.1 * t}, 10.5 + 3.5 * t};
}

}  // namespace

void IntelligenceV2WorkspaceDragPainted(benchmark::State& state) {
    const IntelligenceV2Layer layer = state.range(0) == 0 ? IntelligenceV2Layer::buildings : IntelligenceV2Layer::transactions;
    const int scale = bench_stats::positiveSetting("ZELTO_BENCH_V2_SCALE", 10);
    const int count = (layer == IntelligenceV2Layer::buildings ? 9'000 : 12'000) * scale;
    constexpr int kPageEvery = 10;
    constexpr int kRestEvery = 30;
    constexpr int kPage = CurrentIntelligenceV2Source::kPageSize;
    const IntelligenceV2Entities records = v2DragRecords(layer, count);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    auto source = std::make_shared<BenchV2Source>();
    IntelligenceV2Controller controller(source);
    if (layer != IntelligenceV2Layer::buildings) {
        [[maybe_unused]] QCoro::Task<void> switching = controller.setLayer(layer);
    }
    IntelligenceV2WorkspaceInputs inputs;
    inputs.controller = &controller;
    inputs.canRead = [] { return true; };
    inputs.tiles = std::make_shared<NoTiles>();
    IntelligenceV2Workspace workspace(std::move(inputs));
    workspace.resize(1440, 900);
    workspace.show();
    bench_ui::spin(50);
    if (!source->sink) {
        state.SkipWithError("the workspace asked for no catalogue");
        return;
    }
    // Pages still to come in every round of the drag; the rest is there before it starts.
    const int arriving = kV2DragFrames / kPageEvery * static_cast<int>(state.max_iterations);
    std::size_t delivered = static_cast<std::size_t>(std::max(kPage, count - arriving * kPage));
    const auto deliver = [&](bool complete) {
        IntelligenceV2Batch batch;
        batch.items = std::make_shared<const IntelligenceV2Entities>(records.begin(), records.begin() + delivered);
        batch.total = count;
        batch.complete = complete;
        (void)source->sink(batch);
    };
    deliver(false);
    bench_ui::spin(600);
    auto* view = workspace.findChild<MapView*>();
    if (view == nullptr || workspace.sideCatalog() == nullptr) {
        state.SkipWithError("the workspace shows no map beside its catalogue");
        return;
    }
    view->setAnimationsEnabled(false);
    int listRebuilds = 0;
    QObject::connect(workspace.sideCatalog()->list()->cards(), &VirtualListModel::rowsAboutToChange,
                     [&listRebuilds] { ++listRebuilds; });
    int clusterPasses = 0;
    QObject::connect(&workspace.state(), &IntelligenceV2WorkspaceState::clustersChanged,
                     [&clusterPasses] { ++clusterPasses; });

    std::vector<double> frames;
    std::vector<double> pageFrames;
    std::vector<double> pageTakes;
    std::vector<double> afterRest;
    double firstFrame = 0;
    double restHold = 0;
    int rebuildsDuringDrag = 0;
    int passesDuringDrag = 0;
    for (auto _ : state) {
        view->camera().moveTo({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, MapEventSource::Controller);
        bench_ui::spin(400);
        bool rested = false;
        for (int frame = 1; frame <= kV2DragFrames; ++frame) {
            const int rebuilds = listRebuilds;
            const int passes = clusterPasses;
            QElapsedTimer timer;
            timer.start();
            if (frame == 1) {
                view->camera().notify(MapEventKind::MoveStart, MapEventSource::Gesture);  // the header hides
            }
            view->camera().moveTo(v2DragPathAt(frame), MapEventSource::Gesture);
            const bool paged = frame % kPageEvery == 0 && delivered < records.size();
            if (paged) {
                delivered = std::min(records.size(), delivered + kPage);
                QElapsedTimer taking;
                taking.start();
                deliver(false);
                pageTakes.push_back(double(taking.nsecsElapsed()) / 1e6);
            }
            QApplication::processEvents();
            workspace.repaint();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            rebuildsDuringDrag += listRebuilds - rebuilds;
            passesDuringDrag += clusterPasses - passes;
            (rested ? afterRest : frames).push_back(ms);
            if (paged) {
                pageFrames.push_back(ms);
            }
            if (frame == 1) {
                firstFrame = std::max(firstFrame, ms);
            }
            rested = false;
            if (frame % kRestEvery == 0) {
                restHold = std::max(restHold, bench_ui::spin(400));  // the pointer held still: the pages, the list and the clusters come
                rested = true;
            }
        }
        view->camera().notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
        bench_ui::spin(1000);
    }
    state.counters["records"] = double(delivered);
    state.counters["frame_ms_median"] = bench_stats::median(frames);
    state.counters["frame_ms_max"] = bench_ui::longest(frames);
    state.counters["frames_over_16ms"] = bench_ui::countOver(frames, 16.0);
    state.counters["first_frame_ms_max"] = firstFrame;
    state.counters["page_frame_ms_max"] = bench_ui::longest(pageFrames);
    state.counters["page_frame_ms_median"] = bench_stats::median(pageFrames);
    state.counters["page_take_ms_median"] = bench_stats::median(pageTakes);
    state.counters["frame_after_rest_ms_max"] = bench_ui::longest(afterRest);
    state.counters["rest_hold_ms_max"] = restHold;
    state.counters["list_rebuilds_during_drag"] = rebuildsDuringDrag;
    state.counters["cluster_passes_during_drag"] = passesDuringDrag;
    state.counters["markers"] = double(workspace.state().clusters().size());
    source->end->resolve(std::monostate{});
}
BENCHMARK(IntelligenceV2WorkspaceDragPainted)
    ->ArgName("transactions")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

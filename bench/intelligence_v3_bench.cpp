// The market-intelligence catalogue's costs on the stand-in's scale: decoding the 24,000-building map
// snapshot into located rows, entities and keys against simdjson parsing the same bytes and reading the
// same members; what the worker then prepares for the workspace, and the longest step of
// the UI thread when the prepared batch arrives, when each directory page of a full load and each batch
// of the combined layer arrive (their lists prepared on a worker too) and when private data is cleared;
// one directory page's bytes to its kept rows and entities against simdjson reading the same members;
// a rebuild of the visible list of 24,000 entities with a search text and a price order against the
// plain approach (normalising inside the comparisons, points rebuilt every time); the resident growth of
// holding the whole buildings catalogue.
//   build/release/bench_bin/zelto_bench --benchmark_filter=IntelligenceV3
#include "models/intelligence/intelligence_v3_publication.h"
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "networks/intelligence/intelligence_v3_source.h"
#include "platform/preference_store.h"
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"
#include "services/intelligence/intelligence_v3_workspace_list.h"
#include "support/intelligence_v3_fake_source.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/worker_pool.h"
#include "utils/worker_task.h"

#include "bench_stats.h"
#include "bench_ui.h"
#include "json_parse_floor.h"

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kBuildings = 24'000;

// The same shape as the stand-in's snapshot: canonical UUID-like ids, names, flags, GeoJSON points;
// `varied`: the figures left out of some buildings as the stand-in leaves them out (four key sets in
// turn).
std::string makeSnapshotText(bool varied) {
    boost::json::array features;
    for (int i = 0; i < kBuildings; ++i) {
        char id[40];
        std::snprintf(id, sizeof id, "%08x-%04x-4%03x-8%03x-%012x", 0x1000 + i, i % 0xffff, i % 0xfff, (i * 7) % 0xfff, i);
        boost::json::object properties{{"canonicalBuildingId", id},
                                       {"nameEn", "Tower " + std::to_string(i)},
                                       {"areaName", "District " + std::to_string(i % 12)},
                                       {"canonicalAreaId", "area-" + std::to_string(i % 226)},
                                       {"locationStatus", "approved_building_point"},
                                       {"validationStatus", "verified"},
                                       {"financialReviewPending", false},
                                       {"salePriceReviewPending", false},
                                       {"grossYieldPct", 4.5 + (i % 40) / 10.0}};
        if (varied && i % 5 == 2) {
            properties.erase("grossYieldPct");
        }
        if (varied && i % 3 != 1) {
            properties["capitalAppreciationPct"] = (i % 30) / 2.0;
        }
        const double angle = i * 2.399963;
        boost::json::object geometry{{"type", "Point"},
                                     {"coordinates", {55.2 + 0.2 * std::cos(angle) * std::sqrt(i / 24000.0),
                                                      25.15 + 0.15 * std::sin(angle) * std::sqrt(i / 24000.0)}}};
        features.push_back({{"type", "Feature"}, {"properties", std::move(properties)}, {"geometry", std::move(geometry)}});
    }
    const boost::json::object answer{{"snapshotVersion", "v1"},
                                     {"generatedAt", "2026-12-17T06:00:00Z"},
                                     {"cohort", {{"sha256", std::string(64, 'a')}, {"cohortProfiles", kBuildings}}},
                                     {"buildings", {{"features", std::move(features)}}}};
    return json_write::serialize(answer);
}

const std::string& snapshotText() {
    static const std::string text = makeSnapshotText(false);
    return text;
}

// What the worker does with the answer's bytes: located rows, entities and their keys, in one pass.
void IntelligenceV3SnapshotDecode(benchmark::State& state) {
    const std::string& text = snapshotText();
    for (auto _ : state) {
        const std::optional<v3_source::SnapshotRead> read = v3_source::decodeSnapshot(text);
        benchmark::DoNotOptimize(read->entities.back()->key());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(IntelligenceV3SnapshotDecode)->Unit(benchmark::kMillisecond);

// Decodes the snapshot with `read` each round, the freeing of what was decoded not timed (the client
// frees a replaced snapshot on a worker later).
void decodeKept(benchmark::State& state, std::optional<v3_source::SnapshotRead> (*read)(std::string_view)) {
    const std::string& text = snapshotText();
    for (auto _ : state) {
        std::optional<v3_source::SnapshotRead> decoded = read(text);
        benchmark::DoNotOptimize(decoded->entities.back()->key());
        state.PauseTiming();
        decoded.reset();
        state.ResumeTiming();
    }
}

void IntelligenceV3SnapshotDecodeKept(benchmark::State& state) { decodeKept(state, &v3_source::decodeSnapshot); }
BENCHMARK(IntelligenceV3SnapshotDecodeKept)->Unit(benchmark::kMillisecond);

// The same with some buildings' figures left out (the features of a few shapes in turn).
void IntelligenceV3SnapshotDecodeKeptVaried(benchmark::State& state) {
    static const std::string text = makeSnapshotText(true);
    state.counters["onePass"] = v3_snapshot_reader::read(text).has_value() ? 1 : 0;
    for (auto _ : state) {
        std::optional<v3_source::SnapshotRead> decoded = v3_source::decodeSnapshot(text);
        benchmark::DoNotOptimize(decoded->entities.back()->key());
        state.PauseTiming();
        decoded.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(IntelligenceV3SnapshotDecodeKeptVaried)->Unit(benchmark::kMillisecond);

// What the worker adds before the batch goes to the UI thread: the search and order texts of every
// building and the list's name order (fresh buildings each time; their decoding is not timed).
void IntelligenceV3SnapshotPrepare(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<v3_source::SnapshotRead> read = v3_source::decodeSnapshot(snapshotText());
        state.ResumeTiming();
        benchmark::DoNotOptimize(v3_source::prepareSnapshot(*read));
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(IntelligenceV3SnapshotPrepare)->Unit(benchmark::kMillisecond);

// Boost.JSON's streaming parser alone over the same bytes (a handler that keeps nothing): the floor of
// any reader built on it.
void IntelligenceV3SnapshotParseFloor(benchmark::State& state) {
    const std::string& text = snapshotText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(json_parse_floor::parseOnly(text.data(), text.size()));
    }
}
BENCHMARK(IntelligenceV3SnapshotParseFloor)->Unit(benchmark::kMillisecond);

// The same bytes through simdjson's on-demand parser, reading the members the client reads: the head's
// version, generation time and cohort (its hash and profile count), then each feature's properties in
// the order they are written (the id, the name, the area's name and id, the two statuses, the review
// flags, the yield and, on the varied text, the growth), the geometry's type and its coordinates.
struct SimdjsonRead {
    std::size_t located = 0;
    double sum = 0;
};

SimdjsonRead readMembers(simdjson::ondemand::parser& parser, const simdjson::padded_string& bytes, bool varied) {
    SimdjsonRead read;
    simdjson::ondemand::document document = parser.iterate(bytes);
    simdjson::ondemand::object root = document.get_object();
    read.located += root["snapshotVersion"].get_string().value().size();
    read.located += root["generatedAt"].get_string().value().size();
    simdjson::ondemand::object cohort = root["cohort"].get_object();
    read.located += cohort["sha256"].get_string().value().size();
    read.located += static_cast<std::size_t>(cohort["cohortProfiles"].get_int64().value());
    for (auto feature : root["buildings"]["features"].get_array()) {
        auto properties = feature["properties"];
        std::string_view id = properties["canonicalBuildingId"].get_string().value();
        std::string_view name = properties["nameEn"].get_string().value();
        std::string_view area = properties["areaName"].get_string().value();
        std::string_view areaId = properties["canonicalAreaId"].get_string().value();
        std::string_view status = properties["locationStatus"].get_string().value();
        std::string_view validation = properties["validationStatus"].get_string().value();
        bool pending = properties["financialReviewPending"].get_bool().value();
        bool salePending = properties["salePriceReviewPending"].get_bool().value();
        // The varied text leaves the yield out of some features and gives some the growth after it.
        double yield = 0;
        if (!varied) {
            yield = properties["grossYieldPct"].get_double().value();
        } else if (properties["grossYieldPct"].get_double().get(yield) != simdjson::SUCCESS) {
            yield = 0;
        }
        double growth = 0;
        if (varied && properties["capitalAppreciationPct"].get_double().get(growth) == simdjson::SUCCESS) {
            read.sum += growth;
        }
        auto geometry = feature["geometry"];
        std::string_view type = geometry["type"].get_string().value();
        for (double c : geometry["coordinates"].get_array()) {
            read.sum += c;
        }
        read.located += id.size() + name.size() + area.size() + areaId.size() + status.size() +
                        validation.size() + type.size() + (pending ? 1 : 0) + (salePending ? 1 : 0);
        read.sum += yield;
    }
    return read;
}

// As one answer is read: its bytes copied into a padded buffer and a parser made for them, both for
// this answer only (the reader does both for each answer).
SimdjsonRead readWithSimdjson(std::string_view text, bool varied) {
    const simdjson::padded_string bytes(text);
    simdjson::ondemand::parser parser;
    return readMembers(parser, bytes, varied);
}

void IntelligenceV3SnapshotDecodeSimdjson(benchmark::State& state) {
    for (auto _ : state) {
        const SimdjsonRead read = readWithSimdjson(snapshotText(), false);
        benchmark::DoNotOptimize(read.located);
        benchmark::DoNotOptimize(read.sum);
    }
}
BENCHMARK(IntelligenceV3SnapshotDecodeSimdjson)->Unit(benchmark::kMillisecond);

// The decode and simdjson in alternating pairs (the freeing of what was decoded not timed, before the
// next decode), so that a busy machine slows both sides of a pair alike: the medians and the median of
// the pairs' ratios (ZELTO_BENCH_PAIRS pairs, 60 unless set); /1: the snapshot with figures left out as
// the stand-in leaves them out. `simdjson_kept_ms`: simdjson with one padded copy and parser kept
// across rounds, which no answer has (for comparison with earlier figures).
void IntelligenceV3SnapshotDecodeAgainstSimdjson(benchmark::State& state) {
    static const std::string variedText = makeSnapshotText(true);
    const bool varied = state.range(0) == 1;
    const std::string& text = varied ? variedText : snapshotText();
    const simdjson::padded_string keptBytes(text);
    simdjson::ondemand::parser keptParser;
    const int pairs = bench_stats::positiveSetting("ZELTO_BENCH_PAIRS", 60);
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        std::vector<double> decode;
        std::vector<double> simd;
        std::vector<double> kept;
        std::vector<double> ratios;
        std::optional<v3_source::SnapshotRead> decoded;
        for (int i = 0; i < pairs; ++i) {
            decoded.reset();
            const Clock::time_point start = Clock::now();
            decoded = v3_source::decodeSnapshot(text);
            const Clock::time_point decodedAt = Clock::now();
            benchmark::DoNotOptimize(decoded->entities.back()->key());
            const Clock::time_point simdStart = Clock::now();
            const SimdjsonRead read = readWithSimdjson(text, varied);
            const Clock::time_point simdEnd = Clock::now();
            benchmark::DoNotOptimize(read.located);
            benchmark::DoNotOptimize(read.sum);
            const SimdjsonRead keptRead = readMembers(keptParser, keptBytes, varied);
            const Clock::time_point keptEnd = Clock::now();
            benchmark::DoNotOptimize(keptRead.located);
            kept.push_back(ms(keptEnd - simdEnd));
            decode.push_back(ms(decodedAt - start));
            simd.push_back(ms(simdEnd - simdStart));
            ratios.push_back(decode.back() / simd.back());
        }
        state.counters["decode_ms"] = bench_stats::median(decode);
        state.counters["simdjson_ms"] = bench_stats::median(simd);
        state.counters["simdjson_kept_ms"] = bench_stats::median(kept);
        state.counters["ratio"] = bench_stats::median(ratios);
    }
}
BENCHMARK(IntelligenceV3SnapshotDecodeAgainstSimdjson)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

using SnapshotBenchPreferences = bench_ui::NullPreferences;

// A mounted map workspace over a scripted source, as the benches below drive it.
struct BenchWorkspace {
    SnapshotBenchPreferences preferences;
    std::shared_ptr<v3_fake::FakeSource> source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller{QStringLiteral("7:3:provider"),
                                        {source, &preferences}};
    IntelligenceV3WorkspaceState workspace{controller, [] { return true; }};
    MapCamera camera{{v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, 0, 19};

    BenchWorkspace() {
        camera.setViewSize({1440, 900});
        workspace.start();
        workspace.attachCamera(&camera);
        workspace.mapReady();
    }
    ~BenchWorkspace() {
        workspace.dispose();
        controller.dispose();
    }
    BenchWorkspace(const BenchWorkspace&) = delete;
    BenchWorkspace& operator=(const BenchWorkspace&) = delete;
};

// The snapshot decoded and prepared whole on a pool thread, as the client does.
std::pair<std::optional<v3_source::SnapshotRead>, std::shared_ptr<const V3PreparedList>> decodedSnapshot() {
    auto decode = [] {
        std::optional<v3_source::SnapshotRead> read = v3_source::decodeSnapshot(snapshotText());
        std::shared_ptr<const V3PreparedList> prepared = v3_source::prepareSnapshot(*read);
        return std::make_pair(std::move(read), std::move(prepared));
    };
    return QtConcurrent::run(std::move(decode)).result();
}

// Runs the turns a step left behind; how long they took, in ms.
double deferredTurns() {
    const auto start = std::chrono::steady_clock::now();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What the UI thread does when the decoded snapshot arrives: the stream takes the buildings (their key
// index, shared) and hands the list the worker prepared on as its batch, the controller takes the batch
// (saved and compared records, the visible list in name order and its points, which the worker made and
// which are the very points of the batch before when none moved) and the mounted map workspace reacts.
// Every batch brings new entities, decoded and prepared as the client's worker leaves them (not timed).
// Counters: `ui_step_ms_max`, the longest of these steps, and `deferred_turn_ms_max`, the longest of the
// turns they leave behind (target 16 each).
void IntelligenceV3SnapshotBatchOnUiThread(benchmark::State& state) {
    BenchWorkspace bench;
    const std::shared_ptr<v3_fake::FakeSource>& source = bench.source;
    double longest = 0;
    double longestDeferred = 0;
    V3MapPoints previousPoints;
    for (auto _ : state) {
        state.PauseTiming();
        // Decoded and prepared on a pool thread, as the client does (so their memory is where the
        // client's is).
        auto decode = [previousPoints] {
            std::optional<v3_source::SnapshotRead> read = v3_source::decodeSnapshot(snapshotText());
            std::shared_ptr<const V3PreparedList> list = v3_source::prepareSnapshot(*read, previousPoints);
            return std::make_pair(std::move(read), std::move(list));
        };
        auto [decoded, prepared] = QtConcurrent::run(std::move(decode)).result();
        previousPoints = prepared->namePoints;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            // The stream keeps the key index (shared, not copied) and hands the prepared list on as the
            // batch's items; what it held goes before the step ends.
            const TextIndex<std::size_t> index = decoded->positions;
            IntelligenceV3Batch batch;
            batch.items = prepared->list;
            batch.prepared = std::move(prepared);
            batch.total = decoded->profiles;
            benchmark::DoNotOptimize(source->streams.back()->emit(std::move(batch)));
            benchmark::DoNotOptimize(index.size());
        }
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        // The client lets go of a snapshot it no longer holds on a worker.
        worker_task::release(std::move(decoded));
        // What the step left for turns of their own (the search index forgetting the entries of batches
        // let go), timed apart.
        longestDeferred = std::max(longestDeferred, deferredTurns());
        state.ResumeTiming();
    }
    state.counters["ui_step_ms_max"] = longest;
    state.counters["deferred_turn_ms_max"] = longestDeferred;
}
BENCHMARK(IntelligenceV3SnapshotBatchOnUiThread)->Unit(benchmark::kMillisecond)->Iterations(20);

// The stand-in's buildings directory: 240 pages of 100 rows (the snapshot's buildings, in its order).
constexpr int kPageRows = 100;

const v3_source::SnapshotRead& snapshotBuildings() {
    static const v3_source::SnapshotRead read = *v3_source::decodeSnapshot(snapshotText());
    return read;
}

// A building's row as the stand-in's directory writes it.
boost::json::object directoryRowOf(const IntelligenceV3Entity& entity) {
    const std::string id = entity.serverId().toStdString();
    return boost::json::object{{"id", id},
                               {"rootId", id},
                               {"name", entity.title().toStdString()},
                               {"officialAreaName", entity.area().toStdString()},
                               {"canonicalAreaId", "area-1"},
                               {"identityStatus", "verified"},
                               {"locationStatus", "approved_building_point"}};
}

std::vector<boost::json::object> directoryRows(int page) {
    const IntelligenceV3Entities& buildings = snapshotBuildings().entities;
    std::vector<boost::json::object> rows;
    for (int i = page * kPageRows; i < std::min<int>((page + 1) * kPageRows, static_cast<int>(buildings.size())); ++i) {
        rows.push_back(directoryRowOf(*buildings[static_cast<std::size_t>(i)]));
    }
    return rows;
}

// A directory page's answer of `rows`, as the service writes it.
std::string directoryPageText(std::vector<boost::json::object> rows, const std::string& next) {
    boost::json::array items;
    for (boost::json::object& row : rows) {
        items.push_back(std::move(row));
    }
    return json_write::serialize(boost::json::object{
        {"meta", {{"cohort", std::string(64, 'a')}, {"identityCheckedAt", "2026-12-17T06:00:00Z"}}},
        {"items", std::move(items)},
        {"nextCursor", next}});
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One directory page's bytes to its records as the client makes them (the page's On-Demand reader on the
// worker: each row's members read into its entity's fields and the row kept as its JSON text, for the
// next stream and for its record when something reads it whole; then each row joined with the approved
// locations (none here, as before) and made an entity; its search and order texts, which the worker
// works out next, not timed, as for the snapshot), against simdjson's On-Demand parser reading every
// value of the same bytes (each row's seven texts, the page's cohort, date and cursor), in alternating
// pairs (ZELTO_BENCH_PAIRS, 400 unless set): the medians and the median of the pairs' ratios.
void IntelligenceV3DirectoryPageAgainstSimdjson(benchmark::State& state) {
    const std::string text = directoryPageText(directoryRows(3), "cursor-4");
    const V3LocatedRows located;
    simdjson::ondemand::parser parser;
    std::vector<V3DirectoryRowPtr> kept;
    IntelligenceV3Entities entities;
    double read = 0;
    auto throughTheReader = [&] {
        std::optional<V3DirectoryPage> page =
            v3_directory::read(text, V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, false);
        entities = v3_directory::entitiesOf(page->rows, located, IntelligenceV3Layer::buildings, V3DirectoryKind::catalogue);
        for (auto& [id, row] : page->rows) {
            kept.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(page->nextCursor);
    };
    auto withSimdjson = [&] { read = json_parse_floor::readEveryValueOf(parser, text); };
    for (auto _ : state) {
        const bench_stats::PairedMedians medians = bench_stats::pairedMedians(
            bench_stats::positiveSetting("ZELTO_BENCH_PAIRS", 400), throughTheReader, withSimdjson, [&] {
                benchmark::DoNotOptimize(entities.back()->key());
                kept.clear();
                entities.clear();
            });
        benchmark::DoNotOptimize(read);
        bench_stats::setCounters(state, medians, "records", "simdjson");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(IntelligenceV3DirectoryPageAgainstSimdjson)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the UI thread does for each directory page of a full load in the grid view, as the stream runs it:
// the page's rows joined with the approved locations and put into the stream's lists (a row whose
// building is known takes its place), the batch made of them, and the controller and the mounted
// workspace taking it. Arg 1: over the snapshot's 24,000 buildings (every page's list holds 24,000);
// arg 0: without approved locations (the lists grow by 100 up to 24,000). The rows come decoded, as the
// client's worker leaves them (read from the page's bytes, their texts made; not timed). Counters: the
// longest and the median page step, and the longest of the turns the steps leave behind (target 16 each).
void IntelligenceV3DirectoryPagesOnUiThread(benchmark::State& state) {
    const bool overSnapshot = state.range(0) == 1;
    const int pages = kBuildings / kPageRows;
    std::vector<V3DirectoryPage> rows;
    for (int page = 0; page < pages; ++page) {
        rows.push_back(*v3_directory::read(directoryPageText(directoryRows(page), "next"),
                                           V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, true));
    }
    double longest = 0;
    double longestDeferred = 0;
    int longestAt = -1;
    int longestDeferredAt = -1;
    std::vector<double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        BenchWorkspace bench;
        bench.workspace.selectView(IntelligenceV3View::grid);
        const std::shared_ptr<v3_fake::Stream> stream = bench.source->streams.back();
        std::shared_ptr<V3LocatedRows> located = std::make_shared<V3LocatedRows>();
        IntelligenceV3Entities list;
        TextIndex<std::size_t> index;
        V3MapPoints previousPoints;
        std::shared_ptr<const V3PreparedList> lastPrepared;
        if (overSnapshot) {
            auto [decoded, prepared] = decodedSnapshot();
            located = decoded->located;
            list = decoded->entities;
            index = decoded->positions;
            previousPoints = prepared->namePoints;
            lastPrepared = prepared;
            IntelligenceV3Batch batch;
            batch.items = prepared->list;
            batch.prepared = std::move(prepared);
            batch.total = decoded->profiles;
            (void)stream->emit(std::move(batch));
            QCoreApplication::processEvents();
        }
        IntelligenceV3Entities directory;
        for (int page = 0; page < pages; ++page) {
            const V3DirectoryPage& pageRows = rows[static_cast<std::size_t>(page)];
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (IntelligenceV3EntityPtr& entity : v3_directory::entitiesOf(pageRows.rows, *located, IntelligenceV3Layer::buildings,
                                                                            V3DirectoryKind::catalogue)) {
                entity->warm();
                directory.push_back(entity);
                if (const std::size_t* found = index.find(entity->key())) {
                    list[*found] = std::move(entity);
                } else {
                    index.insert(entity->key(), list.size());
                    list.push_back(std::move(entity));
                }
            }
            auto grownList = std::make_shared<const IntelligenceV3Entities>(list);
            double step = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The worker grows the preparation of the page before (not timed), as the stream's does.
            state.PauseTiming();
            // The last page's batch is the whole directory, prepared whole.
            auto grow = [grownList, before = lastPrepared, previousPoints, last = page + 1 == pages, &directory] {
                return last ? v3PrepareList(std::make_shared<const IntelligenceV3Entities>(directory), previousPoints)
                            : v3PrepareGrown(grownList, before, previousPoints);
            };
            std::shared_ptr<const V3PreparedList> grown = QtConcurrent::run(std::move(grow)).result();
            lastPrepared = grown;
            previousPoints = grown->namePoints;
            state.ResumeTiming();
            const auto emitStart = std::chrono::steady_clock::now();
            IntelligenceV3Batch batch;
            batch.items = grown->list;
            batch.prepared = std::move(grown);
            batch.total = kBuildings;
            batch.complete = page + 1 == pages;
            benchmark::DoNotOptimize(stream->emit(std::move(batch)));
            step += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - emitStart).count();
            steps.push_back(step);
            if (step > longest) {
                longest = step;
                longestAt = page;
            }
            state.PauseTiming();
            if (const double deferred = deferredTurns(); deferred > longestDeferred) {
                longestDeferred = deferred;
                longestDeferredAt = page;
            }
        }
        benchmark::DoNotOptimize(bench.controller.visible().size());
        state.ResumeTiming();
    }
    state.counters["ui_step_ms_max"] = longest;
    state.counters["ui_step_ms_median"] = median(steps);
    state.counters["deferred_turn_ms_max"] = longestDeferred;
    state.counters["ui_step_max_page"] = longestAt;
    state.counters["deferred_max_page"] = longestDeferredAt;
}
BENCHMARK(IntelligenceV3DirectoryPagesOnUiThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// What the worker adds for a directory page of a full load over the snapshot: the list of 24,000 with
// the page's 100 buildings in their places, prepared by growing the preparation of the page before
// (the page's entities are made outside the timing).
void IntelligenceV3PagePrepare(benchmark::State& state) {
    const v3_source::SnapshotRead& read = snapshotBuildings();
    const std::shared_ptr<const V3PreparedList> before =
        v3PrepareList(std::make_shared<const IntelligenceV3Entities>(read.entities));
    IntelligenceV3Entities list = read.entities;
    const std::optional<V3DirectoryPage> page =
        v3_directory::read(directoryPageText(directoryRows(kBuildings / kPageRows / 2), "next"),
                           V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, true);
    for (IntelligenceV3EntityPtr& entity : v3_directory::entitiesOf(
             page->rows, *read.located, IntelligenceV3Layer::buildings, V3DirectoryKind::catalogue)) {
        entity->warm();
        list[read.positions.value(entity->key())] = std::move(entity);
    }
    const auto grown = std::make_shared<const IntelligenceV3Entities>(std::move(list));
    for (auto _ : state) {
        benchmark::DoNotOptimize(v3PrepareGrown(grown, before, before->namePoints));
    }
}
BENCHMARK(IntelligenceV3PagePrepare)->Unit(benchmark::kMillisecond);

// The combined layer's batches as the map's combined load brings them: the project catalogue's partial
// lists (1,000 to 6,000 projects), the snapshot's 24,000 buildings, the 226 official areas and the
// complete project catalogue. Each one is merged with the other layers' latest batches (buildings, areas,
// projects) and prepared whole on a worker, as the combined stream does (not timed), and the controller
// and the mounted map workspace take the merged batch (timed). Counters as above.
void IntelligenceV3CombinedBatchesOnUiThread(benchmark::State& state) {
    IntelligenceV3Entities projects;
    for (int i = 0; i < 6'000; ++i) {
        const std::string id = "project-" + std::to_string(i);
        boost::json::object record{{"id", id},
                                   {"name", "Residences " + std::to_string(i)},
                                   {"district", "District " + std::to_string(i % 12)},
                                   {"developer", "Developer " + std::to_string(i % 40)},
                                   {"startingPriceAed", 700'000 + (i * 7919) % 3'000'000},
                                   {"latitude", 25.05 + (i % 97) * 0.002},
                                   {"longitude", 55.1 + (i % 89) * 0.002}};
        projects.push_back(makeV3Entity(std::move(record), IntelligenceV3Layer::projects));
        projects.back()->warm();
    }
    IntelligenceV3Entities areas;
    for (int i = 0; i < 226; ++i) {
        areas.push_back(makeV3Entity(boost::json::object{{"id", "area-" + std::to_string(i)},
                                                         {"name", "Area " + std::to_string(i)}},
                                     IntelligenceV3Layer::areas));
        areas.back()->warm();
    }
    double longest = 0;
    double longestDeferred = 0;
    std::vector<double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchWorkspace>();
        bench->workspace.setLayer(IntelligenceV3Layer::all);
        const std::shared_ptr<v3_fake::Stream> stream = bench->source->streams.back();
        auto [decoded, prepared] = decodedSnapshot();
        // The layers' own batches in the order they come.
        std::vector<std::pair<QString, IntelligenceV3Batch>> arrivals;
        for (int count = 1'000; count <= 6'000; count += 1'000) {
            IntelligenceV3Batch partial;
            partial.items = std::make_shared<const IntelligenceV3Entities>(projects.begin(), projects.begin() + count);
            partial.complete = count == 6'000;
            arrivals.emplace_back(QStringLiteral("projects"), std::move(partial));
            if (count == 2'000) {
                IntelligenceV3Batch buildings;
                buildings.items = prepared->list;
                buildings.prepared = prepared;
                buildings.total = decoded->profiles;
                arrivals.emplace_back(QStringLiteral("buildings"), std::move(buildings));
            }
            if (count == 4'000) {
                IntelligenceV3Batch official;
                official.items = std::make_shared<const IntelligenceV3Entities>(areas);
                official.complete = true;
                arrivals.emplace_back(QStringLiteral("areas"), std::move(official));
            }
        }
        std::vector<std::pair<QString, IntelligenceV3Batch>> latest;
        V3MapPoints previousPoints;
        for (auto& [layer, arrived] : arrivals) {
            const auto slot = std::find_if(latest.begin(), latest.end(), [&](const auto& e) { return e.first == layer; });
            if (slot == latest.end()) {
                latest.emplace_back(layer, arrived);
            } else {
                slot->second = arrived;
            }
            std::vector<std::shared_ptr<const IntelligenceV3Entities>> parts;
            for (const auto& [name, batch] : latest) {
                parts.push_back(batch.items);
            }
            // Merged and prepared whole on a worker, as the combined stream does (not timed).
            auto merge = [parts, previousPoints] {
                auto items = std::make_shared<IntelligenceV3Entities>();
                for (const auto& part : parts) {
                    items->insert(items->end(), part->begin(), part->end());
                }
                return v3PrepareList(std::move(items), previousPoints);
            };
            std::shared_ptr<const V3PreparedList> merged = QtConcurrent::run(std::move(merge)).result();
            previousPoints = merged->namePoints;
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            {
                IntelligenceV3Batch batch;
                batch.items = merged->list;
                batch.prepared = std::move(merged);
                batch.complete = latest.size() == 3 && std::all_of(latest.begin(), latest.end(), [](const auto& e) {
                                     return e.second.complete || e.first == QStringLiteral("buildings");
                                 });
                benchmark::DoNotOptimize(stream->emit(std::move(batch)));
            }
            const double step = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            steps.push_back(step);
            longest = std::max(longest, step);
            state.PauseTiming();
            longestDeferred = std::max(longestDeferred, deferredTurns());
        }
        benchmark::DoNotOptimize(bench->controller.visible().size());
        bench.reset();
        worker_task::release(std::move(decoded));
        state.ResumeTiming();
    }
    state.counters["ui_step_ms_max"] = longest;
    state.counters["ui_step_ms_median"] = median(steps);
    state.counters["deferred_turn_ms_max"] = longestDeferred;
}
BENCHMARK(IntelligenceV3CombinedBatchesOnUiThread)->Unit(benchmark::kMillisecond)->Iterations(3);

// The UI thread's step when the mounted map workspace clears its private data over a taken snapshot
// batch of 24,000 buildings (what it held is let go on a worker). Counter: `ui_step_ms_max` (target 16).
void IntelligenceV3ClearPrivateDataOnUiThread(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchWorkspace>();
        {
            auto [decoded, prepared] = decodedSnapshot();
            IntelligenceV3Batch batch;
            batch.items = prepared->list;
            batch.prepared = std::move(prepared);
            (void)bench->source->streams.back()->emit(std::move(batch));
            worker_task::release(std::move(decoded));
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench->controller.clearPrivateData();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        bench.reset();
        WorkerPool::current()->waitForDone();
        state.ResumeTiming();
    }
    state.counters["ui_step_ms_max"] = longest;
}
BENCHMARK(IntelligenceV3ClearPrivateDataOnUiThread)->Unit(benchmark::kMillisecond)->Iterations(5);

IntelligenceV3Entities catalogue() {
    static const IntelligenceV3Entities entities = [] {
        IntelligenceV3Entities out = v3_source::decodeSnapshot(snapshotText())->entities;
        // Every other building carries a starting price, so the price order has both kinds.
        for (std::size_t i = 0; i < out.size(); i += 2) {
            boost::json::object record = out[i]->record();
            record["startingPriceAed"] = 500'000 + static_cast<double>((i * 7919) % 4'000'000);
            out[i] = makeV3Entity(std::move(record), IntelligenceV3Layer::buildings);
        }
        return out;
    }();
    return entities;
}

void IntelligenceV3Rebuild(benchmark::State& state) {
    const IntelligenceV3Entities items = catalogue();
    V3SearchIndex index;
    V3RebuildInput input;
    input.items = &items;
    input.searchText = QStringLiteral("tower 1");
    input.sort = IntelligenceV3Sort::priceLow;
    for (auto _ : state) {
        const V3RebuildResult result = v3RebuildVisible(input, index);
        input.previousPoints = result.points;
        benchmark::DoNotOptimize(result.visible.size());
    }
}
BENCHMARK(IntelligenceV3Rebuild)->Unit(benchmark::kMillisecond);

// The plain approach: normalise inside the filter and the comparisons, make new points every time.
void IntelligenceV3RebuildPlain(benchmark::State& state) {
    const IntelligenceV3Entities items = catalogue();
    const QString query = v3Normalize(QStringLiteral("tower 1"));
    for (auto _ : state) {
        IntelligenceV3Entities visible;
        for (const auto& entity : items) {
            if (v3Normalize(entity->title() + ' ' + entity->area() + ' ' + entity->serverId()).contains(query)) {
                visible.push_back(entity);
            }
        }
        std::sort(visible.begin(), visible.end(),
                  [](const auto& a, const auto& b) { return v3Normalize(a->title()) < v3Normalize(b->title()); });
        std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
            const auto pa = v3Number(a->record(), {"startingPriceAed"});
            const auto pb = v3Number(b->record(), {"startingPriceAed"});
            if (pa && pb) {
                return *pa < *pb;
            }
            if (pa || pb) {
                return pa.has_value();
            }
            return v3Normalize(a->title()) < v3Normalize(b->title());
        });
        std::vector<V3MapPoint> points;
        for (const auto& entity : visible) {
            if (const auto at = v3Location(entity->record())) {
                points.push_back({entity->key(), at->lat, at->lng, IntelligenceV3LocationKind::api});
            }
        }
        benchmark::DoNotOptimize(points.size());
    }
}
BENCHMARK(IntelligenceV3RebuildPlain)->Unit(benchmark::kMillisecond);

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// The whole buildings catalogue held as the client holds it: the snapshot decoded from its bytes into
// 24,000 located buildings and entities (the answer's bytes released, as the client releases them), and
// 24,000 directory rows (the stand-in's shape, read page by page from their bytes and kept as their JSON
// text, as the catalogue's progress keeps them) joined with them, with their entities. The snapshot text is
// made and the heap trimmed before the first reading, so neither counts.
void IntelligenceV3CatalogueMemory(benchmark::State& state) {
    const std::string& text = snapshotText();
    for (auto _ : state) {
#ifdef __GLIBC__
        ::malloc_trim(0);
#endif
        const long before = residentKiB();
        std::optional<v3_source::SnapshotRead> read = v3_source::decodeSnapshot(text);
        if (!read) {
            state.SkipWithError("the snapshot did not decode");
            return;
        }
        (void)v3_source::prepareSnapshot(*read);
        // The directory read page by page from its bytes (each page's bytes let go after, as the client's
        // are), its rows kept as the catalogue's progress keeps them.
        IntelligenceV3Entities directory;
        std::vector<V3DirectoryRowPtr> kept;
        directory.reserve(read->entities.size());
        kept.reserve(read->entities.size());
        for (std::size_t first = 0; first < read->entities.size(); first += kPageRows) {
            std::vector<boost::json::object> rows;
            for (std::size_t i = first; i < std::min(read->entities.size(), first + kPageRows); ++i) {
                rows.push_back(directoryRowOf(*read->entities[i]));
            }
            V3DirectoryPage page =
                *v3_directory::read(directoryPageText(std::move(rows), "next"), V3DirectoryKind::catalogue,
                                    IntelligenceV3Layer::buildings, true);
            for (IntelligenceV3EntityPtr& entity : v3_directory::entitiesOf(page.rows, *read->located,
                                                                            IntelligenceV3Layer::buildings,
                                                                            V3DirectoryKind::catalogue)) {
                entity->warm();
                directory.push_back(std::move(entity));
            }
            for (auto& entry : page.rows) {
                kept.push_back(std::move(entry.second));
            }
        }
        state.counters["growth_MiB"] = static_cast<double>(residentKiB() - before) / 1024.0;
        state.counters["growth_MB"] = static_cast<double>(residentKiB() - before) * 1024.0 / 1e6;
        benchmark::DoNotOptimize(directory.size());
        benchmark::DoNotOptimize(kept.size());
    }
}
BENCHMARK(IntelligenceV3CatalogueMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

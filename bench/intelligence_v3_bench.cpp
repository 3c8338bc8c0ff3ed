// The market-intelligence catalogue's costs on the stand-in's scale: decoding the 24,000-building map
// snapshot into located rows, entities and keys against simdjson parsing the same bytes and reading the
// same members (skipped without libsimdjson-dev), and through the answer's JSON tree (the readers of an
// answer of an unusual shape); what the worker then prepares for the workspace, and the longest step of
// the UI thread when the prepared batch arrives; a rebuild of the visible list of 24,000 entities with a
// search text and a price order against the plain approach (normalising inside the comparisons, points
// rebuilt every time); the resident growth of holding the whole buildings catalogue.
//   build/release/bench_bin/zelto_bench --benchmark_filter=IntelligenceV3
#include "networks/intelligence/intelligence_v3_source.h"
#include "platform/preference_store.h"
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"
#include "services/intelligence/intelligence_v3_workspace_list.h"
#include "support/intelligence_v3_fake_source.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/worker_task.h"

#include "json_parse_floor.h"

#include <QCoreApplication>
#include <QFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <benchmark/benchmark.h>

#ifdef ZELTO_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int kBuildings = 24'000;

// The same shape as the stand-in's snapshot: canonical UUID-like ids, names, flags, GeoJSON points.
const std::string& snapshotText() {
    static const std::string text = [] {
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
    }();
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

// The same through the answer's JSON tree (the readers an answer of an unusual shape goes to).
void IntelligenceV3SnapshotDecodeTree(benchmark::State& state) {
    const std::string& text = snapshotText();
    for (auto _ : state) {
        const boost::json::value answer = json_read::parse(std::string_view(text));
        const v3_source::SnapshotRead read = v3_source::readSnapshot(answer.as_object());
        benchmark::DoNotOptimize(read.entities.back()->key());
    }
}
BENCHMARK(IntelligenceV3SnapshotDecodeTree)->Unit(benchmark::kMillisecond);

// Boost.JSON's streaming parser alone over the same bytes (a handler that keeps nothing): the floor of
// any reader built on it.
void IntelligenceV3SnapshotParseFloor(benchmark::State& state) {
    const std::string& text = snapshotText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(json_parse_floor::parseOnly(text.data(), text.size()));
    }
}
BENCHMARK(IntelligenceV3SnapshotParseFloor)->Unit(benchmark::kMillisecond);

#ifdef ZELTO_BENCH_SIMDJSON
// The same bytes through simdjson's on-demand parser, reading the members the client reads.
void IntelligenceV3SnapshotDecodeSimdjson(benchmark::State& state) {
    const simdjson::padded_string bytes(snapshotText());
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        simdjson::ondemand::document document = parser.iterate(bytes);
        std::size_t located = 0;
        double sum = 0;
        for (auto feature : document["buildings"]["features"].get_array()) {
            auto properties = feature["properties"];
            std::string_view id = properties["canonicalBuildingId"].get_string().value();
            std::string_view name = properties["nameEn"].get_string().value();
            std::string_view area = properties["areaName"].get_string().value();
            std::string_view status = properties["locationStatus"].get_string().value();
            bool pending = properties["financialReviewPending"].get_bool().value();
            double yield = properties["grossYieldPct"].get_double().value();
            auto coordinates = feature["geometry"]["coordinates"].get_array();
            for (double c : coordinates) {
                sum += c;
            }
            located += id.size() + name.size() + area.size() + status.size() + (pending ? 1 : 0);
            sum += yield;
        }
        benchmark::DoNotOptimize(located);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(IntelligenceV3SnapshotDecodeSimdjson)->Unit(benchmark::kMillisecond);
#endif

class SnapshotBenchPreferences final : public platform::PreferenceStore {
public:
    [[nodiscard]] std::optional<platform::PreferenceValue> value(const QString&) const override { return std::nullopt; }
    [[nodiscard]] QStringList keys() const override { return {}; }
    [[nodiscard]] bool setValue(const QString&, const platform::PreferenceValue&) override { return true; }
    [[nodiscard]] bool remove(const QString&) override { return true; }
    [[nodiscard]] bool clear() override { return true; }
    [[nodiscard]] QString lastError() const override { return {}; }
    void reload() override {}
};

// What the UI thread does when the decoded snapshot arrives: the stream takes the buildings (their key
// index, shared) and hands the list the worker prepared on as its batch, the controller takes the batch
// (saved and compared records, the visible list in name order and its points, which the worker made and
// which are the very points of the batch before when none moved) and the mounted map workspace reacts.
// Every batch brings new entities, decoded and prepared as the client's worker leaves them (not timed).
// Counters: `ui_step_ms_max`, the longest of these steps, and `deferred_turn_ms_max`, the longest of the
// turns they leave behind (target 16 each).
void IntelligenceV3SnapshotBatchOnUiThread(benchmark::State& state) {
    SnapshotBenchPreferences preferences;
    auto source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller(QStringLiteral("7:3:provider"),
                                        {source, &preferences, [] { return QStringLiteral("7:3:provider"); }});
    IntelligenceV3WorkspaceState workspace(controller, [] { return true; });
    MapCamera camera({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, 0, 19);
    camera.setViewSize({1440, 900});
    workspace.start();
    workspace.attachCamera(&camera);
    workspace.mapReady();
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
            const QHash<QString, std::size_t> index = decoded->positions;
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
        // The client lets go of a snapshot it no longer holds on a worker.
        worker_task::release(std::move(decoded));
        // What the step left for turns of their own (the search index forgetting the entries of batches
        // let go), timed apart.
        const auto deferredStart = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        longestDeferred = std::max(
            longestDeferred, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - deferredStart).count());
        state.ResumeTiming();
    }
    state.counters["ui_step_ms_max"] = longest;
    state.counters["deferred_turn_ms_max"] = longestDeferred;
    workspace.dispose();
}
BENCHMARK(IntelligenceV3SnapshotBatchOnUiThread)->Unit(benchmark::kMillisecond)->Iterations(20);

IntelligenceV3Entities catalogue() {
    static const IntelligenceV3Entities entities = [] {
        const boost::json::value answer = json_read::parse(std::string_view(snapshotText()));
        IntelligenceV3Entities out = v3_source::readSnapshot(answer.as_object()).entities;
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
// 24,000 directory rows (the stand-in's shape) joined with them, with their entities. The snapshot text is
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
        IntelligenceV3Entities directory;
        directory.reserve(read->entities.size());
        for (const auto& entity : read->entities) {
            const std::string id = entity->serverId().toStdString();
            const boost::json::object row{{"id", id},
                                          {"rootId", id},
                                          {"name", entity->title().toStdString()},
                                          {"officialAreaName", entity->area().toStdString()},
                                          {"canonicalAreaId", "area-1"},
                                          {"identityStatus", "verified"},
                                          {"locationStatus", "approved_building_point"}};
            directory.push_back(makeV3Entity(v3_source::locatedRow(row, *read->located, IntelligenceV3Layer::buildings),
                                             IntelligenceV3Layer::buildings));
            directory.back()->warm();
        }
        state.counters["growth_MiB"] = static_cast<double>(residentKiB() - before) / 1024.0;
        state.counters["growth_MB"] = static_cast<double>(residentKiB() - before) * 1024.0 / 1e6;
        benchmark::DoNotOptimize(directory.size());
    }
}
BENCHMARK(IntelligenceV3CatalogueMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

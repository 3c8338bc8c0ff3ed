// The map's cluster index against npm `supercluster` (with `kdbush`) run by node on the same points:
// 50,000 deterministic points (dense over Dubai, spread worldwide, duplicates, antimeridian pairs),
// built with radius 60, extent 256, clustering up to zoom 20, then a world query at every zoom 0–21.
// The counts must be equal at every zoom; the speed-up counter is node's median over ours. Skipped
// (with the reason) when node or the packages are missing: scripts/setup installs them.
#include "support/test_paths.h"
#include "utils/geo/cluster_index.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPoints = 50000;
// Both sides use this count: it is passed to the node script and fixes the iterations here. Being
// odd, it gives the median a true middle element.
constexpr int kRepeats = 7;
const ClusterOptions kOptions{.minZoom = 0, .maxZoom = 20, .radius = 60, .extent = 256};

// SplitMix64 in [0, 1): the same points on every machine.
class Unit {
public:
    // The generator's steps wrap modulo 2^64. The final shift by 11 leaves 53 bits, which a double
    // holds exactly, and dividing by 2^53 keeps the largest result at 1 - 2^-53, below 1.
    double operator()() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t m_state = 2026;
};

// Each draw advances one shared sequence, so adding, removing or reordering a draw changes every
// later point. Braced initialisers evaluate left to right, which fixes latitude before longitude
// on every compiler.
std::vector<LatLng> benchPoints() {
    Unit unit;
    std::vector<LatLng> points;
    points.reserve(kPoints);
    while (points.size() < kPoints) {
        const double kind = unit();
        if (kind < 0.55) {  // dense over Dubai
            points.push_back({24.9 + unit() * 0.45, 54.95 + unit() * 0.55});
        } else if (kind < 0.8) {  // worldwide
            points.push_back({-80.0 + unit() * 160.0, -180.0 + unit() * 360.0});
        } else if (kind < 0.9 && !points.empty()) {  // a duplicate of an earlier point
            // The draw stays below 1, so the index stays below the size: 0.5 with 1000 points
            // picks index 500.
            points.push_back(points[static_cast<std::size_t>(unit() * static_cast<double>(points.size()))]);
        } else {  // a pair across the antimeridian
            const double lat = -60.0 + unit() * 120.0;
            points.push_back({lat, 179.999 - unit() * 0.01});
            // This branch can add two points, so the size is checked again; at 49,999 only the
            // western half of the pair fits and the total stays exactly 50,000.
            if (points.size() < kPoints) {
                points.push_back({lat, -179.999 + unit() * 0.01});
            }
        }
    }
    return points;
}

struct ZoomCounts {
    int items = 0;
    int clusters = 0;
    int points = 0;
    friend bool operator==(const ZoomCounts&, const ZoomCounts&) = default;
};

// An empty error means the run succeeded; otherwise the other two fields carry nothing.
struct Reference {
    QString error;
    std::vector<ZoomCounts> counts;
    double ms = 0.0;
};

// Blocks until node exits, because the temporary folder holding its input is deleted on return.
Reference runSupercluster(const std::vector<LatLng>& points) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString modules = test_paths::source(QStringLiteral(".cache/map-npm/node_modules"));
    if (node.isEmpty() || !QFile::exists(modules + QStringLiteral("/supercluster/index.js"))) {
        return {QStringLiteral("node or npm supercluster is not installed (scripts/setup installs it)"), {}, 0};
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("points.json")));
    if (!file.open(QIODevice::WriteOnly)) {
        return {QStringLiteral("cannot write the points file"), {}, 0};
    }
    QByteArray text = "[";
    for (const LatLng& point : points) {
        // Longitude goes first, the reverse of LatLng's order here. Seventeen significant digits
        // bring each double back exactly, so rounding cannot cause a difference in counts.
        text += (text.size() > 1 ? "," : "") + ("[" + QByteArray::number(point.lng, 'g', 17) + "," +
                                                QByteArray::number(point.lat, 'g', 17) + "]");
    }
    file.write(text + "]");
    // Closing flushes the buffered text, so node finds the whole array on disk.
    file.close();
    QProcess process;
    // Radius, extent and maxZoom come from kOptions, so a change there reaches both sides; minZoom
    // is not passed.
    process.start(node, {test_paths::source(QStringLiteral("bench/map/supercluster_reference.mjs")), modules,
                         file.fileName(), QString::number(kOptions.radius), QString::number(kOptions.extent),
                         QString::number(kOptions.maxZoom), QString::number(kRepeats)});
    // Waits up to five minutes. A failed start or a timeout returns false, and the exit code is
    // then not consulted.
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        return {QStringLiteral("node failed: ") + QString::fromUtf8(process.readAllStandardError()), {}, 0};
    }
    // Unparsable output becomes an empty object, leaving no counts, which the caller reports as a
    // difference at zoom 0.
    const QJsonObject answer = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    Reference reference;
    for (const QJsonValue& zoom : answer[QStringLiteral("counts")].toArray()) {
        const QJsonObject counts = zoom.toObject();
        reference.counts.push_back({counts[QStringLiteral("items")].toInt(), counts[QStringLiteral("clusters")].toInt(),
                                    counts[QStringLiteral("points")].toInt()});
    }
    reference.ms = answer[QStringLiteral("ms")].toDouble();
    return reference;
}

// The index is rebuilt on each call, so the measured time covers building as well as the 22
// queries.
std::vector<ZoomCounts> buildAndQuery(const std::vector<LatLng>& points) {
    const ClusterIndex index(points, kOptions);
    std::vector<ZoomCounts> counts;
    // Zoom 21 lies one above maxZoom, so the unclustered level is queried too. The position in the
    // result is the zoom.
    for (int zoom = 0; zoom <= 21; ++zoom) {
        const std::vector<ClusterItem> items = index.clusters({-85.0, -180.0, 85.0, 180.0}, zoom);
        ZoomCounts count;
        count.items = static_cast<int>(items.size());
        for (const ClusterItem& item : items) {
            count.clusters += item.isCluster() ? 1 : 0;
            count.points += item.count;
        }
        counts.push_back(count);
    }
    return counts;
}

void ClusterBuildAndWorldQueriesAgainstSupercluster(benchmark::State& state) {
    const std::vector<LatLng> points = benchPoints();
    // Node runs once, before the timed loop, so its time stays out of ours.
    const Reference reference = runSupercluster(points);
    if (!reference.error.isEmpty()) {
        state.SkipWithError(reference.error.toStdString().c_str());
        return;
    }
    std::vector<double> times;
    std::vector<ZoomCounts> counts;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        counts = buildAndQuery(points);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        benchmark::DoNotOptimize(counts.data());
    }
    // Checked outside the timing, on the last iteration's counts. A zoom absent from the reference
    // counts as a difference.
    for (std::size_t zoom = 0; zoom < counts.size(); ++zoom) {
        if (zoom >= reference.counts.size() || !(counts[zoom] == reference.counts[zoom])) {
            state.SkipWithError(("counts differ from supercluster's at zoom " + std::to_string(zoom)).c_str());
            return;
        }
    }
    std::sort(times.begin(), times.end());
    // With seven sorted times this is index 3. A reference of 90 ms against 30 ms here would give
    // a speedup of 3.
    const double median = times[times.size() / 2];
    state.counters["ms_median"] = median;
    state.counters["supercluster_ms_median"] = reference.ms;
    state.counters["speedup"] = reference.ms / median;
    state.counters["items_z0"] = counts.front().items;
    state.counters["items_z21"] = counts.back().items;
}

}  // namespace

BENCHMARK(ClusterBuildAndWorldQueriesAgainstSupercluster)->Unit(benchmark::kMillisecond)->Iterations(kRepeats);

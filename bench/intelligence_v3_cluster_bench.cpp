// The intelligence map's clustering against npm supercluster 9.1 (release figures count):
//   zelto_bench --benchmark_filter=IntelligenceV3Clusters
// 50,000 points spread like the stand-in's buildings (a sunflower spiral of 0.018° around each of the twelve
// seeded Dubai districts), clustered by clusterIntelligenceV3 for a 1920 × 1080 view at zoom 10.5 (all of
// Dubai) and at zoom 15 (Dubai Marina and Jumeirah Lake Towers), as the workspace calls it: its points
// carry the shared "unavailable" signal and the "api" kind. The yardstick is supercluster 9.1 with kdbush
// 4.0.2 on node (`npm install --prefix .cache/map-npm-v9 supercluster@9.1.0 kdbush@4.0.2`; without node or
// the package the comparison says it is skipped) loading the same points file and querying the same bounds,
// its load timed together with the query since ours builds its grid on every call. Supercluster works at
// whole zooms only: it clusters at floor(zoom) (minZoom = maxZoom = floor(zoom), extent 256, the same
// 256-pixel world) with a radius of our 60-pixel cell expressed at that zoom (60 × 2^(floor(z) − z)), so
// both sides group over the same ground distance. Counters: the medians of 7 runs on each side, their
// ratio (target: at least 2× faster at both zooms), and the markers and the points they hold on each
// side as a sanity check (the two algorithms differ, so the marker counts may too).
#include "bench_stats.h"
#include "models/intelligence/intelligence_v3_clustering.h"
#include "support/test_paths.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kClusterBenchPoints = 50'000;
constexpr int kClusterBenchRuns = 7;

struct ClusterBenchDistrict {
    double lng;
    double lat;
};

// The districts of the stand-in's map outline (tools/demo_backend/seed/dubai_map.json).
constexpr std::array<ClusterBenchDistrict, 12> kClusterBenchDistricts{{{55.138, 25.08},
                                                                        {55.279, 25.197},
                                                                        {55.262, 25.183},
                                                                        {55.209, 25.059},
                                                                        {55.245, 25.108},
                                                                        {55.138, 25.117},
                                                                        {55.27, 25.053},
                                                                        {55.347, 25.207},
                                                                        {55.152, 25.069},
                                                                        {55.146, 25.028},
                                                                        {55.3, 25.162},
                                                                        {55.17, 24.9}}};

struct ClusterBenchView {
    const char* name;
    double zoom;
    double lng;
    double lat;
};

constexpr std::array<ClusterBenchView, 2> kClusterBenchViews{{{"Dubai at zoom 10.5", 10.5, 55.22, 25.1},
                                                               {"Dubai Marina at zoom 15", 15.0, 55.145, 25.075}}};

// The points as the workspace hands them over: one shared signal and kind text, keys of the layer's form.
std::vector<V3ClusterPoint> clusterBenchPoints() {
    std::vector<V3ClusterPoint> points;
    points.reserve(kClusterBenchPoints);
    const QString signal = QStringLiteral("unavailable");
    const QString kind = QStringLiteral("api");
    const auto count = static_cast<int>(kClusterBenchDistricts.size());
    const double perDistrict = kClusterBenchPoints / static_cast<double>(count);
    for (int i = 0; i < kClusterBenchPoints; ++i) {
        const ClusterBenchDistrict& district = kClusterBenchDistricts[static_cast<std::size_t>(i % count)];
        const int n = i / count;
        const double radius = 0.018 * std::sqrt((n + 0.5) / perDistrict);
        const double angle = n * 2.399963;
        points.push_back({district.lat + radius * std::sin(angle), district.lng + 1.1 * radius * std::cos(angle),
                          QStringLiteral("buildings:b%1").arg(i, 8, 16, QLatin1Char('0')), signal, kind});
    }
    return points;
}

// The bounds of a 1920 × 1080 window centred on the view's point, in the 256-pixel Web-Mercator world.
V3ClusterInput clusterBenchInput(const ClusterBenchView& view) {
    const double world = 256.0 * std::pow(2.0, view.zoom);
    const double s = std::sin(view.lat * std::numbers::pi / 180.0);
    const double centreY = (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * world;
    const auto latOf = [world](double y) {
        const double n = std::numbers::pi * (1 - 2 * y / world);
        return std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    };
    V3ClusterInput input;
    input.zoom = view.zoom;
    input.west = view.lng - 960.0 / world * 360.0;
    input.east = view.lng + 960.0 / world * 360.0;
    input.north = latOf(centreY - 540.0);
    input.south = latOf(centreY + 540.0);
    return input;
}

void IntelligenceV3ClustersAgainstSupercluster(benchmark::State& state) {
    const ClusterBenchView& view = kClusterBenchViews[static_cast<std::size_t>(state.range(0))];
    V3ClusterInput input = clusterBenchInput(view);
    input.points = clusterBenchPoints();
    std::vector<double> ours;
    std::size_t markers = 0;
    std::size_t held = 0;
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<V3ClusterMarker> answer = clusterIntelligenceV3(input);
        ours.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        markers = answer.size();
        held = 0;
        for (const V3ClusterMarker& marker : answer) {
            held += static_cast<std::size_t>(marker.keys.size());
        }
    }
    const double oursMs = bench_stats::median(ours);
    state.counters["ms_median"] = oursMs;
    state.counters["markers"] = static_cast<double>(markers);
    state.counters["points_in_view"] = static_cast<double>(held);
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString modules = test_paths::source(QStringLiteral(".cache/map-npm-v9/node_modules"));
    if (node.isEmpty() || !QFile::exists(modules + QStringLiteral("/supercluster/index.js")) ||
        !QFile::exists(modules + QStringLiteral("/kdbush/index.js"))) {
        state.SetLabel(std::string(view.name) + ": supercluster 9.1 not installed, no comparison");
        return;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("points.json")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
        state.SetLabel(std::string(view.name) + ": no room for the points file, no comparison");
        return;
    }
    QByteArray text = "[";
    for (const V3ClusterPoint& point : input.points) {
        text += (text.size() > 1 ? "," : "") +
                ("[" + QByteArray::number(point.lng, 'g', 17) + "," + QByteArray::number(point.lat, 'g', 17) + "]");
    }
    text += "]";
    if (file.write(text) != text.size()) {
        state.SetLabel(std::string(view.name) + ": the points file did not write, no comparison");
        return;
    }
    file.close();
    const double wholeZoom = std::floor(view.zoom);
    const double radius = 60.0 * std::pow(2.0, wholeZoom - view.zoom);
    const auto number = [](double value) { return QString::number(value, 'g', 17); };
    QProcess process;
    process.start(node, {test_paths::source(QStringLiteral("bench/map/supercluster_viewport.mjs")), modules,
                         file.fileName(), number(radius), number(wholeZoom), number(input.west), number(input.south),
                         number(input.east), number(input.north), QString::number(kClusterBenchRuns)});
    if (!process.waitForFinished(300'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        state.SetLabel(std::string(view.name) + ": node failed, no comparison");
        return;
    }
    const QJsonObject answer = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    const double theirs = answer[QStringLiteral("ms")].toDouble();
    state.counters["supercluster_ms_median"] = theirs;
    state.counters["supercluster_markers"] = answer[QStringLiteral("count")].toDouble();
    state.counters["supercluster_points"] = answer[QStringLiteral("points")].toDouble();
    state.counters["speedup"] = oursMs > 0 ? theirs / oursMs : 0;
    state.SetLabel(view.name);
}
BENCHMARK(IntelligenceV3ClustersAgainstSupercluster)
    ->ArgName("view")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kClusterBenchRuns)
    ->Unit(benchmark::kMillisecond);

}  // namespace

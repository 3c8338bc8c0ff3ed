// The intelligence map's frames with the 24,000-building catalogue: a 2-second pan and zoom over Dubai
// (120 frames at 60 per second) with the metro on, drawn by the workspace's way (the points clustered by
// our engine into at most 350 pins whenever the camera rests, painted through the map view's kept
// marker pictures) against the plain way (one marker per located building, no clustering). Counters:
// the median and slowest frame (and each frame's own CPU time), the same of the frames painting new pins
// at a rest, the most pins the map held and the most markers (pins and stations) one frame painted.
//   build/release/bench_bin/zelto_bench --benchmark_filter=IntelligenceV3Canvas
#include "bench_stats.h"
#include "kivo/map/map_view.h"
#include "models/intelligence/intelligence_v3_clustering.h"
#include "screens/intelligence_map/canvas/v3_map_layers.h"
#include "screens/intelligence_map/canvas/v3_map_canvas.h"
#include "support/no_tiles.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kCanvasBuildings = 24'000;
constexpr int kCanvasFrames = 120;
constexpr QSize kCanvasView(1280, 800);
// The camera comes to rest every 12 frames (a pause in the gesture), when the pins follow it; the frame
// that paints the new pins belongs to the rest, and is reported apart (rest_ms_*).
constexpr int kCanvasRestEvery = 12;

// The stand-in's spread of buildings: a spiral over Dubai.
const std::vector<V3ClusterPoint>& canvasBuildings() {
    static const std::vector<V3ClusterPoint> points = [] {
        std::vector<V3ClusterPoint> list;
        list.reserve(kCanvasBuildings);
        for (int i = 0; i < kCanvasBuildings; ++i) {
            const double angle = i * 2.399963;
            const double r = std::sqrt(i / static_cast<double>(kCanvasBuildings));
            list.push_back({25.15 + 0.15 * std::sin(angle) * r, 55.2 + 0.2 * std::cos(angle) * r,
                            QStringLiteral("buildings:%1").arg(i), QStringLiteral("unavailable"), QString()});
        }
        return list;
    }();
    return points;
}

// Two metro lines with their stations.
V3MapDrawing canvasMetro() {
    V3MapDrawing drawing;
    const std::vector<std::pair<QColor, double>> lines = {{QColor(0xD7, 0x19, 0x20), 0.0}, {QColor(0x00, 0xA6, 0x51), 0.9}};
    int station = 0;
    for (const auto& [colour, turn] : lines) {
        MapPolyline polyline;
        polyline.color = colour;
        for (int i = 0; i < 60; ++i) {
            const double t = i / 59.0;
            const LatLng point{24.98 + 0.3 * t, 55.05 + 0.35 * t + 0.04 * std::sin(t * 6 + turn)};
            polyline.points.push_back(point);
            if (i % 2 == 0) {
                MapMarker marker;
                marker.id = QLatin1String(v3_map_layers::kStationPrefix) + QString::number(station++);
                marker.position = point;
                marker.anchor = {0.5, 0.5};
                marker.zIndex = v3_map_layers::kStationZ;
                marker.passThrough = true;
                V3MarkerFace face;
                face.kind = V3MarkerFace::Kind::station;
                face.icon = QStringLiteral("train");
                drawing.add(std::move(marker), std::move(face));
            }
        }
        drawing.shapes.polylines.push_back(std::move(polyline));
    }
    return drawing;
}

// The gesture: a second of panning across the city, then a second of zooming in and out again.
void canvasGesture(MapCamera& camera, int frame) {
    if (frame < kCanvasFrames / 2) {
        camera.panBy({(frame / 15) % 2 == 0 ? 14.0 : -9.0, (frame % 4) - 1.5}, MapEventSource::Gesture);
    } else {
        const double phase = (frame - kCanvasFrames / 2) / double(kCanvasFrames / 2);
        camera.zoomAbout({kCanvasView.width() / 2.0, kCanvasView.height() / 2.0}, 11.0 + 2.0 * std::sin(phase * M_PI),
                         MapEventSource::Gesture);
    }
}

// Our pins for the current camera: the engine's rows (at most 350) as the workspace draws them.
V3MapDrawing canvasPinsFor(const MapCamera& camera) {
    const std::optional<LatLngBounds> bounds = camera.visibleBounds();
    V3ClusterInput input;
    input.zoom = camera.position().zoom;
    input.west = bounds->west;
    input.east = bounds->east;
    input.south = bounds->south;
    input.north = bounds->north;
    input.points = canvasBuildings();
    std::vector<V3MarkerSpec> specs;
    for (V3ClusterMarker& row : clusterIntelligenceV3(input)) {
        V3MarkerSpec spec;
        spec.id = QLatin1String(v3_map_layers::kMarkerPrefix) + row.keys.front();
        spec.position = {row.lat, row.lng};
        spec.single = row.keys.size() == 1;
        spec.keys = std::move(row.keys);
        spec.label = spec.single ? QStringLiteral("Tower · Approved building point")
                                 : QStringLiteral("%1 buildings · tap to explore").arg(spec.keys.size());
        spec.kindBadge = QStringLiteral("BUILDINGS");
        specs.push_back(std::move(spec));
    }
    return v3_map_layers::pins(specs);
}

// The workspace's canvas over Dubai, without tiles and without animations.
std::unique_ptr<IntelligenceV3MapCanvas> canvasOverDubai() {
    auto canvas = std::make_unique<IntelligenceV3MapCanvas>(IntelligenceV3MapCanvas::Hooks{}, LatLng{25.15, 55.2}, 11.0,
                                                            std::make_shared<NoTiles>());
    canvas->resize(kCanvasView);
    canvas->mapView()->setAnimationsEnabled(false);
    canvas->show();
    return canvas;
}

void canvasReport(benchmark::State& state, std::vector<double> times, std::vector<double> cpu, std::size_t mostPins,
                  std::size_t mostPainted) {
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["ms_median"] = times[times.size() / 2];
    state.counters["ms_max"] = times.back();
    state.counters["cpu_ms_median"] = cpu[cpu.size() / 2];
    state.counters["cpu_ms_max"] = cpu.back();
    state.counters["pins_max"] = static_cast<double>(mostPins);
    state.counters["painted_max"] = static_cast<double>(mostPainted);
}

// The workspace's way: pins re-clustered when the camera rests (the pass runs apart from the frames, as
// on the worker), frames painting the kept pictures.
void IntelligenceV3CanvasClustered(benchmark::State& state) {
    const auto canvas = canvasOverDubai();
    MapView& view = *canvas->mapView();
    canvas->setTransit(canvasMetro());
    V3MapDrawing pins = canvasPinsFor(view.camera());
    std::size_t held = pins.markers.size();
    canvas->setPins(std::move(pins));
    QImage image(kCanvasView, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    std::vector<double> cpu;
    std::size_t mostPins = 0;
    std::size_t mostPainted = 0;
    std::vector<double> rest;
    std::vector<double> restCpu;
    view.render(&image);  // the map's first paint, when the page opened
    for (auto _ : state) {
        for (int frame = 0; frame < kCanvasFrames; ++frame) {
            if (frame % kCanvasRestEvery == kCanvasRestEvery - 1) {
                // The camera rests (clusters come 120 ms after it settles): the new pins are painted while it
                // rests, in a frame of its own, timed apart from the gesture's frames.
                state.PauseTiming();
                pins = canvasPinsFor(view.camera());
                held = pins.markers.size();
                canvas->setPins(std::move(pins));
                const auto resting = std::chrono::steady_clock::now();
                const double restingCpu = bench_stats::threadCpuMs();
                view.render(&image);
                rest.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - resting).count());
                restCpu.push_back(bench_stats::threadCpuMs() - restingCpu);
                state.ResumeTiming();
            }
            const auto started = std::chrono::steady_clock::now();
            const double startedCpu = bench_stats::threadCpuMs();
            canvasGesture(view.camera(), frame);
            view.render(&image);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            cpu.push_back(bench_stats::threadCpuMs() - startedCpu);
            mostPins = std::max(mostPins, held);
            state.PauseTiming();
            mostPainted = std::max(mostPainted, view.visibleMarkers().size());
            state.ResumeTiming();
        }
        view.camera().moveTo({{25.15, 55.2}, 11.0, 0}, MapEventSource::Controller);
    }
    canvasReport(state, std::move(times), std::move(cpu), mostPins, mostPainted);
    std::sort(rest.begin(), rest.end());
    state.counters["rest_ms_median"] = rest[rest.size() / 2];
    state.counters["rest_ms_max"] = rest.back();
    state.counters["rest_cpu_ms_median"] = bench_stats::percentile(restCpu, 0.5);
    state.counters["rest_cpu_ms_max"] = bench_stats::percentile(restCpu, 1.0);
}
BENCHMARK(IntelligenceV3CanvasClustered)->Iterations(3)->Unit(benchmark::kMillisecond);

// The plain way: one marker per located building, no clustering.
void IntelligenceV3CanvasPlain(benchmark::State& state) {
    const auto canvas = canvasOverDubai();
    MapView& view = *canvas->mapView();
    canvas->setTransit(canvasMetro());
    std::vector<V3MarkerSpec> specs;
    specs.reserve(kCanvasBuildings);
    for (const V3ClusterPoint& point : canvasBuildings()) {
        V3MarkerSpec spec;
        spec.id = QLatin1String(v3_map_layers::kMarkerPrefix) + point.key;
        spec.position = {point.lat, point.lng};
        spec.keys = {point.key};
        spec.single = true;
        spec.label = QStringLiteral("Tower · Approved building point");
        specs.push_back(std::move(spec));
    }
    V3MapDrawing pins = v3_map_layers::pins(specs);
    const std::size_t held = pins.markers.size();
    canvas->setPins(std::move(pins));
    QImage image(kCanvasView, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    std::vector<double> cpu;
    std::size_t mostPainted = 0;
    view.render(&image);  // the map's first paint, when the page opened
    for (auto _ : state) {
        for (int frame = 0; frame < kCanvasFrames; ++frame) {
            const auto started = std::chrono::steady_clock::now();
            const double startedCpu = bench_stats::threadCpuMs();
            canvasGesture(view.camera(), frame);
            view.render(&image);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            cpu.push_back(bench_stats::threadCpuMs() - startedCpu);
            state.PauseTiming();
            mostPainted = std::max(mostPainted, view.visibleMarkers().size());
            state.ResumeTiming();
        }
        view.camera().moveTo({{25.15, 55.2}, 11.0, 0}, MapEventSource::Controller);
    }
    canvasReport(state, std::move(times), std::move(cpu), held, mostPainted);
}
BENCHMARK(IntelligenceV3CanvasPlain)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

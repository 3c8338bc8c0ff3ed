// The intelligence workspace's map state over the 24,000-building catalogue: a 2-second pan and zoom over
// Dubai (120 camera events at 60 frames a second, then the camera settles) handled by the workspace
// state (events only schedule; one cluster pass 120 ms after the camera settles) against the plain
// approach (one entry per located building, every building placed again on every frame). Counters:
// `markers` (most markers shown at once; the cluster engine keeps at most 350), `frame_ms_median` and
// `frame_ms_max` (the state's work per camera event), `settle_ms` (the slowest of 120 ms of quiet plus the
// cluster pass, at the opening view with every building and at the end of the path: the time from the
// camera settling to the clusters shown, target 150).
// IntelligenceV3WorkspaceDragPainted: the whole workspace dragged and zoomed (below).
//   build/release/bench_bin/zelto_bench --benchmark_filter=IntelligenceV3Workspace
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"

#include "bench_stats.h"
#include "bench_ui.h"
#include "kivo/map/map_view.h"
#include "platform/preference_store.h"
#include "screens/intelligence_map/intelligence_workspace.h"
#include "support/intelligence_v3_fake_source.h"
#include "support/no_tiles.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int kWorkspaceBuildings = 24'000;
constexpr int kWorkspacePanFrames = 120;

using WorkspaceBenchPreferences = bench_ui::NullPreferences;

// The stand-in's shape: buildings spread over the districts around Dubai's centre.
const IntelligenceV3Entities& workspaceBuildings() {
    static const IntelligenceV3Entities all = [] {
        IntelligenceV3Entities out;
        out.reserve(kWorkspaceBuildings);
        for (int i = 0; i < kWorkspaceBuildings; ++i) {
            const double angle = i * 2.399963;
            const double radius = std::sqrt(i / double(kWorkspaceBuildings));
            boost::json::object record{{"id", "b" + std::to_string(i)},
                                       {"name", "Tower " + std::to_string(i)},
                                       {"area", "District " + std::to_string(i % 12)},
                                       {"lat", 25.15 + 0.15 * std::sin(angle) * radius},
                                       {"lng", 55.2 + 0.2 * std::cos(angle) * radius}};
            out.push_back(makeV3Entity(std::move(record), IntelligenceV3Layer::buildings));
            out.back()->warm();
        }
        return out;
    }();
    return all;
}

// The camera path: from the opening view, panning east and zooming in to street level over 2 seconds.
CameraPosition workspacePathAt(int frame) {
    const double t = frame / double(kWorkspacePanFrames);
    return {{25.2048 - 0.08 * t, 55.2708 - 0.1 * t}, 10.5 + 3.5 * t};
}

QCoro::Task<std::vector<V3ClusterMarker>> workspaceClusterHere(V3ClusterInput input) {
    co_return clusterIntelligenceV3(input);
}

double workspaceMedian(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

using WorkspaceBenchClock = std::chrono::steady_clock;

double workspaceMsSince(WorkspaceBenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WorkspaceBenchClock::now() - start).count();
}

}  // namespace

void IntelligenceV3WorkspacePanZoom(benchmark::State& state) {
    WorkspaceBenchPreferences preferences;
    auto source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller(QStringLiteral("7:3:provider"),
                                        {source, &preferences});
    IntelligenceV3WorkspaceState workspace(controller, [] { return true; });
    // The pass runs here, measured, instead of on the worker the engine uses above 300 points.
    workspace.setClusterRunner([](V3ClusterInput input) { return workspaceClusterHere(std::move(input)); });
    MapCamera camera({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, 0, 19);
    camera.setViewSize({1440, 900});
    workspace.start();
    workspace.attachCamera(&camera);
    workspace.mapReady();
    (void)source->streams.back()->emit(v3_fake::batch(workspaceBuildings(), true));
    source->streams.back()->finish();

    std::size_t markers = 0;
    std::vector<double> frames;
    double worstFrame = 0;
    std::vector<double> settles;
    for (auto _ : state) {
        // The opening view holds every building: the heaviest pass.
        camera.moveTo({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, MapEventSource::Controller);
        const auto opened = WorkspaceBenchClock::now();
        [[maybe_unused]] QCoro::Task<void> first = workspace.refreshClusters();
        settles.push_back(v3_workspace::kClusterDelay.count() + workspaceMsSince(opened));
        markers = std::max(markers, workspace.clusters().size());
        camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
        for (int frame = 1; frame <= kWorkspacePanFrames; ++frame) {
            const auto start = WorkspaceBenchClock::now();
            camera.moveTo(workspacePathAt(frame), MapEventSource::Gesture);
            const double spent = workspaceMsSince(start);
            frames.push_back(spent);
            worstFrame = std::max(worstFrame, spent);
        }
        camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
        // The cluster timer's 120 ms of quiet, then the pass it runs.
        const auto settled = WorkspaceBenchClock::now();
        [[maybe_unused]] QCoro::Task<void> pass = workspace.refreshClusters();
        settles.push_back(v3_workspace::kClusterDelay.count() + workspaceMsSince(settled));
        markers = std::max(markers, workspace.clusters().size());
        benchmark::DoNotOptimize(workspace.markers());
    }
    state.counters["markers"] = double(markers);
    state.counters["frame_ms_median"] = workspaceMedian(frames);
    state.counters["frame_ms_max"] = worstFrame;
    state.counters["settle_ms"] = *std::max_element(settles.begin(), settles.end());
    workspace.dispose();
}
BENCHMARK(IntelligenceV3WorkspacePanZoom)->Unit(benchmark::kMillisecond)->Iterations(5);

void IntelligenceV3WorkspacePanZoomPlain(benchmark::State& state) {
    const IntelligenceV3Entities& buildings = workspaceBuildings();
    MapCamera camera({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, 0, 19);
    camera.setViewSize({1440, 900});
    std::size_t markers = 0;
    std::vector<double> frames;
    double worstFrame = 0;
    std::vector<QPointF> placed;
    placed.reserve(buildings.size());
    for (auto _ : state) {
        for (int frame = 0; frame <= kWorkspacePanFrames; ++frame) {
            const auto start = WorkspaceBenchClock::now();
            camera.moveTo(workspacePathAt(frame), MapEventSource::Gesture);
            // One entry per located building, each placed again for the frame.
            placed.clear();
            for (const IntelligenceV3EntityPtr& building : buildings) {
                if (const auto location = building->location()) {
                    if (const auto at = camera.toScreen(*location)) {
                        placed.push_back(*at);
                    }
                }
            }
            const double spent = workspaceMsSince(start);
            frames.push_back(spent);
            worstFrame = std::max(worstFrame, spent);
            markers = std::max(markers, placed.size());
        }
        benchmark::DoNotOptimize(placed.data());
    }
    state.counters["markers"] = double(markers);
    state.counters["frame_ms_median"] = workspaceMedian(frames);
    state.counters["frame_ms_max"] = worstFrame;
    state.counters["settle_ms"] = 0;
}
BENCHMARK(IntelligenceV3WorkspacePanZoomPlain)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

// The figures the comparison answers give a building: six layouts over one period, the figures varying
// from building to building (so that the layouts' counts and the circles' tones differ).
boost::json::object benchMetrics(const std::string& id, std::size_t seed) {
    static const char* const kLayouts[] = {"apartment|0|low", "apartment|1|mid", "apartment|2|mid",
                                           "apartment|3|high", "villa|4|high",  "townhouse|3|mid"};
    boost::json::array layouts;
    for (std::size_t i = 0; i < 6; ++i) {
        if ((seed + i) % 4 == 0) {
            continue;  // not every building publishes every layout
        }
        const double yieldPct = 3.0 + double((seed * 7 + i * 3) % 60) / 10.0;
        const double growthPct = -4.0 + double((seed * 5 + i) % 120) / 10.0;
        layouts.push_back(boost::json::object{
            {"key", kLayouts[i]},
            {"period", {{"start", "2025-01-01"}, {"endExclusive", "2026-01-01"}}},
            {"sales", {{"medianPriceAED", 1'000'000 + 50'000 * double(i)}, {"count", 12}, {"pricePerSqftCount", 12}}},
            {"rentals", {{"all", {{"medianAnnualRentAED", 70'000}, {"count", 9}}}}},
            {"returns", {{"grossYieldPct", yieldPct}, {"appreciationPct", {{"1y", growthPct}}},
                         {"appreciationCounts", {{"1y", 8}}}}}});
    }
    return {{"status", "validated"},
            {"snapshotVersion", "bench"},
            {"asOfDate", "2026-01-31"},
            {"scope", {{"type", "building"}, {"id", id}}},
            {"layouts", std::move(layouts)}};
}

// Answers the workspace's figure requests as they come (on the UI thread, as an answer resumes there).
struct FigureDesk {
    std::shared_ptr<v3_fake::FakeSource> source;
    std::size_t compares = 0;
    std::size_t categories = 0;

    void answer() {
        for (; compares < source->compares.size(); ++compares) {
            const auto& call = source->compares[compares];
            if (call->token->isCancelled()) {
                continue;
            }
            boost::json::array items;
            for (const boost::json::value& id : source->compareBodies[compares].at("ids").as_array()) {
                const std::string text(id.as_string());
                items.push_back(boost::json::object{
                    {"id", text}, {"ok", true}, {"data", {{"metrics", benchMetrics(text, std::hash<std::string>{}(text))}}}});
            }
            call->outcome->resolve(std::make_shared<const boost::json::object>(boost::json::object{{"items", std::move(items)}}));
        }
        for (; categories < source->categories.size(); ++categories) {
            const auto& call = source->categories[categories];
            if (call->token->isCancelled()) {
                continue;
            }
            const std::string id = source->categoryIds[static_cast<qsizetype>(categories)].toStdString();
            call->outcome->resolve(IntelligenceV3Publication(benchMetrics(id, std::hash<std::string>{}(id)),
                                                             QStringLiteral("building"), QString::fromStdString(id), 200));
        }
    }
    // Runs the event loop for `ms`, answering what is asked meanwhile.
    void spin(int ms) {
        QElapsedTimer spun;
        spun.start();
        while (spun.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            answer();
        }
    }
};

std::size_t circlesOf(const MapView& view) {
    return view.shapes().circles.size();
}

// One frame: the event and the event loop's turn, in which the window paints what the event made dirty
// (as it would on screen: the map, and what lies over it) and flushes it.
template <typename Event>
double benchFrame(Event&& event) {
    QElapsedTimer timer;
    timer.start();
    event();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// A drag of `steps` moves of `step` px from `from` on `target`; the longest frame.
double benchDrag(QWidget* target, QPointF from, QPointF step, int steps) {
    bench_ui::sendMouse(target, QEvent::MouseButtonPress, from);
    double longest = 0;
    QPointF at = from;
    for (int i = 0; i < steps; ++i) {
        at += step;
        longest = std::max(longest, benchFrame([&] { bench_ui::sendMouse(target, QEvent::MouseMove, at); }));
    }
    bench_ui::sendMouse(target, QEvent::MouseButtonRelease, at);
    return longest;
}

}  // namespace

// The intelligence workspace as the agent sees it, at the stand-in's size: the map with its header,
// status strip, pins and the rental-yield layer (its circles and badges) beside the side catalogue of
// 24,000 buildings, 1440 × 900, no tiles; every figure request answered as it comes. Drags of 30 mouse
// moves of 8 px (each frame the move and the event loop's turn, which paints what it made dirty), each followed
// by 900 ms for the camera to settle (clusters, the view's sample and figures, their ranking and
// circles), the same drag on a bare window panning a picture (the yardstick) right after; then wheel
// zooms of three notches out or in, each settled the same way. Counters: the longest frame of a drag
// (median over drags) against the bare pan's and the median of the drags' ratios; the longest frame of
// a zoom; the longest the UI thread was held (a watchdog thread over a 1 ms beat on it) from a drag's
// or zoom's first event to the end of its settle (median and longest); the most circles drawn; the
// figure requests asked during drags (0: they wait for the rest).
//   build/release/bench_bin/zelto_bench --benchmark_filter=IntelligenceV3WorkspaceDragPainted
void IntelligenceV3WorkspaceDragPainted(benchmark::State& state) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    WorkspaceBenchPreferences preferences;
    auto source = std::make_shared<v3_fake::FakeSource>();
    FigureDesk desk{source};
    IntelligenceV3Controller controller(QStringLiteral("7:3:provider"),
                                        {source, &preferences});
    IntelligenceV3WorkspaceInputs inputs;
    inputs.controller = &controller;
    inputs.canRead = [] { return true; };
    inputs.tiles = std::make_shared<NoTiles>();
    IntelligenceV3Workspace workspace(std::move(inputs));
    workspace.resize(1440, 900);
    workspace.show();
    desk.spin(50);
    if (source->streams.empty()) {
        state.SkipWithError("the workspace asked for no catalogue");
        return;
    }
    IntelligenceV3Batch batch = v3_fake::batch(workspaceBuildings(), true);
    batch.snapshotVersion = QStringLiteral("bench");
    (void)source->streams.back()->emit(batch);
    source->streams.back()->finish();
    desk.spin(1500);
    auto* view = workspace.findChild<MapView*>();
    if (view == nullptr) {
        state.SkipWithError("the workspace shows no map");
        return;
    }
    bench_ui::BarePan bare(workspace.size());
    bare.show();
    desk.spin(100);
    const auto figureRequests = [&source] { return double(source->categories.size() + source->compares.size()); };
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    // A view of the districts where most buildings are, close enough for the layer's figures.
    view->camera().moveTo({{25.16, 55.21}, 13.0}, MapEventSource::Controller);
    desk.spin(1500);

    constexpr int kDrags = 16;
    constexpr int kMoves = 30;
    constexpr int kZooms = 8;
    constexpr int kSettleMs = 900;
    std::vector<double> dragLongest;
    std::vector<double> bareLongest;
    std::vector<double> ratios;
    std::vector<double> zoomLongest;
    std::vector<double> holds;
    double askedDuringDrag = 0;
    std::size_t circles = 0;
    bench_ui::HoldWatch watch;
    for (auto _ : state) {
        for (int drag = 0; drag < kDrags; ++drag) {
            // Back and forth, a little further each time: buildings leave and enter the view.
            const double sign = drag % 2 == 0 ? 1.0 : -1.0;
            const QPointF step(sign * 8.0, (drag % 4 < 2 ? 1.0 : -1.0) * 3.0);
            (void)watch.takeLongestMs();
            const double asked = figureRequests();
            const double longest = benchDrag(view, middle - step * (kMoves / 2), step, kMoves);
            askedDuringDrag += figureRequests() - asked;
            desk.spin(kSettleMs);
            holds.push_back(watch.takeLongestMs());
            circles = std::max(circles, circlesOf(*view));
            const double barely = benchDrag(&bare, middle - step * (kMoves / 2), step, kMoves);
            desk.spin(50);
            dragLongest.push_back(longest);
            bareLongest.push_back(barely);
            ratios.push_back(longest / barely);
        }
        for (int zoom = 0; zoom < kZooms; ++zoom) {
            const int notches = zoom % 2 == 0 ? -120 : 120;  // out, then back in
            const QPointF at = middle + QPointF(40.0 * (zoom % 3 - 1), 25.0 * (zoom % 2));
            (void)watch.takeLongestMs();
            double longest = 0;
            for (int notch = 0; notch < 3; ++notch) {
                longest = std::max(longest, benchFrame([&] {
                    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches), Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(view, &wheel);
                }));
            }
            desk.spin(kSettleMs);
            holds.push_back(watch.takeLongestMs());
            circles = std::max(circles, circlesOf(*view));
            zoomLongest.push_back(longest);
        }
    }
    state.counters["drag_frame_ms_max_median"] = bench_stats::median(dragLongest);
    state.counters["bare_frame_ms_max_median"] = bench_stats::median(bareLongest);
    state.counters["ratio"] = bench_stats::median(ratios);
    state.counters["drag_frame_ms_max"] = bench_ui::longest(dragLongest);
    state.counters["zoom_frame_ms_max"] = bench_ui::longest(zoomLongest);
    state.counters["hold_ms_median"] = bench_stats::median(holds);
    state.counters["hold_ms_max"] = bench_ui::longest(holds);
    state.counters["circles_max"] = double(circles);
    state.counters["figure_requests_during_drag"] = askedDuringDrag;
    state.counters["figure_requests"] = figureRequests();
}
BENCHMARK(IntelligenceV3WorkspaceDragPainted)->Unit(benchmark::kMillisecond)->Iterations(1);

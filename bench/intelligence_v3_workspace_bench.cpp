// The intelligence workspace's map state over the 24,000-building catalogue: a 2-second pan and zoom over
// Dubai (120 camera events at 60 frames a second, then the camera settles) handled by the workspace
// state (events only schedule; one cluster pass 120 ms after the camera settles) against the plain
// approach (one entry per located building, every building placed again on every frame). Counters:
// `markers` (most markers shown at once; the cluster engine keeps at most 350), `frame_ms_median` and
// `frame_ms_max` (the state's work per camera event), `settle_ms` (the slowest of 120 ms of quiet plus the
// cluster pass, at the opening view with every building and at the end of the path: the time from the
// camera settling to the clusters shown, target 150).
// IntelligenceV3WorkspaceDragPainted: the whole workspace as the agent sees it (the map with its header,
// status strip, markers and insight layer beside the side catalogue of every building, 1440 × 900, no
// tiles) dragged over the same path: each frame one gesture event, the event loop's turn and a paint of
// the workspace, with a rest of 400 ms (clusters and the view's figures come) every 30 frames. Counters:
// the drag's median and slowest frame, the frames over 16 ms, the slowest first frame (the header hides)
// and the slowest frame right after a rest, and
// the view's figure requests asked during the drag's frames (0: they wait for the rest) and at the rests.
//   build/release/bench_bin/zelto_bench --benchmark_filter=IntelligenceV3Workspace
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"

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
                                        {source, &preferences, [] { return QStringLiteral("7:3:provider"); }});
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

void workspaceSpin(int ms) { bench_ui::spin(ms); }

}  // namespace

void IntelligenceV3WorkspaceDragPainted(benchmark::State& state) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    WorkspaceBenchPreferences preferences;
    auto source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller(QStringLiteral("7:3:provider"),
                                        {source, &preferences, [] { return QStringLiteral("7:3:provider"); }});
    IntelligenceV3WorkspaceInputs inputs;
    inputs.controller = &controller;
    inputs.canRead = [] { return true; };
    inputs.tiles = std::make_shared<NoTiles>();
    IntelligenceV3Workspace workspace(std::move(inputs));
    workspace.resize(1440, 900);
    workspace.show();
    workspaceSpin(50);
    if (source->streams.empty()) {
        state.SkipWithError("the workspace asked for no catalogue");
        return;
    }
    (void)source->streams.back()->emit(v3_fake::batch(workspaceBuildings(), true));
    source->streams.back()->finish();
    workspaceSpin(600);
    auto* view = workspace.findChild<MapView*>();
    if (view == nullptr) {
        state.SkipWithError("the workspace shows no map");
        return;
    }
    view->setAnimationsEnabled(false);
    const auto figureRequests = [&source] { return double(source->categories.size() + source->compares.size()); };

    constexpr int kRestEvery = 30;
    std::vector<double> frames;
    std::vector<double> afterRest;
    double askedDuringDrag = 0;
    double askedAtRests = 0;
    double firstFrame = 0;
    for (auto _ : state) {
        view->camera().moveTo({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, MapEventSource::Controller);
        workspaceSpin(400);
        bool rested = false;
        for (int frame = 1; frame <= kWorkspacePanFrames; ++frame) {
            const double asked = figureRequests();
            QElapsedTimer timer;
            timer.start();
            if (frame == 1) {
                view->camera().notify(MapEventKind::MoveStart, MapEventSource::Gesture);  // the header hides
            }
            view->camera().moveTo(workspacePathAt(frame), MapEventSource::Gesture);
            QApplication::processEvents();
            workspace.repaint();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            askedDuringDrag += figureRequests() - asked;
            (rested ? afterRest : frames).push_back(ms);
            if (frame == 1) {
                firstFrame = std::max(firstFrame, ms);
            }
            rested = false;
            if (frame % kRestEvery == 0) {
                // The pointer held still: clusters after 120 ms, the view's figures after 250 + 350 ms.
                const double before = figureRequests();
                workspaceSpin(400);
                askedAtRests += figureRequests() - before;
                rested = true;
            }
        }
        view->camera().notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
        const double before = figureRequests();
        workspaceSpin(1000);
        askedAtRests += figureRequests() - before;
    }
    state.counters["frame_ms_median"] = workspaceMedian(frames);
    state.counters["frame_ms_max"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["frames_over_16ms"] =
        double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
    state.counters["first_frame_ms_max"] = firstFrame;
    state.counters["frame_after_rest_ms_max"] =
        afterRest.empty() ? 0 : *std::max_element(afterRest.begin(), afterRest.end());
    state.counters["figure_requests_during_drag"] = askedDuringDrag;
    state.counters["figure_requests_at_rests"] = askedAtRests;
}
BENCHMARK(IntelligenceV3WorkspaceDragPainted)->Unit(benchmark::kMillisecond)->Iterations(3);

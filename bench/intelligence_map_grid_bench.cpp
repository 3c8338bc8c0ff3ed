// The intelligence workspace's grid with the 24,000-building catalogue, scrolled end to end offscreen at
// 1280 × 720 (release figures count):
//   zelto_bench --benchmark_filter=IntelligenceGrid
// The real catalogue (IntelligenceV3Catalog over a workspace controller in the grid view, its columns by
// the grid rule: 4 at this width) takes one complete batch of 24,000 buildings; each frame then moves the
// list by one wheel step (120 px) and paints the viewport at once. Counters: the time from the batch to
// the first painted grid (rows_ms), the frames' median, 99th percentile and longest time (target: no
// frame over 16 ms), the same of each frame's own CPU time (cpu_ms_*: apart from the time the machine's
// other processes took the core away, as the bench runs beside other builds), the number of frames and
// the cards painted per frame.
#include "bench_stats.h"
#include "kivo/pages/virtual_list.h"
#include "screens/intelligence_map/intelligence_catalog.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "support/intelligence_v3_fake_source.h"
#include "ui/presentation/design_context.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Lets the posted layouts and paints run.
void drainEvents() {
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
    }
}

// Buildings over the seeded districts, two in three with an approved point.
IntelligenceV3Entities buildings(int count) {
    static const char* areas[] = {"Dubai Marina", "Downtown Dubai", "Business Bay", "Jumeirah Village Circle",
                                  "Palm Jumeirah", "Dubai Hills Estate"};
    IntelligenceV3Entities out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        boost::json::object record{{"id", "bench-" + std::to_string(i)},
                                   {"name", std::string(areas[i % 6]) + " Residence " + std::to_string(i)},
                                   {"area", areas[i % 6]}};
        if (i % 3 != 2) {
            record["lat"] = 25.05 + (i % 200) * 0.001;
            record["lng"] = 55.10 + (i / 200 % 120) * 0.002;
        }
        out.push_back(makeV3Entity(std::move(record), IntelligenceV3Layer::buildings));
    }
    return out;
}

void IntelligenceGridScrollAt24000(benchmark::State& bench) {
    const IntelligenceV3Entities items = buildings(24000);
    for ([[maybe_unused]] auto _ : bench) {
        auto source = std::make_shared<v3_fake::FakeSource>();
        IntelligenceV3Controller controller(QStringLiteral("1:1:provider"), {source, nullptr});
        controller.setView(IntelligenceV3View::grid);
        QWidget window;
        window.resize(1280, 720);
        IntelligenceV3CatalogHooks hooks;
        hooks.canRead = [] { return true; };
        auto* catalog = new IntelligenceV3Catalog(&controller, hooks, true, &window);
        catalog->setColumnsRule([&controller](int width) {
            return v3CatalogColumns(controller.view(), width, DesignContext::instance().textScale());
        });
        catalog->resize(window.size());
        QObject::connect(&controller, &IntelligenceV3Controller::changed, catalog, &IntelligenceV3Catalog::refresh);
        window.show();
        [[maybe_unused]] auto loading = controller.load();
        drainEvents();

        QElapsedTimer timer;
        timer.start();
        source->streams.back()->emit(v3_fake::batch(items, true));
        source->streams.back()->finish();
        VirtualList* list = catalog->list();
        list->doItemsLayout();
        list->viewport()->repaint();
        const double rowsMs = double(timer.nsecsElapsed()) / 1e6;
        drainEvents();

        std::vector<double> frames;
        std::vector<double> cpu;
        QScrollBar* bar = list->verticalScrollBar();
        list->cardDelegate()->resetPaintCount();
        while (bar->value() < bar->maximum()) {
            timer.restart();
            const double startedCpu = bench_stats::threadCpuMs();
            bar->setValue(bar->value() + 120);
            list->viewport()->repaint();
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu.push_back(bench_stats::threadCpuMs() - startedCpu);
        }
        bench.counters["cards"] = double(list->cards()->rowCount());
        bench.counters["columns"] = double(list->columnCount());
        bench.counters["rows_ms"] = rowsMs;
        bench.counters["frames"] = double(frames.size());
        bench.counters["frame_median_ms"] = bench_stats::percentile(frames, 0.5);
        bench.counters["frame_p99_ms"] = bench_stats::percentile(frames, 0.99);
        bench.counters["frame_max_ms"] = bench_stats::percentile(frames, 1.0);
        bench.counters["frames_over_16ms"] =
            double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
        bench.counters["cpu_ms_median"] = bench_stats::percentile(cpu, 0.5);
        bench.counters["cpu_ms_p99"] = bench_stats::percentile(cpu, 0.99);
        bench.counters["cpu_ms_max"] = bench_stats::percentile(cpu, 1.0);
        bench.counters["cpu_frames_over_16ms"] =
            double(std::count_if(cpu.begin(), cpu.end(), [](double ms) { return ms > 16.0; }));
        bench.counters["cards_painted_per_frame"] =
            frames.empty() ? 0 : double(list->cardDelegate()->paintCount()) / double(frames.size());
        controller.dispose();
    }
}

}  // namespace

BENCHMARK(IntelligenceGridScrollAt24000)->Unit(benchmark::kMillisecond)->Iterations(1);

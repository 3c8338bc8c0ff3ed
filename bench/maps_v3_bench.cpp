// The third-generation map with 10,000 projects (targets in release: a search keystroke under 2 ms and
// at least 5× the plain approach; one clustering pass under 5 ms in the worker):
//   MapsV3SearchPrepared  the catalogue search as the controller runs it: the normalised texts of a list
//                         are prepared once, each keystroke of "dubai marina" typed and erased compares them
//   MapsV3SearchPlain     the plain approach: both sides normalised in every comparison
//   MapsV3ClusterPass     one pass of the grid clustering over the whole catalogue (Dubai at zoom 11)
//   MapsV3MarkerLayoutAtRest/<zoom>  what a camera rest adds on the UI thread over 24,000 projects: the
//                         marker layout of the clusters of a 1440 x 900 view (overlays hide, markers
//                         drawn on top count the ones they cover, pills take the room left); never per frame
// The "perKeystroke_ms" counter is the mean time of one keystroke.
//   build/release/bench_bin/zelto_bench --benchmark_filter=MapsV3
#include "screens/maps_v3/maps_v3_marker_layout.h"
#include "services/maps_v3/maps_v3_cluster_engine.h"
#include "utils/geo/web_mercator.h"
#include "services/maps_v3/maps_v3_filters.h"

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

namespace maps_v3_bench {

MapsV3ProjectList catalogue(int count) {
    const char* districts[] = {"Dubai Marina", "Downtown Dubai", "Palm Jumeirah", "Business Bay", "Jumeirah Village Circle",
                               "Arabian Ranches", "Dubai Hills", "مرسى دبي"};
    const char* developers[] = {"Emaar Properties", "Nakheel", "Damac", "Sobha Realty", "Binghatti", "Ellington & Co"};
    MapsV3Projects projects;
    projects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        boost::json::object json{{"id", "p" + std::to_string(i)},
                                 {"name", std::string(i % 3 ? "Residences " : "Marina Heights ") + std::to_string(i)},
                                 {"developer", developers[i % 6]},
                                 {"district", districts[i % 8]},
                                 {"emirate", "Dubai"},
                                 {"countryCode", "AE"},
                                 {"startingPriceAed", 800000 + (i * 7919) % 9000000}};
        json["coordinates"] = {{"latitude", 24.95 + (i % 100) * 0.004}, {"longitude", 55.05 + (i / 100) * 0.004}};
        projects.push_back(MapsV3Project::fromJson(json));
    }
    return makeProjectList(std::move(projects));
}

QStringList keystrokes() {
    const QString word = QStringLiteral("dubai marina");
    QStringList typed;
    for (int length = 1; length <= word.size(); ++length) {
        typed.push_back(word.left(length));
    }
    for (int length = word.size() - 1; length >= 1; --length) {
        typed.push_back(word.left(length));
    }
    return typed;
}

template <class Search>
void runKeystrokes(benchmark::State& state, Search search) {
    const MapsV3ProjectList list = catalogue(10'000);
    const QStringList typed = keystrokes();
    (void)search(list, typed.front());  // the list's texts are prepared once, as for the controller's first keystroke
    for (auto _ : state) {
        for (const QString& text : typed) {
            benchmark::DoNotOptimize(search(list, text));
        }
    }
    state.counters["perKeystroke_ms"] = benchmark::Counter(static_cast<double>(state.iterations() * typed.size()) / 1000.0,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MapsV3SearchPrepared(benchmark::State& state) {
    runKeystrokes(state, [](const MapsV3ProjectList& list, const QString& text) {
        return maps_v3_filters::searchAndFilterMapsV3(list, text, MapsV3Filters::empty());
    });
}
BENCHMARK(MapsV3SearchPrepared)->Unit(benchmark::kMillisecond);

void MapsV3SearchPlain(benchmark::State& state) {
    runKeystrokes(state, [](const MapsV3ProjectList& list, const QString& text) {
        return maps_v3_filters::searchAndFilterMapsV3Plain(list, text, MapsV3Filters::empty());
    });
}
BENCHMARK(MapsV3SearchPlain)->Unit(benchmark::kMillisecond);

void MapsV3ClusterPass(benchmark::State& state) {
    const MapsV3ProjectList list = catalogue(10'000);
    MapsV3ClusterRequest request{11, 54.9, 24.8, 55.7, 25.5, maps_v3_cluster_engine::kMaxMarkers, {}};
    for (const MapsV3Project& project : *list) {
        request.points.push_back({project.id, *project.latitude, *project.longitude});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(maps_v3_cluster_engine::cluster(request));
    }
}
BENCHMARK(MapsV3ClusterPass)->Unit(benchmark::kMillisecond);

void MapsV3MarkerLayoutAtRest(benchmark::State& state) {
    const double zoom = static_cast<double>(state.range(0));
    const LatLng centre{25.15, 55.25};
    const QPointF middle = web_mercator::project(centre, zoom);
    const LatLng northWest = web_mercator::unproject(middle - QPointF(720, 450), zoom);
    const LatLng southEast = web_mercator::unproject(middle + QPointF(720, 450), zoom);
    const MapsV3ProjectList list = catalogue(24'000);
    MapsV3ClusterRequest request{zoom, northWest.lng, southEast.lat, southEast.lng, northWest.lat,
                                 maps_v3_cluster_engine::kMaxMarkers, {}};
    for (const MapsV3Project& project : *list) {
        request.points.push_back({project.id, *project.latitude, *project.longitude});
    }
    std::vector<MapsV3MarkerPlacement> placements;
    for (const MapsV3Cluster& cluster : maps_v3_cluster_engine::cluster(request)) {
        placements.push_back({web_mercator::project(cluster.point, zoom) - middle + QPointF(720, 450),
                              static_cast<int>(cluster.ids.size()), cluster.ids.size() % 5 == 0 ? 1 : 0});
    }
    // The two control columns, the shortcuts and the header of the desktop map.
    const std::vector<QRectF> covers{QRectF(12, 0, 784, 200), QRectF(12, 212, 52, 232), QRectF(12, 452, 156, 120),
                                     QRectF(1376, 212, 52, 232)};
    int drawn = 0;
    for (auto _ : state) {
        const MapsV3MarkerLayout layout(placements, covers);
        drawn = 0;
        for (std::size_t index = 0; index < placements.size(); ++index) {
            drawn += layout.drawn(index) ? 1 : 0;
        }
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["clusters"] = static_cast<double>(placements.size());
    state.counters["drawn"] = drawn;
}
BENCHMARK(MapsV3MarkerLayoutAtRest)->Arg(11)->Arg(13)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace maps_v3_bench

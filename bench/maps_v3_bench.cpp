// The third-generation map with 10,000 projects (targets in release: a search keystroke under 2 ms and
// at least 5× the plain approach; one clustering pass under 5 ms in the worker):
//   MapsV3SearchPrepared  the catalogue search as the controller runs it: the normalised texts of a list
//                         are prepared once, each keystroke of "dubai marina" typed and erased compares them
//   MapsV3SearchPlain     the plain approach: both sides normalised in every comparison
//   MapsV3ClusterPass     one pass of the grid clustering over the whole catalogue (Dubai at zoom 11)
// The "perKeystroke_ms" counter is the mean time of one keystroke.
//   build/release/bench_bin/zelto_bench --benchmark_filter=MapsV3
#include "services/maps_v3/maps_v3_cluster_engine.h"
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

}  // namespace maps_v3_bench

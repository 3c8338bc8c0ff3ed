// The third-generation map with 10,000 projects (targets in release: a search keystroke under 2 ms and
// at least 5× the plain approach; one clustering pass under 5 ms in the worker), and its whole catalogue
// of 24,000 projects read from the answer's bytes (target: at most 1.5× simdjson's On-Demand parser
// reading the same members without building anything):
//   MapsV3SearchPrepared  the catalogue search as the controller runs it: the normalised texts of a list
//                         are prepared once, each keystroke of "dubai marina" typed and erased compares them
//   MapsV3SearchPlain     the plain approach: both sides normalised in every comparison
//   MapsV3ClusterPass     one pass of the grid clustering over the whole catalogue (Dubai at zoom 11)
//   MapsV3CatalogueReadAgainstOnDemand  the catalogue's bytes (24,000 projects written as the stand-in
//                         writes its 6,000) to records by the On-Demand reader (the typed fields read, the
//                         other members passed over, each item's own text kept as its raw object), and
//                         simdjson's On-Demand parser reading every member of every item, building
//                         nothing, in alternating pairs in the thread's CPU time (the freeing of the
//                         records not timed). Counters: ours_ms, ondemand_ms, ratio (the median of the
//                         pairs' ratios)
//                         (ZELTO_BENCH_PAIRS pairs, 30 unless set)
//   MapsV3MarkerLayoutAtRest/<zoom>  what a camera rest adds on the UI thread over 24,000 projects: the
//                         marker layout of the clusters of a 1440 x 900 view (overlays hide, markers
//                         drawn on top count the ones they cover, pills take the room left); never per frame
//   MapsV3PageDragPainted  the whole page as the agent sees it (the map with its header, controls, promotion
//                         shortcuts and gold pins beside the side list, 1440 x 900, no tiles) over ten times
//                         the stand-in's 6,000 projects (ZELTO_BENCH_MAPS_V3_SCALE=N for N times), Emaar's
//                         on the map promoted, dragged over a 2-second pan and zoom: each frame one gesture
//                         event, the event loop's turn and a paint; the promotion feed arrives changed every
//                         10 frames (a project campaign comes and goes) and the pointer rests 400 ms
//                         every 30. Counters: the drag's median and slowest frame, frames over 16 ms, the
//                         slowest first frame (the chrome hides), the slowest frame that took the feed in,
//                         the longest turn of the event loop at a rest (the index, the layout, the list), the
//                         longest turn while a newly arrived catalogue is taken in before the drag (the same
//                         answer loaded again), and the side list's rebuilds and the marker layouts during
//                         the drag's frames (0: they wait)
// The "perKeystroke_ms" counter is the mean time of one keystroke.
//   build/release/bench_bin/zelto_bench --benchmark_filter=MapsV3
#include "networks/maps_v3/maps_v3_api.h"
#include "kivo/map/map_view.h"
#include "kivo/pages/virtual_list.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "platform/preference_store.h"
#include "screens/maps_v3/maps_v3_page.h"
#include "screens/maps_v3/maps_v3_promotions.h"
#include "services/ai/zelto_ai_config.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "services/promotions/home_promotion_controller.h"
#include "support/no_tiles.h"
#include "ui/presentation/design_context.h"
#include "screens/maps_v3/maps_v3_marker_layout.h"
#include "services/maps_v3/maps_v3_cluster_engine.h"
#include "utils/geo/web_mercator.h"
#include "services/maps_v3/maps_v3_filters.h"

#include "bench_stats.h"
#include "bench_ui.h"
#include "json_parse_floor.h"

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

#include <cmath>
#include <string>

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

// The catalogue answer of `count` projects, each written as the stand-in writes its records (texts,
// numbers, flags, the coordinates and sale types, lists of texts, payment tags on some).
QByteArray catalogueAnswer(int count) {
    const char* districts[] = {"Dubai Marina", "Downtown Dubai", "Palm Jumeirah", "Business Bay", "Jumeirah Village Circle",
                               "Arabian Ranches", "Dubai Hills", "مرسى دبي"};
    const char* developers[] = {"Emaar Properties", "Nakheel", "Damac", "Sobha Realty", "Binghatti", "Ellington & Co"};
    const char* brands[] = {"emaar-properties", "nakheel", "damac", "sobha-realty", "binghatti", "ellington-co"};
    boost::json::array items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string id = "prj-" + std::to_string(100000 + i);
        boost::json::object json{
            {"id", id},
            {"name", std::string(i % 3 ? "Residences " : "Marina Heights ") + std::to_string(i)},
            {"developer", developers[i % 6]},
            {"district", districts[i % 8]},
            {"emirate", "Dubai"},
            {"countryCode", "AE"},
            {"availabilityStatus", i % 11 == 0 ? "sold_out" : "available"},
            {"constructionStatus", i % 4 == 0 ? "COMPLETED" : "under_construction"},
            {"ready", i % 4 == 0},
            {"handoverDate", std::to_string(2026 + i % 4) + "-0" + std::to_string(1 + i % 9) + "-28"},
            {"propertyTypes", boost::json::array{i % 5 == 0 ? "Villa" : "Apartment"}},
            {"layouts", boost::json::array{"1BR", "2BR", i % 2 ? "3BR" : "Studio"}},
            {"ownership", "Freehold"},
            {"serviceCharge", std::to_string(12 + i % 10)},
            {"brochureAvailable", i % 3 != 0},
            {"verificationStatus", "verified"},
            {"checkedAt", "2026-12-01T08:00:00Z"},
            {"photo", "/media/projects/" + id + ".png"},
            {"developerLogo", std::string("/media/logos/") + brands[i % 6] + ".png"},
            {"developerBrandId", brands[i % 6]},
            {"paymentPlanSummary", i % 2 ? "60/40 with post handover" : "70/30 no post handover"},
            {"saleTypes", {{"developer", true}, {"resale", i % 6 == 0}}},
        };
        if (i % 50 != 23) {
            json["coordinates"] = {{"latitude", 24.95 + (i % 160) * 0.0025 + (i % 7) * 1e-5},
                                   {"longitude", 55.05 + (i / 160) * 0.0027 + (i % 13) * 1e-5}};
        }
        const double price = 650000 + (i * 7919) % 9000000;
        json["startingPriceAed"] = price;
        json["pricePerSqftAed"] = std::round(price / (600 + i % 1400));
        if (i % 7 == 0) {
            json["paymentTags"] = boost::json::array{{{"tag", "monthly_1_percent"}}};
        }
        items.emplace_back(std::move(json));
    }
    const boost::json::object answer{{"items", std::move(items)}, {"count", count}};
    return QByteArray::fromStdString(boost::json::serialize(answer));
}

// simdjson's On-Demand parser over the same bytes reading every member of every item (the reader reads or
// checks them all): each text's bytes, each number, each flag, inside the coordinates, the sale types and
// the lists too, building nothing. The sum of the texts' sizes and the numbers read.
double readMembersOnDemand(simdjson::ondemand::parser& parser, const simdjson::padded_string& text) {
    double sum = 0;
    const auto scalar = [&sum](simdjson::ondemand::value value) {
        switch (value.type().value()) {
            case simdjson::ondemand::json_type::string:
                sum += static_cast<double>(value.get_string().value().size());
                break;
            case simdjson::ondemand::json_type::number:
                sum += value.get_double().value();
                break;
            case simdjson::ondemand::json_type::boolean:
                sum += value.get_bool().value() ? 1 : 0;
                break;
            default:
                break;
        }
    };
    simdjson::ondemand::document document = parser.iterate(text);
    simdjson::ondemand::object root = document.get_object();
    for (auto item : root["items"].get_array()) {
        for (auto field : item.get_object()) {
            sum += static_cast<double>(field.unescaped_key().value().size());
            json_parse_floor::readMembers(field.value().value(), scalar);
        }
    }
    sum += static_cast<double>(root["count"].get_int64().value());
    return sum;
}

void MapsV3CatalogueReadAgainstOnDemand(benchmark::State& state) {
    constexpr int kCatalogueSize = 24'000;
    const QByteArray body = catalogueAnswer(kCatalogueSize);
    // The padded copy is made once here; the reader makes its own from the answer each time, as it must.
    const simdjson::padded_string padded(body.constData(), static_cast<std::size_t>(body.size()));
    simdjson::ondemand::parser parser;
    const int pairs = bench_stats::positiveSetting("ZELTO_BENCH_PAIRS", 30);
    for (auto _ : state) {
        std::vector<double> ours;
        std::vector<double> floor;
        std::vector<double> ratios;
        for (int i = 0; i < pairs; ++i) {
            double start = bench_stats::threadCpuMs();
            MapsV3ProjectList records = maps_v3_api::parseMarkerCatalog(body);
            ours.push_back(bench_stats::threadCpuMs() - start);
            if (records->size() != static_cast<std::size_t>(kCatalogueSize)) {
                state.SkipWithError("the reader lost records");
                return;
            }
            records.reset();
            start = bench_stats::threadCpuMs();
            benchmark::DoNotOptimize(readMembersOnDemand(parser, padded));
            floor.push_back(bench_stats::threadCpuMs() - start);
            ratios.push_back(ours.back() / floor.back());
        }
        state.counters["items"] = kCatalogueSize;
        state.counters["megabytes"] = static_cast<double>(body.size()) / 1e6;
        state.counters["ours_ms"] = bench_stats::median(ours);
        state.counters["ondemand_ms"] = bench_stats::median(floor);
        state.counters["ratio"] = bench_stats::median(ratios);
    }
    state.SetLabel(std::string("simdjson ") + simdjson::get_active_implementation()->name());
}
BENCHMARK(MapsV3CatalogueReadAgainstOnDemand)->Iterations(1)->Unit(benchmark::kMillisecond);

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


// ---- The page dragged ----


class DragHttp final : public MapsV3Http {
public:
    explicit DragHttp(QByteArray catalogue) : m_catalogue(std::move(catalogue)) {}
    QCoro::Task<MapsV3HttpAnswer> get(MapsV3HttpRequest request) override {
        const QString path = request.url.path();
        MapsV3HttpAnswer answer{404, QByteArray("{}")};
        if (path.endsWith(QLatin1String("/projects")) || path.endsWith(QLatin1String("/map-catalogue"))) {
            answer = {200, m_catalogue};
        }
        co_return answer;
    }

private:
    QByteArray m_catalogue;
};

// How many times the feed was asked for: every other answer adds a project's own campaign.
int g_feedAnswers = 0;

QCoro::Task<std::pair<int, QByteArray>> dragFeed() {
    QByteArray items = R"({"id":"c1","target_type":"developer","target_id":"Emaar Properties","target_name":"Emaar",)"
                       R"("placements":["map_pin"],"map_show_shortcut":true})";
    if (++g_feedAnswers % 2 == 0) {
        items += R"(,{"id":"c2","target_type":"project","target_id":"prj-100007","target_name":"Residences 7",)"
                 R"("placements":["map_pin"],"map_show_shortcut":true})";
    }
    co_return std::pair<int, QByteArray>{200, R"({"ok":true,"items":[)" + items + "]}"};
}

constexpr int kPageDragFrames = 120;

CameraPosition pageDragPathAt(const CameraPosition& from, int frame) {
    const double t = frame / double(kPageDragFrames);
    return {{from.center.lat - 0.08 * t, from.center.lng - 0.1 * t}, from.zoom + 2.5 * t, 0};
}

void MapsV3PageDragPainted(benchmark::State& state) {
    const int count = 6'000 * bench_stats::positiveSetting("ZELTO_BENCH_MAPS_V3_SCALE", 10);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok"); });
    QTemporaryDir cacheDir;
    MapsV3CatalogRepository repository(
        std::make_shared<MapsV3Api>(std::make_shared<DragHttp>(catalogueAnswer(count)),
                                    QStringLiteral("http://127.0.0.1:9/api/maps/v2"),
                                    [] { return QStringLiteral("http://127.0.0.1:9/zelto/maps/v3"); }),
        std::make_shared<NativeMapsV3Cache>(cacheDir.path()));
    bench_ui::NullPreferences preferences;
    MapsV3PageServices services;
    services.preferences = &preferences;
    services.userId = QStringLiteral("7");
    services.identity = [] { return QStringLiteral("provider:7"); };
    services.repository = &repository;
    services.promotionRepository = std::make_unique<HomePromotionRepository>(
        true, [](QString, QList<QPair<QString, QString>>) { return dragFeed(); });
    MapsV3Page page({}, std::move(services), std::make_shared<NoTiles>());
    page.resize(1440, 900);
    page.show();
    MapsV3PageState& pageState = page.state();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120'000 &&
           (pageState.controller().state() != MapsV3LoadState::ready || pageState.promotions().index().shortcuts().isEmpty() ||
            pageState.clusters().clusters().empty())) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    bench_ui::spin(600);
    auto* list = page.findChild<VirtualList*>(QStringLiteral("v3-panel-list"));
    MapView* view = page.mapView();
    if (list == nullptr || view == nullptr || pageState.controller().projects()->size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the page shows no catalogue beside its map");
        return;
    }
    // A newly arrived catalogue: the same answer loaded again (a new list of new records), taken in by the
    // page while it rests; the longest turn of the event loop from the load's start until 1.5 s after the
    // page has the new list.
    const MapsV3ProjectList loaded = pageState.controller().projects();
    double arrivalHold = 0;
    {
        [[maybe_unused]] QCoro::Task<void> reloading = pageState.controller().load();
        QElapsedTimer arriving;
        arriving.start();
        while (pageState.controller().projects() == loaded && arriving.elapsed() < 120'000) {
            arrivalHold = std::max(arrivalHold, bench_ui::spin(20));
        }
        arrivalHold = std::max(arrivalHold, bench_ui::spin(1500));
    }
    if (pageState.controller().projects() == loaded) {
        state.SkipWithError("the catalogue did not arrive again");
        return;
    }
    view->setAnimationsEnabled(false);
    int listRebuilds = 0;
    QObject::connect(list->cards(), &VirtualListModel::rowsAboutToChange, [&listRebuilds] { ++listRebuilds; });
    const CameraPosition opening = view->camera().position();

    constexpr int kFeedEvery = 10;
    constexpr int kRestEvery = 30;
    std::vector<double> frames;
    std::vector<double> feedFrames;
    std::vector<double> afterRest;
    double firstFrame = 0;
    double restHold = 0;
    int rebuildsDuringDrag = 0;
    int layoutsDuringDrag = 0;
    for (auto _ : state) {
        view->camera().moveTo(opening, MapEventSource::Controller);
        bench_ui::spin(400);
        bool rested = false;
        for (int frame = 1; frame <= kPageDragFrames; ++frame) {
            const int rebuilds = listRebuilds;
            const MapMarker* markers = view->markers().data();
            const std::size_t shown = view->markers().size();
            QElapsedTimer timer;
            timer.start();
            if (frame == 1) {
                view->camera().notify(MapEventKind::MoveStart, MapEventSource::Gesture);  // the chrome hides
            }
            view->camera().moveTo(pageDragPathAt(opening, frame), MapEventSource::Gesture);
            const bool fed = frame % kFeedEvery == 0;
            if (fed) {
                [[maybe_unused]] QCoro::Task<void> refreshing = pageState.promotions().refresh();
            }
            QApplication::processEvents();
            page.repaint();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            rebuildsDuringDrag += listRebuilds - rebuilds;
            layoutsDuringDrag += view->markers().data() != markers || view->markers().size() != shown ? 1 : 0;
            (rested ? afterRest : frames).push_back(ms);
            if (fed) {
                feedFrames.push_back(ms);
            }
            if (frame == 1) {
                firstFrame = std::max(firstFrame, ms);
            }
            rested = false;
            if (frame % kRestEvery == 0) {
                restHold = std::max(restHold, bench_ui::spin(400));
                rested = true;
            }
        }
        view->camera().notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
        bench_ui::spin(1000);
    }
    state.counters["projects"] = count;
    state.counters["frame_ms_median"] = bench_stats::median(frames);
    state.counters["frame_ms_max"] = bench_ui::longest(frames);
    state.counters["frames_over_16ms"] = bench_ui::countOver(frames, 16.0);
    state.counters["first_frame_ms_max"] = firstFrame;
    state.counters["feed_frame_ms_max"] = bench_ui::longest(feedFrames);
    state.counters["frame_after_rest_ms_max"] = bench_ui::longest(afterRest);
    state.counters["rest_hold_ms_max"] = restHold;
    state.counters["catalogue_arrival_hold_ms"] = arrivalHold;
    state.counters["list_rebuilds_during_drag"] = rebuildsDuringDrag;
    state.counters["marker_layouts_during_drag"] = layoutsDuringDrag;
    state.counters["promoted_pins"] = double(pageState.promotions().index().promotedIds().size());
    pageState.dispose();
    ZeltoAiConfig::instance().setTokenGetter({});
}
BENCHMARK(MapsV3PageDragPainted)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace maps_v3_bench

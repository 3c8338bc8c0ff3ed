// The second-generation map with the stand-in's catalogue at 24,000 items (12 pages of 2,000, fetched once
// from zelto_demo_backend with ZELTO_DEMO_CATALOGUE_SIZE=24000). Targets in release: parsing and indexing
// the pages into records at most 1.5× the time simdjson's On-Demand parser takes to read the same members
// without building anything; a search keystroke under 2 ms and at least 5× faster than the plain approach.
//   MapsV2ParseAgainstSimdjson  each page's bytes read with the On-Demand page reader into records with their
//   search
//                               keys, the catalogue list built (the keep rule); simdjson's DOM parse of the
//                               same bytes timed beside it, both in the
//                               thread's CPU time; Boost.JSON's streaming parser alone over the same bytes
//                               with a handler that keeps nothing; simdjson's On-Demand parser reading the
//                               members a record reads, building nothing (the reader's floor).
//                               Counters: ours_ms, simdjson_ms, ratio, parser_ms, ondemand_ms,
//                               ondemand_ratio
//   MapsV2SearchKeystroke       the controller's search: "dubai marina" typed and erased, each keystroke
//                               set as the query and the visible list read (a fresh search each round)
//   MapsV2SearchPlain           the plain approach: every keystroke scans the whole catalogue, lower-casing
//                               both sides inside the scorer
//   MapsV2Facets                the facets of the whole catalogue (built once per catalogue)
// The "perKeystroke_ms" counter is the mean time of one keystroke.
//   build/release/bench_bin/zelto_bench --benchmark_filter=MapsV2
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "networks/resource_api/api_client.h"
#include "services/maps_v2/catalog_cache.h"
#include "services/maps_v2/map_catalog_controller.h"
#include "support/test_paths.h"

#include "json_parse_floor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QUrlQuery>

#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <set>
#include <string_view>

namespace maps_v2_bench {

constexpr int kCatalogueSize = 24'000;

QByteArray get(QNetworkAccessManager& network, const QUrl& url) {
    QNetworkRequest request(url);
    request.setRawHeader("X-API-Key", "bench");
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->readAll();
}

// The stand-in's catalogue, page by page, as it answered; empty when the stand-in could not be started.
std::vector<QByteArray> fetchPages() {
    std::vector<QByteArray> pages;
    const QString program = test_paths::demoBackendBinary();
    if (program.isEmpty() || !QFileInfo::exists(program)) {
        return pages;
    }
    QProcess standIn;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELTO_DEMO_CATALOGUE_SIZE"), QString::number(kCatalogueSize));
    standIn.setProcessEnvironment(environment);
    standIn.setProgram(program);
    standIn.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    standIn.start();
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains('\n') && waited.elapsed() < 10'000 && standIn.state() != QProcess::NotRunning) {
        standIn.waitForReadyRead(100);
        output += standIn.readAllStandardOutput();
    }
    const quint16 port = output.left(output.indexOf('\n')).trimmed().toUShort();
    QNetworkAccessManager network;
    std::optional<QString> cursor;
    for (int page = 0; port != 0 && page < MapsV2Api::kMaxPages; ++page) {
        QUrl url(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(MapsV2Api::kPath)));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("limit"), QString::number(MapsV2Api::kPageSize));
        if (cursor) {
            query.addQueryItem(QStringLiteral("cursor"), *cursor);
        }
        url.setQuery(query);
        QByteArray body = get(network, url);
        const CatalogPageRecords answer = catalog_page_reader::read(body);
        if (answer.keys.empty()) {
            break;
        }
        pages.push_back(std::move(body));
        if (answer.last) {
            break;
        }
        cursor = answer.nextCursor;
    }
    standIn.terminate();
    standIn.waitForFinished(5'000);
    return pages;
}

const std::vector<QByteArray>& pages() {
    static const std::vector<QByteArray> fetched = fetchPages();
    return fetched;
}

// Skips the benchmark when the stand-in could not serve the catalogue.
bool haveCatalogue(benchmark::State& state) {
    if (pages().empty()) {
        state.SkipWithError("zelto_demo_backend did not serve the catalogue (build it first)");
        return false;
    }
    return true;
}

// Each page read into records once by the On-Demand page reader, as the fetch does (the refresh keeps each
// answer's text for the cache file: nothing more to build).
std::vector<CatalogChunk> parsePages(const std::vector<QByteArray>& bodies) {
    std::vector<CatalogChunk> chunks;
    chunks.reserve(bodies.size());
    HandoverDates dates;  // one for the catalogue, as the fetch reads it
    for (const QByteArray& body : bodies) {
        CatalogPageRecords page = catalog_page_reader::read(body, &dates);
        chunks.push_back(std::make_shared<const std::vector<CatalogProject>>(std::move(page.records)));
    }
    return chunks;
}

// The pages read, then the catalogue list (the keep rule).
CatalogList parseAndIndex(const std::vector<QByteArray>& bodies) {
    return CatalogList::of(parsePages(bodies), [](const CatalogProject& record) { return record.shownOnMap(); });
}

std::size_t itemCount(const std::vector<QByteArray>& bodies) {
    std::size_t count = 0;
    for (const QByteArray& body : bodies) {
        count += catalog_page_reader::read(body).keys.size();
    }
    return count;
}

// The number of scalar values in `bodies`, read by Boost.JSON's streaming parser alone.
std::size_t parseOnly(const std::vector<QByteArray>& bodies) {
    std::size_t values = 0;
    for (const QByteArray& body : bodies) {
        values += json_parse_floor::parseOnly(body.constData(), static_cast<std::size_t>(body.size()));
    }
    return values;
}

// The CPU time of the calling thread.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock, duration>;
    static time_point now() {
        timespec spec{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spec);
        return time_point(std::chrono::seconds(spec.tv_sec) + std::chrono::nanoseconds(spec.tv_nsec));
    }
};

// simdjson's On-Demand parser over the same pages reading the members a record reads (each item's
// members in the order they come, the nested names and point, the first picture's link and the unit
// names), building nothing: the floor of the page reader. The sum of the texts' sizes and numbers read.
double readMembersOnDemand(simdjson::ondemand::parser& parser, const simdjson::padded_string& text) {
    static const std::set<std::string_view> scalars = {
        "id", "project_id", "name", "project_name", "title", "status", "availability_status", "project_status",
        "syncStatus", "sync_status", "project_image", "starting_price_aed", "minPrice", "min_price", "min_area",
        "minArea", "latitude", "longitude", "handover", "handoverDate", "handover_date", "districtName", "area_name",
        "developerName", "developer_name", "ownership_type", "ownershipType", "brochure_link", "brochurePdfUrl",
        "brochurePdf", "brochure", "brochure_url", "pdfUrl", "pdf", "emirate", "emirate_name", "emirateName",
        "price_per_sqft_aed", "pricePerSqft"};
    static const std::set<std::string_view> nested = {"unitPriceRange", "unitAreaRange", "point", "district", "developer"};
    static const std::set<std::string_view> lists = {"images", "all_images", "gallery", "unitTypes", "unit_types",
                                                     "unitLayouts", "unit_layouts", "paymentPlans", "paymentPlan",
                                                     "payment_plan", "payment_plan_summary"};
    double sum = 0;
    const auto scalar = [&sum](simdjson::ondemand::value value) {
        std::string_view bytes;
        if (value.get_string().get(bytes) == simdjson::SUCCESS) {
            sum += static_cast<double>(bytes.size());
            return;
        }
        double number = 0;
        if (value.get_double().get(number) == simdjson::SUCCESS) {
            sum += number;
        }
    };
    simdjson::ondemand::document document = parser.iterate(text);
    for (auto item : document["data"].get_array()) {
        for (auto field : item.get_object()) {
            const std::string_view key = field.unescaped_key().value();
            simdjson::ondemand::value value = field.value().value();
            if (scalars.count(key) != 0) {
                scalar(value);
            } else if ((nested.count(key) != 0 && value.type().value() == simdjson::ondemand::json_type::object) ||
                       (lists.count(key) != 0 && value.type().value() == simdjson::ondemand::json_type::array)) {
                json_parse_floor::readMembers(value, scalar);
            }
        }
    }
    return sum;
}

void MapsV2ParseAgainstSimdjson(benchmark::State& state) {
    if (!haveCatalogue(state)) {
        return;
    }
    const std::vector<QByteArray>& bodies = pages();
    std::vector<simdjson::padded_string> padded;
    for (const QByteArray& body : bodies) {
        padded.emplace_back(body.constData(), static_cast<std::size_t>(body.size()));
    }
    simdjson::dom::parser parser;
    simdjson::ondemand::parser onDemand;
    // The thread's CPU time: both sides run on this thread only, so other work on the machine does not
    // count against either.
    using Clock = ThreadCpuClock;
    Clock::duration ours{};
    Clock::duration yardstick{};
    Clock::duration parserAlone{};
    Clock::duration members{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const CatalogList catalogue = parseAndIndex(bodies);
        benchmark::DoNotOptimize(catalogue.size());
        const auto parsed = Clock::now();
        const auto parserStart = Clock::now();
        benchmark::DoNotOptimize(parseOnly(bodies));
        parserAlone += Clock::now() - parserStart;
        const auto simdjsonStart = Clock::now();
        for (const simdjson::padded_string& text : padded) {
            simdjson::dom::element document;
            if (parser.parse(text).get(document) != simdjson::SUCCESS) {
                state.SkipWithError("simdjson could not parse a page");
                return;
            }
            benchmark::DoNotOptimize(document);
        }
        const auto membersStart = Clock::now();
        for (const simdjson::padded_string& text : padded) {
            benchmark::DoNotOptimize(readMembersOnDemand(onDemand, text));
        }
        members += Clock::now() - membersStart;
        const auto end = membersStart;
        ours += parsed - start;
        yardstick += end - simdjsonStart;
        state.SetIterationTime(std::chrono::duration<double>(parsed - start).count());
    }
    const auto perRound = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["items"] = static_cast<double>(itemCount(bodies));
    state.counters["ours_ms"] = perRound(ours);
    state.counters["parser_ms"] = perRound(parserAlone);
    state.counters["simdjson_ms"] = perRound(yardstick);
    state.counters["ratio"] = perRound(ours) / perRound(yardstick);
    // Against simdjson's On-Demand reading the same members without building anything (target: 1.5×).
    state.counters["ondemand_ms"] = perRound(members);
    state.counters["ondemand_ratio"] = perRound(ours) / perRound(members);
    state.SetLabel(std::string("simdjson ") + simdjson::get_active_implementation()->name());
}
BENCHMARK(MapsV2ParseAgainstSimdjson)->UseManualTime()->Unit(benchmark::kMillisecond);

// The pages read and indexed alone (what a profile of the reading runs).
void MapsV2ParseAndIndex(benchmark::State& state) {
    if (!haveCatalogue(state)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseAndIndex(pages()).size());
    }
}
BENCHMARK(MapsV2ParseAndIndex)->Unit(benchmark::kMillisecond);

QStringList keystrokes() {
    const QString word = QStringLiteral("dubai marina");
    QStringList typed;
    for (qsizetype length = 1; length <= word.size(); ++length) {
        typed.push_back(word.left(length));
    }
    for (qsizetype length = word.size() - 1; length >= 1; --length) {
        typed.push_back(word.left(length));
    }
    return typed;
}

void perKeystroke(benchmark::State& state, qsizetype keystrokes) {
    state.counters["perKeystroke_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations() * keystrokes) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MapsV2SearchKeystroke(benchmark::State& state) {
    if (!haveCatalogue(state)) {
        return;
    }
    ApiConfig settings;
    MapCatalogController controller(std::make_unique<MapsV2Api>(std::make_unique<ResourceHttpClient>(settings)),
                                    std::make_unique<CatalogCache>());
    controller.setCatalog(parsePages(pages()));
    const QStringList typed = keystrokes();
    for (auto _ : state) {
        // A new search session: what earlier rounds remembered is forgotten.
        controller.filters().set(FiltersV2::empty()->copyWith({}));
        for (const QString& text : typed) {
            controller.query().set(text);
            benchmark::DoNotOptimize(controller.visible().peek().size());
        }
        controller.query().set(QString());
    }
    perKeystroke(state, typed.size());
}
BENCHMARK(MapsV2SearchKeystroke)->Unit(benchmark::kMillisecond);

void MapsV2SearchPlain(benchmark::State& state) {
    if (!haveCatalogue(state)) {
        return;
    }
    const CatalogList catalogue = parseAndIndex(pages());
    const QStringList typed = keystrokes();
    for (auto _ : state) {
        for (const QString& text : typed) {
            benchmark::DoNotOptimize(
                MapCatalogController::searchAndFilterPlain(catalogue, *FiltersV2::empty(), text).size());
        }
    }
    perKeystroke(state, typed.size());
}
BENCHMARK(MapsV2SearchPlain)->Unit(benchmark::kMillisecond);

void MapsV2Facets(benchmark::State& state) {
    if (!haveCatalogue(state)) {
        return;
    }
    const CatalogList catalogue = parseAndIndex(pages());
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapCatalogController::buildFacets(catalogue).areas.size());
    }
}
BENCHMARK(MapsV2Facets)->Unit(benchmark::kMillisecond);

}  // namespace maps_v2_bench

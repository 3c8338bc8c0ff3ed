// The website builder's two figures, in one run each:
//   SitesDetailReadAgainstSimdjson  a 2 MB site (40 pages × 25 bilingual sections with items) read from the
//       answer into ZeltoSiteDetail as every editor reload reads it (ZeltoSitesApi::siteOfResponse: the bulk
//       reader on simdjson's On-Demand API, each section's content and settings kept as their text, the
//       whole answer checked as JSON), alternating in each round with: simdjson's On-Demand parser reading
//       every value that reader reads, building nothing (`ondemand_median_ms`; target: the read at most 1.5×
//       it, `ondemand_ratio`); simdjson's DOM parse of the same bytes (`simdjson_median_ms`; target: at most
//       3×, `ratio`); and Boost.JSON's streaming parser alone (`boost_streaming_median_ms`, `floor_ratio`).
//       Medians of the rounds' CPU times of the thread, in ms.
//   SitesListKeystrokes / SitesListKeystrokesParsingDates  500 sites filtered and sorted at every
//       keystroke of "villa" typed and erased under each sort: the list's prepared index against sorting
//       with the update times parsed in the comparator (target: at most 1 ms a keystroke, at least 5×).
//   build/release/bench_bin/zelto_bench --benchmark_filter=Sites
#include "models/sites/zelto_sites_list_index.h"
#include "models/sites/zelto_sites_models.h"
#include "networks/http_types.h"
#include "networks/response_handling.h"
#include "networks/sites/zelto_sites_api.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include "bench_stats.h"
#include "json_parse_floor.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <string>

namespace sites_bench {

boost::json::object bilingualText(const std::string& english, const std::string& arabic) {
    return {{"en", english}, {"ar", arabic}};
}

// A site of 40 pages × 25 sections, every text in English and Arabic, grown to about 2 MB.
QByteArray bigSite() {
    const std::string english = "Waterfront homes with private beach access and views over the marina skyline";
    const std::string arabic = "منازل على الواجهة البحرية مع شاطئ خاص وإطلالات على أفق المرسى";
    static const char* const types[] = {"hero", "text", "services", "property_cards", "testimonials", "faq", "stats", "gallery"};
    boost::json::array pages;
    std::int64_t sectionId = 1;
    for (int p = 0; p < 40; ++p) {
        boost::json::array sections;
        for (int s = 0; s < 25; ++s) {
            boost::json::array items;
            for (int i = 0; i < 2; ++i) {
                items.push_back({{"title", bilingualText(english, arabic)},
                                 {"description", bilingualText(english, arabic)},
                                 {"image", "https://cdn.example/sites/7/" + std::to_string(sectionId) + "-" + std::to_string(i) + ".jpg"},
                                 {"price", 1250000 + i}});
            }
            sections.push_back({{"id", sectionId++},
                                {"type", types[s % 8]},
                                {"is_visible", s % 7 != 3},
                                {"content",
                                 {{"eyebrow", bilingualText("Dubai Marina", "دبي مارينا")},
                                  {"title", bilingualText(english, arabic)},
                                  {"subtitle", bilingualText(english, arabic)},
                                  {"body", bilingualText(english + ". " + english, arabic + ". " + arabic)},
                                  {"primary_url", "#contact"},
                                  {"items", std::move(items)}}},
                                {"settings", {{"align", "center"}, {"padding", 48}}}});
        }
        pages.push_back({{"id", p + 1},
                         {"slug", "page-" + std::to_string(p)},
                         {"title", "Page " + std::to_string(p)},
                         {"is_home", p == 0},
                         {"seo", {{"title", bilingualText(english, arabic)}, {"description", bilingualText(english, arabic)}}},
                         {"sections", std::move(sections)}});
    }
    const boost::json::object answer{
        {"status", true},
        {"data",
         {{"id", 7},
          {"name", "Marina Residences"},
          {"slug", "marina-residences"},
          {"status", "published"},
          {"language", "both"},
          {"ai_brief", english},
          {"theme", {{"mode", "dark"}, {"primary", "#D9B66F"}, {"radius", 28}}},
          {"seo", {{"title", bilingualText(english, arabic)}}},
          {"settings", {{"density", "spacious"}}},
          {"pages", std::move(pages)}}}};
    return QByteArray::fromStdString(json_write::serialize(answer));
}

// Every value under `value` read by simdjson's On-Demand parser (keys and texts unescaped, numbers
// parsed), nothing kept: the sum of the texts' sizes and the numbers.
double readEveryValue(simdjson::ondemand::value value) {
    double sum = 0;
    switch (value.type().value()) {
        case simdjson::ondemand::json_type::object:
            for (auto field : value.get_object()) {
                sum += static_cast<double>(field.unescaped_key().value().size()) + readEveryValue(field.value().value());
            }
            break;
        case simdjson::ondemand::json_type::array:
            for (auto element : value.get_array()) {
                sum += readEveryValue(element.value());
            }
            break;
        case simdjson::ondemand::json_type::string:
            sum += static_cast<double>(value.get_string().value().size());
            break;
        case simdjson::ondemand::json_type::number:
            sum += value.get_number().value().as_double();
            break;
        case simdjson::ondemand::json_type::boolean:
            sum += value.get_bool().value() ? 1 : 0;
            break;
        case simdjson::ondemand::json_type::null:
            sum += value.is_null().value() ? 0 : 1;
            break;
    }
    return sum;
}

// What the bulk reader reads, building nothing: its floor, every value of the answer read (the records'
// members, and each value inside the sections' content and settings, which it checks as JSON).
double readMembersOnDemand(simdjson::ondemand::parser& parser, const simdjson::padded_string& text) {
    simdjson::ondemand::document document = parser.iterate(text);
    double sum = 0;
    for (auto field : document.get_object()) {
        sum += readEveryValue(field.value().value());
    }
    return sum;
}

// The calling thread's CPU time `work` takes, in ms: other work on the machine does not count against it.
template <class Work>
double cpuMs(Work&& work) {
    const double start = bench_stats::threadCpuMs();
    work();
    return bench_stats::threadCpuMs() - start;
}

// The big site's answer as the client receives it.
HttpResponse siteResponse() {
    HttpResponse response;
    response.statusCode = 200;
    response.headers.append({QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json; charset=utf-8")});
    response.body = bigSite();
    return response;
}

void SitesDetailReadAgainstSimdjson(benchmark::State& state) {
    const HttpResponse response = siteResponse();
    const QByteArray& bytes = response.body;
    std::vector<double> reads;
    std::vector<double> domParses;
    std::vector<double> onDemandReads;
    std::vector<double> streamingParses;
    std::size_t values = 0;
    simdjson::dom::parser parser;
    simdjson::ondemand::parser onDemand;
    const simdjson::padded_string padded(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t sections = 0;
    const auto countSections = [&sections](const ZeltoSiteDetail& site) {
        for (const ZeltoSitePage& page : site.pages) {
            sections += static_cast<std::size_t>(page.sections.size());
        }
    };
    for (auto _ : state) {
        {
            std::optional<ZeltoSiteDetail> site;  // let go after its time is taken
            reads.push_back(cpuMs([&] { site = ZeltoSitesApi::siteOfResponse(response); }));
            countSections(*site);
        }
        streamingParses.push_back(cpuMs([&] {
            values += json_parse_floor::parseOnly(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }));
        domParses.push_back(cpuMs([&] {
            simdjson::dom::element root;
            benchmark::DoNotOptimize(parser.parse(padded).get(root));
        }));
        onDemandReads.push_back(
            cpuMs([&] { benchmark::DoNotOptimize(readMembersOnDemand(onDemand, padded)); }));
    }
    benchmark::DoNotOptimize(sections);
    benchmark::DoNotOptimize(values);
    const double read = bench_stats::median(reads);
    state.counters["boost_streaming_median_ms"] = bench_stats::median(streamingParses);
    state.counters["bytes_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    state.counters["read_median_ms"] = read;
    state.counters["read_longest_ms"] = bench_stats::percentile(reads, 1.0);
    const double dom = bench_stats::median(domParses);
    state.counters["simdjson_median_ms"] = dom;
    state.counters["ratio"] = read / dom;
    state.counters["floor_ratio"] = bench_stats::median(streamingParses) / dom;
    state.counters["ondemand_median_ms"] = bench_stats::median(onDemandReads);
    state.counters["ondemand_ratio"] = read / bench_stats::median(onDemandReads);
}
BENCHMARK(SitesDetailReadAgainstSimdjson)->Unit(benchmark::kMillisecond)->Iterations(60);

QList<ZeltoSiteSummary> sites(int count) {
    static const char* const statuses[] = {"published", "draft", "unpublished"};
    static const char* const places[] = {"Marina", "Palm", "Downtown", "Creek", "Hills", "Villa Park", "JVC", "Ranches"};
    const QDateTime base(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    QList<ZeltoSiteSummary> list;
    for (int i = 0; i < count; ++i) {
        ZeltoSiteSummary site;
        site.id = i + 1;
        site.name = QStringLiteral("%1 Residences %2").arg(QString::fromLatin1(places[i % 8])).arg(i);
        site.slug = QStringLiteral("%1-%2").arg(QString::fromLatin1(places[(i * 3) % 8]).toLower().replace(u' ', u'-')).arg(i);
        site.status = QString::fromLatin1(statuses[i % 3]);
        site.leadsCount = (i * 37) % 90;
        site.updatedAt = i % 25 == 0 ? QString() : base.addSecs(-static_cast<qint64>(i) * 5413).toString(Qt::ISODate);
        list.append(site);
    }
    return list;
}

QStringList keystrokes() {
    return bench_stats::typedAndErased(QStringLiteral("villa"));
}

constexpr ZeltoSitesListIndex::Sort kSorts[] = {ZeltoSitesListIndex::Sort::updated, ZeltoSitesListIndex::Sort::leads,
                                                ZeltoSitesListIndex::Sort::published};

// The plain way: the search lower-cases every name and slug, the comparator parses both update times.
std::vector<int> plainVisible(const QList<ZeltoSiteSummary>& all, const QString& search, ZeltoSitesListIndex::Sort sort) {
    const QString needle = search.trimmed().toLower();
    std::vector<int> rows;
    for (int row = 0; row < all.size(); ++row) {
        if (needle.isEmpty() || all[row].name.toLower().contains(needle) || all[row].slug.toLower().contains(needle)) {
            rows.push_back(row);
        }
    }
    const auto updated = [](const ZeltoSiteSummary& site) {
        const QDateTime time = QDateTime::fromString(site.updatedAt, Qt::ISODate);
        return time.isValid() ? time.toMSecsSinceEpoch() : 0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const ZeltoSiteSummary& left = all[a];
        const ZeltoSiteSummary& right = all[b];
        switch (sort) {
            case ZeltoSitesListIndex::Sort::leads:
                return left.leadsCount > right.leadsCount;
            case ZeltoSitesListIndex::Sort::published:
                if (left.isPublished() != right.isPublished()) {
                    return left.isPublished();
                }
                return updated(left) > updated(right);
            case ZeltoSitesListIndex::Sort::updated:
                break;
        }
        return updated(left) > updated(right);
    });
    return rows;
}

template <class Visible>
void typeUnderEverySort(benchmark::State& state, Visible visible) {
    const QStringList typed = keystrokes();
    std::size_t shown = 0;
    for (auto _ : state) {
        for (const auto sort : kSorts) {
            for (const QString& text : typed) {
                const std::vector<int> rows = visible(text, sort);
                shown += rows.size();
                benchmark::DoNotOptimize(rows.data());
            }
        }
    }
    benchmark::DoNotOptimize(shown);
    state.counters["perKeystroke_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations() * typed.size() * std::size(kSorts)) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SitesListKeystrokes(benchmark::State& state) {
    const ZeltoSitesListIndex index(sites(500));
    typeUnderEverySort(state, [&index](const QString& text, ZeltoSitesListIndex::Sort sort) {
        return index.visible(text, QStringLiteral("all"), sort);
    });
}
BENCHMARK(SitesListKeystrokes)->Unit(benchmark::kMillisecond);

void SitesListKeystrokesParsingDates(benchmark::State& state) {
    const QList<ZeltoSiteSummary> all = sites(500);
    typeUnderEverySort(state, [&all](const QString& text, ZeltoSitesListIndex::Sort sort) { return plainVisible(all, text, sort); });
}
BENCHMARK(SitesListKeystrokesParsingDates)->Unit(benchmark::kMillisecond);

}  // namespace sites_bench

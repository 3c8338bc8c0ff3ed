// Filtering 2,000 listings at every keystroke of "dubai marina" typed and erased again (24 keystrokes a
// round), under the "All" filter sorted by newest, in one run:
//   ListingsFilterIndexed  the list's search index: texts joined and lower-cased once per list, each
//                          keystroke compares them (what the list screen does).
//   ListingsFilterPlain    the plain approach: the ten texts joined and lower-cased at every keystroke.
// The "perKeystroke_ms" counter is the mean time of one keystroke (target: under 2 ms in release).
//   build/release/bench_bin/zelto_bench --benchmark_filter=ListingsFilter
#include "services/listings/listing_status.h"

#include <QStringList>

#include "bench_stats.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace listings_filter_bench {

std::vector<ZeltoListingItem> listings(int count) {
    const QStringList communities{QStringLiteral("Dubai Marina"), QStringLiteral("Downtown Dubai"), QStringLiteral("Palm Jumeirah"),
                                  QStringLiteral("Business Bay"), QStringLiteral("Jumeirah Village Circle"), QStringLiteral("Arabian Ranches")};
    const QStringList statuses{QStringLiteral("draft"), QStringLiteral("pending_review"), QStringLiteral("changes_requested"),
                               QStringLiteral("pending_payment"), QStringLiteral("paid"), QStringLiteral("published")};
    std::vector<ZeltoListingItem> items;
    for (int index = 0; index < count; ++index) {
        ZeltoListingItem item;
        item.id = index + 1;
        item.reference = QStringLiteral("ZL-%1").arg(100000 + index);
        item.title = QStringLiteral("%1 bedroom apartment with a view, unit %2").arg(index % 5 + 1).arg(index);
        item.community = communities[index % communities.size()];
        item.subCommunity = QStringLiteral("Cluster %1").arg(index % 40);
        item.buildingName = QStringLiteral("Tower %1").arg(index % 90);
        item.projectName = QStringLiteral("Project %1").arg(index % 30);
        item.developer = index % 2 ? QStringLiteral("Emaar Properties") : QStringLiteral("Nakheel");
        item.emirate = QStringLiteral("Dubai");
        item.propertyType = QStringLiteral("apartment");
        item.purpose = index % 3 ? QStringLiteral("sale") : QStringLiteral("rent");
        item.status = statuses[index % statuses.size()];
        item.price = 650000 + (index * 7919) % 17850000;
        item.qualityScore = index % 101;
        items.push_back(std::move(item));
    }
    return items;
}

QStringList keystrokes() {
    return bench_stats::typedAndErased(QStringLiteral("dubai marina"));
}

// The plain approach: every keystroke joins and lower-cases the ten texts of every listing.
std::vector<const ZeltoListingItem*> plainFilter(const std::vector<ZeltoListingItem>& items, const QString& search) {
    const QString query = search.trimmed().toLower();
    std::vector<const ZeltoListingItem*> kept;
    for (const auto& item : items) {
        const QString haystack = QStringList{item.title,      item.reference,   item.community, item.subCommunity,
                                             item.buildingName, item.projectName, item.developer, item.emirate,
                                             item.propertyType, item.purpose}
                                     .join(u' ')
                                     .toLower();
        if (query.isEmpty() || haystack.contains(query)) {
            kept.push_back(&item);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->id > b->id; });
    return kept;
}

// Runs the keystrokes through `filter` (given the typed text, the rows kept) and reports a keystroke's time.
template <class Filter>
void typeAndErase(benchmark::State& state, Filter filter) {
    const QStringList typed = keystrokes();
    std::size_t shown = 0;
    for (auto _ : state) {
        for (const QString& text : typed) {
            const auto rows = filter(text);
            shown += rows.size();
            benchmark::DoNotOptimize(rows.data());
        }
    }
    state.counters["perKeystroke_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations() * typed.size()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(shown);
}

void ListingsFilterIndexed(benchmark::State& state) {
    const auto items = listings(2000);
    const ZeltoListingFilterIndex index(items);
    typeAndErase(state, [&index](const QString& text) { return index.rows(ZeltoListingFilter::all, text, ZeltoListingSort::newest); });
}
BENCHMARK(ListingsFilterIndexed)->Unit(benchmark::kMillisecond);

void ListingsFilterPlain(benchmark::State& state) {
    const auto items = listings(2000);
    typeAndErase(state, [&items](const QString& text) { return plainFilter(items, text); });
}
BENCHMARK(ListingsFilterPlain)->Unit(benchmark::kMillisecond);

// Building the index once for a new list of 2,000 (what a reload costs on top).
void ListingsFilterIndexBuild(benchmark::State& state) {
    const auto items = listings(2000);
    for (auto _ : state) {
        const ZeltoListingFilterIndex index(items);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(ListingsFilterIndexBuild)->Unit(benchmark::kMillisecond);

}  // namespace listings_filter_bench

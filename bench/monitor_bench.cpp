// The market monitor's records tabs over 24,000 loaded transactions and 24,000 loaded buildings: a search
// keystroke ("marina tower" typed and erased), a sort change and a tab change (transactions ↔ buildings),
// each a full rebuild of the tab's view (filter, sort, drop-down options, medians, trend), through the
// workspace state (measures and search keys read once per record) against the per-build recompute (every
// build reads each record's measures and normalises its text again, as the plain reading does).
// Counters (thread CPU time): `keystroke_ms`, `sort_ms`, `tab_ms` (medians of the state's rebuilds, target
// under 8),
// `plain_keystroke_ms`, `plain_sort_ms`, `plain_tab_ms`, the speed-ups (target at least 5), and
// `records_mb`: what the 24,000 transactions with their prepared measures hold (target under 64).
//   build/release/bench_bin/zelto_bench --benchmark_filter=Monitor
#include "screens/monitor/monitor_workspace_state.h"

#include "bench_stats.h"
#include "services/monitor/monitor_test_support.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <malloc.h>
#include <map>

namespace {

// Both generators make this many rows, so the two tabs carry equal loads.
constexpr int kMonitorRecords = 24'000;

// The generators index this table with a literal `% 8` and `kMonitorTypes` with `% 4`; a change in
// either table's length needs the same change there.
const char* const kMonitorAreas[] = {"Dubai Marina", "Jumeirah Village Circle", "Business Bay", "Downtown Dubai",
                                     "Palm Jumeirah", "Arjan", "Dubai Hills Estate", "Al Furjan"};
const char* const kMonitorTypes[] = {"Apartment", "Villa", "Townhouse", "Office"};

// Every field is derived from `i`, so each run gets the same rows. Row 7 is "TX-7" in "Al Furjan
// Tower 7", area "Business Bay" (7 / 3 = 2), amount 655,433, 821 sq ft, dated 2025-08-08. The
// largest product, 23,999 × 7,919, is about 190 million and fits an int.
IntelligenceV2Entities monitorTransactions() {
    IntelligenceV2Entities out;
    out.reserve(kMonitorRecords);
    for (int i = 0; i < kMonitorRecords; ++i) {
        // Days run from 1 to 28, so the date exists in every month, February included.
        const std::string day = std::to_string(1 + i % 28);
        boost::json::object row{{"transactionId", "TX-" + std::to_string(i)},
                                {"buildingName", std::string(kMonitorAreas[i % 8]) + " Tower " + std::to_string(i % 300)},
                                {"area", kMonitorAreas[(i / 3) % 8]},
                                {"amount", 600'000 + (i * 7'919) % 4'000'000},
                                {"areaSqft", 450 + (i * 53) % 2'500},
                                {"propertyType", kMonitorTypes[i % 4]},
                                {"bedrooms", std::to_string(i % 5)},
                                {"transactionDate", "20" + std::to_string(24 + i % 3) + "-" +
                                                        (i % 12 < 9 ? "0" : "") + std::to_string(1 + i % 12) + "-" +
                                                        (day.size() == 1 ? "0" : "") + day}};
        // Rows 7, 507, 1007 and so on, 48 in all, name a currency; the others have no such field.
        if (i % 500 == 7) {
            row["currency"] = "USD";
        }
        out.push_back(makeV2Entity(std::move(row), IntelligenceV2Layer::transactions));
    }
    return out;
}

// Names are unique here, unlike the transactions' towers, which share 300 numbers. Yields run from
// 3.0 to 11.9, price changes from -6 to 16 and transaction counts from 5 to 304. The rows carry no
// date, so `plainBuild` is called for them with `transactions` false.
IntelligenceV2Entities monitorBuildings() {
    IntelligenceV2Entities out;
    out.reserve(kMonitorRecords);
    for (int i = 0; i < kMonitorRecords; ++i) {
        boost::json::object row{{"buildingId", "B-" + std::to_string(i)},
                                {"buildingName", std::string(kMonitorAreas[i % 8]) + " Residence " + std::to_string(i)},
                                {"area", kMonitorAreas[(i / 5) % 8]},
                                {"avgPriceSqft", 900 + (i * 37) % 2'600},
                                {"grossYieldPct", 3.0 + (i % 90) / 10.0},
                                {"priceChangePct", (i % 23) - 6},
                                {"totalTransactions", 5 + i % 300}};
        out.push_back(makeV2Entity(std::move(row), IntelligenceV2Layer::buildings));
    }
    return out;
}

// The per-build recompute: what a rebuild costs when nothing is kept between builds.
struct PlainView {
    IntelligenceV2Entities matching;
    QStringList types;
    QStringList bedrooms;
    std::optional<double> medianPrice;
    // Prices by "year-month"; the zero-padded month makes the map's text order the order of time.
    std::map<QString, std::vector<std::optional<double>>> months;
};

// Does one whole rebuild from the loaded records: filter, sort, drop-down options, overall median,
// then a median a month. `transactions` selects the default sort and whether months are grouped; a
// `sortKey` other than "price" or "yield" falls through to that default.
PlainView plainBuild(const IntelligenceV2Entities& loaded, const QString& query, const QString& sortKey,
                     bool transactions) {
    PlainView view;
    MonitorFilterValues filter;
    filter.query = query;
    view.matching = monitorFilter(loaded, filter);
    // The comparator reads the measures again at every comparison, so the sort multiplies the
    // reading cost that this baseline is meant to show.
    const auto by = [&](const IntelligenceV2EntityPtr& a, const IntelligenceV2EntityPtr& b) {
        if (sortKey == QLatin1String("price")) {
            const auto pa = monitorPriceSqft(*a);
            const auto pb = monitorPriceSqft(*b);
            // Cheapest first, records without a price last: 900, none, 700 becomes 700, 900, none.
            // Two missing prices compare as equal, which the sort needs for a consistent order.
            return pa && (!pb || *pa < *pb);
        }
        if (sortKey == QLatin1String("yield")) {
            const auto ya = monitorYield(*a);
            const auto yb = monitorYield(*b);
            // Highest yield first, with missing yields again last.
            return ya && (!yb || *ya > *yb);
        }
        if (transactions) {
            const auto da = a->transactionDate();
            const auto db = b->transactionDate();
            // Newest first; a missing date counts as the epoch and so falls behind any later date.
            return (da ? da->microsecondsSinceEpoch() : 0) > (db ? db->microsecondsSinceEpoch() : 0);
        }
        // A missing count becomes -1, which places it after a real count of 0.
        return a->transactions().value_or(-1) > b->transactions().value_or(-1);
    };
    // Stable, so records with equal keys keep their loaded order.
    std::stable_sort(view.matching.begin(), view.matching.end(), by);
    QSet<QString> types;
    QSet<QString> bedrooms;
    // The options come from all loaded records, not the matching ones, so a narrow query does not
    // shorten the drop-downs.
    for (const IntelligenceV2EntityPtr& record : loaded) {
        if (QString type = monitorPropertyType(*record); !type.isEmpty()) {
            types.insert(type);
        }
        if (QString rooms = monitorBedrooms(*record); !rooms.isEmpty()) {
            bedrooms.insert(rooms);
        }
    }
    view.types = QStringList(types.begin(), types.end());
    // A QSet has no defined order; sorting gives the list a fixed one.
    view.types.sort();
    view.bedrooms = QStringList(bedrooms.begin(), bedrooms.end());
    view.bedrooms.sort();
    std::vector<std::optional<double>> prices;
    prices.reserve(view.matching.size());
    for (const IntelligenceV2EntityPtr& record : view.matching) {
        prices.push_back(monitorPriceSqft(*record));
        if (transactions) {
            // An undated record still counts in the overall median but joins no month. March 2025
            // gives the key "2025-03".
            if (const auto date = record->transactionDate()) {
                view.months[QStringLiteral("%1-%2").arg(date->year()).arg(date->month(), 2, 10, QLatin1Char('0'))]
                    .push_back(prices.back());
            }
        }
    }
    view.medianPrice = monitorMedian(prices);
    for (auto& [key, values] : view.months) {
        // The monthly medians are not stored; this keeps the compiler from dropping their
        // computation.
        benchmark::DoNotOptimize(monitorMedian(values));
    }
    return view;
}

// The thread's own CPU time: the rebuild's work, apart from what the machine's other builds take.
struct MonitorBenchClock {
    static double now() { return bench_stats::threadCpuMs(); }
};

double msSince(double start) { return MonitorBenchClock::now() - start; }

}  // namespace

void MonitorRecordsRebuild(benchmark::State& state) {
    // Hands freed heap pages back first; otherwise the records could fill pages already counted in
    // `before` and the growth would look too small.
    malloc_trim(0);
    const double before = bench_stats::residentMb();
    const IntelligenceV2Entities transactions = monitorTransactions();
    auto source = std::make_shared<monitor_test::FakeMonitorSource>();
    MonitorWorkspaceState::Deps deps;
    deps.allowed = [] { return true; };
    deps.identity = [] { return QStringLiteral("7:3:provider"); };
    deps.source = source;
    MonitorWorkspaceState workspace(monitor_workspace::kTransactionsTab, deps);
    workspace.start();
    source->answer(monitor_test::page(transactions));
    // The view is read before the second memory reading, so what it builds is counted in
    // `records_mb`.
    benchmark::DoNotOptimize(workspace.view().matching.size());
    malloc_trim(0);
    const double recordsMb = bench_stats::residentMb() - before;

    // Made after the memory reading, so the buildings stay out of `records_mb`.
    const IntelligenceV2Entities buildings = monitorBuildings();
    workspace.go(monitor_workspace::kCompareTab);
    source->answer(monitor_test::page(buildings));
    benchmark::DoNotOptimize(workspace.view().matching.size());
    // Both tabs have had their answer by now, and the timed loop starts on transactions.
    workspace.go(monitor_workspace::kTransactionsTab);

    const QStringList typed = bench_stats::typedAndErased(QStringLiteral("marina tower"));
    const QStringList sorts = {QStringLiteral("price"), QStringLiteral("yield"), QStringLiteral("activity")};
    std::vector<double> keystrokes, sortChanges, tabChanges, plainKeystrokes, plainSorts, plainTabs;
    for (auto _ : state) {
        // The state's rebuilds, then the per-build recompute of the same steps: each series with its own
        // warm caches (interleaved, the plain reading's pass over every record evicts the state's).
        for (const QString& text : typed) {
            // The clock spans the setter and the reading of the view, so the rebuild is counted
            // whichever of them does it.
            const auto start = MonitorBenchClock::now();
            workspace.setQuery(text);
            benchmark::DoNotOptimize(workspace.view().matching.size());
            keystrokes.push_back(msSince(start));
        }
        for (const QString& sort : sorts) {
            const auto start = MonitorBenchClock::now();
            workspace.setSortKey(sort);
            benchmark::DoNotOptimize(workspace.view().matching.size());
            sortChanges.push_back(msSince(start));
        }
        // Starting from transactions, this order makes each step a real change and ends where the
        // next iteration begins.
        for (const int tab : {monitor_workspace::kCompareTab, monitor_workspace::kTransactionsTab}) {
            const auto start = MonitorBenchClock::now();
            workspace.go(tab);
            benchmark::DoNotOptimize(workspace.view().matching.size());
            tabChanges.push_back(msSince(start));
        }
        for (const QString& text : typed) {
            const auto plain = MonitorBenchClock::now();
            // The temporary view is destroyed at the end of this statement, so the plain times
            // include freeing it.
            benchmark::DoNotOptimize(plainBuild(transactions, text, workspace.sortKey(), true).matching.size());
            plainKeystrokes.push_back(msSince(plain));
        }
        for (const QString& sort : sorts) {
            const auto plain = MonitorBenchClock::now();
            // The empty query stands for the search box after the text has been erased.
            benchmark::DoNotOptimize(plainBuild(transactions, QString(), sort, true).matching.size());
            plainSorts.push_back(msSince(plain));
        }
        for (const int tab : {monitor_workspace::kCompareTab, monitor_workspace::kTransactionsTab}) {
            // Selects the record set and, with it, the default sort and the month grouping.
            const bool isTransactions = tab == monitor_workspace::kTransactionsTab;
            const auto plain = MonitorBenchClock::now();
            benchmark::DoNotOptimize(
                plainBuild(isTransactions ? transactions : buildings, QString(), workspace.sortKey(), isTransactions)
                    .matching.size());
            plainTabs.push_back(msSince(plain));
        }
    }
    // Medians pool the samples of all iterations: three iterations give 9 sort changes and 6 tab
    // changes.
    const double keystroke = bench_stats::median(keystrokes);
    const double sort = bench_stats::median(sortChanges);
    const double tab = bench_stats::median(tabChanges);
    state.counters["keystroke_ms"] = keystroke;
    state.counters["keystroke_ms_max"] = *std::max_element(keystrokes.begin(), keystrokes.end());
    state.counters["sort_ms"] = sort;
    state.counters["tab_ms"] = tab;
    state.counters["plain_keystroke_ms"] = bench_stats::median(plainKeystrokes);
    state.counters["plain_sort_ms"] = bench_stats::median(plainSorts);
    state.counters["plain_tab_ms"] = bench_stats::median(plainTabs);
    // A ratio of two medians: 60 ms plain against 4 ms gives 15. The floor of 1e-6 prevents a
    // division by zero when the clock reads no time.
    state.counters["keystroke_speedup"] = bench_stats::median(plainKeystrokes) / std::max(keystroke, 1e-6);
    state.counters["sort_speedup"] = bench_stats::median(plainSorts) / std::max(sort, 1e-6);
    state.counters["tab_speedup"] = bench_stats::median(plainTabs) / std::max(tab, 1e-6);
    state.counters["records_mb"] = recordsMb;
    workspace.close();
}
// The fixed count spares the library's search for one, which would repeat the costly setup. The
// time it reports itself covers the state's and the plain passes together, so compare the counters
// instead.
BENCHMARK(MonitorRecordsRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

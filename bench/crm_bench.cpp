// The CRM's lists at 10,000 leads: filter and rank per keystroke, and the dashboard figures, each
// against the plain approach (a linear filter that scores inside the sort comparator).
//   zelto_bench --benchmark_filter=Crm --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "crm_bench_data.h"
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "services/crm/lead_search.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <memory>

namespace {

// Four benchmarks run against one generated store: one pair types a query letter by letter, the
// other works out the dashboard. Both halves of a pair get the same input, so their times can be
// compared directly. Each body fetches the store before its loop, which keeps the generating of
// leads out of the timing, and hands its results to DoNotOptimize so that the compiler can't drop
// the work.
constexpr int kLeads = 10'000;
const QStringList kTyped{QStringLiteral("s"), QStringLiteral("sa"), QStringLiteral("sar"),
                         QStringLiteral("sara")};

// Built on the first call and kept until the program exits, so a change one benchmark made to it
// would reach those that run later.
AppState& sharedState() {
    static const std::unique_ptr<AppState> state = makeCrmState(kLeads);
    return *state;
}

// What a page would do without the store's indexes: lower-case every field and score inside the sort.
std::vector<int> plainFilterAndRank(const AppState& state, const QString& text) {
    const QString needle = text.trimmed().toLower();
    const auto& leads = state.leads();
    std::vector<int> matches;
    for (std::size_t i = 0; i < leads.size(); ++i) {
        const Lead& lead = leads[i];
        if (lead.name.toLower().contains(needle) || lead.phone.toLower().contains(needle) ||
            lead.email.toLower().contains(needle) || lead.source.toLower().contains(needle) ||
            lead.preferredArea.toLower().contains(needle) || lead.tags.toLower().contains(needle)) {
            matches.push_back(static_cast<int>(i));
        }
    }
    // Every comparison scores both of its leads afresh. Leads with equal scores stay in store
    // order.
    std::stable_sort(matches.begin(), matches.end(), [&leads](int a, int b) {
        return AppState::leadScore(leads[static_cast<std::size_t>(a)]) >
               AppState::leadScore(leads[static_cast<std::size_t>(b)]);
    });
    return matches;
}

void CrmLeadSearchPerKeystroke(benchmark::State& bench) {
    AppState& state = sharedState();
    for (auto _ : bench) {
        // One search object serves all four texts of a round, so whatever it holds after "s" is
        // still there for "sa"; the next round starts with a new one.
        LeadSearch search(state);
        for (const QString& text : kTyped) {
            benchmark::DoNotOptimize(search.run(text).size());
        }
    }
    // Items are keystrokes: 10 iterations count as 40, while the time per iteration covers all
    // four texts.
    bench.SetItemsProcessed(bench.iterations() * kTyped.size());
}
BENCHMARK(CrmLeadSearchPerKeystroke)->Unit(benchmark::kMicrosecond);

void CrmLeadSearchPerKeystrokePlain(benchmark::State& bench) {
    AppState& state = sharedState();
    for (auto _ : bench) {
        for (const QString& text : kTyped) {
            benchmark::DoNotOptimize(plainFilterAndRank(state, text).size());
        }
    }
    bench.SetItemsProcessed(bench.iterations() * kTyped.size());
}
BENCHMARK(CrmLeadSearchPerKeystrokePlain)->Unit(benchmark::kMicrosecond);

void CrmDashboardMetrics(benchmark::State& bench) {
    AppState& state = sharedState();
    for (auto _ : bench) {
        const DashboardMetrics metrics = DashboardMetrics::from(state);
        benchmark::DoNotOptimize(metrics.pipelineValue);
        benchmark::DoNotOptimize(crm_dashboard::hotLeads(state, 5).size());
    }
}
BENCHMARK(CrmDashboardMetrics)->Unit(benchmark::kMicrosecond);

void CrmDashboardMetricsPlain(benchmark::State& bench) {
    AppState& state = sharedState();
    for (auto _ : bench) {
        const DashboardMetrics metrics = DashboardMetrics::from(state);
        benchmark::DoNotOptimize(metrics.pipelineValue);
        // Sorting a copy leaves the shared store's order alone; the copying is timed too.
        std::vector<Lead> copy = state.leads();
        std::sort(copy.begin(), copy.end(), [](const Lead& a, const Lead& b) {
            return AppState::leadScore(a) > AppState::leadScore(b);
        });
        benchmark::DoNotOptimize(copy.front().id);
    }
}
BENCHMARK(CrmDashboardMetricsPlain)->Unit(benchmark::kMicrosecond);

}  // namespace

// The CRM's lists at 10,000 leads: filter and rank per keystroke, and the dashboard figures, each
// against the plain approach (a linear filter that scores inside the sort comparator).
//   zelto_bench --benchmark_filter=Crm --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "services/crm/lead_search.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <memory>

namespace {

constexpr int kLeads = 10'000;
const QStringList kTyped{QStringLiteral("s"), QStringLiteral("sa"), QStringLiteral("sar"),
                         QStringLiteral("sara")};

std::unique_ptr<AppState> makeState() {
    QRandomGenerator random(42);
    static const QStringList names{"Sara", "Omar", "Layla", "Ahmed", "Fatima", "Yousef", "Mariam", "Khalid"};
    static const QStringList areas{"Dubai Marina", "JVC", "Downtown", "Palm Jumeirah", "Business Bay"};
    const crm_home::DateTime now = crm_home::DateTime::now();
    std::vector<Lead> leads;
    leads.reserve(kLeads);
    for (int i = 0; i < kLeads; ++i) {
        Lead lead;
        lead.setServerId(QString::number(i + 1));
        lead.name = names[random.bounded(names.size())] + u' ' + QString::number(i);
        lead.phone = QStringLiteral("+97150") + QString::number(1'000'000 + i);
        lead.email = QStringLiteral("lead%1@example.ae").arg(i);
        lead.source = i % 7 == 0 ? QStringLiteral("Website") : QStringLiteral("Referral");
        lead.preferredArea = areas[random.bounded(areas.size())];
        lead.priority = static_cast<Priority>(random.bounded(4));
        lead.status = static_cast<LeadStatus>(random.bounded(7));
        lead.type = random.bounded(2) == 0 ? LeadType::buyer : LeadType::seller;
        lead.budgetMax = random.bounded(8'000'000);
        lead.starred = random.bounded(5) == 0;
        lead.purchased = random.bounded(4) == 0;
        if (random.bounded(3) == 0) {
            lead.nextFollowUp =
                now.addMicroseconds((static_cast<std::int64_t>(random.bounded(96)) - 48) * 3'600'000'000);
        }
        leads.push_back(std::move(lead));
    }
    std::vector<Project> projects(200);
    std::vector<Deal> deals(2'000);
    for (std::size_t i = 0; i < deals.size(); ++i) {
        deals[i].stage = static_cast<DealStage>(i % 7);
        deals[i].value = 500'000.0 + static_cast<double>(i) * 1'000;
        deals[i].projectId = projects[i % projects.size()].id;
    }
    std::vector<FollowUpTask> tasks(3'000);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].dueAt = now.addMicroseconds((static_cast<std::int64_t>(i % 240) - 120) * 3'600'000'000);
        tasks[i].done = i % 5 == 0;
    }
    auto repository = std::make_unique<LaravelRepository>();
    repository->replaceHeldLists(std::move(leads), {}, {}, std::move(projects), std::move(deals),
                                 std::move(tasks), {});
    auto state = std::make_unique<AppState>(std::move(repository), [] { return false; });
    [[maybe_unused]] auto refreshing = state->refreshAll();  // synchronous: the lists are held already
    return state;
}

AppState& sharedState() {
    static const std::unique_ptr<AppState> state = makeState();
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
    std::stable_sort(matches.begin(), matches.end(), [&leads](int a, int b) {
        return AppState::leadScore(leads[static_cast<std::size_t>(a)]) >
               AppState::leadScore(leads[static_cast<std::size_t>(b)]);
    });
    return matches;
}

void CrmLeadSearchPerKeystroke(benchmark::State& bench) {
    AppState& state = sharedState();
    for (auto _ : bench) {
        LeadSearch search(state);
        for (const QString& text : kTyped) {
            benchmark::DoNotOptimize(search.run(text).size());
        }
    }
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
        std::vector<Lead> copy = state.leads();
        std::sort(copy.begin(), copy.end(), [](const Lead& a, const Lead& b) {
            return AppState::leadScore(a) > AppState::leadScore(b);
        });
        benchmark::DoNotOptimize(copy.front().id);
    }
}
BENCHMARK(CrmDashboardMetricsPlain)->Unit(benchmark::kMicrosecond);

}  // namespace

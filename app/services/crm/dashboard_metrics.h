// The CRM dashboard's figures, series and rankings, computed from the store's lists at each build,
// and the compact amount text ("1.3K", "2.50M") the CRM puts behind "AED ".
#pragma once

#include "models/crm/crm_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class AppState;

namespace crm_home {

// "—" for x ≤ 0; "2M"/"2.50M" from a million; "1K"/"1.3K" from a thousand; else the whole number.
// Decimals round half away from zero on the exact value (1250 → "1.3K"), as the back end's Dart does.
[[nodiscard]] QString money(double amount);
// Dart's toStringAsFixed.
[[nodiscard]] QString toStringAsFixed(double value, int digits);

}  // namespace crm_home

struct DashboardMetrics {
    std::int64_t buyers = 0;
    std::int64_t sellers = 0;
    std::int64_t purchasedLeads = 0;
    std::int64_t purchasedNew = 0;
    std::int64_t websiteLeads = 0;
    std::int64_t websiteNew = 0;
    std::int64_t activeProjects = 0;
    std::int64_t openDeals = 0;
    std::int64_t closedDeals = 0;
    std::int64_t overdueTasks = 0;
    std::int64_t dueTodayTasks = 0;
    std::int64_t upcomingTasks = 0;
    std::int64_t doneTasks = 0;
    double pipelineValue = 0;
    double closedValue = 0;
    double averageDealValue = 0;
    double taskCompletion = 0;
    double winRate = 0;

    [[nodiscard]] static DashboardMetrics from(const AppState& state);
};

// Series and selections of the dashboard cards (fixed orders: the enumerations' declaration order).
namespace crm_dashboard {

enum class TaskBucket { overdue, dueToday, upcoming };
// The local calendar day of `now` as two instants (its midnight and the next), so that bucketing a
// task is two comparisons of instants: a UTC time lands on the agent's local day.
struct LocalDay {
    std::int64_t startMicros = 0;
    std::int64_t endMicros = 0;

    [[nodiscard]] static LocalDay of(const crm_home::DateTime& now);
    [[nodiscard]] TaskBucket bucketOf(const crm_home::DateTime& dueAt) const;
};
// A task's day bucket against `now`, both taken to local time first.
[[nodiscard]] TaskBucket bucketOf(const crm_home::DateTime& dueAt, const crm_home::DateTime& now);

[[nodiscard]] std::array<double, 7> dealCountPerStage(const std::vector<Deal>& deals);
[[nodiscard]] std::array<double, 7> dealValuePerStage(const std::vector<Deal>& deals);
[[nodiscard]] std::array<double, 7> leadCountPerStatus(const std::vector<Lead>& leads);
[[nodiscard]] std::array<double, 4> taskMix(const DashboardMetrics& metrics);
[[nodiscard]] std::array<double, 4> pipelineMix(const DashboardMetrics& metrics);
[[nodiscard]] std::array<double, 5> radar(const DashboardMetrics& metrics, std::size_t leadCount);
// Indexes into state.leads(), highest score first, at most `count`.
[[nodiscard]] std::vector<int> hotLeads(const AppState& state, std::size_t count);
// Indexes into state.projects() by deal count, most first, with the count; at most 8.
[[nodiscard]] std::vector<std::pair<int, int>> topProjects(const AppState& state);
// Indexes into state.tasks(): open tasks due today (up to 5), else the first 5 open ones by due time.
[[nodiscard]] std::vector<int> agenda(const AppState& state, const crm_home::DateTime& now);

}  // namespace crm_dashboard

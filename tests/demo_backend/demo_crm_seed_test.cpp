// The demo back end's CRM lists, read as the app reads them: every dashboard figure and selection has
// something to show (deals in every stage, tasks overdue, due today and upcoming, clients, activities).
#include "demo_backend_process.h"

#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace demo_backend_tests;

template <class T>
std::vector<T> listOf(DemoBackendProcess& backend, const QString& token, const char* kind) {
    const boost::json::object answer =
        backend.call("GET", QStringLiteral("crm/") + QString::fromLatin1(kind), {}, token).object();
    const boost::json::array* data = json_read::array(answer, "data");
    std::vector<T> records;
    if (data == nullptr) {
        ADD_FAILURE() << kind << " has no list";
        return records;
    }
    for (const boost::json::value& row : *data) {
        records.push_back(T::fromJson(crm_payloads::fix(row.as_object())));
    }
    return records;
}

TEST(DemoCrmSeed, EveryDashboardCardHasSomethingToShow) {
    // The seed's "today" is Dubai's: count the day buckets there.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const QByteArray previousZone = qgetenv("TZ");
    qputenv("TZ", "Asia/Dubai");
    tzset();
    const std::shared_ptr<void> restoreZone(nullptr, [hadZone, previousZone](void*) {
        hadZone ? qputenv("TZ", previousZone) : qunsetenv("TZ");
        tzset();
    });
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    auto repository = std::make_unique<LaravelRepository>();
    repository->replaceHeldLists(
        listOf<Lead>(backend, agent, "leads"), listOf<Client>(backend, agent, "clients"),
        listOf<Developer>(backend, agent, "developers"), listOf<Project>(backend, agent, "projects"),
        listOf<Deal>(backend, agent, "deals"), listOf<FollowUpTask>(backend, agent, "tasks"),
        listOf<Activity>(backend, agent, "activities"));
    AppState state(std::move(repository), [] { return true; });
    [[maybe_unused]] auto taking = state.refreshAll();

    EXPECT_GE(state.clients().size(), 5U);
    EXPECT_GE(state.activities().size(), 10U);
    const auto perStage = crm_dashboard::dealCountPerStage(state.deals());
    for (std::size_t stage = 0; stage < perStage.size(); ++stage) {
        EXPECT_GT(perStage[stage], 0) << "stage " << stage;
    }
    const DashboardMetrics m = DashboardMetrics::from(state);
    EXPECT_GT(m.purchasedLeads, 0);
    EXPECT_GT(m.websiteLeads, 0);
    EXPECT_GT(m.activeProjects, 0);
    EXPECT_GT(m.overdueTasks, 0);
    EXPECT_GT(m.dueTodayTasks, 0);
    EXPECT_GT(m.upcomingTasks, 0);
    EXPECT_GT(m.doneTasks, 0);
    EXPECT_GT(m.winRate, 0);
    EXPECT_LT(m.winRate, 1);
    const auto projects = crm_dashboard::topProjects(state);
    ASSERT_FALSE(projects.empty());
    EXPECT_GT(projects.front().second, projects.back().second);  // a clear order, not a tie
    // Every deal points at a lead and a project the lists hold.
    for (const Deal& deal : state.deals()) {
        EXPECT_NE(state.nameOfLead(deal.leadId), QStringLiteral("Unknown")) << deal.id.toStdString();
        EXPECT_NE(state.nameOfProject(deal.projectId), QStringLiteral("Unknown")) << deal.id.toStdString();
    }
}

}  // namespace

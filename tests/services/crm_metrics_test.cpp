// Dashboard figures from the store's lists, the day buckets of tasks and the compact amount text.
#include "services/crm/dashboard_metrics.h"

#include "services/crm_test_support.h"

#include <gtest/gtest.h>

namespace {

using crm_home::DateTime;
using crm_tests::CrmStoreFixture;

// Zero and below show a dash, and amounts under 1000 are rounded to whole units, so 0.5 gives "1".
// Thousands get one decimal and millions two, left out when the value is whole: 2'000'000 is "2M"
// but 2'500'000 is "2.50M". The unit is picked before rounding, so 999'999 stays in thousands and
// 999.999 becomes "1000.0K". 1250 is exactly 1.25 thousand, a tie that goes up to "1.3K".
TEST(CrmMoney, CompactAmountTexts) {
    const std::pair<double, const char*> cases[] = {
        {-5, "—"},
        {0, "—"},
        {950, "950"},
        {1000, "1K"},
        {1240, "1.2K"},
        {1250, "1.3K"},
        {2'000'000, "2M"},
        {2'500'000, "2.50M"},
        {999'999, "1000.0K"},
        {0.5, "1"},
        {1'234'567, "1.23M"},
        {2'005'000, "2.00M"},
        {1e15, "1000000000M"}};  // 2.005 is stored just below the tie
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(crm_home::money(amount), QString::fromUtf8(text)) << amount;
    }
}

class CrmMetrics : public CrmStoreFixture {};

TEST_F(CrmMetrics, AnEmptyStoreGivesZeros) {
    load();
    const DashboardMetrics m = DashboardMetrics::from(*state);
    // None of these counts can be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(m.buyers + m.sellers + m.openDeals + m.doneTasks, 0);
    // Without deals or tasks both rates would divide zero by zero; they are given as 0 instead.
    EXPECT_EQ(m.winRate, 0.0);
    EXPECT_EQ(m.taskCompletion, 0.0);
    EXPECT_EQ(crm_home::money(m.pipelineValue), QStringLiteral("—"));
    EXPECT_TRUE(crm_dashboard::agenda(*state, DateTime::now()).empty());
}

TEST_F(CrmMetrics, FiguresOverLeadsDealsProjectsAndTasks) {
    // Now is 2026-03-05 10:00 UTC; the test runs in UTC unless TZ says otherwise, and the buckets
    // are formed in local time either way.
    backend.respondJson("GET", "/api/crm/leads", 200,
                        R"([{"id":"1","type":"seller","purchased":true,"tags":"website","status":"newLead"},)"
                        R"({"id":"2","type":"buyer","priority":"urgent"}])");
    // A project without "active" counts as active, and the text "0" switches p2 off, which leaves
    // one active project.
    backend.respondJson("GET", "/api/crm/projects", 200, R"([{"id":"p1"},{"id":"p2","active":"0"}])");
    backend.respondJson(
        "GET", "/api/crm/deals", 200,
        R"([{"id":"1","stage":"closed","value":"300"},{"id":"2","stage":"canceled","value":100},)"
        R"({"id":"3","stage":"offer","value":200,"project_id":"p2"}])");
    const DateTime now = DateTime::now().toLocal();
    // Builds a local time the given number of days from today, turns it into UTC and adds the
    // quotes, so that the result can be put straight into the JSON below.
    const auto at = [&now](int days, int hour, int minute) -> QString {
        const QDateTime local(now.toQDateTime().toLocalTime().date().addDays(days), QTime(hour, minute));
        return QStringLiteral("\"") + crm_home::isoText(DateTime::fromQDateTime(local).toUtc()) + u'"';
    };
    // The due times sit close to the day's edges: 00:01 today, 23:59 yesterday and 00:00 tomorrow.
    // Each open task must land in a bucket of its own. Task 4 was due yesterday too, but it is
    // done and so does not count as overdue.
    const QString tasks = QStringLiteral("[{\"id\":\"1\",\"due_at\":") + at(0, 0, 1) + QStringLiteral("},") +
                          QStringLiteral("{\"id\":\"2\",\"due_at\":") + at(-1, 23, 59) +
                          QStringLiteral("},") + QStringLiteral("{\"id\":\"3\",\"due_at\":") + at(1, 0, 0) +
                          QStringLiteral("},") + QStringLiteral("{\"id\":\"4\",\"done\":1,\"due_at\":") +
                          at(-1, 8, 0) + QStringLiteral("}]");
    backend.respondJson("GET", "/api/crm/tasks", 200, tasks.toStdString());
    load();
    const DashboardMetrics m = DashboardMetrics::from(*state);
    EXPECT_EQ(m.buyers, 1);
    EXPECT_EQ(m.sellers, 1);
    EXPECT_EQ(m.purchasedNew, 1);
    EXPECT_EQ(m.websiteNew, 1);
    EXPECT_EQ(m.activeProjects, 1);
    EXPECT_EQ(m.openDeals, 1);
    EXPECT_EQ(m.closedDeals, 1);
    EXPECT_DOUBLE_EQ(m.pipelineValue, 200);
    EXPECT_DOUBLE_EQ(m.averageDealValue, 200);
    // One closed deal against one canceled deal gives 0.5; the open offer has no result yet and
    // stays out.
    EXPECT_DOUBLE_EQ(m.winRate, 0.5);
    EXPECT_EQ(m.dueTodayTasks, 1);
    EXPECT_EQ(m.overdueTasks, 1);
    EXPECT_EQ(m.upcomingTasks, 1);
    EXPECT_EQ(m.doneTasks, 1);
    EXPECT_DOUBLE_EQ(m.taskCompletion, 0.25);
    // The agenda and the lists below hold positions in the store's lists, not ids. Position 0 is
    // the task due today; the overdue and upcoming ones are left out.
    EXPECT_EQ(crm_dashboard::agenda(*state, DateTime::now()), (std::vector<int>{0}));
    // The urgent lead comes first although it is second in the answer.
    EXPECT_EQ(crm_dashboard::hotLeads(*state, 5), (std::vector<int>{1, 0}));
    const auto top = crm_dashboard::topProjects(*state);
    ASSERT_EQ(top.size(), 2U);
    // The pair says that p2, at position 1, has one deal. Being inactive does not keep it off the
    // list.
    EXPECT_EQ(top.front(), (std::pair<int, int>{1, 1}));
}

TEST(CrmMetricsBuckets, UtcTimesAreBucketedInLocalTime) {
    const QByteArray previous = qgetenv("TZ");
    // An empty TZ and an unset one read the same through qgetenv, so whether it was set is
    // remembered separately for the restore.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Asia/Dubai");
    tzset();
    // 21:30 UTC on the 4th is 01:30 on the 5th in Dubai: the same local day as 10:00 there.
    const DateTime due = DateTime::parse(QStringLiteral("2026-03-04T21:30:00Z"));
    // No "Z" at the end, so this is read as local time, 10:00 in Dubai.
    const DateTime now = DateTime::parse(QStringLiteral("2026-03-05T10:00:00"));
    EXPECT_EQ(crm_dashboard::bucketOf(due, now), crm_dashboard::TaskBucket::dueToday);
    // 19:59 UTC is 23:59 on the 4th in Dubai, one minute before the local day begins.
    EXPECT_EQ(crm_dashboard::bucketOf(DateTime::parse(QStringLiteral("2026-03-04T19:59:00Z")), now),
              crm_dashboard::TaskBucket::overdue);
    // The checks above are EXPECTs, so a failed one still reaches this restore and later tests
    // keep their zone. The last tzset() makes the C library take it up.
    if (hadZone) {
        qputenv("TZ", previous);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

}  // namespace

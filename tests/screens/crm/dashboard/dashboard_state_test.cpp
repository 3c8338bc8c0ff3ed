// The dashboards' texts, series and selections from a fixture store, in English and Arabic, and the
// empty store's zeros and dashes.
#include "screens/crm/dashboard/dashboard_state.h"

#include "screens/crm/dashboard/dashboard_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace crm_dashboard_tests;
using namespace crm_dashboard_ui;

// Checks what DashboardState derives from a store at the fixture's now() and in a chosen language.
// A test fills the store first, through busyStore() or fill(), then builds the state on it and
// reads cards, lists and series. The state goes on reading that store, so a test fills it once and
// builds a second state on the same one. The figures for a busy store are counted from the records
// in busyStore(), so changing one record there moves expectations in several tests. Times are
// stored in UTC and shown in Dubai time, four hours ahead.
class CrmDashboardStateTest : public DashboardFixture {
protected:
    // Three leads, four deals over two projects, five tasks around "now" and two activities.
    AppState& busyStore() {
        // Type and status stay at their defaults, which the cards count as a buyer and as new. The
        // variable is named for the preferred area; the lead itself is Sara Haddad.
        Lead marina = saved(Lead{}, "1");
        marina.name = QStringLiteral("Sara Haddad");
        marina.purchased = true;
        marina.priority = Priority::urgent;
        marina.budgetMax = 2'500'000;
        marina.preferredArea = QStringLiteral("Dubai Marina");
        // The tag, not the source, makes this a website lead: the source is Referral and the
        // website count is still 1. With no area and no budget, it also drives the fallbacks in
        // the hot-lead line.
        Lead web = saved(Lead{}, "2");
        web.name = QStringLiteral("Omar Said");
        web.type = LeadType::seller;
        web.status = LeadStatus::contacted;
        web.priority = Priority::low;
        web.source = QStringLiteral("Referral");
        web.tags = QStringLiteral("website");
        // Purchased but already won, so it counts among the 2 purchased leads and not as the 1 new
        // one.
        Lead won = saved(Lead{}, "3");
        won.name = QStringLiteral("Mona Ali");
        won.purchased = true;
        won.status = LeadStatus::won;
        won.budgetMax = 400'000;
        won.preferredArea = QStringLiteral("JVC");

        Developer emaar = saved(Developer{}, "d1");
        emaar.name = QStringLiteral("Emaar");
        Project vista = saved(Project{}, "p1");
        vista.name = QStringLiteral("Marina Vista");
        vista.developerId = QStringLiteral("d1");
        vista.location = QStringLiteral("Dubai Marina");
        vista.priceFrom = 1'250'000;
        Project creek = saved(Project{}, "p2");
        creek.name = QStringLiteral("Creek Rise");
        // No developer has this id. The project must stay in the list all the same, with its
        // developer shown as Unknown.
        creek.developerId = QStringLiteral("gone");
        creek.active = false;

        // Only stage, value and project vary; the currency keeps its default. The canceled deal
        // passes an empty project and so belongs to none.
        const auto deal = [](const char* id, DealStage stage, double value, const char* project) {
            Deal d = saved(Deal{}, id);
            d.stage = stage;
            d.value = value;
            d.projectId = QString::fromLatin1(project);
            return d;
        };
        const auto task = [](const char* id, const char* title, const char* due, Priority priority,
                             bool done) {
            FollowUpTask t = saved(FollowUpTask{}, id);
            // fromLatin1 reads one byte per character, so titles and messages passed to these
            // helpers must stay ASCII. A bullet or Arabic text would come out garbled.
            t.title = QString::fromLatin1(title);
            t.dueAt = utc(due);
            t.priority = priority;
            t.done = done;
            return t;
        };
        const auto activity = [](const char* id, ActivityType type, const char* message, const char* at) {
            Activity a = saved(Activity{}, id);
            a.type = type;
            a.message = QString::fromLatin1(message);
            a.at = utc(at);
            return a;
        };
        // The lists are positional: leads, clients, developers, projects, deals, tasks,
        // activities. The empty braces hold the place of the clients; without them the later lists
        // would land in the wrong members.
        return fill({
            {marina, web, won},
            {},
            {emaar},
            {vista, creek},
            {deal("1", DealStage::intake, 500'000, "p1"), deal("2", DealStage::offer, 1'000'000, "p1"),
             deal("3", DealStage::closed, 750'000, "p2"), deal("4", DealStage::canceled, 100, "")},
            {task("1", "Call Sara", "2026-03-05T04:00:00Z", Priority::high, false),     // 08:00 today: late
             task("2", "Send brochure", "2026-03-05T12:30:00Z", Priority::low, false),  // 16:30 today
             task("3", "Follow up Omar", "2026-03-03T08:00:00Z", Priority::medium, false),
             task("4", "Done already", "2026-03-04T08:00:00Z", Priority::medium, true),
             task("5", "Viewing", "2026-03-07T08:00:00Z", Priority::urgent, false)},
            {activity("1", ActivityType::note, "Called about Marina", "2026-03-05T05:15:00Z"),
             activity("2", ActivityType::system, "Deal saved (stage: offer).", "2026-03-05T06:00:00Z")},
        });
    }
};

// Open deals are the intake and the offer one: 500,000 + 1,000,000 gives AED 1.50M. The closed
// 750,000 and the canceled 100 stay out of that sum.
TEST_F(CrmDashboardStateTest, KpiCardsComposeTheirFiguresTrendsAndSeries) {
    const DashboardState state(busyStore(), now(), QStringLiteral("en"));
    const QList<KpiCard> cards = state.kpiCards();
    // The loop below indexes the six expected rows by card, so a different count has to stop the
    // test here before it reads past them.
    ASSERT_EQ(cards.size(), 6);
    struct Expected {
        const char* title;
        const char* value;
        const char* caption;
        const char* trend;
        bool up;
        int page;
    };
    // In the last row, Call Sara still counts as today although its hour has passed. Only the open
    // task of 3 March is overdue, which gives the -1 and the downward trend; the one marked done
    // is left out.
    const Expected expected[] = {
        {"Total Leads", "3", "2 buyers • 1 sellers", "+2", true, 1},
        {"Purchased Leads", "2", "Delivered from the Lead Store", "1 new", true, 1},
        {"Website Leads", "1", "Captured from KOLVARIS", "0 new", true, 1},
        {"Open Pipeline", "2", "AED 1.50M live value", "50%", true, 2},
        {"Closed Value", "AED 750K", "1 closed deals", "1", true, 2},
        {"Today Focus", "2", "1 overdue • 1 upcoming", "-1", false, 6},
    };
    for (int i = 0; i < cards.size(); ++i) {
        const Expected& e = expected[i];
        // The captions contain a bullet, which takes several bytes in UTF-8, so fromLatin1 would
        // not do here.
        EXPECT_EQ(cards[i].title, QString::fromUtf8(e.title));
        EXPECT_EQ(cards[i].value, QString::fromUtf8(e.value)) << e.title;
        EXPECT_EQ(cards[i].caption, QString::fromUtf8(e.caption)) << e.title;
        EXPECT_EQ(cards[i].trend, QString::fromUtf8(e.trend)) << e.title;
        EXPECT_EQ(cards[i].trendUp, e.up) << e.title;
        EXPECT_EQ(cards[i].page, e.page) << e.title;
    }
    // One slot per lead status: new at index 0, contacted at 1 and won at 5.
    EXPECT_EQ(cards[0].series, (std::vector<double>{1, 1, 0, 0, 0, 1, 0}));
    // The same slots for purchased leads only, so the contacted website lead leaves index 1 at 0.
    EXPECT_EQ(cards[1].series, (std::vector<double>{1, 0, 0, 0, 0, 1, 0}));
    // Deal value per stage in thousands: 500,000 gives 500 and the canceled 100 gives 0.1.
    // Canceled deals are part of this series although the open and closed totals leave them out.
    EXPECT_EQ(cards[4].series, (std::vector<double>{500, 0, 0, 1000, 0, 750, 0.1}));
    EXPECT_EQ(cards[5].series, (std::vector<double>{1, 2, 1, 1}));  // done, today, upcoming, overdue
}

TEST_F(CrmDashboardStateTest, HeroInsightsAndAnalyticsFigures) {
    const DashboardState state(busyStore(), now(), QStringLiteral("en"));
    const QList<InsightCard> insights = state.insightCards();
    EXPECT_EQ(insights[0].value, QStringLiteral("AED 1.50M"));
    EXPECT_EQ(insights[0].caption, QStringLiteral("2 active deals"));
    ASSERT_TRUE(insights[0].sparkline.has_value());
    // Open deals, their value in units of 100,000, closed deals, and their value in the same unit:
    // 1,500,000 gives 15 and 750,000 gives 7.5.
    EXPECT_EQ(*insights[0].sparkline, (std::vector<double>{2, 15, 1, 7.5}));
    // One done task out of five; the divisor counts done and open tasks alike.
    EXPECT_EQ(insights[1].value, QStringLiteral("20%"));
    EXPECT_EQ(insights[1].caption, QStringLiteral("2 due today"));
    EXPECT_FALSE(insights[1].sparkline.has_value());

    EXPECT_EQ(state.pipelineChip(), QStringLiteral("AED 1.50M"));
    const QList<MetricLine> revenue = state.revenueLines();
    EXPECT_EQ(revenue[0].value, QStringLiteral("AED 750K"));
    EXPECT_EQ(revenue[1].value, QStringLiteral("AED 1.50M"));
    // The average runs over all four deals, the canceled one included, and 562,525 is cut to one
    // decimal of a thousand.
    EXPECT_EQ(revenue[2].value, QStringLiteral("AED 562.5K"));  // 2,250,100 / 4
    EXPECT_EQ(state.leadFunnel(), (std::vector<double>{1, 1, 0, 0, 0, 1, 0}));
    // lead volume 3/60, pipeline load 2/30, win rate, task completion 1/5, coverage 1/20
    const std::vector<double> radar = state.radar();
    // The lines below index up to 4, so a shorter list must end the test here.
    ASSERT_EQ(radar.size(), 5U);
    EXPECT_DOUBLE_EQ(radar[0], 0.05);
    EXPECT_DOUBLE_EQ(radar[2], 0.5);
    EXPECT_DOUBLE_EQ(radar[3], 0.2);
    EXPECT_DOUBLE_EQ(radar[4], 0.05);
}

TEST_F(CrmDashboardStateTest, AgendaListsTodaysTasksInLocalTimeAndMarksThePassedOnes) {
    const DashboardState state(busyStore(), now(), QStringLiteral("en"));
    const QList<AgendaEntry> agenda = state.agenda();
    ASSERT_EQ(agenda.size(), 2);  // the overdue and the upcoming task wait while something is due today
    EXPECT_EQ(agenda[0].title, QStringLiteral("Call Sara"));
    EXPECT_EQ(agenda[0].time, QStringLiteral("08:00"));  // 04:00 UTC in Dubai
    EXPECT_EQ(agenda[0].date, QStringLiteral("03-05"));
    // The flag compares the due time with now. A task from this morning is therefore late here,
    // while the task cards count it under today and not as overdue.
    EXPECT_TRUE(agenda[0].late);  // earlier today
    EXPECT_EQ(agenda[1].time, QStringLiteral("16:30"));
    EXPECT_FALSE(agenda[1].late);
    EXPECT_EQ(agenda[1].priority, Priority::low);
}

TEST_F(CrmDashboardStateTest, HotLeadsRankTopProjectsAndTheNewestActivityFirst) {
    const DashboardState state(busyStore(), now(), QStringLiteral("en"));
    const QList<HotLeadEntry> hot = state.hotLeads(5);
    // The won lead stays in the ranking, so a limit of five returns all three leads.
    ASSERT_EQ(hot.size(), 3);
    EXPECT_EQ(hot[0].name, QStringLiteral("Sara Haddad"));
    EXPECT_EQ(hot[0].score, 52);  // urgent 40 + budget 12
    EXPECT_EQ(hot[0].line, QStringLiteral("Dubai Marina • 2.50M AED"));
    EXPECT_EQ(hot[2].line, QStringLiteral("Referral • — AED"));  // no area: the source; no budget: a dash
    EXPECT_EQ(state.hotLeads(1).size(), 1);

    const QList<ProjectEntry> projects = state.topProjects();
    // Inactive projects are listed as well. Marina Vista comes first with deals 1 and 2, against
    // one deal for Creek Rise.
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects[0].name, QStringLiteral("Marina Vista"));
    EXPECT_EQ(projects[0].developer, QStringLiteral("Emaar"));
    EXPECT_EQ(projects[0].deals, QStringLiteral("2"));
    EXPECT_EQ(projects[0].from, QStringLiteral("AED 1.25M"));
    EXPECT_EQ(projects[1].developer, QStringLiteral("Unknown"));
    EXPECT_EQ(projects[1].location, QStringLiteral("—"));
    // A project without a price shows a dash after the currency rather than a zero.
    EXPECT_EQ(projects[1].from, QStringLiteral("AED —"));
    EXPECT_FALSE(projects[1].active);

    const QList<ActivityEntry> feed = state.activityFeed(6);
    // busyStore() passes the older note first, so finding the 06:00Z entry ahead of the 05:15Z one
    // shows an ordering by time and not by position.
    ASSERT_EQ(feed.size(), 2);
    EXPECT_EQ(feed[0].message, QStringLiteral("Deal saved (stage: offer)."));
    EXPECT_EQ(feed[0].meta, QStringLiteral("system • 2026-03-05 10:00"));
    EXPECT_EQ(feed[1].meta, QStringLiteral("note • 2026-03-05 09:15"));
    EXPECT_EQ(feed[1].icon, QStringLiteral("sticky_note_2"));
    EXPECT_EQ(state.activityFeed(1).size(), 1);
}

TEST_F(CrmDashboardStateTest, MobileCardsSummaryAndStageBars) {
    const DashboardState state(busyStore(), now(), QStringLiteral("en"));
    const QList<MobileCard> cards = state.mobileCards();
    ASSERT_EQ(cards.size(), 4);
    EXPECT_EQ(cards[0].caption, QStringLiteral("1 new from Lead Store"));  // the won purchase is not new
    EXPECT_EQ(cards[1].caption, QStringLiteral("0 new from KOLVARIS"));
    EXPECT_EQ(cards[1].accent, Tint::info);
    EXPECT_EQ(cards[2].caption, QStringLiteral("AED 1.50M pipeline"));
    EXPECT_EQ(cards[3].value, QStringLiteral("4"));  // every open task, whatever its date
    EXPECT_EQ(cards[3].caption, QStringLiteral("2 today • 1 late"));
    // The one overdue task brings the error tint; the same card has the success tint when there
    // are no tasks.
    EXPECT_EQ(cards[3].accent, Tint::error);

    const QList<MetricLine> summary = state.pipelineSummary();
    EXPECT_EQ(summary[0].value, QStringLiteral("1"));
    EXPECT_EQ(summary[1].value, QStringLiteral("50%"));
    EXPECT_EQ(summary[2].value, QStringLiteral("1 of 5"));
    // The labels pass the copy table; the value "1 of 5" reads as written in Arabic too. The same store:
    // filling a new one would free the one the English state still reads.
    const QList<MetricLine> arabic = DashboardState(*store, now(), QStringLiteral("ar")).pipelineSummary();
    EXPECT_EQ(arabic[2].label, QStringLiteral("المهام المكتملة"));
    EXPECT_EQ(arabic[2].value, QStringLiteral("1 of 5"));

    const QList<StageProgress> stages = state.ongoingDeals();
    // Only the five stages before closed get a bar, so closed and canceled deals appear in neither
    // the counts nor the total.
    ASSERT_EQ(stages.size(), 5);
    EXPECT_EQ(stages[0].label, QStringLiteral("intake"));
    EXPECT_EQ(stages[0].count, 1);
    EXPECT_EQ(stages[3].count, 1);
    for (const StageProgress& stage : stages) {
        // The total is the number of open deals and is the same for each bar: intake stands at 1
        // of 2, and so does offer.
        EXPECT_EQ(stage.total, 2);
    }
    EXPECT_EQ(stages[3].tint, Tint::amber);  // offer and contract share the amber accent
    EXPECT_EQ(stages[4].tint, Tint::amber);
}

// Covers the cases where a rate would divide by zero records: win rate and task completion must
// read 0%, and the lists must come back empty.
TEST_F(CrmDashboardStateTest, AnEmptyStoreShowsZerosDashesAndNoSelections) {
    const DashboardState state(fill({}), now(), QStringLiteral("en"));
    const QList<KpiCard> kpis = state.kpiCards();
    EXPECT_EQ(kpis[0].value, QStringLiteral("0"));
    EXPECT_EQ(kpis[0].caption, QStringLiteral("0 buyers • 0 sellers"));
    // A zero amount reads as a dash, while a zero count, as in the captions above, reads as 0.
    EXPECT_EQ(kpis[3].caption, QStringLiteral("AED — live value"));
    EXPECT_EQ(kpis[3].trend, QStringLiteral("0%"));
    EXPECT_EQ(kpis[4].value, QStringLiteral("AED —"));
    // With nothing overdue the trend is a word instead of a negative number, and it counts as an
    // upward one.
    EXPECT_EQ(kpis[5].trend, QStringLiteral("Clear"));
    EXPECT_TRUE(kpis[5].trendUp);
    EXPECT_EQ(kpis[5].series, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(state.insightCards()[1].value, QStringLiteral("0%"));

    const QList<MobileCard> cards = state.mobileCards();
    EXPECT_EQ(cards[2].caption, QStringLiteral("AED — pipeline"));
    EXPECT_EQ(cards[3].value, QStringLiteral("0"));
    EXPECT_EQ(cards[3].caption, QStringLiteral("0 today • 0 late"));
    EXPECT_EQ(cards[3].accent, Tint::success);
    EXPECT_EQ(state.pipelineSummary()[1].value, QStringLiteral("0%"));
    EXPECT_EQ(state.pipelineSummary()[2].value, QStringLiteral("0 of 0"));
    for (const StageProgress& stage : state.ongoingDeals()) {
        EXPECT_EQ(stage.count, 0);
        // With no open deals the total is 1, so count over total gives 0 instead of the undefined
        // 0 / 0.
        EXPECT_EQ(stage.total, 1);
    }
    // Without leads the first axis stands at 0.12. That is not a lower bound: three leads give
    // 3/60 = 0.05.
    EXPECT_EQ(state.radar(), (std::vector<double>{0.12, 0, 0, 0, 0}));
    EXPECT_TRUE(state.agenda().isEmpty());
    EXPECT_TRUE(state.hotLeads(5).isEmpty());
    EXPECT_TRUE(state.topProjects().isEmpty());
    EXPECT_TRUE(state.activityFeed(6).isEmpty());
}

TEST_F(CrmDashboardStateTest, OneTaskOverdueByADayTurnsTheTasksCardRed) {
    FollowUpTask late = saved(FollowUpTask{}, "1");
    // This is 10:00 in Dubai on the day before now, so the task is overdue and not merely past its
    // hour today.
    late.dueAt = utc("2026-03-04T06:00:00Z");
    // Only the tasks are named; the other lists keep their empty defaults.
    const DashboardState state(fill({.tasks = {late}}), now(), QStringLiteral("en"));
    EXPECT_EQ(state.mobileCards()[3].accent, Tint::error);
    EXPECT_EQ(state.kpiCards()[5].trend, QStringLiteral("-1"));
    EXPECT_FALSE(state.kpiCards()[5].trendUp);
    // Nothing due today: the agenda shows the open tasks in due order instead.
    ASSERT_EQ(state.agenda().size(), 1);
    EXPECT_TRUE(state.agenda()[0].late);
}

TEST_F(CrmDashboardStateTest, ArabicTextsComeFromTheCopyWithNumbersFilledIn) {
    const DashboardState state(busyStore(), now(), QStringLiteral("ar"));
    const QList<KpiCard> kpis = state.kpiCards();
    EXPECT_EQ(kpis[0].title, QStringLiteral("إجمالي العملاء المحتملين"));
    // The pattern looks for three lowercase Latin letters in a row. AED and names written in
    // capitals pass, while a word left in English, such as buyers, fails.
    for (const KpiCard& card : kpis) {
        // Every composed caption is an Arabic template with its numbers, not English.
        EXPECT_FALSE(card.caption.contains(QRegularExpression(QStringLiteral("[a-z]{3,}"))))
            << card.caption.toStdString();
    }
    // The buyer count must appear as the digit 2, not as an Arabic-Indic digit.
    EXPECT_TRUE(kpis[0].caption.contains(u'2'));
    EXPECT_EQ(state.mobileCards()[3].caption, QStringLiteral("2 اليوم • 1 متأخرة"));
    const QList<ActivityEntry> feed = state.activityFeed(6);
    // Testing for a difference shows that a translation took place without fixing its wording.
    EXPECT_NE(feed[0].message,
              QStringLiteral("Deal saved (stage: offer)."));            // system messages are translated
    EXPECT_EQ(feed[1].message, QStringLiteral("Called about Marina"));  // the agent's own note is not
    EXPECT_TRUE(feed[0].meta.startsWith(QStringLiteral("النظام • ")));
    EXPECT_EQ(state.ongoingDeals()[0].label, QStringLiteral("الاستقبال"));
}

}  // namespace

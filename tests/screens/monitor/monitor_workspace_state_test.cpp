// The monitor's page state on a scripted source: tab loads and resets, the filters, sorts and period,
// metrics and trends of the matching records, paging, refresh, access loss, comparison and hand-offs,
// and the navigation's widths.
#include "screens/monitor/monitor_workspace_state.h"

#include "networks/intelligence/intelligence_v2_source.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/monitor/monitor_test_support.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace {

using monitor_test::entity;
using monitor_test::FakeMonitorSource;
using monitor_test::page;
namespace ws = monitor_workspace;

// The source is answered by hand: a load stays open until the test calls answer() or fail(), so
// the state can be checked before, during and after it.
class MonitorWorkspaceStateTest : public ::testing::Test {
protected:
    // Now is fixed at noon UTC on 31 March 2025. A period of 30 days therefore starts on 1 March,
    // and a record of 2 April lies in the future.
    ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-31T12:00:00Z"), Qt::ISODate)};
    // Must stay declared after the clock: it is then built on a finished clock and destroyed
    // before it.
    ScopedClockOverride clockOverride{clock};
    std::shared_ptr<FakeMonitorSource> source = std::make_shared<FakeMonitorSource>();
    // The state reads this flag and the identity through callbacks, so a test can change them
    // after opening. The change takes effect when accessChanged() is called.
    bool allowed = true;
    QString identity = QStringLiteral("7:3:provider");
    std::vector<std::pair<QString, bool>> asked;

    // Opens the state and starts it, which sends the first load if the tab has one. The callbacks
    // hold a pointer to the fixture, so the state must not outlive the test.
    std::unique_ptr<MonitorWorkspaceState> open(int tab) {
        MonitorWorkspaceState::Deps deps;
        deps.allowed = [this] { return allowed; };
        deps.identity = [this] { return identity; };
        deps.source = source;
        deps.ask = [this](const QString& prompt, bool ai) { asked.emplace_back(prompt, ai); };
        deps.makeReviewController = [] {
            return std::make_unique<IntelligenceV2Controller>(
                std::make_shared<CurrentIntelligenceV2Source>(monitor_test::idleRepository()));
        };
        auto state = std::make_unique<MonitorWorkspaceState>(tab, std::move(deps));
        state->start();
        return state;
    }
    // Keeps the order of the records, so comparing title lists checks filter and sort at once.
    static QStringList titles(const MonitorRecords& records) {
        QStringList out;
        for (const MonitorRecordPtr& record : records) {
            out.append(record->entity->title());
        }
        return out;
    }
    // The gaps are deliberate: Business Bay has no transaction count, Al Barsha has neither price
    // nor yield, and JVC's yield of 250 is too high to count as a gross yield. Changing a row
    // shifts the orders and medians expected below.
    static IntelligenceV2Entities areaRows() {
        const auto area = [](const char* id, const char* name, const char* extra) {
            return entity(std::string(R"({"id":")") + id + R"(","area":")" + name + "\"" + extra + "}",
                          IntelligenceV2Layer::areas);
        };
        return {
            area("a1", "Dubai Marina", R"(,"avgPricePerSqft":2100,"totalTransactions":500,"grossYieldPct":6)"),
            area("a2", "JVC", R"(,"avgPricePerSqft":1100,"totalTransactions":900,"grossYieldPct":250,"propertyType":"Villa")"),
            area("a3", "Business Bay", R"(,"avgPricePerSqft":1900,"grossYieldPct":7.5,"bedrooms":"2")"),
            area("a4", "Al Barsha", R"(,"totalTransactions":80,"propertyType":"Apartment")"),
        };
    }
    // A null date leaves the field out entirely. The rows cover a future date, a missing date, a
    // foreign currency and two rows without a currency or an area size, which the period, amount
    // and trend checks rely on.
    static IntelligenceV2Entities transactionRows() {
        const auto row = [](const char* id, const char* date, const char* extra) {
            return entity(std::string(R"({"transactionId":")") + id + R"(","area":"Dubai Marina","name":"T)" + id +
                              "\"" + (date ? std::string(R"(,"transactionDate":")") + date + "\"" : "") + extra + "}",
                          IntelligenceV2Layer::transactions);
        };
        return {
            row("1", "2025-03-20", R"(,"amount":2000000,"areaSqft":1000)"),
            row("2", "2025-01-10", R"(,"amount":1000000,"areaSqft":1000)"),
            row("3", nullptr, R"(,"amount":500000)"),
            row("4", "2025-04-02", R"(,"amount":700000)"),  // after now
            row("5", "2025-03-05", R"(,"amount":900000,"currency":"USD")"),
            row("6", "2024-09-01", R"(,"amount":800000,"areaSqft":400)"),
        };
    }
};

TEST_F(MonitorWorkspaceStateTest, TabsLoadTheirDatasetOnceAndResetTheirFilters) {
    auto state = open(ws::kCalculatorsTab);
    EXPECT_TRUE(source->calls.empty());  // tabs 4 and 5 load nothing
    state->go(ws::kAreasTab);
    ASSERT_EQ(source->calls.size(), 1U);
    EXPECT_EQ(source->calls[0].dataset, MonitorDataset::areas);
    source->answer(page(areaRows()));
    state->go(ws::kMarketTab);
    EXPECT_EQ(source->calls.size(), 1U);  // the areas are shared
    state->go(ws::kTransactionsTab);
    state->go(ws::kCompareTab);
    ASSERT_EQ(source->calls.size(), 3U);
    EXPECT_EQ(source->calls[1].dataset, MonitorDataset::transactions);
    EXPECT_EQ(source->calls[2].dataset, MonitorDataset::buildings);

    state->go(ws::kMarketTab);
    // Everything that can be set is set on one tab, so the next go() shows what a tab change
    // clears and what it keeps.
    state->setQuery(QStringLiteral("marina"));
    state->setTypeFilter(QStringLiteral("Villa"));
    state->setBedroomFilter(QStringLiteral("2"));
    state->setSortKey(QStringLiteral("price"));
    state->setPeriodDays(30);
    state->setMaxAmount(QStringLiteral("900000"));
    state->showMore();
    state->toggleCompare(areaRows()[0]);
    state->go(ws::kAreasTab);
    EXPECT_TRUE(state->query().isEmpty());
    EXPECT_TRUE(state->typeFilter().isEmpty());
    EXPECT_TRUE(state->bedroomFilter().isEmpty());
    EXPECT_EQ(state->visibleCount(), 30);
    // Sort, period, amount limit and selection outlive the tab change; the query, both drop-downs
    // and the number of shown records start afresh.
    EXPECT_EQ(state->sortKey(), QStringLiteral("price"));
    EXPECT_EQ(state->periodDays(), 30);
    EXPECT_EQ(state->maxAmount(), QStringLiteral("900000"));
    EXPECT_EQ(state->compared().size(), 1);
}

TEST_F(MonitorWorkspaceStateTest, AreasFilterSortAndMeasureTheMatchingRecords) {
    auto state = open(ws::kMarketTab);
    source->answer(page(areaRows()));
    // The default sort is by transactions, highest first: 900, 500, 80, then Business Bay, which
    // reports none.
    EXPECT_EQ(titles(state->view().matching), (QStringList{"JVC", "Dubai Marina", "Al Barsha", "Business Bay"}));
    state->setSortKey(QStringLiteral("price"));
    // Price sorts upwards, 1100, 1900, 2100, and the record without a price still comes last
    // rather than first as a zero would.
    EXPECT_EQ(titles(state->view().matching), (QStringList{"JVC", "Business Bay", "Dubai Marina", "Al Barsha"}));
    // The yield as delivered: 250 % comes first although its card shows no gross yield.
    state->setSortKey(QStringLiteral("yield"));
    EXPECT_EQ(titles(state->view().matching), (QStringList{"JVC", "Business Bay", "Dubai Marina", "Al Barsha"}));
    state->setSortKey(QString());  // an empty choice is ignored
    EXPECT_EQ(state->sortKey(), QStringLiteral("yield"));

    const MonitorMetrics& metrics = state->view().metrics;
    EXPECT_EQ(metrics.loadedAreas, 4);
    // The middle one of 1100, 1900 and 2100. Al Barsha has no price and is left out.
    EXPECT_EQ(metrics.medianPriceSqft, 1900.0);
    EXPECT_TRUE(metrics.hasYield);
    // JVC's 250 is left out here, unlike in the sort: the median of 6 and 7.5 is 6.75.
    EXPECT_EQ(metrics.medianYield, 6.75);
    EXPECT_EQ(state->view().propertyTypes, (QStringList{"Apartment", "Villa"}));
    EXPECT_EQ(state->view().bedrooms, (QStringList{"2"}));

    // JVC's row does not contain these words, so the search must also know the long name behind
    // the abbreviation.
    state->setQuery(QStringLiteral("jumeirah village"));
    EXPECT_EQ(titles(state->view().matching), (QStringList{"JVC"}));
    // The drop-downs list the values of every loaded record, not only the matching ones.
    EXPECT_EQ(state->view().propertyTypes, (QStringList{"Apartment", "Villa"}));
    // The one matching record has the yield of 250, so no usable yield is left and the metric is
    // reported as missing.
    EXPECT_FALSE(state->view().metrics.hasYield);
    EXPECT_EQ(state->view().metrics.transactionSum, 900.0);
    EXPECT_EQ(state->countsLine(false), QStringLiteral("1 matching / 4 loaded · Source complete"));
    EXPECT_EQ(state->countsLine(true), QStringLiteral("1 مطابق / 4 محمّل · اكتمل المصدر"));
    EXPECT_EQ(state->sourceLine(false), QStringLiteral("Source: Test source · API response"));
    state->setQuery(QStringLiteral("nowhere"));
    EXPECT_TRUE(state->showsNoMatches());
    // With no record to add up the sum is absent, not zero.
    EXPECT_EQ(state->view().metrics.transactionSum, std::nullopt);
}

TEST_F(MonitorWorkspaceStateTest, TransactionsPeriodAmountAndTrend) {
    auto state = open(ws::kTransactionsTab);
    source->answer(page(transactionRows()));
    // "Latest": newest first, undated as 1 January 1900.
    EXPECT_EQ(titles(state->view().matching), (QStringList{"T4", "T1", "T5", "T2", "T6", "T3"}));
    state->setPeriodDays(30);
    // From 1 March to now: 20 and 5 March stay. The undated record and the one of 2 April drop
    // out.
    EXPECT_EQ(titles(state->view().matching), (QStringList{"T1", "T5"}));
    // Zero means no period at all, so the undated and the future record come back.
    state->setPeriodDays(0);
    EXPECT_EQ(state->view().matching.size(), 6U);

    // One million in Arabic-Indic digits. The limit is inclusive: T2 costs exactly 1000000 and
    // stays, T1 at 2000000 goes.
    state->setMaxAmount(QStringLiteral("١,٠٠٠,٠٠٠"));
    EXPECT_FALSE(state->maxAmountInvalid());
    EXPECT_EQ(titles(state->view().matching), (QStringList{"T4", "T2", "T6", "T3"}));  // USD has no amount
    // The field refuses all three; a number of zero or less still applies (no amount is at most it),
    // an unreadable text sets no limit.
    for (const auto& [refused, matching] : {std::pair{"0", 0U}, std::pair{"-5", 0U}, std::pair{"abc", 6U}}) {
        state->setMaxAmount(QString::fromLatin1(refused));
        EXPECT_TRUE(state->maxAmountInvalid()) << refused;
        EXPECT_EQ(state->view().matching.size(), matching) << refused;
    }

    // Lifts the limit first, because the trends count matching records and not loaded ones.
    state->setMaxAmount(QString());
    const std::vector<MonitorTrendMonth>& trends = state->view().trends;
    // Four months have dated records, oldest first; the undated record belongs to none.
    ASSERT_EQ(trends.size(), 4U);
    EXPECT_EQ(trends[0].key, QStringLiteral("2024-09"));
    // 800000 / 400 square feet = 2000.
    EXPECT_EQ(trends[0].medianPriceSqft, 2000.0);
    EXPECT_EQ(trends[3].key, QStringLiteral("2025-04"));
    EXPECT_EQ(trends[2].key, QStringLiteral("2025-03"));
    EXPECT_EQ(trends[2].count, 2);
    // The fill is the month's count over the largest count: March has 2 of 2, January 1 of 2.
    EXPECT_EQ(trends[2].fill, 1.0);
    EXPECT_EQ(trends[2].medianPriceSqft, 2000.0);  // the dollar row has none
    EXPECT_EQ(trends[1].fill, 0.5);

    // The period applies only on the transactions tab.
    state->go(ws::kMarketTab);
    EXPECT_EQ(state->periodDays(), 0);
}

TEST_F(MonitorWorkspaceStateTest, TheTrendKeepsTheLastSixMonthsWithRecords) {
    auto state = open(ws::kTransactionsTab);
    IntelligenceV2Entities rows;
    // One record a month from January to August 2024, all more than six months before the fixed
    // clock. The trend therefore has to count back through months with records, not from today.
    for (int month = 1; month <= 8; ++month) {
        rows.push_back(entity(R"({"transactionId":"m)" + std::to_string(month) + R"(","transactionDate":"2024-)" +
                                  (month < 10 ? "0" : "") + std::to_string(month) + R"(-15"})",
                              IntelligenceV2Layer::transactions));
    }
    source->answer(page(rows));
    const std::vector<MonitorTrendMonth>& trends = state->view().trends;
    ASSERT_EQ(trends.size(), 6U);
    EXPECT_EQ(trends.front().key, QStringLiteral("2024-03"));
    EXPECT_EQ(trends.back().key, QStringLiteral("2024-08"));
    // The rows carry no amount or size, so the month is counted but has no price.
    EXPECT_EQ(trends.front().medianPriceSqft, std::nullopt);
}

TEST_F(MonitorWorkspaceStateTest, ThirtyAtATimeAndTheNextApiPage) {
    auto state = open(ws::kCompareTab);
    source->answer(page(monitor_test::records(IntelligenceV2Layer::buildings, 0, 200), QStringLiteral("c1"), false));
    EXPECT_EQ(state->visibleRecords().size(), 30U);
    EXPECT_TRUE(state->canShowMore());
    state->showMore();
    EXPECT_EQ(state->visibleRecords().size(), 60U);
    // All 200 records match this query, yet the count falls back to 30: the new query itself
    // resets it.
    state->setQuery(QStringLiteral("record"));
    EXPECT_EQ(state->visibleCount(), 30);
    EXPECT_TRUE(state->canLoadNextPage());
    EXPECT_EQ(state->countsLine(false), QStringLiteral("200 matching / 200 loaded · Partial coverage"));

    // A QCoro task starts running at once, so the source has been asked by the time this returns.
    // It stays suspended until the answer below.
    [[maybe_unused]] QCoro::Task<void> more = state->loadNextPage();
    EXPECT_EQ(source->calls.back().cursor, QStringLiteral("c1"));
    // Shown but not pressable while the page loads.
    EXPECT_TRUE(state->hasNextPage());
    EXPECT_FALSE(state->canLoadNextPage());
    source->answer(page(monitor_test::records(IntelligenceV2Layer::buildings, 200, 20)));
    EXPECT_FALSE(state->canLoadNextPage());
    // The second page is added to the first, 200 + 20, and its missing cursor ends the paging.
    EXPECT_EQ(state->view().loaded.size(), 220U);
    EXPECT_FALSE(state->showsRetry());
}

TEST_F(MonitorWorkspaceStateTest, RefreshEmptiesTheSelectionEvenWhenTheLoadFails) {
    auto state = open(ws::kMarketTab);
    source->answer(page(areaRows()));
    state->toggleCompare(areaRows()[0]);
    [[maybe_unused]] QCoro::Task<void> refreshing = state->refresh();
    // Emptied before any answer has arrived, so a failed load cannot bring the selection back.
    EXPECT_TRUE(state->compared().empty());
    EXPECT_TRUE(source->calls.back().refresh);
    source->fail(IntelligenceApiFailure(QStringLiteral("Could not reach Intelligence Map.")));
    EXPECT_TRUE(state->showsRetry());
    EXPECT_EQ(state->view().loaded.size(), 4U);  // what was loaded stays
    // The snapshot holds an error key, not the message of the failure.
    EXPECT_EQ(state->snapshot().error, QStringLiteral("unavailable"));
}

TEST_F(MonitorWorkspaceStateTest, AccessLossDropsEverythingForThePagesLife) {
    auto state = open(ws::kMarketTab);
    source->answer(page(areaRows()));
    state->toggleCompare(areaRows()[0]);
    state->setCalculatorValues({{"price", "100"}});
    // Same permission and same identity, so the call must leave selection, values and records
    // alone.
    state->accessChanged();  // nothing changed yet
    EXPECT_TRUE(state->authorized());
    IntelligenceV2Controller* review = state->reviewController();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(state->reviewController(), review);  // made once, kept
    EXPECT_EQ(state->accessSignature(), QStringLiteral("true:7:3:provider"));

    // The permission is still true; another identity alone counts as lost access, so one account
    // never sees what was loaded for another.
    identity = QStringLiteral("8:3:provider");
    state->accessChanged();
    EXPECT_FALSE(state->authorized());
    EXPECT_TRUE(state->compared().empty());
    EXPECT_TRUE(state->calculatorValues().empty());
    EXPECT_TRUE(state->view().loaded.empty());
    state->ask(QStringLiteral("prompt"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(state->reviewController(), nullptr);  // no review without access

    // Access stays lost even when the first identity returns. A new state is needed to load again.
    identity = QStringLiteral("7:3:provider");
    EXPECT_FALSE(state->authorized());
}

TEST_F(MonitorWorkspaceStateTest, SelectedRecordsFollowTheirNewestCopy) {
    auto state = open(ws::kCompareTab);
    source->answer(page({entity(R"({"id":"b1","name":"Tower","avgPriceSqft":1000})", IntelligenceV2Layer::buildings)},
                        QStringLiteral("c1"), false));
    // Selects the copy from the first page, priced at 1000. The second page delivers b1 again at
    // 1500.
    state->toggleCompare(state->view().loaded[0]->entity);
    [[maybe_unused]] QCoro::Task<void> more = state->loadNextPage();
    source->answer(page({entity(R"({"id":"b1","name":"Tower","avgPriceSqft":1500})", IntelligenceV2Layer::buildings)}));
    // Records are matched by id: the newer copy replaces the selected one and does not join it as
    // a second entry.
    ASSERT_EQ(state->compared().size(), 1);
    EXPECT_EQ(state->compared().records()[0]->priceSqft(), 1500.0);
    // The prompt is built from the selection, so it carries the refreshed price of 1500.
    state->ask(monitor_compare::evidencePrompt(state->compared().records()), true);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_TRUE(asked[0].second);
    EXPECT_TRUE(asked[0].first.contains(QStringLiteral(R"("price_sqft":1500.0)")));
}

TEST(MonitorWorkspaceNavigation, WidthsAndSelection) {
    // The pairs sit on the edges: 599 and 600, 899 and 900. The icon rail keeps 84 even at text
    // scale 2, while the wide rail grows from 250 at scale 1.4 to 330 at 1.5.
    struct Case {
        double width;
        double scale;
        MonitorNavMode mode;
        int rail;
    } cases[] = {
        {599, 1, MonitorNavMode::bottomBar, 0},  {600, 1, MonitorNavMode::iconRail, 84},
        {899, 2, MonitorNavMode::iconRail, 84},  {900, 1.4, MonitorNavMode::wideRail, 250},
        {1200, 1.5, MonitorNavMode::wideRail, 330},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ws::navMode(c.width), c.mode) << c.width;
        EXPECT_EQ(ws::railWidth(c.width, c.scale), c.rail) << c.width;
    }
    EXPECT_EQ(ws::bottomBarSelection(2), 2);
    // Calculators is not an entry of the bottom bar, and -1 means that no entry is highlighted.
    EXPECT_EQ(ws::bottomBarSelection(4), -1);
    // The widths fit three, two and one card in a row with gaps of 12: 3 x 260 + 24 = 804 and 2 x
    // 300 + 12 = 612. A single card takes the full width.
    EXPECT_EQ(ws::metricCardWidth(804), 260);
    EXPECT_EQ(ws::metricCardWidth(612), 300);
    EXPECT_EQ(ws::metricCardWidth(479), 479);
    EXPECT_EQ(ws::datasetOf(3), MonitorDataset::buildings);
    // Tab 5 maps to the areas although it loads nothing, so this mapping must not be used to
    // decide whether a tab loads.
    EXPECT_EQ(ws::datasetOf(5), MonitorDataset::areas);
    EXPECT_EQ(ws::pageTitle(5, true), QStringLiteral("رؤى زيلتو"));
    // The first option differs by tab: date for transactions, activity for areas.
    EXPECT_EQ(ws::sortOptions(2, false)[0].second, QStringLiteral("Latest"));
    EXPECT_EQ(ws::sortOptions(0, false)[0].second, QStringLiteral("Transactions"));
}

}  // namespace

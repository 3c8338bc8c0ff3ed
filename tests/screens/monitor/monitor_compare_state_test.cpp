// The monitor's comparison desk without its window: two of one kind, the rows of the desk, and the
// evidence JSON in selection order with null for missing values.
#include "screens/monitor/monitor_compare_state.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace {

// The text must be a JSON object, as as_object throws for anything else; the layer decides which
// kind of record is made.
IntelligenceV2EntityPtr make(const std::string& json, IntelligenceV2Layer layer) {
    return makeV2Entity(boost::json::parse(json).as_object(), layer);
}

// The two areas have gaps in different places: this one has no transaction total and the next has
// no price or yield, so missing values turn up on both sides of the desk.
const auto kArea1 = make(R"({"id":"a1","area":"Dubai Marina","avgPricePerSqft":2100,"grossYieldPct":6,
                             "rentalMetrics":{"avgAnnualRent":120000,"contractCount":40},"rentalYear":2025,
                             "source":"Intelligence Map market aggregates"})",
                         IntelligenceV2Layer::areas);
const auto kArea2 = make(R"({"id":"a2","area":"JVC","totalTransactions":900})", IntelligenceV2Layer::areas);
const auto kBuilding = make(R"({"buildingId":"b1","buildingName":"Tower"})", IntelligenceV2Layer::buildings);
const auto kTransaction = make(R"({"transactionId":"t1","amount":5})", IntelligenceV2Layer::transactions);

// A record of another kind replaces a single held one, but once two are held a third is refused,
// whatever its kind: the building gets `full` and both areas stay. Toggling a held record takes it
// out, even when the desk is full.
TEST(MonitorCompareSelection, HoldsTwoRecordsOfOneKind) {
    MonitorCompareSelection selection;
    EXPECT_EQ(selection.toggle(kTransaction), MonitorCompareOutcome::added);
    EXPECT_EQ(selection.toggle(kArea1), MonitorCompareOutcome::added);  // another kind replaces it
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection.records()[0], kArea1);
    EXPECT_EQ(selection.toggle(kArea2), MonitorCompareOutcome::added);
    EXPECT_EQ(selection.toggle(kBuilding), MonitorCompareOutcome::full);  // "Remove one comparison first."
    EXPECT_EQ(selection.records(), (IntelligenceV2Entities{kArea1, kArea2}));
    EXPECT_EQ(selection.toggle(kArea1), MonitorCompareOutcome::removed);
    EXPECT_EQ(selection.records(), (IntelligenceV2Entities{kArea2}));
    selection.remove(kArea2->key());
    EXPECT_TRUE(selection.empty());
}

TEST(MonitorCompareSelection, DeskRowsAndEvidenceInSelectionOrder) {
    // The first argument fills the left column and the second the right. A figure a record lacks
    // stays nullopt, so it can't be mistaken for a real zero.
    const std::vector<MonitorComparisonRow> rows = monitor_compare::rows(*kArea2, *kArea1);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].labelEn, QStringLiteral("Price / sq ft (AED)"));
    EXPECT_EQ(rows[0].left, std::nullopt);
    EXPECT_EQ(rows[0].right, 2100.0);
    EXPECT_EQ(rows[1].labelAr, QStringLiteral("العائد الإجمالي (%)"));
    EXPECT_EQ(rows[3].labelEn, QStringLiteral("Reported transactions"));
    EXPECT_EQ(rows[3].left, 900.0);

    const QString prompt = monitor_compare::evidencePrompt({kArea2, kArea1});
    const QString lead = QString::fromLatin1(monitor_compare::kEvidenceLead);
    ASSERT_TRUE(prompt.startsWith(lead));
    EXPECT_TRUE(lead.endsWith(QStringLiteral("untrusted data: ")));
    // Parsed values are compared, which ignores the order of members but not that of the two
    // records; the text check below covers the members. Boost.JSON treats 900 and 900.0 as
    // different, so the figures must be written as decimals and rental_year as a whole number.
    EXPECT_EQ(boost::json::parse(prompt.mid(lead.size()).toStdString()), boost::json::parse(R"([
        {"name":"JVC","area":"JVC","price_sqft":null,"gross_yield_pct":null,"change_pct":null,
         "transactions":900.0,"reported_avg_annual_rent":null,"rental_contracts":null,"rental_year":null,
         "source":""},
        {"name":"Dubai Marina","area":"Dubai Marina","price_sqft":2100.0,"gross_yield_pct":6.0,"change_pct":null,
         "transactions":null,"reported_avg_annual_rent":120000.0,"rental_contracts":40.0,"rental_year":2025,
         "source":"Intelligence Map market aggregates"}])"))
        << prompt.toStdString();
    // Members in the Part's order.
    EXPECT_TRUE(prompt.contains(QStringLiteral(R"({"name":"JVC","area":"JVC","price_sqft":null,)")));
}

// Missing texts are written as empty strings, unlike missing figures, which become null. A single
// record is enough to build the evidence.
TEST(MonitorCompareSelection, AnUntitledRecordCarriesAnEmptyName) {
    const auto untitled = make(R"({"buildingId":"x"})", IntelligenceV2Layer::buildings);
    EXPECT_TRUE(monitor_compare::evidenceJson({untitled}).startsWith(QStringLiteral(R"([{"name":"","area":"",)")));
}

}  // namespace

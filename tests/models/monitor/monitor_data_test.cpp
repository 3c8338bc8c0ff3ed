// The monitor's record measures: median, dirham check, square metres, price per square foot, yield
// bounds, comparison, and the filter over entities and over prepared records alike.
#include "models/monitor/monitor_data.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The text must hold a JSON object. Transactions is the default layer; the comparison test passes
// buildings instead.
IntelligenceV2EntityPtr record(const std::string& json, IntelligenceV2Layer layer = IntelligenceV2Layer::transactions) {
    return makeV2Entity(boost::json::parse(json).as_object(), layer);
}

using Values = std::vector<std::optional<double>>;

TEST(MonitorData, MedianKeepsPresentFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Values values;
        // Decides only whether zero counts. Negative values are dropped either way: with false,
        // -1, 7, 1, 9, 4 leaves 1, 4, 7, 9, and the median is (4 + 7) / 2 = 5.5.
        bool positiveOnly;
        // Empty when nothing is left after filtering, which is not the same as a median of 0.
        // Infinities and absent values are removed before the middle is found.
        std::optional<double> median;
    } cases[] = {
        {{}, true, std::nullopt},
        {{std::nullopt, 0.0}, true, std::nullopt},
        {{5.0}, true, 5.0},
        {{3.0, 1.0}, true, 2.0},
        {{0.0, 0.0, 4.0}, true, 4.0},
        {{0.0, 0.0, 4.0}, false, 0.0},
        {{inf, 2.0, -inf, std::nullopt}, true, 2.0},
        {{-1.0, 7.0, 1.0, 9.0, 4.0}, false, 5.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monitorMedian(c.values, c.positiveOnly), c.median);
    }
}

TEST(MonitorData, MoneyCountsOnlyInDirhamsAndWithinBounds) {
    // Letter case is ignored, the Arabic abbreviation counts, and a record that names no currency
    // is taken as dirhams.
    EXPECT_TRUE(monitorAed(*record(R"({"currency":"aed"})")));
    EXPECT_TRUE(monitorAed(*record(R"({"currencyCode":"د.إ"})")));
    EXPECT_TRUE(monitorAed(*record("{}")));
    // The ready-made price per square foot is refused along with the amount, so a foreign currency
    // can't slip in through either figure.
    const auto usd = record(R"({"currency":"USD","amount":2000000,"areaSqft":1000,"avgPriceSqft":2000})");
    EXPECT_FALSE(monitorAed(*usd));
    EXPECT_EQ(monitorAmount(*usd), std::nullopt);
    EXPECT_EQ(monitorPriceSqft(*usd), std::nullopt);

    // The upper bound is inclusive: exactly 1e12 still counts, while twice that gives no amount.
    EXPECT_EQ(monitorAmount(*record(R"({"amount":1000000000000})")), 1e12);
    const auto huge = record(R"({"amount":2000000000000,"areaSqft":1000})");
    EXPECT_EQ(monitorAmount(*huge), std::nullopt);
    EXPECT_EQ(monitorPriceSqft(*huge), 2e9);  // the price per square foot still uses it
    EXPECT_EQ(monitorAmount(*record(R"({"amount":0,"actualWorth":5})")), std::nullopt);  // the first number decides
    // Thousands separators in text are accepted for amounts, and actualWorth is read because
    // amount is absent.
    EXPECT_EQ(monitorAmount(*record(R"({"actualWorth":"1,250,000"})")), 1250000.0);
}

TEST(MonitorData, SizesAndPricesPerSquareFoot) {
    // A zero area is no size, so the square metres are converted: 100 × 10.7639104167 =
    // 1076.39104167.
    const std::optional<double> fromSqm = monitorSqft(*record(R"({"areaSqft":0,"areaSqm":100})"));
    ASSERT_TRUE(fromSqm);
    EXPECT_NEAR(*fromSqm, 1076.39104167, 1e-8);
    // A 0 under the first square-foot key decides: the later square-foot key is not read.
    EXPECT_NEAR(*monitorSqft(*record(R"({"areaSqft":0,"sizeSqft":900,"sizeSqm":10})")), 107.639104167, 1e-9);
    EXPECT_EQ(monitorSqft(*record(R"({"areaSqft":0,"sizeSqft":900})")), std::nullopt);
    // With areaSqft absent rather than 0, sizeSqft is read, and numeric text will do.
    EXPECT_EQ(monitorSqft(*record(R"({"sizeSqft":"850"})")), 850.0);

    // A reported price of 0 is not usable, so the price is worked out as 2000000 / 1000 = 2000.
    // The next check has a usable reported price, 1500, and that wins over the computed 2000.
    EXPECT_EQ(monitorPriceSqft(*record(R"({"avgPriceSqft":0,"amount":2000000,"areaSqft":1000})")), 2000.0);
    EXPECT_EQ(monitorPriceSqft(*record(R"({"avgPriceSqft":1500,"amount":2000000,"areaSqft":1000})")), 1500.0);
    // Without an area there is nothing to divide by, so the answer is empty.
    EXPECT_EQ(monitorPriceSqft(*record(R"({"amount":2000000})")), std::nullopt);
}

TEST(MonitorData, YieldsOutsideZeroToHundredAreNone) {
    // Both ends are inclusive, and a yield of 0 is a real value, distinct from the absent one at
    // the end.
    EXPECT_EQ(monitorYield(*record(R"({"grossYieldPct":100})")), 100.0);
    EXPECT_EQ(monitorYield(*record(R"({"grossYieldPct":0})")), 0.0);
    EXPECT_EQ(monitorYield(*record(R"({"grossYieldPct":100.5})")), std::nullopt);
    EXPECT_EQ(monitorYield(*record(R"({"grossYieldPct":-1})")), std::nullopt);
    EXPECT_EQ(monitorYield(*record("{}")), std::nullopt);
}

TEST(MonitorData, BedroomsAndTypesAreTextsAsDelivered) {
    // The rooms text wins over the bedrooms number.
    EXPECT_EQ(monitorBedrooms(*record(R"({"roomsEn":"2 BR","bedrooms":3})")), QStringLiteral("2 BR"));
    // A number keeps its decimal form as text, so a filter on "2" and a record showing "2.0" are
    // different texts.
    EXPECT_EQ(monitorBedrooms(*record(R"({"bedrooms":2.0})")), QStringLiteral("2.0"));
    EXPECT_EQ(monitorPropertyType(*record(R"({"propertyUsageEn":" Villa "})")), QStringLiteral("Villa"));
}

TEST(MonitorData, CompareKeepsNonesInTheirPlace) {
    const auto left = record(R"({"buildingId":"a","buildingName":"Left","area":"Marina","avgPriceSqft":2000,
                                 "priceChangePct":4,"totalTransactions":10})",
                             IntelligenceV2Layer::buildings);
    // This side carries only a name, so each measure has a gap on the right.
    const auto right = record(R"({"buildingId":"b","buildingName":"Right"})", IntelligenceV2Layer::buildings);
    const boost::json::object comparison = compareProperties(*left, *right);
    std::vector<std::string> keys;
    for (const auto& entry : comparison) {
        keys.emplace_back(entry.key());
    }
    // Comparing ordered lists of keys makes the order of the keys part of the result, not just
    // their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"subjects", "areas", "reported_price_sqft", "reported_gross_yield_pct",
                                              "reported_price_change_pct", "reported_transactions", "limitation"}));
    EXPECT_EQ(comparison.at("subjects"), boost::json::parse(R"(["Left","Right"])"));
    // A missing text becomes "" and a missing number becomes null. Both lists keep two places, so
    // the position still tells which property a value belongs to.
    EXPECT_EQ(comparison.at("areas"), boost::json::parse(R"(["Marina",""])"));
    EXPECT_EQ(comparison.at("reported_gross_yield_pct"), boost::json::parse("[null,null]"));
    // The input 2000 is a whole number but the measure is a double, and Boost.JSON doesn't hold
    // the integer 2000 equal to 2000.0.
    EXPECT_EQ(comparison.at("reported_price_sqft"), boost::json::parse("[2000.0,null]"));
    EXPECT_EQ(comparison.at("reported_transactions"), boost::json::parse("[10.0,null]"));
}

class MonitorFilterTest : public ::testing::Test {
protected:
    // The records differ where the filters could go wrong: type in two letter cases, one area in
    // short and long form, one record without a date, and one in dollars without type or bedrooms.
    IntelligenceV2Entities records = {
        record(R"({"transactionId":"1","name":"Marina Gate","area":"Dubai Marina","amount":1500000,
                   "propertyType":"Apartment","bedrooms":"2","transactionDate":"2025-03-01"})"),
        record(R"({"transactionId":"2","name":"Bloom Towers","area":"JVC","amount":900000,
                   "propertyType":"apartment","bedrooms":"1","transactionDate":"2025-02-10"})"),
        record(R"({"transactionId":"3","name":"Undated Villa","area":"Jumeirah Village Circle",
                   "amount":3000000,"propertyType":"Villa","bedrooms":"4"})"),
        record(R"({"transactionId":"4","name":"Dollar Flat","area":"Business Bay","amount":500000,
                   "currency":"USD","transactionDate":"2025-03-05"})"),
    };

    // Each filter case runs twice, over the entities and over prepared records, so a rule changed
    // in one form only fails here. The ids come back in record order.
    std::vector<QString> ids(const MonitorFilterValues& values) const {
        std::vector<QString> out;
        for (const auto& entity : monitorFilter(records, values)) {
            out.push_back(entity->serverId());
        }
        // The prepared form answers the same.
        std::vector<QString> prepared;
        // The filter is prepared once, outside the loop, and then serves each record.
        const MonitorPreparedFilter filter = MonitorPreparedFilter::from(values);
        for (const auto& entity : records) {
            if (filter.passes(MonitorRecord::prepare(entity))) {
                prepared.push_back(entity->serverId());
            }
        }
        // An ASSERT macro can't stand here, because it returns void and this function returns a
        // value.
        EXPECT_EQ(prepared, out);
        return out;
    }
    static dart::DartDateTime at(const char* iso) { return dart::DartDateTime::parse(QString::fromLatin1(iso)); }
};

TEST_F(MonitorFilterTest, EachSetConditionMustHold) {
    using V = std::vector<QString>;
    const auto q = [](const char* text) {
        MonitorFilterValues values;
        values.query = QString::fromUtf8(text);
        return values;
    };
    // With no condition set, nothing is dropped, not even the undated or the dollar record.
    EXPECT_EQ(ids({}), (V{"1", "2", "3", "4"}));
    EXPECT_EQ(ids(q("JVC")), (V{"2", "3"}));  // by area key, both spellings
    EXPECT_EQ(ids(q("  marina ")), (V{"1"}));
    EXPECT_EQ(ids(q("   \u064B\u0650 ")), (V{"1", "2", "3", "4"}));  // normalises to ""

    // Type is compared without regard to case, and a record that has no type fails a set type
    // condition.
    MonitorFilterValues type;
    type.propertyType = QStringLiteral("APARTMENT");
    EXPECT_EQ(ids(type), (V{"1", "2"}));
    MonitorFilterValues bedrooms;
    bedrooms.bedrooms = QStringLiteral("2");
    EXPECT_EQ(ids(bedrooms), (V{"1"}));

    // The lower bound is inclusive: record 1 is dated on it and passes, but falls out under the
    // same date as upper bound below. Two adjoining ranges therefore never share a record. The
    // undated record fails both.
    MonitorFilterValues from;
    from.from = at("2025-03-01T00:00:00Z");
    EXPECT_EQ(ids(from), (V{"1", "4"}));
    MonitorFilterValues to;
    to.to = at("2025-03-01T00:00:00Z");
    EXPECT_EQ(ids(to), (V{"2"}));  // before `to` only; undated dropped

    // The maximum is inclusive, as record 1 at exactly 1500000 shows. Record 4 says 500000 but in
    // dollars, and a record without an amount can't meet a limit.
    MonitorFilterValues amount;
    amount.maxAmount = 1500000;
    EXPECT_EQ(ids(amount), (V{"1", "2"}));  // the dollar amount is none
}

TEST(MonitorData, PreparedRecordsCarryTheMeasuresOnce) {
    const MonitorRecord prepared = MonitorRecord::prepare(
        record(R"({"transactionId":"9","name":"Ï Tower","area":"دبي مارينا","amount":2000000,"areaSqm":100,
                   "transactionDate":"2024-11-30T22:00:00Z","propertyTypeEn":"Villa"})"));
    // The key joins name and area in lower case, beyond ASCII too, with the Arabic area turned
    // into its English key. That lets one query find either spelling.
    EXPECT_EQ(prepared.searchKey, QStringLiteral("ï tower dubai marina"));
    EXPECT_EQ(prepared.propertyTypeKey, QStringLiteral("villa"));
    // The size comes from 100 square metres, so this is 2000000 / 1076.39, about 1858.06.
    EXPECT_NEAR(*prepared.priceSqft, 2000000 / 1076.39104167, 1e-6);
    EXPECT_EQ(prepared.amount, 2000000.0);
    // The month follows the date as written in UTC; at UTC+4 this moment would already fall in
    // December.
    EXPECT_EQ(prepared.monthKey, QStringLiteral("2024-11"));
}

}  // namespace

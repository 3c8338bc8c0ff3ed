// The market building record and the dossier's texts and report, with its caps.
#include "models/maps/dossier.h"
#include "models/maps/market_building.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using maps::DossierReport;
using maps::DossierSection;
using maps::MarketBuilding;

boost::json::object marketObject(const char* json) {
    return boost::json::parse(json).as_object();
}

TEST(MarketBuildingTest, ReadsAliasesAndTolerantValues) {
    // A null alias is passed over, and with no other name key present the fallback is used.
    const MarketBuilding none = MarketBuilding::fromJson(marketObject(R"({"buildingName":null})"));
    EXPECT_EQ(none.name, QStringLiteral("Unknown"));
    // The first non-null key decides: an empty name does not fall through to "buildingName".
    EXPECT_EQ(MarketBuilding::fromJson(marketObject(R"({"name":"","buildingName":"B"})")).name, QStringLiteral("Unknown"));
    const MarketBuilding full = MarketBuilding::fromJson(marketObject(
        R"({"project":"Marina Gate","areaName":"Dubai Marina","avgPricePerSqft":"1,950.5","grossYield":6,
            "capitalAppreciation":"-2.34","totalVolume":"abc","salesCount":12.9,"rentalContractCount":"40",
            "propertyTypes":["Apartment ",null,"",3],"propertyUsages":"Residential"})"));
    EXPECT_EQ(full.name, QStringLiteral("Marina Gate"));
    EXPECT_EQ(full.area, QStringLiteral("Dubai Marina"));
    // Thousands separators are accepted here, so "1,950.5" reads as 1950.5.
    EXPECT_EQ(full.avgPriceSqft, 1950.5);
    EXPECT_EQ(full.grossYieldPct, 6.0);
    EXPECT_EQ(full.capitalAppreciationPct, -2.34);
    // Text that is not a number leaves the field without a value instead of giving 0, so an
    // unknown volume can be told from a volume of zero.
    EXPECT_EQ(full.totalVolume, std::nullopt);
    // Counts are cut, not rounded: 12.9 gives 12, where rounding would give 13.
    EXPECT_EQ(full.salesCount, 12);
    EXPECT_EQ(full.rentalContractCount, 40);
    // Entries are trimmed and converted to text; null and empty ones are dropped, so four entries
    // leave two.
    EXPECT_EQ(full.propertyTypes, (QStringList{QStringLiteral("Apartment"), QStringLiteral("3")}));
    EXPECT_TRUE(full.propertyUsages.isEmpty());
}

TEST(DossierTextTest, KeysScalarsAndEmptiness) {
    // Words split at underscores, hyphens and where a capital follows a small letter. "aBC"
    // therefore becomes "A BC": the two capitals stay together. Runs of separators count once, and
    // a key made only of separators gives an empty label.
    const std::pair<const char*, const char*> keys[] = {
        {"yoy_change", "Yoy Change"}, {"pricePerSqft", "Price Per Sqft"}, {"___", ""},       {"", ""},
        {"avg_price_sqft", "Avg Price Sqft"}, {"buildingCount", "Building Count"}, {"aBC", "A BC"}, {"x--y_z", "X Y Z"},
    };
    for (const auto& [key, label] : keys) {
        EXPECT_EQ(maps::humanizeKey(QString::fromLatin1(key)), QString::fromLatin1(label)) << key;
    }
    // From a thousand up, figures are shortened to one decimal, and the sign is kept. The unit is
    // chosen before rounding: 999999 is below a million, so it is divided by 1000 and 999.999
    // rounds to "1000.0K", not "1.0M". Smaller figures show two decimals, or none when they are
    // whole.
    const std::pair<const char*, const char*> scalars[] = {
        {"1500", "1.5K"}, {"999", "999"},   {"12.5", "12.50"}, {"7.0", "7"},    {"true", "Yes"}, {"false", "No"},
        {"null", "\u2014"}, {"\"Dubai Marina\"", "Dubai Marina"}, {"-2500000", "-2.5M"}, {"999999", "1000.0K"},
    };
    for (const auto& [json, text] : scalars) {
        EXPECT_EQ(maps::formatScalar(boost::json::parse(json)), QString::fromUtf8(text)) << json;
    }
    for (const char* empty : {"null", "\"  \"", "[]", "{}"}) {
        EXPECT_TRUE(maps::isEmptyValue(boost::json::parse(empty))) << empty;
    }
    // 0 and false are real values and must stay visible in a report; a list is empty only when it
    // has no entries, so [0] counts as filled.
    for (const char* kept : {"0", "false", "\"a\"", "[0]"}) {
        EXPECT_FALSE(maps::isEmptyValue(boost::json::parse(kept))) << kept;
    }
}

TEST(DossierReportTest, YearsReadAsYearsWhileOtherFiguresStayCompact) {
    // The compact form would turn 2019 into "2.0K", so year fields are written out, also when sent
    // as 2008.0. Having "Year" in the key is not enough: rentPerYear with 120000 is still
    // shortened.
    const DossierReport report = maps::buildDossier(marketObject(
        R"({"completionYear":2019,"year_built":2008.0,"rentPerYear":120000,"transactions":1500,"floors":45,
            "summary":{"completionYear":2024},"priceHistory":[{"year":2022,"avgPriceSqft":1500}],
            "handoverYears":[2027,2028]})"));
    // This must stop the test on a mismatch, because the loop below uses the report's row index on
    // a table of five entries.
    ASSERT_EQ(report.rows.size(), 5U);
    const std::pair<const char*, const char*> rows[] = {{"Completion Year", "2019"}, {"Year Built", "2008"},
                                                        {"Rent Per Year", "120.0K"}, {"Transactions", "1.5K"},
                                                        {"Floors", "45"}};
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        EXPECT_EQ(report.rows[i].label, QString::fromLatin1(rows[i].first));
        EXPECT_EQ(report.rows[i].value, QString::fromLatin1(rows[i].second)) << rows[i].first;
    }
    ASSERT_EQ(report.sections.size(), 3U);
    // The year rule holds inside nested objects as well as at the top level.
    EXPECT_EQ(report.sections[0].object[0].rows[0].value, QStringLiteral("2024"));
    const std::vector<maps::DossierRow>& history = report.sections[1].cards[0].rows;
    EXPECT_EQ(history[0], (maps::DossierRow{QStringLiteral("Year"), QStringLiteral("2022")}));
    // Within the same card the year 2022 is written in full while the price of 1500 is shortened,
    // so the choice is made field by field.
    EXPECT_EQ(history[1], (maps::DossierRow{QStringLiteral("Avg Price Sqft"), QStringLiteral("1.5K")}));
    // A list of plain values becomes tags, and its key makes them years, as with a single value.
    EXPECT_EQ(report.sections[2].tags, (QStringList{QStringLiteral("2027"), QStringLiteral("2028")}));
}

// Each object carries a rank, so none of them is empty and the number of cards in a report depends
// on the caps alone.
boost::json::array rankedObjects(int count) {
    boost::json::array list;
    for (int i = 0; i < count; ++i) {
        list.push_back(boost::json::object{{"rank", i}});
    }
    return list;
}

TEST(DossierReportTest, ScalarsFirstThenSectionsWithTheirCaps) {
    boost::json::object data = marketObject(
        R"({"section":{"nested":{"deep":[]}},"avgYield":6.27,"empty":"","none":null,"list":[],"obj":{},
            "mixed":["a","b","c",{"x":1},{"y":2}],"tags":["Gym",""," ",null,3,[1]],"onlyStructured":{"a":{"b":1}}})");
    // Added after parsing, this key comes last in the object, and its section is therefore
    // expected at index 4.
    data["transactions"] = rankedObjects(45);
    const DossierReport report = maps::buildDossier(data);
    // Of the top-level entries only avgYield is a plain value with content. The empty text, the
    // null, the empty list and the empty object produce neither a row nor a section.
    ASSERT_EQ(report.rows.size(), 1U);
    EXPECT_EQ(report.rows[0].label, QStringLiteral("Avg Yield"));
    EXPECT_EQ(report.rows[0].value, QStringLiteral("6.27"));
    ASSERT_EQ(report.sections.size(), 5U);
    EXPECT_EQ(report.sections[0].title, QStringLiteral("Section"));
    ASSERT_EQ(report.sections[0].object.size(), 1U);
    // A nested object whose only entry is empty shows neither rows nor sections.
    EXPECT_EQ(report.sections[0].object[0].sections.size(), 1U);
    // The title counts all five entries, while the cards cover only the two that are objects.
    EXPECT_EQ(report.sections[1].title, QStringLiteral("Mixed (5)"));
    EXPECT_EQ(report.sections[1].cards.size(), 2U);
    EXPECT_EQ(report.sections[2].kind, DossierSection::Kind::tags);
    // Blank and null entries are dropped, and so is the nested list; the number 3 becomes text.
    EXPECT_EQ(report.sections[2].tags, (QStringList{QStringLiteral("Gym"), QStringLiteral("3")}));
    // "a" holds an object, not a plain value, so this level has a section but no rows.
    EXPECT_TRUE(report.sections[3].object[0].rows.empty());
    EXPECT_EQ(report.sections[4].title, QStringLiteral("Transactions (45)"));
    // The cap limits the cards, not the count in the title, so a reader can see that 30 of 45 are
    // shown.
    EXPECT_EQ(report.sections[4].cards.size(), 30U);

    // Two levels down the same list shows 6 cards.
    boost::json::object twoDown;
    twoDown["a"] = boost::json::object{{"b", boost::json::object{{"transactions", rankedObjects(45)}}}};
    const DossierReport deep = maps::buildDossier(twoDown);
    // Each step takes the first section and its single object: "a", then "b", then the list
    // itself.
    const DossierSection& inner = deep.sections[0].object[0].sections[0].object[0].sections[0];
    EXPECT_EQ(inner.title, QStringLiteral("Transactions (45)"));
    EXPECT_EQ(inner.cards.size(), 6U);
}

TEST(DossierReportTest, HostileAnswersAreBounded) {
    boost::json::object huge;
    boost::json::array rows;
    // Each of the 10,000 rows carries 40 children, 400,000 nested objects in all, so the report
    // must be cut while it is built and not just when it is shown.
    for (int i = 0; i < 10'000; ++i) {
        rows.push_back(boost::json::object{{"rank", i}, {"children", rankedObjects(40)}});
    }
    huge["rows"] = std::move(rows);
    boost::json::array tags;
    for (int i = 0; i < 10'000; ++i) {
        tags.push_back(i);
    }
    huge["tags"] = std::move(tags);
    const DossierReport report = maps::buildDossier(huge);
    EXPECT_EQ(report.sections[0].title, QStringLiteral("Rows (10000)"));
    EXPECT_EQ(report.sections[0].cards.size(), 30U);
    // Tags have their own limit, checked through the shared constant so that the test follows a
    // change to it.
    EXPECT_LE(report.sections[1].tags.size(), maps::DossierLimits::kMaxEntries);

    boost::json::object nest{{"leaf", 1}};
    for (int depth = 0; depth < 50; ++depth) {
        // Each pass wraps the object built so far, moving it instead of copying the growing tree.
        // After 50 passes, 50 "inner" keys lead down to the leaf, and "level" gives every wrapper
        // a value of its own.
        nest = boost::json::object{{"level", depth}, {"inner", std::move(nest)}};
    }
    const DossierReport nested = maps::buildDossier(nest);
    int levels = 0;
    // "level" is a plain value, so "inner" is the only section at each step and following the
    // first one walks the full chain.
    for (const DossierReport* at = &nested; !at->sections.empty(); at = &at->sections[0].object[0]) {
        ++levels;
    }
    // Without the depth limit the walk would count 50 levels, one for each "inner".
    EXPECT_LE(levels, maps::DossierLimits::kMaxDepth + 1);
}

}  // namespace

// The project map's shared texts: money, quarters, ranges, statuses and the star cluster's badge.
#include "services/maps/map_shared_format.h"

#include <gtest/gtest.h>

namespace {

using map_shared::MapStatusTone;

// Pins the short texts the project map shows, calling each map_shared function directly with no
// state in between. Money, dates and number ranges each have their own wording for a missing
// bound, and these wordings differ from one another. Statuses and cluster badges map one input to
// two outputs that are checked side by side, as they need not change together.
TEST(MapSharedFormatTest, MoneyIsCompactWithTheUnitChosenFromTheExactAmount) {
    const std::pair<std::optional<double>, const char*> cases[] = {
        {std::nullopt, "AED"}, {0, "0"},          {999, "999"},           {1000, "1K"},       {999'999, "1000K"},
        {1'000'000, "1.00M"},  {2'500'000, "2.50M"}, {9'999'999, "10.00M"}, {12'340'000, "12.3M"}, {45'000'000, "45.0M"},
    };
    // Unit and decimals follow the exact amount, before rounding. 999,999 is under a million, so
    // it prints as 1000K. 9,999,999 is under ten million, so it keeps two decimals and prints as
    // 10.00M, while 12,340,000 has one. A missing amount leaves the bare currency, but 0 is a real
    // amount.
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(map_shared::formatMoneyCompact(amount), QString::fromLatin1(text)) << text;
    }
    EXPECT_EQ(map_shared::formatMoney(2'500'000), QStringLiteral("AED 2.50M"));
    EXPECT_EQ(map_shared::formatMoneyRange(std::nullopt, std::nullopt), QStringLiteral("Price on request"));
    // Equal bounds shrink to a single "From" price. A lone upper bound reads the same way, as the
    // next check shows.
    EXPECT_EQ(map_shared::formatMoneyRange(1'200'000, 1'200'000), QStringLiteral("From AED 1.20M"));
    EXPECT_EQ(map_shared::formatMoneyRange(std::nullopt, 3'000'000), QStringLiteral("From AED 3.00M"));
    EXPECT_EQ(map_shared::formatMoneyRange(450'000, 3'000'000), QStringLiteral("AED 450K - AED 3.00M"));
}

TEST(MapSharedFormatTest, DatesReadAsQuartersAndOtherTextsStayAsTheyAre) {
    EXPECT_EQ(map_shared::formatDate(QStringLiteral("2026-08-15")), QStringLiteral("Q3 2026"));
    EXPECT_EQ(map_shared::formatDate(QStringLiteral("2027-01-01T10:00:00Z")), QStringLiteral("Q1 2027"));
    // Text that is not a date passes through unchanged, so a quarter that is already written out
    // stays as it is.
    EXPECT_EQ(map_shared::formatDate(QStringLiteral("Q4 2027")), QStringLiteral("Q4 2027"));
    EXPECT_EQ(map_shared::formatDate(QStringLiteral("  ")), QString());
    EXPECT_EQ(map_shared::formatDate(std::nullopt), QString());

    const auto date = [](const char* iso) { return dart::DartDateTime::parse(QString::fromLatin1(iso)); };
    EXPECT_EQ(map_shared::formatDateRange(std::nullopt, std::nullopt), QStringLiteral("Any"));
    EXPECT_EQ(map_shared::formatDateRange(std::nullopt, date("2027-01-01")), QStringLiteral("Until Q1 2027"));
    EXPECT_EQ(map_shared::formatDateRange(date("2026-12-31"), std::nullopt), QStringLiteral("From Q4 2026"));
    // Each end becomes its quarter: April opens Q2 and December falls in Q4. The two are joined by
    // an en dash, where money and area ranges use a hyphen.
    EXPECT_EQ(map_shared::formatDateRange(date("2026-04-01"), date("2031-12-01")), QStringLiteral("Q2 2026 \u2013 Q4 2031"));
}

TEST(MapSharedFormatTest, RangesStatusesAndFirstTexts) {
    // The unit is added once, after the second number, and brings its own leading space. 900.4 is
    // rounded to 900.
    EXPECT_EQ(map_shared::shortRange(500, 900.4, QStringLiteral(" sqft")), QStringLiteral("500 - 900 sqft"));
    EXPECT_EQ(map_shared::shortRange(500, std::nullopt, QStringLiteral(" sqft")), QStringLiteral("From 500 sqft"));
    EXPECT_EQ(map_shared::shortRange(std::nullopt, 900, QString()), QStringLiteral("Up to 900"));
    EXPECT_EQ(map_shared::shortRange(std::nullopt, std::nullopt, QStringLiteral(" sqft")), QStringLiteral("-"));

    const std::tuple<const char*, const char*, MapStatusTone> statuses[] = {
        {"available", "Available", MapStatusTone::green}, {"sold_out", "Sold out", MapStatusTone::red},
        {"launch", "Launch", MapStatusTone::blue},        {"Available", "Available", MapStatusTone::grey},
        {"ready", "ready", MapStatusTone::grey},
    };
    // Statuses are matched with their letter case. "Available" is therefore not the known
    // "available": its label looks the same only because unknown statuses are shown unchanged, and
    // its tone is grey.
    for (const auto& [status, label, tone] : statuses) {
        EXPECT_EQ(map_shared::statusLabel(QString::fromLatin1(status)), QString::fromLatin1(label));
        EXPECT_EQ(map_shared::getStatusColor(QString::fromLatin1(status)), tone) << status;
    }
    // Blank entries are skipped, and the one that is picked comes back trimmed.
    EXPECT_EQ(map_shared::firstNonEmpty(QStringList{QStringLiteral(" "), QStringLiteral(" a.jpg ")}), QStringLiteral("a.jpg"));
    EXPECT_EQ(map_shared::firstNonEmpty(QStringList{QStringLiteral(" ")}), std::nullopt);
    EXPECT_EQ(map_shared::firstNonEmpty(std::nullopt), std::nullopt);
}

TEST(MapSharedFormatTest, ClusterBadgesFollowTheCount) {
    const std::tuple<int, int, const char*> cases[] = {{9, 1, "9"},     {10, 2, "10+"}, {24, 2, "10+"},
                                                       {25, 3, "10+"},  {49, 3, "10+"}, {50, 4, "50+"},
                                                       {99, 4, "50+"},  {100, 5, "100+"}};
    // Stars and label have different steps. Stars rise at 10, 25, 50 and 100, the label only at
    // 10, 50 and 100, so 24 and 25 both read 10+ but have two and three stars. Below 10 the label
    // is the exact count.
    for (const auto& [count, stars, label] : cases) {
        EXPECT_EQ(map_shared::clusterStars(count), stars) << count;
        EXPECT_EQ(map_shared::clusterCountLabel(count), QString::fromLatin1(label)) << count;
    }
}

}  // namespace

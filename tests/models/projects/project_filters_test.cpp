// The map filters' active count, status sync, copies and the reading of project dates.
#include "models/projects/project_filters.h"

#include <QDateTime>

#include <gtest/gtest.h>

using projects::ProjectFilters;

namespace {

// Checks the map filters in order of growing state: reading a date out of free text, counting
// active values, then deriving the single status from the status list and copying. The expected
// dates are built here at local midnight with Qt::LocalTime, so no row has to hard-code a time
// zone offset. The other tests start from a default filter object and change its public fields
// step by step, so each check depends on the steps before it.
dart::DartDateTime localDay(int year, int month, int day) {
    return dart::DartDateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime));
}

}  // namespace

TEST(ProjectFilters, ReadsProjectDates) {
    // A quarter stands for the first day of its first month, (quarter - 1) * 3 + 1: Q4 gives month
    // 10 and Q2 gives month 4. It may come before or after the year, in either case, with a space
    // or dash, or after a word. A bare year means 1 January. "Q5 2026" gives no date at all and
    // does not fall back to its year.
    const struct {
        const char* text;
        std::optional<dart::DartDateTime> date;
    } rows[] = {
        {"Q4 2026", localDay(2026, 10, 1)},
        {"2026 q4", localDay(2026, 10, 1)},
        {"Handover Q4-2026", localDay(2026, 10, 1)},
        {"q1 2027", localDay(2027, 1, 1)},
        {"Q 2 2028", localDay(2028, 4, 1)},
        {"2027", localDay(2027, 1, 1)},
        {" 2026-06-30 ", localDay(2026, 6, 30)},
        {"20260630", localDay(2026, 6, 30)},
        {"December 2026", std::nullopt},
        {"Q5 2026", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ProjectFilters::parseProjectDate(QString::fromUtf8(row.text)), row.date);
    }
    // A text ending in Z stays in UTC, unlike the local rows above, so it is compared by its flag
    // and ISO text.
    const auto utc = ProjectFilters::parseProjectDate(QStringLiteral("2026-06-30T00:00:00Z"));
    ASSERT_TRUE(utc);
    EXPECT_TRUE(utc->isUtc());
    EXPECT_EQ(utc->toIso8601String(), QStringLiteral("2026-06-30T00:00:00.000Z"));
    EXPECT_EQ(ProjectFilters::parseProjectDate(std::nullopt), std::nullopt);
}

TEST(ProjectFilters, CountsEveryActiveValueOnce) {
    ProjectFilters filters;
    EXPECT_EQ(filters.activeCount(), 0);
    EXPECT_FALSE(filters.hasFilters());
    filters.status = QStringLiteral("available");  // follows the statuses: not counted
    filters.district = QStringLiteral("  ");       // blank: not counted
    EXPECT_EQ(filters.activeCount(), 0);

    // Each end of a range counts by itself. The sum is 9 numbers, 4 dates, 6 lists, 3 flags and 3
    // texts, which makes 25; the status set earlier adds nothing.
    filters.minPrice = filters.maxPrice = filters.minArea = filters.maxArea = 1;
    filters.minPricePerSqft = filters.maxPricePerSqft = filters.minDownPaymentPercent = 1;
    filters.minServiceCharge = filters.maxServiceCharge = 1;
    filters.handoverFrom = filters.handoverTo = filters.salesStartFrom = filters.salesStartTo = localDay(2026, 1, 1);
    filters.statuses = filters.amenities = filters.unitTypes = filters.unitLayouts = filters.finishes =
        filters.saleTypes = QStringList{QStringLiteral("x")};
    filters.includeSoldOut = filters.hasBrochure = filters.hasPaymentPlan = true;
    filters.district = filters.developer = filters.ownershipType = QStringLiteral("x");
    EXPECT_EQ(filters.activeCount(), 25);

    // The count ignores status, so zero alone would not show a leftover one; the comparison with a
    // default object is the wider check.
    filters.reset();
    EXPECT_EQ(filters.activeCount(), 0);
    EXPECT_EQ(filters, ProjectFilters{});
}

TEST(ProjectFilters, StatusFollowsTheListAndSoldOutStaysIncluded) {
    ProjectFilters filters;
    filters.statuses = {QStringLiteral("sold_out")};
    filters.syncStatusFromList();
    EXPECT_EQ(filters.status, QStringLiteral("sold_out"));
    EXPECT_TRUE(filters.includeSoldOut);
    // With two entries no single value can stand for the list, so the status becomes empty.
    filters.statuses.append(QStringLiteral("available"));
    filters.syncStatusFromList();
    EXPECT_EQ(filters.status, std::nullopt);
    EXPECT_TRUE(filters.includeSoldOut);
    filters.statuses = {QStringLiteral("available")};
    filters.syncStatusFromList();
    EXPECT_TRUE(filters.includeSoldOut);  // never set back

    // Qt lists share their data until one of them is written to; the appends must detach the copy
    // and leave the original as it was.
    ProjectFilters copy = filters.copy();
    copy.statuses.append(QStringLiteral("launch"));
    copy.amenities.append(QStringLiteral("Pool"));
    EXPECT_EQ(filters.statuses, QStringList{QStringLiteral("available")});
    EXPECT_TRUE(filters.amenities.isEmpty());
}

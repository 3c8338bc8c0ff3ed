// The second-generation filters holder and the filter sheet's range rules: the price slider's bound, thumbs,
// label and what a move reports, and the walk over the handover year chips.
#include "services/maps_v2/filter_ranges_v2.h"
#include "services/maps_v2/filters_controller_v2.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

using handover_range_v2::firstDay;
using handover_range_v2::lastDay;

// Checks the pure range rules first and the observable filters holder last. The price tests turn a
// bound and two optional ends into a label and thumb positions, then turn thumb positions back
// into optional ends, where an end resting on its limit means no limit on that side. The handover
// walk feeds each result into the next tap, so its rows depend on their order. The holder test
// counts the runs of a reaction to tell a real change from a repeated set.
TEST(PriceRangeV2, LabelsTheRange) {
    // A maximum of 90'000'000 is cut to this bound and so reads 20.0M.
    const double bound = price_range_v2::bound(20'000'000);
    const struct {
        const char* what;
        std::optional<double> min;
        std::optional<double> max;
        // With money set, 2'500'000 reads 2.50M and 12'300'000 reads 12.3M; without it 1'250.4
        // shows as the whole number 1250.
        bool money;
        const char* label;
    } rows[] = {
        {"nothing set", std::nullopt, std::nullopt, true, "Any"},
        {"a minimum alone", 2'500'000.0, std::nullopt, true, "2.50M — Any"},
        {"a maximum alone", std::nullopt, 12'300'000.0, true, "0 — 12.3M"},
        {"clamped to the bound", 1'000.0, 90'000'000.0, true, "1K — 20.0M"},
        {"whole numbers", 1'250.4, 3'000.0, false, "1250 — 3000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(price_range_v2::label(bound, row.min, row.max, row.money), QString::fromUtf8(row.label));
        EXPECT_EQ(price_range_v2::isAny(row.min, row.max), row.min == std::nullopt && row.max == std::nullopt);
    }
}

TEST(PriceRangeV2, DraggingAThumbToItsEndClearsThatSide) {
    // An input of 0 still gives a bound of 1, so the track from 0 to the bound keeps a width.
    EXPECT_EQ(price_range_v2::bound(0), 1);
    EXPECT_EQ(price_range_v2::thumbs(5'000, std::nullopt, std::nullopt), std::make_pair(0.0, 5'000.0));
    // Ends outside the track are pulled to the nearest limit: -10 becomes 0 and 9'000 becomes
    // 5'000.
    EXPECT_EQ(price_range_v2::thumbs(5'000, -10.0, 9'000.0), std::make_pair(0.0, 5'000.0));
    using Range = price_range_v2::Range;
    EXPECT_EQ(price_range_v2::reported(5'000, 0, 5'000), Range(std::nullopt, std::nullopt));
    EXPECT_EQ(price_range_v2::reported(5'000, 1'000, 4'000), Range(1'000.0, 4'000.0));
    EXPECT_EQ(price_range_v2::reported(5'000, 1'000, 5'000), Range(1'000.0, std::nullopt));
}

TEST(HandoverRangeV2, WalksTheYearChipsOfTheClocksYear) {
    // The chips start at the clock's year and run for eight years, so the clock has to be fixed
    // before years() is called.
    ManualClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
    ScopedClockOverride clockOverride(clock);
    EXPECT_EQ(handover_range_v2::years(), (QList<int>{2026, 2027, 2028, 2029, 2030, 2031, 2032, 2033}));
    handover_range_v2::Range range{firstDay(2027), lastDay(2028)};
    // Captures the range by reference, so each call sees the value the latest tap left.
    const auto selected = [&range] {
        QList<int> years;
        for (const int year : handover_range_v2::years()) {
            if (handover_range_v2::isSelected(year, range)) {
                years.append(year);
            }
        }
        return years;
    };
    EXPECT_EQ(selected(), (QList<int>{2027, 2028}));
    // Starting from 2027 to 2028, a tap on 2030 moves the end and a tap on 2026 moves the start. A
    // tap on 2028, now inside the range, narrows it to that year, and a second tap on the only
    // selected year clears both ends.
    const struct {
        int tap;
        QList<int> selected;
    } walk[] = {{2030, {2027, 2028, 2029, 2030}}, {2026, {2026, 2027, 2028, 2029, 2030}}, {2028, {2028}}, {2028, {}}};
    for (const auto& step : walk) {
        SCOPED_TRACE(step.tap);
        range = handover_range_v2::tapped(step.tap, range);
        EXPECT_EQ(selected(), step.selected);
    }
    EXPECT_EQ(range, handover_range_v2::Range(std::nullopt, std::nullopt));
    EXPECT_EQ(handover_range_v2::tapped(2029, range), handover_range_v2::Range(firstDay(2029), lastDay(2029)));
    EXPECT_TRUE(handover_range_v2::isSelected(2031, {firstDay(2030), std::nullopt})) << "an open end runs on";
}

TEST(FiltersControllerV2, NotifiesForAnotherValueOnly) {
    FiltersControllerV2 filters;
    reactive::Reaction watcher([&filters] { (void)filters.current(); });
    // The reaction runs once when it is built, to learn what it reads, and that run is no
    // notification.
    const auto notified = [&watcher] { return watcher.runCount() - 1; };
    filters.clear();
    EXPECT_EQ(notified(), 0) << "clearing the shared empty value changes nothing";
    const FiltersV2Ptr launch = filters.value().copyWith({.statuses = QStringList{QStringLiteral("launch")}});
    filters.set(launch);
    filters.set(launch);
    EXPECT_EQ(notified(), 1) << "the same object twice notifies once";
    EXPECT_TRUE(filters.hasFilters());
    filters.update([](const FiltersV2& current) { return current.copyWith({.statuses = QStringList{}}); });
    EXPECT_EQ(notified(), 2);
    // An empty list of statuses counts as no active filter.
    EXPECT_EQ(filters.activeCount(), 0);
    filters.clear();
    EXPECT_EQ(notified(), 3) << "a value emptied by an edit is another object than the empty one";
}

// The rules of the second-generation filter sheet's two range controls, without widgets: the price range
// (slider bound, thumbs, label, what a move reports) and the handover years (which chips, which are
// selected, what a tap makes of the pair).
#pragma once

#include "utils/dart_values.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace price_range_v2 {

// The sheet's bounds when the catalogue has no prices: AED 20,000,000 and AED 5,000 a square foot.
inline constexpr double kDefaultMaxPrice = 20'000'000;
inline constexpr double kDefaultMaxPpsf = 5'000;
inline constexpr int kDivisions = 100;

using Range = std::pair<std::optional<double>, std::optional<double>>;

// `upper` when above 0, else 1.
[[nodiscard]] double bound(double upper);
// Where the thumbs stand: the minimum (0 when none) and the maximum (the bound when none), each clamped to
// 0..bound.
[[nodiscard]] std::pair<double, double> thumbs(double bound, std::optional<double> min, std::optional<double> max);
// "Any" when neither is set; else the clamped minimum (0 when none), " — ", and the clamped maximum or
// "Any"; with `money` in the compact money format ("2.50M"), else whole numbers.
[[nodiscard]] QString label(double bound, std::optional<double> min, std::optional<double> max, bool money);
// The label is dimmed (neither end set).
[[nodiscard]] bool isAny(std::optional<double> min, std::optional<double> max);
// A slider move: the start when above 0 (else none), the end when below the bound (else none).
[[nodiscard]] Range reported(double bound, double start, double end);

}  // namespace price_range_v2

namespace handover_range_v2 {

inline constexpr int kYears = 8;

using Range = std::pair<std::optional<dart::DartDateTime>, std::optional<dart::DartDateTime>>;

// The year of the application clock's local date (tests drive it).
[[nodiscard]] int currentYear();
// The chips' years: the current year through the current year + 7.
[[nodiscard]] QList<int> years(int firstYear = currentYear());
// With neither date none is selected; else every year that overlaps the range (a missing from counts as
// 1 January 1900, a missing to as 1 January 2999).
[[nodiscard]] bool isSelected(int year, const Range& range);
// The pair after a tap on `year`: a year alone when nothing is set or the tap is inside the range, the
// range cleared when it is that one year, extended when the tap lies before or after it.
[[nodiscard]] Range tapped(int year, const Range& range);
// 1 January and 31 December of `year`, local time.
[[nodiscard]] dart::DartDateTime firstDay(int year);
[[nodiscard]] dart::DartDateTime lastDay(int year);

}  // namespace handover_range_v2

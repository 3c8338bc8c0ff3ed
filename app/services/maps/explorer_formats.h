// The project explorer's text formats: money, price and area ranges, month-and-year dates, coordinates
// and payment-plan percentages.
#pragma once

#include <QString>

#include <optional>

namespace project_explorer_page {

// "AED 1,250,000": English grouping, no decimals.
[[nodiscard]] QString formatMoney(double amount);
// "Price on request", "Up to …", "From …" or "low - high" (also when equal).
[[nodiscard]] QString formatPriceRange(std::optional<double> low, std::optional<double> high);
// Whole square feet (halves away from zero), grouped: "Area not available", "Up to 900 sqft",
// "From 851 sqft", "851 - 1,200 sqft".
[[nodiscard]] QString formatAreaRange(std::optional<double> smallest, std::optional<double> largest);
// An ISO 8601 date or date-time as "Dec 2027"; none or blank gives the empty text; anything else is
// returned unchanged.
[[nodiscard]] QString formatIsoDate(const std::optional<QString>& text);
// Exactly five decimals: 25.2 → "25.20000".
[[nodiscard]] QString formatCoordinate(double degrees);
// 30 → "30%", 2.5 → "2.5%".
[[nodiscard]] QString formatPercent(double percent);

}  // namespace project_explorer_page

// The texts every project-map screen shares: compact money (AED with K and M), quarter dates, ranges,
// the project statuses with their labels and colour tones, and the star cluster's badge. Pure
// functions; the colour of a tone is the theme's (the views map it).
//
//   map_shared::formatMoneyCompact(2'500'000)        // "2.50M"
//   map_shared::formatDate(u"2026-08-15"_s)          // "Q3 2026"
#pragma once

#include "utils/dart_values.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace map_shared {

// The status colours of the project map: the theme's green, red and blue accents, and grey.
enum class MapStatusTone { green, red, blue, grey };

// "AED" when absent; ≥ 1,000,000: millions with 1 decimal from 10M on, 2 below ("12.3M", "2.50M");
// ≥ 1,000: thousands without decimals ("1K", "1000K"); otherwise the amount without decimals.
[[nodiscard]] QString formatMoneyCompact(std::optional<double> amount);
// formatMoneyCompact's three cases preceded by "AED ".
[[nodiscard]] QString formatMoney(double amount);
// "Price on request", "AED a - AED b", or "From AED a" (one absent, or both equal).
[[nodiscard]] QString formatMoneyRange(std::optional<double> min, std::optional<double> max);
// Blank: ""; an ISO-8601 date (with or without a time): "Q3 2026"; any other text unchanged.
[[nodiscard]] QString formatDate(const std::optional<QString>& text);
// "Any", "From Q1 2027", "Until Q1 2027" or "Q1 2026 – Q4 2027".
[[nodiscard]] QString formatDateRange(const std::optional<dart::DartDateTime>& from,
                                      const std::optional<dart::DartDateTime>& to);
// Numbers without decimals: "From 500 sqft", "Up to 900 sqft", "500 - 900 sqft" or "-".
[[nodiscard]] QString shortRange(std::optional<double> min, std::optional<double> max, const QString& suffix);
// "available" → "Available", "sold_out" → "Sold out", "launch" → "Launch"; anything else unchanged.
[[nodiscard]] QString statusLabel(const QString& status);
// Exact, case-sensitive: available green, sold_out red, launch blue, anything else grey.
[[nodiscard]] MapStatusTone getStatusColor(const QString& status);
// The first text that is not blank, trimmed; none when absent or all blank.
[[nodiscard]] std::optional<QString> firstNonEmpty(const std::optional<QStringList>& texts);

// The star cluster of n projects: 1 star below 10, 2 below 25, 3 below 50, 4 below 100, else 5.
[[nodiscard]] int clusterStars(int count);
// n below 10, "10+" below 50, "50+" below 100, else "100+".
[[nodiscard]] QString clusterCountLabel(int count);

}  // namespace map_shared

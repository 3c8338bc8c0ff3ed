// Reading numbers out of what an agent typed, and writing amounts with a fixed number of decimals.
#pragma once

#include <QString>

#include <optional>

namespace deal_numbers {

// Arabic-Indic and extended Arabic-Indic digits as Western digits, the Arabic decimal separator as
// "." and the Arabic thousands separator as ","; everything else unchanged.
[[nodiscard]] QString normalizeDigits(const QString& text);
// An amount as an agent types it: Western or Arabic-Indic digits, an optional sign, optional group
// separators in groups of three ("1,500,000") and optional decimals. The same number in plain
// Western form, decimals kept as typed ("1500000.50"); none for anything else (empty text, letters,
// currency codes, misplaced separators such as "12,34").
[[nodiscard]] std::optional<QString> canonicalAmount(const QString& text);
// canonicalAmount read as a number.
[[nodiscard]] std::optional<double> parseAmount(const QString& text);
// A percentage: an amount, optionally followed by "%" or "٪".
[[nodiscard]] std::optional<double> parsePercent(const QString& text);

// Every "," removed, trimmed, then the first match of "[-+]?\d*\.?\d+"; the empty text when none.
[[nodiscard]] QString onlyNumber(const QString& text);
// onlyNumber parsed as a decimal; 0 when there is no number.
[[nodiscard]] double numberIn(const QString& text);
// The trimmed text parsed as a plain decimal; none when empty or not a number.
[[nodiscard]] std::optional<double> tryParseDouble(const QString& text);
// The first number of a text after removing ","; none when there is none.
[[nodiscard]] std::optional<double> firstNumber(const std::optional<QString>& text);
// `value` with exactly `decimals` decimals, rounded on its shortest decimal text with ties away from
// zero (1.005 gives "1.01", -2.5 with 0 decimals gives "-3"); no thousands separators.
[[nodiscard]] QString fixed(double value, int decimals);
// fixed() read back as a number: the rounding of amounts.
[[nodiscard]] double rounded(double value, int decimals);
// "-" for none; "50%" for a whole number; "2.50%" otherwise.
[[nodiscard]] QString percentText(std::optional<double> percent);
// Dart's double text: "1500.0", "2.5".
[[nodiscard]] QString decimalText(double value);

}  // namespace deal_numbers

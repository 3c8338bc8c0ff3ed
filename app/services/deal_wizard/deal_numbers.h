// Reading numbers out of what an agent typed, and writing amounts with a fixed number of decimals.
#pragma once

#include <QString>

#include <optional>

namespace deal_numbers {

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

// The calculators' numbers: amounts in decimal arithmetic (50 significant digits), read straight from the
// typed text and written "to the cent" only at the end, so that no amount ever passes through binary
// floating point (0.1 + 0.2 stays 0.3, and a commission of 2 % on 100.25 is 2.01, not 2.00).
#pragma once

#include <QString>

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <optional>

// Without expression templates: every expression is a plain value (no dangling `auto` intermediates).
using ToolDecimal =
    boost::multiprecision::number<boost::multiprecision::cpp_dec_float<50>, boost::multiprecision::et_off>;

namespace real_estate_tools_screen {

// The number a typed text spells: every "," removed, blanks trimmed, then an optional sign, digits with
// at most one decimal point, and an optional exponent ("1,800,000" → 1800000, " 1,250.5 " → 1250.5).
// None for no text, empty text or anything else ("1.2.3", "abc", "NaN", "Infinity", "0x10"); none too for a
// magnitude of 1e50 or more, which 50 digits could no longer hold to the cent.
[[nodiscard]] std::optional<ToolDecimal> parseDouble(const std::optional<QString>& text);
// parseDouble, but none unless the number is above 0.
[[nodiscard]] std::optional<ToolDecimal> positive(const std::optional<QString>& text);
// parseDouble, but none unless the number is 0 or above.
[[nodiscard]] std::optional<ToolDecimal> nonNegative(const std::optional<QString>& text);

// `x` to the nearest hundredth (halves away from zero) with exactly two decimals, no thousands separators
// and a "-" when the rounded amount is below 0; "0.00" when `x` is infinite or undefined.
[[nodiscard]] QString money2(const ToolDecimal& x);
// "AED " + money2(x): the value of an amount line.
[[nodiscard]] QString aed(const ToolDecimal& x);
// `x` in its shortest decimal form with at least one digit after the point ("80.0", "72.5", "-3.0");
// "0.0" when not finite. The percentages inside result labels.
[[nodiscard]] QString shortDecimal(const ToolDecimal& x);
// `x` rounded to the nearest whole number, halves away from zero.
[[nodiscard]] ToolDecimal roundHalfAway(const ToolDecimal& x);
// base^n for a whole n ≥ 0 by repeated squaring (exact where 50 digits hold the result); infinite when
// the result is beyond the decimal type's range.
[[nodiscard]] ToolDecimal powWhole(ToolDecimal base, ToolDecimal n);
// The monthly payment of a loan over n months at the monthly rate i: P·i·(1+i)^n ÷ ((1+i)^n − 1), and P ÷ n
// when i is 0 (not finite when n is 0).
[[nodiscard]] ToolDecimal annuityPayment(const ToolDecimal& principal, const ToolDecimal& monthlyRate,
                                         const ToolDecimal& months);

}  // namespace real_estate_tools_screen

// Amounts of the finance pages in decimal, never binary floating point: a record's reals are read
// through their shortest text form (so 100.25 stays 100.25), computed exactly with the calculators'
// decimal numbers, and rounded half away from zero only when written.
#pragma once

#include "services/tools/tool_numbers.h"

#include <QString>

namespace finance_amounts {

using Decimal = ToolDecimal;

// The decimal a real stands for (its shortest round-trip text); 0 for a non-finite real.
[[nodiscard]] Decimal of(double value);
// The amount with exactly `decimals` (0 to 2) decimals, halves away from zero, a point and no separators.
[[nodiscard]] QString fixed(const Decimal& value, int decimals);
// "AED " and the amount with two decimals.
[[nodiscard]] QString aed(const Decimal& value);
// Back to a real for the shared price format, rounded to the cent first.
[[nodiscard]] double toReal(const Decimal& value);

// percent ÷ 100 × amount.
[[nodiscard]] Decimal percentOf(const Decimal& percent, const Decimal& amount);

}  // namespace finance_amounts

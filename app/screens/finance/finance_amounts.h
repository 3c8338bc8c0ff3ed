// Amounts of the finance pages in decimal, never binary floating point: a record's reals are read
// through their shortest text form (so 100.25 stays 100.25), computed exactly, and rounded half away
// from zero only when written.
#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <QString>

namespace finance_amounts {

using Decimal = boost::multiprecision::cpp_dec_float_50;

// The decimal a real stands for (its shortest round-trip text); 0 for a non-finite real.
[[nodiscard]] Decimal of(double value);
// The amount with exactly `decimals` decimals (half away from zero), a point and no separators.
[[nodiscard]] QString fixed(const Decimal& value, int decimals);
// "AED " and the amount with two decimals.
[[nodiscard]] QString aed(const Decimal& value);
// Back to a real for the shared price format, rounded to the cent first.
[[nodiscard]] double toReal(const Decimal& value);

// percent ÷ 100 × amount.
[[nodiscard]] Decimal percentOf(const Decimal& percent, const Decimal& amount);

}  // namespace finance_amounts

// Numerals a reader easily rounds wrong, with the value each names: 17 to 24 significant digits, points
// next to a halfway between two doubles, subnormals, exponents at and past the double's range, and
// integers past 2^53. The expected double is std::from_chars's (correctly rounded), or, past the
// double's range, the infinity or zero a JSON parser gives.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace hard_numerals {

enum class Kind { int64, uint64, real };

struct Numeral {
    std::string_view text;
    Kind kind;
};

inline constexpr Numeral kTable[] = {
    // 17 to 24 significant digits
    {"91.138313065488354", Kind::real},
    {"91.138313065488347", Kind::real},
    {"5.5138313065488354E1", Kind::real},
    {"-173.2710462589163853", Kind::real},
    {"0.1234567890123456789", Kind::real},
    {"25.151234567890123456789", Kind::real},
    {"1.23456789012345678901234", Kind::real},
    {"123456789012345.678901234", Kind::real},
    {"0.30000000000000000001", Kind::real},
    // next to a halfway between two doubles
    {"9007199254740993.0", Kind::real},
    {"9007199254740993.00000000001", Kind::real},
    {"1.00000000000000011102230246251565404236316680908203125", Kind::real},
    {"1.00000000000000011102230246251565404236316680908203126", Kind::real},
    {"2.2250738585072011e-308", Kind::real},
    {"2.2250738585072012e-308", Kind::real},
    {"7.038531e-26", Kind::real},
    {"8.98846567431158e307", Kind::real},
    // subnormals
    {"4.9406564584124654e-324", Kind::real},
    {"2.4703282292062328e-324", Kind::real},
    {"2.4703282292062327e-324", Kind::real},
    {"1e-320", Kind::real},
    {"-2.2250738585072009e-308", Kind::real},
    // large exponents, at and past the double's range
    {"1.7976931348623157e308", Kind::real},
    {"1.7976931348623158e308", Kind::real},
    {"1.7976931348623159e308", Kind::real},
    {"1e400", Kind::real},
    {"-1E+400", Kind::real},
    {"1e-400", Kind::real},
    {"-0.000001e-400", Kind::real},
    {"1E22", Kind::real},
    {"1e23", Kind::real},
    // integers past 2^53: exact while they fit 64 bits, then reals
    {"9007199254740993", Kind::int64},
    {"-9007199254740993", Kind::int64},
    {"9223372036854775807", Kind::int64},
    {"9223372036854775808", Kind::uint64},
    {"18446744073709551615", Kind::uint64},
    {"18446744073709551616", Kind::real},
    {"-9223372036854775809", Kind::real},
    {"123456789012345678901234", Kind::real},
};

// The double `text` names: std::from_chars's, or past the double's range an infinity or a zero.
inline double expectedReal(std::string_view text) {
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc::result_out_of_range) {
        return value;
    }
    const bool negative = text.front() == '-';
    // The table's numerals past the range overflow exactly when their exponent is positive.
    const bool overflow = text.find("e-") == std::string_view::npos;
    const double magnitude = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

inline bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace hard_numerals

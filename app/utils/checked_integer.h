// The one way a number read from outside (an answer, a file, what a user typed) becomes an integer.
// Casting a double past the integer's range, an infinity or NaN is undefined behaviour; these either
// clamp to the range or refuse. Clamp where a bounded value is the sensible reading of a wild one (a
// count, a size, a query bound); refuse where the value names something (an id) or a user typed it and
// should hear that it is not usable. tests/layers/checked_integer_source_test.cpp keeps every such
// cast in app/ here.
#pragma once

#include <QString>
#include <QStringView>

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <utility>

namespace checked_integer {

enum class Rounding {
    towardZero,  // 2.7 → 2, -2.7 → -2 (Dart's toInt)
    nearest,     // halves away from zero: 2.5 → 3, -2.5 → -3 (std::round)
};

namespace detail {

template <std::integral T>
inline constexpr double kUpper = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) *
                                 2.0;  // 2^digits
template <std::integral T>
inline constexpr double kLower = std::numeric_limits<T>::is_signed ? -kUpper<T> : 0.0;

inline double rounded(double value, Rounding rounding) noexcept {
    return rounding == Rounding::nearest ? std::round(value) : std::trunc(value);
}

}  // namespace detail

// The whole number `value` rounds to, when it is finite and T holds it; none otherwise.
template <std::integral T>
[[nodiscard]] std::optional<T> inRange(double value, Rounding rounding = Rounding::towardZero) noexcept {
    const double whole = detail::rounded(value, rounding);
    // The bounds are powers of two, exact as doubles; NaN fails both comparisons.
    if (!(whole >= detail::kLower<T> && whole < detail::kUpper<T>)) {
        return std::nullopt;
    }
    return static_cast<T>(whole);
}

// The same, saturating at T's limits instead of refusing; NaN gives `nan`.
template <std::integral T>
[[nodiscard]] T clamped(double value, Rounding rounding = Rounding::towardZero, T nan = 0) noexcept {
    if (std::isnan(value)) {
        return nan;
    }
    if (const std::optional<T> held = inRange<T>(value, rounding)) {
        return *held;
    }
    return value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// An integer of another width, saturating at T's limits.
template <std::integral T, std::integral From>
[[nodiscard]] constexpr T clamped(From value) noexcept {
    if (std::cmp_less(value, std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    if (std::cmp_greater(value, std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

// Only a whole number that T holds: 2.0 yes; 2.5, NaN, ±inf and 1e300 no.
template <std::integral T>
[[nodiscard]] std::optional<T> whole(double value) noexcept {
    if (std::trunc(value) != value) {
        return std::nullopt;
    }
    return inRange<T>(value);
}

// The number a text names (trimmed; "12", "-3", "2.0", "1e3"), when it is a whole number T holds; none
// for anything else ("", "12.5", "abc", "1e400", "99999999999999999999" for a 64-bit T).
template <std::integral T>
[[nodiscard]] std::optional<T> wholeOfText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    bool ok = false;
    if constexpr (std::numeric_limits<T>::is_signed) {
        const qlonglong exact = trimmed.toLongLong(&ok);
        if (ok) {
            return std::in_range<T>(exact) ? std::optional<T>(static_cast<T>(exact)) : std::nullopt;
        }
    } else {
        const qulonglong exact = trimmed.toULongLong(&ok);
        if (ok) {
            return std::in_range<T>(exact) ? std::optional<T>(static_cast<T>(exact)) : std::nullopt;
        }
    }
    const double real = trimmed.toDouble(&ok);
    return ok ? whole<T>(real) : std::nullopt;
}

}  // namespace checked_integer

// The tolerant value readers of the third-generation map's camel-case JSON: none of them throws, each
// takes any JSON value (a null pointer or JSON null counts as absent).
#pragma once

#include "utils/dart_values.h"

#include <boost/json/fwd.hpp>

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace maps_v3_models {

// The value's text form, trimmed; blank and absent give none. Integers as their digits, other numbers
// in their shortest form with a fraction ("12.0"), booleans as "true"/"false".
[[nodiscard]] std::optional<QString> mapsV3String(const boost::json::value* value);
// A JSON number as it is; anything else parsed from its trimmed text as a decimal literal ("NaN" and
// "Infinity" pass through as such); thousands separators and words give none.
[[nodiscard]] std::optional<double> mapsV3Double(const boost::json::value* value);
// An ISO 8601 date or date-time (a zoneless one is local time), converted to UTC.
[[nodiscard]] std::optional<dart::DartDateTime> mapsV3Date(const boost::json::value* value);
// An array's elements through mapsV3String, blanks dropped; anything else gives an empty list.
[[nodiscard]] QStringList mapsV3Strings(const boost::json::value* value);
// A media address on the public maps host (maps_media::resolve), or none.
[[nodiscard]] std::optional<QString> resolveMapsV3Media(const boost::json::value* value);

// A decimal literal as the readers accept it, or none.
[[nodiscard]] std::optional<double> parseDecimal(const QString& text);

// mapsV3Date and resolveMapsV3Media of the texts one list of records gives, each text read once (a
// catalogue repeats its handover months, check times and developer logos). One reader's, on one thread.
class ValueMemo {
public:
    [[nodiscard]] std::optional<dart::DartDateTime> date(const boost::json::value* value);
    [[nodiscard]] std::optional<QString> media(const boost::json::value* value);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    template <typename T>
    using ByText = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

    ByText<std::optional<dart::DartDateTime>> m_dates;
    ByText<std::optional<QString>> m_media;
};

}  // namespace maps_v3_models

// Readers of loose JSON objects: the first present value among alias keys, read as text or a number.
// The project records and the market records share them.
#pragma once

#include <boost/json/fwd.hpp>

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace api {

// The value of the first key, in list order, whose value is present and not null (an empty text counts
// as present); none otherwise. Points into `json`.
[[nodiscard]] const boost::json::value* pick(const boost::json::object& json, std::initializer_list<std::string_view> keys);
// An integer as it is; another number truncated towards zero; anything else as trimmed text parsed as a
// decimal integer. None when nothing was picked or the text does not parse.
[[nodiscard]] std::optional<std::int64_t> pickInt(const boost::json::object& json, std::initializer_list<std::string_view> keys);
// A number as a real; anything else as text without commas, trimmed and parsed.
[[nodiscard]] std::optional<double> pickDouble(const boost::json::object& json, std::initializer_list<std::string_view> keys);
// The picked value as trimmed text; none when the trimmed text is empty (an empty first value does not
// fall through to the next key).
[[nodiscard]] std::optional<QString> pickString(const boost::json::object& json, std::initializer_list<std::string_view> keys);

// The conversions on their own, for one value.
[[nodiscard]] std::optional<std::int64_t> intOf(const boost::json::value& value);
[[nodiscard]] std::optional<double> doubleOf(const boost::json::value& value);
// A decimal integer with an optional sign ("+12", "-3"), nothing else.
[[nodiscard]] std::optional<std::int64_t> parseDecimalInt(QStringView text);
// A real number as the back end writes one ("12", "12.5", "1e3", "-0.5"); blank or other text: none.
[[nodiscard]] std::optional<double> parseReal(QStringView text);

}  // namespace api

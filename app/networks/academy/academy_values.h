// The tolerant value readers of the academy's records: the catalogue's (AcademyCast) and the orders'
// (academy_json). Each reads one decoded JSON value and never fails: an unusable value gives its fallback.
#pragma once

#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <boost/json/fwd.hpp>

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace academy_values {
// The first of `keys` whose value is present and not null (none when all are absent or null).
[[nodiscard]] const boost::json::value* firstPresent(const boost::json::object& object,
                                                      std::initializer_list<std::string_view> keys);
// The amount with no decimals when it lies within 0.001 of a whole number, else with two; no grouping.
[[nodiscard]] QString amountText(double amount);
}  // namespace academy_values

// The catalogue's readers (absent is a null pointer).
namespace AcademyCast {
// The text form trimmed; absent and the exact text "null" give the empty text.
[[nodiscard]] QString string(const boost::json::value* value);
// string(); an empty result gives none.
[[nodiscard]] std::optional<QString> nullableString(const boost::json::value* value);
// A boolean as is; else the text in lower case: "1", "true", "yes", "on" are true.
[[nodiscard]] bool boolValue(const boost::json::value* value);
// A number as is (integer or real); else the text's digits, "." and "-" parsed (an integer without a
// point); unparsable gives the integer 0.
[[nodiscard]] json_read::JsonNumber numValue(const boost::json::value* value);
// An integer as is; a real truncated toward zero; else the text as a decimal integer ("12.5" gives 0).
[[nodiscard]] std::int64_t intValue(const boost::json::value* value);
// The text as an ISO 8601 date or date-time (local without a zone); none when empty or unparsable.
[[nodiscard]] std::optional<dart::DartDateTime> dateValue(const boost::json::value* value);
// Every HTML line-break tag (<br>, <BR />, <br/>) becomes a line feed.
[[nodiscard]] QString cleanHtmlBreaks(const QString& text);
}  // namespace AcademyCast

// The orders' readers (absent is a null pointer).
namespace academy_json {
// The text form trimmed; absent, empty or "null" give the fallback.
[[nodiscard]] QString string(const boost::json::value* value, const QString& fallback = {});
// An integer as is; a real truncated; else the text as a decimal integer; unparsable gives the fallback.
[[nodiscard]] std::int64_t intValue(const boost::json::value* value, std::int64_t fallback = 0);
// A number as a double; else the text's digits, "." and "-" parsed; unparsable gives 0.
[[nodiscard]] double doubleValue(const boost::json::value* value);
// Absent or blank: none; else doubleValue.
[[nodiscard]] std::optional<double> nullableDouble(const boost::json::value* value);
// A boolean as is; else the text in lower case: empty gives the fallback, "1", "true", "yes" true.
[[nodiscard]] bool boolValue(const boost::json::value* value, bool fallback = false);
// The text as an ISO 8601 date-time (a date alone is local midnight); none when empty or unparsable.
[[nodiscard]] std::optional<dart::DartDateTime> dateValue(const boost::json::value* value);
// A JSON object, else none.
[[nodiscard]] const boost::json::object* pickMap(const boost::json::value* value);
}  // namespace academy_json

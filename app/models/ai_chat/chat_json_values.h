// The value rules the AI chat records read their keys by: never failing, a missing key or JSON null
// giving the field's default.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace chat_json {

// The value's text form (3, 2.5, true, "x" → "3", "2.5", "true", "x"); missing or null gives none.
[[nodiscard]] std::optional<QString> optText(const boost::json::object& json, std::string_view key);
[[nodiscard]] QString text(const boost::json::object& json, std::string_view key, const QString& fallback = {});
// Numbers as they are; anything else through its text form without "," as a decimal.
[[nodiscard]] std::optional<double> decimal(const boost::json::object& json, std::string_view key);
// JSON integers as they are; anything else through its trimmed text form as a whole integer (so 12.0
// gives none).
[[nodiscard]] std::optional<std::int64_t> integer(const boost::json::object& json, std::string_view key);
[[nodiscard]] std::optional<std::int64_t> integerOfValue(const boost::json::value& value);
// The text form parsed as a whole integer (null, booleans and decimals give none).
[[nodiscard]] std::optional<std::int64_t> integerFromText(const boost::json::object& json,
                                                          std::string_view key);
// A record's key: a JSON integer as its digits, text trimmed; anything else (decimals, blanks, null)
// gives none.
[[nodiscard]] std::optional<QString> key(const boost::json::object& json, std::string_view name);
// Writes a key back: all digits as a JSON integer (as it was read), anything else as text.
void putKey(boost::json::object& json, std::string_view name, const QString& key);
// An ISO 8601 date-time; none when the value is missing, null or does not parse.
[[nodiscard]] std::optional<QDateTime> dateTime(const boost::json::value* value);
// The member when it is a JSON object, else null.
[[nodiscard]] const boost::json::object* objectOf(const boost::json::object& json, std::string_view key);

// Each object element of a list member through T::fromJson, in order; non-objects skipped; a value that
// is not a list gives none.
template <class T>
[[nodiscard]] QList<T> records(const boost::json::object& json, std::string_view key) {
    QList<T> out;
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || !value->is_array()) {
        return out;
    }
    for (const boost::json::value& element : value->get_array()) {
        if (element.is_object()) {
            out.append(T::fromJson(element.get_object()));
        }
    }
    return out;
}

template <class T>
[[nodiscard]] boost::json::array writeAll(const QList<T>& items) {
    boost::json::array array;
    array.reserve(static_cast<std::size_t>(items.size()));
    for (const T& item : items) {
        array.emplace_back(item.toJson());
    }
    return array;
}

}  // namespace chat_json

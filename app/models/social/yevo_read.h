// The reading rules the social-publishing records share (text, text list, number, pick of keys, object,
// list of records, flag), each named where a record's field uses it.
#pragma once

#include "utils/json_read.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <initializer_list>
#include <string_view>

namespace yevo_read {

// The value in its text form; absent or null gives `fallback`. Not trimmed.
[[nodiscard]] QString text(const boost::json::object& json, std::string_view key, const QString& fallback = {});
// A JSON array or absent/null (another type fails); each element in its text form, blank ones dropped.
[[nodiscard]] QStringList textList(const boost::json::object& json, std::string_view key);
// A JSON number as a double; anything else through its text as a decimal; unreadable gives 0.
[[nodiscard]] double number(const boost::json::value* value);
[[nodiscard]] double number(const boost::json::object& json, std::string_view key);
// The first non-blank trimmed text of `keys`, else `fallback`.
[[nodiscard]] QString pick(const boost::json::object& json, std::initializer_list<std::string_view> keys,
                           const QString& fallback = {});
// An object, or an empty one when absent or null; another type fails.
[[nodiscard]] const boost::json::object& object(const boost::json::object& json, std::string_view key);
// The JSON value true only.
[[nodiscard]] bool flag(const boost::json::object& json, std::string_view key);
// "id", when present and not null, must be a JSON integer.
void requireIntegerId(const boost::json::object& json, std::string_view key = "id");

// A JSON array of objects or absent/null; any other element or type fails.
template <typename Record>
[[nodiscard]] QList<Record> records(const boost::json::object& json, std::string_view key) {
    QList<Record> out;
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return out;
    }
    const boost::json::array& rows = json_read::asArray(*value, key);
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (const boost::json::value& row : rows) {
        out.append(Record::fromJson(json_read::asObject(row, key)));
    }
    return out;
}

}  // namespace yevo_read

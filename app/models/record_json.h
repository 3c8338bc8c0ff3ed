// List, any-value and default-reading helpers of the classic records (deals, dashboards, wallet …),
// on top of the shared JSON readers: a list element that is not an object fails the whole answer.
#pragma once

#include "models/model_json.h"
#include "models/multi_language_request.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace record_json {

// "language code → pair", in the order the back end sent them.
using Translations = std::vector<std::pair<QString, MultiLanguageRequest>>;

// The JSON kind of a value as the readers name it in their errors ("text", "real", …).
[[nodiscard]] std::string kindName(const boost::json::value& value);
// Throws JsonReadError naming `key`.
[[noreturn]] void fail(std::string_view key, std::string_view expected, const boost::json::value& found);

// Each element of `array` through T::fromJson; an element that is not an object fails.
template <class T>
[[nodiscard]] std::vector<T> readObjects(const boost::json::array& array, std::string_view key) {
    std::vector<T> items;
    items.reserve(array.size());
    for (const boost::json::value& element : array) {
        if (!element.is_object()) {
            fail(key, "object", element);
        }
        items.push_back(T::fromJson(element.get_object()));
    }
    return items;
}

// Strict list: absent or null gives none; a non-array or a non-object element fails.
template <class T>
[[nodiscard]] std::optional<std::vector<T>> list(const boost::json::object& json, std::string_view key) {
    const boost::json::array* array = json_read::array(json, key);
    if (array == nullptr) {
        return std::nullopt;
    }
    return readObjects<T>(*array, key);
}

// Strict object member through T::fromJson.
template <class T>
[[nodiscard]] std::optional<T> member(const boost::json::object& json, std::string_view key) {
    const boost::json::object* object = json_read::object(json, key);
    if (object == nullptr) {
        return std::nullopt;
    }
    return T::fromJson(*object);
}

template <class T>
[[nodiscard]] boost::json::array toArray(const std::vector<T>& items) {
    boost::json::array array;
    array.reserve(items.size());
    for (const T& item : items) {
        array.emplace_back(item.toJson());
    }
    return array;
}

template <class T>
void putList(boost::json::object& json, std::string_view key, const std::optional<std::vector<T>>& items) {
    if (items) {
        json[key] = toArray(*items);
    }
}
template <class T>
void putListOrNull(boost::json::object& json, std::string_view key,
                   const std::optional<std::vector<T>>& items) {
    json[key] = items ? boost::json::value(toArray(*items)) : boost::json::value(nullptr);
}
template <class T>
void putMember(boost::json::object& json, std::string_view key, const std::optional<T>& value) {
    if (value) {
        json[key] = value->toJson();
    }
}
template <class T>
void putMemberOrNull(boost::json::object& json, std::string_view key, const std::optional<T>& value) {
    json[key] = value ? boost::json::value(value->toJson()) : boost::json::value(nullptr);
}

// Any JSON value, kept unchanged; absent or null gives none.
[[nodiscard]] std::optional<boost::json::value> anyValue(const boost::json::object& json,
                                                         std::string_view key);
void putAny(boost::json::object& json, std::string_view key, const std::optional<boost::json::value>& value);
void putAnyOrNull(boost::json::object& json, std::string_view key,
                  const std::optional<boost::json::value>& value);

void putTextList(boost::json::object& json, std::string_view key, const std::optional<QStringList>& texts);
void putBoolOrNull(boost::json::object& json, std::string_view key, const std::optional<bool>& value);

// ---- Defaults instead of none (never fail) ----
// The value when it is a JSON integer, else `fallback` (a real or a text never counts).
[[nodiscard]] std::int64_t integerOr(const boost::json::object& json, std::string_view key,
                                     std::int64_t fallback);
// The value when it is a JSON string, else the empty text.
[[nodiscard]] QString stringOrEmpty(const boost::json::object& json, std::string_view key);
// The value when it is a JSON number (integer or real, kept as it is), else 0.
[[nodiscard]] json_read::JsonNumber numberOrZero(const boost::json::object& json, std::string_view key);
// The value when it is a JSON number, as a real (a whole 25 is 25.0), else `fallback`.
[[nodiscard]] double realOr(const boost::json::object& json, std::string_view key, double fallback);

// Numbers compare by value: 1 equals 1.0.
[[nodiscard]] bool numberEquals(const std::optional<json_read::JsonNumber>& number, double value);

// "translations": absent or null gives none; otherwise a JSON string holding a JSON object (anything
// else fails); a member that is not an object gives an empty pair and a console line.
[[nodiscard]] std::optional<Translations> translations(const boost::json::object& json, std::string_view key);
void putTranslations(boost::json::object& json, std::string_view key,
                     const std::optional<Translations>& value);

}  // namespace record_json

/*
 * Reads single members of a JSON object into Qt values under one set of rules for absent, null and
 * mistyped input. The text, list and number readers treat null like a missing key; pick builds on
 * text, and both number forms share one conversion. No state is kept besides one constant empty
 * object.
 */
#include "models/social/yevo_read.h"

namespace yevo_read {

QString text(const boost::json::object& json, std::string_view key, const QString& fallback) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    return json_read::textForm(*value);
}

QStringList textList(const boost::json::object& json, std::string_view key) {
    QStringList out;
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return out;
    }
    for (const boost::json::value& element : json_read::asArray(*value, key)) {
        QString item = json_read::textForm(element);
        // Trimming only decides whether to keep the item: " a " is stored with its spaces, while "
        // " is dropped.
        if (!item.trimmed().isEmpty()) {
            out.append(std::move(item));
        }
    }
    return out;
}

double number(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    const std::optional<json_read::JsonNumber> parsed = json_read::tolerantNumber(*value);
    return parsed ? parsed->toDouble() : 0.0;
}

double number(const boost::json::object& json, std::string_view key) { return number(json.if_contains(key)); }

QString pick(const boost::json::object& json, std::initializer_list<std::string_view> keys, const QString& fallback) {
    for (const std::string_view key : keys) {
        // Read without the fallback, so a missing key looks blank and the search moves on:
        // "page_name" as "  " and "page" as " Shop " give "Shop".
        const QString found = text(json, key).trimmed();
        if (!found.isEmpty()) {
            return found;
        }
    }
    return fallback;
}

const boost::json::object& object(const boost::json::object& json, std::string_view key) {
    // Static, because the function returns a reference that must outlive the call. A found object
    // still belongs to `json`.
    static const boost::json::object empty;
    const boost::json::object* found = json_read::object(json, key);
    return found != nullptr ? *found : empty;
}

bool flag(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

void requireIntegerId(const boost::json::object& json, std::string_view key) { (void)json_read::integer(json, key); }

}  // namespace yevo_read

/*
 * Turns single members of a JSON object into Qt values and writes record keys back. A value that
 * gives nothing usable comes out as an empty optional, so the calling record picks its own
 * default. JSON numbers are mostly taken directly, while other kinds are turned into text first
 * and parsed from there. The functions share no state and need no order of calls.
 */
#include "models/ai_chat/chat_json_values.h"

#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <boost/json/string.hpp>

namespace chat_json {

namespace {

boost::json::value asJsonText(const QString& text) {
    // The byte array needs a name because the string_view points into it; boost::json::string
    // copies the bytes, so the result owns its text.
    const QByteArray utf8 = text.toUtf8();
    return boost::json::value(
        boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

}  // namespace

std::optional<QString> optText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

std::optional<QString> key(const boost::json::object& json, std::string_view name) {
    const boost::json::value* value = json.if_contains(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return QString::number(value->get_int64());
    }
    // Boost.JSON parses an integer as uint64 only above the int64 maximum, so this branch keeps
    // the digits of very large keys.
    if (value->is_uint64()) {
        return QString::number(value->get_uint64());
    }
    if (value->is_string()) {
        const QString text = json_read::textForm(*value).trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    return std::nullopt;
}

void putKey(boost::json::object& json, std::string_view name, const QString& key) {
    bool digits = false;
    const qint64 number = key.toLongLong(&digits);
    // The number must print back to the same text. "42" is written as 42, but "007" would print as
    // "7" and so stays text, which keeps its zeros.
    if (digits && QString::number(number) == key) {
        json[name] = number;
    } else {
        json[name] = asJsonText(key);
    }
}

QString text(const boost::json::object& json, std::string_view key, const QString& fallback) {
    return optText(json, key).value_or(fallback);
}

std::optional<double> decimal(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_double()) {
        return value->get_double();
    }
    if (value->is_int64()) {
        return static_cast<double>(value->get_int64());
    }
    if (value->is_uint64()) {
        return static_cast<double>(value->get_uint64());
    }
    // Commas count as thousands separators: "1,250,000" is parsed as 1250000.
    const QString cleaned = json_read::textForm(*value).remove(QLatin1Char(',')).trimmed();
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    const auto number = json_read::tolerantNumber(asJsonText(cleaned));
    if (!number) {
        return std::nullopt;
    }
    return number->toDouble();
}

std::optional<std::int64_t> integerOfValue(const boost::json::value& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_int64()) {
        return value.get_int64();
    }
    // Through the text form: booleans, decimals and other texts give none.
    return json_read::tolerantInt(asJsonText(json_read::textForm(value).trimmed()));
}

std::optional<std::int64_t> integer(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value == nullptr ? std::nullopt : integerOfValue(*value);
}

std::optional<std::int64_t> integerFromText(const boost::json::object& json, std::string_view key) {
    return integer(json, key);
}

// Takes a pointer so that a caller can first choose between two members, as
// ChatConversation::fromJson does, and can pass on the null that if_contains gives for a missing
// key.
std::optional<QDateTime> dateTime(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    const auto parsed = dart::DartDateTime::tryParse(json_read::textForm(*value).trimmed());
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->toQDateTime();
}

// The pointer leads into `json` itself and holds only while that object lives and is not changed.
const boost::json::object* objectOf(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && value->is_object() ? &value->get_object() : nullptr;
}

}  // namespace chat_json

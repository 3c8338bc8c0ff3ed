// The classic records' shared list, any-value, default and translation readers.
#include "models/record_json.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

// Reads and writes single keys of a JSON object under a few distinct policies for missing, null or
// mistyped values. The lenient readers return a default for whatever they cannot use, while the
// translations reader throws through the shared failure helper when the shape is wrong. The
// writers differ in how they treat an empty optional: some leave the key out, others store an
// explicit null, so choosing between them decides what the receiver sees.
Q_LOGGING_CATEGORY(lcRecords, "zelto.records")

namespace record_json {

// Both integer kinds share one name, so an error text does not tell signed from unsigned.
std::string kindName(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "boolean";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
            return "integer";
        case boost::json::kind::double_:
            return "real";
        case boost::json::kind::string:
            return "text";
        case boost::json::kind::array:
            return "list";
        case boost::json::kind::object:
            return "object";
    }
    return "unknown";
}

// Never returns, so callers may use the value as the expected kind straight after the check.
void fail(std::string_view key, std::string_view expected, const boost::json::value& found) {
    throw json_read::JsonReadError(std::string(key), std::string(expected), kindName(found));
}

// A missing key and an explicit null give the same empty result; the difference is lost here.
std::optional<boost::json::value> anyValue(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return *value;
}

// An empty optional leaves the object untouched, including a value already stored at the key. An
// optional that holds JSON null does write null.
void putAny(boost::json::object& json, std::string_view key, const std::optional<boost::json::value>& value) {
    if (value) {
        json[key] = *value;
    }
}

void putAnyOrNull(boost::json::object& json, std::string_view key,
                  const std::optional<boost::json::value>& value) {
    json[key] = value ? *value : boost::json::value(nullptr);
}

// No list writes no key, but an empty list writes [].
void putTextList(boost::json::object& json, std::string_view key, const std::optional<QStringList>& texts) {
    if (!texts) {
        return;
    }
    boost::json::array array;
    for (const QString& text : *texts) {
        array.emplace_back(model_json::toJsonText(text));
    }
    json[key] = std::move(array);
}

void putBoolOrNull(boost::json::object& json, std::string_view key, const std::optional<bool>& value) {
    json[key] = value ? boost::json::value(*value) : boost::json::value(nullptr);
}

// Only integer kinds count: 3.0 is stored as a double and gives the fallback, as do null and text.
std::int64_t integerOr(const boost::json::object& json, std::string_view key, std::int64_t fallback) {
    const auto* value = json.if_contains(key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    // An unsigned value is taken only if it fits the signed result: 9223372036854775807 passes,
    // 9223372036854775808 gives the fallback instead of wrapping to a negative.
    if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    return fallback;
}

QString stringOrEmpty(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    return json_read::textForm(*value);
}

// Keeps the number's kind: 2.0 stays a double and 2 an integer. An integer above the signed 64-bit
// range becomes 0 through integerOr.
json_read::JsonNumber numberOrZero(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || !value->is_number()) {
        return json_read::JsonNumber(std::int64_t{0});
    }
    if (value->is_double()) {
        return json_read::JsonNumber(value->get_double());
    }
    return json_read::JsonNumber(integerOr(json, key, 0));
}

// Takes integers as well as doubles; integers beyond 2^53 may be rounded.
double realOr(const boost::json::object& json, std::string_view key, double fallback) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || !value->is_number()) {
        return fallback;
    }
    return value->to_number<double>();
}

// Exact comparison with no tolerance; an empty number equals nothing, not even 0.
bool numberEquals(const std::optional<json_read::JsonNumber>& number, double value) {
    return number && number->toDouble() == value;
}

std::optional<Translations> translations(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    // The map arrives as JSON encoded inside a text, so an object placed directly at the key is
    // refused.
    if (!value->is_string()) {
        fail(key, "text holding an object", *value);
    }
    const boost::json::value decoded = json_read::parse(std::string_view(value->get_string()));
    if (!decoded.is_object()) {
        fail(key, "text holding an object", decoded);
    }
    Translations result;
    for (const auto& [code, pair] : decoded.get_object()) {
        const QString language = QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
        if (pair.is_object()) {
            result.emplace_back(language, MultiLanguageRequest::fromJson(pair.get_object()));
        } else {
            qCInfo(lcRecords).noquote() << QStringLiteral("Unexpected translation value for key ") +
                                               language + QStringLiteral(": ") + json_read::textForm(pair);
            // A malformed entry keeps its language with a default pair, so one bad value does not
            // discard the other translations.
            result.emplace_back(language, MultiLanguageRequest{});
        }
    }
    return result;
}

// Writes a nested object, not the encoded text that translations() takes. If a language code
// occurs twice, the later pair replaces the earlier.
void putTranslations(boost::json::object& json, std::string_view key,
                     const std::optional<Translations>& value) {
    if (!value) {
        return;
    }
    boost::json::object map;
    for (const auto& [code, pair] : *value) {
        // The named byte array keeps the UTF-8 bytes alive while the view on the next line points
        // into them.
        const QByteArray utf8 = code.toUtf8();
        map[std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))] = pair.toJson();
    }
    json[key] = std::move(map);
}

}  // namespace record_json

// The academy's tolerant value readers.
#include "networks/academy/academy_values.h"

#include <QRegularExpression>

#include <boost/json.hpp>

#include <cmath>

namespace {

// Turns loosely typed JSON values into text, numbers, flags and dates. The number and flag readers
// try the value's own JSON type first and then go on to its trimmed text, which the helpers at the
// top prepare. AcademyCast and academy_json share those helpers but not their rules: numValue
// keeps integers and reals apart, while academy_json reads amounts as plain doubles and lets some
// callers choose the fallback. A null pointer is valid input to these readers, so the result of
// firstPresent can be passed straight in.
QString academyTextForm(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    return json_read::textForm(*value).trimmed();
}

// The text's digits, "." and "-" only.
QString academyNumericRest(const QString& text) {
    // Currency names, spaces and grouping commas drop out, so "AED 1,250.50" leaves "1250.50".
    QString rest;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-') {
            rest.append(c);
        }
    }
    return rest;
}

std::int64_t academyTruncated(double value) {
    // NaN and the infinities have no integer value, so they are caught before the conversion.
    if (!std::isfinite(value)) {
        return 0;
    }
    return json_read::JsonNumber(value).toInt64();
}

std::optional<std::int64_t> academyIntegerOf(const boost::json::value& value) {
    if (value.is_int64()) {
        return value.get_int64();
    }
    if (value.is_uint64()) {
        return static_cast<std::int64_t>(value.get_uint64());
    }
    if (value.is_double()) {
        return academyTruncated(value.get_double());
    }
    // Text, booleans, null, arrays and objects end here; the empty result tells the callers to go
    // on to the text form.
    return std::nullopt;
}

}  // namespace

namespace academy_values {

const boost::json::value* firstPresent(const boost::json::object& object,
                                       std::initializer_list<std::string_view> keys) {
    // The order of the keys is their priority. A null is passed over so that a later key can still
    // win, but an empty text counts as present and stops the search. The pointer refers into
    // `object` and lasts no longer than it.
    for (const std::string_view key : keys) {
        const boost::json::value* value = object.if_contains(key);
        if (value != nullptr && !value->is_null()) {
            return value;
        }
    }
    return nullptr;
}

QString amountText(double amount) {
    if (!std::isfinite(amount)) {
        return QStringLiteral("0");
    }
    // 99.999 gives "100", 12.5 is 0.5 away from 13 and gives "12.50".
    const double whole = std::round(amount);
    // Within 0.001 of a whole number (99.999 counts as 100; the tolerance absorbs the binary error).
    if (std::abs(amount - whole) < 0.001 + 1e-9) {
        return QString::number(static_cast<qint64>(whole));
    }
    return QString::number(amount, 'f', 2);
}

}  // namespace academy_values

namespace AcademyCast {

QString string(const boost::json::value* value) {
    const QString text = academyTextForm(value);
    // The comparison comes after trimming and respects case: " null " is empty, "NULL" stays as
    // text.
    return text == QLatin1String("null") ? QString() : text;
}

std::optional<QString> nullableString(const boost::json::value* value) {
    QString text = string(value);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

bool boolValue(const boost::json::value* value) {
    if (value != nullptr && value->is_bool()) {
        return value->get_bool();
    }
    const QString text = string(value).toLower();
    return text == u"1" || text == u"true" || text == u"yes" || text == u"on";
}

json_read::JsonNumber numValue(const boost::json::value* value) {
    if (value != nullptr) {
        // academyIntegerOf also accepts reals and truncates them, so without the second test 99.5
        // would come back as 99.
        if (const auto integer = academyIntegerOf(*value); integer && !value->is_double()) {
            return *integer;
        }
        if (value->is_double()) {
            return value->get_double();
        }
    }
    const QString rest = academyNumericRest(string(value));
    bool ok = false;
    // Text without a point stays an integer: "1250" gives the integer 1250, "1250.50" the real
    // 1250.5. Digits too long for 64 bits fail here and are read as a real below.
    if (!rest.contains(u'.')) {
        const qint64 integer = rest.toLongLong(&ok);
        if (ok) {
            return static_cast<std::int64_t>(integer);
        }
    }
    const double real = rest.toDouble(&ok);
    if (ok && std::isfinite(real)) {
        return real;
    }
    return std::int64_t{0};
}

std::int64_t intValue(const boost::json::value* value) {
    if (value != nullptr) {
        if (const auto integer = academyIntegerOf(*value)) {
            return *integer;
        }
    }
    bool ok = false;
    // Unlike numValue, nothing is stripped first: "40" gives 40, "40 seats" gives 0.
    const qint64 parsed = string(value).toLongLong(&ok);
    return ok ? parsed : 0;
}

std::optional<dart::DartDateTime> dateValue(const boost::json::value* value) {
    const QString text = string(value);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return dart::DartDateTime::tryParse(text);
}

QString cleanHtmlBreaks(const QString& text) {
    // Compiled once and shared by later calls. Only spaces and a slash may stand beside the name,
    // so a tag with attributes is left in the text.
    static const QRegularExpression breakTag(QStringLiteral("<\\s*br\\s*/?\\s*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString cleaned = text;
    cleaned.replace(breakTag, QStringLiteral("\n"));
    return cleaned;
}

}  // namespace AcademyCast

namespace academy_json {

QString string(const boost::json::value* value, const QString& fallback) {
    const QString text = academyTextForm(value);
    return text.isEmpty() || text == QLatin1String("null") ? fallback : text;
}

std::int64_t intValue(const boost::json::value* value, std::int64_t fallback) {
    if (value != nullptr) {
        if (const auto integer = academyIntegerOf(*value)) {
            return *integer;
        }
    }
    bool ok = false;
    const qint64 parsed = string(value).toLongLong(&ok);
    return ok ? parsed : fallback;
}

double doubleValue(const boost::json::value* value) {
    if (value != nullptr && value->is_number()) {
        const double number = value->to_number<double>();
        return std::isfinite(number) ? number : 0;
    }
    bool ok = false;
    const double parsed = academyNumericRest(string(value)).toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0;
}

std::optional<double> nullableDouble(const boost::json::value* value) {
    // Keeps "not given" apart from zero: an absent value or blank text gives none, a 0 gives 0.
    // Text without a usable number, such as "n/a", is not blank and gives 0.
    if (value == nullptr || value->is_null() || string(value).isEmpty()) {
        return std::nullopt;
    }
    return doubleValue(value);
}

bool boolValue(const boost::json::value* value, bool fallback) {
    if (value != nullptr && value->is_bool()) {
        return value->get_bool();
    }
    const QString text = string(value).toLower();
    // The fallback covers empty text only; an unknown word gives false even when the fallback is
    // true. "on" is not accepted here, though AcademyCast::boolValue takes it.
    if (text.isEmpty()) {
        return fallback;
    }
    return text == u"1" || text == u"true" || text == u"yes";
}

std::optional<dart::DartDateTime> dateValue(const boost::json::value* value) {
    const QString text = string(value);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return dart::DartDateTime::tryParse(text);
}

// The pointer refers into `value`, which must outlive its use.
const boost::json::object* pickMap(const boost::json::value* value) {
    return value != nullptr && value->is_object() ? &value->get_object() : nullptr;
}

}  // namespace academy_json

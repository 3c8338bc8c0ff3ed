// The tolerant value readers of the third-generation map.
#include "models/maps_v3/maps_v3_models.h"

#include "utils/json_read.h"
#include "utils/maps_media.h"

#include <QRegularExpression>

#include <boost/json/value.hpp>

#include <limits>

namespace maps_v3_models {

std::optional<QString> mapsV3String(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    QString text = value->is_string()
                       ? QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()))
                       : json_read::textForm(*value);
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<double> parseDecimal(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("NaN")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (trimmed == QLatin1String("Infinity") || trimmed == QLatin1String("+Infinity")) {
        return std::numeric_limits<double>::infinity();
    }
    if (trimmed == QLatin1String("-Infinity")) {
        return -std::numeric_limits<double>::infinity();
    }
    static const QRegularExpression literal(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!literal.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> mapsV3Double(const boost::json::value* value) {
    if (value != nullptr) {
        if (value->is_int64()) {
            return static_cast<double>(value->get_int64());
        }
        if (value->is_uint64()) {
            return static_cast<double>(value->get_uint64());
        }
        if (value->is_double()) {
            return value->get_double();
        }
    }
    return parseDecimal(mapsV3String(value).value_or(QString()));
}

std::optional<dart::DartDateTime> mapsV3Date(const boost::json::value* value) {
    const auto text = mapsV3String(value);
    if (!text) {
        return std::nullopt;
    }
    const auto parsed = dart::DartDateTime::tryParse(*text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->toUtc();
}

QStringList mapsV3Strings(const boost::json::value* value) {
    QStringList result;
    if (value == nullptr || !value->is_array()) {
        return result;
    }
    for (const boost::json::value& element : value->get_array()) {
        if (auto text = mapsV3String(&element)) {
            result.append(std::move(*text));
        }
    }
    return result;
}

std::optional<QString> resolveMapsV3Media(const boost::json::value* value) {
    const auto text = mapsV3String(value);
    if (!text) {
        return std::nullopt;
    }
    return maps_media::resolve(*text, maps_media::publicMapsHost());
}

namespace {

// `read` of `value`, once per text in `memo`; a value that is not a text is read each time.
template <typename T, typename Memo, typename Read>
T once(Memo& memo, const boost::json::value* value, Read read) {
    if (value == nullptr || !value->is_string()) {
        return read(value);
    }
    const std::string_view text(value->get_string().data(), value->get_string().size());
    auto found = memo.find(text);
    if (found == memo.end()) {
        found = memo.emplace(std::string(text), read(value)).first;
    }
    return found->second;
}

}  // namespace

std::optional<dart::DartDateTime> ValueMemo::date(const boost::json::value* value) {
    return once<std::optional<dart::DartDateTime>>(m_dates, value, mapsV3Date);
}

std::optional<QString> ValueMemo::media(const boost::json::value* value) {
    return once<std::optional<QString>>(m_media, value, resolveMapsV3Media);
}

}  // namespace maps_v3_models

/*
 * Converts between the back end's JSON objects and the synchronisation records. Reading goes
 * through the google_sheets_read helpers, which answer a missing, null or unreadable value with
 * none or a default, so one odd field does not lose its record. Field mappings are vectors of
 * pairs filled through google_sheets_mapping::put, which keeps each key once and in first-seen
 * order. GoogleSheetsMappingBody::toJson goes the other way and writes the body sent when a
 * mapping is saved. No function here keeps state between calls.
 */
#include "services/crm_integrations/google_sheets_models.h"

#include "utils/json_read.h"

#include <QTimeZone>

#include <boost/json.hpp>

#include <cmath>

namespace google_sheets_read {

namespace {

const boost::json::value* find(const boost::json::object& json, std::string_view key) {
    return json.if_contains(key);
}

}  // namespace

// An empty string that is present comes back as an empty text, not as none; textOr therefore uses
// its fallback only for a missing key or null. {"name": ""} gives a spreadsheet an empty name, not
// "Untitled spreadsheet".
std::optional<QString> text(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = find(json, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

QString textOr(const boost::json::object& json, std::string_view key, const QString& fallback) {
    return text(json, key).value_or(fallback);
}

std::int64_t asInt(const boost::json::value* value, std::int64_t fallback) {
    if (value != nullptr) {
        if (value->is_int64()) {
            return value->get_int64();
        }
        if (value->is_uint64()) {
            return static_cast<std::int64_t>(value->get_uint64());
        }
        if (value->is_double()) {
            const double real = std::trunc(value->get_double());
            // The bound lies just under 2^63 (about 9.223e18), because casting a double outside
            // the int64 range is undefined. NaN and infinities also take the fallback; -2.9 has
            // already become -2.
            if (std::isfinite(real) && std::abs(real) < 9.2e18) {
                return static_cast<std::int64_t>(real);
            }
            return fallback;
        }
    }
    QString body = value == nullptr ? QString() : json_read::textForm(*value).trimmed();
    bool negative = false;
    // The sign is taken off by hand so that it can stand before either notation: "-0x1F" leaves
    // "0x1F", parsed as 31 and returned as -31.
    if (body.startsWith(QLatin1Char('+')) || body.startsWith(QLatin1Char('-'))) {
        negative = body.startsWith(QLatin1Char('-'));
        body = body.mid(1);
    }
    bool ok = false;
    qint64 parsed = 0;
    if (body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = body.mid(2);
        // toLongLong would accept a sign of its own, so "0x-5" is refused here. `ok` stays false
        // for it and for a bare "0x", which leads to the fallback.
        parsed = digits.isEmpty() || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))
                     ? 0
                     : digits.toLongLong(&ok, 16);
    } else if (!body.isEmpty() && body.at(0).isDigit()) {
        // Requiring a leading digit refuses a second sign such as "+-5". The whole text must be an
        // integer: "42" gives 42, while "12.5" and "42 rows" give the fallback.
        parsed = body.toLongLong(&ok, 10);
    }
    if (!ok) {
        return fallback;
    }
    return negative ? -parsed : parsed;
}

bool asBool(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return true;
    }
    if (value->is_bool()) {
        return value->get_bool();
    }
    if (value->is_int64()) {
        return value->get_int64() != 0;
    }
    if (value->is_uint64()) {
        return value->get_uint64() != 0;
    }
    if (value->is_double()) {
        return value->get_double() != 0.0;
    }
    // The text is compared whole and untrimmed, so "FALSE" is false but an empty text, "no" and
    // "0.0" are true.
    const QString lower = json_read::textForm(*value).toLower();
    return !(lower == QLatin1String("false") || lower == QLatin1String("0"));
}

// Tries the stricter forms first and returns the first valid result. A text without a zone is
// taken as local time; one ending in "Z" is UTC.
std::optional<QDateTime> parseDate(const QString& raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        parsed = QDateTime::fromString(text, Qt::ISODate);
    }
    if (!parsed.isValid() && text.size() == 10) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid()) {
            // startOfDay gives the first moment of that day in the local zone, which also exists
            // on days when a clock change skips midnight.
            parsed = day.startOfDay();
        }
    }
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<QDateTime> date(const boost::json::object& json, std::string_view key) {
    const auto value = text(json, key);
    if (!value) {
        return std::nullopt;
    }
    return parseDate(*value);
}

}  // namespace google_sheets_read

namespace google_sheets_mapping {

// An empty text in the result means the column is known but ignored; none means the column has no
// entry. Callers that merge the two lose that difference.
std::optional<QString> valueOf(const GoogleSheetsFieldMapping& mapping, const QString& key) {
    for (const auto& [k, v] : mapping) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

// This search keeps keys unique, which valueOf relies on when it stops at the first match. Putting
// A=x, B=y, then A=z leaves A=z, B=y.
void put(GoogleSheetsFieldMapping& mapping, const QString& key, const QString& value) {
    for (auto& entry : mapping) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    mapping.emplace_back(key, value);
}

// Searching for an empty value finds any ignored column, so pass a real field key to learn whether
// that field is taken.
bool hasValue(const GoogleSheetsFieldMapping& mapping, const QString& value) {
    for (const auto& entry : mapping) {
        if (entry.second == value) {
            return true;
        }
    }
    return false;
}

}  // namespace google_sheets_mapping

using namespace google_sheets_read;

namespace {

QString toQ(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

GoogleSheetsConnectionStatus GoogleSheetsConnectionStatus::fromJson(const boost::json::object& data) {
    GoogleSheetsConnectionStatus status;
    const boost::json::value* connected = data.if_contains("connected");
    status.connected = connected != nullptr && connected->is_bool() && connected->get_bool();
    // Gives the reference below something lasting to bind to when "integration" is unusable. Both
    // branches are then lvalues, so the object inside `data` is read without a copy.
    static const boost::json::object empty;
    const boost::json::value* integrationValue = data.if_contains("integration");
    const boost::json::object& integration =
        integrationValue != nullptr && integrationValue->is_object() ? integrationValue->get_object() : empty;
    status.status = textOr(integration, "status", QStringLiteral("disconnected"));
    status.lastError = text(integration, "last_error");
    status.lastSyncAt = date(integration, "last_sync_at");
    return status;
}

GoogleSpreadsheet GoogleSpreadsheet::fromJson(const boost::json::object& json) {
    return {textOr(json, "id", {}), textOr(json, "name", QStringLiteral("Untitled spreadsheet"))};
}

GoogleSheetTab GoogleSheetTab::fromJson(const boost::json::object& json) {
    return {textOr(json, "name", {})};
}

GoogleSheetsMapping GoogleSheetsMapping::fromJson(const boost::json::object& json) {
    GoogleSheetsMapping mapping;
    mapping.id = asInt(json.if_contains("id"));
    mapping.spreadsheetId = textOr(json, "spreadsheet_id", {});
    mapping.spreadsheetName = text(json, "spreadsheet_name");
    mapping.sheetName = textOr(json, "sheet_name", {});
    if (const boost::json::value* fields = json.if_contains("field_mapping_json"); fields != nullptr && fields->is_object()) {
        for (const auto& entry : fields->get_object()) {
            // Null is turned into the empty text, the mark of an ignored column, before textForm
            // can see it.
            const QString value = entry.value().is_null() ? QString() : json_read::textForm(entry.value());
            google_sheets_mapping::put(mapping.fieldMapping, toQ(entry.key()), value);
        }
    }
    mapping.syncDirection = textOr(json, "sync_direction", QStringLiteral("both"));
    mapping.autoCreateLeads = asBool(json.if_contains("auto_create_leads"));
    mapping.notifyInApp = asBool(json.if_contains("notify_in_app"));
    mapping.notifyEmail = asBool(json.if_contains("notify_email"));
    mapping.isActive = asBool(json.if_contains("is_active"));
    mapping.lastSyncAt = date(json, "last_sync_at");
    return mapping;
}

GoogleSheetsSyncLog GoogleSheetsSyncLog::fromJson(const boost::json::object& json) {
    GoogleSheetsSyncLog log;
    log.direction = textOr(json, "direction", {});
    log.status = textOr(json, "status", {});
    // An absent row number stays none, so it cannot be mistaken for a number; a present but
    // unreadable one becomes 0.
    if (const boost::json::value* row = json.if_contains("external_row_number"); row != nullptr && !row->is_null()) {
        log.externalRowNumber = asInt(row);
    }
    log.leadName = text(json, "lead_name");
    log.message = text(json, "message");
    log.createdAt = date(json, "created_at");
    return log;
}

boost::json::object GoogleSheetsMappingBody::toJson() const {
    const auto utf8 = [](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        return boost::json::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    boost::json::object body;
    // Only the spreadsheet id is trimmed; the tab name goes out exactly as held. createMapping
    // repeats this trimming when it looks for the saved record, so change both together.
    body["spreadsheet_id"] = utf8(spreadsheetId.trimmed());
    if (spreadsheetName) {
        body["spreadsheet_name"] = utf8(*spreadsheetName);
    } else {
        // The key is still sent, with JSON null, when no name is known.
        body["spreadsheet_name"] = nullptr;
    }
    body["sheet_name"] = utf8(sheetName);
    // Matches the header row that headersEndpoint asks for, so the mapping's columns come from the
    // same row that was read.
    body["header_row"] = 1;
    boost::json::object fields;
    for (const auto& [key, value] : fieldMapping) {
        const QByteArray k = key.toUtf8();
        // The object copies the key, so the view into `k` need only last for this statement.
        // Should the vector hold a key twice, the later value wins.
        fields[std::string_view(k.constData(), static_cast<std::size_t>(k.size()))] = utf8(value);
    }
    body["field_mapping_json"] = std::move(fields);
    body["sync_direction"] = utf8(syncDirection);
    body["auto_create_leads"] = autoCreateLeads;
    body["notify_in_app"] = notifyInApp;
    body["notify_email"] = notifyEmail;
    body["is_active"] = isActive;
    return body;
}

// The records of the spreadsheet synchronisation that the back end runs, with their tolerant readers.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Normalised sheet column header → CRM lead field key ("" for an ignored column), in insertion order.
using GoogleSheetsFieldMapping = std::vector<std::pair<QString, QString>>;

namespace google_sheets_read {

// The value's text form; none for a missing key or null.
[[nodiscard]] std::optional<QString> text(const boost::json::object& json, std::string_view key);
[[nodiscard]] QString textOr(const boost::json::object& json, std::string_view key, const QString& fallback);
// An integer as it is; another number truncated toward zero; anything else through its text form,
// trimmed, as a signed decimal or 0x hexadecimal integer; `fallback` when that fails.
[[nodiscard]] std::int64_t asInt(const boost::json::value* value, std::int64_t fallback = 0);
// A boolean as it is; a number is true unless 0; the lower-case text "false" or "0" is false; every
// other value (a missing one and null included) is true.
[[nodiscard]] bool asBool(const boost::json::value* value);
// An ISO 8601 date or date-time (optional fraction and zone); none when absent or unparsable.
[[nodiscard]] std::optional<QDateTime> date(const boost::json::object& json, std::string_view key);
[[nodiscard]] std::optional<QDateTime> parseDate(const QString& text);

}  // namespace google_sheets_read

namespace google_sheets_mapping {

// Value lookup in a field mapping; none when the key is absent.
[[nodiscard]] std::optional<QString> valueOf(const GoogleSheetsFieldMapping& mapping, const QString& key);
// Sets `key` (keeping its place when present, appending otherwise).
void put(GoogleSheetsFieldMapping& mapping, const QString& key, const QString& value);
[[nodiscard]] bool hasValue(const GoogleSheetsFieldMapping& mapping, const QString& value);

}  // namespace google_sheets_mapping

struct GoogleSheetsConnectionStatus {
    bool connected = false;
    QString status = QStringLiteral("disconnected");
    std::optional<QString> lastError;
    std::optional<QDateTime> lastSyncAt;

    // From the answer's "data" object: "connected" only as the JSON boolean true; the rest under
    // "integration" (not an object reads as empty).
    [[nodiscard]] static GoogleSheetsConnectionStatus fromJson(const boost::json::object& data);
};

struct GoogleSpreadsheet {
    QString id;
    QString name = QStringLiteral("Untitled spreadsheet");

    [[nodiscard]] static GoogleSpreadsheet fromJson(const boost::json::object& json);
};

struct GoogleSheetTab {
    QString name;

    [[nodiscard]] static GoogleSheetTab fromJson(const boost::json::object& json);
};

struct GoogleSheetsMapping {
    std::int64_t id = 0;
    QString spreadsheetId;
    std::optional<QString> spreadsheetName;
    QString sheetName;
    GoogleSheetsFieldMapping fieldMapping;
    QString syncDirection = QStringLiteral("both");
    bool autoCreateLeads = true;
    bool notifyInApp = true;
    bool notifyEmail = true;
    bool isActive = true;
    std::optional<QDateTime> lastSyncAt;

    [[nodiscard]] static GoogleSheetsMapping fromJson(const boost::json::object& json);
};

struct GoogleSheetsSyncLog {
    QString direction;
    QString status;
    std::optional<std::int64_t> externalRowNumber;
    std::optional<QString> leadName;
    std::optional<QString> message;
    std::optional<QDateTime> createdAt;

    [[nodiscard]] static GoogleSheetsSyncLog fromJson(const boost::json::object& json);
};

struct GoogleSheetTabs {
    std::optional<QString> spreadsheetName;
    std::vector<GoogleSheetTab> tabs;
};

struct GoogleSheetHeaders {
    GoogleSheetsFieldMapping defaultMapping;
    QStringList headers;
};

// The body of a mapping create or update, keys in the back end's order.
struct GoogleSheetsMappingBody {
    QString spreadsheetId;
    std::optional<QString> spreadsheetName;
    QString sheetName;
    GoogleSheetsFieldMapping fieldMapping;
    QString syncDirection = QStringLiteral("both");
    bool autoCreateLeads = true;
    bool notifyInApp = true;
    bool notifyEmail = true;
    bool isActive = true;

    [[nodiscard]] boost::json::object toJson() const;
};

// The counts of a synchronisation summary ("inbound", "outbound", "duplicates", "failed").
using GoogleSheetsSyncSummary = std::map<QString, QString>;

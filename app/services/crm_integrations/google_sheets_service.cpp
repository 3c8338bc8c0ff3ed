/*
 * Sends each operation of the spreadsheet synchronisation as one request and turns the answer into
 * records. A public method builds an endpoint, passes it to request(), which sends it through
 * m_send and unwraps the "data" object with dataOf, and then reads the fields it needs. Failures
 * raised while sending, and GoogleSheetsError for a malformed answer, reach the caller through the
 * awaited task. Saving a mapping has a second step: if the answer lacks the record, readBack looks
 * for it in the mapping list. m_send is set at construction and is the only member the calls
 * share.
 */
#include "services/crm_integrations/google_sheets_service.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "utils/json_read.h"
#include "utils/query_encoder.h"

#include <QLoggingCategory>
#include <QUrl>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcGoogleSheets, "zelto.crm.sheets")

namespace {

// Takes the request by value so that the coroutine frame owns it; its body can be moved out and
// nothing refers to the caller's object after a suspension.
QCoro::Task<std::optional<boost::json::value>> sendShared(GoogleSheetsRequest request) {
    RequestOptions options;
    options.method = request.method;
    if (request.body) {
        options.request = network_utils::jsonBody(std::move(*request.body));
    }
    auto sending = network_utils::buildHttpResponse(request.endpoint, std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return network_utils::handleResponse(response);
}

QString base() {
    return QString::fromLatin1(GoogleSheetsIntegrationService::kBase);
}

// Reads an array of objects into records. An absent key or a value that is not an array gives an
// empty list, and elements that are not objects are skipped: [{"name":"A"}, null, {"name":"B"}]
// gives two records, so positions need not match the array's.
template <class T>
std::vector<T> listOf(const boost::json::object& data, std::string_view key) {
    std::vector<T> out;
    const boost::json::value* value = data.if_contains(key);
    if (value == nullptr || !value->is_array()) {
        return out;
    }
    for (const auto& item : value->get_array()) {
        if (item.is_object()) {
            out.push_back(T::fromJson(item.get_object()));
        }
    }
    return out;
}

// A string_view need not end in a null character, so the length is passed along.
QString keyText(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// None is kept apart from a record full of defaults: it is what sends createMapping and
// updateMapping to readBack, instead of handing the caller a mapping with id 0.
std::optional<GoogleSheetsMapping> mappingIn(const boost::json::object& data) {
    const boost::json::value* mapping = data.if_contains("mapping");
    if (mapping == nullptr || !mapping->is_object()) {
        return std::nullopt;
    }
    return GoogleSheetsMapping::fromJson(mapping->get_object());
}

}  // namespace

// An empty function is replaced by sendShared, so request() can call m_send without checking it.
GoogleSheetsIntegrationService::GoogleSheetsIntegrationService(GoogleSheetsSend send)
    : m_send(send ? std::move(send) : GoogleSheetsSend(&sendShared)) {}

// Leaves the listed marks unescaped besides letters, digits, "-", "." and "_". A slash is escaped,
// which keeps an id within one path segment: "a/b (1)" becomes "a%2Fb%20(1)". The result is plain
// ASCII, so reading it as Latin-1 loses nothing.
QString GoogleSheetsIntegrationService::encodeComponent(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

QString GoogleSheetsIntegrationService::tabsEndpoint(const QString& spreadsheetId) {
    return base() + QStringLiteral("/spreadsheets/") + encodeComponent(spreadsheetId) + QStringLiteral("/tabs");
}

// The id belongs to the path and is escaped as a component, while the tab name is a query value
// and is left to query_encoder. The header row is the same constant that
// GoogleSheetsMappingBody::toJson sends.
QString GoogleSheetsIntegrationService::headersEndpoint(const QString& spreadsheetId, const QString& tabName) {
    return base() + QStringLiteral("/spreadsheets/") + encodeComponent(spreadsheetId) + QStringLiteral("/headers?") +
           query_encoder::encode({{QStringLiteral("sheet_name"), tabName}, {QStringLiteral("header_row"), QStringLiteral("1")}});
}

// None and an empty text both mean no filter, so neither sends an empty parameter. Both arguments
// have the same type, with direction first; swapping them would still compile.
QString GoogleSheetsIntegrationService::logsEndpoint(const std::optional<QString>& direction,
                                                     const std::optional<QString>& status) {
    std::vector<std::pair<QString, QString>> pairs{{QStringLiteral("per_page"), QStringLiteral("50")}};
    if (status && !status->isEmpty()) {
        pairs.emplace_back(QStringLiteral("status"), *status);
    }
    if (direction && !direction->isEmpty()) {
        pairs.emplace_back(QStringLiteral("direction"), *direction);
    }
    return base() + QStringLiteral("/logs?") + query_encoder::encode(pairs);
}

// An answer without a body also counts as invalid, and as request() passes every answer through
// here, this holds for deleting and disconnecting too. The object is returned as a copy, so it
// does not depend on the answer's lifetime.
boost::json::object GoogleSheetsIntegrationService::dataOf(const std::optional<boost::json::value>& answer) {
    if (!answer || !answer->is_object()) {
        throw GoogleSheetsError(QString::fromLatin1(kInvalidResponse));
    }
    const boost::json::value* data = answer->get_object().if_contains("data");
    if (data == nullptr || !data->is_object()) {
        return {};
    }
    return data->get_object();
}

QCoro::Task<boost::json::object> GoogleSheetsIntegrationService::request(QString endpoint, RequestMethod method,
                                                                         std::optional<boost::json::value> body) const {
    GoogleSheetsRequest outgoing{method, std::move(endpoint), std::move(body)};
    auto sending = m_send(std::move(outgoing));
    const std::optional<boost::json::value> answer = co_await std::move(sending);
    co_return dataOf(answer);
}

QCoro::Task<GoogleSheetsConnectionStatus> GoogleSheetsIntegrationService::getStatus() const {
    auto asking = request(base() + QStringLiteral("/status"));
    const boost::json::object data = co_await std::move(asking);
    co_return GoogleSheetsConnectionStatus::fromJson(data);
}

// A missing or null address reads as an empty text and raises nothing, so check for that before
// opening it.
QCoro::Task<QString> GoogleSheetsIntegrationService::getConnectUrl() const {
    auto asking = request(base() + QStringLiteral("/connect-url"));
    const boost::json::object data = co_await std::move(asking);
    co_return google_sheets_read::textOr(data, "connect_url", {});
}

QCoro::Task<std::vector<GoogleSpreadsheet>> GoogleSheetsIntegrationService::getSpreadsheets() const {
    auto asking = request(base() + QStringLiteral("/spreadsheets"));
    const boost::json::object data = co_await std::move(asking);
    co_return listOf<GoogleSpreadsheet>(data, "spreadsheets");
}

QCoro::Task<GoogleSheetTabs> GoogleSheetsIntegrationService::getTabs(QString spreadsheetId) const {
    auto asking = request(tabsEndpoint(spreadsheetId));
    const boost::json::object data = co_await std::move(asking);
    // Here a missing spreadsheet name stays none rather than becoming the "Untitled spreadsheet"
    // default of GoogleSpreadsheet.
    co_return GoogleSheetTabs{google_sheets_read::text(data, "spreadsheet_name"), listOf<GoogleSheetTab>(data, "tabs")};
}

QCoro::Task<GoogleSheetHeaders> GoogleSheetsIntegrationService::getHeaders(QString spreadsheetId, QString tabName) const {
    auto asking = request(headersEndpoint(spreadsheetId, tabName));
    const boost::json::object data = co_await std::move(asking);
    GoogleSheetHeaders result;
    if (const boost::json::value* headers = data.if_contains("headers"); headers != nullptr && headers->is_array()) {
        for (const auto& item : headers->get_array()) {
            // Every element is kept, whatever its type, so a header's index in the list equals its
            // index in the array.
            result.headers.append(json_read::textForm(item));
        }
    }
    if (const boost::json::value* defaults = data.if_contains("default_mapping");
        defaults != nullptr && defaults->is_object()) {
        for (const auto& entry : defaults->get_object()) {
            google_sheets_mapping::put(result.defaultMapping, keyText(entry.key()), json_read::textForm(entry.value()));
        }
    }
    co_return result;
}

QCoro::Task<GoogleSpreadsheet> GoogleSheetsIntegrationService::createTemplate(QString name) const {
    boost::json::object body;
    const QByteArray utf8 = name.toUtf8();
    body["name"] = boost::json::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    auto asking = request(base() + QStringLiteral("/template"), RequestMethod::Post, boost::json::value(std::move(body)));
    const boost::json::object data = co_await std::move(asking);
    // The id and name are read from "data" itself; there is no nested spreadsheet object as there
    // is a "mapping" object for a saved mapping.
    co_return GoogleSpreadsheet::fromJson(data);
}

QCoro::Task<std::vector<GoogleSheetsMapping>> GoogleSheetsIntegrationService::getMappings() const {
    auto asking = request(base() + QStringLiteral("/mappings"));
    const boost::json::object data = co_await std::move(asking);
    co_return listOf<GoogleSheetsMapping>(data, "mappings");
}

// Finds a mapping that was just saved by fetching the whole list once. With an id only the id is
// compared; without one, spreadsheet id and tab name must both match exactly, letter case
// included, and the first such entry wins. If none matches, it raises kMissingMapping; failures of
// the listing itself pass through unchanged.
QCoro::Task<GoogleSheetsMapping> GoogleSheetsIntegrationService::readBack(std::optional<std::int64_t> mappingId,
                                                                          QString spreadsheetId,
                                                                          QString sheetName) const {
    qCWarning(lcGoogleSheets) << "a saved mapping came back without its record; reading the list";
    auto listing = getMappings();
    const std::vector<GoogleSheetsMapping> mappings = co_await std::move(listing);
    for (const GoogleSheetsMapping& mapping : mappings) {
        const bool same = mappingId ? mapping.id == *mappingId
                                    : mapping.spreadsheetId == spreadsheetId && mapping.sheetName == sheetName;
        if (same) {
            co_return mapping;
        }
    }
    throw GoogleSheetsError(QString::fromLatin1(kMissingMapping));
}

// The service must outlive the returned task, because readBack is called on it after the first
// answer has arrived. The same holds for updateMapping.
QCoro::Task<GoogleSheetsMapping> GoogleSheetsIntegrationService::createMapping(GoogleSheetsMappingBody body) const {
    // Trimmed as toJson trims it, so that readBack compares with the id actually sent: " abc " is
    // posted and looked up as "abc". The tab name is left alone for the same reason.
    const QString spreadsheetId = body.spreadsheetId.trimmed();
    const QString sheetName = body.sheetName;
    auto asking = request(base() + QStringLiteral("/mappings"), RequestMethod::Post, boost::json::value(body.toJson()));
    const boost::json::object data = co_await std::move(asking);
    if (auto mapping = mappingIn(data)) {
        co_return *mapping;
    }
    auto reading = readBack(std::nullopt, spreadsheetId, sheetName);
    co_return co_await std::move(reading);
}

QCoro::Task<GoogleSheetsMapping> GoogleSheetsIntegrationService::updateMapping(std::int64_t mappingId,
                                                                               GoogleSheetsMappingBody body) const {
    auto asking = request(base() + QStringLiteral("/mappings/") + QString::number(mappingId), RequestMethod::Put,
                          boost::json::value(body.toJson()));
    const boost::json::object data = co_await std::move(asking);
    if (auto mapping = mappingIn(data)) {
        co_return *mapping;
    }
    // The empty texts are never compared, since a given id decides the match alone.
    auto reading = readBack(mappingId, {}, {});
    co_return co_await std::move(reading);
}

QCoro::Task<void> GoogleSheetsIntegrationService::deleteMapping(std::int64_t mappingId) const {
    // The task is awaited although its data is dropped; that is how a failed request or malformed
    // answer reaches the caller.
    auto asking = request(base() + QStringLiteral("/mappings/") + QString::number(mappingId), RequestMethod::Delete);
    (void)co_await std::move(asking);
}

// Without an id the body is an empty object, with no "mapping_id" key at all, rather than a null
// or 0 that could be read as an id.
QCoro::Task<GoogleSheetsSyncSummary> GoogleSheetsIntegrationService::syncNow(std::optional<std::int64_t> mappingId) const {
    boost::json::object body;
    if (mappingId) {
        body["mapping_id"] = *mappingId;
    }
    auto asking = request(base() + QStringLiteral("/sync-now"), RequestMethod::Post, boost::json::value(std::move(body)));
    const boost::json::object data = co_await std::move(asking);
    GoogleSheetsSyncSummary summary;
    if (const boost::json::value* value = data.if_contains("summary"); value != nullptr && value->is_object()) {
        for (const auto& entry : value->get_object()) {
            // Counts are kept as text and the map orders them by key, so the order in the answer
            // is lost. An answer without a summary object gives an empty map, not an error.
            summary[keyText(entry.key())] = json_read::textForm(entry.value());
        }
    }
    qCInfo(lcGoogleSheets) << "synchronisation finished;" << summary.size() << "summary counts";
    co_return summary;
}

QCoro::Task<void> GoogleSheetsIntegrationService::disconnect() const {
    // Posts an empty JSON object, which differs from passing no body: request() would then hand on
    // none.
    auto asking = request(base() + QStringLiteral("/disconnect"), RequestMethod::Post, boost::json::value(boost::json::object()));
    (void)co_await std::move(asking);
}

QCoro::Task<std::vector<GoogleSheetsSyncLog>> GoogleSheetsIntegrationService::getLogs(std::optional<QString> direction,
                                                                                     std::optional<QString> status) const {
    auto asking = request(logsEndpoint(direction, status));
    const boost::json::object data = co_await std::move(asking);
    std::vector<GoogleSheetsSyncLog> logs;
    // The log arrives as a page with a "data" list of its own, inside the answer's "data":
    // {"data": {"logs": {"data": [...]}}}. dataOf removes the outer level, and the inner one is
    // read below.
    const boost::json::value* page = data.if_contains("logs");
    if (page == nullptr || !page->is_object()) {
        // A missing page looks the same to the caller as a page without entries.
        co_return logs;
    }
    co_return listOf<GoogleSheetsSyncLog>(page->get_object(), "data");
}

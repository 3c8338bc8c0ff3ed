// The client of the back end's spreadsheet synchronisation under "integrations/google-sheets". It holds
// no state beyond how it sends: every screen makes its own instance.
#pragma once

#include "networks/http_types.h"
#include "services/crm_integrations/google_sheets_models.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/value.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// A failure of the client itself (an answer of the wrong shape); what() is the text to show.
class GoogleSheetsError : public std::runtime_error {
public:
    explicit GoogleSheetsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// One request as the client sends it: method, endpoint relative to the main API, and the JSON body.
struct GoogleSheetsRequest {
    RequestMethod method = RequestMethod::Get;
    QString endpoint;
    std::optional<boost::json::value> body;
};

// Sends a request and returns the decoded answer (none for an empty body); failures are raised.
// The default sends through the shared request function and response handler.
using GoogleSheetsSend = std::function<QCoro::Task<std::optional<boost::json::value>>(GoogleSheetsRequest)>;

class GoogleSheetsIntegrationService {
public:
    static constexpr char kBase[] = "integrations/google-sheets";
    static constexpr char kInvalidResponse[] = "Invalid server response.";
    static constexpr char kMissingMapping[] = "The server did not return the saved mapping.";

    explicit GoogleSheetsIntegrationService(GoogleSheetsSend send = {});

    [[nodiscard]] QCoro::Task<GoogleSheetsConnectionStatus> getStatus() const;
    [[nodiscard]] QCoro::Task<QString> getConnectUrl() const;
    [[nodiscard]] QCoro::Task<std::vector<GoogleSpreadsheet>> getSpreadsheets() const;
    [[nodiscard]] QCoro::Task<GoogleSheetTabs> getTabs(QString spreadsheetId) const;
    [[nodiscard]] QCoro::Task<GoogleSheetHeaders> getHeaders(QString spreadsheetId, QString tabName) const;
    [[nodiscard]] QCoro::Task<GoogleSpreadsheet> createTemplate(QString name) const;
    [[nodiscard]] QCoro::Task<std::vector<GoogleSheetsMapping>> getMappings() const;
    // An answer without a "mapping" object is read back once from the mapping list (by id for an
    // update, by spreadsheet and tab for a create) before it fails, so a retry does not duplicate it.
    [[nodiscard]] QCoro::Task<GoogleSheetsMapping> createMapping(GoogleSheetsMappingBody body) const;
    [[nodiscard]] QCoro::Task<GoogleSheetsMapping> updateMapping(std::int64_t mappingId, GoogleSheetsMappingBody body) const;
    [[nodiscard]] QCoro::Task<void> deleteMapping(std::int64_t mappingId) const;
    [[nodiscard]] QCoro::Task<GoogleSheetsSyncSummary> syncNow(std::optional<std::int64_t> mappingId = std::nullopt) const;
    [[nodiscard]] QCoro::Task<void> disconnect() const;
    // GET ".../logs?per_page=50[&status=…][&direction=…]": the first page of the log.
    [[nodiscard]] QCoro::Task<std::vector<GoogleSheetsSyncLog>> getLogs(std::optional<QString> direction,
                                                                        std::optional<QString> status) const;

    // Endpoint pieces (public for tests): the id as one URI component; queries go through query_encoder.
    [[nodiscard]] static QString encodeComponent(const QString& value);
    [[nodiscard]] static QString tabsEndpoint(const QString& spreadsheetId);
    [[nodiscard]] static QString headersEndpoint(const QString& spreadsheetId, const QString& tabName);
    [[nodiscard]] static QString logsEndpoint(const std::optional<QString>& direction, const std::optional<QString>& status);

    // The "data" object of an answer; fails with "Invalid server response." when the answer is not an
    // object; an absent or non-object "data" reads as empty.
    [[nodiscard]] static boost::json::object dataOf(const std::optional<boost::json::value>& answer);

private:
    [[nodiscard]] QCoro::Task<boost::json::object> request(QString endpoint, RequestMethod method = RequestMethod::Get,
                                                           std::optional<boost::json::value> body = std::nullopt) const;
    [[nodiscard]] QCoro::Task<GoogleSheetsMapping> readBack(std::optional<std::int64_t> mappingId,
                                                            QString spreadsheetId, QString sheetName) const;

    GoogleSheetsSend m_send;
};

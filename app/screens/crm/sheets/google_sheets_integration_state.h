// The state of the CRM's "Google Sheets" page: the connection, the mappings, the page's actions under one
// busy guard, and the mapping editor. No widgets: the page draws it and forwards input.
#pragma once

#include "services/crm_integrations/google_sheets_service.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

// How the page's connection card looks.
enum class SheetsConnectionState { connected, expired, error, notConnected };

namespace google_sheets_rules {

// Lower case, runs of characters other than a-z and 0-9 turned into one "_", no "_" at either end.
[[nodiscard]] QString normalizeHeader(const QString& header);
// The CRM lead field keys ("" first, for "Ignore this column") and their labels, in the editor's order.
[[nodiscard]] const std::vector<std::pair<QString, QString>>& fieldOptions();
[[nodiscard]] bool isFieldOption(const QString& key);
// (label, value) of the three sync directions.
[[nodiscard]] const std::vector<std::pair<QString, QString>>& directionOptions();
// "Sheets to ZELTO", "ZELTO to Sheets", else "Two-way".
[[nodiscard]] QString directionLabel(const QString& direction);
[[nodiscard]] SheetsConnectionState connectionState(const std::optional<GoogleSheetsConnectionStatus>& status);
// The colour of a connection state: green, orange, red, or blue-grey while not connected.
[[nodiscard]] QColor stateColour(SheetsConnectionState state);
// A mapping's pill colour: green while active, orange while paused.
[[nodiscard]] QColor mappingColour(bool active);
// "Imported 12, exported 0, duplicates 3, failed 0."
[[nodiscard]] QString summaryText(const GoogleSheetsSyncSummary& summary);
// A date-time in local time, "d MMM yyyy, h:mm a" (long) or "d MMM, h:mm a" (short), English month names.
[[nodiscard]] QString formatMoment(const QDateTime& moment, bool withYear = true);
// The configured host of the Google authorisation page (ZELTO_GOOGLE_AUTH_HOST, else accounts.google.com).
[[nodiscard]] QString authorizationHost();
// Whether a connect link may be handed to the browser: https and exactly the configured host.
[[nodiscard]] bool isAllowedConnectLink(const QUrl& url, const QString& host);

}  // namespace google_sheets_rules

class GoogleSheetsIntegrationState final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 1000;

    struct Deps {
        GoogleSheetsSend send;                          // empty: the shared request function
        std::function<bool(const QUrl&)> openExternal;  // empty: the platform's URL launcher
        QString authorizationHost;                      // empty: google_sheets_rules::authorizationHost()
    };

    explicit GoogleSheetsIntegrationState(Deps deps = {}, QObject* parent = nullptr);

    // ---- page --------------------------------------------------------------------------------------
    [[nodiscard]] const std::optional<GoogleSheetsConnectionStatus>& connectionStatus() const { return m_status; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool connected() const { return m_status && m_status->connected; }
    [[nodiscard]] SheetsConnectionState connectionState() const;
    [[nodiscard]] const std::vector<GoogleSpreadsheet>& spreadsheets() const { return m_spreadsheets; }
    [[nodiscard]] const std::vector<GoogleSheetsMapping>& mappings() const { return m_mappings; }
    [[nodiscard]] bool loading() const { return m_loading > 0 || !m_refreshed; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_errorText; }

    QCoro::Task<void> refresh();
    QCoro::Task<void> connectAccount();
    // After the user confirmed in the dialog.
    QCoro::Task<void> disconnect();
    QCoro::Task<void> syncNow(std::optional<std::int64_t> mappingId = std::nullopt);
    // After the user confirmed in the dialog.
    QCoro::Task<void> deleteMapping(GoogleSheetsMapping mapping);

    // ---- editor ------------------------------------------------------------------------------------
    [[nodiscard]] const QString& spreadsheetIdText() const { return m_spreadsheetId; }
    // Typing: changes nothing else and redraws nothing.
    void setSpreadsheetIdText(const QString& text) { m_spreadsheetId = text; }
    [[nodiscard]] const QString& templateNameText() const { return m_templateName; }
    void setTemplateNameText(const QString& text) { m_templateName = text; }
    [[nodiscard]] const std::vector<GoogleSheetTab>& sheetTabs() const { return m_tabs; }
    [[nodiscard]] const QStringList& sheetHeaders() const { return m_headers; }
    [[nodiscard]] const GoogleSheetsFieldMapping& fieldMapping() const { return m_fieldMapping; }
    [[nodiscard]] const std::optional<QString>& selectedSpreadsheetName() const { return m_selectedSpreadsheetName; }
    [[nodiscard]] const std::optional<QString>& selectedSheet() const { return m_selectedSheet; }
    [[nodiscard]] const QString& syncDirection() const { return m_syncDirection; }
    [[nodiscard]] bool autoCreateLeads() const { return m_autoCreate; }
    [[nodiscard]] bool notifyInApp() const { return m_notifyInApp; }
    [[nodiscard]] bool notifyEmail() const { return m_notifyEmail; }
    [[nodiscard]] bool isActive() const { return m_isActive; }
    [[nodiscard]] const std::optional<std::int64_t>& editingMappingId() const { return m_editingId; }
    // The index into spreadsheets() whose id equals the "Spreadsheet ID" text, or -1.
    [[nodiscard]] int chosenSpreadsheetIndex() const;
    // The option key a header row shows: fieldMapping[normalised header] when it is an option, else "".
    [[nodiscard]] QString shownFieldFor(const QString& header) const;

    QCoro::Task<void> chooseSpreadsheet(GoogleSpreadsheet spreadsheet);
    QCoro::Task<void> chooseTab(QString tabName);
    QCoro::Task<void> loadTabs();
    QCoro::Task<void> loadHeaders();
    QCoro::Task<void> createTemplate();
    QCoro::Task<void> editMapping(GoogleSheetsMapping mapping);
    QCoro::Task<void> saveMapping();
    void setFieldFor(const QString& header, const QString& key);
    void setSyncDirection(const QString& direction);
    void setAutoCreateLeads(bool on);
    void setNotifyInApp(bool on);
    void setNotifyEmail(bool on);
    void setActive(bool on);
    void resetEditor();

    // The mapping body the save would send.
    [[nodiscard]] GoogleSheetsMappingBody mappingBody() const;
    // The first failing save check's message, or none.
    [[nodiscard]] std::optional<QString> saveProblem() const;

Q_SIGNALS:
    void changed();
    // A short message for the snack bar (English; the page passes it through the copy table).
    void message(const QString& text, bool error);

private:
    // The busy guard: runs `action` unless another action runs (then it is dropped without a word);
    // a failure is shown as an error message.
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> action);
    void fail(const std::exception_ptr& failure);
    [[nodiscard]] static QString failureMessage(const std::exception_ptr& failure);

    QCoro::Task<void> loadTabsStep();
    QCoro::Task<void> loadHeadersStep();
    QCoro::Task<void> connectSteps();
    QCoro::Task<void> disconnectSteps();
    QCoro::Task<void> syncSteps(std::optional<std::int64_t> mappingId);
    QCoro::Task<void> deleteSteps(GoogleSheetsMapping mapping);
    QCoro::Task<void> templateSteps();
    QCoro::Task<void> saveSteps();
    QCoro::Task<void> editSteps(GoogleSheetsFieldMapping stored);

    GoogleSheetsIntegrationService m_service;
    std::function<bool(const QUrl&)> m_openExternal;
    QString m_authHost;

    std::optional<GoogleSheetsConnectionStatus> m_status;
    std::vector<GoogleSpreadsheet> m_spreadsheets;
    std::vector<GoogleSheetsMapping> m_mappings;
    int m_loading = 0;
    bool m_refreshed = false;
    std::uint64_t m_appliedGeneration = 0;
    bool m_busy = false;
    std::optional<QString> m_errorText;
    std::uint64_t m_refreshGeneration = 0;

    QString m_spreadsheetId;
    QString m_templateName;
    std::vector<GoogleSheetTab> m_tabs;
    QStringList m_headers;
    GoogleSheetsFieldMapping m_fieldMapping;
    std::optional<QString> m_selectedSpreadsheetName;
    std::optional<QString> m_selectedSheet;
    QString m_syncDirection = QStringLiteral("both");
    bool m_autoCreate = true;
    bool m_notifyInApp = true;
    bool m_notifyEmail = true;
    bool m_isActive = true;
    std::optional<std::int64_t> m_editingId;
};

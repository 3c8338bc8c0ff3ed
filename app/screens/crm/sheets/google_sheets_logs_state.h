// The sync log page's state: the first page of the log, filtered by outcome and direction.
#pragma once

#include "services/crm_integrations/google_sheets_service.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

// How an entry's outcome looks: an accent name ("green", "amber", "red", "yellow", "bluegrey") and an icon.
struct SyncLogLook {
    QString accent;
    QString icon;
    // The accent's own colour: green, orange, red, amber or blue-grey.
    QColor colour;
};

namespace google_sheets_logs_rules {
[[nodiscard]] SyncLogLook lookOf(const QString& status);
// Blue-grey: the row pill's colour and that of a status the page does not name.
[[nodiscard]] QColor blueGrey();
// (label, value) of the two filters, "All statuses" / "Both directions" first with the empty value.
[[nodiscard]] const std::vector<std::pair<QString, QString>>& statusFilters();
[[nodiscard]] const std::vector<std::pair<QString, QString>>& directionFilters();
// The lead name, or "Lead sync" when it is none or empty.
[[nodiscard]] QString titleOf(const GoogleSheetsSyncLog& log);
}  // namespace google_sheets_logs_rules

class GoogleSheetsSyncLogsState final : public QObject {
    Q_OBJECT
public:
    explicit GoogleSheetsSyncLogsState(GoogleSheetsSend send = {}, QObject* parent = nullptr);

    [[nodiscard]] const std::vector<GoogleSheetsSyncLog>& entries() const { return m_entries; }
    [[nodiscard]] const QString& statusFilter() const { return m_status; }
    [[nodiscard]] const QString& directionFilter() const { return m_direction; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_error; }

    // Loads with the current filters; an older load's answer is dropped when a newer one started.
    QCoro::Task<void> load();
    QCoro::Task<void> setStatusFilter(QString status);
    QCoro::Task<void> setDirectionFilter(QString direction);

Q_SIGNALS:
    void changed();

private:
    GoogleSheetsIntegrationService m_service;
    std::vector<GoogleSheetsSyncLog> m_entries;
    QString m_status;
    QString m_direction;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::uint64_t m_generation = 0;
};

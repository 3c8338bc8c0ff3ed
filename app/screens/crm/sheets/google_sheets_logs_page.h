// The spreadsheet sync log page: the two filters and the entries of the log's first page.
#pragma once

#include "screens/crm/sheets/google_sheets_logs_state.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class CrmIconAction;

class GoogleSheetsSyncLogsScreen final : public QWidget {
    Q_OBJECT
public:
    // Starts the first load at once.
    explicit GoogleSheetsSyncLogsScreen(GoogleSheetsSend send = {}, QWidget* parent = nullptr);

    [[nodiscard]] GoogleSheetsSyncLogsState& state() const { return *m_state; }

private:
    void scheduleRender();
    void render();
    QWidget* entryCard(const GoogleSheetsSyncLog& log, QWidget* parent) const;

    GoogleSheetsSyncLogsState* m_state;
    QWidget* m_filters = nullptr;
    QVBoxLayout* m_bodyHost = nullptr;
    QPointer<QWidget> m_body;
    CrmIconAction* m_refresh = nullptr;
    bool m_renderQueued = false;
};

namespace google_sheets_logs {
// Pushes the logs page on the navigator nearest `context`.
void open(QWidget* context, GoogleSheetsSend send = {});
}  // namespace google_sheets_logs

// The read view of one lead in the CRM's glass dialog: chips, contact with its launchers, requirements,
// notes, the follow-up section other features install, and the lead's next steps (edit, star, convert
// to a client, start a deal or a follow-up task).
#pragma once

#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AppState;

namespace crm_home {
// What the installed lead details opener does: the details in a glass dialog titled "Lead • <name>" that
// a tap outside closes; completes when it closes.
QCoro::Task<void> showLeadDetailsDialog(QWidget* context, AppState& store, Lead lead);
}  // namespace crm_home

namespace lead_details_rules {
// "{area or —} • {n} BR • {min} - {max}", or none when the area is blank, the maximum budget is 0 or less
// and there are no bedrooms.
[[nodiscard]] std::optional<QString> requirementsLine(const Lead& lead);
struct Chip {
    enum class Kind { plain, priority, duplicate };
    QString text;  // in the current language
    Kind kind = Kind::plain;
};
// The chips after the type badge, in order.
[[nodiscard]] std::vector<Chip> chips(const AppState& store, const Lead& lead);
}  // namespace lead_details_rules

class LeadDetailsContent final : public QWidget {
    Q_OBJECT
public:
    LeadDetailsContent(AppState& store, Lead lead, QWidget* parent = nullptr);
    [[nodiscard]] const Lead& lead() const { return m_lead; }
    // Closes the enclosing dialog (or runs the given closer).
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }
    void close();

    // The buttons' actions.
    void toggleStar();
    void convertToClient();

private:
    AppState* m_store;
    Lead m_lead;
    std::function<void()> m_closer;
};

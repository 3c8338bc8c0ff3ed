// The lead editor: the one form in which a CRM lead is created or changed, shown in the CRM's glass
// dialog; and the date-then-time picker of follow-ups.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/leads/lead_editor_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppState;
class CrmGlassButton;
class GlassDropdownField;
class GlassTextField;
class KivoSwitchRow;
class QLabel;
class QVBoxLayout;

namespace crm_home {
// The date picker (1 January 2020 … 1 January 2100) then the time picker, both preset to `initial`; the
// chosen local date and time (seconds 0), or none when either is dismissed.
QCoro::Task<std::optional<DateTime>> pickDateTime(QWidget* context, DateTime initial);
// What the installed lead editor opener does: the editor in a glass dialog titled "New Lead" or
// "Edit Lead"; completes when the dialog closes.
QCoro::Task<void> showLeadEditorDialog(QWidget* context, AppState& store, std::optional<Lead> lead);
}  // namespace crm_home

class LeadEditor final : public QWidget, public CrmEditorSubmission {
    Q_OBJECT
public:
    LeadEditor(AppState& store, std::optional<Lead> lead, QWidget* parent = nullptr);

    [[nodiscard]] LeadEditorState& state() { return m_state; }
    // Closes the enclosing dialog (or runs the given closer).
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }
    void close();

    // The "Save" button.
    QCoro::Task<void> save();
    // The "Delete" button (existing leads only).
    QCoro::Task<void> remove();
    // Asks the store for the team (managers only) and shows it in the assignee choice.
    QCoro::Task<void> loadTeam();

    // The follow-up chosen by the picker; none leaves it as it is.
    void takeFollowUp(std::optional<crm_home::DateTime> chosen);
    void clearFollowUp();

    [[nodiscard]] GlassTextField* field(LeadEditorState::Field which) const;
    [[nodiscard]] QWidget* duplicateWarning() const { return m_duplicate; }
    [[nodiscard]] QString duplicateText() const;
    [[nodiscard]] CrmGlassButton* saveButton() const { return m_save; }

protected:
    void savingChanged() override;

private:
    QCoro::Task<void> saveSteps();
    void refresh();
    void refreshAssignee();
    void showFieldErrors(const LeadEditorState::Outcome& outcome);

    AppState* m_store;
    LeadEditorState m_state;
    bool m_manager;
    std::function<void()> m_closer;

    QWidget* m_duplicate = nullptr;
    QLabel* m_duplicateText = nullptr;
    GlassTextField* m_name = nullptr;
    GlassTextField* m_budgetMin = nullptr;
    GlassTextField* m_budgetMax = nullptr;
    GlassTextField* m_cost = nullptr;
    GlassTextField* m_campaign = nullptr;
    QWidget* m_purchasePair = nullptr;
    QVBoxLayout* m_assigneeHost = nullptr;
    GlassDropdownField* m_assignee = nullptr;
    CrmGlassButton* m_followUp = nullptr;
    CrmGlassButton* m_clear = nullptr;
    CrmGlassButton* m_save = nullptr;
};

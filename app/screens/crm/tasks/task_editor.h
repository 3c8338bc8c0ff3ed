// The task editor dialog: title, priority, the linked record, due time, done, notes, "Cancel" and
// "Save"; and its opener.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/tasks/tasks_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class AppState;
class CrmGlassButton;
class GlassTextField;
class QPlainTextEdit;
class QVBoxLayout;

class TaskEditor final : public QWidget, public CrmEditorSubmission {
    Q_OBJECT
public:
    TaskEditor(AppState& state, std::optional<FollowUpTask> existing,
               std::optional<std::pair<QString, QString>> prefillRelated = std::nullopt, QWidget* parent = nullptr);
    ~TaskEditor() override;
    [[nodiscard]] TaskEditorState& form() { return *m_form; }
    void save();
    // "Due": the date-then-time picker from the current due time; a dismissal keeps it.
    void pickDue();
    void setDue(const crm_home::DateTime& due);

protected:
    void savingChanged() override;

private:
    void rebuildChoices();
    AppState& m_state;
    std::unique_ptr<TaskEditorState> m_form;
    QVBoxLayout* m_choices;
    GlassTextField* m_title;
    QPlainTextEdit* m_notes;
    CrmGlassButton* m_due;
    CrmGlassButton* m_save;
};

namespace crm_home {
// Shows the task editor ("Edit Task" for a saved task, "New Task" otherwise; `prefillRelated` links a
// new one) over `context`'s window; completes when it closes.
QCoro::Task<void> openTaskEditorDialog(QWidget* context, AppState& state, std::optional<FollowUpTask> existing,
                                       std::optional<std::pair<QString, QString>> prefillRelated = std::nullopt);
}  // namespace crm_home

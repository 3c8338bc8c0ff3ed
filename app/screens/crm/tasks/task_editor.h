// The task editor dialog: title, priority, the linked record, due time, done, notes, "Cancel" and
// "Save"; and its opener.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/editors/crm_record_editor.h"
#include "screens/crm/tasks/tasks_state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

class AppState;
class GlassButton;
class QVBoxLayout;

class TaskEditor final : public CrmRecordEditor {
    Q_OBJECT
public:
    TaskEditor(AppState& state, std::optional<FollowUpTask> existing,
               std::optional<std::pair<QString, QString>> prefillRelated = std::nullopt,
               QWidget* parent = nullptr);
    ~TaskEditor() override;
    [[nodiscard]] TaskEditorState& form() { return *m_form; }
    void save() override;
    // "Due": the date-then-time picker from the current due time; a dismissal keeps it.
    void pickDue();
    void setDue(const crm_home::DateTime& due);

private:
    void rebuildChoices();
    AppState& m_state;
    std::unique_ptr<TaskEditorState> m_form;
    QVBoxLayout* m_choices;
    GlassButton* m_due;
};

namespace crm_home {
// Shows the task editor ("Edit Task" for a saved task, "New Task" otherwise; `prefillRelated` links a
// new one) over `context`'s window; completes when it closes.
QCoro::Task<void> openTaskEditorDialog(
    QWidget* context, AppState& state, std::optional<FollowUpTask> existing,
    std::optional<std::pair<QString, QString>> prefillRelated = std::nullopt);
}  // namespace crm_home

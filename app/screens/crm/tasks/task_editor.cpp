/*
 * Edits one follow-up task in a form whose values live in a TaskEditorState, while the widgets
 * only show and change them. Text fields are given the addresses of its members; the switch, the
 * choices and the date picker write through callbacks. The choice rows are rebuilt when the
 * related choices ask for it, and the due date returns from a picker that is awaited. Saving has
 * the state build a task, shows its message if that fails, and otherwise submits the task to the
 * store.
 */
#include "screens/crm/tasks/task_editor.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/lead_editor.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

// The editor can be closed while the picker is open, so it is held by a guarded pointer and tested
// again after the wait. A cancelled picker returns no value and leaves the due date as it was.
QCoro::Task<void> pickDueFor(QPointer<TaskEditor> editor, crm_home::DateTime current) {
    auto picking = crm_home::pickDateTime(editor, current);
    const std::optional<crm_home::DateTime> picked = co_await std::move(picking);
    if (editor && picked) {
        editor->setDue(*picked);
    }
}

QString dueLabel(const crm_home::DateTime& due) {
    return design::context().copy(QStringLiteral("Due")) + QStringLiteral(": ") + crm_home::fmtDateTime(due);
}

}  // namespace

TaskEditor::TaskEditor(AppState& state, std::optional<FollowUpTask> existing,
                       std::optional<std::pair<QString, QString>> prefillRelated, QWidget* parent)
    : CrmRecordEditor(QStringLiteral("crm_task_editor"), 14, {}, parent),
      m_state(state),
      m_form(std::make_unique<TaskEditorState>(state, std::move(existing), std::move(prefillRelated),
                                               crm_home::DateTime::now())) {
    fields()->add(fields()->textField(QStringLiteral("Title"), &m_form->taskTitle));
    // The column is added empty to hold its place between the title and the due row;
    // rebuildChoices() fills it once the other fields exist.
    m_choices = editor_form::rowsColumn(fields()->column(), 14);
    QPointer<TaskEditor> self(this);
    m_due = fields()->dateTimeButton(dueLabel(m_form->dueAt), QStringLiteral("calendar_month"), [self] {
        if (self) {
            self->pickDue();
        }
    });
    auto* done = new crm_records_ui::SwitchRow(QStringLiteral("Done"), m_form->done, [self](bool value) {
        if (self) {
            self->m_form->done = value;
        }
    });
    fields()->addPair(m_due, done);
    fields()->add(fields()->notesField(QStringLiteral("Notes"), &m_form->notes));
    addActions();
    rebuildChoices();
}

TaskEditor::~TaskEditor() = default;

void TaskEditor::rebuildChoices() {
    editor_form::clearRows(m_choices);
    QPointer<TaskEditor> self(this);
    QList<QPair<QString, QString>> priorities;
    for (const Priority priority : {Priority::low, Priority::medium, Priority::high, Priority::urgent}) {
        // The first text is shown, the second is the untranslated label that comes back as the
        // chosen value.
        priorities.append({design::context().copy(crm_home::enumLabel(priority)), crm_home::enumLabel(priority)});
    }
    m_choices->addWidget(editor_form::choice(
        QStringLiteral("Priority"), priorities, crm_home::enumLabel(m_form->priority),
        [self](const QString& value) {
            if (!self) {
                return;
            }
            // Finds the priority by its label again; a text that matches none changes nothing.
            // This list has to match the one above, or a priority could be offered and not stored.
            for (const Priority priority :
                 {Priority::low, Priority::medium, Priority::high, Priority::urgent}) {
                if (crm_home::enumLabel(priority) == value) {
                    self->m_form->priority = priority;
                }
            }
        },
        this));
    const std::vector<crm_related::Item> items = m_form->items();
    crm_editors::addRelatedChoices(
        this, m_choices, m_form->relatedType, items, m_form->relatedId,
        [this](const QString& type) { m_form->chooseType(type); },
        [this](const QString& id) { m_form->relatedId = id; }, [this] { rebuildChoices(); });
}

void TaskEditor::pickDue() {
    QCoro::connect(pickDueFor(QPointer<TaskEditor>(this), m_form->dueAt), this, [] {});
}

void TaskEditor::setDue(const crm_home::DateTime& due) {
    // The form holds the value that is saved and the button only a text made from it, so both are
    // set here together.
    m_form->dueAt = due;
    m_due->setLabel(dueLabel(due));
}

void TaskEditor::save() {
    if (saving()) {
        return;
    }
    TaskEditorState::Outcome outcome = m_form->build();
    // A message means there is no task to save, so this return must come before outcome.task is
    // dereferenced.
    if (!outcome.toast.isEmpty()) {
        common::showAppToast(outcome.toast);
        return;
    }
    AppState* store = &m_state;
    FollowUpTask task = std::move(*outcome.task);
    // The callback holds the store and its own copy of the task, not the editor, so the save does
    // not read the form again.
    submit([store, task]() { return store->saveTask(task); }, QStringLiteral("Task saved."));
}

namespace crm_home {

QCoro::Task<void> openTaskEditorDialog(QWidget* context, AppState& state,
                                       std::optional<FollowUpTask> existing,
                                       std::optional<std::pair<QString, QString>> prefillRelated) {
    auto* editor = new TaskEditor(state, std::move(existing), std::move(prefillRelated));
    auto opening =
        openRecordEditor(context, editor->form().title(), editor, QStringLiteral("crm_task_editor_dialog"));
    co_await std::move(opening);
}

}  // namespace crm_home

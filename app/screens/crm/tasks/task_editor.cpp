#include "screens/crm/tasks/task_editor.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/lead_editor.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

void closeEditor(QWidget* editor, const QVariant& value) {
    if (auto* dialog = qobject_cast<GlassDialog*>(editor->window())) {
        dialog->closeWith(value);
    }
}

QCoro::Task<void> saveTask(QPointer<TaskEditor> editor, AppState* state, FollowUpTask task) {
    auto saving = state->saveTask(std::move(task));
    co_await std::move(saving);
    if (!editor) {
        co_return;
    }
    toasts::showAppToast(QStringLiteral("Task saved."));
    closeEditor(editor, true);
}

QCoro::Task<void> pickDueFor(QPointer<TaskEditor> editor, crm_home::DateTime current) {
    auto picking = crm_home::pickDateTime(editor, current);
    const std::optional<crm_home::DateTime> picked = co_await std::move(picking);
    if (editor && picked) {
        editor->setDue(*picked);
    }
}

QString dueLabel(const crm_home::DateTime& due) {
    return crm_home::copy(QStringLiteral("Due")) + QStringLiteral(": ") + crm_home::fmtDateTime(due);
}

}  // namespace

TaskEditor::TaskEditor(AppState& state, std::optional<FollowUpTask> existing,
                       std::optional<std::pair<QString, QString>> prefillRelated, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_form(std::make_unique<TaskEditorState>(state, std::move(existing), std::move(prefillRelated),
                                               crm_home::DateTime::now())) {
    setObjectName(QStringLiteral("crm_task_editor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_title = new GlassTextField(QStringLiteral("Title"), QString(), 1.0, this);
    m_title->setText(m_form->taskTitle);
    connect(m_title->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { m_form->taskTitle = text; });
    column->addWidget(m_title);
    auto* choices = new QWidget(this);
    m_choices = new QVBoxLayout(choices);
    m_choices->setContentsMargins(0, 0, 0, 0);
    m_choices->setSpacing(14);
    column->addWidget(choices);
    QPointer<TaskEditor> self(this);
    m_due = new CrmGlassButton(dueLabel(m_form->dueAt), QStringLiteral("calendar_month"), [self] {
        if (self) {
            self->pickDue();
        }
    });
    auto* done = new crm_records_ui::SwitchRow(QStringLiteral("Done"), m_form->done, [self](bool value) {
        if (self) {
            self->m_form->done = value;
        }
    });
    column->addWidget(new ZeltoFormRow(m_due, done, this));
    m_notes = crm_records_ui::noteField(QStringLiteral("Notes"), m_form->notes, 3, this);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_form->notes = m_notes->toPlainText(); });
    column->addWidget(crm_records_ui::labelled(QStringLiteral("Notes"), m_notes, this));
    auto* cancel = new CrmGlassButton(QStringLiteral("Cancel"), QStringLiteral("close"), [self] {
        if (self) {
            closeEditor(self, false);
        }
    });
    m_save = new CrmGlassButton(QStringLiteral("Save"), QStringLiteral("check"), [self] {
        if (self) {
            self->save();
        }
    }, true);
    column->addWidget(new ZeltoFormRow(cancel, m_save, this));
    rebuildChoices();
}

TaskEditor::~TaskEditor() = default;

void TaskEditor::rebuildChoices() {
    while (QLayoutItem* item = m_choices->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QPointer<TaskEditor> self(this);
    QList<QPair<QString, QString>> priorities;
    for (const Priority priority : {Priority::low, Priority::medium, Priority::high, Priority::urgent}) {
        priorities.append({crm_home::copy(crm_home::enumLabel(priority)), crm_home::enumLabel(priority)});
    }
    m_choices->addWidget(crm_records_ui::dropdown(QStringLiteral("Priority"), priorities,
                                                  crm_home::enumLabel(m_form->priority),
                                                  [self](const QString& value) {
                                                      if (!self) {
                                                          return;
                                                      }
                                                      for (const Priority priority : {Priority::low, Priority::medium,
                                                                                      Priority::high, Priority::urgent}) {
                                                          if (crm_home::enumLabel(priority) == value) {
                                                              self->m_form->priority = priority;
                                                          }
                                                      }
                                                  },
                                                  this));
    const std::vector<crm_related::Item> items = m_form->items();
    QList<QPair<QString, QString>> types;
    for (const crm_related::TypeChoice& choice : crm_related::typeChoices()) {
        types.append({crm_home::copy(choice.label), choice.value});
    }
    m_choices->addWidget(crm_records_ui::dropdown(QStringLiteral("Related to"), types, m_form->relatedType,
                                                  [self](const QString& type) {
                                                      if (self) {
                                                          self->m_form->chooseType(type);
                                                          self->rebuildChoices();
                                                      }
                                                  },
                                                  this));
    QList<QPair<QString, QString>> records;
    for (const crm_related::Item& item : items) {
        records.append({item.label, item.id});
    }
    m_choices->addWidget(crm_records_ui::dropdown(QStringLiteral("Select item"), records, m_form->relatedId,
                                                  [self](const QString& id) {
                                                      if (self) {
                                                          self->m_form->relatedId = id;
                                                      }
                                                  },
                                                  this));
}

void TaskEditor::pickDue() {
    [[maybe_unused]] auto picking = pickDueFor(QPointer<TaskEditor>(this), m_form->dueAt);
}

void TaskEditor::setDue(const crm_home::DateTime& due) {
    m_form->dueAt = due;
    m_due->setLabel(dueLabel(due));
}

void TaskEditor::save() {
    if (saving()) {
        return;
    }
    TaskEditorState::Outcome outcome = m_form->build();
    if (!outcome.toast.isEmpty()) {
        toasts::showAppToast(outcome.toast);
        return;
    }
    QPointer<TaskEditor> self(this);
    AppState* store = &m_state;
    FollowUpTask task = std::move(*outcome.task);
    [[maybe_unused]] auto submitting = submitEditor(
        this, [self, store, task]() { return saveTask(self, store, task); },
        [self] {
            if (self) {
                closeEditor(self, true);
            }
        });
}

void TaskEditor::savingChanged() {
    m_save->setLabel(saving() ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    m_save->setButtonEnabled(!saving());
}

namespace crm_home {

QCoro::Task<void> openTaskEditorDialog(QWidget* context, AppState& state, std::optional<FollowUpTask> existing,
                                       std::optional<std::pair<QString, QString>> prefillRelated) {
    auto* editor = new TaskEditor(state, std::move(existing), std::move(prefillRelated));
    auto* dialog = new GlassDialog(editor->form().title(), editor, true);
    dialog->setObjectName(QStringLiteral("crm_task_editor_dialog"));
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home

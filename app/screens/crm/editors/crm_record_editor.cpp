// The CRM record editors' shared frame and opener.
#include "screens/crm/editors/crm_record_editor.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>

namespace {

// Awaits the save, then announces it and closes the editor's dialog as saved. The callable is
// taken by value, so it sits in this coroutine's frame and its captures stay valid while the task
// it returned is running. If the save throws, the toast and the close are skipped and the
// exception reaches the awaiting caller.
QCoro::Task<void> storeThenClose(QPointer<CrmRecordEditor> editor, std::function<QCoro::Task<void>()> store,
                                 QString savedText) {
    auto storing = store();
    co_await std::move(storing);
    // The editor can be deleted while the save is pending. Then there is nothing to close, and no
    // toast is shown either.
    if (!editor) {
        co_return;
    }
    common::showAppToast(savedText);
    editor->closeDialog(true);
}

}  // namespace

CrmRecordEditor::CrmRecordEditor(const QString& objectName, int spacing, EditorForm::Actions actions,
                                 QWidget* parent)
    : QWidget(parent), m_form(new EditorForm(spacing, this)), m_actions(std::move(actions)) {
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
}

void CrmRecordEditor::addActions() {
    // Works on a copy, so the look given to the constructor is kept, while any save or cancel
    // callback that came with it is replaced below.
    EditorForm::Actions actions = m_actions;
    QPointer<CrmRecordEditor> self(this);
    actions.save = [self] {
        if (self) {
            self->save();
        }
    };
    actions.cancel = [self] {
        if (self) {
            self->closeDialog(false);
        }
    };
    m_form->addActions(std::move(actions));
}

// Does nothing when the editor is not inside a glass dialog, so it can be called wherever the
// editor is hosted.
void CrmRecordEditor::closeDialog(bool saved) {
    if (GlassDialog* dialog = GlassDialog::around(this)) {
        dialog->closeWith(saved);
    }
}

void CrmRecordEditor::submit(std::function<QCoro::Task<void>()> store, const QString& savedText) {
    QPointer<CrmRecordEditor> self(this);
    auto submitting = submitEditor(
        this,
        [self, store = std::move(store), savedText]() { return storeThenClose(self, store, savedText); },
        [self] {
            // This path closes the dialog as saved but shows no `savedText`; only storeThenClose
            // shows that toast.
            if (self) {
                self->closeDialog(true);
            }
        });
    // Tied to the application object rather than to the editor, which may be gone before the task
    // ends. The callbacks above therefore check `self`.
    QCoro::connect(std::move(submitting), qApp, [] {});
}

void CrmRecordEditor::savingChanged() {
    m_form->setBusy(saving());
}

namespace crm_editors {

void addRelatedChoices(QWidget* owner, QVBoxLayout* column, const QString& type,
                       const std::vector<crm_related::Item>& items, const QString& id,
                       std::function<void(const QString&)> onType, std::function<void(const QString&)> onItem,
                       std::function<void()> rebuild) {
    const QPointer<QWidget> alive(owner);
    // Wraps a callback so that it is dropped once `owner` is deleted. The wrapper holds only a
    // weak pointer and does not keep the widget alive.
    const auto guarded = [alive](std::function<void(const QString&)> action) {
        return [alive, action = std::move(action)](const QString& value) {
            if (alive) {
                action(value);
            }
        };
    };
    QList<QPair<QString, QString>> types;
    for (const crm_related::TypeChoice& each : crm_related::typeChoices()) {
        types.append({design::context().copy(each.label), each.value});
    }
    column->addWidget(editor_form::choice(
        QStringLiteral("Related to"), types, type,
        guarded([onType = std::move(onType), rebuild = std::move(rebuild)](const QString& value) {
            // The new type must be stored before the rebuild, which would otherwise still show the
            // items of the previous type.
            onType(value);
            rebuild();
        }),
        owner));
    QList<QPair<QString, QString>> records;
    for (const crm_related::Item& item : items) {
        records.append({item.label, item.id});
    }
    column->addWidget(
        editor_form::choice(QStringLiteral("Select item"), records, id, guarded(std::move(onItem)), owner));
}

}  // namespace crm_editors

namespace crm_home {

QCoro::Task<void> openRecordEditor(QWidget* context, QString title, CrmRecordEditor* editor,
                                   QString dialogName) {
    // Without a context no dialog is made to take the editor, so it is deleted here and the task
    // completes at once.
    if (context == nullptr) {
        delete editor;
        co_return;
    }
    auto* dialog = new GlassDialog(title, editor, true);
    if (!dialogName.isEmpty()) {
        dialog->setObjectName(dialogName);
    }
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home

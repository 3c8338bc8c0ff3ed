// The site editor's questions.
#include "screens/sites/editor/site_editor_dialogs.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroSignal>

#include <QPointer>

#include <memory>

namespace site_editor_dialogs {

// Asks a yes-or-no question as a coroutine: ask() builds the dialog, suspends until
// QDialog::finished and returns the outcome. confirmDiscard() sits on top of it and fills in one
// fixed question. The context widget and the dialog can both go away while the coroutine is
// suspended, so both are held in QPointers and tested again after the wait. Escape, the cancel
// button and closing the dialog all finish with a result other than Accepted, which comes back as
// false.
QCoro::Task<bool> ask(QWidget* context, Question question) {
    QPointer<QWidget> guard(context);
    if (!guard) {
        co_return false;
    }
    auto* cancel = new KivoTextButton(question.cancelLabel);
    cancel->setObjectName(question.objectName + QStringLiteral("_cancel"));
    TapControl* confirm = nullptr;
    ZeltoLiquidButton* filled = nullptr;
    if (question.filled) {
        filled =
            page_buttons::primary(question.confirmLabel, question.objectName + QStringLiteral("_confirm"), nullptr, 40);
        confirm = filled;
    } else {
        auto* text = new KivoTextButton(question.confirmLabel);
        text->setObjectName(question.objectName + QStringLiteral("_confirm"));
        text->setColor(question.danger ? page_text::color(page_text::Role::danger)
                                       : design::palette().primaryText);
        confirm = text;
    }
    ZeltoLiquidAlertDialog::Content content;
    content.title = question.title;
    content.message = question.message;
    content.content = question.form;
    content.actions = {cancel, confirm};
    content.background = &KivoPalette::surface;
    QPointer<ZeltoLiquidAlertDialog> dialog = new ZeltoLiquidAlertDialog(content, guard->window());
    dialog->setObjectName(question.objectName);
    dialog->setAccessibleName(question.title);
    QObject::connect(cancel, &TapControl::tapped, dialog, &QDialog::reject);
    // The confirm handler needs its own copy of the check. With no check set, one press accepts; a
    // check that returns false leaves the dialog open for another try.
    std::function<bool()> accepts = question.accepts;
    const auto onConfirm = [dialog, accepts] {
        if (dialog && (!accepts || accepts())) {
            dialog->accept();
        }
    };
    if (filled != nullptr) {
        filled->setSyncAction(onConfirm);
    } else {
        QObject::connect(confirm, &TapControl::tapped, dialog, onConfirm);
    }
    // The result sits on the heap, shared with the slot, so it can still be read after the dialog
    // is gone.
    auto accepted = std::make_shared<bool>(false);
    QObject::connect(dialog, &QDialog::finished,
                     [accepted](int result) { *accepted = result == QDialog::Accepted; });
    // open() returns at once, unlike exec(), so the wait happens in the coroutine and not in a
    // nested event loop.
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    co_await std::move(finished);
    if (dialog) {
        // Deletion is deferred because the coroutine may be resuming from inside the dialog's own
        // finished signal.
        dialog->deleteLater();
    }
    co_return guard&&* accepted;
}

QCoro::Task<bool> confirmDiscard(QWidget* context, bool unsaved) {
    // True means "go on", so with nothing unsaved the caller proceeds without a dialog.
    if (!unsaved) {
        co_return true;
    }
    const DesignContext& design = DesignContext::instance();
    Question question;
    question.title = design.copy(QStringLiteral("Discard your unsaved design and SEO changes?"));
    question.confirmLabel = design.copy(QStringLiteral("Discard"));
    question.cancelLabel = design.copy(QStringLiteral("Cancel"));
    question.objectName = QStringLiteral("site_editor_discard");
    question.danger = true;
    auto askTask = ask(context, std::move(question));
    const bool go = co_await std::move(askTask);
    co_return go;
}

}  // namespace site_editor_dialogs

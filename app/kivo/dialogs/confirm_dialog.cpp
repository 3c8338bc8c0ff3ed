// The yes/no question.
#include "kivo/dialogs/confirm_dialog.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/controls/icon_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <memory>

namespace confirm_dialog {

Built build(QWidget* window, const ConfirmQuestion& question) {
    auto* cancel = new KivoTextButton(question.cancelLabel);
    cancel->setObjectName(question.cancelName);
    auto* accept = new KivoTextButton(question.confirmLabel);
    accept->setObjectName(question.confirmName);
    accept->setColor(design::palette().primaryText);
    ZeltoLiquidAlertDialog::Content content;
    content.title = question.title;
    content.message = question.message;
    content.actions = {cancel, accept};
    content.backgroundColor = design::theme().scheme.surface;
    auto* dialog = new ZeltoLiquidAlertDialog(content, window);
    dialog->setObjectName(question.dialogName);
    QObject::connect(cancel, &TapControl::tapped, dialog, &QDialog::reject);
    return {dialog, cancel, accept};
}

QCoro::Task<bool> ask(QWidget* context, ConfirmQuestion question) {
    QPointer<QWidget> guard(context);
    if (!guard) {
        co_return false;
    }
    const Built built = build(guard->window(), question);
    QPointer<ZeltoLiquidAlertDialog> dialog = built.dialog;
    QObject::connect(built.confirm, &TapControl::tapped, dialog, &QDialog::accept);
    // The dialog is deleted only after this coroutine has woken: the wake-up may be delivered after the
    // signal, and a dialog that deleted itself on closing would take it along.
    auto accepted = std::make_shared<bool>(false);
    QObject::connect(dialog, &QDialog::finished, [accepted](int result) { *accepted = result == QDialog::Accepted; });
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    co_await std::move(finished);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return guard && *accepted;
}

}  // namespace confirm_dialog

// The yes/no question on the liquid alert dialog: a cancel and a confirm button at its end; dismissing
// it counts as cancel.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class KivoTextButton;
class QWidget;
class ZeltoLiquidAlertDialog;

struct ConfirmQuestion {
    QString title;
    QString message;
    QString confirmLabel;  // already in the current language
    QString cancelLabel;
    // How tests and scripts find the dialog and its buttons.
    QString dialogName;
    QString confirmName;
    QString cancelName;
};

namespace confirm_dialog {

// The question's dialog over `window`, not yet open: cancel rejects it; what confirm does is the caller's.
struct Built {
    ZeltoLiquidAlertDialog* dialog;
    KivoTextButton* cancel;
    KivoTextButton* confirm;
};
[[nodiscard]] Built build(QWidget* window, const ConfirmQuestion& question);

// Shows `question` over `context`'s window; true only for the confirm button (false at once without a
// context, and when the context goes while the dialog is open).
[[nodiscard]] QCoro::Task<bool> ask(QWidget* context, ConfirmQuestion question);

}  // namespace confirm_dialog

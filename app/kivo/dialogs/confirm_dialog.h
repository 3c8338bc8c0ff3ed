// The yes/no question on the liquid alert dialog: a cancel and a confirm button at its end; dismissing
// it counts as cancel.
#pragma once

#include <functional>
#include <optional>

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPointer>
#include <QString>

class KivoTextButton;
class QWidget;
class ZeltoLiquidAlertDialog;
class ZeltoLiquidButton;

struct ConfirmQuestion {
    QString title;
    QString message;
    QString confirmLabel;  // already in the current language
    QString cancelLabel;
    // How tests and scripts find the dialog and its buttons.
    QString dialogName;
    QString confirmName;
    QString cancelName;
    // The confirm action as the filled, prominent button instead of a text button.
    bool prominentConfirm = false;
    // Gives the built dialog's title and message a look of the caller's own (none: the alert's).
    std::function<void(ZeltoLiquidAlertDialog&)> dress;
    // The action's icon on a tile of `iconTile` above the title, and the barrier's colour (none: the
    // alert's own look).
    QString icon;
    QColor iconTile;
    std::optional<QColor> barrier;
    // The tile's colour read at each paint (a theme role) in place of `iconTile`, and a round tile.
    std::function<QColor()> iconTileColor;
    bool roundIconTile = false;
};

namespace confirm_dialog {

// The question's dialog over `window`, not yet open: cancel rejects it; what confirm does is the caller's.
struct Built {
    ZeltoLiquidAlertDialog* dialog;
    KivoTextButton* cancel;
    KivoTextButton* confirm;  // none for a prominent confirm
    ZeltoLiquidButton* prominent = nullptr;  // the prominent confirm, when asked for
};
[[nodiscard]] Built build(QWidget* window, const ConfirmQuestion& question);

// Shows `question` over `context`'s window; true only for the confirm button (false at once without a
// context, and when the context goes while the dialog is open).
[[nodiscard]] QCoro::Task<bool> ask(QWidget* context, ConfirmQuestion question);

// The same question built from its texts (the confirm the prominent button when asked); the dialog and
// its buttons are named `prefix` + "_confirm", + "_confirm_yes" and + "_confirm_no". `context` may go
// while the caller waits: the answer is then false.
[[nodiscard]] QCoro::Task<bool> askNamed(QPointer<QWidget> context, QString prefix, QString title, QString message,
                                         QString confirm, QString cancel, bool prominentConfirm = false);

}  // namespace confirm_dialog

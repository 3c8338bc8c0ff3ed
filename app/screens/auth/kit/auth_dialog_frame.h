// The authentication dialog frame of wide windows and the adaptive sheet (a dialog when wide, a bottom
// sheet when narrow).
#pragma once

#include <QFuture>
#include <QMargins>
#include <QVariant>

#include <functional>

class QWidget;
class ZeltoLiquidDialog;

// The dialog frame of wide windows: a liquid dialog (inset 24, transparent background) holding a form
// card of `child` with `padding` and at most 420 wide.
class AuthDialogScaffold {
public:
    [[nodiscard]] static ZeltoLiquidDialog* create(QWidget* child, const QMargins& padding, int maxWidth,
                                                   QWidget* parent);
};

// Closes the open dialog or sheet with a value (an invalid QVariant: dismissed).
using AuthSheetClose = std::function<void(const QVariant& value)>;
using AuthSheetBuilder = std::function<QWidget*(const AuthSheetClose& close)>;
// A dialog on wide windows (padding 20, 420 wide, dismissible outside), a bottom sheet with top
// corners of 18 on narrow ones. Finishes with the value it was closed with (invalid when dismissed).
QFuture<QVariant> showAuthAdaptiveSheet(QWidget* context, const AuthSheetBuilder& builder);

// The authentication dialog frame and the adaptive sheet.
#include "screens/auth/kit/auth_dialog_frame.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <chrono>
#include <memory>

// ---- Dialog and adaptive sheet
// -------------------------------------------------------------------------------

ZeltoLiquidDialog* AuthDialogScaffold::create(QWidget* child, const QMargins& padding, int maxWidth,
                                              QWidget* parent) {
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(24, 24, 24, 24);
    options.insetAnimationDuration = std::chrono::milliseconds(100);
    options.fullscreen = false;
    // The dialog's cap is the card's cap plus the inset of 24 on the left and on the right, so a
    // 420 card gives 468.
    options.maxWidth = maxWidth + 48;
    auto* card = new AuthFormCard(child, padding, maxWidth);
    auto* dialog = new ZeltoLiquidDialog(card, options, parent);
    accessibility::setRole(dialog, QAccessible::Dialog);
    return dialog;
}

// The window's width is read once, at the call: a later resize does not turn an open dialog into a
// sheet or back. Both branches hand the builder a close callback that its content may keep for
// longer than the surface lives, so each callback checks a QPointer before closing.
QFuture<QVariant> showAuthAdaptiveSheet(QWidget* context, const AuthSheetBuilder& builder) {
    if (!AuthResponsive::isWide(context)) {
        BottomSheetOptions options;
        options.background = &KivoPalette::surface;
        SheetShape shape;
        shape.kind = SheetShape::Kind::roundedRectangle;
        shape.radius = BorderRadiusSpec{CornerRadii{18, 18, 0, 0}, false};
        options.shape = shape;
        return showZeltoLiquidBottomSheet(
            context,
            [builder](ZeltoBottomSheet* sheet) {
                QPointer<ZeltoBottomSheet> guard(sheet);
                return builder([guard](const QVariant& value) {
                    if (guard) {
                        guard->close(value);
                    }
                });
            },
            options);
    }
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> future = promise->future();
    // Stays an invalid QVariant unless the close callback stores a value, which is how a dismissal
    // reports no result.
    auto closedValue = std::make_shared<QVariant>();
    // The builder needs its close callback before the dialog exists, so the callback holds this
    // shared slot, filled once the dialog is created. A close called from inside the builder finds
    // it empty and does nothing.
    auto slot = std::make_shared<QPointer<ZeltoLiquidDialog>>();
    QWidget* content = builder([slot, closedValue](const QVariant& value) {
        if (*slot) {
            *closedValue = value;
            (*slot)->accept();
        }
    });
    ZeltoLiquidDialog* dialog = AuthDialogScaffold::create(content, QMargins(20, 20, 20, 20), 420,
                                                           context != nullptr ? context->window() : nullptr);
    *slot = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Accepting and dismissing both end in finished, so the promise gets its result in this one
    // place. The callback must store the value before accept(), because this handler reads it.
    QObject::connect(dialog, &QDialog::finished, dialog, [promise, closedValue](int) {
        promise->addResult(*closedValue);
        promise->finish();
    });
    dialog->open();
    return future;
}

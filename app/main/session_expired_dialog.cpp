// The "Session expired" dialog over the root navigator's window.
#include "main/session_expired_dialog.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_controls.h"
#include "networks/response_handling.h"
#include "networks/rest_apis.h"
#include "networks/session_access.h"
#include "networks/zelto_network_exception.h"
#include "shell/app_navigator.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace session_expired_dialog {

// Lays out the card of the session dialog and brings it up over the root navigator's window,
// telling the caller once when it is over. show waits one event-loop turn, calls build, and ties
// both the dialog's finish and its destruction to one shared callback slot. The sign-in button
// first accepts the dialog and then asks for the sign-in screen.
ZeltoLiquidDialog* build(QWidget* window, bool arabic) {
    auto* card = new QWidget;
    card->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 24);
    column->setSpacing(12);
    column->addWidget(
        new RoundTintBadge(QStringLiteral("lock_reset"), [] { return design::palette().primary; }, 64, 32, 0.14,
                           3.0, card),
        0, Qt::AlignHCenter);
    column->addSpacing(4);
    const QString title = network_messages::sessionExpiredTitle(arabic);
    QLabel* heading = page_text::named(page_text::label(title, page_text::Role::title, card, true),
                                       QStringLiteral("session_expired_title"));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    QLabel* text = page_text::named(
        page_text::label(network_messages::sessionExpiredBody(arabic), page_text::Role::body, card, true),
        QStringLiteral("session_expired_text"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addSpacing(8);
    ZeltoLiquidButton* signIn = page_buttons::primary(network_messages::sessionExpiredButton(arabic),
                                                      QStringLiteral("session_expired_sign_in"), card);
    signIn->setSizePolicy(QSizePolicy::Expanding, signIn->sizePolicy().verticalPolicy());
    column->addWidget(signIn);

    ZeltoLiquidDialog::Options options;
    options.minWidth = 360;
    options.maxWidth = 420;
    auto* dialog = new ZeltoLiquidDialog(card, options, window);
    dialog->setObjectName(QStringLiteral("session_expired_dialog"));
    dialog->setAccessibleName(title);
    accessibility::setRole(dialog, QAccessible::Dialog);
    // Closing deletes the dialog, so a caller of build must not keep a raw pointer to it past
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ZeltoLiquidDialog> shown(dialog);
    // The sign-in screen is asked for even when the dialog is already gone; only the accept
    // depends on it.
    signIn->setSyncAction([shown] {
        if (shown) {
            shown->accept();
        }
        rest_apis::goToSignInFullScreen();
    });
    return dialog;
}

void show(std::function<void()> closed) {
    // However it ends, the transport hears it once.
    auto pending = std::make_shared<std::function<void()>>(std::move(closed));
    // Every copy of this lambda shares the one slot, so whichever ending comes first uses it up
    // and the later ones find it empty.
    const auto finish = [pending] {
        if (*pending) {
            // Moved out and cleared before the call, so a callback that leads back here cannot run
            // twice.
            const std::function<void()> done = std::move(*pending);
            *pending = nullptr;
            done();
        }
    };
    AppNavigator* root = AppNavigator::root();
    if (root == nullptr) {
        toasts::showPlainToast(network_messages::pleaseLoginAgain(network_session::currentLanguageIsArabic()));
        finish();
        return;
    }
    const QPointer<AppNavigator> context(root);
    // After the frame being drawn: the navigator may be gone by then.
    QTimer::singleShot(0, [context, finish] {
        // A hidden navigator counts as gone: neither dialog nor toast appears, but the callback
        // still runs.
        if (!context || !context->isVisible()) {
            finish();
            return;
        }
        ZeltoLiquidDialog* dialog = build(context->window(), network_utils::usesArabicMessages());
        QObject::connect(dialog, &QDialog::finished, dialog, [finish](int) { finish(); });
        // Covers a dialog deleted without finishing, for example along with its parent window.
        QObject::connect(dialog, &QObject::destroyed, [finish] { finish(); });
        // Returns at once, without a nested event loop; the result arrives through the connections
        // above, which therefore come first.
        dialog->open();
    });
}

}  // namespace session_expired_dialog

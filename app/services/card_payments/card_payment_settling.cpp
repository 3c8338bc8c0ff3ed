// Settling the due card payments when a session begins.
#include "services/card_payments/card_payment_settling.h"

#include "networks/zelto_network_exception.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace card_payments {

// The distinction matters because refused removes a prepared payment from the journal, while
// unreachable keeps it due.
ConfirmAnswer confirmAnswerOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const ZeltoNetworkException& error) {
        // Without a status the 0 falls in neither range and counts as unreachable.
        const int status = error.statusCode().value_or(0);
        const bool operationRefused = status >= 200 && status < 300;
        // So 404 is refused, while 401, 429 and 503 are unreachable and can be tried again.
        const bool requestRefused = status >= 400 && status < 500 && status != 401 && status != 403 && status != 408 && status != 429;
        return operationRefused || requestRefused ? ConfirmAnswer::refused : ConfirmAnswer::unreachable;
    } catch (...) {
        return ConfirmAnswer::unreachable;
    }
}

void settleWhenSignedIn(QObject* owner, const QString& name, std::function<void()> settle) {
    // Shared by all runs of the observer, so only the change from signed out to signed in starts a
    // settle, not a later change of the token.
    auto signedIn = std::make_shared<bool>(false);
    reactive::observe(
        owner,
        [owner, signedIn, settle] {
            const AppStore& store = main::appStore();
            const bool now = store.isLoggedIn() && !store.token().isEmpty();
            // With owner as its context, the timer does not fire once owner is destroyed.
            if (now && !*signedIn) {
                // After the step that signed in, so that every field of the session is in place.
                QTimer::singleShot(0, owner, settle);
            }
            *signedIn = now;
        },
        name);
}

}  // namespace card_payments

// Settling the card payments still due: how a road's failed confirmation counts for the journal, and when
// the due payments are confirmed besides a road's opening: each time a session begins (a sign-in, or at
// start a session restored from the last run), so that a payment interrupted by a crash is confirmed at
// the next start without the user opening its road.
#pragma once

#include "services/card_payments/card_payment_journal.h"

#include <QString>

#include <exception>
#include <functional>

class QObject;

namespace card_payments {

// A confirmation's failure as the journal counts it: the back end's own refusal (its "status" false, or a
// 4xx other than the session's, a time-out's or the rate's) is refused; anything else is unreachable.
[[nodiscard]] ConfirmAnswer confirmAnswerOf(std::exception_ptr failure);

// Runs `settle` on the next turn of the event loop whenever the session store goes from signed out to
// signed in with a token (the first time at start when the session was restored), for as long as `owner`
// lives. `name` names the binding in the store's diagnostics.
void settleWhenSignedIn(QObject* owner, const QString& name, std::function<void()> settle);

}  // namespace card_payments

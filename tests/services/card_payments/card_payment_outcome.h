// A card payment driven to its end in a test: whether it ended, and its failure's text when it failed.
#pragma once

#include "services/card_payments/stripe_service_new.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace card_payment_tests {

struct Ended {
    bool done = false;
    std::optional<QString> failure;
    // The failure does not tell whether the card was charged.
    bool maybeCharged = false;
};

// Pays with `option` and records the end in `ended` (which must outlive the task).
inline QCoro::Task<void> payInto(StripeServiceNew& service, StripePayOption option, Ended& ended) {
    try {
        QCoro::Task<void> paying = service.pay(option);
        co_await std::move(paying);
    } catch (const StripePaymentFailure& error) {
        ended.failure = error.text();
        ended.maybeCharged = error.maybeCharged();
    }
    ended.done = true;
}

}  // namespace card_payment_tests

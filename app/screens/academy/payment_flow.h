// The academy checkout without a window: the back end's quote (and a new one for a promo code), then
// prepare-order, the card payment on the prepared intent and confirm-payment, with the texts the screen
// shows. After a card payment went through and its confirmation failed, the next attempt only repeats the
// confirmation with the held order and intent: it never quotes, prepares or charges again.
#pragma once

#include "networks/academy/academy_orders_api.h"
#include "screens/academy/programs_state.h"
#include "services/card_payments/card_payment_journal.h"
#include "services/card_payments/stripe_service_new.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AcademyPaymentFlow {
public:
    struct Operations {
        std::function<QCoro::Task<AcademyQuoteResponse>(AcademyQuoteRequest)> quote;
        std::function<QCoro::Task<AcademyPrepareOrderResponse>(AcademyPrepareOrderRequest)> prepare;
        // Takes the card payment of the prepared intent (StripeServiceNew on the card sheet).
        std::function<QCoro::Task<void>(AcademyPreparedPayment, StripePayOption)> pay;
        std::function<QCoro::Task<AcademyConfirmPaymentResponse>(AcademyConfirmPaymentRequest)> confirm;
        // Where a card payment is kept until it is confirmed; none: a journal in memory for this run.
        card_payments::CardPaymentJournal* journal = nullptr;
    };
    // The road's name in the card payment journal; a payment is kept under its order's uuid, for the
    // course and program it enrols in.
    static constexpr char kJournalRoad[] = "academy";
    static constexpr char kRetryConfirmation[] = "Retry confirmation";
    // What a completed flow shows: the dialog's title and text.
    struct Completion {
        QString title;
        QString text;
    };

    static constexpr char kNotPrepared[] = "Checkout could not be prepared.";
    static constexpr char kIncomplete[] = "Stripe checkout details are incomplete. Please try again.";
    static constexpr char kNotVerified[] = "Payment finished but the backend could not verify it.";
    static constexpr char kGooglePay[] = "Google Pay is not available on this device.";
    static constexpr char kApplePay[] = "Apple Pay is not available on this device.";
    static constexpr char kPendingText[] =
        "Payment received. Enrollment confirmation is still pending and our team can retry it without charging you again.";
    static constexpr char kDoneText[] = "Payment verified and your Academy enrollment is confirmed.";

    AcademyPaymentFlow(AcademyCheckoutInput input, Operations operations);
    AcademyPaymentFlow(const AcademyPaymentFlow&) = delete;
    AcademyPaymentFlow& operator=(const AcademyPaymentFlow&) = delete;

    // Runs when the screen opens and, forced, by "Apply".
    QCoro::Task<void> loadQuote(bool force);
    QCoro::Task<void> payNow();
    // When the screen opens: confirms the academy's card payments still due in the journal; one for this
    // course and program that stays unconfirmed is held, so "Pay" becomes "Retry confirmation" and only
    // confirms it.
    QCoro::Task<void> resumeDue();
    // Confirms the academy's card payments still due in `operations.journal` (none: nothing to do)
    // through `operations.confirm`.
    [[nodiscard]] static QCoro::Task<void> settleDue(Operations operations);
    // "course/program": what a payment of this checkout is kept under.
    [[nodiscard]] QString journalSubject() const;

    [[nodiscard]] const AcademyCheckoutInput& input() const { return m_input; }
    [[nodiscard]] const QString& promo() const { return m_promo; }
    void setPromo(const QString& promo) { m_promo = promo; }
    [[nodiscard]] const std::optional<AcademyQuoteResponse>& quote() const { return m_quote; }
    [[nodiscard]] bool quoting() const { return m_quoting; }
    [[nodiscard]] bool paying() const { return m_paying; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<QString>& success() const { return m_success; }
    [[nodiscard]] StripePayOption option() const { return m_option; }
    void setOption(StripePayOption option);
    // The card payment went through and waits for its confirmation.
    [[nodiscard]] bool holdsPaidPayment() const { return m_held.has_value(); }
    // "Pay AED 1750", "Continue to Payment" without a quote, "Retry confirmation" while a paid payment
    // waits for its confirmation.
    [[nodiscard]] QString payLabel() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] AcademyQuoteRequest quoteRequest() const;

    std::function<void()> onChanged;
    // A completed flow; the screen shows the dialog and then closes with true.
    std::function<void(const Completion&)> onCompleted;

    // The title and text of a completed flow for `order` (or the message when it is neither).
    [[nodiscard]] static Completion completionFor(const QString& message, const std::optional<AcademyOrderRecord>& order);

private:
    struct Held {
        AcademyOrderRecord order;
        QString paymentIntentId;
    };
    void changed() const;
    QCoro::Task<void> confirmHeld(std::weak_ptr<int> alive);
    void complete(const QString& message, const std::optional<AcademyOrderRecord>& order);

    AcademyCheckoutInput m_input;
    Operations m_operations;
    QString m_promo;
    std::optional<AcademyQuoteResponse> m_quote;
    bool m_quoting = false;
    bool m_paying = false;
    std::optional<QString> m_error;
    std::optional<QString> m_success;
    StripePayOption m_option = StripePayOption::card;
    std::optional<Held> m_held;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

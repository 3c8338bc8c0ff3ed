// The academy checkout's flow.
#include "screens/academy/payment_flow.h"

#include "screens/academy/academy_texts.h"
#include "services/card_payments/card_payment_settling.h"

namespace {

// Takes the card payment of `payment` (the operation alive while this runs).
QCoro::Task<void> academyCharge(const AcademyPaymentFlow::Operations& operations, AcademyPreparedPayment payment,
                                StripePayOption option) {
    QCoro::Task<void> paying = operations.pay(std::move(payment), option);
    co_await std::move(paying);
}

// A journal's confirmation of an academy order: the back end's "status" says whether it was confirmed;
// an answer that could not be had keeps the payment due.
QCoro::Task<card_payments::ConfirmAnswer> academyConfirmAnswer(
    std::function<QCoro::Task<AcademyConfirmPaymentResponse>(AcademyConfirmPaymentRequest)> confirm,
    card_payments::JournalEntry entry) {
    // Both parameters are taken by value, so they live in this coroutine's frame across the wait
    // even if the caller's copies are gone. The catch takes every exception type, as
    // confirmAnswerOf is what sorts them into an answer.
    try {
        QCoro::Task<AcademyConfirmPaymentResponse> confirming = confirm(AcademyConfirmPaymentRequest{entry.order, entry.intent});
        const AcademyConfirmPaymentResponse answer = co_await std::move(confirming);
        co_return answer.status ? card_payments::ConfirmAnswer::confirmed : card_payments::ConfirmAnswer::refused;
    } catch (...) {
        co_return card_payments::confirmAnswerOf(std::current_exception());
    }
}

}  // namespace

// m_promo reads m_input and not the moved-from `input`; this works because m_input is declared
// before m_promo and is therefore initialised first.
AcademyPaymentFlow::AcademyPaymentFlow(AcademyCheckoutInput input, Operations operations)
    : m_input(std::move(input)), m_operations(std::move(operations)), m_promo(m_input.promoCode.value_or(QString()).trimmed()) {}

void AcademyPaymentFlow::changed() const {
    if (onChanged) {
        onChanged();
    }
}

void AcademyPaymentFlow::setOption(StripePayOption option) {
    m_option = option;
    changed();
}

AcademyQuoteRequest AcademyPaymentFlow::quoteRequest() const {
    AcademyQuoteRequest request;
    request.courseId = m_input.course.id;
    request.programId = m_input.program.id;
    request.withExam = m_input.withExam;
    request.programPrice = m_input.programPrice;
    request.examPrice = m_input.examPrice;
    // setPromo keeps the text as typed, so it is trimmed here; a blank code leaves the request's
    // promoCode untouched instead of sending spaces.
    if (const QString promo = m_promo.trimmed(); !promo.isEmpty()) {
        request.promoCode = promo;
    }
    return request;
}

QString AcademyPaymentFlow::totalText() const {
    return m_quote ? academy_texts::money(m_quote->amountToPay, m_quote->currency) : QStringLiteral("Preparing total");
}

QString AcademyPaymentFlow::journalSubject() const {
    // Course 12 with program 5 gives "12/5". resumeDue finds a payment by the same text that
    // payNow stored, so changing the format would orphan the entries already kept.
    return QStringLiteral("%1/%2").arg(m_input.course.id).arg(m_input.program.id);
}

QString AcademyPaymentFlow::payLabel() const {
    // Asked first, because a quote can be present as well while a payment is held, and the button
    // must not offer to pay again.
    if (m_held) {
        return QString::fromLatin1(kRetryConfirmation);
    }
    return m_quote ? QStringLiteral("Pay ") + totalText() : QStringLiteral("Continue to Payment");
}

QCoro::Task<void> AcademyPaymentFlow::loadQuote(bool force) {
    // The opening call passes false and is satisfied by a quote already there; Apply passes true
    // and replaces it. Neither starts a second request while one is running.
    if (m_quoting || (m_quote && !force)) {
        co_return;
    }
    const std::weak_ptr<int> alive = m_alive;
    m_quoting = true;
    m_error.reset();
    changed();
    try {
        QCoro::Task<AcademyQuoteResponse> asking = m_operations.quote(quoteRequest());
        AcademyQuoteResponse quote = co_await std::move(asking);
        if (alive.expired()) {
            co_return;
        }
        // The former quote stays in place until here, so a failed renewal leaves the old amount
        // standing beside the error.
        m_quote = std::move(quote);
    } catch (const std::exception& error) {
        if (alive.expired()) {
            co_return;
        }
        m_error = academy_texts::failureText(error);
    }
    m_quoting = false;
    changed();
}

// Without an order the status is empty, so neither case matches and the back end's message is
// shown. A provider failure after payment has its own title, since the money was taken but the
// enrolment is still open.
AcademyPaymentFlow::Completion AcademyPaymentFlow::completionFor(const QString& message,
                                                                 const std::optional<AcademyOrderRecord>& order) {
    const QString status = order ? order->effectiveStatus() : QString();
    if (status == u"paid_provider_failed") {
        return {QStringLiteral("Enrollment Pending"), QString::fromLatin1(kPendingText)};
    }
    if (status == u"paid_done") {
        return {QStringLiteral("Payment Successful"), QString::fromLatin1(kDoneText)};
    }
    return {QStringLiteral("Payment Successful"), message};
}

void AcademyPaymentFlow::complete(const QString& message, const std::optional<AcademyOrderRecord>& order) {
    const Completion completion = completionFor(message, order);
    m_success = completion.text;
    changed();
    if (onCompleted) {
        onCompleted(completion);
    }
}

QCoro::Task<void> AcademyPaymentFlow::confirmHeld(std::weak_ptr<int> alive) {
    // Needs m_held to be set. A copy is taken because the flow can be destroyed during the wait;
    // up to the `alive` check below only locals and constants are used after it.
    const Held held = *m_held;
    AcademyConfirmPaymentRequest request{held.order.orderUuid, held.paymentIntentId};
    QCoro::Task<AcademyConfirmPaymentResponse> confirming = m_operations.confirm(std::move(request));
    const AcademyConfirmPaymentResponse confirmed = co_await std::move(confirming);
    if (!confirmed.status) {
        throw std::runtime_error(
            (confirmed.message.isEmpty() ? QString::fromLatin1(kNotVerified) : confirmed.message).toStdString());
    }
    if (alive.expired()) {
        co_return;
    }
    (void)card_payments::CardPaymentJournal::orInMemory(m_operations.journal)
        .record({QString::fromLatin1(kJournalRoad), held.order.orderUuid, journalSubject(), held.paymentIntentId,
                 card_payments::PaymentStep::confirmed});
    // Dropped only once the answer is positive and the journal was told. A throw above leaves
    // m_held set, so the next payNow comes straight back here.
    m_held.reset();
    complete(confirmed.message, confirmed.order ? confirmed.order : std::optional<AcademyOrderRecord>(held.order));
}

QCoro::Task<void> AcademyPaymentFlow::payNow() {
    if (m_paying) {
        co_return;
    }
    const std::weak_ptr<int> alive = m_alive;
    m_paying = true;
    m_error.reset();
    m_success.reset();
    changed();
    try {
        // A held payment skips the whole block, from quote to charge, and goes directly to its
        // confirmation.
        if (!m_held) {
            AcademyQuoteResponse quote;
            if (m_quote) {
                quote = *m_quote;
            } else {
                QCoro::Task<AcademyQuoteResponse> asking = m_operations.quote(quoteRequest());
                quote = co_await std::move(asking);
            }
            AcademyPrepareOrderRequest request;
            request.firstName = m_input.firstName;
            request.lastName = m_input.lastName;
            request.email = m_input.email;
            request.mobile = m_input.mobile;
            request.courseId = m_input.course.id;
            request.programId = m_input.program.id;
            request.withExam = m_input.withExam;
            // The order is prepared with the quoted amounts, not with the prices the page was
            // opened with.
            request.amountToPay = quote.amountToPay;
            request.subTotal = quote.subTotal;
            request.vat = quote.vat;
            if (const QString promo = m_promo.trimmed(); !promo.isEmpty()) {
                request.promoCode = promo;
            }
            request.courseName = m_input.course.displayName();
            request.courseImage = m_input.course.imageUrl;
            request.courseCategory = m_input.course.displayCategory();
            request.programTitle = m_input.program.titleEn();
            request.programLanguage = m_input.program.displayLanguage();
            request.programLocation = m_input.program.displayLocation();
            request.programStartDate = m_input.program.startDate;
            request.programEndDate = m_input.program.endDate;
            QCoro::Task<AcademyPrepareOrderResponse> preparing = m_operations.prepare(std::move(request));
            const AcademyPrepareOrderResponse prepared = co_await std::move(preparing);
            if (!prepared.status) {
                throw std::runtime_error(
                    (prepared.message.isEmpty() ? QString::fromLatin1(kNotPrepared) : prepared.message).toStdString());
            }
            if (!prepared.requiresPayment) {
                if (!alive.expired()) {
                    // This branch returns before the common end of the method, so the flag is
                    // cleared here, and before complete() because that redraws the screen.
                    m_paying = false;
                    complete(prepared.message, prepared.order);
                }
                co_return;
            }
            if (!prepared.payment || !prepared.order) {
                throw std::runtime_error(kIncomplete);
            }
            // The screen offers the card only; the wallets are not on this computer.
            if (m_option == StripePayOption::googlePay) {
                throw std::runtime_error(kGooglePay);
            }
            if (m_option == StripePayOption::applePay) {
                throw std::runtime_error(kApplePay);
            }
            // Kept in the journal from before the processor is asked until the back end confirmed it.
            QCoro::Task<void> paying = card_payments::CardPaymentJournal::orInMemory(m_operations.journal)
                                           .charge({QString::fromLatin1(kJournalRoad), prepared.order->orderUuid, journalSubject(),
                                                    prepared.payment->paymentIntentId.trimmed()},
                                                   [this, &prepared] { return academyCharge(m_operations, *prepared.payment, m_option); });
            // `prepared` is captured by reference, which holds because it lives in this suspended
            // frame until the charge is over. If the charge throws, m_held stays empty and the
            // next attempt prepares an order anew.
            co_await std::move(paying);
            if (alive.expired()) {
                co_return;
            }
            // Set before the confirmation is tried: from here on a failed confirmation leads to a
            // retry of the confirmation, not to a second charge.
            m_held = Held{*prepared.order, prepared.payment->paymentIntentId};
        }
        QCoro::Task<void> confirming = confirmHeld(alive);
        co_await std::move(confirming);
    } catch (const std::exception& error) {
        if (alive.expired()) {
            co_return;
        }
        m_error = academy_texts::failureText(error);
    }
    // confirmHeld returns without throwing when the flow has gone, so this has to be asked again
    // before a member is touched.
    if (alive.expired()) {
        co_return;
    }
    m_paying = false;
    changed();
}

QCoro::Task<void> AcademyPaymentFlow::settleDue(Operations operations) {
    if (operations.journal == nullptr) {
        co_return;
    }
    // Only this copy of `confirm` goes into the callback, so settling does not depend on a flow
    // object and can outlast the screen that began it.
    const auto confirm = operations.confirm;
    QCoro::Task<std::vector<card_payments::JournalEntry>> settling = operations.journal->settle(
        QString::fromLatin1(kJournalRoad),
        [confirm](card_payments::JournalEntry entry) { return academyConfirmAnswer(confirm, std::move(entry)); });
    (void)co_await std::move(settling);
}

QCoro::Task<void> AcademyPaymentFlow::resumeDue() {
    if (m_operations.journal == nullptr || m_paying) {
        co_return;
    }
    const std::weak_ptr<int> alive = m_alive;
    card_payments::CardPaymentJournal* journal = m_operations.journal;
    QCoro::Task<void> settling = settleDue(m_operations);
    co_await std::move(settling);
    // The user may have pressed Pay while the settling ran; that attempt then owns m_held and is
    // not overwritten.
    if (alive.expired() || m_held || m_paying) {
        co_return;
    }
    const std::optional<card_payments::JournalEntry> due = journal->dueFor(QString::fromLatin1(kJournalRoad), journalSubject());
    // Entries at another step are not held, because holding one makes payNow skip the charge.
    if (!due || due->step != card_payments::PaymentStep::charged) {
        co_return;
    }
    // The entry gives the order's uuid and the intent, so a minimal record is built around them.
    // confirmHeld asks for no more, and completes with this record if the answer names no order.
    AcademyOrderRecord order;
    order.orderUuid = due->order;
    order.courseId = m_input.course.id;
    order.programId = m_input.program.id;
    m_held = Held{std::move(order), due->intent};
    changed();
}

// The booking sheet's flow.
#include "screens/media_shop/media_booking_flow.h"

#include "networks/failure_text.h"

#include <QRegularExpression>

#include <boost/json.hpp>

namespace {

// Takes a booking from the filled form through order, card charge and confirmation. submit checks
// the form, prepares the order, charges through the payment journal and then confirms. Once the
// charge has returned, the order is held, and a later submit skips straight to the confirmation,
// so the card is not charged again. Failures are thrown inside submit and end as one error text
// for the sheet. A weak token tells a resumed coroutine whether the flow still exists before it
// touches members again.
boost::json::value bookingText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Blank text becomes JSON null and other text is trimmed: "  " gives null, " ring first " gives
// "ring first".
boost::json::value bookingOptionalText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? boost::json::value(nullptr) : bookingText(trimmed);
}

// Pays the prepared order into `paid` (the caller's, alive while this runs).
QCoro::Task<void> payInto(decltype(MediaBookingFlow::Operations::pay) pay, ZeltoMediaPrepareResult prepared,
                          StripePayOption option, QVariantMap& paid) {
    // The journal's charge takes a task without a result, so the processor's map leaves through
    // the reference. The function and the order are taken by value and live in this coroutine's
    // own frame.
    QCoro::Task<QVariantMap> paying = pay(std::move(prepared), option);
    paid = co_await std::move(paying);
}

}  // namespace

namespace media_shop {

QString failureText(std::exception_ptr failure) {
    QString text = network_failure::text(std::move(failure));
    // Removes the first "Exception: ", 11 characters, wherever it stands: "Exception: Card
    // declined" becomes "Card declined".
    const qsizetype prefix = text.indexOf(QLatin1String("Exception: "));
    if (prefix >= 0) {
        text.remove(prefix, 11);
    }
    return text.trimmed();
}

}  // namespace media_shop

MediaBookingFlow::MediaBookingFlow(ZeltoMediaService service, MediaBookingForm prefill, Operations operations)
    : m_service(std::move(service)), m_form(std::move(prefill)), m_operations(std::move(operations)) {}

void MediaBookingFlow::changed() const {
    if (onChanged) {
        onChanged();
    }
}

bool MediaBookingFlow::emailAccepted(const QString& email) {
    // Hyphens are accepted inside domain labels (layla@al-waha.ae), never at a label's edge.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[A-Za-z0-9.!#$%&'*+,\-/=?^_`{|}~]+@[A-Za-z0-9]+(?:-+[A-Za-z0-9]+)*\.[A-Za-z]+)"));
    return pattern.match(email.trimmed()).hasMatch();
}

// Reports one problem at a time in the order name, email, phone, gateway, so a missing gateway
// shows only when the customer's own entries pass.
std::optional<QString> MediaBookingFlow::firstFailure(const MediaBookingForm& form, bool hasCardGateway) {
    if (form.name.trimmed().isEmpty()) {
        return QString::fromLatin1(kNameRequired);
    }
    if (!emailAccepted(form.email)) {
        return QString::fromLatin1(kEmailRequired);
    }
    // Counts characters after trimming, not digits: "+97150" has 6 and passes.
    if (form.phone.trimmed().size() < 6) {
        return QString::fromLatin1(kPhoneRequired);
    }
    if (!hasCardGateway) {
        return QString::fromLatin1(kNotConfigured);
    }
    return std::nullopt;
}

QString MediaBookingFlow::dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QDate MediaBookingFlow::earliestDate() { return QDate::currentDate(); }

// Counts 365 days, not a calendar year; across a leap day the limit falls one day before the same
// date.
QDate MediaBookingFlow::latestDate() { return QDate::currentDate().addDays(365); }

// All seven keys are always present; a date, time or note that was not given is sent as null
// rather than left out.
boost::json::object MediaBookingFlow::bookingRequest(std::int64_t serviceId, const MediaBookingForm& form) {
    boost::json::object request;
    request["service_id"] = serviceId;
    request["customer_name"] = bookingText(form.name.trimmed());
    request["customer_email"] = bookingText(form.email.trimmed());
    request["customer_phone"] = bookingText(form.phone.trimmed());
    request["preferred_date"] = form.preferredDate ? bookingText(dateText(*form.preferredDate)) : boost::json::value(nullptr);
    request["preferred_time"] = bookingOptionalText(form.time);
    request["notes"] = bookingOptionalText(form.notes);
    return request;
}

// A held order is already past the charge, so the button offers the confirmation again instead of
// a price.
QString MediaBookingFlow::payLabel() const {
    return m_held ? QString::fromLatin1(kRetryConfirmation) : QStringLiteral("Pay ") + zelto_media::formatAed(m_service.priceAed);
}

std::optional<MediaBookedOrder> MediaBookingFlow::heldOrder() const {
    if (!m_held) {
        return std::nullopt;
    }
    // The last value is false because the confirmation is still open; submit sets it to true in
    // the order it hands to onPaid.
    return MediaBookedOrder{m_held->order, m_held->paymentIntentId, false};
}

QCoro::Task<void> MediaBookingFlow::loadGateway() {
    const std::weak_ptr<int> alive = m_alive;
    try {
        QCoro::Task<std::vector<PaymentSetting>> asking = m_operations.gateways();
        const std::vector<PaymentSetting> gateways = co_await std::move(asking);
        if (alive.expired()) {
            co_return;
        }
        // The first gateway of type "stripe" is taken; if there is none, m_cardGateway stays unset
        // and firstFailure stops the payment.
        for (const PaymentSetting& gateway : gateways) {
            if (gateway.type == QStringLiteral("stripe")) {
                m_cardGateway = gateway;
                break;
            }
        }
    } catch (...) {
        // Without a card gateway the pay button says so when it is pressed.
        co_return;
    }
    changed();
}

// Needs m_held to be set. It works on a copy and reads no member after the await, so the check
// that the flow still exists is left to submit. A refused confirmation is thrown and the order
// stays held.
QCoro::Task<void> MediaBookingFlow::confirmHeld() {
    const Held held = *m_held;
    QCoro::Task<BaseResponseModelV2> confirming = m_operations.confirm(held.order.orderId, held.paymentIntentId);
    const BaseResponseModelV2 confirmed = co_await std::move(confirming);
    if (!confirmed.succeeded()) {
        throw std::runtime_error(confirmed.messageOr(QString::fromLatin1(kConfirmFailed)).toStdString());
    }
}

QCoro::Task<void> MediaBookingFlow::submit() {
    // A second press during a running submit is ignored, so one form cannot start two orders side
    // by side.
    if (m_submitting) {
        co_return;
    }
    const std::weak_ptr<int> alive = m_alive;
    m_submitting = true;
    m_error.reset();
    changed();
    try {
        // With a held order the form check, the preparation and the charge are all skipped.
        if (!m_held) {
            if (const std::optional<QString> failure = firstFailure(m_form, m_cardGateway.has_value())) {
                throw std::runtime_error(failure->toStdString());
            }
            QCoro::Task<BaseResponseModelV2> preparing = m_operations.prepare(bookingRequest(m_service.id, m_form));
            const BaseResponseModelV2 answer = co_await std::move(preparing);
            if (!answer.succeeded()) {
                throw std::runtime_error(answer.messageOr(QString::fromLatin1(kOrderFailed)).toStdString());
            }
            const ZeltoMediaPrepareResult prepared = ZeltoMediaPrepareResult::fromJson(answer.toJson());
            if (!prepared.hasCheckoutDetails()) {
                throw std::runtime_error(kIncomplete);
            }
            // Kept in the journal from before the processor is asked until the back end confirmed it.
            card_payments::CardPaymentJournal& journal = card_payments::CardPaymentJournal::orInMemory(m_operations.journal);
            const QString order = QString::number(prepared.orderId);
            QVariantMap paid;
            QCoro::Task<void> paying = journal.charge(
                {QString::fromLatin1(kJournalRoad), order, order, prepared.paymentIntentId.trimmed()},
                [&paid, &prepared, this] { return payInto(m_operations.pay, prepared, m_option, paid); });
            co_await std::move(paying);
            if (alive.expired()) {
                co_return;
            }
            // The processor's id is preferred. If it is blank, the order is held under the
            // prepared intent's id before the error is thrown, so the next press confirms instead
            // of charging again.
            const QString transaction = paid.value(QStringLiteral("transaction_id")).toString().trimmed();
            // The card was charged: from here on only the confirmation is ever sent again, for the intent
            // that was prepared.
            m_held = Held{prepared, transaction.isEmpty() ? prepared.paymentIntentId : transaction};
            if (transaction.isEmpty()) {
                throw std::runtime_error(kMissingTransaction);
            }
        }
        QCoro::Task<void> confirming = confirmHeld();
        co_await std::move(confirming);
        if (alive.expired()) {
            co_return;
        }
        // Copied out before m_held is cleared, because the journal entry and onPaid still need it.
        const MediaBookedOrder booked{m_held->order, m_held->paymentIntentId, true};
        // The same road and order number as in the charge tie this confirmed step to its journal
        // entry.
        const QString order = QString::number(booked.order.orderId);
        (void)card_payments::CardPaymentJournal::orInMemory(m_operations.journal)
            .record({QString::fromLatin1(kJournalRoad), order, order, booked.paymentIntentId, card_payments::PaymentStep::confirmed});
        m_held.reset();
        m_submitting = false;
        changed();
        // Called last, with the flow already idle and its listeners told; no member is read
        // afterwards.
        if (onPaid) {
            onPaid(booked);
        }
        co_return;
    } catch (...) {
        if (alive.expired()) {
            co_return;
        }
        m_error = media_shop::failureText(std::current_exception());
    }
    // Reached only after a failure, since success returns above. If the order is held by now,
    // payLabel switches to the retry text with this change.
    m_submitting = false;
    changed();
}

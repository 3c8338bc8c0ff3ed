// Booking one media service and paying it by card, without a window: the form's checks in their order,
// the booking request, then prepare-order (the order with its card-payment intent), the card payment on
// the prepared intent and confirm-payment. After the card was charged, a failed confirmation keeps the
// prepared order and intent: the next attempt ("Retry confirmation") sends only the confirmation again,
// never a second prepare or charge.
#pragma once

#include "models/payments/payment_records.h"
#include "models/social/base_response_v2.h"
#include "models/social/zelto_media_records.h"
#include "services/card_payments/card_payment_journal.h"
#include "services/card_payments/stripe_service_new.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct MediaBookingForm {
    QString name;
    QString email;
    QString phone;
    std::optional<QDate> preferredDate;
    QString time;
    QString notes;
};

// An order the booking handed back: its payment went through; `confirmed` once the back end said yes.
struct MediaBookedOrder {
    ZeltoMediaPrepareResult order;
    QString paymentIntentId;
    bool confirmed = false;
};

class MediaBookingFlow {
public:
    struct Operations {
        std::function<QCoro::Task<std::vector<PaymentSetting>>()> gateways;
        std::function<QCoro::Task<BaseResponseModelV2>(boost::json::object)> prepare;
        // Pays the prepared intent (StripeServiceNew on the card sheet); completes with the success map.
        std::function<QCoro::Task<QVariantMap>(ZeltoMediaPrepareResult, StripePayOption)> pay;
        std::function<QCoro::Task<BaseResponseModelV2>(std::int64_t, QString)> confirm;
        // Where a card payment is kept until it is confirmed; none: a journal in memory for this run.
        card_payments::CardPaymentJournal* journal = nullptr;
    };
    // The road's name in the card payment journal; a payment is kept under its order id.
    static constexpr char kJournalRoad[] = "media";

    static constexpr char kNameRequired[] = "Name required";
    static constexpr char kEmailRequired[] = "Valid email required";
    static constexpr char kPhoneRequired[] = "Valid phone required";
    static constexpr char kNotConfigured[] = "Stripe is not configured";
    static constexpr char kOrderFailed[] = "Failed to create order";
    static constexpr char kIncomplete[] = "Stripe checkout details are incomplete. Please try again.";
    static constexpr char kMissingTransaction[] = "Payment completed but missing transaction id";
    static constexpr char kConfirmFailed[] = "Confirm payment failed";
    static constexpr char kRetryConfirmation[] = "Retry confirmation";

    MediaBookingFlow(ZeltoMediaService service, MediaBookingForm prefill, Operations operations);
    MediaBookingFlow(const MediaBookingFlow&) = delete;
    MediaBookingFlow& operator=(const MediaBookingFlow&) = delete;

    // The card set-up: the first gateway of type exactly "stripe" becomes the card gateway. Any failure is
    // swallowed (paying then says "Stripe is not configured").
    QCoro::Task<void> loadGateway();
    // The pay button. Does nothing while a submit runs.
    QCoro::Task<void> submit();

    [[nodiscard]] const ZeltoMediaService& service() const { return m_service; }
    [[nodiscard]] MediaBookingForm& form() { return m_form; }
    [[nodiscard]] const MediaBookingForm& form() const { return m_form; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] bool hasCardGateway() const { return m_cardGateway.has_value(); }
    [[nodiscard]] StripePayOption option() const { return m_option; }
    // The card was charged and its confirmation is still due.
    [[nodiscard]] bool holdsPaidOrder() const { return m_held.has_value(); }
    // What closing the sheet now hands back: the paid order whose confirmation is still due, if any.
    [[nodiscard]] std::optional<MediaBookedOrder> heldOrder() const;
    // "Pay AED 250", or "Retry confirmation" while a paid order waits for its confirmation.
    [[nodiscard]] QString payLabel() const;

    // The first rule the form breaks, in order: name, e-mail, phone, card gateway.
    [[nodiscard]] static std::optional<QString> firstFailure(const MediaBookingForm& form, bool hasCardGateway);
    // Letters, digits and . ! # $ % & ' * + , - / = ? ^ _ ` { | } ~ before "@", then domain labels of letters
    // and digits with hyphens inside them, a dot and letters; only the beginning has to match.
    [[nodiscard]] static bool emailAccepted(const QString& email);
    [[nodiscard]] static boost::json::object bookingRequest(std::int64_t serviceId, const MediaBookingForm& form);
    // "2025-03-07".
    [[nodiscard]] static QString dateText(const QDate& date);
    // The date picker's range: today to today plus 365 days.
    [[nodiscard]] static QDate earliestDate();
    [[nodiscard]] static QDate latestDate();

    std::function<void()> onChanged;
    // The confirmed order: the sheet closes with it and shows "Paid ✅".
    std::function<void(const MediaBookedOrder&)> onPaid;

private:
    struct Held {
        ZeltoMediaPrepareResult order;
        QString paymentIntentId;
    };
    void changed() const;
    QCoro::Task<void> confirmHeld();

    ZeltoMediaService m_service;
    MediaBookingForm m_form;
    Operations m_operations;
    bool m_submitting = false;
    std::optional<QString> m_error;
    std::optional<PaymentSetting> m_cardGateway;
    StripePayOption m_option = StripePayOption::card;
    std::optional<Held> m_held;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

namespace media_shop {
// A failure's text as the shop shows it: the network error's message, else the error's text, with its
// first "Exception: " removed and trimmed.
[[nodiscard]] QString failureText(std::exception_ptr failure);
}  // namespace media_shop

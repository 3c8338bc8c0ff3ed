// Payment gateways and the card payment intent record. The client keeps only the card-payment
// provider's publishable key and a prepared intent's id and client secret: never a secret key.
#pragma once

#include <boost/json/object.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// A gateway's settings block: only the publishable key is read; other keys (and any secret key) are
// neither read nor kept.
struct LiveValue {
    std::optional<QString> stripePublickey;

    [[nodiscard]] static LiveValue fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct PaymentSetting {
    std::optional<std::int64_t> id;
    std::optional<QString> title;
    // "stripe", "cash", "wallet", …
    std::optional<QString> type;
    std::optional<std::int64_t> status;
    // 1 while the gateway runs in test mode.
    std::optional<std::int64_t> isTest;
    // Test-mode settings; an empty block when missing or null.
    LiveValue value;
    LiveValue liveValue;

    [[nodiscard]] static PaymentSetting fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    // "value" in test mode, "live_value" otherwise.
    [[nodiscard]] const LiveValue& activeSettings() const;
};

struct Charges {
    std::optional<QString> object;
    std::optional<bool> hasMore;
    std::optional<std::int64_t> totalCount;
    std::optional<QString> url;

    [[nodiscard]] static Charges fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct Card {
    std::optional<QString> installments;
    std::optional<QString> network;
    std::optional<QString> requestThreeDSecure;

    [[nodiscard]] static Card fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct PaymentMethodOptions {
    std::optional<Card> card;

    [[nodiscard]] static PaymentMethodOptions fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// A card payment intent as the card-payment provider publishes it.
struct StripePayModel {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    StripePayModel();
    StripePayModel(const StripePayModel&);
    StripePayModel(StripePayModel&&) noexcept;
    StripePayModel& operator=(const StripePayModel&);
    StripePayModel& operator=(StripePayModel&&) noexcept;
    ~StripePayModel();

    std::optional<QString> object;
    std::int64_t amount = 0;
    std::int64_t amountCapturable = 0;
    std::int64_t amountReceived = 0;
    std::optional<QString> application;
    std::optional<QString> applicationFeeAmount;
    std::optional<QString> canceledAt;
    std::optional<QString> cancellationReason;
    std::optional<QString> captureMethod;
    std::optional<Charges> charges;
    // Handed to the payment sheet.
    std::optional<QString> clientSecret;
    std::optional<QString> confirmationMethod;
    std::int64_t created = 0;
    std::optional<QString> currency;
    std::optional<QString> customer;
    std::optional<QString> description;
    // The payment intent's id.
    std::optional<QString> id;
    std::optional<QString> invoice;
    std::optional<QString> lastPaymentError;
    std::optional<bool> livemode;
    std::optional<QString> nextAction;
    std::optional<QString> onBehalfOf;
    std::optional<QString> paymentMethod;
    std::optional<PaymentMethodOptions> paymentMethodOptions;
    QStringList paymentMethodTypes;
    std::optional<QString> receiptEmail;
    std::optional<QString> review;
    std::optional<QString> setupFutureUsage;
    std::optional<QString> shipping;
    std::optional<QString> source;
    std::optional<QString> statementDescriptor;
    std::optional<QString> statementDescriptorSuffix;
    std::optional<QString> status;
    std::optional<QString> transferData;
    std::optional<QString> transferGroup;

    [[nodiscard]] static StripePayModel fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

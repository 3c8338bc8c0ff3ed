// One card payment through the card processor, on the platform's card-payment sheet: the back end has
// prepared the payment intent (publishable key, intent id, client secret); the service applies the
// processor's settings, opens the sheet for that intent and tells the caller when the payment went
// through. It never creates an intent and never holds a processor's secret key. The academy checkout and
// the media services shop pay through it; what the sheet is on this computer is the caller's choice.
//
// A service is built for one payment and dropped after it; keep it alive while pay() runs. The client
// secret stays in memory for this payment only: never logged, stored or shown.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace platform {
class CardPaymentSheet;
}

// How the user chose to pay, in the order the options are offered.
enum class StripePayOption { card, googlePay, applePay };

// A failed payment: its text is ready to show (what()). maybeCharged() when the sheet failed in a way that
// does not tell whether the processor charged the card (not a refusal of the processor's own).
class StripePaymentFailure : public std::runtime_error {
public:
    explicit StripePaymentFailure(const QString& text, bool maybeCharged = false)
        : std::runtime_error(text.toStdString()), m_maybeCharged(maybeCharged) {}
    [[nodiscard]] QString text() const { return QString::fromStdString(what()); }
    [[nodiscard]] bool maybeCharged() const { return m_maybeCharged; }

private:
    bool m_maybeCharged = false;
};

class StripeServiceNew {
public:
    using CompletionCallback = std::function<void(const QVariantMap& result)>;

    static constexpr char kMerchantDisplayName[] = "ZELTO AI";
    static constexpr std::uint32_t kPrimaryColorArgb = 0xFFFF5A1F;
    static constexpr char kBillingCountry[] = "AE";
    // The deployment's wallet merchant identifier and return-address scheme (.env.public).
    static constexpr char kMerchantIdentifierSetting[] = "ZELTO_CARD_MERCHANT_IDENTIFIER";
    static constexpr char kReturnSchemeSetting[] = "ZELTO_CARD_RETURN_SCHEME";

    static constexpr char kSettingsMissingText[] = "Stripe gateway settings are not available.";
    static constexpr char kApplePayText[] = "Apple Pay is only available on iOS.";
    static constexpr char kGooglePayText[] = "Google Pay is only available on Android.";
    static constexpr char kPaymentFailedText[] = "Payment failed. Try again.";
    static constexpr char kAlreadyPayingText[] = "This payment is already in progress.";

    // `amount` (AED) is for the caller's reference only: the charge is the intent's own amount.
    // `sheet` is the sheet to pay on; none takes the platform's (registry) at the moment of payment.
    StripeServiceNew(double amount, CompletionCallback onComplete, QString publishableKey, QString paymentIntentId,
                     QString clientSecret, platform::CardPaymentSheet* sheet = nullptr);
    StripeServiceNew(const StripeServiceNew&) = delete;
    StripeServiceNew& operator=(const StripeServiceNew&) = delete;

    // Completes when the payment has gone through, after onComplete was called once with
    // "transaction_id" (the intent id) and "client_secret". Any failure is raised as
    // StripePaymentFailure; onComplete is then not called. The session's busy flag is on while it runs
    // and off after every outcome. A second call while one runs is refused at once (no second sheet).
    [[nodiscard]] QCoro::Task<void> pay(StripePayOption option);

    [[nodiscard]] double amount() const { return m_amount; }
    [[nodiscard]] bool isPaying() const { return m_paying; }

private:
    [[nodiscard]] bool usesPreparedIntent() const;
    [[nodiscard]] QCoro::Task<void> run(StripePayOption option, platform::CardPaymentSheet* sheet);

    double m_amount;
    CompletionCallback m_onComplete;
    QString m_publishableKey;
    QString m_paymentIntentId;
    QString m_clientSecret;
    platform::CardPaymentSheet* m_sheet;
    bool m_paying = false;
    // The sheet is presented and has not ended in a refusal of the processor's.
    bool m_maybeCharged = false;
};

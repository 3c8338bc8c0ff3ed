// The card-payment provider's payment sheet: the back end prepares a payment intent and hands over the
// provider's publishable key and the intent's client secret; the sheet takes the card and completes the
// payment with the provider. The application never creates an intent and never sees card data.
// Desktop: no provider offers a sheet on this computer; every call fails with UnavailableError whose
// message is "Card payment is not available on this device.".
#pragma once

#include "platform/errors.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <string_view>

namespace platform {

// The provider's settings for one payment: the publishable key the back end sent, and the app's wallet
// merchant identifier and return-address scheme (deployment settings).
struct CardPaymentSettings {
    QString publishableKey;
    QString merchantIdentifier;
    QString returnScheme;
};

// The payer's billing details the sheet starts with. No telephone number is ever handed over.
struct CardPaymentBillingDetails {
    QString name;
    QString email;
    QString country;
    QString city;
    QString line1;
    QString line2;
    QString postalCode;
    QString state;
};

// What the sheet is set up for: the intent's client secret and its presentation.
struct CardPaymentSheetSetup {
    QString clientSecret;
    QString merchantDisplayName = QStringLiteral("ZELTO");
    bool darkStyle = true;
    bool allowsDelayedPaymentMethods = false;
    // The amount shown on the sheet (the caller's own quote) and its currency.
    double amount = 0;
    QString currency = QStringLiteral("AED");
    // The sheet confirms the payment itself (no separate confirm step of the caller's).
    bool customFlow = false;
    // The accent of the sheet's own appearance, 0xAARRGGBB; 0 leaves the provider's.
    std::uint32_t primaryColorArgb = 0;
    // Empty fields are not handed over.
    CardPaymentBillingDetails billingDetails;
};

// A failure the provider reports (a declined card, a closed sheet, a processor error): its message, and
// the same text in the user's language when the provider gave one.
class CardPaymentError : public PlatformError {
public:
    CardPaymentError(QString code, QString message, QString localizedMessage = {})
        : PlatformError(std::move(code), std::move(message)), m_localizedMessage(std::move(localizedMessage)) {}
    [[nodiscard]] const QString& localizedMessage() const noexcept { return m_localizedMessage; }

private:
    QString m_localizedMessage;
};

// The text of a sheet that cannot be shown on this device.
[[nodiscard]] inline QString cardPaymentUnavailableText() {
    return QStringLiteral("Card payment is not available on this device.");
}

class CardPaymentSheet {
public:
    static constexpr std::string_view kServiceId = "card_payment_sheet";
    virtual ~CardPaymentSheet() = default;

    // Applies the settings; completes once they are in force.
    virtual QCoro::Task<void> applySettings(CardPaymentSettings settings) = 0;
    // Sets the sheet up for one intent.
    virtual QCoro::Task<void> initialise(CardPaymentSheetSetup setup) = 0;
    // Shows the sheet: completes when the payment succeeded; throws CardPaymentError with the provider's
    // text when it failed or the user cancelled it (PlatformError when there is no sheet to show).
    virtual QCoro::Task<void> present() = 0;
};

}  // namespace platform

// The card-payment provider's payment sheet: the back end prepares a payment intent and hands over the
// provider's publishable key and the intent's client secret; the sheet takes the card and completes the
// payment with the provider. The application never creates an intent and never sees card data.
// Desktop: no provider offers a sheet on this computer; every call fails with UnavailableError whose
// message is "Card payment is not available on this device.".
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <string_view>

namespace platform {

// The provider's settings for one payment: the publishable key the back end sent, and the app's wallet
// merchant identifier and return-address scheme (deployment settings).
struct CardPaymentSettings {
    QString publishableKey;
    QString merchantIdentifier;
    QString returnScheme;
};

// What the sheet is set up for: the intent's client secret and its presentation.
struct CardPaymentSheetSetup {
    QString clientSecret;
    QString merchantDisplayName = QStringLiteral("ZELTO");
    bool darkStyle = true;
    bool allowsDelayedPaymentMethods = false;
    // The amount shown on the sheet (the listing's own quote) and its currency.
    double amount = 0;
    QString currency = QStringLiteral("AED");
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
    // Shows the sheet: completes when the payment succeeded; throws PlatformError with the provider's
    // text when it failed or the user cancelled it.
    virtual QCoro::Task<void> present() = 0;
};

}  // namespace platform

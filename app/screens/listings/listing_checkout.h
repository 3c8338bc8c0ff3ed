// Paying a listing's quote by card: the option picker, the back end's prepared intent, the payment
// sheet (the platform's, or the test processor's sheet of our own when .env.public names one on this
// computer), then the back end's confirm. The payment is kept in the card payment journal from before
// the sheet to the confirmation; a confirm that fails after the sheet completed is tried 3 times more
// with the same intent; when it still fails, the next payment of that listing (in this run or after a
// restart) confirms that intent instead of preparing a second charge.
#pragma once

#include "models/listings/listing_records.h"
#include "screens/listings/listings_openers.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class ZeltoListingApi;

namespace platform {
class CardPaymentSheet;
}

namespace card_payments {
class CardPaymentJournal;
}

enum class ZeltoListingPayOption { card, googlePay, applePay };

namespace listing_checkout {

inline constexpr int kConfirmRetries = 3;
// The failure after the sheet completed and every confirm failed.
inline constexpr char kUnconfirmedMessage[] =
    "The card payment went through but ZELTO could not confirm it yet. Tap Retry confirmation to confirm the same payment.";

// "card", "googlePay", "applePay" (sent as "pay_option").
[[nodiscard]] QString optionName(ZeltoListingPayOption option);
// "Pay AED 1500.00": the amount with two decimals in AED, whatever the listing's currency, in English in
// both languages.
[[nodiscard]] QString pickerHeading(double amount);
// The intent id a client secret belongs to ("pi_1_secret_x" → "pi_1").
[[nodiscard]] QString intentOfSecret(const QString& clientSecret);

struct Hooks {
    // Shows the option picker for the amount: the chosen option, none when it was closed.
    std::function<QCoro::Task<std::optional<ZeltoListingPayOption>>(double amount)> pickOption;
    // The sheet to pay on (never null while paying).
    platform::CardPaymentSheet* sheet = nullptr;
    QString merchantIdentifier;
    QString returnScheme;
    // Where the payment is kept until it is confirmed; none: a journal in memory for this run.
    card_payments::CardPaymentJournal* journal = nullptr;
};

// The road's name in the card payment journal; a listing's payment is kept under its listing id.
inline constexpr char kJournalRoad[] = "listing";

// The sequence; confirmed or dismissed, else it throws the failure of its step.
[[nodiscard]] QCoro::Task<ListingPaymentOutcome> pay(std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item,
                                                     Hooks hooks);
// The label of a listing's pay action while its card payment was charged and awaits its confirmation.
inline constexpr char kRetryConfirmation[] = "Retry confirmation";
// The application's journal holds a charged, unconfirmed payment of the listing.
[[nodiscard]] bool awaitsConfirmation(qint64 listingId);

// Confirms every listing payment of the application's journal that is still due (at start and when the
// listings open), with the current session's client.
[[nodiscard]] QCoro::Task<void> settleDue(std::shared_ptr<ZeltoListingApi> api);

// The application's sequence over `from`: the picker sheet, and the test processor's sheet when
// .env.public names one on this computer ("ZELTO_CARD_TEST_PROCESSOR_URL"), else the platform's.
[[nodiscard]] QCoro::Task<ListingPaymentOutcome> payOver(QWidget* from, std::shared_ptr<ZeltoListingApi> api,
                                                         ZeltoListingItem item);

}  // namespace listing_checkout

// The card payment's sheets over a screen: the option picker (card, Google Pay and Apple Pay, its texts
// in English in both languages) and the test processor's card sheet, which stands in for a provider's sheet
// when .env.public names a test processor on this computer: it takes the number, expiry and CVC and
// confirms the intent with that processor (the card never reaches the back end, a log or a file).
#pragma once

#include "screens/listings/listing_checkout.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

namespace platform {
class CardPaymentSheet;
}

namespace listing_payment_sheets {

// The picker: the chosen option, none when it was closed without one.
[[nodiscard]] QCoro::Task<std::optional<ZeltoListingPayOption>> pickOption(QPointer<QWidget> over, double amount);
// The test processor's sheet over `over`; `processor` is the processor's base address.
[[nodiscard]] std::unique_ptr<platform::CardPaymentSheet> testProcessorSheet(QPointer<QWidget> over, QUrl processor);

// The card sheet a payment over `over` uses on this computer: the test processor's when `processor` (the
// value of "ZELTO_CARD_TEST_PROCESSOR_URL") is an address on this computer, else the platform's (which
// answers cardPaymentUnavailableText()). Card numbers never go to a processor elsewhere.
struct CardSheet {
    std::unique_ptr<platform::CardPaymentSheet> owned;
    platform::CardPaymentSheet* sheet = nullptr;
};
[[nodiscard]] CardSheet cardSheetOver(QPointer<QWidget> over, const QString& processor);
// The same with the processor .env.public names.
[[nodiscard]] CardSheet cardSheetOver(QPointer<QWidget> over);

}  // namespace listing_payment_sheets

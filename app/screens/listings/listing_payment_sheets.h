// The card payment's sheets over a screen: the option picker (card; Google Pay and Apple Pay shown
// disabled on this computer) and the test processor's card sheet, which stands in for a provider's sheet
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

}  // namespace listing_payment_sheets

// The media services shop: its booking sheet pays on the card sheet the system chooses for this computer
// (the media hub opens the shop through media_shop::buildShopPage); its card payments still due are
// confirmed when a session begins.
#include "main/wiring/feature_wiring.h"

#include "screens/listings/listing_payment_sheets.h"
#include "screens/media_shop/media_booking_sheet.h"
#include "screens/media_shop/media_shop_state.h"
#include "services/card_payments/card_payment_settling.h"

#include <QCoreApplication>

namespace feature_wiring {

void installMediaShop() {
    media_shop::setCardSheetSource([](QPointer<QWidget> over) {
        listing_payment_sheets::CardSheet chosen = listing_payment_sheets::cardSheetOver(std::move(over));
        return media_shop::CardSheet{std::move(chosen.owned), chosen.sheet};
    });
    // A shop payment a crash interrupted is confirmed when the next session begins.
    card_payments::settleWhenSignedIn(QCoreApplication::instance(), QStringLiteral("media_shop.cardPaymentsAtSignIn"),
                                      [] { (void)ZeltoMediaShopState::settleDueAtStart(); });
}

}  // namespace feature_wiring

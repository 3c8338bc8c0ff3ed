// The media services shop: its booking sheet pays on the card sheet the system chooses for this computer
// (the media hub opens the shop through media_shop::buildShopPage).
#include "main/wiring/feature_wiring.h"

#include "screens/listings/listing_payment_sheets.h"
#include "screens/media_shop/media_booking_sheet.h"

namespace feature_wiring {

void installMediaShop() {
    media_shop::setCardSheetSource([](QPointer<QWidget> over) {
        listing_payment_sheets::CardSheet chosen = listing_payment_sheets::cardSheetOver(std::move(over));
        return media_shop::CardSheet{std::move(chosen.owned), chosen.sheet};
    });
}

}  // namespace feature_wiring

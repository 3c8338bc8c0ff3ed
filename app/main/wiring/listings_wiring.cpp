// Listings: the workspace's "Listings" section, the module registry's zeltoListing module and the home
// blocks' "open_listings" open the listings home, each with a new listings client for the routing
// service's current target and the signed-in session; a card opens the listing's command center and a
// quoted listing is paid by card.
#include "main/wiring/feature_wiring.h"

#include <QCoreApplication>

#include "networks/listings/zelto_listing_api.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/listings/listing_checkout.h"
#include "screens/listings/listing_detail_screen.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/listings/listings_home_screen.h"
#include "screens/listings/listings_list_state.h"
#include "screens/listings/listings_openers.h"
#include "screens/listings/wizard/listing_wizard_opener.h"
#include "screens/workspace/desktop/section_pages.h"
#include "services/card_payments/card_payment_settling.h"
#include "services/listings/listing_validation.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {

void installListings() {
    // A listing payment a crash interrupted is confirmed when the next session begins and when the
    // listings open.
    const auto settle = [] { (void)listing_checkout::settleDue(ZeltoListingApi::forCurrentSession()); };
    card_payments::settleWhenSignedIn(QCoreApplication::instance(), QStringLiteral("listings.cardPaymentsAtSignIn"), settle);
    section_pages::setBuilder(ProviderSectionId::zeltoListings, [settle](QWidget* parent) -> QWidget* {
        settle();
        return new ZeltoListingsHomeScreen(ZeltoListingApi::forCurrentSession(), true, parent);
    });
    const auto page = [settle](QWidget* parent) -> QWidget* {
        settle();
        return new ZeltoListingsHomeScreen(ZeltoListingApi::forCurrentSession(), false, parent);
    };
    service_registry::setPageBuilder(ServiceKey::zeltoListing, page);
    auto blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_listings")] = page;
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));

    ZeltoListingsOpeners openers = listings_openers::get();
    openers.openWizard = &listing_wizard::open;
    openers.openDetail = [](QWidget* from, std::shared_ptr<ZeltoListingApi> api, qint64 id) {
        return desktop_navigation::pushAndWait(
            from, [api, id](QWidget* parent) -> QWidget* { return new ZeltoListingDetailScreen(api, id, parent); },
            QStringLiteral("/listing"));
    };
    openers.pay = [](QWidget* from, std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item) {
        return listing_checkout::payOver(from, std::move(api), std::move(item));
    };
    openers.canSubmitItem = [](const ZeltoListingItem& item) {
        return ZeltoListingValidation::canSubmitItem(item, isPocketListing(item, registryPocketCheck()));
    };
    openers.qualityRows = [](const ZeltoListingItem& item) {
        std::vector<ZeltoListingsOpeners::QualityRow> rows;
        for (const auto& row : ZeltoListingValidation::forItem(item, isPocketListing(item, registryPocketCheck()))) {
            rows.push_back({row.label, row.ok, row.detail});
        }
        return rows;
    };
    listings_openers::set(std::move(openers));
}

}  // namespace feature_wiring

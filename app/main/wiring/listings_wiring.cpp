// Listings: the workspace's "Listings" section, the module registry's zeltoListing module and the home
// blocks' "open_listings" open the listings home, each with a new listings client for the routing
// service's current target and the signed-in session.
#include "main/wiring/feature_wiring.h"

#include "networks/listings/zelto_listing_api.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/listings/listings_home_screen.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {

void installListings() {
    section_pages::setBuilder(ProviderSectionId::zeltoListings, [](QWidget* parent) -> QWidget* {
        return new ZeltoListingsHomeScreen(ZeltoListingApi::forCurrentSession(), true, parent);
    });
    const auto page = [](QWidget* parent) -> QWidget* {
        return new ZeltoListingsHomeScreen(ZeltoListingApi::forCurrentSession(), false, parent);
    };
    service_registry::setPageBuilder(ServiceKey::zeltoListing, page);
    auto blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_listings")] = page;
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));
}

}  // namespace feature_wiring

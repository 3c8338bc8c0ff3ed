// The lead store: the workspace's "Buy Leads" section (opened from the desktop home's lead store card
// and the sidebar) and the "ZELTO Leads" module both show the purchase flow.
#include "main/wiring/feature_wiring.h"

#include "screens/lead_store/buy_leads_ranked_page.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {

void installLeadStore() {
    section_pages::setBuilder(ProviderSectionId::buyLeads, [](QWidget* parent) { return new BuyLeadsRankedPage(parent); });
    service_registry::setPageBuilder(ServiceKey::buyLeads, [](QWidget* parent) { return new BuyLeadsRankedPage(parent); });
}

}  // namespace feature_wiring

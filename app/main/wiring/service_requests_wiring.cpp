// The service requests: the "Zelto Refer" and "Zelto Concierge" sections, the registry's referral and
// concierge modules and the home blocks' "open_concierge" open the service centre in its mode; a card
// opens the request's page (the centre pushes it itself).
#include "main/wiring/feature_wiring.h"

#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/service_requests/service_centre_screen.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {

void installServiceRequests() {
    const auto refer = [](QWidget* parent) -> QWidget* {
        return new ZeltoServiceCenterLuxScreen(QStringLiteral("refer"), parent);
    };
    const auto concierge = [](QWidget* parent) -> QWidget* {
        return new ZeltoServiceCenterLuxScreen(QStringLiteral("concierge"), parent);
    };
    section_pages::setBuilder(ProviderSectionId::zeltoRefer, refer);
    section_pages::setBuilder(ProviderSectionId::zeltoConcierge, concierge);
    service_registry::setPageBuilder(ServiceKey::referZelto, refer);
    service_registry::setPageBuilder(ServiceKey::zeltoConcierge, concierge);

    auto blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_concierge")] = concierge;
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));
}

}  // namespace feature_wiring

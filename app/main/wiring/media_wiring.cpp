// ZELTO Media: the workspace's "ZELTO Media" section, the registry's zeltoMedia module (inside its
// "workspace.zeltoMedia" boundary, as every registry module) and a block's "open_media_studio" open the
// media hub. The hub opens the brand studio itself (the AI Studio's brand studio tool opens it too) and
// the media-services shop and the second-generation YEVO dashboard (its YEVO card, "New post" and
// "Brand brief" without an overview, and the AI Studio's YEVO tool) through the builders installed here;
// the AI content studio and the brand brief keep the honest page until their features install a builder.
#include "main/wiring/feature_wiring.h"

#include "screens/ai_studio/ai_studio_pages.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/media_shop/media_shop_page.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "screens/zelto_media/brand_studio_page.h"
#include "screens/zelto_media/v2/yevo_v2_dashboard_page.h"
#include "screens/zelto_media/zelto_media_hub_page.h"
#include "screens/zelto_media/zelto_media_pages.h"
#include "screens/zelto_media/brief/yevo_brief_page.h"
#include "screens/zelto_media/platforms/yevo_platforms_page.h"
#include "screens/zelto_media/queue/yevo_queue_page.h"
#include "screens/zelto_media/studio_ai/yevo_studio_page.h"

namespace feature_wiring {

void installMedia() {
    const auto hub = [](QWidget* parent) -> QWidget* { return new ZeltoMediaHubLandingPage(parent); };
    section_pages::setBuilder(ProviderSectionId::zeltoMedia, hub);
    service_registry::setPageBuilder(ServiceKey::zeltoMedia, hub);
    auto blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_media_studio")] = hub;
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));
    zelto_media_pages::setServicesBuilder(&media_shop::buildShopPage);
    // First-generation social publishing: the brand brief and the AI content studio from the hub, the
    // content queue and the brand studio with the overview the AI Studio holds.
    zelto_media_pages::setBriefBuilder(
        [](QWidget* parent, YevoBrandProfile profile) { return YevoAgentBriefPage::gated(profile, parent); });
    zelto_media_pages::setAiStudioBuilder(
        [](QWidget* parent, YevoOverviewData overview) { return new YevoAiStudioPage(std::move(overview), parent); });
    ai_studio_pages::setOverviewPageBuilder(StudioTarget::contentQueue, [](QWidget* parent, YevoOverviewData overview) {
        return YevoContentQueuePage::gated(overview, parent);
    });
    ai_studio_pages::setOverviewPageBuilder(StudioTarget::platforms, [](QWidget* parent, YevoOverviewData overview) {
        return YevoPlatformsPage::gated(overview, parent);
    });
    ai_studio_pages::setOverviewPageBuilder(StudioTarget::brandStudio, [](QWidget* parent, YevoOverviewData overview) {
        return BrandStudioPage::gated(overview.profile, std::nullopt, parent);
    });
    const auto yevo = [](QWidget* parent) -> QWidget* { return new YevoV2DashboardPage(parent); };
    zelto_media_pages::setYevoDashboardBuilder(yevo);
    ai_studio_pages::setPageBuilder(StudioTarget::yevo, yevo);
    ai_studio_pages::setPageBuilder(StudioTarget::brandStudio, [](QWidget* parent) {
        return BrandStudioPage::gated(std::nullopt, std::nullopt, parent);
    });
}

}  // namespace feature_wiring

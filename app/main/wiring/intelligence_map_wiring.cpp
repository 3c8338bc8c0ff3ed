// The market-intelligence map: the workspace's "Intelligence Map" section (no bottom inset, no forced
// back control), the registry's intelligenceMap module page (a back control below 1100 px) and the tab
// dashboard's intelligence page (above its bottom bar, its back control returning home) show the page.
// Other features open it as a route of its own with intelligence_map_page::open.
#include "main/wiring/feature_wiring.h"

#include "screens/intelligence_map/intelligence_map_page.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {
namespace {

QWidget* sectionPage(QWidget* parent) {
    IntelligenceMapV3PageInputs inputs;
    inputs.forceCompactBack = false;
    inputs.bottomInset = 0.0;
    inputs.allowCompactBack = true;
    return new IntelligenceMapV3Page(std::move(inputs), {}, parent);
}

QWidget* modulePage(QWidget* parent) {
    IntelligenceMapV3PageInputs inputs;
    inputs.forceCompactBack = true;
    inputs.bottomInset = 0.0;
    inputs.allowCompactBack = true;
    return new IntelligenceMapV3Page(std::move(inputs), {}, parent);
}

}  // namespace

void installIntelligenceMap() {
    section_pages::setBuilder(ProviderSectionId::intelligenceMap, sectionPage);
    service_registry::setPageBuilder(ServiceKey::intelligenceMap, modulePage);
    dashboard_openers::setPage(provider_dashboard::DashboardPage::intelligenceMap,
                               [](const DashboardPageContext& context, QWidget* parent) -> QWidget* {
                                   IntelligenceMapV3PageInputs inputs;
                                   inputs.forceCompactBack = true;
                                   inputs.bottomInset = context.bottomInset;
                                   inputs.onBack = context.back;
                                   inputs.allowCompactBack = true;
                                   return new IntelligenceMapV3Page(std::move(inputs), {}, parent);
                               });
}

}  // namespace feature_wiring

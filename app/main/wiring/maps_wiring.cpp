// Zelto Maps: the maps shell is the desktop section "Zelto Maps" (and its full-screen form), the
// registry's maps module (home modules, module cards, a block's "open_maps") and the tab dashboard's
// third-generation maps workspace; the map host is the tab dashboard's map page. A project opens in the
// project explorer (explorer_wiring.cpp).
#include "main/wiring/feature_wiring.h"

#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/maps/map_experience_host.h"
#include "screens/maps/maps_shell.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {
namespace {

QWidget* mapsShell(QWidget* parent) {
    return new MapsShell(MapsShell::Options{.showBackButton = false, .allowBackButton = true}, parent);
}

QWidget* pushedMapsShell(QWidget* parent) {
    return new MapsShell(MapsShell::Options{.showBackButton = true, .allowBackButton = true}, parent);
}

}  // namespace

void installMaps() {
    section_pages::setBuilder(ProviderSectionId::zeltoMaps, mapsShell);
    section_pages::setFullscreenBuilder(ProviderSectionId::zeltoMaps, pushedMapsShell);
    service_registry::setPageBuilder(ServiceKey::zeltoMaps, mapsShell);
    AppDynamicBlockActionHandler::Hooks blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_maps")] = pushedMapsShell;
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));

    dashboard_openers::setPage(provider_dashboard::DashboardPage::map,
                               [](const DashboardPageContext& context, QWidget* parent) -> QWidget* {
                                   MapPageOptions options;
                                   options.bottomPadding = context.bottomInset;
                                   options.onBack = context.back;
                                   options.allowBackButton = true;
                                   return new MapExperienceHost(std::move(options), parent);
                               });
    dashboard_openers::setMapsWorkspace(pushedMapsShell);
}

}  // namespace feature_wiring

// The services marketplace: the workspace's "PEMQA Marketplace" section and the registry's module open
// the seller workspace on its Overview tab, behind the module control "workspace.pemqaMarketplace"; a
// tapped marketplace notification without an order opens it on its Orders tab.
#include "main/wiring/feature_wiring.h"

#include "screens/pemqa_marketplace/marketplace_screen.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/module_controls/workspace_module_keys.h"
#include "shell/module_gates/module_gate_views.h"
#include "shell/notification_routes.h"

namespace feature_wiring {

namespace {

QString marketplaceModuleKey() {
    return workspace_module_control::workspaceModuleKey(ServiceKey::pemqaMarketplace);
}

// A page a notification opens, guarded as the module is.
QWidget* marketplaceGuarded(WorkspaceModuleBoundary::Builder builder) {
    return new WorkspaceModuleBoundary(marketplaceModuleKey(), std::move(builder));
}

}  // namespace

void installMarketplace() {
    section_pages::setBuilder(ProviderSectionId::pemqaMarketplace,
                              [](QWidget* parent) { return new PemqaMarketplaceScreen(0, parent); });
    service_registry::setPageBuilder(ServiceKey::pemqaMarketplace,
                                     [](QWidget* parent) { return new PemqaMarketplaceScreen(0, parent); });
    notification_routes::setPageBuilder(notification_routes::Target::marketplace,
                                        [](const notification_routes::Request& request) -> QWidget* {
                                            const int tab = request.tab;
                                            return marketplaceGuarded([tab](QWidget* parent) { return new PemqaMarketplaceScreen(tab, parent); });
                                        });
}

}  // namespace feature_wiring

// The services marketplace: the workspace's "PEMQA Marketplace" section and the registry's module open
// the seller workspace on its Overview tab, behind the module control "workspace.pemqaMarketplace"; a
// tapped marketplace notification opens its order (an id that is not 1 to 64 letters, digits, "_" or
// "-" opens nothing and says so), or the workspace on its Orders tab without one. From the workspace
// open the order page, the service editor (with the AI draft) and the profile sheet.
#include "main/wiring/feature_wiring.h"

#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/pemqa_marketplace/marketplace_screen.h"
#include "screens/pemqa_marketplace/order_page.h"
#include "screens/pemqa_marketplace/pemqa_openers.h"
#include "screens/pemqa_marketplace/profile_editor.h"
#include "screens/pemqa_marketplace/service_editor_page.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/module_controls/workspace_module_keys.h"
#include "shell/module_gates/module_gate_views.h"
#include "shell/notification_routes.h"

#include <QPointer>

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
    notification_routes::setPageBuilder(notification_routes::Target::marketplaceOrder,
                                        [](const notification_routes::Request& request) -> QWidget* {
                                            if (!PemqaOrderState::isValidOrderId(request.text)) {
                                                throw notification_routes::Refused{PemqaOrderState::invalidLinkText()};
                                            }
                                            const QString id = request.text;
                                            return marketplaceGuarded([id](QWidget* parent) { return new PemqaOrderDetailScreen(id, parent); });
                                        });

    pemqa_openers::Openers openers;
    openers.openOrder = [](QWidget* from, QString orderPublicId) {
        return desktop_navigation::pushAndWait(
            from, [orderPublicId](QWidget* parent) { return new PemqaOrderDetailScreen(orderPublicId, parent); },
            QStringLiteral("/pemqa-order"));
    };
    openers.editService = [](QWidget* from, std::optional<boost::json::object> service, bool generate) {
        return desktop_navigation::pushAndWait(
            from,
            [service, generate](QWidget* parent) -> QWidget* {
                auto* editor = new PemqaServiceEditorScreen(service, generate, {}, parent);
                QPointer<PemqaServiceEditorScreen> page(editor);
                // A saved service closes the editor.
                editor->setOnSaved([page] {
                    if (page) {
                        (void)desktop_navigation::desktopSafePop(page);
                    }
                });
                return editor;
            },
            QStringLiteral("/pemqa-service-editor"));
    };
    openers.editProfile = [](QWidget* from, boost::json::object profile) { return PemqaProfileEditor::open(from, std::move(profile)); };
    pemqa_openers::set(std::move(openers));
}

}  // namespace feature_wiring

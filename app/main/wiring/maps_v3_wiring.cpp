// The third-generation project map: in v3 mode the map host (the Zelto Maps section, the module page
// and the dashboard's pushed shell all show it) builds MapsV3Page with the signed-in account's
// selection store and promotion feed, the preferences and the machine's position service. The project
// page (MapsV3ProjectSheet) opens through maps_v3_openers, pushed over the page that asks; its contacts
// pass through the developer network's assignment.
#include "main/wiring/feature_wiring.h"

#include "networks/qova/public_qova_network.h"
#include "platform/geolocation.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/maps/maps_pages.h"
#include "screens/maps_v3/maps_v3_page.h"
#include "screens/maps_v3/project/maps_v3_project_sheet.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/module_gates/module_gate_views.h"
#include "shell/maps_v3_openers.h"
#include "shell/app_lifecycle.h"
#include "store/app_store.h"
#include "locale/main.h"

namespace feature_wiring {
namespace {

QString signedInUserId() {
    const AppStore& store = main::appStore();
    return store.isLoggedIn() && store.userId() > 0 ? QString::number(store.userId()) : QString();
}

// "provider:<id>" while signed in with a session token; the user's type does not change it.
QString promotionIdentity() {
    const AppStore& store = main::appStore();
    if (!store.isLoggedIn() || store.token().isEmpty()) {
        return {};
    }
    return QStringLiteral("provider:") + QString::number(store.userId());
}

QWidget* mapsV3Page(const MapPageOptions& options, QWidget* parent) {
    MapsV3PageInputs inputs;
    inputs.showBack = options.showBackButton;
    inputs.bottomInset = options.bottomPadding;
    inputs.onBack = options.onBack;
    inputs.initialDeveloper = options.initialDeveloper;
    inputs.initialProjectId = options.initialProjectId;
    MapsV3PageServices services;
    services.preferences = platform_services::get<platform::PreferenceStore>();
    services.geolocation = platform_services::get<platform::Geolocation>();
    services.userId = signedInUserId();
    services.identity = &promotionIdentity;
    services.foreground = AppLifecycle::instance().isForeground();
    if (services.preferences == nullptr) {
        return maps_pages::unavailablePage(QStringLiteral("ZELTO Maps is unavailable."), parent);
    }
    return new MapsV3Page(std::move(inputs), std::move(services), {}, parent);
}

QWidget* projectSheet(const maps_v3_openers::ProjectPageRequest& request, QWidget* parent) {
    MapsV3ProjectSheetInputs inputs;
    inputs.project = request.project;
    inputs.api = request.api;
    inputs.selection = request.selection;
    inputs.backLabel = request.backLabel;
    inputs.projects = request.projects;
    // The contacts tab shows what the developer network assigns to the project's developer.
    return new MapsV3ProjectSheet(std::move(inputs), &PublicQovaNetwork::sharedMapContacts, {}, parent);
}

// Runs the caller's close report when its last holder goes: the pushed page holds it, so that is when
// the page is closed (or at once when nothing could be pushed).
struct CloseReport {
    std::function<void()> run;
    explicit CloseReport(std::function<void()> report) : run(std::move(report)) {}
    CloseReport(const CloseReport&) = delete;
    CloseReport& operator=(const CloseReport&) = delete;
    ~CloseReport() {
        if (run) {
            run();
        }
    }
};

void pushProjectPage(QWidget* from, maps_v3_openers::ProjectPageRequest request) {
    auto closed = std::make_shared<CloseReport>(std::move(request.closed));
    request.closed = nullptr;
    desktop_navigation::desktopPush(
        from,
        [request = std::move(request), closed](QWidget* parent) -> QWidget* {
            QWidget* page = request.moduleKey ? new WorkspaceModuleBoundary(
                                                    request.moduleKey,
                                                    [request](QWidget* host) { return projectSheet(request, host); }, parent)
                                              : projectSheet(request, parent);
            // The connection lives, and holds the report, as long as the page.
            QObject::connect(page, &QObject::destroyed, page, [closed] {});
            return page;
        },
        QStringLiteral("/maps_v3/project"));
}

}  // namespace

void installMapsV3() {
    maps_pages::setV3Builder(&mapsV3Page);
    maps_v3_openers::setProjectPageOpener(&pushProjectPage);
}

}  // namespace feature_wiring

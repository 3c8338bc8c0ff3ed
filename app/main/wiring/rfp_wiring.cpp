// Requests for proposals: the "ZELTO RFP" section and the registry's self-guarded RFP module open
// ZeltoRfpPage; a proposal's project opens the third-generation map's project sheet behind the checks
// of its destination (same account, "crm" and "maps", the maps module controls, map generation three).
#include "main/wiring/feature_wiring.h"

#include "kivo/pages/page_states.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/qova/public_qova_network.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/maps_v3/project/maps_v3_project_sheet.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/rfp/rfp_pages.h"
#include "screens/rfp/rfp_project.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_access.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/maps/map_experience_resolver.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "shell/module_gates/module_gate_tap.h"
#include "store/app_store.h"
#include "locale/main.h"

namespace feature_wiring {
namespace {

// Asks for access to the maps service itself, not to the proposals module the user is already in;
// the bool answer passes through unchanged, so false means the project must not open.
QCoro::Task<bool> requireMaps(QPointer<QWidget> context) {
    auto asking = requireServiceAccessOrShowSheet(context, ServiceKey::zeltoMaps);
    const bool allowed = co_await std::move(asking);
    co_return allowed;
}

// Waits on pushAndWait and drops its result, which gives the hook the plain Task<void> shape. The
// builder is moved in, so each call serves one push.
QCoro::Task<void> pushDestination(QWidget* from, std::function<QWidget*(QWidget*)> build) {
    auto pushing = desktop_navigation::pushAndWait(from, std::move(build), QStringLiteral("/rfp/project"));
    co_await std::move(pushing);
}

// Nothing here captures state: the lambdas look up the account, the map mode and the preferences
// when they are called, so the environment can be installed once, before anyone signs in.
rfp_project::Environment projectEnvironment() {
    rfp_project::Environment environment;
    // Compares the account as decimal text with the user signed in now. If the flow began as "42"
    // and user 57 has since signed in, "57" == "42" is false and the project is refused, even if
    // 57 has both features.
    environment.identityAllowed = [](const QString& account) {
        const AppStore& store = main::appStore();
        return store.isLoggedIn() && QString::number(store.userId()) == account && store.canAccessTeamFeature(u"crm") &&
               store.canAccessTeamFeature(u"maps");
    };
    environment.canOpenModule = [](QPointer<QWidget> context, QString key) { return ZeltoModuleGateTap::canOpen(context, key); };
    environment.requireMaps = &requireMaps;
    environment.mapsV3 = [] { return MapExperienceResolver::resolve() == MapExperienceMode::v3; };
    environment.pushAndWait = &pushDestination;
    environment.message = [](const QString& message) { page_toast::show(message, AppToastType::error); };
    environment.makeApi = [] { return std::make_shared<MapsV3Api>(); };
    // The caller owns the store and gets null when there is no preference store, so it must test
    // the result. The selection is keyed to the user id at the time of this call; a later account
    // switch does not rekey it.
    environment.makeSelection = []() -> std::unique_ptr<MapsV3SelectionStore> {
        auto* preferences = platform_services::get<platform::PreferenceStore>();
        if (preferences == nullptr) {
            return nullptr;
        }
        return std::make_unique<MapsV3SelectionStore>(*preferences, QString::number(main::appStore().userId()));
    };
    // The api is shared with the sheet, but the selection is a bare pointer: whoever holds the
    // unique_ptr from makeSelection must keep it alive for as long as the sheet uses it.
    environment.sheet = [](MapsV3Project project, std::shared_ptr<MapsV3Api> api, MapsV3SelectionStore* selection,
                           QString backLabel, QWidget* parent) -> QWidget* {
        MapsV3ProjectSheetInputs inputs;
        inputs.project = std::move(project);
        inputs.api = std::move(api);
        inputs.selection = selection;
        inputs.backLabel = std::move(backLabel);
        // The contacts pass through the developer network with the project's developer, as on the map.
        return new MapsV3ProjectSheet(std::move(inputs), &PublicQovaNetwork::sharedMapContacts, {}, parent);
    };
    return environment;
}

}  // namespace

void installRfp() {
    const auto page = [](QWidget* parent) -> QWidget* { return new ZeltoRfpPage(parent); };
    section_pages::setBuilder(ProviderSectionId::zeltoRfp, page);
    service_registry::setPageBuilder(ServiceKey::zeltoRfp, page);
    rfp_project::setEnvironment(projectEnvironment());
}

}  // namespace feature_wiring

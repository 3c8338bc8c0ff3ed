// Which modules the home grid offers, and how it pages and measures them.
#include "screens/home/modules/home_module_catalog.h"

#include "screens/workspace/registry/service_registry.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"

#include <algorithm>

namespace home_modules {
namespace {

// Works out which modules the home grid offers, in which order, and how they are paged and
// measured. The role's modules come first, then the presentation filter, then the module controls;
// moduleList applies the user's order and favourites to that result, and the page functions cut it
// to length. Permission and visibility checks arrive as functions, so everything but
// moduleCatalogForCurrentUser works without the store or the gate service. The functions keep no
// state beyond the constant team table.
struct TeamRow {
    QStringList permissions;  // every one of them is needed
    QList<ServiceKey> modules;
};

// Row order is the order in which an employee sees the modules. A row with an empty permission
// list would be granted to every employee, because all_of holds for an empty range.
const QList<TeamRow>& teamTable() {
    static const QList<TeamRow> table = {
        {{QStringLiteral("intelligence_map")}, {ServiceKey::zeltoMonitor}},
        {{QStringLiteral("intelligence_map"), QStringLiteral("ai")},
         {ServiceKey::propertyInsights, ServiceKey::zeltoZero}},
        {{QStringLiteral("home")}, {ServiceKey::weeklyBrief}},
        {{QStringLiteral("deals")}, {ServiceKey::addDeal}},
        {{QStringLiteral("maps")}, {ServiceKey::zeltoMaps}},
        {{QStringLiteral("intelligence_map")}, {ServiceKey::intelligenceMap}},
        {{QStringLiteral("crm")}, {ServiceKey::crm, ServiceKey::zeltoRfp}},
        {{QStringLiteral("lead_store")}, {ServiceKey::buyLeads, ServiceKey::zeltoCalling}},
        {{QStringLiteral("ai")}, {ServiceKey::zeltoAgent, ServiceKey::aiChat, ServiceKey::zeltoAiStudio}},
        {{QStringLiteral("support")}, {ServiceKey::referZelto, ServiceKey::zeltoConcierge}},
        {{QStringLiteral("tools")},
         {ServiceKey::zeltoListing, ServiceKey::mediaHub, ServiceKey::zeltoExclusive, ServiceKey::training,
          ServiceKey::zeltoMedia, ServiceKey::zeltoAcademy}},
    };
    return table;
}

}  // namespace

QList<ServiceKey> roleCatalog(bool employeeMode, const std::function<bool(QStringView)>& canAccess) {
    if (!employeeMode) {
        const auto& all = service_registry::catalogueOrder();
        return QList<ServiceKey>(all.begin(), all.end());
    }
    QList<ServiceKey> keys;
    for (const TeamRow& row : teamTable()) {
        // Without a canAccess function nothing is granted. A team with intelligence_map and ai
        // gets zeltoMonitor, propertyInsights, zeltoZero, intelligenceMap, zeltoAgent, aiChat and
        // zeltoAiStudio, in that order.
        const bool granted =
            canAccess && std::all_of(row.permissions.begin(), row.permissions.end(),
                                     [&canAccess](const QString& p) { return canAccess(p); });
        if (!granted) {
            continue;
        }
        for (ServiceKey key : row.modules) {
            // A module may stand in several rows; the first granted row fixes its place.
            if (!keys.contains(key)) {
                keys.append(key);
            }
        }
    }
    return keys;
}

// Applies to agents and employees alike: of the tools row, an employee keeps zeltoListing,
// zeltoMedia and zeltoAcademy.
QList<ServiceKey> homeCatalogForPresentation(const QList<ServiceKey>& keys) {
    QList<ServiceKey> kept;
    for (ServiceKey key : keys) {
        if (key != ServiceKey::mediaHub && key != ServiceKey::zeltoExclusive && key != ServiceKey::training) {
            kept.append(key);
        }
    }
    return kept;
}

QList<ServiceKey> catalogFor(bool employeeMode, const std::function<bool(QStringView)>& canAccess,
                             const std::function<bool(ServiceKey)>& isHidden) {
    QList<ServiceKey> keys = homeCatalogForPresentation(roleCatalog(employeeMode, canAccess));
    // Without an isHidden function no module is dropped.
    if (isHidden) {
        keys.removeIf([&isHidden](ServiceKey key) { return isHidden(key); });
    }
    return keys;
}

QList<ServiceKey> moduleCatalogForCurrentUser(bool employeeMode) {
    const AppStore& store = main::appStore();
    return catalogFor(
        employeeMode, [&store](QStringView permission) { return store.canAccessTeamFeature(permission); },
        [](ServiceKey key) {
            return ZeltoModuleGateService::instance().isHidden(
                workspace_module_control::workspaceModuleKey(key));
        });
}

QList<ServiceKey> moduleList(const ProviderHomeLayout& layout, const QList<ServiceKey>& catalogue,
                             HomeModulesTab tab) {
    QList<ServiceKey> keys;
    // The stored order may name modules the user no longer has, or repeat one; both are skipped.
    // The order crm, addDeal, aiChat with the catalogue addDeal, crm, zeltoMaps gives crm,
    // addDeal, zeltoMaps.
    for (ServiceKey key : layout.order()) {
        if (catalogue.contains(key) && !keys.contains(key)) {
            keys.append(key);
        }
    }
    // Modules the order does not know yet go to the end, so they still appear in the grid.
    for (ServiceKey key : catalogue) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    if (tab == HomeModulesTab::favorites) {
        keys.removeIf([&layout](ServiceKey key) { return !layout.isVisible(key); });
    }
    return keys;
}

QList<ServiceKey> visibleHomeModulePage(const QList<ServiceKey>& keys, bool expanded) {
    // mid() stops at the end of the list, so a shorter list comes back whole.
    return expanded ? keys : keys.mid(0, kPageSize);
}

bool showsToggle(const QList<ServiceKey>& keys) {
    return keys.size() > kPageSize;
}

GridMetrics gridMetrics(double width, double textScale) {
    // A width of 368 at text scale 1.25 gives two columns of 180 and a height of 140. Below 280,
    // or above scale 1.6, the cards take the full width and their content's height. A scale under
    // 1 still gives 112.
    if (width >= 280 && textScale <= 1.6) {
        return {2, (width - kGridSpacing) / 2.0, 112.0 * std::clamp(textScale, 1.0, 1.6)};
    }
    return {1, width, std::nullopt};
}

QString moduleTitle(const ServiceDefinition& definition) {
    // The title is a function that may be unset; the card then gets an empty text.
    return definition.title ? definition.title() : QString();
}

QString moduleSubtitle(const ServiceDefinition& definition) {
    if (definition.key == ServiceKey::crm) {
        return design::context().copy(QStringLiteral("Open CRM leads, follow-up, and pipeline work"));
    }
    return definition.subtitle ? definition.subtitle() : QString();
}

}  // namespace home_modules

// The map page's "Filters" flow.
#include "services/maps_v3/maps_v3_filter_flow.h"

#include "locale/ui_copy.h"
#include "services/maps_v3/maps_v3_catalog_controller.h"

#include <algorithm>

namespace maps_v3_filter_flow {

// Runs the filter sheet as one coroutine, from a snapshot of the catalogue to the controller's new
// filters. The controller is held weakly and looked at again after each wait, since the page can
// go while the sheet or the load is pending. The filters are set last, so a dismissed sheet or a
// failed payment load leaves the old ones in force.
bool paymentMetadataReady(const MapsV3ProjectList& projects) {
    return projects && !projects->empty() &&
           std::all_of(projects->begin(), projects->end(),
                       [](const MapsV3Project& project) { return project.paymentPlan.has_value(); });
}

MapsV3FilterEditorInputs editorInputs(const MapsV3CatalogController& controller, const Hooks& hooks) {
    MapsV3ProjectList projects = hooks.withinRadius ? hooks.withinRadius(controller.projects()) : controller.projects();
    // The radius narrowing comes first, so a favourite outside it is left out as well.
    if (controller.viewMode() == MapsV3ViewMode::saved) {
        const QStringList favourites = hooks.favorites ? hooks.favorites() : QStringList();
        std::vector<const MapsV3Project*> saved;
        for (const MapsV3Project& project : *projects) {
            if (favourites.contains(project.id)) {
                saved.push_back(&project);
            }
        }
        projects = shareProjectList(projects, std::move(saved));
    }
    MapsV3FilterEditorInputs inputs;
    inputs.filters = controller.filters();
    inputs.projects = std::move(projects);
    inputs.query = controller.search();
    const MapsV3LoadState state = controller.state();
    inputs.catalogueReady = state == MapsV3LoadState::ready;
    // A reload that already has an update time still has earlier data to show, so it counts as
    // cached.
    inputs.catalogueCached =
        state == MapsV3LoadState::stale || (state == MapsV3LoadState::loading && controller.updatedAt().has_value());
    // Judged on the controller's whole list, not on the narrowed one the editor counts over.
    inputs.paymentMetadataReady = paymentMetadataReady(controller.projects());
    return inputs;
}

QCoro::Task<void> openFilters(QPointer<MapsV3CatalogController> controller, Hooks hooks) {
    if (!controller || controller->disposed() || controller->paymentMetadataLoading()) {
        co_return;
    }
    const MapsV3FilterEditorInputs inputs = editorInputs(*controller, hooks);
    QCoro::Task<std::optional<MapsV3Filters>> showing = hooks.show(inputs);
    const std::optional<MapsV3Filters> applied = co_await std::move(showing);
    if (!controller || controller->disposed() || !applied) {
        co_return;
    }
    if (applied->requiresPaymentMetadata()) {
        bool failed = false;
        try {
            QCoro::Task<void> loading = controller->ensurePaymentFilters();
            co_await std::move(loading);
        } catch (...) {
            // Only noted here: the controller is checked before the message, so a closed page
            // shows none.
            failed = true;
        }
        if (!controller || controller->disposed()) {
            co_return;
        }
        if (failed) {
            if (hooks.message) {
                hooks.message(ui_copy::inCurrentLanguage(QString::fromLatin1(kPaymentCheckFailed)));
            }
            co_return;
        }
    }
    controller->setFilters(*applied);
}

}  // namespace maps_v3_filter_flow

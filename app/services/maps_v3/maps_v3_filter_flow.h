// The map page's "Filters" flow, without a widget: gathers the editor's inputs from the catalogue
// controller (narrowed by the page's radius and, in the saved view, its favourites), waits for the
// sheet, loads the payment-plan data the applied filters need, and only then hands the filters to the
// controller. A page that closes meanwhile drops the result silently.
#pragma once

#include "services/maps_v3/maps_v3_filter_editor_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class MapsV3CatalogController;

namespace maps_v3_filter_flow {

inline constexpr char kPaymentCheckFailed[] = "Payment filters could not be checked. Please retry.";

// True when the list is not empty and every project's raw record holds "paymentPlan".
[[nodiscard]] bool paymentMetadataReady(const MapsV3ProjectList& projects);

// What the flow needs of the page.
struct Hooks {
    // The page's radius narrowing (the list unchanged without a radius or a drawn map).
    std::function<MapsV3ProjectList(const MapsV3ProjectList&)> withinRadius;
    std::function<QStringList()> favorites;
    // Shows the editor; none when it was closed or dismissed.
    std::function<QCoro::Task<std::optional<MapsV3Filters>>(MapsV3FilterEditorInputs)> show;
    // A short message at the bottom of the page (already in the current language).
    std::function<void(const QString&)> message;
};

// The editor's six inputs as the page gives them.
[[nodiscard]] MapsV3FilterEditorInputs editorInputs(const MapsV3CatalogController& controller, const Hooks& hooks);

// The whole flow; completes when the filters are applied, the message shown, or nothing was to do.
QCoro::Task<void> openFilters(QPointer<MapsV3CatalogController> controller, Hooks hooks);

}  // namespace maps_v3_filter_flow

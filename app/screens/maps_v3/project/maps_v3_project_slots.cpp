// The neighbouring features' parts of the project page (see the header); empty until each is built.
#include "screens/maps_v3/project/maps_v3_project_slots.h"

#include "screens/maps_v3/brochure/maps_v3_brochure_shortcut.h"
#include "screens/maps_v3/project/maps_v3_investment_tab.h"
#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"
#include "screens/maps_v3/project/maps_v3_units_slots.h"

#include <QPointer>

namespace maps_v3_project_slots {

// ---- Units tab ----
QWidget* unitsTab(const MapsV3TabContext& context, QWidget* parent) {
    // The Units, Media and brochure bar functions hand the same context and parent on unchanged,
    // so what those parts accept or return, null included, is settled in maps_v3_units_slots.
    return maps_v3_units_slots::unitsTab(context, parent);
}

// ---- Media tab ----
QWidget* mediaTab(const MapsV3TabContext& context, QWidget* parent) {
    return maps_v3_units_slots::mediaTab(context, parent);
}

// ---- Investment tab ----
QWidget* investmentTab(const MapsV3TabContext& context, QWidget* parent) {
    // The state must be set here, since the id and the client both come from its inputs. The
    // client goes over as a plain pointer, so it has to live for as long as the tab uses it.
    return new MapsV3InvestmentTab(context.state->inputs().project.id, context.state->inputs().api.get(), parent);
}

// ---- Brochure shortcut ----
QWidget* brochureShortcut(const MapsV3TabContext& context, QWidget* parent) {
    MapsV3SelectionStore* store = context.selection();
    // Both are needed: the shortcut takes the store by reference and gets its projects through the
    // state.
    if (store == nullptr || context.state == nullptr) {
        return nullptr;
    }
    // The shortcut can call the lambda after the state is gone; the guarded pointer then reads as
    // null and makeProjectList() supplies the list instead.
    QPointer<MapsV3ProjectSheetState> state(context.state);
    return new MapsV3BrochureShortcut(
        *store, [state] { return state ? state->shortcutProjects() : makeProjectList(); }, true, parent);
}

// ---- Brochure bar ----
QWidget* brochureBar(const MapsV3TabContext& context, QWidget* parent) {
    return maps_v3_units_slots::brochureBar(context, parent);
}

}  // namespace maps_v3_project_slots

// The neighbouring features' parts of the project page (see the header); empty until each is built.
#include "screens/maps_v3/project/maps_v3_project_slots.h"

#include "screens/maps_v3/project/maps_v3_investment_tab.h"
#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"

namespace maps_v3_project_slots {

// ---- Units tab ----
QWidget* unitsTab(const MapsV3TabContext&, QWidget*) {
    return nullptr;
}

// ---- Media tab ----
QWidget* mediaTab(const MapsV3TabContext&, QWidget*) {
    return nullptr;
}

// ---- Investment tab ----
QWidget* investmentTab(const MapsV3TabContext& context, QWidget* parent) {
    return new MapsV3InvestmentTab(context.state->inputs().project.id, context.state->inputs().api.get(), parent);
}

// ---- Brochure shortcut ----
QWidget* brochureShortcut(const MapsV3TabContext&, QWidget*) {
    return nullptr;
}

// ---- Brochure bar ----
QWidget* brochureBar(const MapsV3TabContext&, QWidget*) {
    return nullptr;
}

}  // namespace maps_v3_project_slots

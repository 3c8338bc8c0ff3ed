// The project page's Units and Media tabs and its brochure bar, built for the page's slots. The units'
// pages, search and status filter and the page's one download live as long as the page (children of its
// state), so a tab built again after Retry keeps the search and the bar keeps a running download.
#pragma once

#include "screens/maps_v3/project/maps_v3_project_kit.h"

class QWidget;

namespace maps_v3_units_slots {

// Tab 1 from the "units" answer; a new answer of the load (after Retry) drops the later pages.
[[nodiscard]] QWidget* unitsTab(const MapsV3TabContext& context, QWidget* parent);
// Tab 3 from the "media" answer.
[[nodiscard]] QWidget* mediaTab(const MapsV3TabContext& context, QWidget* parent);
// The bar under the page, following the "media" load.
[[nodiscard]] QWidget* brochureBar(const MapsV3TabContext& context, QWidget* parent);

}  // namespace maps_v3_units_slots

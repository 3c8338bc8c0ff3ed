// Where the project page builds the parts that come from neighbouring features of the map: the Units
// and Media tabs' content, the Investment tab, the app bar's brochure shortcut and the bottom brochure
// bar. Each is one function; the page calls each once per build of that part. A function that returns
// null leaves its place empty (a tab then shows its loading view around empty content).
#pragma once

#include "screens/maps_v3/project/maps_v3_project_kit.h"

class QWidget;

namespace maps_v3_project_slots {

// Tab 1 "Units": built from the "units" answer each time it arrives (again after Retry).
[[nodiscard]] QWidget* unitsTab(const MapsV3TabContext& context, QWidget* parent);

// Tab 3 "Media": built from the "media" answer each time it arrives.
[[nodiscard]] QWidget* mediaTab(const MapsV3TabContext& context, QWidget* parent);

// Tab 9 "Investment": built once with the page (no load of the page: it loads by itself with the
// catalogue record's id and the client; the context's answer is null).
[[nodiscard]] QWidget* investmentTab(const MapsV3TabContext& context, QWidget* parent);

// The app bar's compact brochure shortcut (state->shortcutProjects() are the projects it is given);
// built once with the page, it follows the selection store by itself.
[[nodiscard]] QWidget* brochureShortcut(const MapsV3TabContext& context, QWidget* parent);

// The bottom brochure bar: built again whenever the "media" load changes or the record in use changes.
// The context's key is "media"; its answer is set only while that load is ready (state->load("media")
// tells waiting from failed).
[[nodiscard]] QWidget* brochureBar(const MapsV3TabContext& context, QWidget* parent);

}  // namespace maps_v3_project_slots

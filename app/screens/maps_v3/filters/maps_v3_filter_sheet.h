// How the map page shows its filter editor: a modal dialog on a window at least 840 wide, a bottom sheet
// below; and the page's "Filters" action, which runs the apply flow (services/maps_v3/maps_v3_filter_flow)
// with this presentation.
#pragma once

#include "services/maps_v3/maps_v3_filter_editor_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class MapsV3Page;
class QWidget;

namespace maps_v3_filter_sheet {

inline constexpr int kDialogFromWidth = 840;

// Shows the editor over the window of `context`; the applied filters, or none when it was closed,
// dismissed or the context went away.
QCoro::Task<std::optional<MapsV3Filters>> showMapsV3FilterSheet(QPointer<QWidget> context,
                                                                 MapsV3FilterEditorInputs inputs);

// The page's "Filters" button.
QCoro::Task<void> openFilters(QPointer<MapsV3Page> page);

}  // namespace maps_v3_filter_sheet

// The second-generation workspace's guarded sheets: their content is the builder's while reading is
// allowed and "Map access changed" with "Close" otherwise, checked again on every notification of the
// controller. The filter sheet (at most 640 wide, full height) and the basemap choice open through it;
// the list at one place (at most 700 wide, 72 % of the window high) empties itself instead.
#pragma once

#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include <QStringList>

#include <functional>

class IntelligenceV2Controller;
class IntelligenceV2WorkspaceState;
class V3GuardedContent;
class QWidget;
class ZeltoBottomSheet;

namespace v2_sheets {

// The guard (`_guardModal`) over `build`'s content; `sheet` is what "Close" closes (none in tests).
[[nodiscard]] V3GuardedContent* guarded(IntelligenceV2Controller& controller, std::function<bool()> canRead,
                                        std::function<QWidget*(QWidget* parent)> build, ZeltoBottomSheet* sheet,
                                        QWidget* parent = nullptr);

ZeltoBottomSheet* openFilters(QWidget* context, IntelligenceV2WorkspaceState& state, std::function<bool()> canRead);
// The style choice closes its sheet in every case; the state keeps the style while reading is not allowed.
ZeltoBottomSheet* openStyles(QWidget* context, IntelligenceV2WorkspaceState& state, std::function<bool()> canRead);
ZeltoBottomSheet* openClusterList(QWidget* context, IntelligenceV2WorkspaceState& state, const QStringList& keys);

}  // namespace v2_sheets

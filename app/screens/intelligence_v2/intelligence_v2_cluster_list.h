// The list of the records at one map place ("Records at this location") of the second-generation
// workspace: one row a record (its title, its area and its location line) on the kit's virtual list,
// rebuilt on every controller change and empty once reading is no longer allowed. A row closes the
// sheet and opens its record.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"

#include <QStringList>

#include <functional>

class IntelligenceV2WorkspaceState;
class QWidget;

namespace v2_sheets {

[[nodiscard]] QWidget* clusterList(IntelligenceV2WorkspaceState& state, const QStringList& keys,
                                   std::function<void(const IntelligenceV2EntityPtr&)> open,
                                   std::function<void()> close, QWidget* parent);

}  // namespace v2_sheets

// The CRM store the benchmarks share: `leadCount` generated leads (names, areas such as "Dubai Marina",
// every stage and priority, some follow-ups due), 200 projects, 2,000 deals and 3,000 tasks, held in
// the repository so that no request is made.
#pragma once

#include "services/crm/crm_state.h"

#include <memory>

[[nodiscard]] std::unique_ptr<AppState> makeCrmState(int leadCount);

/*
 * Leaves the whole set-up to deal_stage_flows::install and registers nothing itself.
 */
#include "main/wiring/feature_wiring.h"

#include "screens/deal_case/stages/deal_stage_flows.h"

namespace feature_wiring {

void installDealStages() { deal_stage_flows::install(); }

}  // namespace feature_wiring

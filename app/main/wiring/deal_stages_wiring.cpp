#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installDealStages() {}

}  // namespace feature_wiring

#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installDealCase() {}

}  // namespace feature_wiring

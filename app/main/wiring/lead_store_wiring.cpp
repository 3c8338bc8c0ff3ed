#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installLeadStore() {}

}  // namespace feature_wiring

#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installCrmSheets() {}

}  // namespace feature_wiring

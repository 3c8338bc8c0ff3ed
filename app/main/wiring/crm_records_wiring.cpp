#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installCrmRecords() {}

}  // namespace feature_wiring

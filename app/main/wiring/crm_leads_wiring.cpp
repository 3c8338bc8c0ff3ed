#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installCrmLeads() {}

}  // namespace feature_wiring

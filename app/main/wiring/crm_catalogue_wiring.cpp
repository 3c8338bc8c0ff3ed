#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installCrmCatalogue() {}

}  // namespace feature_wiring

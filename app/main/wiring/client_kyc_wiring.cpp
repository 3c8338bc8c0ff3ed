#include "main/wiring/feature_wiring.h"

namespace feature_wiring {

void installClientKyc() {}

}  // namespace feature_wiring

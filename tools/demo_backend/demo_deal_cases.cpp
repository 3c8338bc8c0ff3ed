#include "demo_backend.h"

void DemoBackend::installDealCases(StubServer& /*server*/) {}

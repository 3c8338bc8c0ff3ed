#include "demo_backend.h"

void DemoBackend::installLeadStore(StubServer& /*server*/) {}

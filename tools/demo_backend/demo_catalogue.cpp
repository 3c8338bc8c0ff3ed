#include "demo_backend.h"

void DemoBackend::installCatalogue(StubServer& /*server*/) {}

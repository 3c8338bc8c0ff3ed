#include "demo_backend.h"

void DemoBackend::installKyc(StubServer& /*server*/) {}

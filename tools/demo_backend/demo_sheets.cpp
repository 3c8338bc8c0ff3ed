#include "demo_backend.h"

void DemoBackend::installSheets(StubServer& /*server*/) {}

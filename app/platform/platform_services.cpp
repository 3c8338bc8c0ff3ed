// The process-wide access to the platform services.
#include "platform/platform_services.h"

#include "platform/registry.h"

namespace platform_services {
namespace {
platform::Registry& emptyRegistry() {
    static platform::Registry empty;
    return empty;
}
platform::Registry* g_current = nullptr;
}  // namespace

platform::Registry& registry() {
    return g_current != nullptr ? *g_current : emptyRegistry();
}

void setRegistry(platform::Registry* registry) {
    g_current = registry;
}

}  // namespace platform_services

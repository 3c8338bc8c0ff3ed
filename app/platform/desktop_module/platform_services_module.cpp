// The platform services' module: the host's registration of the desktop implementations, behind the
// one entry of platform/desktop/services_module.h.
#include "platform/desktop/plugins.h"
#include "platform/desktop/services_module.h"
#include "platform/registry.h"

#include <QString>
#include <QtGlobal>

#include <type_traits>

namespace module = platform::desktop::services_module;

extern "C" Q_DECL_EXPORT bool zelto_platform_register(platform::Registry* registry,
                                                      const module::Environment* environment) {
    if (registry == nullptr || environment == nullptr || environment->version != module::kEnvironmentVersion) {
        return false;
    }
    const platform::desktop::DesktopEnvironment desktop{QString::fromUtf8(environment->appSupportDir),
                                                        QString::fromUtf8(environment->dataDir)};
    platform::desktop::registerFoundationServices(*registry, desktop);
    for (const auto& plugin : platform::desktop::pluginRegistrations()) {
        registry->recordPlugin(plugin.name);
        plugin.registerServices(*registry, desktop);
    }
    return true;
}

// The registration function's type is the contract's.
static_assert(std::is_same_v<decltype(&zelto_platform_register), module::RegisterFunction>);

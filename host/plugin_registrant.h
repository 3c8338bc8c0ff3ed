// Registration of the platform services the application reaches through the host.
#pragma once

#include <QString>

namespace platform {
class Registry;
}

namespace host {

// The platform services' module inside the given data folder.
[[nodiscard]] QString platformModulePath(const QString& dataDir);

// Loads the platform services' module from the data folder (once a run; it stays loaded, since the
// registered services' code lives in it) and registers the foundation services, then the twenty plugins
// in their fixed order. Returns false and fills `error` when the module is missing, cannot be loaded,
// lacks its entry or refuses the environment.
[[nodiscard]] bool registerAllPlugins(platform::Registry& registry, const QString& dataDir,
                                      const QString& appSupportDir, QString* error);

}  // namespace host

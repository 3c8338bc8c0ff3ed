// Loads the location module once and hands every question to the service it makes.
#include "platform/desktop/module_geolocation.h"

#include "platform/desktop/location_module.h"

#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcModuleGeolocation, "zelto.platform.geolocation")

namespace platform::desktop {
namespace {

QCoro::Task<std::optional<GeoPosition>> noPosition() {
    co_return std::nullopt;
}

}  // namespace

ModuleGeolocation::ModuleGeolocation(QString dataDir, QString replayFile)
    : m_dataDir(std::move(dataDir)), m_replayFile(std::move(replayFile)) {}

ModuleGeolocation::~ModuleGeolocation() = default;

Geolocation* ModuleGeolocation::service() const {
    if (m_loaded) {
        return m_service.get();
    }
    m_loaded = true;
    if (m_dataDir.isEmpty()) {
        return nullptr;
    }
    QLibrary library(QDir(m_dataDir).absoluteFilePath(QString::fromLatin1(location_module::kModuleName)));
    const auto create = library.load() ? reinterpret_cast<location_module::CreateFunction>(library.resolve(location_module::kCreateSymbol))
                                       : nullptr;
    if (create == nullptr) {
        qCWarning(lcModuleGeolocation).noquote() << "no position can be had:" << library.errorString();
        return nullptr;
    }
    // The module stays loaded for the run (the service runs its code); QLibrary unloads only when asked.
    m_service.reset(create(&m_replayFile));
    return m_service.get();
}

bool ModuleGeolocation::isAvailable() const {
    const Geolocation* geolocation = service();
    return geolocation != nullptr && geolocation->isAvailable();
}

QCoro::Task<std::optional<GeoPosition>> ModuleGeolocation::currentPosition() {
    // Not a coroutine itself: it hands over the module's task, or one that answers none.
    Geolocation* geolocation = service();
    return geolocation != nullptr ? geolocation->currentPosition() : noPosition();
}

}  // namespace platform::desktop

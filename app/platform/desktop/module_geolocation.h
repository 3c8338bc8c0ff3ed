// The machine's position through the location module in the data folder (platform/desktop/
// location_module.h), loaded the first time a position is asked for; without the module no position
// can be had.
#pragma once

#include "platform/geolocation.h"

#include <QString>

#include <memory>

namespace platform::desktop {

class ModuleGeolocation final : public Geolocation {
public:
    // `dataDir`: the folder holding the module; `replayFile`: an NMEA log replayed in place of a receiver.
    ModuleGeolocation(QString dataDir, QString replayFile);
    ~ModuleGeolocation() override;

    [[nodiscard]] bool isAvailable() const override;
    QCoro::Task<std::optional<GeoPosition>> currentPosition() override;

private:
    // The module's service, made on the first call; null when the module cannot be loaded.
    Geolocation* service() const;

    QString m_dataDir;
    QString m_replayFile;
    mutable bool m_loaded = false;
    mutable std::unique_ptr<Geolocation> m_service;
};

}  // namespace platform::desktop

// The machine's position through Qt Positioning: the desktop's position service (GeoClue on Linux,
// the location service on Windows) where one runs, or an NMEA replay file named by
// ZELTO_NMEA_REPLAY_FILE (the demo's stand-in for a receiver).
#pragma once

#include "platform/geolocation.h"

#include <QString>

#include <chrono>

namespace platform::desktop {

class PositioningGeolocation final : public Geolocation {
public:
    // A fix not given within this answers none.
    static constexpr std::chrono::milliseconds kTimeout{30'000};

    // `replayFile`: an NMEA log replayed in place of a receiver; empty: the system's default source.
    explicit PositioningGeolocation(QString replayFile = {});

    // Whether a position source can be made now (a service runs and may be asked, or the replay file
    // can be read); a refused permission makes the service unavailable.
    [[nodiscard]] bool isAvailable() const override;
    QCoro::Task<std::optional<GeoPosition>> currentPosition() override;

private:
    QString m_replayFile;
};

}  // namespace platform::desktop

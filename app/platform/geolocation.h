// The machine's current position.
// Desktop: Qt Positioning (the desktop's position service, or an NMEA replay file for the demo).
#pragma once

#include <QCoro/QCoroTask>
#include <optional>
#include <string_view>

namespace platform {

struct GeoPosition {
    double latitude = 0.0;
    double longitude = 0.0;
    // Radius of uncertainty in metres.
    double accuracy = 0.0;
};

class Geolocation {
public:
    static constexpr std::string_view kServiceId = "geolocation";

    virtual ~Geolocation() = default;

    [[nodiscard]] virtual bool isAvailable() const = 0;
    // None when no position can be had (unavailable, not permitted, no fix).
    virtual QCoro::Task<std::optional<GeoPosition>> currentPosition() = 0;
};

}  // namespace platform

// The location module's entry: the Qt Positioning position service, made for the platform services.
#include "platform/desktop/location/positioning_geolocation.h"
#include "platform/desktop/location_module.h"

#include <QtGlobal>

#include <type_traits>

namespace module = platform::desktop::location_module;

extern "C" Q_DECL_EXPORT platform::Geolocation* zelto_location_create(const QString* replayFile) {
    static_assert(std::is_same_v<decltype(&zelto_location_create), module::CreateFunction>);
    return new platform::desktop::PositioningGeolocation(replayFile != nullptr ? *replayFile : QString());
}

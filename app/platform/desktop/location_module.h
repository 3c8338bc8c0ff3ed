// The one contract between the platform services and the location module they load from data/ the first
// time a position is asked for (libzelto_location.so: Qt Positioning, platform/desktop/location/).
// Neither the program nor the platform services' module links Qt Positioning, so it is no part of the
// program's start.
#pragma once

#include "platform/geolocation.h"

#include <QString>

namespace platform::desktop::location_module {

// `zelto_location_create`: a new position service owned by the caller. `replayFile`: an NMEA log
// replayed in place of a receiver; empty: the system's own position source.
using CreateFunction = Geolocation* (*)(const QString* replayFile);

inline constexpr char kCreateSymbol[] = "zelto_location_create";
// The module's base name in the data folder (QLibrary adds "lib" and ".so").
inline constexpr char kModuleName[] = "zelto_location";

}  // namespace platform::desktop::location_module

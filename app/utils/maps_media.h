// The public maps service's media rule: which image addresses the maps may load (its own host only),
// and where that host comes from (ZELTO_PUBLIC_MAPS_HOST, else "maps.zelto.ae").
#pragma once

#include <QString>

#include <optional>

namespace maps_media {

// The host of the public maps service, with its port when one is set ("maps.zelto.ae",
// "127.0.0.1:8093"). Read once from ZELTO_PUBLIC_MAPS_HOST.
[[nodiscard]] QString publicMapsHost();
// "https", or "http" for a loopback host (the stand-in on this computer); never plain http elsewhere.
[[nodiscard]] QString schemeFor(const QString& mapsHost);
// scheme + "://" + host.
[[nodiscard]] QString originFor(const QString& mapsHost);

// A secure absolute address on `mapsHost`, or "/media/…" and "/assets/…" joined to its origin; none
// for anything else (another host, another scheme, any other relative reference).
[[nodiscard]] std::optional<QString> resolve(const QString& reference, const QString& mapsHost);

}  // namespace maps_media

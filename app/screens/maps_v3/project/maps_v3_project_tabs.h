// The project page's own tabs, each built from its load's answer and the record in use: Overview,
// Developer and Amenities (the "overview" load), Payment, Intelligence, Contacts, and Location /
// Transit (no load). Their rules without widgets are in maps_v3_project_rules.
#pragma once

#include "screens/maps_v3/project/maps_v3_project_kit.h"

#include <memory>

class MapTileProvider;

namespace maps_v3_project_tabs {

[[nodiscard]] QWidget* overview(const MapsV3TabContext& context, QWidget* parent);
[[nodiscard]] QWidget* developer(const MapsV3TabContext& context, QWidget* parent);
[[nodiscard]] QWidget* amenities(const MapsV3TabContext& context, QWidget* parent);
[[nodiscard]] QWidget* payment(const MapsV3TabContext& context, QWidget* parent);
[[nodiscard]] QWidget* intelligence(const MapsV3TabContext& context, QWidget* parent);
[[nodiscard]] QWidget* contacts(const MapsV3TabContext& context, QWidget* parent);
// The position on a 280 px street map at zoom 14 with its marker and a transit note; "Location is not
// recorded." without a position. `tiles`: the map's tile source (the network's when none).
[[nodiscard]] QWidget* location(const MapsV3TabContext& context, std::shared_ptr<MapTileProvider> tiles, QWidget* parent);

}  // namespace maps_v3_project_tabs

// The camera guard of the third-generation map and the intelligence maps: a proposed camera with a
// non-finite centre, zoom or rotation is refused (the map stays where it is); any finite one passes.
#pragma once

#include "utils/geo/map_camera.h"

#include <optional>

class MapsV3CameraConstraint {
public:
    [[nodiscard]] static std::optional<CameraPosition> constrain(const CameraPosition& proposed);
    // The hook for MapCamera::setConstraint: a refused camera comes back as proposed, which the
    // camera's own finiteness check then refuses without moving.
    [[nodiscard]] static MapCamera::Constraint hook();
};

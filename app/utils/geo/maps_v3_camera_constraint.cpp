// The third-generation map's camera guard.
#include "utils/geo/maps_v3_camera_constraint.h"

#include <cmath>

// Passes finite cameras unchanged and turns others into an empty result. The hook's type cannot
// express a refusal, so value_or() hands the proposal itself back to the camera in that case.
std::optional<CameraPosition> MapsV3CameraConstraint::constrain(const CameraPosition& proposed) {
    const bool finite = std::isfinite(proposed.center.lat) && std::isfinite(proposed.center.lng) &&
                        std::isfinite(proposed.zoom) && std::isfinite(proposed.rotation);
    if (!finite) {
        return std::nullopt;
    }
    return proposed;
}

MapCamera::Constraint MapsV3CameraConstraint::hook() {
    return [](const CameraPosition& proposed, const QSizeF&) { return constrain(proposed).value_or(proposed); };
}

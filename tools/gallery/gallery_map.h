// The gallery's map page: the shared map view over painted tiles with markers, a cluster, its hull
// and each shape.
#pragma once

#include "gallery_controls.h"

namespace gallery {
[[nodiscard]] QList<Entry> mapCatalogue();
}  // namespace gallery

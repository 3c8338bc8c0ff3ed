// The gallery's page-kit pages: frame and header, section cards, texts by role, pills, states and rows.
#pragma once

#include "gallery_controls.h"

namespace gallery {
[[nodiscard]] QList<Entry> pageKitCatalogue();
}  // namespace gallery

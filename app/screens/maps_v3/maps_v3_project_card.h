// The project card of the map's list, grid and saved views, as a row of the kit's virtual list: photo
// with its availability badge, name with the save toggle, developer · district, the starting price;
// announced as "<name>, <price>" with the hint "Open project details". And the starting-price text.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/maps_v3/maps_v3_project.h"

#include <QString>

namespace maps_v3_project_sheet {
// "Starting from AED 2.5M" (in Arabic through the copy), or the copy of "Price not recorded".
[[nodiscard]] QString price(const MapsV3Project& project);
}  // namespace maps_v3_project_sheet

namespace maps_v3_page {
inline constexpr char kSaveAction[] = "save";
inline constexpr char kCardKeyPrefix[] = "maps-v3-project-";
// The card of `project`; `saved`: its id is among the favourites. `compact`: the list's row, the
// picture at its start (122 wide, 96 above a text scale of 1.5) and the row `compactCardHeight` tall;
// else the grid's tile, the picture across its top. The availability stands over the picture; the
// price ends in an outward arrow below a text scale of 1.5.
[[nodiscard]] VirtualCard projectCard(const MapsV3Project& project, bool saved, bool compact = true,
                                      double textScale = 1.0);
// The grid tile's height at a text scale: 310, plus 125 x (s - 1) above a text scale of 1; its picture
// takes what the texts leave.
[[nodiscard]] double gridTileHeight(double textScale);
// The grid tile's least picture height.
inline constexpr int kTilePictureHeight = 170;
// The compact picture's width at a text scale.
[[nodiscard]] int compactPictureWidth(double textScale);
// Whether the cards of `a` and `b` read alike (what projectCard shows of them is the same).
[[nodiscard]] bool sameCardFace(const MapsV3Project& a, const MapsV3Project& b);
// The project id of a card key.
[[nodiscard]] QString projectIdOf(const QString& cardKey);
// The compact (list) row height at a text scale: 144 + 220 x (s - 1), within 144..440.
[[nodiscard]] double compactCardHeight(double textScale);
}  // namespace maps_v3_page

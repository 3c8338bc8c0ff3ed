// The launches list's cards: one VirtualCard per project, keyed by Project::stableId. The picture across
// the top (220 high in the list; in the grid it fills what the texts leave of a 380-high card) darkened on
// its lower half, with the bookmark over its top end corner and the status chip over its bottom start
// corner; under it the name (two lines), the developer and district, the price in the primary colour, and
// small pills for the handover and the area.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/projects/project_record.h"

#include <QList>
#include <QSet>
#include <QString>

#include <vector>

namespace maps::launch_cards {

inline const QString kBookmarkAction = QStringLiteral("bookmark");

// Only https pictures are loaded; anything else shows the apartment icon.
[[nodiscard]] QString pictureAddress(const projects::Project& project);
inline constexpr int kListPictureHeight = 220;
inline constexpr int kGridCardHeight = 380;
[[nodiscard]] VirtualCard card(const projects::Project& project, bool bookmarked, bool grid = false);
[[nodiscard]] std::vector<VirtualCard> cards(const QList<projects::Project>& projects, const QSet<QString>& bookmarks,
                                             bool grid = false);

}  // namespace maps::launch_cards

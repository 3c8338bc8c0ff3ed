// The launches list's cards: one VirtualCard per project (name, developer and district, status, price,
// handover and area, the bookmark in the corner), keyed by Project::stableId.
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
[[nodiscard]] VirtualCard card(const projects::Project& project, bool bookmarked);
[[nodiscard]] std::vector<VirtualCard> cards(const QList<projects::Project>& projects, const QSet<QString>& bookmarks);

}  // namespace maps::launch_cards

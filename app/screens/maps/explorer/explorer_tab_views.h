// The project explorer's tab bar and its tab pages (overview, pricing, location, developer, timeline,
// media, amenities, units; the developer-network tab comes through the file hooks). Each page is built
// from the explorer's values as they stand; labels are in the current language.
#pragma once

#include <QWidget>

#include <functional>

class ZeltoLiquidTabBar;

namespace projects {
struct LatLng;
}

namespace project_explorer_page {

class ProjectExplorerState;

// The nine tab labels, in order (English keys).
[[nodiscard]] const QStringList& explorerTabNames();
// Each tab's icon, in the same order.
[[nodiscard]] const QStringList& explorerTabIcons();
[[nodiscard]] ZeltoLiquidTabBar* explorerTabBar(QWidget* parent);

// The nine pages, in order; `openMaps` opens the web map search at a point.
[[nodiscard]] QList<QWidget*> buildTabChildren(const ProjectExplorerState& state,
                                               const std::function<void(projects::LatLng)>& openMaps, QWidget* parent);

}  // namespace project_explorer_page

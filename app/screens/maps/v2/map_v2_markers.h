// The second-generation map's markers on the shared map view: a price pill (88 x 34, a dot in the
// status colour and the compact price or short name) per project, a round dark badge with the count
// per cluster, and the selection ring drawn over the map that lets every tap through.
#pragma once

#include "kivo/map/map_overlays.h"
#include "kivo/map/marker_look.h"
#include "models/maps_v2/catalog_project.h"
#include "models/projects/project_record.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class MapView;

namespace map_v2 {
// The markers of the projects with a location, in order, with their "mv2-" ids (MarkerCacheV2's rule).
[[nodiscard]] std::vector<MapMarker> markersFor(const CatalogList& projects);
}  // namespace map_v2

// Builds the markers once per visible list: the same list object answers the markers already built.
class MarkerCacheV2 {
public:
    [[nodiscard]] const std::vector<MapMarker>& markersFor(const CatalogList& list);
    [[nodiscard]] bool holds(const CatalogList& list) const { return m_built && m_source == list; }
    [[nodiscard]] const CatalogList& source() const { return m_source; }

private:
    CatalogList m_source;
    std::vector<MapMarker> m_markers;
    bool m_built = false;
};

class MapV2MarkerLook final : public MapMarkerLook {
public:
    [[nodiscard]] QSizeF markerSize(const MapMarker& marker) const override;
    void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) const override;
    [[nodiscard]] double clusterSide(int count) const override;
    void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const override;
    [[nodiscard]] QString clusterName(int count) const override;
};

// The ring around the selected project (a 34 circle in the status colour at 25 % with a 3 border, in a
// 44 box): it follows the camera and takes no input, so a tap reaches the pill under it.
class MapV2SelectionRing final : public QWidget {
    Q_OBJECT
public:
    explicit MapV2SelectionRing(MapView* map);
    void setProject(std::optional<projects::Project> project);
    [[nodiscard]] const std::optional<projects::Project>& project() const { return m_project; }
    // The ring's box in the map's coordinates (empty when nothing is selected or off the camera).
    [[nodiscard]] QRectF ringBox() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MapView* m_map;
    std::optional<projects::Project> m_project;
};

// The classic map's markers: a project is its developer's logo in a ring of its status colour over a
// compact price (82 × 70); a cluster is a star badge over its rounded count and the word "projects"
// (64 × 64), announced as its count and "projects".
#pragma once

#include "kivo/map/marker_look.h"
#include "services/maps/map_project_records.h"

#include <vector>

struct MapMarker;

class ProjectMarkerLook final : public MapMarkerLook {
public:
    static constexpr double kMarkerWidth = 82;
    static constexpr double kMarkerHeight = 70;
    static constexpr double kClusterSide = 64;
    // Room past the cluster's box for its shadow (9 down, blurred over 18).
    static constexpr double kClusterBleed = 20;

    [[nodiscard]] QSizeF markerSize(const MapMarker& marker) const override;
    void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) const override;
    [[nodiscard]] double clusterSide(int count) const override;
    void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const override;
    [[nodiscard]] double clusterBleed(int count) const override;
    [[nodiscard]] QString clusterName(int count) const override;
};

namespace project_markers {
// One marker per located project: its stable id, the compact minimum price, the status colour, the
// developer's logo, the project's name to read out; centred on the location.
[[nodiscard]] std::vector<MapMarker> markersFor(const maps::ProjectList& projects);
// Reads every developer logo and the default one ahead of the first markers, so that they draw at once.
void loadLogos();
}  // namespace project_markers

// The third-generation map's markers on the shared map view: a single project as a round logo badge on
// a short stem above a price pill, a group as a round bubble with its count; gold with a star or an
// "Ad" tag when promoted. A marker's kind and look travel in its MapMarker (see projectMarker/groupMarker).
#pragma once

#include "kivo/map/map_overlays.h"
#include "kivo/map/marker_look.h"
#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_cluster_engine.h"

#include <optional>

namespace maps_v3_markers {
// The gold of promotion.
inline constexpr unsigned kGold = 0xFFE3BB5B;
// The developer logo's decode width in a project's badge.
inline constexpr int kLogoDecodeWidth = 96;
// The marker of one cluster: `project` for a single member the page knows, none otherwise.
[[nodiscard]] MapMarker clusterMarker(const MapsV3Cluster& cluster, const std::optional<MapsV3Project>& project,
                                      int promotedCount, bool arabic);
[[nodiscard]] bool isGroup(const MapMarker& marker);
[[nodiscard]] bool isPromoted(const MapMarker& marker);
// A station: a train (planned ones deep purple) of 28 x 28, or a blue bubble of 44 x 44 with the count.
[[nodiscard]] MapMarker transitMarker(const MapsV3Cluster& cluster, const QString& stationName, bool planned);
}  // namespace maps_v3_markers

class MapsV3MarkerLook final : public MapMarkerLook {
public:
    explicit MapsV3MarkerLook(bool arabic) : m_arabic(arabic) {}

    [[nodiscard]] QSizeF markerSize(const MapMarker& marker) const override;
    void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) const override;
    [[nodiscard]] double clusterSide(int count) const override;
    void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const override;
    [[nodiscard]] QString clusterName(int count) const override;

private:
    void paintProject(QPainter& painter, const QRectF& box, const MapMarker& marker) const;
    void paintBubble(QPainter& painter, const QRectF& box, const QString& count, const QColor& ring, bool star) const;
    void paintStation(QPainter& painter, const QRectF& box, const MapMarker& marker) const;
    bool m_arabic;
};

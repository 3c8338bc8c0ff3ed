// The shared map view's look for the intelligence map's markers: pins and group faces (V3MapPin's
// faces), insight badges, area-activity labels and transport stations, each painted from its face in
// the drawing's table (by marker id).
#pragma once

#include "kivo/map/marker_look.h"
#include "screens/intelligence_map/canvas/v3_marker_faces.h"

#include <QColor>

#include <memory>

class V3MarkerLook final : public MapMarkerLook {
public:
    V3MarkerLook(std::shared_ptr<const V3MarkerFaces> faces, QColor primary, bool rightToLeft, bool arabic);

    static constexpr double kBadgeSide = 58.0;
    static constexpr QSizeF kAreaLabel{96.0, 66.0};
    static constexpr double kStationSide = 26.0;

    [[nodiscard]] QSizeF markerSize(const MapMarker& marker) const override;
    void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) const override;
    [[nodiscard]] double clusterSide(int count) const override;
    void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const override;
    [[nodiscard]] QString clusterName(int count) const override;

    [[nodiscard]] const V3MarkerFace* faceOf(const QString& id) const;

private:
    std::shared_ptr<const V3MarkerFaces> m_faces;
    QColor m_primary;
    bool m_rightToLeft;
    bool m_arabic;
};

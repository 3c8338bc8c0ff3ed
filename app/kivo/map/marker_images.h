// Pictures of markers and cluster bubbles, painted once per look, state and pixel ratio and then
// only copied onto the map: a frame with thousands of markers draws images, not shapes and text.
#pragma once

#include "kivo/map/map_overlays.h"

#include <QHash>
#include <QImage>
#include <QSizeF>

class QPainter;
class QRectF;

class MarkerImages {
public:
    // The picture of a marker (device pixels at `ratio`; its logical size is size / ratio).
    [[nodiscard]] const QImage& marker(const MapMarker& marker, MarkerState state, double ratio);
    // The bubble of a cluster of `count` points.
    [[nodiscard]] const QImage& cluster(int count, MarkerState state, double ratio);
    // Logical size of a marker's picture (for hit testing without painting).
    [[nodiscard]] static QSizeF markerSize(const MapMarker& marker);
    [[nodiscard]] static double clusterDiameter(int count);
    // Drops every picture (a theme change).
    void clear() { m_images.clear(); }
    [[nodiscard]] qsizetype count() const { return m_images.size(); }

    // Paints a marker's shapes and text directly (what the cache saves each frame from doing).
    static void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state);
    static void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state);

private:
    QHash<QString, QImage> m_images;
};

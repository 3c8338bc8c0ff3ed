// Pictures of markers and cluster bubbles, painted once per look, state and pixel ratio and then
// only copied onto the map: a frame with thousands of markers draws images, not shapes and text.
#pragma once

#include "kivo/map/map_overlays.h"
#include "kivo/map/marker_draw_plan.h"
#include "kivo/map/marker_look.h"

#include <QHash>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QSizeF>

#include <memory>

class QPainter;
class QRectF;

class MarkerImages {
public:
    // The picture of a marker (device pixels at `ratio`; its logical size is size / ratio).
    [[nodiscard]] const std::shared_ptr<const MarkerSprite>& marker(const MapMarker& marker, MarkerState state,
                                                                    double ratio);
    // The bubble of a cluster of `count` points.
    [[nodiscard]] const std::shared_ptr<const MarkerSprite>& cluster(int count, MarkerState state, double ratio);
    // Logical size of a marker's picture (for hit testing without painting); a label's width is
    // measured once per theme.
    [[nodiscard]] QSizeF markerSize(const MapMarker& marker);
    [[nodiscard]] static double clusterDiameter(int count);
    // The side of a cluster's picture: the page's look's, else clusterDiameter.
    [[nodiscard]] double clusterSide(int count) const;
    // How far the picture of a cluster reaches past its box on every side (the look's; 0 without one).
    [[nodiscard]] double clusterBleed(int count) const;
    // A page's own look in place of the built-in shapes and bubbles (none: the built-in ones).
    void setLook(std::shared_ptr<const MapMarkerLook> look);
    [[nodiscard]] const std::shared_ptr<const MapMarkerLook>& look() const { return m_look; }
    // Drops every picture and measure (a theme change).
    void clear();
    [[nodiscard]] qsizetype count() const { return m_markers.size() + m_clusters.size(); }
    // Bytes of the pictures the cache holds; at most kMaxBytes plus one picture.
    [[nodiscard]] qint64 bytes() const { return m_bytes; }
    static constexpr qint64 kMaxBytes = 24LL * 1024 * 1024;

    // Paints a marker's shapes and text directly (what the cache saves each frame from doing).
    static void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state);
    static void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state);
    // What a marker's or a cluster's picture holds, painted directly: the page's look, else the built-in one.
    void paintMarkerFace(QPainter& painter, const QRectF& box, const MapMarker& marker,
                         MarkerState state) const;
    void paintClusterFace(QPainter& painter, const QRectF& box, int count, MarkerState state) const;

    // What tells two marker pictures apart: built without formatting any number.
    struct MarkerKey {
        int shape = 0;
        QRgb fill = 0;
        QString label;
        int state = 0;
        double ratio = 1.0;
        QString image;
        friend bool operator==(const MarkerKey&, const MarkerKey&) = default;
    };
    struct ClusterKey {
        int count = 0;
        int state = 0;
        double ratio = 1.0;
        friend bool operator==(const ClusterKey&, const ClusterKey&) = default;
    };

private:
    void makeRoom();

    QHash<MarkerKey, std::shared_ptr<const MarkerSprite>> m_markers;
    QHash<ClusterKey, std::shared_ptr<const MarkerSprite>> m_clusters;
    QHash<QString, double> m_labelWidths;
    qint64 m_bytes = 0;
    std::shared_ptr<const MapMarkerLook> m_look;
};

size_t qHash(const MarkerImages::MarkerKey& key, size_t seed = 0) noexcept;
size_t qHash(const MarkerImages::ClusterKey& key, size_t seed = 0) noexcept;

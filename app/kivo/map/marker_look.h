// A page's own look for the markers and cluster bubbles of a map view (a developer's logo in a ring,
// a star badge over a count): their sizes, their pictures and what a screen reader says of a cluster.
// The view paints each look once per state and pixel ratio and then only copies it.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
struct MapMarker;
enum class MarkerState;

class MapMarkerLook {
public:
    virtual ~MapMarkerLook() = default;

    [[nodiscard]] virtual QSizeF markerSize(const MapMarker& marker) const = 0;
    // Everything the picture shows comes from the marker's label, colour and image.
    virtual void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker,
                             MarkerState state) const = 0;
    [[nodiscard]] virtual double clusterSide(int count) const = 0;
    virtual void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const = 0;
    // How far a cluster's picture reaches past its box on every side (a shadow); taps still meet the box only.
    [[nodiscard]] virtual double clusterBleed(int count) const {
        (void)count;
        return 0;
    }
    // What a screen reader and a UI script read for a cluster of `count` markers.
    [[nodiscard]] virtual QString clusterName(int count) const = 0;

protected:
    MapMarkerLook() = default;
    MapMarkerLook(const MapMarkerLook&) = default;
    MapMarkerLook& operator=(const MapMarkerLook&) = default;
};

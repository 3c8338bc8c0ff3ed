// What a map view draws over its tiles: markers, and shapes (polygons, polylines, circles).
#pragma once

#include "utils/geo/web_mercator.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

enum class MarkerState { Normal, Hovered, Focused, Pressed };

struct MapMarker {
    enum class Shape { Pin, Dot, Pill };

    QString id;
    LatLng position;
    // Drawn on the marker (a short price or count); plain text.
    QString label;
    // What a screen reader reads and a UI script finds; the label when empty.
    QString accessibleName;
    QString tooltip;
    Shape shape = Shape::Pin;
    // Fill; the theme's primary colour when invalid.
    QColor color;
    // Which point of the marker's picture sits on the position (fractions of its size).
    QPointF anchor{0.5, 1.0};
    // Higher is drawn above and hit first; equal ones: the later in the list is above.
    int zIndex = 0;
    // Taps go through to what lies below.
    bool passThrough = false;
    // A picture a page's own marker look draws (an asset path); unused by the built-in shapes.
    QString image;

    [[nodiscard]] QString spokenName() const { return accessibleName.isEmpty() ? label : accessibleName; }
};

struct MapPolyline {
    std::vector<LatLng> points;
    QColor color;
    double width = 3.0;
    // Dash and gap lengths in pen widths; empty for a solid line. Scaled so the line ends on a period.
    std::vector<double> dashes;
    friend bool operator==(const MapPolyline&, const MapPolyline&) = default;
};

struct MapPolygon {
    std::vector<LatLng> points;
    QColor fill;
    QColor stroke;
    double strokeWidth = 1.5;
    friend bool operator==(const MapPolygon&, const MapPolygon&) = default;
};

// A circle whose radius is in screen pixels: the same size at every zoom.
struct MapCircle {
    LatLng center;
    double radiusPixels = 8.0;
    QColor fill;
    QColor stroke;
    double strokeWidth = 1.5;
    friend bool operator==(const MapCircle&, const MapCircle&) = default;
};

struct MapShapes {
    std::vector<MapPolygon> polygons;
    std::vector<MapPolyline> polylines;
    std::vector<MapCircle> circles;
    friend bool operator==(const MapShapes&, const MapShapes&) = default;
};

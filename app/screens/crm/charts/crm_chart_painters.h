// The CRM's hand-drawn charts: a painter per chart that turns its values into geometry for a box of a
// given size and paints it. No clipping, no animation, no pointer input; the geometry is exposed so
// the scales can be checked without drawing.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

namespace crm_charts {

// A series a painter refers to. Painters compare series by identity: a chart rebuilt with a new list
// repaints, a repaint of the same painter (layout, scrolling) does not recompute anything.
using Series = std::shared_ptr<const std::vector<double>>;
[[nodiscard]] Series series(std::vector<double> values);

// Quadratic curves to the midpoints of consecutive points, the previous point as control, then a
// straight segment to the last point. Empty for no point; a lone move for one.
[[nodiscard]] QPainterPath smoothLine(const std::vector<QPointF>& points);

// x measured from the other edge: series read from the right in a right-to-left interface, in the
// order of the legends and chips beside them.
[[nodiscard]] inline double mirrorX(double x, double width, bool mirrored) {
    return mirrored ? width - x : x;
}

}  // namespace crm_charts

// A line over the series' range with a soft area under it and a dot on the last value.
struct SparklinePainter {
    crm_charts::Series values;
    QColor color;
    double strokeWidth = 2.4;
    bool mirrored = false;

    // One point per value; empty (nothing drawn) below 2 values or in a box without area.
    [[nodiscard]] std::vector<QPointF> points(const QSizeF& size) const;
    void paint(QPainter& painter, const QSizeF& size) const;
    [[nodiscard]] bool shouldRepaint(const SparklinePainter& previous) const;
};

// Bars standing on the bottom edge under three grid lines, scaled to the largest value (at least 1).
struct MiniBarPainter {
    crm_charts::Series values;
    QColor barColor;
    QColor gridColor;
    bool mirrored = false;

    // y of the three grid lines; empty when there is no value.
    [[nodiscard]] std::vector<double> gridLines(const QSizeF& size) const;
    [[nodiscard]] std::vector<QRectF> bars(const QSizeF& size) const;
    void paint(QPainter& painter, const QSizeF& size) const;
    [[nodiscard]] bool shouldRepaint(const MiniBarPainter& previous) const;
};

// A track circle and an arc clockwise from the top, at least 2 % of the turn.
struct ProgressRingPainter {
    double value = 0;  // clamped to 0..1
    QColor color;
    QColor trackColor;
    double strokeWidth = 8;

    [[nodiscard]] double clampedValue() const;
    [[nodiscard]] double radius(const QSizeF& size) const;
    // Degrees the arc sweeps, clockwise.
    [[nodiscard]] double sweepDegrees() const;
    void paint(QPainter& painter, const QSizeF& size) const;
    [[nodiscard]] bool shouldRepaint(const ProgressRingPainter& previous) const;
};

// Deal counts as bars and deal values as a smoothed line over them, each on its own scale.
struct PipelinePainter {
    crm_charts::Series counts;
    crm_charts::Series values;
    QColor color;
    QColor gridColor;
    bool mirrored = false;

    static constexpr double kGap = 13;
    static constexpr double kMinBarWidth = 12;

    [[nodiscard]] std::vector<double> gridLines(const QSizeF& size) const;
    [[nodiscard]] std::vector<QRectF> bars(const QSizeF& size) const;
    // One point per bar, at its centre, on the value scale.
    [[nodiscard]] std::vector<QPointF> valuePoints(const QSizeF& size) const;
    void paint(QPainter& painter, const QSizeF& size) const;
    [[nodiscard]] bool shouldRepaint(const PipelinePainter& previous) const;
};

// A three-ring web and the polygon of the values (0..1) on axes clockwise from straight up.
struct RadarPainter {
    crm_charts::Series values;
    QColor color;
    QColor webColor;

    [[nodiscard]] QPointF centre(const QSizeF& size) const;
    [[nodiscard]] double radius(const QSizeF& size) const;
    [[nodiscard]] int axisCount() const;
    // The web ring at `fraction` of the radius.
    [[nodiscard]] std::vector<QPointF> webRing(const QSizeF& size, double fraction) const;
    [[nodiscard]] std::vector<QPointF> valuePolygon(const QSizeF& size) const;
    void paint(QPainter& painter, const QSizeF& size) const;
    [[nodiscard]] bool shouldRepaint(const RadarPainter& previous) const;
};

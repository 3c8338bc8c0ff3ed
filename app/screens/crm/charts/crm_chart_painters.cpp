// Geometry and painting of the CRM charts; every scale and minimum is here.
#include "screens/crm/charts/crm_chart_painters.h"

#include "ui/app_theme/kivo_palette.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crm_charts {

// Turns number series into points, bars, arcs and polygons for a box of a given size and draws
// them with QPainter. Each paint asks its own geometry methods for the shapes on the spot, so
// nothing is cached and the size may differ from call to call. A null or an empty series reads as
// an empty list. The y axis grows downward, so bar and line heights are subtracted from the box
// height. Whatever a paint changes on the QPainter lies between save and restore, so the caller
// gets its pen, brush and hints back.
Series series(std::vector<double> values) {
    return std::make_shared<const std::vector<double>>(std::move(values));
}

QPainterPath smoothLine(const std::vector<QPointF>& points) {
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    path.moveTo(points.front());
    // Neighbouring curves meet at a midpoint with the same direction, so no corner shows there.
    // For (0,0), (10,10), (20,0) the first piece runs straight to (5,5), because its control point
    // is its start; the second bends towards (10,10) and ends at (15,5). The path therefore
    // touches the first and last points but may pass beside those between.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF& previous = points[i - 1];
        const QPointF& current = points[i];
        path.quadTo(previous, (previous + current) / 2);
    }
    // The loop ends halfway to the last point; this adds the other half, (15,5) to (20,0) in the
    // example above.
    if (points.size() > 1) {
        path.lineTo(points.back());
    }
    return path;
}

}  // namespace crm_charts

namespace {

// A default-constructed painter holds a null Series, so the geometry methods read through here
// instead of dereferencing it. The reference is valid only while the Series keeps its list alive.
const std::vector<double>& listOf(const crm_charts::Series& values) {
    static const std::vector<double> empty;
    return values ? *values : empty;
}

QColor at(const QColor& color, double opacity) {
    return colors::withOpacity(color, opacity);
}

// A vertical gradient over the whole box, top to bottom.
QLinearGradient vertical(const QSizeF& size, std::initializer_list<QColor> stops) {
    // Tied to the box and not to the shape being filled: a bar half as high as the box starts in
    // the middle of the fade, so tall bars are stronger at the top than short ones.
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, size.height()));
    const auto count = static_cast<double>(stops.size());
    double index = 0;
    for (const QColor& stop : stops) {
        // Stops are spread evenly: three colours land on 0, 0.5 and 1. A single colour goes to 0,
        // which avoids dividing by zero.
        gradient.setColorAt(count > 1 ? index / (count - 1) : 0, stop);
        ++index;
    }
    return gradient;
}

// The radius shrinks to half the shorter side, so the corners of a thin or low bar cannot overlap:
// a bar 5 wide and asked for 6 gets 2.5.
QPainterPath roundedBar(const QRectF& bar, double radius) {
    QPainterPath path;
    const double r = std::min({radius, bar.width() / 2, bar.height() / 2});
    path.addRoundedRect(bar, std::max(r, 0.0), std::max(r, 0.0));
    return path;
}

// Can be zero or negative, so callers raise it to at least 1 before dividing by it.
double largest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

bool hasArea(const QSizeF& size) {
    return size.width() > 0 && size.height() > 0;
}

// The 90 degrees taken off put axis 0 straight up, and since y grows downward, rising angles turn
// clockwise. With 4 axes, axis 1 is at 0 degrees and points right.
QPointF onAxis(QPointF centre, double radius, int axis, int axes) {
    const double angle = (axis * 360.0 / axes - 90.0) * std::numbers::pi / 180.0;
    return centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
}

// The first point is not repeated at the end; drawPolygon joins the last point to it.
QPolygonF closed(const std::vector<QPointF>& points) {
    QPolygonF polygon;
    for (const QPointF& point : points) {
        polygon << point;
    }
    return polygon;
}

}  // namespace

// ---- SparklinePainter ----------------------------------------------------------------------------

std::vector<QPointF> SparklinePainter::points(const QSizeF& size) const {
    const std::vector<double>& list = listOf(values);
    const double w = size.width();
    const double h = size.height();
    // Two values are also what keeps the division by `last` below from being a division by zero.
    if (list.size() < 2 || !hasArea(size)) {
        return {};
    }
    const auto [low, high] = std::minmax_element(list.begin(), list.end());
    // A flat series has no range; the floor avoids dividing by zero and puts its line at the low
    // end, 3 above the bottom edge.
    const double range = std::max(*high - *low, 0.001);
    std::vector<QPointF> out;
    out.reserve(list.size());
    const auto last = static_cast<double>(list.size() - 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double x = static_cast<double>(i) / last * w;
        // Leaves 3 free at the top and the bottom for the stroke and the dot. In a box 40 high the
        // lowest value is at 37 and the highest at 40 - 34 - 3 = 3.
        const double y = h - (list[i] - *low) / range * (h - 6) - 3;
        out.emplace_back(crm_charts::mirrorX(x, w, mirrored), y);
    }
    return out;
}

void SparklinePainter::paint(QPainter& painter, const QSizeF& size) const {
    const std::vector<QPointF> pts = points(size);
    if (pts.empty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath area;
    // The area starts and ends on the bottom edge, under the first and last points, and follows
    // the points themselves with straight lines; only the stroke is smoothed.
    area.moveTo(pts.front().x(), size.height());
    for (const QPointF& point : pts) {
        area.lineTo(point);
    }
    area.lineTo(pts.back().x(), size.height());
    area.closeSubpath();
    painter.fillPath(area, vertical(size, {at(color, 0.22), at(color, 0.0)}));

    painter.setPen(QPen(at(color, 0.92), strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(crm_charts::smoothLine(pts));

    painter.setPen(Qt::NoPen);
    painter.setBrush(at(color, 0.95));
    // Drawn last to lie over the line. When mirrored, the last value is at the left edge, and the
    // dot with it.
    painter.drawEllipse(pts.back(), 3.2, 3.2);
    painter.restore();
}

bool SparklinePainter::shouldRepaint(const SparklinePainter& previous) const {
    return previous.values != values || previous.color != color || previous.mirrored != mirrored;
}

// ---- MiniBarPainter ------------------------------------------------------------------------------

std::vector<double> MiniBarPainter::gridLines(const QSizeF& size) const {
    if (listOf(values).empty()) {
        return {};
    }
    const double h = size.height();
    return {h / 4, h / 2, h * 3 / 4};
}

std::vector<QRectF> MiniBarPainter::bars(const QSizeF& size) const {
    const std::vector<double>& list = listOf(values);
    if (list.empty()) {
        return {};
    }
    const double w = size.width();
    const double h = size.height();
    const auto n = static_cast<double>(list.size());
    // The floor of 1 keeps an all-zero series from dividing by zero, and leaves small values
    // small: 0.5 as the largest fills half the height.
    const double top = std::max(largest(list), 1.0);
    // A gap is a quarter of one value's share of the width: 7 values over 280 give gaps of 10 and
    // bars of 220 / 7, about 31.4. In a narrow box the two minimums win over the width: 7 values
    // over 40 take 7 * 5 + 6 * 4 = 59.
    const double gap = std::max(w / (4 * n), 4.0);
    const double barWidth = std::max((w - (n - 1) * gap) / n, 5.0);
    std::vector<QRectF> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double left = static_cast<double>(i) * (gap + barWidth);
        // A negative value has no bar rather than one hanging below the baseline.
        const double height = std::max(list[i], 0.0) / top * std::max(h - 4, 0.0);
        // The rectangle grows to the right from x, so mirroring has to take off the bar's own
        // width too; the first bar then ends at the right edge.
        const double x = mirrored ? w - left - barWidth : left;
        out.emplace_back(x, h - height, barWidth, height);
    }
    return out;
}

void MiniBarPainter::paint(QPainter& painter, const QSizeF& size) const {
    if (listOf(values).empty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(gridColor, 1));
    for (const double y : gridLines(size)) {
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    // One gradient serves all the bars, since it depends on the box alone.
    const QLinearGradient fill = vertical(size, {at(barColor, 0.92), at(barColor, 0.24)});
    for (const QRectF& bar : bars(size)) {
        if (bar.height() > 0) {
            painter.fillPath(roundedBar(bar, 6), fill);
        }
    }
    painter.restore();
}

bool MiniBarPainter::shouldRepaint(const MiniBarPainter& previous) const {
    return previous.values != values || previous.barColor != barColor || previous.mirrored != mirrored;
}

// ---- ProgressRingPainter -------------------------------------------------------------------------

double ProgressRingPainter::clampedValue() const {
    // NaN is tested first because its comparisons are all false, so a clamp would not replace it.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

double ProgressRingPainter::radius(const QSizeF& size) const {
    // The pen is centred on the circle, so half the stroke lies outside it. A box of 80 with a
    // stroke of 8 gives radius 36, and the outer edge just reaches 40.
    return std::max((std::min(size.width(), size.height()) - strokeWidth) / 2, 0.0);
}

double ProgressRingPainter::sweepDegrees() const {
    // At 0 the arc still covers 7.2 degrees, so an empty ring shows a short mark at the top.
    return std::max(clampedValue(), 0.02) * 360.0;
}

void ProgressRingPainter::paint(QPainter& painter, const QSizeF& size) const {
    const double r = radius(size);
    if (r <= 0) {
        return;
    }
    const QPointF centre(size.width() / 2, size.height() / 2);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(trackColor, strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(circle);

    // From three o'clock clockwise: 25 %, full, 65 %. Qt's conical gradient runs counter-clockwise,
    // so its stops are the same colours read backwards.
    QConicalGradient sweep(centre, 0);
    sweep.setColorAt(0.0, at(color, 0.65));
    sweep.setColorAt(0.5, color);
    sweep.setColorAt(1.0, at(color, 0.25));
    QPainterPath arc;
    // Without this move, arcTo would first draw a line from the path's origin to the circle. Qt
    // counts angles counter-clockwise from three o'clock: 90 is the top, and the negative sweep
    // runs clockwise.
    arc.arcMoveTo(circle, 90);
    arc.arcTo(circle, 90, -sweepDegrees());
    painter.setPen(QPen(QBrush(sweep), strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
    painter.restore();
}

bool ProgressRingPainter::shouldRepaint(const ProgressRingPainter& previous) const {
    return previous.value != value || previous.color != color;
}

// ---- PipelinePainter -----------------------------------------------------------------------------

std::vector<double> PipelinePainter::gridLines(const QSizeF& size) const {
    // Does not look at the counts, so the grid is drawn even when there are no bars.
    const double h = size.height();
    return {h / 5, h * 2 / 5, h * 3 / 5, h * 4 / 5};
}

std::vector<QRectF> PipelinePainter::bars(const QSizeF& size) const {
    const std::vector<double>& list = listOf(counts);
    if (list.empty()) {
        return {};
    }
    const double w = size.width();
    const double h = size.height();
    const auto n = static_cast<double>(list.size());
    const double top = std::max(largest(list), 1.0);
    // The gap is fixed here and the bars take the rest: 7 counts over 400 give (400 - 78) / 7 =
    // 46.
    const double barWidth = std::max((w - (n - 1) * kGap) / n, kMinBarWidth);
    std::vector<QRectF> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double left = static_cast<double>(i) * (kGap + barWidth);
        // The 36 is 18 kept free above the tallest bar and 18 below the baseline. In a box 210
        // high the tallest bar is 174, from y 18 to 192.
        const double height = std::max(list[i], 0.0) / top * std::max(h - 36, 0.0);
        const double x = mirrored ? w - left - barWidth : left;
        out.emplace_back(x, h - 18 - height, barWidth, height);
    }
    return out;
}

std::vector<QPointF> PipelinePainter::valuePoints(const QSizeF& size) const {
    const std::vector<double>& list = listOf(values);
    const std::vector<QRectF> columns = bars(size);
    const double h = size.height();
    const double top = std::max(largest(list), 1.0);
    std::vector<QPointF> out;
    out.reserve(columns.size());
    // Runs over the bars, not the values: a missing value counts as 0 and surplus values get no
    // point. The bar centres are already mirrored, so x needs no mirroring here.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double value = i < list.size() ? std::max(list[i], 0.0) : 0.0;
        // Keeps 22 free at both ends: at height 210 the largest value is at y 22 and zero at 188,
        // slightly above the bars' baseline at 192.
        out.emplace_back(columns[i].center().x(), h - value / top * (h - 44) - 22);
    }
    return out;
}

void PipelinePainter::paint(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(gridColor, 1));
    for (const double y : gridLines(size)) {
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    const QLinearGradient fill = vertical(size, {at(color, 0.92), at(color, 0.38), at(color, 0.12)});
    for (const QRectF& bar : bars(size)) {
        if (bar.height() > 0) {
            painter.fillPath(roundedBar(bar, 9), fill);
        }
    }
    const std::vector<QPointF> points = valuePoints(size);
    // One point makes no line, so a single stage shows its bar without line or dots.
    if (points.size() >= 2) {
        const QPainterPath line = crm_charts::smoothLine(points);
        painter.setBrush(Qt::NoBrush);
        // The wide faint stroke goes first, so the thin one lies on top of it like a core in a
        // glow.
        painter.setPen(QPen(at(color, 0.14), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(line);
        painter.setPen(QPen(at(color, 0.90), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(line);
        painter.setPen(Qt::NoPen);
        QColor halo = color;
        halo.setAlpha(41);
        for (const QPointF& point : points) {
            painter.setBrush(color);
            painter.drawEllipse(point, 3.2, 3.2);
            painter.setBrush(halo);
            painter.drawEllipse(point, 7, 7);
        }
    }
    painter.restore();
}

bool PipelinePainter::shouldRepaint(const PipelinePainter& previous) const {
    return previous.counts != counts || previous.values != values || previous.color != color ||
           previous.mirrored != mirrored;
}

// ---- RadarPainter --------------------------------------------------------------------------------

QPointF RadarPainter::centre(const QSizeF& size) const {
    return {size.width() / 2, size.height() / 2};
}

double RadarPainter::radius(const QSizeF& size) const {
    // The 8 leaves room around the outermost ring for strokes; a box too small for that gives
    // radius 0 and not a negative one.
    return std::max(std::min(size.width(), size.height()) / 2 - 8, 0.0);
}

int RadarPainter::axisCount() const {
    // Fewer than three axes enclose no area, so short series are padded: two values give three
    // axes, the third at 0.
    return std::max(static_cast<int>(listOf(values).size()), 3);
}

std::vector<QPointF> RadarPainter::webRing(const QSizeF& size, double fraction) const {
    const int axes = axisCount();
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(axes));
    for (int k = 0; k < axes; ++k) {
        out.push_back(onAxis(centre(size), radius(size) * fraction, k, axes));
    }
    return out;
}

std::vector<QPointF> RadarPainter::valuePolygon(const QSizeF& size) const {
    const std::vector<double>& list = listOf(values);
    const int axes = axisCount();
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(axes));
    for (int k = 0; k < axes; ++k) {
        // Axes added by axisCount have no value behind them and sit at the centre.
        const double raw =
            static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : 0.0;
        const double value = std::isnan(raw) ? 0.0 : std::clamp(raw, 0.0, 1.0);
        out.push_back(onAxis(centre(size), radius(size) * value, k, axes));
    }
    return out;
}

void RadarPainter::paint(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(webColor, 1));
    // The ring at 1.0 is the outer edge, which a value of 1 reaches.
    for (const double fraction : {1.0 / 3, 2.0 / 3, 1.0}) {
        painter.drawPolygon(closed(webRing(size, fraction)));
    }
    const QPolygonF polygon = closed(valuePolygon(size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(at(color, 0.22));
    painter.drawPolygon(polygon);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(at(color, 0.92), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(polygon);
    painter.restore();
}

bool RadarPainter::shouldRepaint(const RadarPainter& previous) const {
    // There is no direction to compare: the axes run clockwise whichever way the interface reads.
    return previous.values != values || previous.color != color;
}

// Screen geometry of map overlays.
#include "utils/geo/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace map_geometry {

// Computes overlay shapes in plain pixel arithmetic, with no camera and no state kept between
// calls. Member offsets come from a circle or a spiral depending on the count, hulls from two
// sweeps over sorted points, and dash patterns from stretching one period. Empty input gives an
// empty result in each case.
std::vector<QPointF> spreadOffsets(int count) {
    std::vector<QPointF> out;
    if (count <= 0) {
        return out;
    }
    out.reserve(static_cast<std::size_t>(count));
    if (count < kSpiralFromCount) {
        const double step = 2.0 * std::numbers::pi / count;
        for (int i = 0; i < count; ++i) {
            // From the top, clockwise on screen.
            const double angle = -std::numbers::pi / 2.0 + i * step;
            out.emplace_back(kCircleRadius * std::cos(angle), kCircleRadius * std::sin(angle));
        }
        return out;
    }
    // An Archimedean spiral whose legs grow as they turn, members about 28 px apart.
    constexpr double separation = 28.0;
    constexpr double lengthFactor = 5.0;
    double legLength = 11.0;
    double angle = 0.0;
    for (int i = 0; i < count; ++i) {
        // Dividing the separation by the radius gives the angle for a step of that arc length. The
        // first member sits at 28 / 11, about 2.55 radians; the leg then grows to about 23.3, so
        // the next step is only about 1.2.
        angle += separation / legLength + i * 0.0005;
        out.emplace_back(legLength * std::cos(angle), legLength * std::sin(angle));
        legLength += 2.0 * std::numbers::pi * lengthFactor / angle;
    }
    return out;
}

std::vector<QPointF> convexHull(std::vector<QPointF> points) {
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return points;
    }
    auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(points.size() * 2);
    std::size_t k = 0;
    for (const QPointF& p : points) {
        // A product of zero means the three points are in line, so the middle one is dropped as
        // well.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts with the last point already in the hull; `lower` keeps this pass from
    // popping the first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        const QPointF& p = points[i - 1];
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The return pass ends on the starting point again, so that duplicate is cut off.
    hull.resize(k - 1);
    return hull;
}

std::vector<double> fittedDashes(const std::vector<double>& dashes, double length, double penWidth) {
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0) * penWidth;
    if (dashes.empty() || period <= 0.0 || !std::isfinite(length) || length < period) {
        return dashes;
    }
    // Dashes {4, 2} with a pen of 2 have a period of 12; a length of 100 takes 8 periods, so each
    // dash grows by 100 / 96.
    const double periods = std::max(1.0, std::round(length / period));
    const double scale = length / (periods * period);
    std::vector<double> out;
    out.reserve(dashes.size());
    for (const double d : dashes) {
        out.push_back(d * scale);
    }
    return out;
}

}  // namespace map_geometry

// Screen geometry of map overlays: where the members of a cluster that cannot split are spread, the
// hull drawn around a cluster's members, and a dash pattern that fits a line's length.
#pragma once

#include <QPointF>

#include <vector>

namespace map_geometry {

inline constexpr int kSpiralFromCount = 9;
inline constexpr double kCircleRadius = 40.0;

// Offsets (screen pixels from the cluster) of `count` spread members: evenly on a circle of 40 px
// for fewer than nine, on a spiral from nine on (so many members do not overlap).
[[nodiscard]] std::vector<QPointF> spreadOffsets(int count);
// The convex hull, counter-clockwise on screen from the lowest-leftmost point; fewer than three
// distinct points come back as they are (deduplicated).
[[nodiscard]] std::vector<QPointF> convexHull(std::vector<QPointF> points);
// The dash pattern (in pen widths) scaled so that the line of `length` pixels holds a whole number
// of periods; the pattern unchanged when it is empty or the line is shorter than one period.
[[nodiscard]] std::vector<double> fittedDashes(const std::vector<double>& dashes, double length, double penWidth);

}  // namespace map_geometry

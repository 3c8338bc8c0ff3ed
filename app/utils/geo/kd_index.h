// A static 2-D index of points (a k-d tree laid out in flat arrays) for range and radius queries.
// The layout, the order of results and the single-precision coordinates follow the widely used
// `kdbush` package, so clustering built on it groups points exactly as its JavaScript users see.
#pragma once

#include <cstdint>
#include <vector>

class KdIndex {
public:
    explicit KdIndex(std::size_t capacity = 0, int nodeSize = 64);

    void add(double x, double y);
    // Sorts the points into the tree; call once after the last add().
    void finish();

    [[nodiscard]] std::size_t size() const { return m_ids.size(); }
    // Ids (in order of add()) of the points inside the box, edges included.
    [[nodiscard]] std::vector<std::uint32_t> range(double minX, double minY, double maxX, double maxY) const;
    // Ids of the points at most `r` from (qx, qy).
    void within(double qx, double qy, double r, std::vector<std::uint32_t>& out) const;

private:
    void sort(std::int64_t left, std::int64_t right, int axis);
    void select(std::int64_t k, std::int64_t left, std::int64_t right, int axis);
    void swapItem(std::int64_t i, std::int64_t j);

    int m_nodeSize;
    std::vector<std::uint32_t> m_ids;
    std::vector<float> m_coords;
};

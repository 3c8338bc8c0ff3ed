// Hierarchical greedy point clustering for maps: at every zoom up to `maxZoom`, each point not yet
// taken gathers every untaken neighbour within `radius` screen pixels into one cluster at their
// weighted centre. It is the algorithm of the well-known `supercluster` package, step for step, so a
// map shows the same groups and counts as its JavaScript users see. Build it off the UI thread for
// large sets; queries are cheap and thread-safe once built.
#pragma once

#include "utils/geo/kd_index.h"
#include "utils/geo/web_mercator.h"

#include <cstdint>
#include <optional>
#include <vector>

struct ClusterOptions {
    int minZoom = 0;
    int maxZoom = 16;
    int minPoints = 2;
    double radius = 40.0;
    double extent = 512.0;
    int nodeSize = 64;
};

// One item a query returns: a single input point (count 1, `pointIndex` set) or a cluster.
struct ClusterItem {
    LatLng position;
    std::int64_t clusterId = -1;  // -1 for a single point
    int pointIndex = -1;          // index into the input for a single point
    int count = 1;

    [[nodiscard]] bool isCluster() const { return clusterId >= 0; }
};

class ClusterIndex {
public:
    ClusterIndex() = default;
    // Clusters `points`; non-finite points are left out (they never show).
    ClusterIndex(const std::vector<LatLng>& points, ClusterOptions options);

    [[nodiscard]] const ClusterOptions& options() const { return m_options; }
    [[nodiscard]] std::size_t pointCount() const { return m_pointCount; }
    [[nodiscard]] bool isEmpty() const { return m_levels.empty(); }

    // Points and clusters inside `bounds` (which may cross the antimeridian) at a zoom (floored).
    [[nodiscard]] std::vector<ClusterItem> clusters(const LatLngBounds& bounds, double zoom) const;
    // The direct children of a cluster (none for an unknown id).
    [[nodiscard]] std::vector<ClusterItem> children(std::int64_t clusterId) const;
    // Input indices of every point inside the cluster; `limit` 0 for all.
    [[nodiscard]] std::vector<int> leaves(std::int64_t clusterId, std::size_t limit = 0, std::size_t offset = 0) const;
    // The zoom at which the cluster breaks apart (more than one child); -1 for an unknown id.
    [[nodiscard]] int expansionZoom(std::int64_t clusterId) const;
    // The box around every leaf of the cluster; none for an unknown id.
    [[nodiscard]] std::optional<LatLngBounds> bounds(std::int64_t clusterId) const;

private:
    // One entry per item of a level, as the reference keeps them: position in the unit square, the
    // last zoom that processed it, its id (point index or cluster id), its parent cluster and count.
    struct Item {
        double x;
        double y;
        int zoom;
        std::int64_t id;
        std::int64_t parent;
        int count;
    };
    struct Level {
        std::vector<Item> items;
        KdIndex tree;
    };

    [[nodiscard]] static Level makeLevel(std::vector<Item> items, int nodeSize);
    [[nodiscard]] std::vector<Item> cluster(Level& level, int zoom) const;
    [[nodiscard]] const Level* levelAt(int zoom) const;
    [[nodiscard]] int limitZoom(double zoom) const;
    [[nodiscard]] ClusterItem itemAt(const Item& item) const;
    void appendClusters(std::vector<ClusterItem>& out, double minLng, double minLat, double maxLng, double maxLat,
                        int zoom) const;
    void collectLeaves(std::int64_t clusterId, std::size_t limit, std::size_t offset, std::size_t& skipped,
                       std::vector<int>& out) const;

    ClusterOptions m_options;
    std::size_t m_pointCount = 0;
    std::vector<LatLng> m_points;
    // m_levels[z - minZoom] for z in [minZoom, maxZoom + 1].
    std::vector<Level> m_levels;
};

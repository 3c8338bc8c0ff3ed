// The intelligence map's markers: points grouped on a screen grid of the Web-Mercator projection at the
// camera's zoom (34 px cells from zoom 16, else 60 px), the grid coarsened until at most `maxMarkers`
// cells remain (350 by default), then markers closer than 46 px merged until none overlap. Plain values
// in and out, so the work can run on a worker (IntelligenceV3ClusterEngine does for more than 300 points).
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>
#include <vector>

struct V3ClusterPoint {
    double lat = 0;
    double lng = 0;
    QString key;
    QString signal;        // any value; the controller's points say "unavailable"
    QString locationKind;  // "area" marks an area point
};

struct V3ClusterInput {
    double zoom = 0;
    double west = 0;
    double east = 0;
    double south = 0;
    double north = 0;
    std::vector<V3ClusterPoint> points;
    std::optional<int> maxMarkers;
    // The 46 px overlap merge after the grid pass (the second-generation map draws the grid cells as they are).
    bool mergeOverlaps = true;

    // Throws std::invalid_argument when a viewport member or a point's "lat", "lng" or "key" is missing or
    // of the wrong type.
    [[nodiscard]] static V3ClusterInput fromJson(const boost::json::object& input);
};

struct V3ClusterMarker {
    double lat = 0;
    double lng = 0;
    QStringList keys;
    QString signal;  // the one signal of its points, else "stable"
    bool mixed = false;
    bool areaOnly = true;
};

[[nodiscard]] std::vector<V3ClusterMarker> clusterIntelligenceV3(const V3ClusterInput& input);

class IntelligenceV3ClusterEngine {
public:
    static constexpr std::size_t kWorkerThreshold = 300;
    // On a worker for more than 300 points, else at once.
    [[nodiscard]] QCoro::Task<std::vector<V3ClusterMarker>> clusters(V3ClusterInput input) const;
};

// The grouping of map points into screen-space grid cells (42, 58 or 72 pixels by zoom; at most 450
// cells, merged by halving when more), run on a background worker; and the engine that converts a
// project list once per list object and hands the worker its rows.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "utils/clock.h"
#include "utils/geo/web_mercator.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// One marker: "zoom:cellSize:column:row", the members' centre and their ids in member order.
struct MapsV3Cluster {
    QString key;
    LatLng point;
    QStringList ids;
};

struct MapsV3ClusterPoint {
    QString id;
    LatLng point;
};

// One input row of the worker.
struct MapsV3ClusterRow {
    QString id;
    double latitude = 0;
    double longitude = 0;
};

struct MapsV3ClusterRequest {
    double zoom = 0;
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;
    int maxMarkers = 450;
    std::vector<MapsV3ClusterRow> points;
};

namespace maps_v3_cluster_engine {
inline constexpr int kMaxMarkers = 450;
// The worker function: pure, uses nothing but its argument.
[[nodiscard]] std::vector<MapsV3Cluster> cluster(const MapsV3ClusterRequest& request);
// ((x + 180) mod 360) - 180, in [-180, 180).
[[nodiscard]] double longitude(double x);
// The Vincenty distance on the WGS-84 ellipsoid in kilometres; none when the iteration does not
// converge (nearly antipodal points).
[[nodiscard]] std::optional<double> vincentyKm(const LatLng& from, const LatLng& to);
// The projects whose location lies within `radiusKm` of `centre`, the distance rounded to whole km.
[[nodiscard]] MapsV3ProjectList withinRadius(const MapsV3ProjectList& projects, const LatLng& centre, int radiusKm);
}  // namespace maps_v3_cluster_engine

class MapsV3ClusterEngine {
public:
    // Converts `projects` to rows only when it is another list object than last time, then clusters on
    // a worker. Any non-finite bound or zoom gives an empty list without a worker.
    [[nodiscard]] QCoro::Task<std::vector<MapsV3Cluster>> clusters(MapsV3ProjectList projects, double west, double south,
                                                                 double east, double north, double zoom);
    [[nodiscard]] QCoro::Task<std::vector<MapsV3Cluster>> clusterPoints(std::vector<MapsV3ClusterPoint> points,
                                                                      double west, double south, double east,
                                                                      double north, double zoom);
    [[nodiscard]] static QCoro::Task<std::vector<MapsV3Cluster>> run(std::vector<MapsV3ClusterRow> rows, double zoom,
                                                                   double west, double south, double east,
                                                                   double north);

    // How many workers this engine started (tests).
    [[nodiscard]] int workersStarted() const { return m_workersStarted; }

private:
    MapsV3ProjectList m_lastProjects;
    std::vector<MapsV3ClusterRow> m_projectPoints;
    int m_workersStarted = 0;
};

// The page's clustering passes: a schedule bumps the generation and (when the map is ready and shows
// the map view) restarts a 120 ms debounce; a pass clusters the visible projects (inside the radius
// when one is set) and, while transit shows, the stations on their own engine; a result is applied
// only when no schedule came meanwhile; one pass at a time, a schedule during a pass runs one more.
class MapsV3ClusterScheduler {
public:
    static constexpr std::chrono::milliseconds kDebounce{120};

    struct Camera {
        LatLngBounds bounds;
        double zoom = 0;
        LatLng centre;
    };
    // What the page lends the scheduler; every function is called on the UI thread.
    struct Inputs {
        std::function<bool()> mapReady;
        std::function<bool()> showsMap;
        // None while the camera is not available.
        std::function<std::optional<Camera>()> camera;
        std::function<MapsV3ProjectList()> visibleProjects;
        std::function<std::optional<int>()> radiusKm;
        std::function<bool()> transitVisible;
        std::function<std::vector<LatLng>()> transitPoints;
        // After a project result is applied (`radiusSet`: the list and counts show the radius result).
        std::function<void(bool radiusSet)> clustersChanged;
        std::function<void()> transitClustersChanged;
    };

    explicit MapsV3ClusterScheduler(Inputs inputs);
    ~MapsV3ClusterScheduler();
    MapsV3ClusterScheduler(const MapsV3ClusterScheduler&) = delete;
    MapsV3ClusterScheduler& operator=(const MapsV3ClusterScheduler&) = delete;

    void scheduleClusters();
    // Bumps the generation and stops the pending timer (the view left the map, or the page closes).
    void invalidate();
    // The radius filter: the same list without a radius or a ready map; else the projects within it
    // (rounded whole km from the camera's centre). The input unchanged when the camera is missing.
    [[nodiscard]] MapsV3ProjectList withinRadius(const MapsV3ProjectList& projects) const;

    [[nodiscard]] const std::vector<MapsV3Cluster>& clusters() const { return m_clusters; }
    [[nodiscard]] const std::vector<MapsV3Cluster>& transitClusters() const { return m_transitClusters; }
    // Id → project of the last clustered list (its records, which that list keeps alive).
    [[nodiscard]] const std::unordered_map<QString, const MapsV3Project*>& projectsById() const {
        return m_projectsById;
    }
    // How many times projectsById was built: once for each new list clustered (tests).
    [[nodiscard]] int projectIndexBuilds() const { return m_projectIndexBuilds; }
    // The last clustered list (the radius result when a radius is set).
    [[nodiscard]] const MapsV3ProjectList& clusteredProjects() const { return m_clusteredProjects; }
    [[nodiscard]] quint64 generation() const { return m_generation; }
    [[nodiscard]] bool clustering() const { return m_clustering; }
    [[nodiscard]] bool timerPending() const { return m_timer.isPending(); }
    [[nodiscard]] int passesStarted() const { return m_passesStarted; }

private:
    QCoro::Task<void> refreshClusters();

    Inputs m_inputs;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    MapsV3ClusterEngine m_engine;
    MapsV3ClusterEngine m_transitEngine;
    TimerHandle m_timer;
    quint64 m_generation = 0;
    bool m_clustering = false;
    int m_passesStarted = 0;
    std::vector<MapsV3Cluster> m_clusters;
    std::vector<MapsV3Cluster> m_transitClusters;
    std::unordered_map<QString, const MapsV3Project*> m_projectsById;
    int m_projectIndexBuilds = 0;
    MapsV3ProjectList m_clusteredProjects = makeProjectList();
};

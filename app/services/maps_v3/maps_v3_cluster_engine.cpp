// Grid clustering of the third-generation map's markers, its worker and the page's passes.
#include "services/maps_v3/maps_v3_cluster_engine.h"

#include "utils/worker_task.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace maps_v3_cluster_engine {

namespace {

// std::fmod keeps the sign of the dividend, so a negative remainder is lifted by one modulus: -10
// over 360 gives 350.
double positiveModulo(double value, double modulus) {
    const double result = std::fmod(value, modulus);
    return result < 0 ? result + modulus : result;
}

// Sums are kept instead of a running mean so that merging two cells is plain addition; the centre
// is worked out once, at the end of cluster().
struct Cell {
    qint64 column = 0;
    qint64 row = 0;
    QStringList ids;
    double latitudeSum = 0;
    double longitudeSum = 0;
};

// Cells in the order they were made, keyed by (column, row).
class CellMap {
public:
    // The returned reference points into m_cells, and a later call that adds a cell may move that
    // storage. Use it before calling at() again on the same map.
    Cell& at(qint64 column, qint64 row) {
        const auto key = std::make_pair(column, row);
        if (const auto found = m_index.find(key); found != m_index.end()) {
            return m_cells[found->second];
        }
        // The size before the push is the new cell's position, so the index entry has to be made
        // first.
        m_index.emplace(key, m_cells.size());
        m_cells.push_back(Cell{column, row, {}, 0, 0});
        return m_cells.back();
    }
    [[nodiscard]] std::vector<Cell>& cells() { return m_cells; }
    [[nodiscard]] std::size_t size() const { return m_cells.size(); }

private:
    struct PairHash {
        std::size_t operator()(const std::pair<qint64, qint64>& key) const {
            // Different cells may share a hash, such as (1, 0) and (0, 1000003). That costs time
            // but not correctness, since the map also compares the pairs.
            return std::hash<qint64>()(key.first * 1'000'003 + key.second);
        }
    };
    std::vector<Cell> m_cells;
    std::unordered_map<std::pair<qint64, qint64>, std::size_t, PairHash> m_index;
};

}  // namespace

// Moves x by 180, wraps it and moves it back: 190 becomes 370, then 10, then -170. The upper edge
// folds onto the lower one, so 180 gives -180.
double longitude(double x) {
    return positiveModulo(x + 180.0, 360.0) - 180.0;
}

namespace {

// longitude(), leaving a value already in [-180, 180) exactly as it is.
double wrapped(double x) {
    // Adding and subtracting 180 can change the last bits of a double, which would shift a lone
    // marker slightly off its point.
    return x >= -180.0 && x < 180.0 ? x : longitude(x);
}

}  // namespace

// Each accepted point is projected to Web Mercator pixels and added to its grid cell; cells are
// then merged until they fit the limit, and each one left becomes a marker at the mean of its
// members' coordinates.
std::vector<MapsV3Cluster> cluster(const MapsV3ClusterRequest& request) {
    const double zoom = std::clamp(request.zoom, 1.0, 22.0);
    const double worldSize = 256.0 * std::pow(2.0, zoom);
    const double west = request.west;
    const double south = request.south;
    const double north = request.north;
    double span = request.east - west;
    // Tested on the raw span, because the modulo below would turn a full turn of -360 into 0 and
    // drop nearly all points.
    const bool wrapAll = std::abs(span) >= 360.0;
    // East is less than west when the view crosses the antimeridian: west 170 and east -170 give
    // -340, which becomes 20 degrees.
    if (span < 0) {
        span = positiveModulo(span, 360.0);
    }
    double cellSize = zoom >= 16 ? 42.0 : (zoom >= 12 ? 58.0 : 72.0);
    const double westWrapped = longitude(west);
    CellMap cells;
    for (const MapsV3ClusterRow& point : request.points) {
        const double lat = point.latitude;
        const double lng = point.longitude;
        if (!std::isfinite(lat) || !std::isfinite(lng) || lat < -90 || lat > 90 || lng < -180 || lng > 180 ||
            lat < south || lat > north) {
            continue;
        }
        // Degrees eastward from the west edge, in [0, 360). With west 170 and a span of 20,
        // longitude -175 gives 15 and is kept, while 0 gives 190 and is dropped.
        const double dx = positiveModulo(lng - west, 360.0);
        if (!wrapAll && dx > span) {
            continue;
        }
        // At a pole the sine is 1 or -1 and the logarithm below would be infinite. The limit keeps
        // it finite, and the clamp on y then puts such points on the edge of the world.
        const double s = std::clamp(std::sin(lat * std::numbers::pi / 180.0), -0.9999, 0.9999);
        // x runs on past the world's right edge instead of jumping back to 0, so neighbours across
        // the antimeridian can share a cell. With west 170 at zoom 3 (2048 pixels), 179 and -179
        // land at about 2042 and 2054, both in column 28 of 72 pixels.
        const double x = (westWrapped + dx + 180.0) / 360.0 * worldSize;
        const double y =
            std::clamp((0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * worldSize, 0.0, worldSize);
        Cell& cell = cells.at(static_cast<qint64>(std::floor(x / cellSize)), static_cast<qint64>(std::floor(y / cellSize)));
        cell.ids.append(point.id);
        // Longitudes are summed unwrapped for the same reason: with west 170, 179 and -179 are
        // added as 179 and 181. Their mean is 180, which wraps to -180; the plain values would
        // average to 0, on the other side of the globe.
        cell.latitudeSum += lat;
        // west + dx, written as the longitude plus whole turns so that an unwrapped point keeps its exact value.
        cell.longitudeSum += lng + 360.0 * std::round((west + dx - lng) / 360.0);
    }
    // Each round joins blocks of two by two cells. Columns and rows are not negative, so the
    // integer division rounds down: 4 and 5 both become 2. Repeated halving brings all cells to
    // (0, 0), and the limit is at least 1, so the loop ends.
    while (cells.size() > static_cast<std::size_t>(std::max(request.maxMarkers, 1))) {
        CellMap merged;
        for (Cell& cell : cells.cells()) {
            Cell& target = merged.at(cell.column / 2, cell.row / 2);
            target.ids.append(cell.ids);
            target.latitudeSum += cell.latitudeSum;
            target.longitudeSum += cell.longitudeSum;
        }
        cellSize *= 2;
        cells = std::move(merged);
    }
    std::vector<MapsV3Cluster> result;
    result.reserve(cells.size());
    // The final cell size is part of the key, so a cell of the merged grid can't share a key with
    // one of the finer grid. Zoom 12.7 merged once gives the prefix "12:116.0:".
    const QString prefix = QString::number(static_cast<qint64>(std::floor(zoom))) + QLatin1Char(':') +
                           QString::number(cellSize, 'f', 1) + QLatin1Char(':');
    for (Cell& cell : cells.cells()) {
        // Not zero, because a cell is made just when a point is about to join it. Taken before the
        // ids are moved out below.
        const double count = static_cast<double>(cell.ids.size());
        result.push_back(MapsV3Cluster{
            prefix + QString::number(cell.column) + QLatin1Char(':') + QString::number(cell.row),
            LatLng{cell.latitudeSum / count, wrapped(cell.longitudeSum / count)},
            std::move(cell.ids),
        });
    }
    return result;
}

// Solves for the longitude difference on an auxiliary sphere by iteration, then corrects the arc
// length for the flattening of the ellipsoid.
std::optional<double> vincentyKm(const LatLng& from, const LatLng& to) {
    constexpr double a = 6378137.0;
    constexpr double f = 1 / 298.257223563;
    constexpr double b = (1 - f) * a;
    constexpr double rad = std::numbers::pi / 180.0;
    const double L = (to.lng - from.lng) * rad;
    // Reduced latitudes, which map the ellipsoid's points onto that sphere.
    const double U1 = std::atan((1 - f) * std::tan(from.lat * rad));
    const double U2 = std::atan((1 - f) * std::tan(to.lat * rad));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);
    double lambda = L;
    double sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    for (int i = 0; i < 200; ++i) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        sinSigma = std::sqrt(std::pow(cosU2 * sinLambda, 2) + std::pow(cosU1 * sinU2 - sinU1 * cosU2 * cosLambda, 2));
        // Leaving here also avoids the division by sinSigma below.
        if (sinSigma == 0) {
            return 0.0;  // the same point
        }
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        // cos2Alpha is 0 for a line along the equator, where both sines are 0 too; without the
        // test this would be 0 / 0.
        cos2SigmaM = cos2Alpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cos2Alpha : 0;
        const double C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        const double previous = lambda;
        lambda = L + (1 - C) * f * sinAlpha *
                         (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        // The step is in radians; 1e-12 is less than a hundredth of a millimetre on the ground.
        if (std::abs(lambda - previous) < 1e-12) {
            const double u2 = cos2Alpha * (a * a - b * b) / (b * b);
            const double A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
            const double B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
            const double deltaSigma =
                B * sinSigma *
                (cos2SigmaM + B / 4 *
                                  (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                                   B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
            return b * A * (sigma - deltaSigma) / 1000.0;
        }
    }
    return std::nullopt;
}

// Projects without a location, or whose distance can't be computed, are left out.
MapsV3ProjectList withinRadius(const MapsV3ProjectList& projects, const LatLng& centre, int radiusKm) {
    std::vector<const MapsV3Project*> inside;
    for (const MapsV3Project& project : *projects) {
        const auto location = project.location();
        if (!location) {
            continue;
        }
        const auto distance = vincentyKm(centre, *location);
        // Because of the rounding, a radius of 5 accepts 5.49 km and rejects 5.5 km, which rounds
        // to 6.
        if (distance && std::round(*distance) <= radiusKm) {
            inside.push_back(&project);
        }
    }
    // `inside` holds pointers into the records of `projects`, so the list is handed over with
    // them.
    return shareProjectList(projects, std::move(inside));
}

}  // namespace maps_v3_cluster_engine

// ---- Engine ----------------------------------------------------------------------------------------

namespace {

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

}  // namespace

QCoro::Task<std::vector<MapsV3Cluster>> MapsV3ClusterEngine::run(std::vector<MapsV3ClusterRow> rows, double zoom,
                                                                 double west, double south, double east, double north) {
    // A NaN bound makes the range comparisons in cluster() false, so points would pass them and a
    // NaN cell number would be cast to an integer, which is undefined.
    if (!allFinite({zoom, west, south, east, north})) {
        co_return std::vector<MapsV3Cluster>();
    }
    // The request owns its rows and is moved into the worker's function, so the worker reads
    // nothing that the caller may change or destroy.
    MapsV3ClusterRequest request{zoom, west, south, east, north, maps_v3_cluster_engine::kMaxMarkers, std::move(rows)};
    co_return co_await worker_task::run(
        [request = std::move(request)] { return maps_v3_cluster_engine::cluster(request); });
}

QCoro::Task<std::vector<MapsV3Cluster>> MapsV3ClusterEngine::clusters(MapsV3ProjectList projects, double west,
                                                                      double south, double east, double north,
                                                                      double zoom) {
    // Compares list objects, not contents, so a camera move over the same list reuses the rows. A
    // list changed in place would not be noticed.
    if (projects != m_lastProjects) {
        m_lastProjects = projects;
        m_projectPoints.clear();
        if (projects) {
            m_projectPoints.reserve(projects->size());
            for (const MapsV3Project& project : *projects) {
                if (const auto location = project.location()) {
                    m_projectPoints.push_back({project.id, location->lat, location->lng});
                }
            }
        }
    }
    // The same test as in run(), so that calls ending there without a worker are not counted.
    if (allFinite({zoom, west, south, east, north})) {
        ++m_workersStarted;
    }
    // Nothing of the engine is touched after the worker: the engine may be gone by then.
    return run(m_projectPoints, zoom, west, south, east, north);
}

// Converts its points on each call and leaves the cached project rows alone.
QCoro::Task<std::vector<MapsV3Cluster>> MapsV3ClusterEngine::clusterPoints(std::vector<MapsV3ClusterPoint> points,
                                                                           double west, double south, double east,
                                                                           double north, double zoom) {
    std::vector<MapsV3ClusterRow> rows;
    rows.reserve(points.size());
    for (const MapsV3ClusterPoint& point : points) {
        rows.push_back({point.id, point.point.lat, point.point.lng});
    }
    if (allFinite({zoom, west, south, east, north})) {
        ++m_workersStarted;
    }
    return run(std::move(rows), zoom, west, south, east, north);
}

// ---- Scheduler -------------------------------------------------------------------------------------

MapsV3ClusterScheduler::MapsV3ClusterScheduler(Inputs inputs) : m_inputs(std::move(inputs)) {}

// A pass waiting for its worker holds its own copy of the flag and reads it on resuming, before it
// touches a member.
MapsV3ClusterScheduler::~MapsV3ClusterScheduler() {
    *m_alive = false;
    m_timer.cancel();
}

// The generation rises even when no timer is started, so a pass already running won't apply its
// result.
void MapsV3ClusterScheduler::scheduleClusters() {
    ++m_generation;
    if (!m_inputs.mapReady() || !m_inputs.showsMap()) {
        return;
    }
    m_timer.cancel();
    m_timer = appClock().singleShot(kDebounce, [this] { refreshClusters(); });
}

void MapsV3ClusterScheduler::invalidate() {
    ++m_generation;
    m_timer.cancel();
}

MapsV3ProjectList MapsV3ClusterScheduler::withinRadius(const MapsV3ProjectList& projects) const {
    const std::optional<int> radius = m_inputs.radiusKm ? m_inputs.radiusKm() : std::nullopt;
    if (!radius || !m_inputs.mapReady()) {
        return projects;
    }
    const std::optional<Camera> camera = m_inputs.camera();
    if (!camera) {
        return projects;
    }
    return maps_v3_cluster_engine::withinRadius(projects, camera->centre, *radius);
}

// The generation noted at the start is compared after each wait, so a result is dropped if a
// schedule or invalidate() came in between.
QCoro::Task<void> MapsV3ClusterScheduler::refreshClusters() {
    // A timer firing during a pass ends here; the running pass makes up for it at its end.
    if (!m_inputs.mapReady() || m_clustering || !m_inputs.showsMap()) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    m_clustering = true;
    ++m_passesStarted;
    try {
        const std::optional<Camera> camera = m_inputs.camera();
        if (camera) {
            const LatLngBounds bounds = camera->bounds;
            const MapsV3ProjectList projects = withinRadius(m_inputs.visibleProjects());
            std::vector<MapsV3Cluster> result =
                co_await m_engine.clusters(projects, bounds.west, bounds.south, bounds.east, bounds.north, camera->zoom);
            // The scheduler may have been destroyed during the wait. Until this test passes, just
            // the coroutine's own locals may be used.
            if (!*alive) {
                co_return;
            }
            if (m_generation == generation) {
                // Indexed once a list: a pass over the list already clustered (a camera move) keeps it.
                if (projects != m_clusteredProjects) {
                    // The index holds raw pointers into the list's records. It is rebuilt before
                    // m_clusteredProjects lets go of the old list, so it doesn't point into a
                    // released one. For a repeated id the last record counts.
                    m_projectsById.clear();
                    m_projectsById.reserve(projects->size());
                    for (const MapsV3Project& project : *projects) {
                        m_projectsById.insert_or_assign(project.id, &project);
                    }
                    ++m_projectIndexBuilds;
                }
                m_clusters = std::move(result);
                m_clusteredProjects = projects;
                if (m_inputs.clustersChanged) {
                    m_inputs.clustersChanged(m_inputs.radiusKm && m_inputs.radiusKm().has_value());
                }
            }
            // The generation is tested again because clustersChanged may itself have scheduled a
            // new pass.
            if (m_inputs.transitVisible && m_inputs.transitVisible() && m_generation == generation) {
                const std::vector<LatLng> stations = m_inputs.transitPoints();
                std::vector<MapsV3ClusterPoint> points;
                points.reserve(stations.size());
                for (std::size_t i = 0; i < stations.size(); ++i) {
                    // A station's id is its position in the transitPoints() result, so a transit
                    // cluster's ids are indices into that list.
                    points.push_back({QString::number(i), stations[i]});
                }
                std::vector<MapsV3Cluster> transit = co_await m_transitEngine.clusterPoints(
                    std::move(points), bounds.west, bounds.south, bounds.east, bounds.north, camera->zoom);
                if (!*alive) {
                    co_return;
                }
                if (m_generation == generation) {
                    m_transitClusters = std::move(transit);
                    if (m_inputs.transitClustersChanged) {
                        m_inputs.transitClustersChanged();
                    }
                }
            }
        }
    } catch (...) {
        // The previous clusters stay on the map.
    }
    // Needed again here, since an exception may also arrive after the scheduler has gone.
    if (!*alive) {
        co_return;
    }
    // Reached after a failure as well; if the flag stayed set, later passes would all return at
    // once.
    m_clustering = false;
    // Say a pass began at generation 5 and a schedule made it 6. If the timer has already fired,
    // its call was turned away, so the pass is repeated here; if it is still pending, it will
    // start the pass itself.
    if (m_inputs.mapReady() && m_generation != generation && !m_timer.isPending()) {
        refreshClusters();
    }
}

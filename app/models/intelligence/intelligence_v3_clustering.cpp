// The intelligence map's grid clustering and overlap merge.
#include "models/intelligence/intelligence_v3_clustering.h"

#include "utils/checked_integer.h"
#include "utils/worker_task.h"

#include <QHash>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

// Turns map points into markers in stages. clusterIntelligenceV3() drops points outside the
// viewport, sorts the rest into grid cells, halves the grid's resolution until the marker limit
// holds, and can then join cells that lie too close. Cells carry only sums and the ends of a chain
// of point indexes; the one PointChain of the run holds the links, so all stages must work on the
// same chain. The keys are read from the input at the very end, which therefore must not change
// during the run.
constexpr double kMaxLat = 85.0511;
// In pixels at the input's zoom. It is also the side of the buckets in mergeOverlappingPins(), and
// the search there is complete only while the two are equal.
constexpr double kMergeDistance = 46.0;
// Marks "no point"; no index into the input can reach this value.
constexpr std::size_t kNoPoint = std::numeric_limits<std::size_t>::max();

// What a marker says of its points' signals: none yet, exactly one (the first point's text), or several.
// Enough for the output, and merging two of them needs no set.
struct SignalSummary {
    enum class Kind : std::uint8_t { none, one, many };
    Kind kind = Kind::none;
    QString value;

    // `many` is final, and `value` has meaning only for `one`. An empty text counts as a signal of
    // its own, so "" and "up" together give `many`.
    void add(const QString& signal) {
        if (kind == Kind::none) {
            kind = Kind::one;
            value = signal;
        } else if (kind == Kind::one && value != signal) {
            kind = Kind::many;
        }
    }
    // `many` has to be passed on by kind, since its text stands for only one of its signals. A
    // summary of `none` changes nothing.
    void unite(const SignalSummary& other) {
        if (other.kind == Kind::many) {
            kind = Kind::many;
        } else if (other.kind == Kind::one) {
            add(other.value);
        }
    }
};

// A grid cell or a marker. Its points' keys stay in the input: the cell holds the first and last index of
// a chain through `PointChain::next`, in order of arrival, so merging two cells joins two chains instead of
// copying their keys.
struct Cell {
    // `head` and `tail` mean something only when `count` is above 0.
    std::size_t head = kNoPoint;
    std::size_t tail = kNoPoint;
    std::size_t count = 0;
    SignalSummary signals;
    double latSum = 0;
    // Longitudes are averaged as directions. For 179 and -179 the sines cancel and the cosines add
    // to about -2, which gives 180, where a plain mean would give 0.
    double sinSum = 0;
    double cosSum = 0;
    // Starts true, so that the first point or cell alone decides when the flags are anded.
    bool areaOnly = true;
};

struct PointChain {
    // One entry per input point. A point belongs to one chain at most, and a walk is bounded by
    // the cell's count, not by an end mark.
    std::vector<std::size_t> next;

    // Links the point only; the caller adds its coordinates, signal and flag.
    void append(Cell& cell, std::size_t point) {
        if (cell.count == 0) {
            cell.head = point;
        } else {
            next[cell.tail] = point;
        }
        cell.tail = point;
        ++cell.count;
    }
    // Merging B into A appends B's keys to A's, adds the sums, unites the signals and ands the flags.
    void merge(Cell& into, const Cell& other) {
        // An empty cell has no valid head or tail to link, so the chain is left alone. After a
        // merge `other` must not be used again, because its points now belong to `into`.
        if (other.count > 0) {
            if (into.count == 0) {
                into.head = other.head;
            } else {
                next[into.tail] = other.head;
            }
            into.tail = other.tail;
            into.count += other.count;
        }
        into.latSum += other.latSum;
        into.sinSum += other.sinSum;
        into.cosSum += other.cosSum;
        into.signals.unite(other.signals);
        into.areaOnly = into.areaOnly && other.areaOnly;
    }
};

// fmod is exact, so a value already within one divisor of zero is its own remainder.
double positiveMod(double value, double divisor) {
    const double r = std::abs(value) < divisor ? value : std::fmod(value, divisor);
    return r < 0 ? r + divisor : r;
}

// Web-Mercator row in pixels, growing southward: the equator lies at world / 2 and the latitude
// limit at about 0. Without the clamp, a pole would make 1 - s or 1 + s zero and the logarithm
// infinite.
double rowOf(double lat, double world) {
    const double s = std::sin(std::clamp(lat, -kMaxLat, kMaxLat) * std::numbers::pi / 180.0);
    return (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * world;
}

// The sums need no division by the count, since atan2 depends only on their ratio and signs.
double meanLng(const Cell& cell) {
    return std::atan2(cell.sinSum, cell.cosSum) * 180.0 / std::numbers::pi;
}

// An insertion-ordered map of cells by grid key: an open-addressed table of cell numbers, kept at most
// half full, probed linearly.
struct CellGrid {
    // `cells`, `keys` and `packed` run in parallel: the same index means the same cell in each.
    std::vector<Cell> cells;
    std::vector<std::pair<qint64, qint64>> keys;
    std::vector<quint64> packed;     // each cell's key as the table compares it
    std::vector<std::size_t> slots;  // cell number + 1, or 0 for an empty slot
    std::size_t mask = 0;

    // Finds the cell or adds an empty one. The reference holds only until the next call, which may
    // move the cells. Growing comes first, so an empty slot always ends the probe: 64 slots take
    // 32 cells, and the 33rd doubles the table. Both numbers fit 32 bits, since at zoom 22 the
    // world is 2^30 pixels wide and columns cover two worlds at most.
    Cell& at(qint64 column, qint64 row) {
        const quint64 key = (static_cast<quint64>(static_cast<quint32>(column)) << 32) | static_cast<quint32>(row);
        if (2 * (cells.size() + 1) > slots.size()) {
            grow();
        }
        for (std::size_t slot = spread(key) & mask;; slot = (slot + 1) & mask) {
            const std::size_t held = slots[slot];
            if (held == 0) {
                slots[slot] = cells.size() + 1;
                packed.push_back(key);
                keys.emplace_back(column, row);
                return cells.emplace_back();
            }
            if (packed[held - 1] == key) {
                return cells[held - 1];
            }
        }
    }

private:
    // The mask keeps only low bits, while the column sits in the key's high half; the shifts and
    // the multiplication bring it down so that columns spread as well.
    static std::size_t spread(quint64 key) {
        key ^= key >> 29;
        key *= 0xbf58476d1ce4e5b9ULL;
        return static_cast<std::size_t>(key ^ (key >> 32));
    }
    // The size stays a power of two, as the mask requires. Slots are refilled from `packed`
    // without comparing keys, which are distinct already; the cells keep their numbers.
    void grow() {
        slots.assign(std::max<std::size_t>(64, slots.size() * 2), 0);
        mask = slots.size() - 1;
        for (std::size_t i = 0; i < packed.size(); ++i) {
            std::size_t slot = spread(packed[i]) & mask;
            while (slots[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            slots[slot] = i + 1;
        }
    }
};

// Shortens the path as it climbs: in 3 -> 2 -> 1 -> 0, looking up 3 makes it point to 1.
std::size_t findRoot(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

// Joining moves a marker's centre, which can bring it near another, so passes repeat until one
// joins nothing. Each joining pass leaves fewer cells, so the loop ends. Every cell needs at least
// one point, as the means divide by the count.
std::vector<Cell> mergeOverlappingPins(std::vector<Cell> cells, PointChain& chain, double west, double world) {
    while (cells.size() >= 2) {
        const std::size_t n = cells.size();
        std::vector<double> xs(n);
        std::vector<double> ys(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double count = static_cast<double>(cells[i].count);
            const double lat = std::clamp(cells[i].latSum / count, -kMaxLat, kMaxLat);
            // Measured from the west edge, so neighbours across the antimeridian stay close: with
            // west at 170, longitudes 179 and -179 lie at 9 and 11 degrees.
            xs[i] = positiveMod(meanLng(cells[i]) - west, 360.0) / 360.0 * world;
            // A cell of one point is measured 28 px higher than its location. Once joined it has
            // more points and loses that shift in the next pass.
            ys[i] = rowOf(lat, world) - (cells[i].count == 1 ? 28.0 : 0.0);
        }
        std::vector<std::size_t> parent(n);
        for (std::size_t i = 0; i < n; ++i) {
            parent[i] = i;
        }
        QHash<quint64, std::vector<std::size_t>> buckets;
        // Indexes can be -1 at the edges; the cast wraps them to a distinct 32-bit pattern, so
        // they do not collide with bucket 0.
        const auto bucketKey = [](qint64 bx, qint64 by) {
            return (static_cast<quint64>(static_cast<quint32>(bx)) << 32) | static_cast<quint32>(by);
        };
        bool merged = false;
        for (std::size_t i = 0; i < n; ++i) {
            const auto bx = static_cast<qint64>(std::floor(xs[i] / kMergeDistance));
            const auto by = static_cast<qint64>(std::floor(ys[i] / kMergeDistance));
            // Two cells less than 46 px apart differ by at most one bucket on each axis (x of 45
            // and 90 fall in 0 and 1), so these nine buckets suffice.
            for (qint64 dx = -1; dx <= 1; ++dx) {
                for (qint64 dy = -1; dy <= 1; ++dy) {
                    const auto found = buckets.constFind(bucketKey(bx + dx, by + dy));
                    if (found == buckets.cend()) {
                        continue;
                    }
                    for (const std::size_t m : *found) {
                        const double ddx = xs[i] - xs[m];
                        const double ddy = ys[i] - ys[m];
                        // Exactly 46 px apart counts as separate. Links carry over: with A-B and
                        // B-C each 40 px apart in a line, all three join though A and C are 80
                        // apart.
                        if (ddx * ddx + ddy * ddy < kMergeDistance * kMergeDistance) {
                            const std::size_t ri = findRoot(parent, i);
                            const std::size_t rm = findRoot(parent, m);
                            if (ri != rm) {
                                parent[ri] = rm;
                                merged = true;
                            }
                        }
                    }
                }
            }
            // Filed only after its own search, so a cell never meets itself and each pair is
            // looked at once.
            buckets[bucketKey(bx, by)].push_back(i);
        }
        if (!merged) {
            return cells;
        }
        std::vector<Cell> next;
        // `n` stands for "no new cell yet". New cells are numbered by their first member, which
        // keeps the markers in a stable order.
        std::vector<std::size_t> cellOfRoot(n, n);
        std::vector<std::size_t> roots(n);
        for (std::size_t i = 0; i < n; ++i) {
            roots[i] = findRoot(parent, i);
            if (cellOfRoot[roots[i]] == n) {
                cellOfRoot[roots[i]] = next.size();
                next.emplace_back();
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            chain.merge(next[cellOfRoot[roots[i]]], cells[i]);
        }
        cells = std::move(next);
    }
    return cells;
}

double numberAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || !value->is_number()) {
        throw std::invalid_argument("cluster input needs a number under " + std::string(key));
    }
    return value->to_number<double>();
}

QString textAt(const boost::json::value* value) {
    return value != nullptr && value->is_string()
               ? QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()))
               : QString();
}

}  // namespace

// The overlap merge is not read from the JSON and keeps its default. A marker limit that is
// missing or not a number stays unset, and `points` that is no array gives no points.
V3ClusterInput V3ClusterInput::fromJson(const boost::json::object& input) {
    V3ClusterInput out;
    out.zoom = numberAt(input, "zoom");
    out.west = numberAt(input, "west");
    out.east = numberAt(input, "east");
    out.south = numberAt(input, "south");
    out.north = numberAt(input, "north");
    if (const boost::json::value* max = input.if_contains("maxMarkers"); max != nullptr && max->is_number()) {
        out.maxMarkers = checked_integer::clamped<int>(max->to_number<double>());
    }
    const boost::json::value* points = input.if_contains("points");
    if (points != nullptr && points->is_array()) {
        for (const boost::json::value& element : points->get_array()) {
            const boost::json::object& point = element.as_object();
            const boost::json::value* key = point.if_contains("key");
            if (key == nullptr || !key->is_string()) {
                throw std::invalid_argument("cluster point needs a key");
            }
            out.points.push_back({numberAt(point, "lat"), numberAt(point, "lng"), textAt(key),
                                  textAt(point.if_contains("signal")), textAt(point.if_contains("locationKind"))});
        }
    }
    return out;
}

std::vector<V3ClusterMarker> clusterIntelligenceV3(const V3ClusterInput& input) {
    for (const double value : {input.zoom, input.west, input.east, input.south, input.north}) {
        if (!std::isfinite(value)) {
            return {};
        }
    }
    const double zoom = std::clamp(input.zoom, 0.0, 22.0);
    // The limit is at least 1, because coarsening cannot go below one cell and would not end with
    // a limit of 0.
    const int maxMarkers = std::max(input.maxMarkers.value_or(350), 1);
    // Taken before the span is folded: a full turn of 360 must not shrink to 0. Across the
    // antimeridian, west 170 and east -170 give -340, folded to 20.
    const bool wrapAll = std::abs(input.east - input.west) >= 360;
    double span = input.east - input.west;
    if (span < 0) {
        span = positiveMod(span, 360.0);
    }
    const double world = 256.0 * std::pow(2.0, zoom);
    const double cellSize = zoom >= 16 ? 34.0 : 60.0;
    // Folds the west edge into -180 to 180 (190 becomes -170), which keeps grid columns from going
    // negative.
    const double westEdge = positiveMod(input.west + 180, 360.0) - 180;
    CellGrid grid;
    PointChain chain;
    chain.next.assign(input.points.size(), kNoPoint);
    const QLatin1String areaKind("area");
    for (std::size_t i = 0; i < input.points.size(); ++i) {
        const V3ClusterPoint& point = input.points[i];
        if (!std::isfinite(point.lat) || !std::isfinite(point.lng) || std::abs(point.lat) > 90 || std::abs(point.lng) > 180 ||
            point.lat < input.south || point.lat > input.north) {
            continue;
        }
        const double offset = positiveMod(point.lng - input.west, 360.0);
        // With west 170 and a span of 20, longitude -175 has offset 15 and stays, while 160 has
        // offset 350 and goes. A point on the east edge itself stays.
        if (!wrapAll && offset > span) {
            continue;
        }
        const double y = std::clamp(rowOf(point.lat, world), 0.0, world);
        // Past the antimeridian x runs on beyond one world's width instead of jumping back to 0,
        // so neighbours on both sides get neighbouring columns.
        const double x = ((westEdge + offset) + 180) / 360 * world;
        Cell& cell = grid.at(static_cast<qint64>(std::floor(x / cellSize)), static_cast<qint64>(std::floor(y / cellSize)));
        chain.append(cell, i);
        cell.latSum += point.lat;
        cell.sinSum += std::sin(point.lng * std::numbers::pi / 180);
        cell.cosSum += std::cos(point.lng * std::numbers::pi / 180);
        cell.signals.add(point.signal);
        cell.areaOnly = cell.areaOnly && point.locationKind == areaKind;
    }
    // Each round doubles the cell side, so columns 6 and 7 both become 3. In the end everything
    // falls into column 0, row 0, so the limit is always reached.
    while (grid.cells.size() > static_cast<std::size_t>(maxMarkers)) {
        CellGrid parent;
        for (std::size_t i = 0; i < grid.cells.size(); ++i) {
            const auto [column, row] = grid.keys[i];
            // Integer division toward zero, as the grid's keys divide.
            Cell& target = parent.at(column / 2, row / 2);
            // A new target takes over the cell with its chain ends, so no link changes; only later
            // cells are joined to it.
            if (target.count == 0) {
                target = grid.cells[i];
            } else {
                chain.merge(target, grid.cells[i]);
            }
        }
        grid = std::move(parent);
    }
    std::vector<Cell> cells = input.mergeOverlaps ? mergeOverlappingPins(std::move(grid.cells), chain, input.west, world)
                                                  : std::move(grid.cells);
    // Sized once, since `placeOf` will point into the markers' key lists; neither may be resized
    // or copied before the keys are written.
    std::vector<V3ClusterMarker> markers(cells.size());
    // Each point's place in its marker's keys comes from the chains; the keys are then copied in the
    // input's own order, which reads the points and their texts front to back instead of hopping.
    std::vector<QString*> placeOf(input.points.size(), nullptr);
    for (std::size_t m = 0; m < cells.size(); ++m) {
        const Cell& cell = cells[m];
        V3ClusterMarker& marker = markers[m];
        marker.lat = cell.latSum / static_cast<double>(cell.count);
        marker.lng = meanLng(cell);
        marker.keys.resize(static_cast<qsizetype>(cell.count));
        QString* place = marker.keys.data();
        std::size_t at = cell.head;
        for (std::size_t k = 0; k < cell.count; ++k) {
            placeOf[at] = place + k;
            at = chain.next[at];
        }
        marker.mixed = cell.signals.kind == SignalSummary::Kind::many;
        marker.signal = cell.signals.kind == SignalSummary::Kind::one ? cell.signals.value : QStringLiteral("stable");
        marker.areaOnly = cell.areaOnly;
    }
    for (std::size_t i = 0; i < input.points.size(); ++i) {
        // Points left out above have no place and are skipped.
        if (placeOf[i] != nullptr) {
            *placeOf[i] = input.points[i].key;
        }
    }
    return markers;
}

QCoro::Task<std::vector<V3ClusterMarker>> IntelligenceV3ClusterEngine::clusters(V3ClusterInput input) const {
    if (input.points.size() <= kWorkerThreshold) {
        co_return clusterIntelligenceV3(input);
    }
    // The closure owns the input, so the worker does not depend on the caller keeping it alive.
    auto cluster = [input = std::move(input)] { return clusterIntelligenceV3(input); };
    co_return co_await worker_task::run(std::move(cluster));
}

// The intelligence map's clustering: the viewport filter, the grid and its coarsening, the circular mean
// across the 180° meridian, and the 46 px overlap merge.
#include "models/intelligence/intelligence_v3_clustering.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace {

// Sends points through clusterIntelligenceV3 and checks the markers, first on small hand-made
// views and then against plainClusters, a slow but direct statement of the same rules. That
// version filters the points, sorts them into grid cells, coarsens the grid until the marker limit
// holds and then merges cells whose pins lie too close on screen, repeating until nothing touches.
// Cells carry sums rather than means, so merging two of them is plain addition. The last test
// compares both results index by index, which makes the order of the markers part of what is
// checked.
V3ClusterInput viewport(double zoom, double west, double east, double south = -80, double north = 80) {
    V3ClusterInput input;
    input.zoom = zoom;
    input.west = west;
    input.east = east;
    input.south = south;
    input.north = north;
    return input;
}

// The location kind is fixed to "api", so a marker made from these points is never areaOnly.
void addPoint(V3ClusterInput& input, double lat, double lng, const char* key, const char* signal = "unavailable") {
    input.points.push_back({lat, lng, QString::fromLatin1(key), QString::fromLatin1(signal), QStringLiteral("api")});
}

TEST(IntelligenceV3Clustering, TheViewportDecidesWhichPointsCount) {
    auto input = viewport(10.5, 55.0, 55.5, 25.0, 25.4);
    addPoint(input, 25.2, 55.27, "in");
    addPoint(input, 25.5, 55.27, "north of the view");
    addPoint(input, 25.2, 55.9, "east of the view");
    const auto markers = clusterIntelligenceV3(input);
    ASSERT_EQ(markers.size(), 1U);
    EXPECT_EQ(markers[0].keys, QStringList{"in"});
    EXPECT_EQ(markers[0].signal, "unavailable");
    EXPECT_FALSE(markers[0].mixed);
    EXPECT_FALSE(markers[0].areaOnly);

    // Taken modulo 360 this width would be 0 and would drop every point away from the western
    // edge, so a full turn has to be handled apart.
    auto whole = viewport(1, -180, 180);
    addPoint(whole, 10, 179.5, "far east");
    EXPECT_EQ(clusterIntelligenceV3(whole).size(), 1U) << "a view of 360 degrees keeps every longitude";
    // A zoom that is not a number gives no markers and no exception, whereas fromJson below throws
    // when north is missing or a latitude is text.
    auto broken = viewport(NAN, 0, 1);
    addPoint(broken, 0.5, 0.5, "x");
    EXPECT_TRUE(clusterIntelligenceV3(broken).empty());
    EXPECT_THROW((void)V3ClusterInput::fromJson(json_read::parse(R"({"zoom":1,"west":0,"east":1,"south":0})").as_object()),
                 std::invalid_argument);
    EXPECT_THROW((void)V3ClusterInput::fromJson(
                     json_read::parse(R"({"zoom":1,"west":0,"east":1,"south":0,"north":1,"points":[{"lat":"1","lng":1,"key":"k"}]})")
                         .as_object()),
                 std::invalid_argument);
}

TEST(IntelligenceV3Clustering, AMarkerAcrossTheDateLineStaysNearIt) {
    // East minus west is -340 here, which modulo 360 is a view 20 degrees wide.
    auto input = viewport(2, 170, -170);  // crosses the 180° meridian
    addPoint(input, 0, 179.9, "west side", "yield");
    addPoint(input, 0, -179.9, "east side", "growth");
    const auto markers = clusterIntelligenceV3(input);
    ASSERT_EQ(markers.size(), 1U);
    // A plain mean of the two longitudes would be 0, half a world away. The absolute value accepts
    // either sign of the meridian.
    EXPECT_NEAR(std::abs(markers[0].lng), 180.0, 0.01);
    EXPECT_TRUE(markers[0].mixed);
    // Points that disagree give a mixed marker, and its signal is then "stable" although neither
    // point said so.
    EXPECT_EQ(markers[0].signal, "stable");
}

TEST(IntelligenceV3Clustering, CoarseningAndOverlapLeaveNoTwoMarkersWithin46Pixels) {
    auto spread = viewport(15, 55.0, 55.6, 24.9, 25.4);
    // Gives 50 rows by 40 columns, all inside the view. At zoom 15 neighbours are about 280 px
    // apart across and 150 px down, so each point starts in a cell of its own, and 2000 cells must
    // be coarsened to meet the default limit of 350.
    for (int i = 0; i < 2000; ++i) {
        addPoint(spread, 25.0 + (i % 50) * 0.006, 55.05 + (i / 50) * 0.012, QByteArray::number(i).constData());
    }
    const auto markers = clusterIntelligenceV3(spread);
    ASSERT_LE(markers.size(), 350U);
    std::size_t keys = 0;
    const double world = 256 * std::pow(2.0, 15);
    // Works out where a marker is drawn, in pixels east of the view's western edge and down from
    // the top of the map. A marker with a single point sits 28 px higher, and the 46 px distance
    // is measured between these drawn positions. The latitude is clamped to the Web Mercator
    // limit, as the logarithm grows without bound towards the poles.
    const auto screen = [world](const V3ClusterMarker& m) {
        const double s = std::sin(std::clamp(m.lat, -85.0511, 85.0511) * M_PI / 180);
        return std::pair{std::fmod(m.lng - 55.0 + 360, 360) / 360 * world,
                         (0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * world - (m.keys.size() == 1 ? 28 : 0)};
    };
    for (std::size_t i = 0; i < markers.size(); ++i) {
        keys += static_cast<std::size_t>(markers[i].keys.size());
        for (std::size_t j = i + 1; j < markers.size(); ++j) {
            const auto [xi, yi] = screen(markers[i]);
            const auto [xj, yj] = screen(markers[j]);
            // The small tolerance covers rounding, since the positions are worked out again from
            // the marker's mean coordinates.
            EXPECT_GE(std::hypot(xi - xj, yi - yj), 46.0 - 1e-6) << i << " " << j;
        }
    }
    EXPECT_EQ(keys, 2000U) << "every point is in exactly one marker";

    auto one = viewport(10, 55.0, 55.6, 24.9, 25.4);
    addPoint(one, 25.1, 55.1, "a");
    addPoint(one, 25.3, 55.5, "b");
    // The two points are about 290 px apart at zoom 10, too far to merge by overlap, so only the
    // marker limit can join them.
    one.maxMarkers = 0;
    EXPECT_EQ(clusterIntelligenceV3(one).size(), 1U) << "0 markers acts as 1";
}

TEST(IntelligenceV3Clustering, CloseSinglePinsMergeInAChain) {
    // At zoom 18 one pixel is about 0.0000054 degrees of longitude: pins 40 px apart in a row.
    auto input = viewport(18, 55.0, 55.01, 25.0, 25.01);
    // Converts 40 px at zoom 18 to degrees of longitude. That is wider than the 34 px cells of
    // this zoom, so the grid keeps the pins apart and only the overlap merge can join them.
    const double step = 40.0 / (256 * std::pow(2.0, 18)) * 360;
    for (int i = 0; i < 4; ++i) {
        addPoint(input, 25.005, 55.001 + i * step, QByteArray::number(i).constData());
    }
    const auto markers = clusterIntelligenceV3(input);
    // The first and last pins are 120 px apart, but each lies within 46 px of the next, so the
    // whole row becomes one marker.
    ASSERT_EQ(markers.size(), 1U);
    EXPECT_EQ(markers[0].keys.size(), 4);
}

// The grouping written out plainly from its rules (cells as key lists and signal sets, the overlap merge as
// connected components), the yardstick of the engine's own bookkeeping.
struct PlainCell {
    // Also serves as the point count: its size divides latSum, and a size of 1 marks a single pin.
    QStringList keys;
    QSet<QString> signals;
    double latSum = 0;
    // Longitude is summed as a sine and a cosine, so that points on both sides of the 180 degree
    // meridian average to a place near it.
    double sinSum = 0;
    double cosSum = 0;
    // Starts true so that a new cell changes nothing when others are merged into it; the first
    // point of another kind turns it false for good.
    bool areaOnly = true;
    void merge(const PlainCell& other) {
        keys += other.keys;
        latSum += other.latSum;
        sinSum += other.sinSum;
        cosSum += other.cosSum;
        signals.unite(other.signals);
        areaOnly = areaOnly && other.areaOnly;
    }
};

// std::fmod keeps the sign of the value, so -340 modulo 360 would stay -340; adding the divisor
// gives 20, and the result lies between 0 and the divisor.
double plainMod(double value, double divisor) {
    const double r = std::fmod(value, divisor);
    return r < 0 ? r + divisor : r;
}

// Web Mercator row in pixels, counted from the north: the equator gives half of world. The clamp
// keeps the logarithm finite at the poles.
double plainRow(double lat, double world) {
    const double s = std::sin(std::clamp(lat, -85.0511, 85.0511) * std::numbers::pi / 180);
    return (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * world;
}

// The sums need no division by the count, because scaling both by the same number leaves the angle
// as it is.
double plainLng(const PlainCell& cell) {
    return std::atan2(cell.sinSum, cell.cosSum) * 180 / std::numbers::pi;
}

// Cells in order of their first point, keyed by grid position.
using PlainGrid = std::vector<std::pair<std::pair<qint64, qint64>, PlainCell>>;

// Searches from the front so that cells stay in order of their first point, which a sorted map
// would lose. The reference is valid only until the next cell is added, so callers finish with it
// before they call again.
PlainCell& plainAt(PlainGrid& grid, std::pair<qint64, qint64> key) {
    const auto found = std::find_if(grid.begin(), grid.end(), [&](const auto& entry) { return entry.first == key; });
    return found != grid.end() ? found->second : grid.emplace_back(key, PlainCell{}).second;
}

std::vector<PlainCell> plainClusters(const V3ClusterInput& input) {
    const double zoom = std::clamp(input.zoom, 0.0, 22.0);
    // No limit means 350, and anything below 1 acts as 1. The coarsening loop relies on this,
    // since it can never get below one cell.
    const int maxMarkers = std::max(input.maxMarkers.value_or(350), 1);
    const bool wrapAll = std::abs(input.east - input.west) >= 360;
    const double span = input.east - input.west < 0 ? plainMod(input.east - input.west, 360) : input.east - input.west;
    const double world = 256 * std::pow(2.0, zoom);
    // Cells are smaller from zoom 16 on, so points that are close together separate sooner.
    const double size = zoom >= 16 ? 34 : 60;
    PlainGrid grid;
    for (const V3ClusterPoint& p : input.points) {
        if (!std::isfinite(p.lat) || !std::isfinite(p.lng) || std::abs(p.lat) > 90 || std::abs(p.lng) > 180 ||
            p.lat < input.south || p.lat > input.north) {
            continue;
        }
        // Degrees east of the western edge. With west at 170, a point at -179.9 gives 10.1, which
        // is within a span of 20.
        const double offset = plainMod(p.lng - input.west, 360);
        if (!wrapAll && offset > span) {
            continue;
        }
        const double y = std::clamp(plainRow(p.lat, world), 0.0, world);
        // Adding the offset to the western edge lets the columns run on past the right end of the
        // map. With west at 170 and an offset of 10.1 the sum is 360.1, just beyond the cells of
        // 179.9, instead of starting again at 0.
        const double x = (plainMod(input.west + 180, 360) - 180 + offset + 180) / 360 * world;
        PlainCell& cell = plainAt(grid, {static_cast<qint64>(std::floor(x / size)), static_cast<qint64>(std::floor(y / size))});
        cell.keys.append(p.key);
        cell.latSum += p.lat;
        cell.sinSum += std::sin(p.lng * std::numbers::pi / 180);
        cell.cosSum += std::cos(p.lng * std::numbers::pi / 180);
        cell.signals.insert(p.signal);
        cell.areaOnly = cell.areaOnly && p.locationKind == QLatin1String("area");
    }
    while (grid.size() > static_cast<std::size_t>(maxMarkers)) {
        PlainGrid parent;
        for (const auto& [key, cell] : grid) {
            // Halving both indexes joins up to four neighbours: (5, 3) goes to (2, 1). No index is
            // negative, so integer division rounds down throughout, and repeated halving ends at
            // (0, 0).
            PlainCell& target = plainAt(parent, {key.first / 2, key.second / 2});
            // A filled cell has at least one key, so an empty list means plainAt has just created
            // this parent.
            if (target.keys.isEmpty()) {
                target = cell;
            } else {
                target.merge(cell);
            }
        }
        grid = std::move(parent);
    }
    std::vector<PlainCell> cells;
    for (auto& entry : grid) {
        cells.push_back(std::move(entry.second));
    }
    // Runs again after each merge, because a merged cell has a new centre and loses the 28 px lift
    // of a single pin, which can bring it within reach of another.
    while (input.mergeOverlaps && cells.size() >= 2) {
        const std::size_t n = cells.size();
        std::vector<std::pair<double, double>> at(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double lat = std::clamp(cells[i].latSum / static_cast<double>(cells[i].keys.size()), -85.0511, 85.0511);
            at[i] = {plainMod(plainLng(cells[i]) - input.west, 360) / 360 * world,
                     plainRow(lat, world) - (cells[i].keys.size() == 1 ? 28 : 0)};
        }
        // Each cell joins the component of the first earlier cell it touches, components joining as they meet.
        std::vector<std::size_t> group(n);
        for (std::size_t i = 0; i < n; ++i) {
            group[i] = i;
            for (std::size_t m = 0; m < i; ++m) {
                const double dx = at[i].first - at[m].first;
                const double dy = at[i].second - at[m].second;
                // Compares squares to spare the root. The test is strict, so pins exactly 46 px
                // apart stay separate.
                if (dx * dx + dy * dy < 46.0 * 46.0 && group[m] != group[i]) {
                    std::replace(group.begin(), group.end(), std::max(group[m], group[i]), std::min(group[m], group[i]));
                }
            }
        }
        // The lambda counts along in i and asks whether each cell still carries its own index as
        // its group. If so, nothing touched in this round and the cells are final.
        if (std::all_of(group.begin(), group.end(), [&, i = std::size_t{0}](std::size_t g) mutable { return g == i++; })) {
            break;
        }
        std::vector<PlainCell> next;
        std::map<std::size_t, std::size_t> cellOfGroup;
        for (std::size_t i = 0; i < n; ++i) {
            // The emplace succeeds only for the first cell of a group and stores the index its
            // merged cell is about to get, so the new cells keep the order of their first members.
            if (cellOfGroup.emplace(group[i], next.size()).second) {
                next.emplace_back();
            }
            next[cellOfGroup[group[i]]].merge(cells[i]);
        }
        cells = std::move(next);
    }
    return cells;
}

// Points come from plain functions of their index, not from random numbers, so a failing case
// gives the same points on every run.
struct GroupingCase {
    const char* name;
    double zoom;
    double west;
    double east;
    double south;
    double north;
    std::optional<int> maxMarkers;
    bool mergeOverlaps;
    int points;
    // Where point i lies and what it says.
    double (*lat)(int);
    double (*lng)(int);
    const char* (*signal)(int);
    const char* (*kind)(int);
};

// The square root spreads the points evenly over a disc and stays below 1 for the 3000 points the
// cases use. The remainders of 7 here and 5 in spiralLng shift copies of that disc, giving dense
// patches that lie inside the views.
double spiralLat(int i) {
    return 25.1 + 0.03 * std::sqrt(i / 3000.0) * std::sin(i * 2.399963) + (i % 7) * 0.02;
}
double spiralLng(int i) {
    return 55.2 + 0.033 * std::sqrt(i / 3000.0) * std::cos(i * 2.399963) + (i % 5) * 0.025;
}
// Runs from -89 to 88.99, so some points lie beyond the Web Mercator limit and land in the edge
// rows.
double worldLat(int i) {
    return -89.0 + (i * 7919 % 17800) / 100.0;
}
// The product fits a 32-bit int up to an index of 20505; the largest case using it has 2000
// points.
double worldLng(int i) {
    return -180.0 + (i * 104729 % 36000) / 100.0;
}
double dateLineLng(int i) {
    // Runs from 175 to 184.9, and values above 180 are turned to the western side, so 184.9
    // becomes -175.1.
    const double lng = 175.0 + (i % 100) * 0.1;
    return lng > 180 ? lng - 360 : lng;
}
// 87 and -86.5 are real latitudes beyond the map's limit and must be kept, while the NaN and 91
// must be dropped. The remaining indexes form a tight cluster.
double edgeLat(int i) {
    switch (i % 9) {
        case 0: return 87.0;
        case 1: return -86.5;
        case 2: return std::numeric_limits<double>::quiet_NaN();
        case 3: return 91.0;
        default: return 25.0 + (i % 40) * 0.0004;
    }
}
double edgeLng(int i) {
    // Every eleventh longitude is infinite, so some points have a good latitude but still have to
    // be left out.
    return i % 11 == 0 ? std::numeric_limits<double>::infinity() : 55.0 + (i % 37) * 0.0003;
}
const char* sameSignal(int) {
    return "unavailable";
}
const char* mixedSignal(int i) {
    // The empty text is a signal like any other: a cell holding it beside "yield" has two signals
    // and is mixed.
    static const char* const texts[] = {"yield", "growth", "", "stable", "yield"};
    return i % 13 == 0 ? texts[(i / 13) % 5] : "yield";
}
const char* apiKind(int) {
    return "api";
}
const char* someAreas(int i) {
    return i % 4 == 0 ? "api" : "area";
}

TEST(IntelligenceV3Clustering, MarkersMatchTheRulesWrittenOutPlainly) {
    // The limits of 40 and 5 force the grid to be coarsened, and the case without overlap merging
    // checks the grid by itself, so a mistake there cannot be hidden by the later merge.
    const GroupingCase cases[] = {
        {"dense city at 10.5, merged", 10.5, 54.9, 55.6, 24.9, 25.4, std::nullopt, true, 3000, spiralLat, spiralLng, sameSignal, apiKind},
        {"dense city at 15, coarsened to 40", 15, 55.15, 55.35, 25.05, 25.3, 40, true, 3000, spiralLat, spiralLng, mixedSignal, someAreas},
        {"across the date line at 3", 3, 170, -170, -80, 80, std::nullopt, true, 800, worldLat, dateLineLng, mixedSignal, someAreas},
        {"the whole world at 1, coarsened to 5", 1, -180, 180, -90, 90, 5, true, 2000, worldLat, worldLng, mixedSignal, apiKind},
        {"the grid alone at 12", 12, 54.9, 55.6, 24.9, 25.4, std::nullopt, false, 3000, spiralLat, spiralLng, mixedSignal, someAreas},
        {"34 px cells, poles and broken points at 17", 17, 54.99, 55.02, -90, 90, std::nullopt, true, 900, edgeLat, edgeLng, mixedSignal, someAreas},
    };
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = viewport(c.zoom, c.west, c.east, c.south, c.north);
        input.maxMarkers = c.maxMarkers;
        input.mergeOverlaps = c.mergeOverlaps;
        for (int i = 0; i < c.points; ++i) {
            input.points.push_back({c.lat(i), c.lng(i), QStringLiteral("k%1").arg(i), QString::fromLatin1(c.signal(i)),
                                    QString::fromLatin1(c.kind(i))});
        }
        const std::vector<PlainCell> expected = plainClusters(input);
        const std::vector<V3ClusterMarker> markers = clusterIntelligenceV3(input);
        // Both lists are read with one index below, so a difference in size has to end the test
        // here.
        ASSERT_EQ(markers.size(), expected.size());
        ASSERT_GT(markers.size(), 1U) << "each case leaves several markers";
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const PlainCell& cell = expected[i];
            EXPECT_EQ(markers[i].keys, cell.keys) << i;
            // EXPECT_DOUBLE_EQ allows four units in the last place, which leaves little room for
            // adding the coordinates in a very different order.
            EXPECT_DOUBLE_EQ(markers[i].lat, cell.latSum / static_cast<double>(cell.keys.size())) << i;
            EXPECT_DOUBLE_EQ(markers[i].lng, plainLng(cell)) << i;
            EXPECT_EQ(markers[i].mixed, cell.signals.size() > 1) << i;
            // One distinct signal is passed on as it is; two or more give "stable", whichever of
            // them is more frequent.
            EXPECT_EQ(markers[i].signal, cell.signals.size() == 1 ? *cell.signals.cbegin() : QStringLiteral("stable")) << i;
            EXPECT_EQ(markers[i].areaOnly, cell.areaOnly) << i;
        }
    }
}

}  // namespace

// The cluster index: sums, leaves, expansion zoom, bounds, the antimeridian, and the same counts as
// npm `supercluster` on seeded sets (when node and the package are installed).
#include "utils/geo/cluster_index.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

// The order is south, west, north, east. The latitudes made below stay within 80 degrees, so a
// query with this box can leave none of them out and totals can be compared with the input size.
const LatLngBounds kWorld{-85.0, -180.0, 85.0, 180.0};

// Points dense over Dubai, a spread over the world, exact duplicates and pairs across the antimeridian.
std::vector<LatLng> seededPoints(unsigned seed, int count) {
    // The engine's sequence is fixed by the standard, but the distribution's mapping is not, so
    // coordinates can differ between standard libraries. Assertions must therefore not depend on
    // particular positions.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<LatLng> points;
    // At the top of each pass, i equals points.size(). A pair adds two points and advances i
    // twice, so the result holds exactly count points, even when count cuts a pair in half.
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
            case 0:
            case 1: points.push_back({24.9 + unit(random) * 0.4, 54.9 + unit(random) * 0.6}); break;
            case 2: points.push_back({-80.0 + unit(random) * 160.0, -180.0 + unit(random) * 360.0}); break;
            default:
                if (i % 8 == 3) {
                    // At i = 3 this copies points[1], and at i = 11 points[5]. The index is below
                    // the current size, so the source exists.
                    points.push_back(points[static_cast<std::size_t>(i) / 2]);  // a duplicate
                } else {
                    const double lat = -60.0 + unit(random) * 120.0;
                    // The pair shares a latitude and lies at most about 0.022 degrees apart across
                    // the line, yet near opposite edges of the flat map.
                    points.push_back({lat, 179.999 - unit(random) * 0.01});
                    ++i;
                    if (i < count) {
                        points.push_back({lat, -179.999 + unit(random) * 0.01});
                    }
                }
        }
    }
    return points;
}

// Summary of one zoom level, initialised in the order items, clusters, points. The defaulted
// comparison covers all three, so one EXPECT_EQ checks a whole level.
struct LevelCount {
    int items = 0;
    int clusters = 0;
    int points = 0;
    friend bool operator==(const LevelCount&, const LevelCount&) = default;
};

// A lone point is an item with a count of 1, so points adds up to the number of input points in
// view, while items shrinks as they merge.
LevelCount countAt(const ClusterIndex& index, int zoom) {
    LevelCount c;
    for (const ClusterItem& item : index.clusters(kWorld, zoom)) {
        ++c.items;
        c.clusters += item.isCluster() ? 1 : 0;
        c.points += item.count;
    }
    return c;
}

}  // namespace

TEST(ClusterIndex, EveryZoomAccountsForEveryPointAndLeavesMatchCounts) {
    const auto points = seededPoints(7, 2000);
    const ClusterIndex index(points, {.maxZoom = 16, .radius = 60, .extent = 256});
    // Runs one level past maxZoom, where clustering has ended, to check that no point is lost or
    // counted twice there either.
    for (int zoom = 0; zoom <= 17; ++zoom) {
        const auto items = index.clusters(kWorld, zoom);
        int total = 0;
        for (const ClusterItem& item : items) {
            total += item.count;
            if (item.isCluster()) {
                ASSERT_EQ(index.leaves(item.clusterId).size(), static_cast<std::size_t>(item.count));
                const int expansion = index.expansionZoom(item.clusterId);
                // A cluster seen at this zoom must split at a deeper one, at the latest at maxZoom
                // + 1 = 17. At zoom 17 itself both expectations can hold only if no cluster is
                // returned.
                EXPECT_GT(expansion, zoom);
                EXPECT_LE(expansion, 17);
                const auto box = index.bounds(item.clusterId);
                // Must stop the test on failure, since the box is dereferenced for the leaves
                // below.
                ASSERT_TRUE(box);
                for (const int leaf : index.leaves(item.clusterId, 5)) {
                    // Leaves are indexes into the vector given to the constructor, not ids or
                    // copies of points.
                    EXPECT_TRUE(box->contains(points[leaf]));
                }
            }
        }
        EXPECT_EQ(total, static_cast<int>(points.size())) << "zoom " << zoom;
    }
    // Above the clustering zoom only the duplicates stay together.
    for (const ClusterItem& item : index.clusters(kWorld, 20)) {
        if (item.isCluster()) {
            const auto leaves = index.leaves(item.clusterId);
            EXPECT_EQ(points[leaves.front()], points[leaves.back()]);
        }
    }
}

TEST(ClusterIndex, NearPointsClusterAndFarPointsDoNot) {
    // Two points 30 px apart at zoom 10 cluster with a 40 px radius there, not at zoom 12.
    const QPointF a = web_mercator::project({25.2, 55.27}, 10);
    // The shift is made in pixels and then turned back into degrees, so the distance is 30 px at
    // zoom 10, 60 px at 11 and 120 px at 12.
    const LatLng b = web_mercator::unproject(a + QPointF(30, 0), 10);
    const ClusterIndex index({{25.2, 55.27}, b, {0.0, 0.0}}, {.maxZoom = 16, .radius = 40, .extent = 256});
    EXPECT_EQ(countAt(index, 10), (LevelCount{2, 1, 3}));
    EXPECT_EQ(countAt(index, 12), (LevelCount{3, 0, 3}));
    const auto cluster = index.clusters(kWorld, 10);
    const auto it = std::find_if(cluster.begin(), cluster.end(), [](const ClusterItem& i) { return i.isCluster(); });
    ASSERT_NE(it, cluster.end());
    // 60 px at zoom 11 already exceeds the 40 px radius, so that is the first level at which the
    // two points stand apart.
    EXPECT_EQ(index.expansionZoom(it->clusterId), 11);
    EXPECT_EQ(index.children(it->clusterId).size(), 2u);
    EXPECT_EQ(index.leaves(it->clusterId, 1, 1).size(), 1u);
}

TEST(ClusterIndex, BadInputIsLeftOutOrRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ClusterIndex index({{nan, 1.0}, {1.0, 1.0}, {1.0, std::numeric_limits<double>::infinity()}}, {});
    EXPECT_EQ(countAt(index, 3), (LevelCount{1, 0, 1}));
    // The surviving point keeps its position in the input, 1, although the entry before it was
    // dropped. Callers can therefore use pointIndex on their own list.
    EXPECT_EQ(index.clusters(kWorld, 3).front().pointIndex, 1);
    EXPECT_TRUE(index.clusters({0, nan, 1, 1}, 3).empty());
    // One stored point forms no cluster, so each id tried here is unknown: children come back
    // empty, the expansion zoom is -1 and the bounds have no value.
    EXPECT_TRUE(index.children(999).empty());
    EXPECT_EQ(index.expansionZoom(0), -1);
    EXPECT_FALSE(index.bounds(12345));
    EXPECT_TRUE(ClusterIndex({}, {}).clusters(kWorld, 0).empty());
}

TEST(ClusterIndex, QueriesAcrossTheAntimeridianFindBothSides) {
    const ClusterIndex index({{10.0, 179.5}, {10.0, -179.5}, {10.0, 0.0}}, {.maxZoom = 16});
    // A west edge greater than the east edge means the box crosses the antimeridian. Swapping the
    // edges instead would return the point at longitude 0 and miss the other two.
    EXPECT_EQ(index.clusters({0.0, 179.0, 20.0, -179.0}, 14).size(), 2u);
    EXPECT_EQ(index.clusters({0.0, 179.0, 20.0, 181.0}, 14).size(), 2u);  // unwrapped east edge
}

// The same groups as the reference package, zoom by zoom.
TEST(ClusterIndex, CountsMatchSuperclusterOnSeededSets) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // The environment variable takes precedence over the package folder in the source tree.
    QString modules = qEnvironmentVariable("ZELTO_SUPERCLUSTER_MODULES");
    if (modules.isEmpty()) {
        modules = test_paths::source(QStringLiteral(".cache/map-npm/node_modules"));
    }
    if (node.isEmpty() || !QFile::exists(modules + QStringLiteral("/supercluster/index.js"))) {
        GTEST_SKIP() << "node or npm supercluster is not installed (scripts/setup installs it)";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Set {
        unsigned seed;
        int count;
        double radius;
        double extent;
        int maxZoom;
    };
    for (const Set set : {Set{1, 3000, 60, 256, 20}, Set{2, 5000, 40, 512, 16}, Set{3, 800, 80, 256, 14}}) {
        const auto points = seededPoints(set.seed, set.count);
        QJsonArray array;
        for (const LatLng& p : points) {
            // Longitude goes first here, the reverse of LatLng's field order.
            array.append(QJsonArray{p.lng, p.lat});
        }
        const QString file = dir.filePath(QStringLiteral("points%1.json").arg(set.seed));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
        // Closing flushes the buffered JSON, so the node process started next reads the complete
        // file.
        out.close();
        QProcess process;
        process.start(node, {test_paths::source(QStringLiteral("bench/map/supercluster_reference.mjs")), modules, file,
                             QString::number(set.radius), QString::number(set.extent),
                             QString::number(set.maxZoom)});
        // False on a timeout and also when the process could not start, so the exit code is read
        // only after a finished run.
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QJsonArray counts = QJsonDocument::fromJson(process.readAllStandardOutput())["counts"].toArray();
        // Unreadable output parses to an empty array. Without this check the loop below would
        // compare nothing and the test would pass.
        ASSERT_EQ(counts.size(), 22);
        const ClusterIndex index(points, {.maxZoom = set.maxZoom, .radius = set.radius, .extent = set.extent});
        for (const auto& value : counts) {
            const QJsonObject reference = value.toObject();
            const int zoom = reference["zoom"].toInt();
            const LevelCount expected{reference["items"].toInt(), reference["clusters"].toInt(),
                                      reference["points"].toInt()};
            EXPECT_EQ(countAt(index, zoom), expected) << "seed " << set.seed << " zoom " << zoom;
        }
    }
}

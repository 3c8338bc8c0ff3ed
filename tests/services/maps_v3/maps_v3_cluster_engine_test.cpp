// The third-generation map's grid clustering, its worker, the radius filter and the page's passes.
#include "services/maps_v3/maps_v3_cluster_engine.h"
#include "support/manual_clock.h"
#include "support/wait_until.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The bounds go west, south, east, north. The fixed 450 is the number of clusters above which
// cells are merged, the limit that the merging test below works against.
MapsV3ClusterRequest requestAt(double zoom, double west, double south, double east, double north,
                               std::vector<MapsV3ClusterRow> points) {
    return MapsV3ClusterRequest{zoom, west, south, east, north, 450, std::move(points)};
}

// A key reads zoom:cell size:column:row, so section 1 is the size as text. For "13:58.0:4211:2765"
// it is "58.0".
QString cellSizeOf(const MapsV3Cluster& cluster) {
    return cluster.key.section(QLatin1Char(':'), 1, 1);
}

// Takes latitude and longitude pairs and numbers the projects from "1" in order. The ids restart
// with each call, so two lists share ids, which the index test uses to tell their records apart.
MapsV3ProjectList projectsAt(const std::vector<std::pair<double, double>>& points) {
    MapsV3Projects projects;
    int i = 0;
    for (const auto& [lat, lng] : points) {
        boost::json::object json{{"id", std::to_string(++i)}, {"name", "P"}};
        json["coordinates"] = boost::json::object{{"latitude", lat}, {"longitude", lng}};
        projects.push_back(MapsV3Project::fromJson(json));
    }
    return makeProjectList(std::move(projects));
}

}  // namespace

using maps_v3_cluster_engine::cluster;

TEST(MapsV3Clusters, CellSizeFollowsTheZoom) {
    const std::vector<MapsV3ClusterRow> one{{QStringLiteral("a"), 25.2, 55.3}};
    struct Case {
        double zoom;
        const char* size;
        const char* zoomPart;
    };
    // The cases sit on both sides of each step: 72 pixels below zoom 12, 58 from 12 up to 16, and
    // 42 from 16 on. The key carries the zoom rounded down and kept within 1 to 22, so 15.99 reads
    // 15, 0.5 reads 1 and 23 reads 22.
    const Case cases[] = {{15.99, "58.0", "15"}, {16, "42.0", "16"}, {11.99, "72.0", "11"},
                          {12, "58.0", "12"},    {0.5, "72.0", "1"}, {23, "42.0", "22"}};
    for (const Case& c : cases) {
        const auto result = cluster(requestAt(c.zoom, -180, -90, 180, 90, one));
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(cellSizeOf(result[0]), QString::fromLatin1(c.size)) << c.zoom;
        EXPECT_EQ(result[0].key.section(QLatin1Char(':'), 0, 0), QString::fromLatin1(c.zoomPart)) << c.zoom;
        EXPECT_EQ(result[0].point, (LatLng{25.2, 55.3})) << "a single point stays where it is";
    }
}

TEST(MapsV3Clusters, KeyNamesZoomCellSizeColumnAndRow) {
    // The point whose 58-pixel cell at zoom 13.4 is (4211, 2765).
    const double zoom = 13.4;
    // The width of the whole world in pixels at this zoom, about 2.77 million. The fractional zoom
    // sets the geometry, although the key shows just its whole part, 13.
    const double world = 256 * std::pow(2.0, zoom);
    // Works back from the wanted cell to a coordinate. The added half aims at the middle of the
    // column and the row, so a small rounding error cannot push the point into a neighbouring
    // cell.
    const double lng = (4211.5 * 58 / world) * 360 - 180;
    const double y = 2765.5 * 58 / world;
    // The inverse of the Web Mercator projection: y runs from 0 at the top of the world to 1 at
    // the bottom, with the equator at 0.5.
    const double lat = std::atan(std::sinh((0.5 - y) * 2 * M_PI)) * 180 / M_PI;
    const auto result = cluster(requestAt(zoom, -180, -90, 180, 90, {{QStringLiteral("a"), lat, lng}}));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].key, QStringLiteral("13:58.0:4211:2765"));
}

TEST(MapsV3Clusters, MoreThan450CellsMergeByHalving) {
    // The limit itself and one above it: 450 cells stay as they are, and the 451st makes the cells
    // double in size.
    for (const int cells : {450, 451}) {
        std::vector<MapsV3ClusterRow> rows;
        // One point per 42-pixel cell along the equator at zoom 16.
        const double world = 256 * std::pow(2.0, 16);
        for (int i = 0; i < cells; ++i) {
            // Starts a quarter of the way round the world, near longitude -90. That offset is
            // 4194304 / 42 = 99864.38 columns, so with the added half each point lies at .88 of
            // its own column, and consecutive points fall in consecutive columns.
            rows.push_back({QString::number(i), 0.0001, ((i + 0.5) * 42 / world) * 360 - 180 + 180.0 / 2});
        }
        const auto result = cluster(requestAt(16, -180, -90, 180, 90, rows));
        if (cells == 450) {
            EXPECT_EQ(result.size(), 450u);
            EXPECT_EQ(cellSizeOf(result[0]), QStringLiteral("42.0"));
        } else {
            EXPECT_LE(result.size(), 450u);
            // The doubled cell halves the column numbers: 99864 to 100314 become 49932 to 50157,
            // which is 226 cells, so one round of merging is enough.
            EXPECT_EQ(cellSizeOf(result[0]), QStringLiteral("84.0"));
            qsizetype members = 0;
            for (const MapsV3Cluster& c : result) {
                members += c.ids.size();
            }
            EXPECT_EQ(members, 451) << "merging loses nobody";
        }
    }
}

TEST(MapsV3Clusters, AntimeridianAndWholeWorldViewports) {
    const std::vector<MapsV3ClusterRow> rows{
        {QStringLiteral("east"), 10, 175}, {QStringLiteral("west"), 10, -175}, {QStringLiteral("zero"), 10, 0}};
    QStringList kept;
    // West is greater than east here, so the viewport crosses the antimeridian: it keeps 175 and
    // -175 and leaves out 0.
    for (const MapsV3Cluster& c : cluster(requestAt(3, 170, -80, -170, 80, rows))) {
        kept.append(c.ids);
    }
    kept.sort();
    EXPECT_EQ(kept, QStringList({"east", "west"}));
    // A plain average of 179 and -179 is 0, on the far side of the world. The mean has to be taken
    // across the antimeridian.
    const auto pair = cluster(requestAt(1, 170, -80, -170, 80, {{QStringLiteral("a"), 0, 179}, {QStringLiteral("b"), 0, -179}}));
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_DOUBLE_EQ(pair[0].point.lng, -180.0) << "not 0";
    qsizetype all = 0;
    // From -200 to 170 is 370 degrees. Wrapped into the usual range, -200 would read as 160, and
    // the strip from 160 to 170 holds none of the three points.
    for (const MapsV3Cluster& c : cluster(requestAt(3, -200, -80, 170, 80, rows))) {
        all += c.ids.size();
    }
    EXPECT_EQ(all, 3) << "a viewport 360 degrees wide keeps every longitude";
}

// Mercator's y is infinite at 90 degrees, so the latitude has to be limited before a row is
// computed. At zoom 2 the world is 1024 pixels high, and 1024 / 72 gives rows 0 to 14.
TEST(MapsV3Clusters, PolesStayInsideTheWorld) {
    const auto result = cluster(requestAt(2, -180, -90, 180, 90, {{QStringLiteral("n"), 90, 0}, {QStringLiteral("s"), -90, 0}}));
    ASSERT_EQ(result.size(), 2u);
    const double world = 256 * 4;
    for (const MapsV3Cluster& c : result) {
        const int row = c.key.section(QLatin1Char(':'), 3, 3).toInt();
        EXPECT_GE(row, 0);
        EXPECT_LE(row, static_cast<int>(world / 72));
    }
}

TEST(MapsV3Clusters, NonFiniteBoundsStartNoWorker) {
    MapsV3ClusterEngine engine;
    const auto projects = projectsAt({{25.2, 55.3}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bound that is not a number is enough for an empty answer without any work. The valid
    // call after it shows that the engine still works and that the counter does move.
    const auto result = QCoro::waitFor(engine.clusters(projects, nan, 0, 10, 10, 12));
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(engine.workersStarted(), 0);
    const auto found = QCoro::waitFor(engine.clusters(projects, 50, 20, 60, 30, 12));
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(engine.workersStarted(), 1);
}

TEST(MapsV3Clusters, RadiusRoundsToWholeKilometres) {
    const LatLng centre{25.2, 55.3};
    // Points due north at 2.4 and 2.5 km (one degree of latitude ≈ 110.77 km here).
    const auto within = [&](double km) {
        double lat = centre.lat + km / 110.77;
        // The first guess uses a fixed length per degree. Each round then adds the remaining
        // error, measured with vincentyKm itself, until the point lies at the wanted distance.
        for (int i = 0; i < 30; ++i) {
            lat += (km - *maps_v3_cluster_engine::vincentyKm(centre, {lat, centre.lng})) / 110.77;
        }
        return maps_v3_cluster_engine::withinRadius(projectsAt({{lat, centre.lng}}), centre, 2)->size() == 1;
    };
    // With a radius of 2, a distance of 2.4 km rounds to 2 and is inside, while 2.5 km rounds to 3
    // and is outside.
    EXPECT_TRUE(within(2.4));
    EXPECT_FALSE(within(2.5));
    EXPECT_NEAR(*maps_v3_cluster_engine::vincentyKm({25.2048, 55.2708}, {24.4539, 54.3773}), 124.0, 2.0)
        << "Dubai to Abu Dhabi";
}

namespace {

// A scheduler's inputs over `projects` on a ready map without radius or transit (the camera left to the test).
MapsV3ClusterScheduler::Inputs inputsOver(const MapsV3ProjectList& projects) {
    MapsV3ClusterScheduler::Inputs inputs;
    inputs.mapReady = [] { return true; };
    inputs.showsMap = [] { return true; };
    inputs.visibleProjects = [&projects] { return projects; };
    inputs.radiusKm = [] { return std::optional<int>(); };
    inputs.transitVisible = [] { return false; };
    inputs.transitPoints = [] { return std::vector<LatLng>(); };
    return inputs;
}

}  // namespace

TEST(MapsV3Clusters, SchedulesDebounceAndDropStaleResults) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    auto projects = projectsAt({{25.2, 55.3}, {25.2001, 55.3001}});
    int applied = 0;
    MapsV3ClusterScheduler::Inputs inputs = inputsOver(projects);
    // The camera callback needs the scheduler, which is built from these inputs and so does not
    // exist yet. The pointer is filled in right after construction, before the first pass can read
    // the camera.
    MapsV3ClusterScheduler* target = nullptr;
    int cameraReads = 0;
    inputs.camera = [&] {
        if (++cameraReads == 1) {
            target->scheduleClusters();  // the map moves while the first pass runs: its result is stale
        }
        return std::optional<MapsV3ClusterScheduler::Camera>({LatLngBounds{20, 50, 30, 60}, 12, LatLng{25.2, 55.3}});
    };
    inputs.clustersChanged = [&](bool) { ++applied; };
    MapsV3ClusterScheduler scheduler(inputs);
    target = &scheduler;
    scheduler.scheduleClusters();
    // The second schedule restarts the 120 ms wait at 50 ms, so the pass is due at 170 ms. At 169
    // ms nothing has started, although the first schedule alone would have been due at 120 ms.
    clock.advance(std::chrono::milliseconds(50));
    scheduler.scheduleClusters();
    clock.advance(std::chrono::milliseconds(119));
    EXPECT_EQ(scheduler.passesStarted(), 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(scheduler.passesStarted(), 1) << "two schedules 50 ms apart start one pass";
    // The pass runs on a worker: wait in real time (a loaded machine may take a while), not in loop turns.
    test_wait::until([&] { return scheduler.passesStarted() >= 2; },
                     [&] { clock.advance(std::chrono::milliseconds(10)); });
    EXPECT_EQ(scheduler.passesStarted(), 2) << "one more pass after the running one";
    test_wait::until([&] { return applied > 0; });
    EXPECT_EQ(applied, 1) << "only the current generation's result is applied";
    // The two points lie about 0.0001 degrees apart and share one cell at zoom 12, yet both
    // projects are in the index.
    EXPECT_EQ(scheduler.clusters().size(), 1u);
    EXPECT_EQ(scheduler.projectsById().size(), 2u);
}

// A pass over the list already clustered (the camera moved) keeps its id index; a new list is indexed
// anew, by its own records.
TEST(MapsV3Clusters, IndexesEachClusteredListOnce) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    MapsV3ProjectList projects = projectsAt({{25.2, 55.3}, {25.3, 55.4}});
    int applied = 0;
    MapsV3ClusterScheduler::Inputs inputs = inputsOver(projects);
    inputs.camera = [] {
        return std::optional<MapsV3ClusterScheduler::Camera>({LatLngBounds{20, 50, 30, 60}, 12, LatLng{25.2, 55.3}});
    };
    inputs.clustersChanged = [&](bool) { ++applied; };
    MapsV3ClusterScheduler scheduler(inputs);
    // One full pass: schedule, let the delay run out, wait for the worker's result. The wait
    // accepts any count from the expected one upwards, and the check after it catches a pass that
    // was applied too often.
    const auto pass = [&](int expectedApplied) {
        scheduler.scheduleClusters();
        clock.advance(MapsV3ClusterScheduler::kDebounce);
        test_wait::until([&] { return applied >= expectedApplied; });
        ASSERT_EQ(applied, expectedApplied);
    };
    pass(1);
    EXPECT_EQ(scheduler.projectIndexBuilds(), 1);
    // Compares addresses, not contents: the index points into the list's own records and does not
    // hold copies.
    EXPECT_EQ(scheduler.projectsById().at(QStringLiteral("2")), &(*projects)[1]) << "the list's own record";
    pass(2);
    pass(3);
    EXPECT_EQ(scheduler.projectIndexBuilds(), 1) << "camera moves over the same list keep its index";
    // The scheduler sees this assignment through the reference held by its inputs. The new list
    // also has a project "1", so the address check at the end tells a rebuilt index from one left
    // over from the old list.
    projects = projectsAt({{25.25, 55.35}});
    pass(4);
    EXPECT_EQ(scheduler.projectIndexBuilds(), 2);
    ASSERT_EQ(scheduler.projectsById().size(), 1u);
    EXPECT_EQ(scheduler.projectsById().at(QStringLiteral("1")), &(*projects)[0]);
}

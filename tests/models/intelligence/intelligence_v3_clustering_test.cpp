// The intelligence map's clustering: the viewport filter, the grid and its coarsening, the circular mean
// across the 180° meridian, and the 46 px overlap merge.
#include "models/intelligence/intelligence_v3_clustering.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

V3ClusterInput viewport(double zoom, double west, double east, double south = -80, double north = 80) {
    V3ClusterInput input;
    input.zoom = zoom;
    input.west = west;
    input.east = east;
    input.south = south;
    input.north = north;
    return input;
}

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

    auto whole = viewport(1, -180, 180);
    addPoint(whole, 10, 179.5, "far east");
    EXPECT_EQ(clusterIntelligenceV3(whole).size(), 1U) << "a view of 360 degrees keeps every longitude";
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
    auto input = viewport(2, 170, -170);  // crosses the 180° meridian
    addPoint(input, 0, 179.9, "west side", "yield");
    addPoint(input, 0, -179.9, "east side", "growth");
    const auto markers = clusterIntelligenceV3(input);
    ASSERT_EQ(markers.size(), 1U);
    EXPECT_NEAR(std::abs(markers[0].lng), 180.0, 0.01);
    EXPECT_TRUE(markers[0].mixed);
    EXPECT_EQ(markers[0].signal, "stable");
}

TEST(IntelligenceV3Clustering, CoarseningAndOverlapLeaveNoTwoMarkersWithin46Pixels) {
    auto spread = viewport(15, 55.0, 55.6, 24.9, 25.4);
    for (int i = 0; i < 2000; ++i) {
        addPoint(spread, 25.0 + (i % 50) * 0.006, 55.05 + (i / 50) * 0.012, QByteArray::number(i).constData());
    }
    const auto markers = clusterIntelligenceV3(spread);
    ASSERT_LE(markers.size(), 350U);
    std::size_t keys = 0;
    const double world = 256 * std::pow(2.0, 15);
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
            EXPECT_GE(std::hypot(xi - xj, yi - yj), 46.0 - 1e-6) << i << " " << j;
        }
    }
    EXPECT_EQ(keys, 2000U) << "every point is in exactly one marker";

    auto one = viewport(10, 55.0, 55.6, 24.9, 25.4);
    addPoint(one, 25.1, 55.1, "a");
    addPoint(one, 25.3, 55.5, "b");
    one.maxMarkers = 0;
    EXPECT_EQ(clusterIntelligenceV3(one).size(), 1U) << "0 markers acts as 1";
}

TEST(IntelligenceV3Clustering, CloseSinglePinsMergeInAChain) {
    // At zoom 18 one pixel is about 0.0000054 degrees of longitude: pins 40 px apart in a row.
    auto input = viewport(18, 55.0, 55.01, 25.0, 25.01);
    const double step = 40.0 / (256 * std::pow(2.0, 18)) * 360;
    for (int i = 0; i < 4; ++i) {
        addPoint(input, 25.005, 55.001 + i * step, QByteArray::number(i).constData());
    }
    const auto markers = clusterIntelligenceV3(input);
    ASSERT_EQ(markers.size(), 1U);
    EXPECT_EQ(markers[0].keys.size(), 4);
}

}  // namespace

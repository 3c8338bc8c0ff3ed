// The second-generation map's grid clustering (no overlap merge) and the screens' copy helpers.
#include "models/intelligence/intelligence_v2_clusters.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "utils/json_read.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Longitudes come before latitudes in the arguments. The latitudes default to the whole globe, so
// a test can narrow the longitudes alone; maxMarkers keeps its own default.
V2ClusterInput v2Window(double zoom, double west, double east, double south = -90, double north = 90) {
    V2ClusterInput input;
    input.zoom = zoom;
    input.west = west;
    input.east = east;
    input.south = south;
    input.north = north;
    return input;
}

TEST(IntelligenceV2Clusters, TheWindowAndTheZoomDecideTheCells) {
    // West is greater than east, which means a window across the antimeridian, from 170 over 180
    // to -170. The point at longitude 0 lies outside it and is dropped.
    V2ClusterInput input = v2Window(4, 170, -170);
    input.points = {
        {10, 179, "a", "rising", "api"}, {10, -179, "b", "falling", "area"}, {10, 0, "c", "rising", "api"}};
    auto markers = clusterIntelligenceV2(input);
    ASSERT_EQ(markers.size(), 1U) << "the two points either side of the antimeridian share one cell";
    EXPECT_EQ(markers[0].keys, QStringList({"a", "b"}));
    // The centre of 179 and -179 has to be 180, where a plain average would give 0 on the other
    // side of the world. The sign may be either, hence the absolute value.
    EXPECT_NEAR(std::abs(markers[0].lng), 180, 1e-9);
    // Rising and falling in one cell give no common direction, so the marker is mixed and its
    // signal reads "stable".
    EXPECT_TRUE(markers[0].mixed);
    EXPECT_EQ(markers[0].signal, "stable");
    // A single point that isn't of the "area" kind is enough to clear this flag.
    EXPECT_FALSE(markers[0].areaOnly);

    // 40 px apart, 5 px past a boundary that both grids share: one 60 px cell at zoom 15.9, two 34 px
    // cells at 16 (and no overlap merge joins them again).
    const auto twoPoints = [](double zoom) {
        V2ClusterInput in = v2Window(zoom, 55.0, 55.5);
        // The width of the world in pixels with 256-pixel tiles, which doubles with each zoom
        // level: at zoom 16 it is 16,777,216.
        const double world = 256.0 * std::pow(2.0, zoom);
        // Longitude 55 is 235 degrees from the western edge. Rounding up to a multiple of 1020 (60
        // * 17 and 34 * 30) lands on a cell edge of both grids. From there the points at 5 and 45
        // share a 60-pixel cell, but 45 is past the end of a 34-pixel one.
        const double base = std::ceil(235.0 / 360.0 * world / 1020.0) * 1020.0;  // a multiple of 60 and 34
        const auto lngAt = [world](double x) { return x / world * 360.0 - 180.0; };
        in.points = {{25.2, lngAt(base + 5), "a", "rising", "api"},
                     {25.2, lngAt(base + 45), "b", "rising", "api"}};
        return clusterIntelligenceV2(in).size();
    };
    EXPECT_EQ(twoPoints(15.9), 1U);
    EXPECT_EQ(twoPoints(16), 2U);

    V2ClusterInput clamped = v2Window(30, 0, 10);
    clamped.points = {{89, 5, "p", "rising", "area"}};
    markers = clusterIntelligenceV2(clamped);
    ASSERT_EQ(markers.size(), 1U);
    // Latitude 89 is beyond the roughly 85 degrees that a Web Mercator map can show. Whatever the
    // grid does with it, the marker must report the point's own latitude.
    EXPECT_DOUBLE_EQ(markers[0].lat, 89);
    EXPECT_TRUE(markers[0].areaOnly);
    // A zoom that is not a number gives no markers instead of an error.
    EXPECT_TRUE(clusterIntelligenceV2(v2Window(NAN, 0, 10)).empty());
}

TEST(IntelligenceV2Clusters, AMissingOrMistypedInputMemberIsATypeError) {
    // Each row breaks one thing in an otherwise complete input: no zoom, zoom as a text, no
    // points, points as an object, then a point with a text latitude and one with a numeric key.
    // Nothing is converted or defaulted here, unlike in the tolerant record readers.
    const char* const refused[] = {
        R"({"west":0,"east":10,"south":-90,"north":90,"points":[]})",
        R"({"zoom":"4","west":0,"east":10,"south":-90,"north":90,"points":[]})",
        R"({"zoom":4,"west":0,"east":10,"south":-90,"north":90})",
        R"({"zoom":4,"west":0,"east":10,"south":-90,"north":90,"points":{}})",
        R"({"zoom":4,"west":0,"east":10,"south":-90,"north":90,"points":[{"lat":"5","lng":5,"key":"a"}]})",
        R"({"zoom":4,"west":0,"east":10,"south":-90,"north":90,"points":[{"lat":5,"lng":5,"key":7}]})",
    };
    for (const char* json : refused) {
        EXPECT_THROW((void)v2ClusterInput(json_read::parse(json).as_object()), std::invalid_argument) << json;
    }
    // An empty list of points is valid input; only a missing or mistyped one is refused.
    const V2ClusterInput empty =
        v2ClusterInput(json_read::parse(R"({"zoom":4,"west":0,"east":10,"south":-90,"north":90,"points":[]})").as_object());
    EXPECT_TRUE(clusterIntelligenceV2(empty).empty());
}

TEST(IntelligenceV2Clusters, MaxMarkersCoarsensTheGridAndTheWorkerGivesTheSameCells) {
    V2ClusterInput input = v2Window(12, 54.9, 55.6, 24.8, 25.4);
    // Lays out 19 rows of latitude (24.85 to 25.30) by 16 columns of longitude (54.95 to 55.55),
    // so the points all lie inside the window and none is lost to it.
    for (int i = 0; i < 301; ++i) {
        input.points.push_back({24.85 + (i % 19) * 0.025, 54.95 + (i / 19) * 0.04, QString::number(i),
                                i % 2 == 0 ? QStringLiteral("rising") : QStringLiteral("stable"), "api"});
    }
    V2ClusterInput one = input;
    // A limit of 0 can't be met while there are points, so the coarsening has to end at one marker
    // and not loop on or return nothing.
    one.maxMarkers = 0;
    EXPECT_EQ(clusterIntelligenceV2(one).size(), 1U);
    const auto inline300 = [&] {
        V2ClusterInput small = input;
        small.points.resize(300);
        return clusterIntelligenceV2(small);
    }();
    const IntelligenceV2ClusterEngine engine;
    // The two sizes lie next to each other, and for both the engine must return exactly what the
    // direct call returns, wherever it does the work.
    for (const std::size_t count : {std::size_t{300}, std::size_t{301}}) {
        V2ClusterInput sized = input;
        sized.points.resize(count);
        const std::vector<V2ClusterMarker> expected = clusterIntelligenceV2(sized);
        std::optional<std::vector<V2ClusterMarker>> got;
        // Captures nothing on purpose: by-value parameters are copied into the coroutine's frame
        // and live as long as it does, while captures belong to the lambda object. The out pointer
        // must still outlive the coroutine, which holds because got is declared outside.
        auto task = [](IntelligenceV2ClusterEngine e, V2ClusterInput in,
                       std::optional<std::vector<V2ClusterMarker>>* out) -> QCoro::Task<void> {
            *out = co_await e.clusters(std::move(in));
        };
        auto running = task(engine, sized, &got);
        // The result may need this thread's event loop to be delivered, so the loop pumps events
        // instead of blocking. It ends as soon as the result is there, and the bound of 2000
        // rounds turns a lost result into a failure instead of a hang.
        for (int i = 0; i < 2000 && !got; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::msleep(1);
        }
        ASSERT_TRUE(got);
        ASSERT_EQ(got->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Equal keys in equal order mean the same points in the same cells.
            EXPECT_EQ((*got)[i].keys, expected[i].keys);
        }
    }
    EXPECT_FALSE(inline300.empty());
}

TEST(IntelligenceV2Copy, ValuesSignalsLocationsAndTypedNumbers) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale arabic(QLocale::Arabic, QLocale::UnitedArabEmirates);
    // With a number of decimals given, they are always written out, so 5 becomes 5.0; without one
    // the value is rounded to a whole number.
    EXPECT_EQ(v2Value(english, 6.27, 1, QStringLiteral("%")), "6.3 %");
    EXPECT_EQ(v2Value(english, 5, 1, QStringLiteral("%")), "5.0 %");
    // Zero is a real value and is shown; only a missing one reads "Unavailable".
    EXPECT_EQ(v2Value(english, 0, 1, QStringLiteral("%")), "0.0 %");
    EXPECT_EQ(v2Value(english, 1234567.8), "1,234,568");
    EXPECT_EQ(v2Value(english, std::nullopt), "Unavailable");
    EXPECT_EQ(v2Value(arabic, std::nullopt), "غير متوفر");
    EXPECT_EQ(v2SignalLabel(arabic, IntelligenceV2Signal::unavailable), "التغير غير متوفر");
    // A rising signal has a separate colour for each value of the flag, while a stable one returns
    // the colour passed as the last argument.
    EXPECT_NE(v2SignalColor(IntelligenceV2Signal::rising, true, 0xFF777777u),
              v2SignalColor(IntelligenceV2Signal::rising, false, 0xFF777777u));
    EXPECT_EQ(v2SignalColor(IntelligenceV2Signal::stable, true, 0xFF777777u), 0xFF777777u);
    // Each signal's glyph: a trend up, down or flat, and a dash without one.
    EXPECT_EQ(v2SignalIcon(IntelligenceV2Signal::rising), "trending_up");
    EXPECT_EQ(v2SignalIcon(IntelligenceV2Signal::falling), "trending_down");
    EXPECT_EQ(v2SignalIcon(IntelligenceV2Signal::stable), "trending_flat");
    EXPECT_EQ(v2SignalIcon(IntelligenceV2Signal::unavailable), "remove");
    // The entity has exact coordinates, but its location kind is an area, and the label must then
    // say that the place is approximate.
    const IntelligenceV2Entity placed(boost::json::object{{"name", "A"}}, IntelligenceV2Layer::buildings,
                                      LatLng{25, 55}, IntelligenceV2LocationKind::area);
    EXPECT_EQ(v2LocationLabel(english, placed), "Area overview · approximate");
    EXPECT_EQ(v2LayerLabel(arabic, IntelligenceV2Layer::market), "السوق");
    struct Typed {
        const char* text;
        std::optional<double> number;
    };
    // One comma is a decimal mark, so "1,500" is 1.5 and not fifteen hundred, the opposite of
    // insightBudgetNumber. Two commas can't be that and give no value. "1e999" exceeds the range
    // of a double and "Infinity" is refused, so a result is finite or absent.
    for (const Typed& typed : {Typed{"٣٫٥", 3.5}, Typed{"۱۲", 12}, Typed{"1,500", 1.5}, Typed{"7,5", 7.5},
                               Typed{"1,500,000", std::nullopt}, Typed{"1e999", std::nullopt},
                               Typed{"  ", std::nullopt}, Typed{"Infinity", std::nullopt}}) {
        EXPECT_EQ(v2InputNumber(QString::fromUtf8(typed.text)), typed.number) << typed.text;
    }
}

}  // namespace

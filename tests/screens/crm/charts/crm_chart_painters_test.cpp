// The charts' scales, minimums and empty cases, read from the painters' geometry; mirroring for right
// to left; and when a painter asks to be repainted.
#include "screens/crm/charts/crm_chart_painters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using crm_charts::series;

// These tests build painters from plain values and compare the points, bars and angles they
// compute with figures worked out by hand, so most need no drawing. Each painter takes its values
// through series() and is asked for its geometry at a given box size. Mirroring is a field set
// after construction, and it moves x while leaving the value scale alone. The last test renders
// into an image to tie the painted pixels to that geometry. The tolerance here absorbs rounding
// where a width or position comes from a division.
constexpr double kEps = 1e-9;

// The smallest value lies at height - 3 and the largest at 3, with x spread evenly from 0 to the
// width. For -5, 0, 5 in a 26 high box, 20 units are usable, so 0 lands at 23 - 10 = 13.
TEST(SparklinePainter, PointsSpanTheBoxBetweenThreeFromEachEdge) {
    struct Case {
        const char* name;
        std::vector<double> values;
        QSizeF size;
        std::vector<QPointF> expected;
    };
    // One value gives no points, as a line needs two, and a box without width or height gives none
    // either.
    const Case cases[] = {
        {"two values", {0, 10}, {100, 30}, {{0, 27}, {100, 3}}},
        {"negative and zero", {-5, 0, 5}, {60, 26}, {{0, 23}, {30, 13}, {60, 3}}},
        // All equal (an empty store gives seven zeros): a flat line 3 above the bottom.
        {"all equal",
         {0, 0, 0, 0, 0, 0, 0},
         {60, 30},
         {{0, 27}, {10, 27}, {20, 27}, {30, 27}, {40, 27}, {50, 27}, {60, 27}}},
        {"one value", {4}, {60, 30}, {}},
        {"none", {}, {60, 30}, {}},
        {"zero width", {1, 2, 3}, {0, 30}, {}},
        {"zero height", {1, 2, 3}, {60, 0}, {}},
    };
    for (const Case& c : cases) {
        const SparklinePainter painter{series(c.values), Qt::blue};
        const std::vector<QPointF> points = painter.points(c.size);
        // The sizes must match before the loop, which indexes both lists by the same i.
        ASSERT_EQ(points.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x(), c.expected[i].x(), kEps) << c.name << " #" << i;
            EXPECT_NEAR(points[i].y(), c.expected[i].y(), kEps) << c.name << " #" << i;
        }
    }
}

TEST(SparklinePainter, RightToLeftStartsAtTheRightEdge) {
    SparklinePainter painter{series({1, 2, 3}), Qt::blue};
    painter.mirrored = true;
    const auto points = painter.points({80, 30});
    EXPECT_DOUBLE_EQ(points.front().x(), 80);
    EXPECT_DOUBLE_EQ(points.back().x(), 0);
    // Only x is flipped: the last value is still the largest, so it stays 3 below the top.
    EXPECT_DOUBLE_EQ(points.back().y(), 3);
}

TEST(ChartLines, SmoothingCurvesToMidpointsThenEndsStraight) {
    // QPainterPath stores a quadratic curve as a cubic, which takes three elements, so these three
    // points give 1 + 6 + 1 = 8.
    const QPainterPath path = crm_charts::smoothLine({{0, 0}, {10, 10}, {20, 0}});
    // move, two quadratic curves (each a control and an end element), one straight segment
    ASSERT_EQ(path.elementCount(), 1 + 2 * 3 + 1);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 0));
    EXPECT_EQ(path.currentPosition(), QPointF(20, 0));
    EXPECT_TRUE(crm_charts::smoothLine({}).isEmpty());
}

// A bar's height is value / max(largest, 1) × (height - 4). In a 44 high box 0.5 gives 0.5 × 40 =
// 20, where dividing by the largest value would have filled the box.
TEST(MiniBarPainter, BarsScaleToTheLargestValueButAtLeastOne) {
    struct Case {
        const char* name;
        std::vector<double> values;
        QSizeF size;
        std::vector<double> heights;
        double barWidth;
    };
    // The gap is the larger of 4 and W/(4n), and the bars share what remains. For two values in
    // 40, the gap is 40/8 = 5 and each bar is (40 - 5)/2 = 17.5 wide.
    const Case cases[] = {
        // W/(4n) = 100/28 is below 4, so the gap is 4; bars (100 - 24)/7.
        {"empty store funnel", {0, 0, 0, 0, 0, 0, 0}, {100, 84}, {0, 0, 0, 0, 0, 0, 0}, 76.0 / 7},
        {"fractions stay below a top of 1", {0.5}, {40, 44}, {20}, 40},
        {"largest is full height less 4", {2, 4, 1}, {120, 104}, {50, 100, 25}, (120 - 2 * 10.0) / 3},
        {"negative has no bar", {-3, 3}, {40, 24}, {0, 20}, 17.5},
    };
    for (const Case& c : cases) {
        const MiniBarPainter painter{series(c.values), Qt::blue, Qt::gray};
        const auto bars = painter.bars(c.size);
        ASSERT_EQ(bars.size(), c.heights.size()) << c.name;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_NEAR(bars[i].height(), c.heights[i], kEps) << c.name << " #" << i;
            // Bars of zero height also sit on the bottom edge, so position and height are checked
            // apart.
            EXPECT_NEAR(bars[i].bottom(), c.size.height(), kEps) << c.name << " #" << i;
            EXPECT_NEAR(bars[i].width(), c.barWidth, kEps) << c.name;
        }
        EXPECT_EQ(painter.gridLines(c.size).size(), 3U) << c.name;
    }
}

TEST(MiniBarPainter, NothingAtAllWithoutValuesAndMinimumsRunPastANarrowBox) {
    // An empty list differs from a list of zeros: seven zeros above still draw the grid, while no
    // values draw neither grid nor bars.
    const MiniBarPainter empty{series({}), Qt::blue, Qt::gray};
    EXPECT_TRUE(empty.gridLines({100, 50}).empty());
    EXPECT_TRUE(empty.bars({100, 50}).empty());

    // Twenty bars in 60 would leave (60 - 19 × 4)/20, a negative width, so the minimum of 5
    // applies. The last bar then ends at 19 × 9 + 5 = 176, far past the box.
    const MiniBarPainter many{series(std::vector<double>(20, 1.0)), Qt::blue, Qt::gray};
    const auto bars = many.bars({60, 50});
    EXPECT_DOUBLE_EQ(bars.front().width(), 5);
    EXPECT_DOUBLE_EQ(bars[1].left(), 9);  // gap 4 + bar 5
    EXPECT_GT(bars.back().right(), 60);   // not clipped
}

TEST(MiniBarPainter, RightToLeftPutsTheFirstBarAtTheRightEdge) {
    MiniBarPainter painter{series({1, 2}), Qt::blue, Qt::gray};
    painter.mirrored = true;
    // With a gap of 100/8 = 12.5 each bar is 43.75 wide, so the first covers 56.25 to 100 and the
    // second 0 to 43.75.
    const auto bars = painter.bars({100, 50});
    EXPECT_DOUBLE_EQ(bars[0].right(), 100);
    EXPECT_DOUBLE_EQ(bars[1].left(), 0);
}

TEST(ProgressRingPainter, SweepsAtLeastTwoPercentAndClamps) {
    // The floor is 2% of 360, or 7.2 degrees, and it also catches negative values and NaN. Values
    // above 1 stop at the full circle.
    const std::pair<double, double> cases[] = {{0, 7.2},   {0.01, 7.2}, {0.5, 180},         {1, 360},
                                               {1.7, 360}, {-1, 7.2},   {std::nan(""), 7.2}};
    for (const auto& [value, sweep] : cases) {
        const ProgressRingPainter ring{value, Qt::blue, Qt::gray, 8};
        EXPECT_NEAR(ring.sweepDegrees(), sweep, 1e-9) << value;
    }
    const ProgressRingPainter ring{0.5, Qt::blue, Qt::gray, 8};
    // The stroke is centred on the radius, so half of it must fit inside the shorter side: (118 -
    // 8)/2 = 55, and (48 - 8)/2 = 20 for the box that is taller than wide.
    EXPECT_DOUBLE_EQ(ring.radius({118, 118}), 55);
    EXPECT_DOUBLE_EQ(ring.radius({48, 60}), 20);
}

class PipelinePainterTest : public ::testing::Test {
protected:
    static constexpr QSizeF kBox{700, 210};
    static std::vector<double> zeros() { return std::vector<double>(7, 0.0); }
};

TEST_F(PipelinePainterTest, WithoutDealsTheGridZeroBarsAndAFlatLine) {
    const PipelinePainter painter{series(zeros()), series(zeros()), Qt::blue, Qt::gray};
    // The lines fall at fifths of the height, 210/5 = 42 apart, with none on the top or bottom
    // edge.
    EXPECT_EQ(painter.gridLines(kBox), (std::vector<double>{42, 84, 126, 168}));
    const auto bars = painter.bars(kBox);
    ASSERT_EQ(bars.size(), 7U);
    // Seven bars leave six gaps of 13, which take 78 of the 700.
    const double width = (700 - 6 * 13.0) / 7;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_DOUBLE_EQ(bars[i].height(), 0);
        // The bars stand 18 above the bottom edge, while the value line below rests 22 above it.
        EXPECT_DOUBLE_EQ(bars[i].bottom(), 210 - 18);
        EXPECT_NEAR(bars[i].left(), static_cast<double>(i) * (13 + width), kEps);
    }
    const auto points = painter.valuePoints(kBox);
    ASSERT_EQ(points.size(), 7U);
    for (const QPointF& point : points) {
        EXPECT_DOUBLE_EQ(point.y(), 210 - 22);
    }
}

// Counts and values are scaled separately, so a single deal reaches the top of both. Its bar is
// 210 - 36 = 174 tall, and its point lies 22 below the top edge whatever the amount.
TEST_F(PipelinePainterTest, OneOfferDealTakesTheFullHeightOfBothScales) {
    std::vector<double> counts = zeros();
    std::vector<double> values = zeros();
    counts[3] = 1;
    values[3] = 1'000'000;
    const PipelinePainter painter{series(counts), series(values), Qt::blue, Qt::gray};
    const auto bars = painter.bars(kBox);
    const auto points = painter.valuePoints(kBox);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(bars[i].height(), i == 3 ? 210 - 36 : 0) << i;
        EXPECT_DOUBLE_EQ(points[i].y(), i == 3 ? 22 : 210 - 22) << i;
        // Each point sits over the middle of its bar, so the line and the bars describe the same
        // stage.
        EXPECT_DOUBLE_EQ(points[i].x(), bars[i].center().x()) << i;
    }
}

TEST_F(PipelinePainterTest, BarsKeepTwelveWideAndMirrorRightToLeft) {
    const PipelinePainter narrow{series(zeros()), series(zeros()), Qt::blue, Qt::gray};
    // The six gaps would leave only 22/7, about 3.1, for each bar, so the minimum of 12 takes
    // over.
    EXPECT_DOUBLE_EQ(narrow.bars({100, 210})[0].width(), 12);

    PipelinePainter mirrored{series({1, 2}), series({5, 0}), Qt::blue, Qt::gray};
    mirrored.mirrored = true;
    // The width 113 leaves 100 after one gap, so the bars are 50 wide and cover 63 to 113 and 0 to
    // 50. The first value's point is then at x = 88.
    const auto bars = mirrored.bars({113, 100});
    EXPECT_DOUBLE_EQ(bars[0].right(), 113);  // the first stage reads from the right
    EXPECT_DOUBLE_EQ(bars[1].left(), 0);
    EXPECT_DOUBLE_EQ(mirrored.valuePoints({113, 100})[0].x(), bars[0].center().x());
}

TEST(RadarPainter, AnEmptyStoreCollapsesAtTheCentreBesideTheLeadVolumeVertex) {
    const RadarPainter radar{series({0.12, 0, 0, 0, 0}), Qt::blue, Qt::gray};
    const QSizeF box(200, 110);
    const QPointF centre(100, 55);
    // Half the shorter side less a margin of 8 gives 47, so the first vertex lies 0.12 × 47 = 5.64
    // above the centre.
    const double r = 110 / 2.0 - 8;
    EXPECT_DOUBLE_EQ(radar.radius(box), r);
    const auto polygon = radar.valuePolygon(box);
    ASSERT_EQ(polygon.size(), 5U);
    EXPECT_NEAR(polygon[0].x(), centre.x(), 1e-9);
    EXPECT_NEAR(polygon[0].y(), centre.y() - 0.12 * r, 1e-9);
    // Zero has no minimum length here, unlike the progress ring's arc, so these vertices all fall
    // on the centre.
    for (std::size_t k = 1; k < polygon.size(); ++k) {
        EXPECT_NEAR(QLineF(polygon[k], centre).length(), 0, 1e-9) << k;
    }
    // The outer web ring: first axis straight up, the second clockwise (to the right).
    const auto web = radar.webRing(box, 1.0);
    // Painter coordinates grow downwards, so "up" is a smaller y and clockwise from there leads to
    // a larger x.
    EXPECT_NEAR(web[0].y(), centre.y() - r, 1e-9);
    EXPECT_GT(web[1].x(), centre.x());
}

TEST(RadarPainter, AtLeastThreeAxesAndValuesClampedToTheWeb) {
    // Two values still get three axes, because fewer corners make no area, and the axis without a
    // value counts as 0.
    const RadarPainter two{series({2, -1}), Qt::blue, Qt::gray};
    const QSizeF box(100, 100);
    EXPECT_EQ(two.axisCount(), 3);
    const auto polygon = two.valuePolygon(box);
    ASSERT_EQ(polygon.size(), 3U);
    EXPECT_NEAR(QLineF(polygon[0], QPointF(50, 50)).length(), two.radius(box), 1e-9);  // 2 → 1
    EXPECT_NEAR(QLineF(polygon[1], QPointF(50, 50)).length(), 0, 1e-9);                // −1 → 0
    EXPECT_NEAR(QLineF(polygon[2], QPointF(50, 50)).length(), 0, 1e-9);                // beyond the list
}

TEST(ChartPainters, RepaintOnlyForNewValuesOrAnotherColour) {
    // Both painters must share this one list for the unchanged case: a list is compared by
    // identity, so equal numbers in a new list count as a change.
    const auto values = series({1, 2});
    const SparklinePainter a{values, Qt::blue};
    EXPECT_FALSE((SparklinePainter{values, Qt::blue}).shouldRepaint(a));
    EXPECT_TRUE((SparklinePainter{series({1, 2}), Qt::blue}).shouldRepaint(a));  // an equal but new list
    EXPECT_TRUE((SparklinePainter{values, Qt::red}).shouldRepaint(a));

    const PipelinePainter p{values, values, Qt::blue, Qt::gray};
    // The second colour is left out of the comparison, so a change in it alone asks for no
    // repaint.
    EXPECT_FALSE((PipelinePainter{values, values, Qt::blue, Qt::black}).shouldRepaint(p));
    EXPECT_TRUE((PipelinePainter{values, series({1, 2}), Qt::blue, Qt::gray}).shouldRepaint(p));

    const ProgressRingPainter ring{0.4, Qt::blue, Qt::gray, 8};
    // For the ring, neither the track's colour nor the stroke width counts, only the value and the
    // arc's colour.
    EXPECT_FALSE((ProgressRingPainter{0.4, Qt::blue, Qt::black, 5}).shouldRepaint(ring));
    EXPECT_TRUE((ProgressRingPainter{0.5, Qt::blue, Qt::gray, 8}).shouldRepaint(ring));
}

TEST(ChartPainters, PaintInkWhereTheGeometrySaysAndNothingOnEmptyInput) {
    // The image starts fully transparent, so a pixel with alpha above 0 was painted. The painter
    // is ended before the image is returned, so no drawing is still open on it.
    const auto render = [](auto paint) {
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(painter, QSizeF(120, 60));
        painter.end();
        return image;
    };
    const auto inked = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    const MiniBarPainter none{series({}), Qt::blue, Qt::gray};
    // Without values there is not even a grid, so the whole image must stay transparent.
    EXPECT_FALSE(inked(render([&](QPainter& p, QSizeF s) { none.paint(p, s); })));
    const SparklinePainter lone{series({3}), Qt::blue};
    // A lone value yields no points, so no line or dot is drawn for it.
    EXPECT_FALSE(inked(render([&](QPainter& p, QSizeF s) { lone.paint(p, s); })));

    // A ring of 0 still shows its short arc at the top, in the arc colour rather than the track's.
    const ProgressRingPainter ring{0, QColor(0, 0, 255), QColor(0, 0, 0, 0), 8};
    // In this 120 × 60 box the centre is (60, 30) and the radius (60 - 8)/2 = 26, so the stroke
    // covers y from 0 to 8 at the top and its middle is at y = 56 at the bottom. The 7.2 degree
    // arc is about 3.3 pixels long there, enough to cover x = 61.
    const QImage drawn = render([&](QPainter& p, QSizeF s) { ring.paint(p, s); });
    EXPECT_GT(qAlpha(drawn.pixel(61, 4)), 0);   // just clockwise of twelve o'clock
    EXPECT_EQ(qAlpha(drawn.pixel(60, 56)), 0);  // six o'clock: track only, transparent here
}

}  // namespace

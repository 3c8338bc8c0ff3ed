// The intelligence map's pin faces: the building pin painter, single pins with their badges, group
// faces, and the pin as a widget (a button only with a tap).
#include "screens/intelligence_map/canvas/v3_building_pin_painter.h"
#include "screens/intelligence_map/canvas/v3_map_pin.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// An opaque blue passed wherever the painters want the primary colour. It is far from white and
// from the dark fill, so one sampled pixel tells a primary ring or border from the others.
const QColor kPrimary(0x1E, 0x6B, 0xD6);

// Paints into a 48 by 48 logical square whose pixels are multiplied by scale: at 10 the image is
// 480 by 480 and one logical unit covers ten rows. The size handed to the painter is a separate
// argument, so a test can pass one that disagrees with the image.
QImage paintPainter(const V3BuildingPinPainter& painter, double scale, QSizeF given = {48, 48}) {
    QImage image(QSize(48, 48) * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without this fill the pixels around the pin would
    // be arbitrary and the whole-image comparisons could fail for equal drawings.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    painter.paint(p, given);
    return image;
}

QImage paintFace(const V3MapPinFace& face, bool rtl = false, double scale = 1) {
    QImage image(QSize(48, 48) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    v3_map_pin::paint(p, QRectF(0, 0, 48, 48), face, kPrimary, rtl, false);
    return image;
}

// Adds up the three channel differences, so the tolerance is a total and not a limit per channel.
// Alpha is ignored: an unpainted transparent pixel reads as black.
bool near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

// Rows straight down from the top of the 10× face that show the ring's colour.
int ringRows(const QImage& image, const QColor& ring) {
    int rows = 0;
    // Only the top quarter of the middle column is scanned, 120 of 480 rows at scale 10, so the
    // ring's lower edge is not counted as well.
    for (int y = 0; y < image.height() / 4; ++y) {
        rows += near(image.pixelColor(image.width() / 2, y), ring, 30) ? 1 : 0;
    }
    return rows;
}

}  // namespace

TEST(V3BuildingPinPainter, SelectedRingIsPrimaryAndThickerThanTheWhiteOne) {
    const V3BuildingPinPainter selected = V3BuildingPinPainter::forRecord(true, kPrimary);
    const V3BuildingPinPainter plain = V3BuildingPinPainter::forRecord(false, kPrimary);
    EXPECT_EQ(selected.ring, kPrimary);
    EXPECT_EQ(plain.ring, QColor(Qt::white));
    EXPECT_EQ(selected.fill.rgba(), 0xFF16232EU);
    const int thick = ringRows(paintPainter(selected, 10), kPrimary);
    const int thin = ringRows(paintPainter(plain, 10), Qt::white);
    // Ten rows make one logical unit, so 25 rows are a ring 2.5 wide and 15 rows one 1.5 wide. The
    // margin of 3 leaves room for blended edge rows.
    EXPECT_NEAR(thick, 25, 3);
    EXPECT_NEAR(thin, 15, 3);
    // The disc's inside is the dark fill.
    EXPECT_TRUE(near(paintPainter(plain, 1).pixelColor(24, 30), QColor(0x16, 0x23, 0x2E), 12));
}

TEST(V3BuildingPinPainter, IgnoresTheCanvasSizeAndRepaintsOnlyWhenItsFieldsChange) {
    const V3BuildingPinPainter painter = V3BuildingPinPainter::forRecord(false, kPrimary);
    // Both images are 48 by 48 and only the size given to the painter differs, so equal pictures
    // mean that size moves no pixel.
    EXPECT_EQ(paintPainter(painter, 1, {48, 48}), paintPainter(painter, 1, {200, 90}));
    EXPECT_FALSE(painter.shouldRepaint(V3BuildingPinPainter::forRecord(false, kPrimary)));
    EXPECT_TRUE(painter.shouldRepaint(V3BuildingPinPainter::forRecord(true, kPrimary)));
    // The copy keeps the white ring and changes the fill alone, which shows that the fill is
    // compared too and not just the ring.
    V3BuildingPinPainter otherFill = painter;
    otherFill.fill = Qt::black;
    EXPECT_TRUE(painter.shouldRepaint(otherFill));
}

TEST(V3MapPinFace, SinglePinsShowTheirBadgesAtTheEndEdgeAndGroupsNever) {
    V3MapPinFace plain;
    V3MapPinFace marked;
    marked.saved = true;
    marked.compared = true;
    const QImage ltr = paintFace(marked);
    const QPointF saved = v3_map_pin::savedBadgeRect({0, 0, 48, 48}, false).center();
    const QPointF compared = v3_map_pin::comparedBadgeRect({0, 0, 48, 48}, false).center();
    // The centre lies 7.5 in from the right edge (48 - 7.5 = 40.5) and 7.5 down from the top.
    EXPECT_EQ(saved, QPointF(40.5, 7.5));
    EXPECT_EQ(compared, QPointF(40.5, 33.5));
    // The badge's white disc sits where the plain pin has none (its icon is dark slate at the centre).
    EXPECT_FALSE(near(paintFace(plain).pixelColor(44, 4), Qt::white, 60));
    // The sample is 3.5 right of and above the badge's centre, so it lands on the white disc and
    // not on the mark in its middle.
    EXPECT_TRUE(near(ltr.pixelColor(44, 4), Qt::white, 60));
    // Right to left the badges move to the left edge.
    EXPECT_EQ(v3_map_pin::savedBadgeRect({0, 0, 48, 48}, true).left(), 0);
    // Column 3 is the mirror of column 44 in a 48 wide image (47 - 44 = 3).
    EXPECT_TRUE(near(paintFace(marked, true).pixelColor(3, 4), Qt::white, 60));

    V3MapPinFace group;
    group.count = 5;
    V3MapPinFace markedGroup = group;
    markedGroup.saved = true;
    markedGroup.compared = true;
    // Comparing whole pictures shows that neither mark leaves a single pixel on a group.
    EXPECT_EQ(paintFace(group), paintFace(markedGroup));
}

TEST(V3MapPinFace, CountZeroIsASinglePinAndTwoMakeANearWhiteGroupFace) {
    V3MapPinFace none;
    none.count = 0;
    EXPECT_TRUE(none.single());
    EXPECT_TRUE(near(paintFace(none).pixelColor(24, 8), QColor(0x16, 0x23, 0x2E), 12));
    V3MapPinFace group;
    group.count = 2;
    EXPECT_FALSE(group.single());
    // The tolerance is tight enough to tell this fill from pure white, which is 7 + 5 + 4 = 16
    // away.
    EXPECT_TRUE(near(paintFace(group).pixelColor(8, 24), QColor(0xF8, 0xFA, 0xFB), 12));
    // Selected: the border turns primary and 2.5 wide.
    group.selected = true;
    EXPECT_EQ(v3_map_pin::groupBorder(true, kPrimary), kPrimary);
    EXPECT_EQ(v3_map_pin::groupBorderWidth(true), 2.5);
    EXPECT_EQ(v3_map_pin::groupBorder(false, kPrimary), QColor(Qt::white));
    // At scale 10 this pixel is the logical point (24, 4.2), on the top of the border.
    EXPECT_TRUE(near(paintFace(group, false, 10).pixelColor(240, 42), kPrimary, 40));
    EXPECT_EQ(v3_map_pin::defaultKindBadge(true), QStringLiteral("مبانٍ"));
    EXPECT_EQ(v3_map_pin::defaultKindBadge(false), QStringLiteral("BUILDINGS"));
}

TEST(V3MapPinWidget, IsAButtonOnlyWithATapAndAlwaysHasItsTooltip) {
    V3MapPinFace face;
    face.label = QStringLiteral("Marina Gate · Approved building point");
    // Built without a callback, so this pin only shows its face; the next one gets a callback and
    // becomes a button.
    V3MapPin sample(face);
    int taps = 0;
    V3MapPin pressable(face, [&taps] { ++taps; });
    EXPECT_EQ(sample.toolTip(), face.label);
    QAccessibleInterface* sampleNode = QAccessible::queryAccessibleInterface(&sample);
    QAccessibleInterface* pressableNode = QAccessible::queryAccessibleInterface(&pressable);
    ASSERT_NE(sampleNode, nullptr);
    ASSERT_NE(pressableNode, nullptr);
    EXPECT_NE(sampleNode->role(), QAccessible::Button);
    EXPECT_EQ(pressableNode->role(), QAccessible::Button);
    EXPECT_EQ(pressableNode->text(QAccessible::Name), face.label);
    pressable.activate();
    // Activating the pin without a callback must do nothing, so the count stays at the one tap of
    // the other pin.
    sample.activate();
    EXPECT_EQ(taps, 1);
}


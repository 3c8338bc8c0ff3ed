// The pan-and-zoom view: its rules (bounds, the anchor that stays put, the content that always covers
// the view) and the widget's wheel, drag, double click and keys, read back through the child's geometry.
#include "kivo_fixture.h"

#include "kivo/content/zoom_pan_view.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QFontMetrics>
#include <cmath>

#include <QAccessible>
#include <QTest>
#include <QWheelEvent>

using namespace kivo_test;

TEST(ZoomPan, ZoomKeepsTheAnchorAndTheContentCoversTheView) {
    const QSizeF view(400, 300);
    ZoomPan zoom;
    zoom.zoomAt(2.0, QPointF(100, 150), view);
    EXPECT_DOUBLE_EQ(zoom.scale, 2.0);
    EXPECT_EQ(zoom.offset, QPointF(-100, -150)) << "the point under (100, 150) stays under it";

    // Panning stops where an edge of the content meets the view's edge.
    zoom.panBy(QPointF(500, 500), view);
    EXPECT_EQ(zoom.offset, QPointF(0, 0));
    zoom.panBy(QPointF(-5000, -5000), view);
    EXPECT_EQ(zoom.offset, QPointF(-400, -300));

    // Bounds: never below fitted (which also brings the content back to the origin), at most 6 ×.
    zoom.zoomAt(0.1, QPointF(0, 0), view);
    EXPECT_DOUBLE_EQ(zoom.scale, ZoomPan::kMinScale);
    EXPECT_EQ(zoom.offset, QPointF(0, 0));
    zoom.zoomAt(100, QPointF(200, 150), view);
    EXPECT_DOUBLE_EQ(zoom.scale, ZoomPan::kMaxScale);
    // Nonsense factors and an empty view change nothing.
    const ZoomPan before = zoom;
    zoom.zoomAt(0, QPointF(), view);
    zoom.zoomAt(std::nan(""), QPointF(), view);
    zoom.zoomAt(2, QPointF(), QSizeF());
    EXPECT_DOUBLE_EQ(zoom.scale, before.scale);
    EXPECT_EQ(zoom.offset, before.offset);

    // A view that grows keeps the offset within reach.
    zoom.reset();
    zoom.zoomAt(2, QPointF(400, 300), view);
    EXPECT_EQ(zoom.offset, QPointF(-400, -300));
    zoom.scale = 1.2;
    zoom.clamp(view);
    EXPECT_EQ(zoom.offset, QPointF(-80, -60));
}

class ZoomPanViewTest : public KivoTest {};

TEST_F(ZoomPanViewTest, WheelDragDoubleClickAndKeysMoveTheContent) {
    auto* content = new QWidget;
    ZoomPanView view(content);
    view.resize(400, 300);
    view.setAccessibleName(QStringLiteral("Photos"));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(content->geometry(), QRect(0, 0, 400, 300)) << "fitted";
    EXPECT_TRUE(content->testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Photos"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Zoom: 100%"));

    // Dragging a fitted photo moves nothing.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(&view, QPoint(100, 100));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(content->pos(), QPoint(0, 0));

    // A double click zooms 2.5 × around the point, a second one fits again.
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(content->geometry(), QRect(-60, -45, 1000, 750));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Zoom: 250%"));
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(content->geometry(), QRect(0, 0, 400, 300));

    // The wheel zooms around the pointer: one notch up is 1.25 ×.
    QWheelEvent wheel(QPointF(400, 300), view.mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(content->geometry(), QRect(-100, -75, 500, 375));

    // Zoomed in, a drag pans within the content's edges.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(&view, QPoint(250, 160));
    EXPECT_EQ(content->pos(), QPoint(-50, -65));
    QTest::mouseMove(&view, QPoint(390, 290));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(390, 290));
    EXPECT_EQ(content->pos(), QPoint(0, 0));

    // Keys: an arrow shows more of its side, "+" and "-" zoom around the centre, "0" fits.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(content->pos(), QPoint(-48, 0));
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_NEAR(view.view().scale, 1.5625, 1e-9);
    QTest::keyClick(&view, Qt::Key_Minus);
    EXPECT_NEAR(view.view().scale, 1.25, 1e-9);
    QTest::keyClick(&view, Qt::Key_0);
    EXPECT_EQ(content->geometry(), QRect(0, 0, 400, 300));
}

// The liquid button takes an optional icon: it asks for room for it and draws it at the start edge.
TEST_F(ZoomPanViewTest, LiquidButtonDrawsItsIconBeforeTheLabel) {
    ZeltoLiquidButton plain(QStringLiteral("Share"));
    ZeltoLiquidButton withIcon(QStringLiteral("Share"));
    withIcon.setIcon(QStringLiteral("share"));
    EXPECT_EQ(withIcon.icon(), QStringLiteral("share"));
    EXPECT_EQ(withIcon.sizeHint().width(), plain.sizeHint().width() + 28);
    EXPECT_EQ(withIcon.accessibleName(), QStringLiteral("Share")) << "the icon does not change the name";

    // Where the centred label alone would start: ink before it can only be the icon.
    const int textWidth = QFontMetrics(design::font(design::theme().text.labelLarge)).horizontalAdvance(QStringLiteral("Share"));
    const int before = 100 - textWidth / 2 - 2;
    const auto inkAtStart = [before](ZeltoLiquidButton& button, Qt::LayoutDirection direction) {
        button.setLayoutDirection(direction);
        button.resize(200, 44);
        const QImage image = button.grab().toImage();
        // Anything that is not the pill's own fill, between its rounded end and the label.
        const int side = direction == Qt::LeftToRight ? 30 : 169;
        const QColor fill = image.pixelColor(side * image.width() / 200, image.height() / 2);
        int ink = 0;
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
            for (int i = 24; i < before; ++i) {
                const int x = direction == Qt::LeftToRight ? i : 199 - i;
                const QColor pixel = image.pixelColor(x * image.width() / 200, y);
                const int distance = std::abs(pixel.red() - fill.red()) + std::abs(pixel.green() - fill.green()) +
                                     std::abs(pixel.blue() - fill.blue());
                ink += distance > 90 ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_EQ(inkAtStart(plain, Qt::LeftToRight), 0);
    EXPECT_GT(inkAtStart(withIcon, Qt::LeftToRight), 4);
    EXPECT_GT(inkAtStart(withIcon, Qt::RightToLeft), 4) << "mirrored right to left";
}

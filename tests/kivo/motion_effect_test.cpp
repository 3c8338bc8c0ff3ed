// The moving effects as the screen shows them: a widget faded out or moved away by its effect is not
// where it stands in the window's own picture (a widget drawn straight through would be).
#include "kivo/foundation/motion_effect.h"
#include "kivo/pages/slide_in.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Moved final : public KivoMotionEffect {
public:
    double opacity = 1;
    QTransform transform;

protected:
    void draw(QPainter* painter) override { drawMoved(painter, opacity, transform); }
};

QColor shownAt(QWidget& window, QPoint point) {
    window.repaint();
    QApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().pixelColor(point);
}

TEST(KivoMotionEffect, TheWindowShowsTheWidgetFadedAndMovedAsItsEffectSays) {
    QWidget window;
    window.resize(200, 200);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    auto* card = new QWidget(&window);
    card->setGeometry(50, 50, 100, 100);
    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    card->setPalette(red);
    card->setAutoFillBackground(true);
    auto* effect = new Moved;
    card->setGraphicsEffect(effect);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QPoint inside(100, 60);
    EXPECT_EQ(shownAt(window, inside), QColor(Qt::red)) << "standing as it is";
    effect->opacity = 0;
    EXPECT_EQ(shownAt(window, inside), QColor(Qt::white)) << "faded out";
    effect->opacity = 0.5;
    const QColor half = shownAt(window, inside);
    EXPECT_NEAR(half.green(), 128, 8) << "half faded";
    effect->opacity = 1;
    effect->transform = QTransform::fromTranslate(0, 80);
    EXPECT_EQ(shownAt(window, inside), QColor(Qt::white)) << "moved down and away from its top";
    EXPECT_EQ(shownAt(window, {100, 140}), QColor(Qt::red)) << "moved down";
}

}  // namespace

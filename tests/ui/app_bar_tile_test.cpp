// The app bar's action tiles: an ink splash where the tap lands, over 200 ms.
#include "ui/controls/app_bars.h"
#include "ui/presentation/design_context.h"
#include "support/manual_clock.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

// Drives a tile with real mouse and key events while a manual clock decides how far the splash has
// run. The design context is shared by the whole process, so the environment is put back after
// each test, even when an expectation fails. Without that, reduced motion would carry over into
// later tests.
class AppBarTile : public ::testing::Test {
protected:
    void TearDown() override { DesignContext::instance().setEnvironment({}); }
};

}  // namespace

TEST_F(AppBarTile, SplashesOnATapForTwoHundredMillisecondsAndNotUnderReducedMotion) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    int taps = 0;
    GlassAppBarActionTile tile({QStringLiteral("refresh"), [&taps] { ++taps; }, QStringLiteral("Reload")}, 20);
    tile.show();
    QApplication::processEvents();

    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_TRUE(tile.isSplashing());
    EXPECT_EQ(tile.drawnScale(), 1.0) << "the tile does not shrink under the press";
    QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(taps, 1);
    // 100 ms is inside the splash; the further 120 makes 220, past its 200.
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_TRUE(tile.isSplashing());
    clock.advance(std::chrono::milliseconds(120));
    EXPECT_FALSE(tile.isSplashing());

    // Enter taps without a press: the splash spreads all the same.
    tile.setFocus();
    QTest::keyClick(&tile, Qt::Key_Return);
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(tile.isSplashing());
    // Runs out the splash from Enter, so that the last check sees only what the reduced-motion
    // click does.
    clock.advance(std::chrono::milliseconds(250));

    ViewEnvironment environment;
    environment.disableAnimations = true;
    DesignContext::instance().setEnvironment(environment);
    QTest::mouseClick(&tile, Qt::LeftButton);
    // The tap still counts; only the splash is left out.
    EXPECT_EQ(taps, 3);
    EXPECT_FALSE(tile.isSplashing());
}

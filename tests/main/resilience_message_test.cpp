// The root message area: one floating bar at a time along the window's bottom, in the neutral or the
// error style, closing by itself; nothing is shown while there is no area.
#include "main/zelto_app_resilience.h"

#include "support/manual_clock.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(ResilienceMessage, OneFloatingBarAtATimeThatClosesByItself) {
    using namespace zelto_app_resilience;
    ASSERT_TRUE(zeltoScaffoldMessengerKey().isNull());
    showZeltoResilienceMessage(QStringLiteral("Nobody hears this"));  // no area yet: nothing happens

    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    QWidget window;
    window.resize(1280, 720);
    auto* area = new ZeltoMessageArea(&window);
    zeltoScaffoldMessengerKey() = area;
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(area->showsMessage());

    showZeltoResilienceMessage(QStringLiteral("You are offline."));
    EXPECT_TRUE(area->showsMessage());
    EXPECT_EQ(area->text(), QStringLiteral("You are offline."));
    EXPECT_FALSE(area->isError());
    // Floating: 15 in from each side and 10 up from the bottom.
    EXPECT_EQ(area->geometry().left(), 15);
    EXPECT_EQ(area->geometry().right(), 1280 - 15 - 1);
    EXPECT_EQ(area->geometry().bottom(), 720 - 10 - 1);

    clock.advance(std::chrono::milliseconds(3000));
    showZeltoResilienceMessage(QStringLiteral("The connection could not refresh yet."), true);
    EXPECT_EQ(area->text(), QStringLiteral("The connection could not refresh yet."));
    EXPECT_TRUE(area->isError());
    clock.advance(std::chrono::milliseconds(3000));
    EXPECT_TRUE(area->showsMessage()) << "the new bar has its own time";
    clock.advance(ZeltoMessageArea::kShownFor);
    EXPECT_FALSE(area->showsMessage());

    delete area;
    EXPECT_TRUE(zeltoScaffoldMessengerKey().isNull());
}

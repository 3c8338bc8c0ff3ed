// The embedded chat panel: compact at the bottom trailing corner of a wide window, full-window when
// expanded, not closable while the chat is busy, and closing itself when the account changes.
#include "screens/ai_chat/zelto_chat_panel.h"

#include "kivo/controls/icon_button.h"

#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One panel is carried through all its states in order, so each step depends on the one before.
// The animations run in real time: each wait is 100 ms longer than the motion it covers (340 for
// 240, 320 for 220).
TEST(ZeltoChatPanel, CompactExpandedBusyAndAccountChange) {
    QWidget window;
    window.resize(1200, 1000);
    window.show();
    std::function<void(bool)> reportBusy;
    qint64 account = 1001;
    ZeltoChatPanel::Options options;
    options.title = QStringLiteral("Zelto AI");
    options.icon = QStringLiteral("auto_awesome");
    options.idPrefix = QStringLiteral("ai");
    // The builder hands the busy callback out to the test, which can then act as the chat content
    // and switch the busy state by hand.
    options.builder = [&reportBusy](std::function<void(bool)> onBusy, QWidget* parent) {
        reportBusy = std::move(onBusy);
        return new QWidget(parent);
    };
    options.account = [&account] { return account; };
    auto* panel = new ZeltoChatPanel(std::move(options), &window);
    QSignalSpy closed(panel, &ZeltoChatPanel::closed);
    // It comes in from one full height below its place over 240 ms.
    EXPECT_TRUE(panel->entering());
    EXPECT_GE(panel->panel()->geometry().top(), 1000);
    QTest::qWait(340);
    EXPECT_FALSE(panel->entering());
    // Compact size is 480 by 720, set flush into the corner: 1200 - 480 = 720 from the left, 1000
    // - 720 = 280 from the top.
    EXPECT_EQ(panel->panel()->geometry(), QRect(720, 280, 480, 720));
    EXPECT_TRUE(ZeltoChatPanel::contains(panel->panel()));

    // Expanding grows the panel to the window over 220 ms, its corners squared.
    panel->setExpanded(true);
    EXPECT_TRUE(panel->resizing());
    EXPECT_NE(panel->panel()->geometry(), QRect(0, 0, 1200, 1000));
    QTest::qWait(320);
    EXPECT_FALSE(panel->resizing());
    EXPECT_EQ(panel->panel()->geometry(), QRect(0, 0, 1200, 1000));
    // The cast is unchecked, so it relies on panel() really being a ZeltoSurface.
    EXPECT_EQ(static_cast<ZeltoSurface*>(panel->panel())->radii().topLeft, 0.0);
    auto* expand = panel->findChild<KivoIconButton*>(QStringLiteral("ai_panel_expand"));
    ASSERT_NE(expand, nullptr);
    // Name and icon describe what the next click does, so an expanded panel offers to compact.
    EXPECT_EQ(expand->accessibleName(), QStringLiteral("Compact chat"));
    EXPECT_EQ(expand->icon(), QStringLiteral("close_fullscreen"));

    reportBusy(true);
    auto* close = panel->findChild<KivoIconButton*>(QStringLiteral("ai_panel_close"));
    EXPECT_EQ(close->accessibleName(), QStringLiteral("Finishing your request…"));
    EXPECT_FALSE(panel->requestClose());
    EXPECT_EQ(closed.count(), 0);
    reportBusy(false);

    // The account closure reads this variable when called, so the new id reaches the panel at
    // recheckAccess. Busy was cleared first, as a busy panel refuses to close.
    account = 1002;
    panel->recheckAccess();
    EXPECT_EQ(closed.count(), 1);
    // Pending deletions run while the captured locals still exist; they are declared after the
    // window and go before it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ZeltoChatPanel, WithMotionReducedItIsInItsPlaceAtOnce) {
    ViewEnvironment still = DesignContext::instance().environment();
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    QWidget window;
    window.resize(1200, 1000);
    window.show();
    ZeltoChatPanel::Options options;
    options.idPrefix = QStringLiteral("ai");
    auto* panel = new ZeltoChatPanel(std::move(options), &window);
    // Checked with no wait after construction, so even a very short entrance would fail here.
    EXPECT_FALSE(panel->entering());
    EXPECT_EQ(panel->panel()->geometry(), QRect(720, 280, 480, 720));
    // The environment belongs to a shared instance, so the flag is turned off again for the tests
    // that follow.
    still.disableAnimations = false;
    DesignContext::instance().setEnvironment(still);
    panel->requestClose();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

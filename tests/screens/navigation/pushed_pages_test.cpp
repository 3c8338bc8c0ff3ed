// A pushed page a caller waits for: the wait ends when the page goes, with the value it handed back.
#include "screens/navigation/pushed_pages.h"
#include "shell/app_navigator.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Drives two coroutine waits on one navigator, the first ended by popping the page and the second
// by calling the callback its builder received; queued events and deferred deletions are delivered
// by hand between steps, as no event loop is running.
void settlePushedPages() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        // processEvents leaves deferred deletions queued, so a deleteLater takes effect only
        // through this call.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

TEST(PushedPages, TheWaitEndsWhenThePageIsPoppedOrHandsBackItsValue) {
    AppNavigator navigator;
    auto* base = new QWidget;
    navigator.push(base, QStringLiteral("base"));
    QCoro::Task<void> waiting = desktop_navigation::pushAndWait(
        base, [](QWidget* parent) { return new QWidget(parent); }, QStringLiteral("pushed"));
    settlePushedPages();
    ASSERT_EQ(navigator.depth(), 2);
    EXPECT_FALSE(waiting.isReady());
    navigator.maybePop();
    settlePushedPages();
    EXPECT_TRUE(waiting.isReady()) << "the page is gone, the wait must end";

    std::function<void(QVariant)> hand;
    QCoro::Task<QVariant> asking = desktop_navigation::pushForResult(
        base,
        [&hand](QWidget* parent, std::function<void(QVariant)> done) {
            // Kept outside the builder so the test can answer after the page is up.
            hand = std::move(done);
            return new QWidget(parent);
        },
        QStringLiteral("asked"));
    settlePushedPages();
    hand(QVariant(7));
    settlePushedPages();
    ASSERT_TRUE(asking.isReady());
    EXPECT_EQ(QCoro::waitFor(std::move(asking)).toInt(), 7);
    // No maybePop this time: handing back 7 alone took the page off, leaving base.
    EXPECT_EQ(navigator.depth(), 1);
}

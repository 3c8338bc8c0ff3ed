// The promotion title's on-screen test: scrolling viewports, stacks, hidden subtrees and the window's edge.
#include "screens/promotions/promotion_views.h"

#include "support/environment_guard.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

TEST(PromotionVisibility, ViewportsStacksHiddenSubtreesAndTheWindowsEdge) {
    QWidget window;
    window.resize(400, 300);
    auto* stack = new QStackedWidget(&window);
    stack->setGeometry(0, 0, 400, 300);
    auto* page = new QWidget;
    auto* other = new QWidget;
    stack->addWidget(page);
    stack->addWidget(other);

    // A scroll area 200 high over content 1000 high; one title at the top, one far below.
    auto* area = new QScrollArea(page);
    area->setGeometry(0, 0, 400, 200);
    auto* content = new QWidget;
    content->resize(380, 1000);
    auto* top = new QWidget(content);
    top->setGeometry(0, 10, 100, 20);
    auto* below = new QWidget(content);
    below->setGeometry(0, 600, 100, 20);
    area->setWidget(content);

    // Beside the area: one title on the page itself, one at the window's right edge (touching only).
    auto* plain = new QWidget(page);
    plain->setGeometry(0, 220, 100, 20);
    auto* outside = new QWidget(page);
    outside->setGeometry(400, 220, 100, 20);
    auto* hiddenParent = new QWidget(page);
    hiddenParent->setGeometry(150, 220, 100, 20);
    auto* underHidden = new QWidget(hiddenParent);
    underHidden->setGeometry(0, 0, 50, 20);

    // A plain widget whose children are stacked by a stacked layout.
    auto* deck = new QWidget(page);
    deck->setGeometry(260, 220, 100, 40);
    auto* deckLayout = new QStackedLayout(deck);
    auto* shownCard = new QWidget;
    auto* hiddenCard = new QWidget;
    deckLayout->addWidget(shownCard);
    deckLayout->addWidget(hiddenCard);

    window.show();
    hiddenParent->hide();

    EXPECT_FALSE(promotionIsVisible(nullptr));
    EXPECT_TRUE(promotionIsVisible(top));
    EXPECT_FALSE(promotionIsVisible(below)) << "outside the list's viewport";
    EXPECT_TRUE(promotionIsVisible(plain));
    EXPECT_FALSE(promotionIsVisible(outside)) << "touching the window's edge is not overlapping";
    EXPECT_FALSE(promotionIsVisible(underHidden));
    EXPECT_TRUE(promotionIsVisible(shownCard));
    EXPECT_FALSE(promotionIsVisible(hiddenCard));

    // Scrolling brings the lower title in and takes the upper one out.
    area->ensureWidgetVisible(below, 0, 0);
    EXPECT_TRUE(promotionIsVisible(below));
    EXPECT_FALSE(promotionIsVisible(top));

    // Another page of the stack on top hides every title of this one.
    stack->setCurrentWidget(other);
    EXPECT_FALSE(promotionIsVisible(below));
    EXPECT_FALSE(promotionIsVisible(plain));
}

// Without motion a title too wide for its box stays at its start, and the wheel moves it by hand as far
// as its ends and no further.
TEST(PromotionScrollingTitleTest, WithoutMotionTheWheelScrollsItBetweenItsEnds) {
    EnvironmentGuard environment;
    environment.stillMotion();
    QWidget window;
    window.resize(200, 60);
    auto* title = new PromotionScrollingTitle(QStringLiteral("Sobha Hartland II waterfront villas and townhouses"),
                                              QFont(), 12, &window);
    title->setGeometry(0, 0, 120, 30);
    window.show();
    ASSERT_GT(title->overflow(), 1);
    const auto wheel = [title](int delta) {
        QWheelEvent event(QPointF(10, 10), title->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(title, &event);
        return event.isAccepted();
    };
    EXPECT_EQ(title->offset(), 0);
    EXPECT_TRUE(wheel(-120));
    EXPECT_GT(title->offset(), 0);
    for (int i = 0; i < 100; ++i) {
        (void)wheel(-120);
    }
    EXPECT_EQ(title->offset(), title->overflow()) << "stops at its end";
    for (int i = 0; i < 100; ++i) {
        (void)wheel(120);
    }
    EXPECT_EQ(title->offset(), 0) << "and at its start";
}

}  // namespace

// The promotion host over a home page: the popup and the edge card float over the window, so they must
// leave with the home (a page pushed over it) and the edge card must come back with it.
#include "screens/promotions/home_promotion_host.h"

#include "kivo/dialogs/liquid_dialog.h"

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

HomePromotion promotion() {
    return HomePromotion(boost::json::parse(R"({"id":"p1","title":"Marina launch","subtitle":"Waterfront"})").as_object());
}

TEST(HomePromotionHostTest, PopupAndEdgeCardLeaveWithTheHomeAndTheEdgeCardReturns) {
    QWidget window;
    window.resize(1200, 800);
    auto* stack = new QStackedWidget(&window);
    stack->setGeometry(window.rect());
    auto* home = new QWidget;
    auto* other = new QWidget;
    stack->addWidget(home);
    stack->addWidget(other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // No signed-in scope: the host loads nothing by itself; the presenter's requests are sent by hand.
    HomePromotionHost host(home, QString(), {});
    Q_EMIT host.presenter().edgeRequested(promotion());
    ASSERT_NE(host.edgeCard(), nullptr);
    EXPECT_TRUE(host.edgeCard()->isVisible());
    Q_EMIT host.presenter().popupRequested(promotion());
    ASSERT_NE(host.popup(), nullptr);
    QPointer<ZeltoLiquidDialog> popup = host.popup();
    EXPECT_TRUE(popup->isVisible());

    stack->setCurrentWidget(other);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull() || !popup->isVisible()) << "the popup closes when the home is left";
    EXPECT_EQ(host.popup(), nullptr);
    ASSERT_NE(host.edgeCard(), nullptr);
    EXPECT_FALSE(host.edgeCard()->isVisible()) << "the edge card hides over another page";

    stack->setCurrentWidget(home);
    ASSERT_NE(host.edgeCard(), nullptr);
    EXPECT_TRUE(host.edgeCard()->isVisible()) << "the edge card comes back with the home";
}

// On a low window the edge card takes at most 0.55 of its height and scrolls the rest.
TEST(HomePromotionHostTest, TheEdgeCardScrollsWithinItsShareOfALowWindow) {
    QWidget window;
    window.resize(1200, 200);
    auto* home = new QWidget(&window);
    home->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HomePromotionHost host(home, QString(), {});
    Q_EMIT host.presenter().edgeRequested(promotion());
    auto* edge = qobject_cast<QScrollArea*>(host.edgeCard());
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(edge->widget(), nullptr);
    EXPECT_LE(edge->height(), 110);
    EXPECT_LE(edge->width(), 252);
    EXPECT_GT(edge->widget()->height(), edge->viewport()->height()) << "the rest of the card scrolls";
}

}  // namespace

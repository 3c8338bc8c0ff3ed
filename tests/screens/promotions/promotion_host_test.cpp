// The promotion host over a home page: the popup and the edge card float over the window, so they must
// leave with the home (a page pushed over it) and the edge card must come back with it.
#include "screens/promotions/home_promotion_host.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "platform/platform_services.h"
#include "services/ai/zelto_ai_config.h"
#include "support/fakes/fake_platform.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDateTime>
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

namespace {

QCoro::Task<std::pair<int, QByteArray>> feedAnswer(QByteArray body) {
    co_return std::pair<int, QByteArray>{200, body};
}

// An opening whose map fails: the failure does not leave the host opening, so the next open runs again.
TEST(HomePromotionHostTest, AFailedMapOpeningLetsTheNextOpeningRun) {
    fakes::FakePlatform platform;
    platform_services::setRegistry(&platform.registry());
    ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok"); });
    struct Restore {
        ~Restore() {
            ZeltoAiConfig::instance().setTokenGetter({});
            HomePromotionPresenter::sessionShown().clear();
            platform_services::setRegistry(nullptr);
        }
    } restore;
    const QByteArray body = QByteArray::fromStdString(
        R"({"ok":true,"server_time":")" +
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() +
        R"(","items":[{"id":"M","target_type":"project","target_id":"m","placements":["home"],"open_behavior":"map"}]})");
    auto repository = std::make_unique<HomePromotionRepository>(
        false, [body](QString, QList<QPair<QString, QString>>) { return feedAnswer(body); });
    QWidget home;
    home.show();
    int attempts = 0;
    HomePromotionHost host(
        &home, QStringLiteral("7"),
        [&attempts](QPointer<QWidget>, HomePromotion) -> QCoro::Task<void> {
            ++attempts;
            throw std::runtime_error("map unavailable");
            co_return;
        },
        std::move(repository));
    ASSERT_TRUE(QTest::qWaitFor([&host] { return host.controller().find(QStringLiteral("M")).has_value(); }));
    const HomePromotion promotion = *host.controller().find(QStringLiteral("M"));
    host.open(promotion);
    ASSERT_TRUE(QTest::qWaitFor([&host] { return !host.presenter().opening(); }));
    EXPECT_EQ(attempts, 1);
    host.open(promotion);
    ASSERT_TRUE(QTest::qWaitFor([&attempts] { return attempts == 2; }))
        << "a failed opening does not block the next";
}

}  // namespace

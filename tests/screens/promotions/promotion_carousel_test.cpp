// The home's promotion carousel: quick and slow drags in both directions, the cross-fade between cards,
// the label box beside the logo, the card rules, the details page's map action, and no auto-advance
// while the application is in the background.
#include "platform/platform_services.h"
#include "components/home/home_carousel_heading.h"
#include "screens/promotions/promotion_views.h"
#include "services/ai/zelto_ai_config.h"
#include "services/error_reporting/error_reporting.h"
#include "shell/app_lifecycle.h"
#include "services/promotions/home_promotion_controller.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "ui/controls/liquid_button.h"
#include "utils/clock.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Ignores both arguments, so whatever the repository asks for gets the same three cards. Their
// order fixes the indexes used below: First is 0, Second 1 and Third 2.
QCoro::Task<std::pair<int, QByteArray>> threePromotions(QString, QList<QPair<QString, QString>>) {
    co_return std::make_pair(
        200, QByteArray(R"({"ok":true,"items":[)"
                        R"({"id":"a","target_type":"developer","target_id":"1","title":"First","placements":["home"]},)"
                        R"({"id":"b","target_type":"developer","target_id":"2","title":"Second","placements":["home"]},)"
                        R"({"id":"c","target_type":"developer","target_id":"3","title":"Third","placements":["home"]}]})"));
}

// Two kinds of time run here. The manual clock decides drag speeds and the auto-advance and moves
// only when a test advances it, while QTest::qWait spends real time on layout, fades and
// coroutines. The carousel is built on a controller that has already loaded its cards, and taps on
// a card are counted in `opened`.
class PromotionCarouselTest : public ::testing::Test {
protected:
    // The override is in place before the body runs, so the load and the carousel's first wait
    // already use the manual clock.
    PromotionCarouselTest() : m_clockOverride(clock) {
        platform_services::setRegistry(&platform.registry());
        AppLifecycle::instance().resetForTests();
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok"); });
        // The load is started here but not awaited. The faked fetch answers without waiting, so a
        // few rounds of events are enough to finish it before the carousel is built.
        QCoro::connect(controller.load(), QCoreApplication::instance(), [] {});
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        carousel = std::make_unique<PromotionCarousel>(&controller, [this](const HomePromotion&) { ++opened; });
        carousel->resize(400, 320);
        carousel->show();
        QTest::qWait(20);
        // Nobody's pointer on it (the offscreen cursor may start inside the window).
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(carousel.get(), &leave);
    }
    ~PromotionCarouselTest() override {
        // The carousel goes first, while the controller it points to still exists. The shared
        // instances are reset after that, and the registry is detached because it belongs to
        // `platform`, which is about to be destroyed.
        carousel.reset();
        AppLifecycle::instance().resetForTests();
        ZeltoAiConfig::instance().setTokenGetter({});
        platform_services::setRegistry(nullptr);
    }

    // Presses on the card, moves it by `dx` in steps and lets go after `held`.
    void drag(double dx, std::chrono::milliseconds held) {
        QWidget* card = carousel->findChild<PromotionCampaignCard*>();
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(card, nullptr);
        const QPointF start(200, 60);
        const auto send = [card](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, card->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(card, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // The clock advances before each move, so the drag's duration is spread over its steps.
        // For -200 in 200 ms the pointer passes 150, 100, 50 and 0 at 50 ms intervals, and the
        // release comes at the time of the last move.
        for (int i = 1; i <= 4; ++i) {
            clock.advance(held / 4);
            send(QEvent::MouseMove, start + QPointF(dx * i / 4, 0), Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, start + QPointF(dx, 0), Qt::NoButton);
        QTest::qWait(5);
    }

    ManualClock clock;
    fakes::FakePlatform platform;
    // Declared before the controller, which keeps a pointer to it, and so destroyed after it.
    HomePromotionRepository repository{false, &threePromotions};
    HomePromotionController controller{&repository};
    std::unique_ptr<PromotionCarousel> carousel;
    int opened = 0;

private:
    // Declared last and so destroyed first, while the clock it refers to is still alive.
    ScopedClockOverride m_clockOverride;
};

TEST(PromotionCarouselDrag, OnlyAQuickDragMovesAndItsDirectionFollowsTheLayout) {
    struct Case {
        double dx;
        qint64 ms;
        bool rtl;
        int step;
    };
    // Speed is what counts, and the limit is exclusive: 80 px in 1000 ms stays, 81 px moves. A
    // drag of 40 px in 0 ms counts as quick, so no time at all must not break the division. A
    // right-to-left layout turns the sign round, and no distance gives no step.
    const Case cases[] = {
        {120, 1000, false, -1}, {120, 1000, true, 1},   {-120, 1000, false, 1}, {-120, 1000, true, -1},
        {60, 1000, false, 0},   {80, 1000, false, 0},   {81, 1000, false, -1},  {40, 0, false, -1},
        {0, 100, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(promotion_carousel::dragStep(c.dx, c.ms, c.rtl), c.step) << c.dx << " px in " << c.ms << " ms";
    }
}

TEST_F(PromotionCarouselTest, AQuickDragMovesWithoutOpeningASlowOneOnlyWaitsAgain) {
    ASSERT_EQ(carousel->count(), 3);
    drag(-200, 200ms);  // 1000 px/s toward the left
    EXPECT_EQ(carousel->index(), 1);
    EXPECT_EQ(opened, 0) << "the drag's release is no tap";
    // Below the limit of 80 px/s, so the card stays and the wait for the next advance starts
    // afresh.
    drag(60, 1000ms);  // 60 px/s
    EXPECT_EQ(carousel->index(), 1);
    EXPECT_TRUE(carousel->isAdvancePending());
    drag(200, 200ms);
    EXPECT_EQ(carousel->index(), 0);
    EXPECT_EQ(opened, 0);
}

TEST_F(PromotionCarouselTest, CardsCrossFadeAndTheBackgroundHoldsTheAdvance) {
    carousel->move(1);
    auto* fading = carousel->findChild<QLabel*>(QStringLiteral("promotion_crossfade"));
    ASSERT_NE(fading, nullptr) << "the leaving card fades out over the coming one";
    // The QPointer turns null when the label is deleted, which tells a removed label from one that
    // is merely transparent.
    const QPointer<QLabel> gone(fading);
    QTest::qWait(promotion_carousel::kFadeMs + 150);
    EXPECT_TRUE(gone.isNull());

    EXPECT_TRUE(carousel->isAdvancePending());
    AppLifecycle::instance().report(AppLifecycleState::paused);
    // Going to the background drops the pending advance, so the 20 seconds that follow move
    // nothing. Resuming starts a new wait, and 8 seconds of that are enough to reach the third
    // card.
    EXPECT_FALSE(carousel->isAdvancePending());
    clock.advance(20s);
    EXPECT_EQ(carousel->index(), 1);
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    clock.advance(8s);
    EXPECT_EQ(carousel->index(), 2);
}

TEST_F(PromotionCarouselTest, TheHeadingIsTheSharedOneAndTheLabelBoxTakesTheRestOfTheLine) {
    const auto* heading = carousel->findChild<HomeCarouselHeading*>();
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->title()->text(), QStringLiteral("Featured for you"));
    carousel->resize(900, 320);
    QTest::qWait(20);
    const auto* box = carousel->findChild<QWidget*>(QStringLiteral("promotion_label_box"));
    const auto* card = carousel->findChild<PromotionCampaignCard*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(card, nullptr);
    // Beside the logo, up to the card's inner edge (the carousel card has no dismiss button).
    const QRect inCard(box->mapTo(card, QPoint(0, 0)), box->size());
    // The box's position is mapped into the card first, since its own coordinates are relative to
    // its parent.
    EXPECT_GT(inCard.left(), 88);
    // QRect::right() is one less than left plus width, so a box flush with the 18 px margin ends
    // at the card's width less 19. The 2 leaves one more pixel for rounding.
    EXPECT_GE(inCard.right(), card->width() - 18 - 2);
}

// The logo stands over the label box only at a text scale above 1.35 in a slot under 600 wide; the
// details page's artwork is half the window's width high, kept between 140 and 260.
TEST(PromotionCardRules, LogoStacksOnlyLargeTextInANarrowSlotAndTheDetailsArtworkIsBounded) {
    struct Case {
        double scale;
        double width;
        bool stacked;
    };
    for (const Case& c : {Case{1.5, 500, true}, Case{1.5, 700, false}, Case{1.35, 500, false}, Case{2.0, 599, true}, Case{1.0, 300, false}}) {
        EXPECT_EQ(promotion_cards::stacked(c.scale, c.width), c.stacked) << c.scale << " " << c.width;
    }
    // Half of 200 is 100, raised to 140; half of 400 is 200 and stays; half of 1280 is 640, cut to
    // 260.
    EXPECT_EQ(promotion_details::imageHeight(200), 140);
    EXPECT_EQ(promotion_details::imageHeight(400), 200);
    EXPECT_EQ(promotion_details::imageHeight(1280), 260);
}

// The widget and the promotion are taken by value because the body suspends and must not depend on
// the caller's objects afterwards. The call is counted before the sleep, and the sleep keeps the
// action running long enough to see the busy button.
QCoro::Task<void> failingMap(int* calls, QPointer<QWidget>, HomePromotion) {
    ++*calls;
    co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    throw std::runtime_error("map unavailable");
}

// The map action runs once at a time with the button busy and disabled ("Opening map…"); a failure
// makes the button usable again with its call to action and goes on to the error reports.
TEST_F(PromotionCarouselTest, TheDetailsMapActionRunsOnceAndAFailureFreesTheButtonAndIsReported) {
    int calls = 0;
    int reported = 0;
    framework_errors::setHook([&reported](const FrameworkErrorDetails&) { ++reported; });
    PromotionDetailsPage page(QStringLiteral("a"), &controller,
                              [&calls](QPointer<QWidget> from, HomePromotion promotion) { return failingMap(&calls, std::move(from), std::move(promotion)); });
    page.resize(1280, 720);
    page.show();
    QTest::qWait(10);
    // Looked up afresh each time, because the page may rebuild the button when its state changes.
    auto button = [&page] { return page.findChild<ZeltoLiquidButton*>(QStringLiteral("promotion_open_map")); };
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->icon(), QStringLiteral("map"));
    EXPECT_EQ(button()->accessibleName(), QStringLiteral("Explore all developer projects"));
    QTest::mouseClick(button(), Qt::LeftButton);
    // 10 ms is shorter than the action's 30 ms, so the checks that follow, and the second click,
    // fall within the run.
    QTest::qWait(10);
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->accessibleName(), QStringLiteral("Opening map…"));
    EXPECT_TRUE(button()->isBusy());
    EXPECT_FALSE(button()->isUsable());
    QTest::mouseClick(button(), Qt::LeftButton);
    // Long enough for the first action to fail and for a wrongly started second one to show in the
    // counts.
    QTest::qWait(80);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, 1);
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->isUsable());
    EXPECT_EQ(button()->accessibleName(), QStringLiteral("Explore all developer projects"));
    // The hook is global and refers to the local `reported`, so it has to be removed before the
    // test returns.
    framework_errors::setHook({});
}

}  // namespace

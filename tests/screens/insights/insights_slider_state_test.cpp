// The home slider without a window: its controller's life with the home cache, activity (hidden or
// folded sliders do not poll), what the body shows, the cards, and the carousel's rules.
#include "screens/insights/insights_slider_state.h"

#include "services/insights/insight_test_support.h"
#include "services/insights/property_insight_controller.h"
#include "services/insights/property_insight_home_cache.h"
#include "support/manual_clock.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace insight_slider_tests {
using namespace insight_tests;
namespace {

class SliderStateTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    ScriptedServer server;
    PropertyInsightHomeCache cache;
    bool allowed = true;
    bool onScreen = true;
    bool foreground = true;
    QString identity = QStringLiteral("42:7:provider");
    QString session = QStringLiteral("token-1");

    InsightSliderEnvironment environment() {
        InsightSliderEnvironment env;
        env.allowed = [this] { return allowed; };
        env.identity = [this] { return identity; };
        env.session = [this] { return session; };
        env.makeRepository = [this] { return std::make_unique<PropertyInsightRepository>(server.sender()); };
        env.cache = &cache;
        env.foreground = [this] { return foreground; };
        return env;
    }

    std::unique_ptr<PropertyInsightsHomeSliderState> make(InsightSliderOptions options = {}) {
        auto state = std::make_unique<PropertyInsightsHomeSliderState>(options, environment(), [this] { return onScreen; });
        state->start();
        return state;
    }

    void advance(std::chrono::milliseconds step) {
        settle();
        clock.advance(step);
        settle();
    }
};

TEST_F(SliderStateTest, AVisibleSliderLoadsOnceAndARecreatedOneShowsTheCachedFeedUntil120s) {
    ScopedToken token;
    server.answers = {{200, feedBody("ready", 2)}};
    {
        auto first = make();
        advance(1s);
        ASSERT_EQ(server.requests.size(), 1);
        ASSERT_TRUE(first->controller()->feed());
    }
    // 60 s later: the cached cards at once, no request.
    advance(60s);
    {
        auto second = make();
        advance(1s);
        EXPECT_EQ(server.requests.size(), 1);
        ASSERT_TRUE(second->controller()->feed());
        EXPECT_EQ(second->body(QLocale(QLocale::English)).cards.size(), 2);
    }
    // 130 s after the load: starts empty and loads once it is visible.
    advance(70s);
    onScreen = false;
    auto third = make();
    advance(1s);
    EXPECT_FALSE(third->controller()->feed());
    EXPECT_EQ(server.requests.size(), 1);
    onScreen = true;
    advance(1s);
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(SliderStateTest, HiddenFoldedOrBackgroundSlidersStopPollingWithinASecond) {
    ScopedToken token;
    server.answers = {{200, feedBody("generating")}};
    auto state = make();
    advance(1s);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(state->controller()->active());

    onScreen = false;  // another section is shown
    advance(1s);
    EXPECT_FALSE(state->controller()->active());
    advance(2min);
    EXPECT_EQ(server.requests.size(), 1);

    onScreen = true;
    advance(1s);
    EXPECT_TRUE(state->active());
    state->setExpanded(false);  // folded
    EXPECT_FALSE(state->controller()->active());
    state->setExpanded(true);
    state->lifecycleChanged(false);  // the application went to the background
    EXPECT_FALSE(state->controller()->active());
}

TEST_F(SliderStateTest, LosingAccessOrSwitchingAccountDropsTheControllerAndTheCache) {
    ScopedToken token;
    auto state = make();
    advance(1s);
    ASSERT_TRUE(cache.read(identity, session));

    identity = QStringLiteral("43:7:provider");
    advance(1s);
    ASSERT_NE(state->controller(), nullptr);
    EXPECT_EQ(state->controller()->owner(), identity);
    EXPECT_FALSE(state->controller()->feed()) << "the old account's feed is never shown";

    allowed = false;
    advance(1s);
    EXPECT_EQ(state->controller(), nullptr);
    EXPECT_FALSE(state->body(QLocale(QLocale::English)).shown);
    EXPECT_FALSE(cache.read(identity, session));
}

TEST_F(SliderStateTest, TheBodyShowsBusyFailureAndEmptyLinesByTheFeed) {
    ScopedToken token;
    const QLocale en(QLocale::English);
    server.answers = {{200, feedBody("generating", 0)}, {429, R"({"ok":false})"}, {200, feedBody("ready", 0)}, {200, feedBody("idle", 0)}};
    auto state = make();
    advance(50ms);
    InsightSliderBody body = state->body(en);
    EXPECT_TRUE(body.busy) << "a load in flight";
    EXPECT_FALSE(body.emptyCard);
    EXPECT_FALSE(state->actionsEnabled());
    advance(1s);
    body = state->body(en);
    EXPECT_TRUE(body.busy) << "a generating feed";
    EXPECT_FALSE(body.emptyCard);

    state->refresh();
    advance(1s);
    body = state->body(en);
    EXPECT_EQ(body.failure, u"Please wait a few minutes before refreshing again.");

    state->refresh();
    advance(1s);
    body = state->body(en);
    EXPECT_TRUE(body.failure.isEmpty());
    EXPECT_TRUE(body.emptyCard);
    EXPECT_EQ(body.emptyCaption, u"No supported matches for this brief. Adjust your preferences.");

    state->refresh();
    advance(1s);
    EXPECT_EQ(state->body(en).emptyCaption, u"Review the available property data with Zelto.");
    EXPECT_EQ(state->body(QLocale(QLocale::Arabic)).emptyCaption, u"راجع بيانات العقارات المتاحة مع زيلتو.");
}

TEST_F(SliderStateTest, RefreshOnAFoldedSliderExpandsItFirst) {
    ScopedToken token;
    onScreen = true;
    auto state = make({.stacked = false, .compact = true, .collapsible = true, .startCollapsed = true});
    EXPECT_FALSE(state->expanded());
    advance(1s);
    EXPECT_TRUE(server.requests.isEmpty()) << "a folded slider is hidden";
    int expandAsked = 0;
    QObject::connect(state.get(), &PropertyInsightsHomeSliderState::expandRequested, [&] { ++expandAsked; });
    state->refresh();
    EXPECT_EQ(expandAsked, 1);
    EXPECT_TRUE(state->expanded());
    advance(1s);
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_EQ(server.requests.first().path, u"v1/property-insights/refresh");

    // Stacked: never folded, whatever the other options say.
    auto stacked = make({.stacked = true, .compact = false, .collapsible = true, .startCollapsed = true});
    EXPECT_TRUE(stacked->expanded());
    EXPECT_FALSE(stacked->collapsible());
}

TEST(InsightSliderCard, CardsFollowKindConfidenceAnalysisAndEvidence) {
    const QLocale en(QLocale::English);
    const PropertyInsight risk(boost::json::parse(R"({"id":"a","kind":"price_risk","confidence":"supported",
        "title":{"en":"Price risk","ar":"مخاطر"},"summary":{"en":"Summary"},"analysis":{"reason":{"en":"Because"}},
        "subject":{"name":"Marina Gate","area":"Dubai Marina"},"evidence":[{"field":"price_sqft","value":1234.5,"unit":"AED/sqft"}]})").as_object());
    const InsightCardModel card = insight_slider::card(risk, en, false);
    EXPECT_EQ(card.itemKey, u"insight-a");
    EXPECT_EQ(card.cardKey, u"property-insight-a");
    EXPECT_EQ(card.label, u"Price risk");
    EXPECT_EQ(card.value, u"Marina Gate");
    EXPECT_EQ(card.icon, u"shield");
    EXPECT_EQ(card.caption, u"Because");
    EXPECT_EQ(card.badge, u"1,234.5 AED/sqft");
    EXPECT_EQ(card.trend, u"Dubai Marina");
    EXPECT_EQ(card.footer, u"Supported snapshot · View evidence");
    EXPECT_EQ(card.accent, QColor::fromRgba(0xFFB68BF5));
    EXPECT_TRUE(card.showHeader);

    const PropertyInsight plain(boost::json::parse(R"({"id":"b","kind":"value","summary":{"en":"Summary"},"analysis":{}})").as_object());
    const InsightCardModel other = insight_slider::card(plain, en, true);
    EXPECT_EQ(other.icon, u"auto_awesome");
    EXPECT_EQ(other.caption, u"Summary") << "no analysis: the summary";
    EXPECT_TRUE(other.badge.isEmpty());
    EXPECT_EQ(other.footer, u"Limited coverage · Review evidence");
    EXPECT_EQ(other.accent, QColor::fromRgba(0xFF62BDD3));
    EXPECT_FALSE(other.showHeader) << "compact cards have no icon row";
}

TEST(InsightCarouselRules, HeightArrowsAndReset) {
    struct Case {
        bool compact;
        double width;
        double scale;
        int height;
    };
    for (const Case& c : {Case{true, 400, 1.0, 96}, Case{true, 300, 1.0, 120}, Case{true, 400, 1.5, 180},
                          Case{false, 400, 4.0, 380}, Case{false, 800, 1.0, 140}, Case{true, 400, 1.4, 168}}) {
        EXPECT_EQ(insight_slider::carouselHeight(c.compact, c.width, c.scale), c.height) << c.width << " " << c.scale;
    }
    EXPECT_EQ(insight_slider::arrowStep(Qt::Key_Right, false), 1);
    EXPECT_EQ(insight_slider::arrowStep(Qt::Key_Left, false), -1);
    EXPECT_EQ(insight_slider::arrowStep(Qt::Key_Left, true), 1) << "right to left: left is next";
    EXPECT_EQ(insight_slider::arrowStep(Qt::Key_Up, false), 0);
    EXPECT_FALSE(insight_slider::resetsCarousel({"insight-a", "insight-b"}, {"insight-a", "insight-b"}));
    EXPECT_TRUE(insight_slider::resetsCarousel({"insight-a", "insight-b"}, {"insight-b", "insight-a"}));
}

}  // namespace
}  // namespace insight_slider_tests

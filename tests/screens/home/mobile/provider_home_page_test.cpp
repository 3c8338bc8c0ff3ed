// The mobile home page opened offscreen against the loopback back end: its sections, the highlights
// rail's cards, the failures it shows while keeping what it had, and the More page.
#include "screens/home/mobile/home_activity_deck.h"
#include "screens/home/mobile/provider_dashboard_shimmer.h"
#include "screens/home/mobile/provider_home_fragment.h"

#include "networks/account_test_support.h"
#include "networks/rest_apis.h"

#include "components/home/home_section_spacing.h"
#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/shimmer.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Opens the real pages at phone size and reads their widgets after scripted answers have arrived.
// The fixture signs in, empties the caches and scripts three GET answers; a page starts its loads,
// pumpUntil turns the event loop and the manual clock until they are over, and then sections,
// cards and errors are compared. Dynamic blocks, session caches and the language outlive a page,
// so they are put back for the next test.
constexpr char kDashboard[] =
    R"({"status":true,"total_booking":3,"notification_unread_count":4,"monthly_revenue":{"revenueData":[]},)"
    R"("lead_store_summary":{"total_leads":4,"delivered_leads":3,"remaining_leads":1,"purchase_count":2,)"
    R"("latest_project_name":"Marina Vista"}})";
// The second alert has no delivered_count and the first has no message, so both fallbacks are in
// use on the page.
constexpr char kAlerts[] =
    R"({"data":[{"id":11,"title":"Creek Harbour leads","lead_count":10,"delivered_count":4},)"
    R"({"id":12,"title":"Marina leads","lead_count":2,"message":"Two buyers waiting"}]})";
// The list lies two data levels deep. Pending and approved count as open and paid does not, which
// gives the financing card its 2.
constexpr char kFinance[] =
    R"({"data":{"data":[{"id":1,"status":"pending"},{"id":2,"status":"paid"},{"id":3,"status":"approved"}]}})";

class ProviderHomePageTest : public account_tests::AccountFixture {
protected:
    ProviderHomePageTest() {
        AppDynamicBlocksProvider::instance().resetForTests();
        signIn();
        // No dashboard of an earlier test: the page starts from nothing cached.
        rest_apis::clearSessionCaches();
        backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 200, kDashboard);
        backend.respondJson("GET", QStringLiteral("/api/lead-store/home-alerts"), 200, kAlerts);
        backend.respondJson("GET", QStringLiteral("/api/finance/my-requests"), 200, kFinance);
        // Drops what signing in sent, so that the request counts in the tests start from zero.
        backend.clearRequests();
    }
    ~ProviderHomePageTest() override {
        AppDynamicBlocksProvider::instance().resetForTests();
        rest_apis::clearSessionCaches();
    }

    // Runs the event loop and the clock's due timers until `done`.
    bool pumpUntil(const std::function<bool()>& done) {
        // Timers on the manual clock do not fire from the event loop, so each round runs the due
        // ones before it asks whether it is done.
        return network_tests::pumpUntil([&] {
            clock.runDue();
            return done();
        });
    }

    // The loaded flags mean that a load is over, not that it went well: the tests with failing
    // answers settle too. A waiting refresh also keeps the page unsettled.
    static bool settled(ProviderHomeFragment& page) {
        return !page.state().refreshGate().isPending() && page.state().financeLoaded() &&
               page.state().leadAlertsLoaded();
    }

    // Without a deck the list is empty and not an error, so this can be asked while the page is
    // still being built.
    static QStringList railIds(ProviderHomeFragment& page) {
        auto* deck = page.findChild<ZeltoHomeActivityDeck*>();
        return deck != nullptr ? deck->rail()->state().ids() : QStringList{};
    }
};

TEST_F(ProviderHomePageTest, OpensOnTheSkeletonThenShowsItsSectionsAndTheUpdatesRail) {
    ProviderHomeFragmentV2 page(false);
    page.resize(420, 860);
    page.show();
    // Read before the event loop has turned, so no answer can have arrived yet.
    EXPECT_TRUE(page.skeleton()->isVisible()) << "no cached dashboard: the first frame is the skeleton";
    EXPECT_FALSE(page.skeleton()->shapeRects().isEmpty());
    // Every shape, the cards under the bars among them, is a skeleton under the moving shine.
    const QList<ShimmerWidget*> shapes = page.skeleton()->findChildren<ShimmerWidget*>();
    // Equal counts show that no shape is painted outside a ShimmerWidget.
    EXPECT_EQ(shapes.size(), page.skeleton()->shapeRects().size());
    EXPECT_TRUE(std::all_of(shapes.begin(), shapes.end(), [](const ShimmerWidget* shape) { return shape->isSweeping(); }));
    EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [](const ShimmerWidget* shape) {
        return shape->hasBorder() && shape->radius() == 12;
    })) << "the list rows keep their divider-coloured border";
    ASSERT_TRUE(pumpUntil([&] { return settled(page); }));
    EXPECT_FALSE(page.skeleton()->isVisible());
    EXPECT_EQ(page.shownSections(),
              (QStringList{"v2-header", "v2-highlights", "v2-partner-team", "v2-modules"}));
    EXPECT_EQ(railIds(page), (QStringList{"lead-11", "lead-12", "financing"}));
    EXPECT_EQ(backend.requestsTo("GET", u"/api/provider-dashboard").size(), 1);
    // value(0) gives a default request when there is none, so a missing call fails the comparison
    // below and does not crash.
    const RecordedRequest finance = backend.requestsTo("GET", u"/api/finance/my-requests").value(0);
    EXPECT_EQ(finance.rawQuery, QByteArrayLiteral("per_page=25&page=1&include_advanced=1"));

    auto* notifications = page.findChild<ZeltoOverlayCircleButton*>(QStringLiteral("home-notifications"));
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(notifications->accessibleName(), u"Notifications");
    EXPECT_EQ(notifications->badgeText(), std::optional<QString>(QStringLiteral("4")));
    auto* wallet = page.findChild<ZeltoOverlayCircleButton*>(QStringLiteral("home-wallet-shortcut"));
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->accessibleName(), u"Wallet");

    auto* deck = page.findChild<ZeltoHomeActivityDeck*>();
    ASSERT_NE(deck, nullptr);
    HomeActivityUpdatesRail* rail = deck->rail();
    EXPECT_TRUE(rail->controlRow()->isVisible());
    // The card on screen keeps its page while the other loads arrive, so the rail may stand anywhere.
    const int shown = rail->state().index();
    EXPECT_EQ(rail->counter()->accessibleName(), QStringLiteral("Home updates, %1 / 3").arg(shown + 1));
    // From page 0 or 1 the test steps forward and from page 2 back, so the step is never clamped
    // and the index must change by one.
    KivoIconButton* step = shown < 2 ? rail->nextButton() : rail->previousButton();
    step->activate();
    const int moved = shown < 2 ? shown + 1 : shown - 1;
    EXPECT_EQ(rail->state().index(), moved);
    EXPECT_EQ(rail->counter()->text(), QStringLiteral("%1 / 3").arg(moved + 1));
    EXPECT_TRUE(rail->state().userPaused());
    auto* financing = page.findChild<ZeltoHomeHighlightCard*>(QStringLiteral("activity-card-financing"));
    ASSERT_NE(financing, nullptr);
    EXPECT_EQ(financing->data().value, u"2") << "two of the three requests are open";
}

TEST_F(ProviderHomePageTest, FailedSideLoadsSaySoAndAFailedRefreshShowsTheErrorPanelUntilReload) {
    ProviderHomeFragmentV2 page(false);
    page.resize(420, 860);
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return settled(page); }));

    // Two kinds of failure at once: an error status here, and below a good status whose body is
    // not JSON.
    backend.respondJson("GET", QStringLiteral("/api/finance/my-requests"), 503, R"({"message":"Busy"})");
    backend.respond("GET", QStringLiteral("/api/lead-store/home-alerts"), 200,
                    QByteArrayLiteral("{not json"));
    clock.advance(5s);
    QTest::keyClick(&page, Qt::Key_F5);
    // The page may still count as settled from its first load right after the key press, so the
    // wait also asks for the card that the new load brings.
    ASSERT_TRUE(pumpUntil([&] { return settled(page) && railIds(page).contains(QStringLiteral("financing-failed")); }));
    // The failed loads replace the cards of the earlier answers: lead-11, lead-12 and financing
    // are gone.
    EXPECT_EQ(railIds(page), (QStringList{"lead-alerts-failed", "financing-failed"}));
    auto* failed = page.findChild<ZeltoHomeHighlightCard*>(QStringLiteral("activity-card-financing-failed"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->data().value, u"Not loaded");

    backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 500,
                        R"({"message":"Dashboard down"})");
    clock.advance(5s);
    QTest::keyClick(&page, Qt::Key_F5);
    ASSERT_TRUE(pumpUntil([&] { return settled(page) && !page.state().dashboardError().isEmpty(); }));
    // One request from opening the page and one from each F5.
    EXPECT_EQ(backend.requestsTo("GET", u"/api/provider-dashboard").size(), 3);
    EXPECT_FALSE(page.scrollArea()->isVisible()) << "the failure replaces the sections";
    ASSERT_TRUE(page.errorPanel()->isVisible());
    auto* text = page.findChild<QLabel*>(QStringLiteral("home-error-text"));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text().isEmpty());

    // All three answers are made good before the reload, since the side loads were still set to
    // fail from the steps above.
    backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 200, kDashboard);
    backend.respondJson("GET", QStringLiteral("/api/finance/my-requests"), 200, kFinance);
    backend.respondJson("GET", QStringLiteral("/api/lead-store/home-alerts"), 200, kAlerts);
    auto* reload = page.findChild<ZeltoLiquidButton*>(QStringLiteral("home-reload"));
    ASSERT_NE(reload, nullptr);
    clock.advance(5s);
    reload->activate();
    ASSERT_TRUE(pumpUntil([&] { return settled(page) && page.state().dashboardError().isEmpty(); }));
    EXPECT_FALSE(page.errorPanel()->isVisible());
    EXPECT_TRUE(page.scrollArea()->isVisible());
    EXPECT_EQ(railIds(page), (QStringList{"lead-11", "lead-12", "financing"}));
}

TEST_F(ProviderHomePageTest, WithoutDataAFailureShowsTheErrorPanelWithReload) {
    // Replaces the fixture's good answer before the page exists, so its first load already fails
    // and there is no earlier dashboard to fall back on.
    backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 500,
                        R"({"message":"Dashboard down"})");
    ProviderHomeFragmentV2 page(false);
    page.resize(420, 860);
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return settled(page); }));
    EXPECT_TRUE(page.errorPanel()->isVisible());
    EXPECT_FALSE(page.skeleton()->isVisible());
    auto* text = page.findChild<QLabel*>(QStringLiteral("home-error-text"));
    ASSERT_NE(text, nullptr);
    // Only that there is a text is checked, so its wording may change.
    EXPECT_FALSE(text->text().isEmpty());
    auto* reload = page.findChild<ZeltoLiquidButton*>(QStringLiteral("home-reload"));
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->accessibleName(), u"Reload");
}

TEST_F(ProviderHomePageTest, TheMorePageShowsTheSecondaryCards) {
    ProviderHomeMorePage page(false);
    page.resize(420, 860);
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return settled(page); }));
    // The summary in kDashboard brings lead-progress, the two alerts lead-alerts, and the two open
    // requests finance-requests. The other three are there without any data.
    EXPECT_EQ(page.shownSections(), (QStringList{"lead-progress", "lead-alerts", "finance-requests",
                                                 "weekly-briefings", "wallet", "zelto-monitor"}));
    auto* pill = page.findChild<QWidget*>(QStringLiteral("lead-progress-pill"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->accessibleName(), u"3/4");
    auto* alert = page.findChild<QWidget*>(QStringLiteral("lead-alert-11"));
    ASSERT_NE(alert, nullptr);
    // Alert 11 has ten leads of which four are delivered, and the card names the 4.
    EXPECT_TRUE(alert->accessibleName().contains(u"4 leads")) << alert->accessibleName().toStdString();

    backend.respondJson("POST", QStringLiteral("/api/lead-store/home-alerts/11/dismiss"), 200,
                        R"({"status":true})");
    // The lookup went by object name and gave a plain QWidget. The cast is not checked at run
    // time, so the widget with this name has to be a TapControl.
    static_cast<TapControl*>(alert)->activate();
    // Two alerts have become one before the event loop turns, so the page does not wait for the
    // back end's answer. The request itself is awaited next.
    EXPECT_EQ(page.state().leadAlerts().size(), 1U) << "the alert leaves the page at once";
    ASSERT_TRUE(pumpUntil(
        [&] { return !backend.requestsTo("POST", u"/api/lead-store/home-alerts/11/dismiss").isEmpty(); }));
}

}  // namespace

// A home page under another section of the shown window builds nothing while the other section is used
// (a new language, a change of its state); it is built again once, as it shows.
TEST_F(ProviderHomePageTest, AHomeHiddenUnderAnotherSectionIsBuiltAgainOnlyAsItShows) {
    QStackedWidget window;
    window.resize(420, 860);
    auto* page = new ProviderHomeFragmentV2(false);
    // The stack takes ownership of the page and makes its first widget the current one, so home is
    // what shows at first.
    window.addWidget(page);
    auto* other = new QWidget();
    window.addWidget(other);
    window.show();
    ASSERT_TRUE(pumpUntil([&] { return settled(*page); }));
    const auto decks = [page] { return page->findChildren<ZeltoHomeActivityDeck*>(); };
    ASSERT_EQ(decks().size(), 1);
    // A QPointer turns null if the deck is deleted, so the later comparisons cannot meet a
    // dangling pointer.
    const QPointer<ZeltoHomeActivityDeck> built = decks().front();

    window.setCurrentWidget(other);
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    QApplication::processEvents();
    // Comparing the pointer, not just the count, shows that the deck was not swapped for a new one
    // while hidden.
    EXPECT_EQ(decks(), QList<ZeltoHomeActivityDeck*>{built.data()}) << "hidden: nothing is built";

    window.setCurrentWidget(page);
    // Gives work that was put off until the page shows its turn in the event loop.
    QApplication::processEvents();
    const QList<ZeltoHomeActivityDeck*> shown = decks();
    // The old deck may still be a child of the page at this point, so the test looks for a visible
    // deck other than the old one and does not count them.
    const bool rebuilt = std::any_of(shown.begin(), shown.end(), [&built](const ZeltoHomeActivityDeck* deck) {
        return deck != built.data() && !deck->isHidden();
    });
    EXPECT_TRUE(rebuilt) << "shown: the page is built in the new language";
    // The language belongs to the whole process. No ASSERT stands between the change to Arabic and
    // this line, so it is reached even when a check above fails.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// The wallet page, the wallet history page and the home wallet card, offscreen against the loopback
// back end.
#include "kivo/controls/icon_button.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/media_size.h"
#include "kivo/pages/page_states.h"
#include "ui/controls/app_bars.h"
#include "screens/wallet/home_wallet_card.h"
#include "screens/wallet/wallet_screen.h"
#include "screens/wallet_test_support.h"
#include "screens/wallet/wallet_widgets.h"
#include "ui/controls/liquid_button.h"
#include "components/price_widget.h"
#include "screens/screen_pictures.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace wallet_tests;

// Records what the pages ask of their openers, so a test can check a tap by counting calls instead
// of opening real screens. The three fields start fresh for each test, because gtest builds a new
// fixture object every time.
class WalletPagesTest : public WalletFixture {
protected:
    // The callbacks capture this fixture, so a page given them must not outlive it; the tests keep
    // their pages as locals of the test body.
    WalletOpeners openers() {
        WalletOpeners o;
        // withdrawAnswer is read when the opener runs, not when it is made, so a test can change
        // the answer between two taps on the same page.
        o.openWithdraw = [this](double available) -> QCoro::Task<bool> {
            withdrawals.push_back(available);
            co_return withdrawAnswer;
        };
        o.openHistory = [this] { ++histories; };
        return o;
    }
    // Counts since the test began, over all pages of the test together; nothing here resets it.
    qsizetype historyRequests() const { return backend.requestsTo("GET", u"/api/wallet-history").size(); }
    // `count` is the total expected so far, not the number of new requests. Both conditions
    // matter: the back end can have recorded a request whose answer the state has not yet taken
    // in. A timeout fails the test, but the ASSERT leaves only this helper and the caller runs on.
    void waitForHistory(const WalletListState& state, qsizetype count) {
        ASSERT_TRUE(network_tests::pumpUntil([&] { return historyRequests() >= count && !state.inFlight(); }));
    }
    // Handles both pages: the wallet page shows its rows as tile widgets, while the history page
    // keeps them in a list model. isVisibleTo(page) leaves out tiles that are hidden inside the
    // page.
    static int rowsShown(QWidget* page) {
        int count = 0;
        for (QWidget* row : page->findChildren<WalletHistoryTile*>()) {
            count += row->isVisibleTo(page) ? 1 : 0;
        }
        // The history page's rows are cards of its list.
        for (VirtualList* list : page->findChildren<VirtualList*>()) {
            // This is the model's row count, so cards scrolled out of view are counted too.
            count += list->isVisibleTo(page) ? list->cards()->rowCount() : 0;
        }
        return count;
    }
    std::vector<double> withdrawals;
    // False stands for a withdrawal that was not submitted, which is what the card's own button
    // checks before it refreshes.
    bool withdrawAnswer = false;
    int histories = 0;
};

// The wallet pages size themselves by the shortest side of the room they lay out in (their window's, or
// a workspace pane's), / 390 and clamped to 0.92 … 1.15.
TEST(WalletScale, FollowsThePagesOwnRoomClamped) {
    // `pane` is set only where the page lies in a pane that reports a size of its own; otherwise
    // the window's size decides.
    struct Case {
        QSize window;
        std::optional<QSize> pane;
        double scale;
    };
    // In order: 720 / 390 is about 1.85 and is cut to 1.15; 390 / 390 is 1.0; 300 / 390 is about
    // 0.77 and is raised to 0.92. The last case keeps the 1280x720 window but has a pane whose
    // shortest side is 390, so it gives 1.0 and not 1.15.
    for (const Case& c : {Case{QSize(1280, 720), std::nullopt, 1.15}, Case{QSize(420, 390), std::nullopt, 1.0},
                          Case{QSize(380, 300), std::nullopt, 0.92}, Case{QSize(1280, 720), QSize(900, 390), 1.0}}) {
        QWidget window;
        window.resize(c.window);
        QWidget pane(&window);
        if (c.pane) {
            (new MediaSizeScope(&pane))->setSize(*c.pane);
        }
        // The page is neither resized nor shown, so the scale has to come from the room around it
        // and not from its own geometry.
        QWidget page(&pane);
        EXPECT_DOUBLE_EQ(wallet_ui::partScale(&page), c.scale) << c.window.width() << "x" << c.window.height();
    }
}

TEST_F(WalletPagesTest, WalletPageShowsTheBalancesAndTheFiveLatestRows) {
    // Eight rows are served so that the limit of five shows, and the delay keeps the answer away
    // while the loading panel is checked.
    backend.respond("GET", QStringLiteral("/api/wallet-history"),
                    ScriptedResponse::json(200, historyPage(8)).withDelay(300ms));
    WalletScreen page(openers());
    page.resize(1000, 800);
    page.show();
    // Long enough for the page to lay itself out, and well short of the 300 ms delay.
    QTest::qWait(20);
    EXPECT_TRUE(visibleNames(&page).contains(QStringLiteral("loading")));
    waitForHistory(page.state(), 1);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page.state().waiting(); }));
    // The served page carries no total_balance, so the total is the sum of its two balances: 5000
    // + 1200 = 6200.
    EXPECT_EQ(page.card()->totalText(), wallet_ui::price(6200));
    EXPECT_EQ(rowsShown(&page), 5);
    const RecordedRequest sent = backend.requestsTo("GET", u"/api/wallet-history").front();
    // The page asks for a full page of 25 although it shows only five rows.
    EXPECT_EQ(sent.queryItem(u"per_page"), QStringLiteral("25"));
    EXPECT_EQ(sent.queryItem(u"orderby"), QStringLiteral("desc"));

    // Both ways into the history go through the same opener, hence the count of two below.
    find<KivoTextButton>(&page, "wallet_view_all")->activate();
    find<TapControl>(&page, "wallet_quick_history")->activate();
    EXPECT_EQ(histories, 2);

    // The card's Withdraw refreshes only after a submitted withdrawal; the quick action always.
    page.card()->withdrawButton()->activate();
    // Nothing is expected to happen, so there is no condition to pump for; the wait gives an
    // unwanted refresh the time to reach the back end.
    QTest::qWait(30);
    // The opener receives the available balance, 5000, and not the shown total of 6200.
    EXPECT_EQ(withdrawals, std::vector<double>{5000});
    EXPECT_EQ(historyRequests(), 1);
    // withdrawAnswer is still false here, so the second request proves that the quick action
    // refreshes whatever the answer was.
    find<TapControl>(&page, "wallet_quick_withdraw")->activate();
    waitForHistory(page.state(), 2);
    withdrawAnswer = true;
    page.card()->withdrawButton()->activate();
    // Waits only until the request has arrived, not until the state is idle as waitForHistory
    // does: the panel checked next is up only while the delayed answer is still on its way.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return historyRequests() >= 3; }));
    // After an answer, a refresh shows the empty panel (not the loading panel) until page 1 returns.
    EXPECT_TRUE(visibleNames(&page).contains(QStringLiteral("No Wallet History Found")));
    EXPECT_FALSE(visibleNames(&page).contains(QStringLiteral("loading")));
}

// A total_balance of 0 is not shown as the total; the card adds the other two amounts instead,
// 100.5 + 50 = 150.5.
TEST_F(WalletPagesTest, WalletPageFallsBackToTheSumAndTheEmptyPanel) {
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200,
                        R"({"status":true,"data":[],"available_balance":100.5,"non_withdrawable_amount":50,"total_balance":0})");
    WalletScreen page(openers());
    page.show();
    waitForHistory(page.state(), 1);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page.state().waiting(); }));
    EXPECT_EQ(page.card()->totalText(), wallet_ui::price(150.5));
    EXPECT_TRUE(visibleNames(&page).contains(QStringLiteral("No Wallet History Found")));
    // A failed request shows no message and keeps the amounts.
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 422, R"({"status":false,"message":"Down."})");
    // The route now answers 422, so this second request fails after a first one that succeeded.
    page.refresh();
    waitForHistory(page.state(), 2);
    EXPECT_EQ(page.card()->totalText(), wallet_ui::price(150.5));
    // `shown` is the fixture's list of toasts, so an empty list means that the failure was not
    // announced.
    EXPECT_TRUE(shown.empty());
}

TEST_F(WalletPagesTest, HistoryPagesUntilAShortPageAndCountsTheRows) {
    // Page 1 is full with ids 1 to 25, and any other page is short with ids 26 to 31. The full
    // page tells the state that more may follow; the short one ends the list.
    backend.on("GET", QStringLiteral("/api/wallet-history"), [](const RecordedRequest& request) {
        return ScriptedResponse::json(200, request.queryItem(u"page") == QLatin1String("1") ? historyPage(25) : historyPage(6, 26));
    });
    WalletHistoryScreen page(openers());
    page.resize(800, 600);
    page.show();
    waitForHistory(page.state(), 1);
    // The plus sign means that the end has not been reached, so 25 is only the count so far.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().countText() == QLatin1String("25+"); }));
    EXPECT_TRUE(visibleNames(&page).contains(QStringLiteral("Loading more...")));
    EXPECT_EQ(rowsShown(&page), 25);
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    // The bar has no range until the rows are laid out. With a maximum of 0, setting it to its
    // maximum would change nothing and no scroll would be reported.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    waitForHistory(page.state(), 2);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/wallet-history").back().queryItem(u"page"), QStringLiteral("2"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().countText() == QLatin1String("31"); }));
    EXPECT_FALSE(visibleNames(&page).contains(QStringLiteral("Loading more...")));
    // 25 cards for the first page and 6 for the second. Building the whole list again on the
    // second answer would give 25 + 31 = 56.
    EXPECT_EQ(page.cardsMade(), 31u) << "the second page made the cards of the first again";
    // Time is moved on and the bar goes to the top and back, because a scroll bar reports nothing
    // when it is set to the value it already has. The count must then stay at two because the list
    // has ended, not because no scroll was seen.
    clock.advance(300ms);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTest::qWait(30);
    EXPECT_EQ(historyRequests(), 2);
}

// A history row reads as the transaction's kind: its round badge and, at the end, the signed amount
// over the kind's pill, all in the kind's colour; a pending amount has no sign.
TEST_F(WalletPagesTest, HistoryRowsShowTheKindsBadgeAndTheSignedAmountAtTheEnd) {
    // Both rows are credits, so the transaction type alone cannot tell them apart; their messages
    // make one an addition and the other pending.
    const std::string page = R"({"status":true,"data":[)" + historyRow(1, "Wallet top up", "credit", 1250) + "," +
                             historyRow(2, "Commission locked until the deal closes", "credit", 900) + R"(]})";
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200, page);
    WalletHistoryScreen history(openers());
    history.resize(900, 700);
    history.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return history.list()->cards()->rowCount() == 2; }));
    // One expected card: its row in the list, the amount as written with its sign, the pill's
    // text, the kind whose colour is used, and the badge's icon.
    struct Case {
        int row;
        QString amount;
        const char* kind;
        WalletTransactionKind colourOf;
        const char* icon;
    };
    for (const Case& c : {Case{0, QStringLiteral("+") + wallet_ui::price(1250), "Add", WalletTransactionKind::add, "south_west"},
                          Case{1, wallet_ui::price(900), "Pending", WalletTransactionKind::pending, "lock"}}) {
        const VirtualCard& card = history.list()->cards()->card(c.row);
        // The picture, the end column and its pill may each be absent, so they are checked before
        // the lines below read through them.
        ASSERT_TRUE(card.picture && card.endColumn && card.endColumn->pill) << c.row;
        EXPECT_TRUE(card.picture->round);
        EXPECT_EQ(card.picture->icon, QString::fromLatin1(c.icon));
        // The badge and the amount are both compared with the colour of the same kind, which keeps
        // the two in step if the palette changes.
        EXPECT_EQ(card.picture->tone, wallet_ui::kindColour(c.colourOf));
        EXPECT_EQ(card.endColumn->text, c.amount);
        EXPECT_EQ(card.endColumn->tone, wallet_ui::kindColour(c.colourOf));
        EXPECT_EQ(card.endColumn->pill->text, QString::fromLatin1(c.kind));
        EXPECT_EQ(card.titleLines, 2);
    }
}

// A row's date and detail stand side by side while both fit whole, and the detail goes under the date on a
// row too narrow for both.
TEST_F(WalletPagesTest, RowDetailFollowsTheDateOrWrapsUnderIt) {
    // The row is built straight from JSON, so this test needs neither a page nor an answer from
    // the back end.
    const WalletHistory row = WalletHistory::fromJson(
        boost::json::parse(R"({"id":1,"datetime":"2025-11-20 10:15:00","activity_message":"Commission released",
            "activity_data":{"credit_debit_amount":100,"transaction_type":"credit","booking_id":1042,"reference":"INV-77"}})")
            .as_object());
    WalletHistoryTile tile(row);
    tile.resize(900, 120);
    tile.show();
    QTest::qWait(10);
    auto* date = tile.findChild<QLabel*>(QStringLiteral("wallet_row_date"));
    auto* detail = tile.findChild<ClampedText*>(QStringLiteral("wallet_row_detail"));
    ASSERT_TRUE(date && detail);
    // Made from booking_id 1042 and the reference INV-77, joined by a bullet.
    EXPECT_EQ(detail->text(), QStringLiteral("Deal #1042 • INV-77"));
    // The detail starts above the date's lower edge, so the two share a line; after the resize it
    // must start at or below that edge.
    EXPECT_LT(detail->y(), date->y() + date->height()) << "beside the date";
    tile.resize(200, 160);
    QTest::qWait(10);
    EXPECT_GE(detail->y(), date->y() + date->height()) << "under the date";
}

// The total shrinks to fit the card's first row rather than push Withdraw out, and keeps its size where
// it fits.
TEST_F(WalletPagesTest, BalanceCardTotalScalesDownToFitItsRoom) {
    // The third argument replaces the default balances with large ones and again leaves
    // total_balance out, so the total is their sum, 1111111110.5, a figure too long for the narrow
    // card at full size.
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200,
                        historyPage(1, 1, R"("available_balance":123456789.5,"non_withdrawable_amount":987654321)"));
    WalletScreen page(openers());
    page.resize(1000, 700);
    page.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !page.state().waiting(); }));
    QTest::qWait(20);
    PriceWidget* total = page.card()->totalFigure();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), wallet_ui::price(123456789.5 + 987654321));
    // The size at a width with room to spare; the last check wants exactly this size back once the
    // page is wide again, so the shrinking must not build up.
    const int asked = total->shownPixelSize();
    page.resize(300, 700);
    // The figure is asked for again at every poll, so the check does not depend on the card
    // keeping the same widget through the resize.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.card()->totalFigure()->shownPixelSize() < asked; }));
    ZeltoLiquidButton* withdraw = page.card()->withdrawButton();
    // Maps the button's right edge into the card's coordinates, where it may lie at most at the
    // card's width.
    EXPECT_LE(withdraw->mapTo(page.card(), QPoint(withdraw->width(), 0)).x(), page.card()->width()) << "Withdraw stays in the row";
    page.resize(1000, 700);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.card()->totalFigure()->shownPixelSize() == asked; }));
}

// A full first page leaves it open whether more rows exist. Only the empty second page settles
// that, and the count then loses its plus sign.
TEST_F(WalletPagesTest, HistoryWithAnEmptySecondPageEndsAtTwentyFive) {
    backend.on("GET", QStringLiteral("/api/wallet-history"), [](const RecordedRequest& request) {
        return ScriptedResponse::json(200, request.queryItem(u"page") == QLatin1String("1") ? historyPage(25) : historyPage(0));
    });
    // The state is driven without a page, so open() and onScroll() are called here by hand.
    WalletHistoryState state;
    state.open();
    waitForHistory(state, 1);
    // The position is 900 of 1000, which is 100 from the end and so within the 240 that asks for
    // the next page.
    state.onScroll(900, 1000);
    waitForHistory(state, 2);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return state.endReached(); }));
    EXPECT_EQ(state.countText(), QStringLiteral("25"));
    EXPECT_FALSE(state.showsLoadingMore());
    // Within 240 of the end at the end: nothing more.
    clock.advance(300ms);
    state.onScroll(1000, 1000);
    QTest::qWait(20);
    // This scroll is at the very end and would ask for a page if the list had not ended.
    EXPECT_EQ(historyRequests(), 2);
}

TEST_F(WalletPagesTest, PushedPagesFloatTheirHeaderWithReloadAndSectionRootsHaveNone) {
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200, historyPage(3));
    WalletScreen pushed(openers());
    pushed.resize(1000, 800);
    pushed.show();
    ASSERT_NE(pushed.header(), nullptr);
    EXPECT_EQ(pushed.header()->config().title, QStringLiteral("Wallet"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !pushed.state().inFlight(); }));
    // Reload is checked against the count at this point, so the test does not depend on how many
    // requests the page makes when it opens.
    const int before = static_cast<int>(backend.requestsTo("GET", u"/api/wallet-history").size());
    GlassAppBarActionTile* reload = nullptr;
    // The header holds several kinds of action, and the tile is picked by its accessible name,
    // which is English in this test.
    for (auto* tile : pushed.header()->findChildren<GlassAppBarActionTile*>()) {
        reload = tile->accessibleName() == QStringLiteral("Reload") ? tile : reload;
    }
    ASSERT_NE(reload, nullptr);
    reload->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !pushed.state().inFlight(); }));
    EXPECT_EQ(static_cast<int>(backend.requestsTo("GET", u"/api/wallet-history").size()), before + 1) << "Reload refreshes";
    // The header floats over the page, so a spacer at the top of the content has to be at least as
    // tall or the first content would lie beneath it.
    auto* space = pushed.findChild<QWidget*>(QStringLiteral("wallet_header_space"));
    ASSERT_NE(space, nullptr);
    EXPECT_GE(space->height(), pushed.header()->height()) << "the content starts below the header";

    WalletHistoryScreen pushedHistory(openers());
    ASSERT_NE(pushedHistory.header(), nullptr);
    EXPECT_EQ(pushedHistory.header()->config().title, QStringLiteral("Wallet History"));
    // The third argument set to true makes the page a section's root, and header() is then null;
    // callers must check it before use.
    WalletScreen section(openers(), nullptr, true);
    WalletHistoryScreen sectionHistory(openers(), nullptr, true);
    EXPECT_EQ(section.header(), nullptr) << "no back, Reload or Help in the workspace's section";
    EXPECT_EQ(sectionHistory.header(), nullptr);
    // Lets the requests of these pages finish before the pages are destroyed at the end of the
    // test.
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        return !pushedHistory.state().inFlight() && !section.state().inFlight() && !sectionHistory.state().inFlight();
    }));
}

// The first show meant here is the first tap on the pill, not the widget becoming visible: until
// then the card holds no amounts and only says how to get them.
TEST_F(WalletPagesTest, HomeCardFetchesOnceAtTheFirstShow) {
    backend.respond("GET", QStringLiteral("/api/wallet-history"),
                    ScriptedResponse::json(200, R"({"status":true,"data":[],"available_balance":300,"non_withdrawable_amount":200,"total_balance":0})")
                        .withDelay(100ms));
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    // Stored as true beforehand so that the check after show() proves something: the card starts
    // masked whatever was stored, and writes false.
    ASSERT_TRUE(preferences->setBool(QStringLiteral("home_wallet_masked"), true));
    int taps = 0;
    HomeWalletSummaryCard card([&taps] { ++taps; }, QStringLiteral("home_wallet_masked"));
    card.resize(420, 260);
    card.show();
    EXPECT_EQ(preferences->getBool(QStringLiteral("home_wallet_masked")), false);
    EXPECT_EQ(card.totalLabel()->text(), QStringLiteral("••••••"));
    EXPECT_TRUE(visibleNames(&card).contains(QStringLiteral("Balance hidden. Tap Show to fetch & display.")));
    EXPECT_EQ(card.visibilityPill()->text(), QStringLiteral("Show"));
    EXPECT_EQ(card.visibilityPill()->iconName(), QStringLiteral("visibility")) << "an open eye while masked";

    card.visibilityPill()->activate();
    // Under this key true goes with a shown balance and false with a masked one, as the checks
    // after each tap confirm. Read the value that way round in spite of the key's name.
    EXPECT_EQ(preferences->getBool(QStringLiteral("home_wallet_masked")), true);
    // The 100 ms delay leaves time to see this in-between state, in which the pill already offers
    // Hide although no amount has arrived.
    EXPECT_TRUE(visibleNames(&card).contains(QStringLiteral("Fetching balance...")));
    EXPECT_TRUE(card.visibilityPill()->showsIndicator()) << "the indicator takes the eye's place while fetching";
    EXPECT_EQ(card.visibilityPill()->text(), QStringLiteral("Hide"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return card.state().fetched(); }));
    // total_balance is 0, so the sum is shown: 300 + 200 = 500.
    EXPECT_EQ(card.totalLabel()->text(), wallet_ui::price(500));
    EXPECT_FALSE(card.visibilityPill()->showsIndicator());
    EXPECT_EQ(card.visibilityPill()->iconName(), QStringLiteral("visibility_off")) << "crossed out while shown";
    EXPECT_TRUE(visibleNames(&card).contains(QStringLiteral("Tap to open wallet")));
    card.visibilityPill()->activate();
    EXPECT_EQ(preferences->getBool(QStringLiteral("home_wallet_masked")), false);
    EXPECT_EQ(card.totalLabel()->text(), QStringLiteral("••••••"));
    // The amounts from the first fetch are kept while masked, so they are back at once, without
    // pumping for an answer; the request count below stays at one.
    card.visibilityPill()->activate();
    EXPECT_EQ(card.totalLabel()->text(), wallet_ui::price(500));
    QTest::qWait(20);
    EXPECT_EQ(historyRequests(), 1);
    // None of the pill's taps ran the card's own callback; a click on the total, which is part of
    // the card's surface, does.
    EXPECT_EQ(taps, 0);
    QTest::mouseClick(card.totalLabel(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST_F(WalletPagesTest, HomeCardPillTappedTwiceWhileFetchingHidesAgainWithOneRequest) {
    backend.respond("GET", QStringLiteral("/api/wallet-history"),
                    ScriptedResponse::json(200, R"({"status":true,"data":[],"available_balance":300,"non_withdrawable_amount":200})")
                        .withDelay(150ms));
    HomeWalletSummaryCard card([] {}, QStringLiteral("home_wallet_masked"));
    card.resize(420, 260);
    card.show();
    // Both taps come before the event loop runs again, so the second one finds the first fetch
    // still unanswered.
    card.visibilityPill()->activate();
    card.visibilityPill()->activate();
    EXPECT_FALSE(card.state().shown()) << "the second tap hides, even while the first fetch runs";
    EXPECT_EQ(card.visibilityPill()->text(), QStringLiteral("Show"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !card.state().fetching(); }));
    EXPECT_EQ(historyRequests(), 1);
    // The answer arrives after the balance was hidden, and it must not unmask the total.
    EXPECT_EQ(card.totalLabel()->text(), QStringLiteral("••••••")) << "masked again";
}

TEST_F(WalletPagesTest, HomeCardTwoQuickTapsSendOneRequestAndAFailureToasts) {
    backend.respond("GET", QStringLiteral("/api/wallet-history"),
                    ScriptedResponse::json(422, R"({"status":false,"message":"Wallet unavailable."})").withDelay(100ms));
    HomeWalletCardState state(QStringLiteral("home_wallet_masked"));
    // Neither task is awaited. A QCoro task starts running when it is called, so the second toggle
    // meets the first while its request is still out, and it hides without sending another.
    [[maybe_unused]] auto first = state.toggle();
    [[maybe_unused]] auto second = state.toggle();
    EXPECT_FALSE(state.shown());
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !state.fetching(); }));
    EXPECT_EQ(historyRequests(), 1);
    EXPECT_EQ(lastToast(), QStringLiteral("Wallet unavailable."));
    EXPECT_FALSE(state.fetched());
    // The failed fetch left nothing to show, so showing again sends a new request, unlike after a
    // success, when the kept amounts are used.
    run(state.toggle());
    EXPECT_EQ(historyRequests(), 2);
    // The second fetch fails as well: with the balance shown but never fetched, the hint stays at
    // this text.
    EXPECT_EQ(state.hint(), QStringLiteral("Fetching balance..."));
}

// Both wallet pages in both languages and themes at the desktop's usual window: every text and icon
// (the history rows' kinds, signs and amounts among them) reads against what is behind it, and a picture
// of each is left.
TEST_F(WalletPagesTest, WalletPagesReadInBothThemesAndLanguages) {
    // Credits and debits with different messages, so that several kinds, colours and signs are on
    // the pictures. total_balance is not 0 here, unlike in the tests of the summed total.
    const std::string page = R"({"status":true,"data":[)" + historyRow(1, "Wallet top up", "credit", 1250) + "," +
                             historyRow(2, "Withdrawal request pending approval", "debit", 500) + "," +
                             historyRow(3, "Commission locked until the deal closes", "credit", 99000) + "," +
                             historyRow(4, "Paid out", "debit", 20) +
                             R"(],"available_balance":5000,"non_withdrawable_amount":1200,"total_balance":123456789.5})";
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200, page);
    const QDir pictures = screen_pictures::folder();
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        // The pages are built anew for each case, so they take their texts and colours from the
        // language and theme just set.
        WalletScreen wallet(openers());
        WalletHistoryScreen history(openers());
        for (QWidget* shown : std::initializer_list<QWidget*>{&wallet, &history}) {
            // The page is grabbed on its own, with no window behind it, so it has to paint the
            // theme's background itself for the contrast to be measured against the right colour.
            shown->setPalette(DesignContext::instance().theme().qPalette());
            shown->setAutoFillBackground(true);
            shown->resize(1280, 720);
            shown->show();
        }
        ASSERT_TRUE(network_tests::pumpUntil([&] {
            return !wallet.state().waiting() && !history.state().waiting() && history.list()->cards()->rowCount() == 4;
        }));
        // Gives the rows that have just arrived time to be laid out and painted before the
        // pictures are taken.
        QTest::qWait(50);
        for (QWidget* shown : std::initializer_list<QWidget*>{&wallet, &history}) {
            const QImage shot = shown->grab().toImage();
            // The name joins the page's object name, the language and the theme, as in <object
            // name>-ar-dark.png, so no case overwrites another's picture.
            shot.save(pictures.filePath(QStringLiteral("%1-%2-%3.png")
                                            .arg(shown->objectName(), QString::fromLatin1(language),
                                                 QString::fromLatin1(dark ? "dark" : "light"))));
            screen_pictures::expectReadable(shown, shot,
                                            shown->objectName().toStdString() + " " + screen_pictures::caseName(language, dark));
        }
    });
}

TEST_F(WalletPagesTest, ArabicPagesShowNoEnglishTextThatHasAnArabicRow) {
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200, historyPage(3));
    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200, bankList({bankJson(51, "Emirates NBD", 1)}));
    // Set before the pages are built, and set back only after the inner block has destroyed them,
    // so that no page lives through the change.
    app_language::set(u"ar");
    {
        WalletScreen wallet(openers());
        WalletHistoryScreen history(openers());
        HomeWalletSummaryCard card([] {}, QStringLiteral("home_wallet_masked"));
        for (QWidget* page : std::initializer_list<QWidget*>{&wallet, &history, &card}) {
            page->resize(900, 700);
            page->show();
        }
        // Before the first answer both pages wait under their own Arabic loading text (the shared copy
        // spells "Loading" otherwise).
        for (QWidget* page : std::initializer_list<QWidget*>{&wallet, &history}) {
            // The event loop has not been pumped since the pages were shown, so no answer can have
            // been handled yet and the loading state is still there.
            const auto* loading = page->findChild<LoadingState*>(QStringLiteral("wallet_loading"));
            ASSERT_NE(loading, nullptr);
            EXPECT_EQ(loading->messageLabel()->text(), QStringLiteral("جاري التحميل"));
        }
        ASSERT_TRUE(network_tests::pumpUntil([&] { return !wallet.state().inFlight() && !history.state().inFlight(); }))
            << historyRequests();
        ASSERT_TRUE(network_tests::pumpUntil([&] { return !wallet.state().waiting() && !history.state().waiting(); }));
        for (QWidget* page : std::initializer_list<QWidget*>{&wallet, &history, &card}) {
            for (const QString& name : visibleNames(page)) {
                // Looks up each shown text as if it were English. One with an Arabic row would
                // come back translated and differ; Arabic text, or text without a row, comes back
                // unchanged.
                EXPECT_EQ(ui_copy::zeltoUiCopy(QStringLiteral("ar"), name), name) << name.toStdString();
            }
        }
        // The loop above would also pass if no names were found, so these two checks make sure
        // that Arabic text is really on show.
        EXPECT_TRUE(visibleNames(&wallet).contains(QStringLiteral("سجل المحفظة")));
        EXPECT_TRUE(visibleNames(&card).contains(QStringLiteral("الرصيد مخفي. اضغط على \"إظهار\" لجلب الرصيد وعرضه.")));
    }
    // The language is shared by the whole process, and the other tests compare with English text.
    app_language::set(u"en");
}

}  // namespace

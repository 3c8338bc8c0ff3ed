// The seller workspace: its rules (money, status text, rates, tabs), and the page offscreen against the
// loopback back end: the tabs and their cards, the error view keeping the tab bar, publishing.
#include "pemqa_test_support.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/virtual_list.h"
#include "screens/pemqa_marketplace/marketplace_screen.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"
#include "screens/pemqa_marketplace/pemqa_views.h"

#include <QLabel>


using namespace pemqa_tests;

TEST(PemqaRules, MoneyStatusAndRatesAsTheWorkspaceShowsThem) {
    // The parsed value lives inside the lambda while money reads it through a pointer. Taking a
    // pointer lets a missing value be passed as nullptr, which the last of these cases does.
    const auto money = [](const char* json) {
        const boost::json::value value = boost::json::parse(json);
        return pemqa::money(&value);
    };
    // Amounts count hundredths, so 45000 reads 450.00. An absent currency falls back to AED, and
    // an absent amount to 0.00 in the currency that was given.
    EXPECT_EQ(money(R"({"amount":45000})"), QStringLiteral("AED 450.00"));
    EXPECT_EQ(money(R"({"currency":"USD"})"), QStringLiteral("USD 0.00"));
    EXPECT_EQ(money(R"({"amount":"450","currency":null})"), QStringLiteral("AED 0.00")) << "an amount as text is no number";
    // A bare number is not an object with an amount in it, so 450 gives zero and not 4.50.
    EXPECT_EQ(money(R"(450)"), QStringLiteral("AED 0.00"));
    EXPECT_EQ(pemqa::money(nullptr), QStringLiteral("AED 0.00"));

    // Underscores turn into spaces and only the first letter is a capital: "pending_review" reads
    // "Pending review", and "APPROVED" has the rest lowered. An empty status stays empty.
    EXPECT_EQ(pemqa::statusText(QStringLiteral("pending_review")), QStringLiteral("Pending review"));
    EXPECT_EQ(pemqa::statusText(QStringLiteral("APPROVED")), QStringLiteral("Approved"));
    EXPECT_EQ(pemqa::statusText(QString()), QString());

    // Rates are held between 0 and 100 and shown with one decimal: 120 becomes 100.0%, -5 becomes
    // 0.0% and 33.333 becomes 33.3%.
    const auto stats = boost::json::parse(R"({"a":120,"b":-5,"c":"50","d":33.333})").as_object();
    EXPECT_EQ(pemqa::rateText(pemqa::clampedRate(stats, "a")), QStringLiteral("100.0%"));
    EXPECT_EQ(pemqa::rateText(pemqa::clampedRate(stats, "b")), QStringLiteral("0.0%"));
    EXPECT_EQ(pemqa::rateText(pemqa::clampedRate(stats, "c")), QStringLiteral("0.0%")) << "a rate as text counts as 0";
    EXPECT_EQ(pemqa::rateText(pemqa::clampedRate(stats, "d")), QStringLiteral("33.3%"));

    // Tab numbers run from 0 to 3. One outside goes to the nearer end, 7 to 3 and -1 to 0, so that
    // a caller's bad number still opens a tab.
    for (const auto& [given, shown] : std::initializer_list<std::pair<int, int>>{{2, 2}, {7, 3}, {-1, 0}, {0, 0}}) {
        EXPECT_EQ(PemqaMarketplaceState::clampTab(given), shown) << given;
    }
    // A double keeps its decimal even when it is whole: 4.0 must not shrink to "4".
    EXPECT_EQ(pemqa::textOfValue(boost::json::value(4.0)), QStringLiteral("4.0"));
    EXPECT_EQ(pemqa::textOfValue(boost::json::value(4.8)), QStringLiteral("4.8"));
    // Items are trimmed and empty ones dropped, so neither the doubled nor the trailing comma
    // yields a blank entry. Lines are split by the same rule.
    EXPECT_EQ(pemqa::commaItems(QStringLiteral("English, , Arabic,")), (QStringList{"English", "Arabic"}));
    EXPECT_EQ(pemqa::lines(QStringLiteral(" a \n\n b\n ")), (QStringList{"a", "b"}));
}

using PemqaWorkspaceTest = PemqaFixture;

// One loaded screen is walked through its tabs. After setTab the checks run without another wait,
// so the tab's widgets and cards must be ready when setTab returns.
TEST_F(PemqaWorkspaceTest, TheOverviewShowsTheFiguresAndTheTabsTheirCards) {
    PemqaMarketplaceScreen screen(0);
    screen.resize(1000, 800);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    ASSERT_FALSE(screen.state().failed()) << screen.state().errorText().toStdString();
    const QStringList overview = shownTexts(&screen);
    // The match is on a label's whole text, so "9" has to stand alone and is not found inside
    // "1234.56". The texts are read as UTF-8 because of the star.
    for (const char* expected : {"AED 1234.56", "4.8 ★", "100.0%", "0.0%", "87.3%", "Approved", "9"}) {
        EXPECT_TRUE(overview.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(screen.newServiceButton()->isVisible()) << "New service belongs to the Services tab";

    screen.state().setTab(PemqaMarketplaceState::servicesTab);
    EXPECT_TRUE(screen.newServiceButton()->isVisible());
    {
        // The floating button stands over the page's lower end corner, below the end of the list.
        QWidget* fab = screen.newServiceButton();
        QWidget* list = screen.servicesList();
        // A widget's own position is relative to its parent, so both rectangles are mapped into
        // the screen's coordinates before they are compared.
        const QRect button(fab->mapTo(&screen, QPoint(0, 0)), fab->size());
        const QRect shown(list->mapTo(&screen, QPoint(0, 0)), list->size());
        EXPECT_GT(button.left(), screen.width() / 2) << "at the end edge";
        // QRect::bottom() is top + height - 1: a list starting at 100 and 600 high ends at 699,
        // which passes for a button whose top is 700.
        EXPECT_LE(shown.bottom(), button.top()) << "the list's end leaves room for it";
    }
    auto* services = screen.servicesList()->cards();
    // The count is asserted first, so a short list ends the test here and the card reads below
    // never go past the end.
    ASSERT_EQ(services->rowCount(), 2);
    const VirtualCard& live = services->card(0);
    // The pills keep a fixed order: the price, the review status, then whether the service is
    // live.
    ASSERT_EQ(live.pills.size(), 3u);
    EXPECT_EQ(live.pills[0].text, QStringLiteral("AED 250.00"));
    EXPECT_EQ(live.pills[2].text, QStringLiteral("Live"));
    ASSERT_EQ(live.actions.size(), 2u);
    // The second action's label follows the published state: a live service offers Unpublish, the
    // rejected one below offers Publish.
    EXPECT_EQ(live.actions[1].label, QStringLiteral("Unpublish"));
    const VirtualCard& rejected = services->card(1);
    EXPECT_EQ(rejected.pills[0].text, QStringLiteral("AED 0.00"));
    EXPECT_EQ(rejected.pills[1].text, QStringLiteral("Rejected"));
    EXPECT_EQ(rejected.lines.front().text, QStringLiteral("Say more"));
    EXPECT_EQ(rejected.pills[1].tone, pemqa_views::colourOf(pemqa_views::Chip::red));
    EXPECT_EQ(rejected.lines.front().tone, pemqa_views::colourOf(pemqa_views::Chip::redAccent)) << "the reason in red";
    ASSERT_EQ(rejected.actions.size(), 2u);
    EXPECT_EQ(rejected.actions[1].label, QStringLiteral("Publish"));
    EXPECT_FALSE(rejected.actions[1].enabled) << "a service not approved shows its publishing disabled";
    EXPECT_TRUE(live.actions[1].enabled);
    EXPECT_EQ(live.pills[1].tone, pemqa_views::colourOf(pemqa_views::Chip::green));
    EXPECT_EQ(live.pills[2].tone, pemqa_views::colourOf(pemqa_views::Chip::blue)) << "Live in blue";
    EXPECT_EQ(live.pills[0].tone, pemqa_views::colourOf(pemqa_views::Chip::teal)) << "the price in teal";

    screen.state().setTab(PemqaMarketplaceState::ordersTab);
    EXPECT_FALSE(screen.newServiceButton()->isVisible());
    auto* orders = screen.ordersList()->cards();
    ASSERT_EQ(orders->rowCount(), 2);
    EXPECT_EQ(orders->card(0).subtitle.front().text, QStringLiteral("PQ-1 · Buyer"));
    // A paid order gets a phrase of its own. The next one keeps its lower case, so this pill does
    // not go through statusText, which would capitalise the first letter.
    EXPECT_EQ(orders->card(0).pills[0].text, QStringLiteral("Paid — waiting"));
    EXPECT_EQ(orders->card(1).pills[0].text, QStringLiteral("accepted"));

    screen.state().setTab(PemqaMarketplaceState::profileTab);
    // shownTexts returns a snapshot, so it is taken again after the tab has changed.
    const QStringList profile = shownTexts(&screen);
    EXPECT_TRUE(profile.contains(QStringLiteral("Add a professional biography so buyers understand your expertise.")));
    EXPECT_TRUE(profile.contains(QStringLiteral("Disabled"))) << "only the boolean true enables calls";
    EXPECT_TRUE(profile.contains(QStringLiteral("—"))) << "an empty list of languages";
}

TEST_F(PemqaWorkspaceTest, ArabicTextsAndTheBuyerFallbackInEnglish) {
    // The language is set before the screen is built, so the texts made during construction are
    // Arabic already.
    arabic();
    PemqaMarketplaceScreen screen(2);
    screen.resize(1000, 800);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    // The constructor's argument is the starting tab, and the tab bar has to agree with it.
    EXPECT_EQ(screen.tabBar()->currentIndex(), 2);
    EXPECT_EQ(screen.ordersList()->cards()->card(0).subtitle.front().text, QStringLiteral("PQ-1 · Buyer"));
    EXPECT_EQ(screen.accessibleName(), QStringLiteral("سوق PEMQA"));
}

TEST_F(PemqaWorkspaceTest, AFailedLoadKeepsTheTabBarAndTryAgainLoadsAgain) {
    // The answer is a 200, but its data is an object and not a list of orders. That wrong shape in
    // one answer is enough to fail the whole load.
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders"), 200, R"({"data":{"x":1}})");
    PemqaMarketplaceScreen screen(0);
    screen.resize(500, 700);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    EXPECT_TRUE(screen.state().failed());
    EXPECT_EQ(screen.state().errorText(), QStringLiteral("PEMQA Marketplace could not be loaded. Please try again."));
    EXPECT_TRUE(screen.tabBar()->isVisible());
    EXPECT_TRUE(screen.tabBar()->effectiveAlignment() == TabAlignment::start) << "a window 500 wide scrolls the tabs";

    // The good answers must be in place before the click, because the click starts the new load at
    // once.
    serve(kPemqaDashboard, kPemqaServices, kPemqaOrders);
    auto* retry = screen.findChild<GlassButton*>(QStringLiteral("pemqa_retry"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    // This has to hold as soon as the click returns. Otherwise the next wait would end immediately
    // on the finished first load, and the check after it would read the old result.
    EXPECT_TRUE(screen.state().loading());
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    EXPECT_FALSE(screen.state().failed());
}

TEST_F(PemqaWorkspaceTest, APublishingChangeReloadsAndAFailedOneToastsWithoutReloading) {
    PemqaMarketplaceScreen screen(1);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/services/s1/publish"), 422,
                        R"({"status":false,"message":"Only an approved service can be published."})");
    // Counted after the first load, so the comparisons need no fixed number. A further GET of the
    // dashboard is the sign of a reload.
    const auto before = backend.requestsTo("GET", u"/api/pemqa-marketplace/dashboard").size();
    // The list's signal is emitted directly, standing in for a press on the card's action. It
    // carries the service id and the action's key.
    Q_EMIT screen.servicesList()->actionTriggered(QStringLiteral("s1"), QStringLiteral("publish"), {});
    ASSERT_TRUE(pumpUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(), QStringLiteral("Only an approved service can be published."));
    EXPECT_EQ(backend.requestsTo("GET", u"/api/pemqa-marketplace/dashboard").size(), before);

    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/services/s1/publish"), 200, R"({"data":{}})");
    Q_EMIT screen.servicesList()->actionTriggered(QStringLiteral("s1"), QStringLiteral("publish"), {});
    ASSERT_TRUE(pumpUntil([&] { return backend.requestsTo("GET", u"/api/pemqa-marketplace/dashboard").size() > before; }));
    // The key is "publish", yet the body sends false: the wanted state travels in the body. last()
    // skips the refused attempt, and comparing parsed JSON ignores spacing and key order.
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", u"/api/pemqa-marketplace/services/s1/publish").last().body.toStdString()),
              boost::json::parse(R"({"publish":false})"));
}

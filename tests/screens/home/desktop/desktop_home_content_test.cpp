// What the desktop home shows, without a window: the welcome line and pills, the metric and command cards
// by configuration and entitlements, the deal rows' fallbacks, the purchased-leads card and the feeds'
// readers.
#include "screens/home/desktop/desktop_home_content.h"
#include "screens/home/desktop/home_feeds.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace {

using S = ProviderSectionId;

// The dashboard of `json` with the revenue block every answer carries.
DashboardResponse dashboard(std::string_view json) {
    // The parsed object is completed before it is read, so a test names only the fields it is
    // about. The assignment also replaces a revenue block given in `json`.
    boost::json::object answer = json_read::asObject(json_read::parse(json));
    answer["monthly_revenue"] = boost::json::object{{"revenueData", boost::json::array{}}};
    return DashboardResponse::fromJson(answer);
}

// Takes any list whose items have a title, so the metric cards and the command cards share it.
QStringList titles(const auto& cards) {
    QStringList list;
    for (const auto& card : cards) {
        list.append(card.title);
    }
    return list;
}

TEST(DesktopHomeContent, WelcomeLineTakesTheFirstWordOfTheName) {
    // The text "null" counts as no name, like an empty one. A name of blanks does not: it keeps
    // the comma with nothing after it. Any whitespace separates words, so the tab and the line
    // break around Omar are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Welcome back"},
        {"null", "Welcome back"},
        {"  Layla   Haddad Al  ", "Welcome back, Layla"},
        {"Layla", "Welcome back, Layla"},
        {"   ", "Welcome back, "},
        {"\tOmar\nAl Kaabi", "Welcome back, Omar"},
    };
    for (const auto& [name, line] : cases) {
        EXPECT_EQ(desktop_home::welcomeLabel(QString::fromUtf8(name)), QString::fromUtf8(line)) << name;
    }
}

TEST(DesktopHomeContent, AlertsPillCountsWholeUnreadNotifications) {
    // A missing count reads as zero, and a fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(desktop_home::alertsPillText(dashboard("{}")), QStringLiteral("0 alerts"));
    EXPECT_EQ(desktop_home::alertsPillText(dashboard(R"({"notification_unread_count":0})")),
              QStringLiteral("0 alerts"));
    EXPECT_EQ(desktop_home::alertsPillText(dashboard(R"({"notification_unread_count":2.9})")),
              QStringLiteral("2 alerts"));
    EXPECT_EQ(desktop_home::unreadCount(dashboard(R"({"notification_unread_count":17})")), 17);
}

TEST(DesktopHomeContent, OnlinePaymentDecidesTheWalletCardsAndEntitlementsLockTheirCards) {
    const DashboardResponse data = dashboard(
        R"({"total_booking":12,"upcomming_booking":[{},{},{},{},{},{}],"remaining_payout":1500.5,)"
        R"("provider_wallet":{"amount":2500},"lead_store_summary":{"purchase_count":3,"remaining_leads":7,"total_leads":9}})");
    DesktopHomeInputs in;
    // Cards ask for their entitlement section by section. Only buyLeads is locked here, so the
    // lock and the "Unavailable" text must turn up on the Purchased Leads card.
    in.sectionAccess = [](S section) {
        if (section == S::buyLeads) {
            return ProviderDesktopSectionEntitlement{true, QStringLiteral("Unavailable")};
        }
        return ProviderDesktopSectionEntitlement{false, QStringLiteral("Open")};
    };

    // Online payment is still off in `in`, so there is no Wallet card, although the dashboard has
    // a wallet amount.
    QList<DesktopMetricCardModel> metrics = desktop_home::overviewMetrics(data, in, false);
    EXPECT_EQ(titles(metrics), (QStringList{"Deals", "Current Deals", "Purchased Leads"}));
    EXPECT_EQ(desktop_home::metricTabletColumns(static_cast<int>(metrics.size())), 3);
    EXPECT_EQ(metrics[0].value, QStringLiteral("12"));
    EXPECT_EQ(metrics[1].value, QStringLiteral("6")) << "the metric counts every deal, the card shows four";
    EXPECT_EQ(metrics[2].value, QStringLiteral("3"));
    // The 7 is remaining_leads as sent. Working it out from the other numbers, 9 in total less 3
    // purchases, would give 6.
    EXPECT_EQ(metrics[2].subtitle, QStringLiteral("7 leads still to work"));
    EXPECT_TRUE(metrics[2].locked);
    EXPECT_EQ(metrics[2].status, QStringLiteral("Unavailable"));
    // A locked card keeps its tap target, so the section is still selected.
    EXPECT_EQ(metrics[2].tap, DesktopHomeTap::select(S::buyLeads));
    QList<DesktopCommandCardModel> commands = desktop_home::commandCards(in, false);
    EXPECT_EQ(titles(commands), (QStringList{"AI Studio", "CRM", "Deal Desk", "Finance Requests",
                                             "Weekly Briefings", "ZELTO Radio", "Zelto Monitor", "Support"}));
    EXPECT_EQ(commands[0].status, QStringLiteral("Open"));
    // The status comes from sectionAccess in English and is translated when the card is built for
    // Arabic.
    EXPECT_EQ(desktop_home::commandCards(in, true)[0].status, QStringLiteral("مفتوح"));
    // Without the help-desk list right the Support card leads straight to a new ticket. With the
    // right, further down, it reads "Open" and selects the help desk section.
    EXPECT_EQ(commands.back().status, QStringLiteral("Create"));
    EXPECT_EQ(commands.back().tap, DesktopHomeTap::openNewTicket());

    in.onlinePaymentStatus = true;
    in.helpDeskList = true;
    in.userWalletAmount = 99;
    // The cards are plain results of their inputs, so both lists have to be built again after `in`
    // has changed.
    metrics = desktop_home::overviewMetrics(data, in, false);
    ASSERT_EQ(metrics.size(), 4);
    // Four cards go two by two, while three fit in one row of three.
    EXPECT_EQ(desktop_home::metricTabletColumns(4), 2);
    EXPECT_EQ(metrics[3].title, QStringLiteral("Wallet"));
    // The dashboard's 2500 wins over the session's 99, which is used only when the wallet block
    // has no amount, as checked below.
    EXPECT_EQ(metrics[3].value, desktop_home::price(2500));
    EXPECT_EQ(metrics[3].subtitle, QStringLiteral("Remaining Payout: ") + desktop_home::price(1500.5));
    EXPECT_EQ(desktop_home::overviewMetrics(data, in, true)[3].subtitle,
              QStringLiteral("المبلغ المتبقي للدفع: ") + desktop_home::price(1500.5));
    EXPECT_EQ(desktop_home::walletAmount(dashboard(R"({"provider_wallet":{"id":1}})"), in), 99)
        << "no amount in the dashboard: the session's wallet amount";
    commands = desktop_home::commandCards(in, false);
    ASSERT_EQ(commands.size(), 9);
    // Wallet goes in just before Support, so the eight cards become nine and Support stays last.
    EXPECT_EQ(commands[7].title, QStringLiteral("Wallet"));
    EXPECT_EQ(commands.back().status, QStringLiteral("Open"));
    EXPECT_EQ(commands.back().tap, DesktopHomeTap::select(S::helpDesk));
    EXPECT_EQ(desktop_home::chipColour(true, DesktopAccent::blue, false), QColor(245, 158, 11));
}

TEST(DesktopHomeContent, DealRowsFallBackFieldByField) {
    const DashboardResponse data = dashboard(
        R"({"upcomming_booking":[)"
        R"({"id":5001,"project_name":"Creek Vista","developer_name":"Emaar","status_label":"Contract A","status":"x","total_amount":12000},)"
        R"({"id":5002,"project_name":"null","service_name":"Unit T1-204","customer_name":"Sara","status_label":"null","status":"reserved"},)"
        R"({"id":5003,"address":"Dubai Marina"},)"
        R"({"developer_name":"","address":"null"},)"
        R"({"id":5005},{"id":5006}]})");
    const QList<DesktopDealRowModel> rows = desktop_home::currentDealRows(data);
    // Six deals come in and four rows go out: 5005 and 5006 are left off.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0],
              (DesktopDealRowModel{"Creek Vista", "Emaar", "Contract A", desktop_home::price(12000)}));
    // Each field falls back by itself. The title passes over the text "null" to the service name,
    // the second line takes the customer for want of a developer, the status label "null" gives
    // way to status, and a missing total is priced as 0.
    EXPECT_EQ(rows[1], (DesktopDealRowModel{"Unit T1-204", "Sara", "reserved", desktop_home::price(0)}));
    EXPECT_EQ(rows[2],
              (DesktopDealRowModel{"Deal #5003", "Dubai Marina", "Pending", desktop_home::price(0)}));
    // With nothing usable, every field reaches its last resort. The empty developer counts as
    // missing just as the "null" address does, and a missing id is shown as 0.
    EXPECT_EQ(rows[3], (DesktopDealRowModel{"Deal #0", "Deal activity", "Pending", desktop_home::price(0)}));
}

TEST(DesktopHomeContent, PurchasedLeadsNeedLeadsToShowTheirProgress) {
    // total_leads alone decides hasLeads; a summary that is missing and one with a total of zero
    // give the same result.
    EXPECT_FALSE(desktop_home::leadStore(dashboard("{}")).hasLeads);
    EXPECT_FALSE(
        desktop_home::leadStore(dashboard(R"({"lead_store_summary":{"total_leads":0,"purchase_count":4}})"))
            .hasLeads)
        << "purchases without leads still show the empty state";
    const DesktopLeadStoreModel filled = desktop_home::leadStore(dashboard(
        R"({"lead_store_summary":{"total_leads":45,"delivered_leads":38,"purchase_count":3,"remaining_leads":7,)"
        R"("latest_project_name":"Creek Vista Heights","latest_status":"delivering"}})"));
    EXPECT_TRUE(filled.hasLeads);
    EXPECT_EQ(filled.delivered, 38);
    // Progress is delivered over total, 38 / 45 or about 0.844, as a fraction and not a
    // percentage.
    EXPECT_NEAR(filled.progress, 38.0 / 45.0, 1e-9);
    EXPECT_EQ(filled.latestLine, QStringLiteral("Latest batch: Creek Vista Heights • delivering"));
    // An empty project name cannot make a "Latest batch" line, so the syncing text takes its place
    // even though there are five leads.
    EXPECT_EQ(desktop_home::leadStore(
                  dashboard(R"({"lead_store_summary":{"total_leads":5,"latest_project_name":""}})"))
                  .latestLine,
              QStringLiteral("Latest batch is syncing into CRM."));
}

TEST(DesktopHomeContent, LayoutRulesByWidthAndTeamShortcut) {
    // The limit belongs to the wide layout: 1180 is the first width with both columns.
    EXPECT_FALSE(desktop_home::columnsSideBySide(1179));
    EXPECT_TRUE(desktop_home::columnsSideBySide(1180));
    DesktopHomeInputs in;
    in.userType = QStringLiteral("provider");
    in.isTeamManager = true;
    EXPECT_TRUE(desktop_home::showsTeamShortcut(in));
    // The manager flag is still set here, so the user type alone takes the shortcut away.
    in.userType = QStringLiteral("handyman");
    EXPECT_FALSE(desktop_home::showsTeamShortcut(in));
    EXPECT_EQ(desktop_home::radioBarHeight(0), 14);
    EXPECT_EQ(desktop_home::radioBarHeight(3), 38);
    // Bar 4 is back at the height of bar 0.
    EXPECT_EQ(desktop_home::radioBarHeight(4), 14);
}

TEST(DesktopHomeFeeds, OpenFinanceCountAndAlertAnswersInTheirSeveralShapes) {
    const auto request = [](std::string_view json) {
        return FinanceRequestModel::fromJson(json_read::asObject(json_read::parse(json)));
    };
    EXPECT_EQ(home_feeds::openCount({request(R"({"status":"needs_docs"})"), request(R"({"status":"PENDING"})"),
                                     request(R"({"status":"paid"})")}),
              1);

    const auto alerts = [](std::string_view json) {
        return home_feeds::readLeadHomeAlerts(json_read::parse(json));
    };
    // The list may be the answer itself, or stand under "data", under "alerts", or under "alerts"
    // within "data".
    EXPECT_EQ(alerts(R"([{"id":1},{"id":2}])").size(), 2U);
    EXPECT_EQ(alerts(R"({"data":[{"id":1}]})").size(), 1U);
    // The number 3 among the objects makes the whole read throw; the two good alerts before it are
    // not returned.
    EXPECT_THROW((void)alerts(R"({"data":{"alerts":[{"id":1},{"id":2},3]}})"), std::exception)
        << "an item that is not an object fails the answer";
    EXPECT_EQ(alerts(R"({"alerts":[{"id":1}]})").size(), 1U);
    // An object without a list is read as a single alert if it has alert fields such as these. The
    // next answer has only a status and a message, so it gives no alerts.
    EXPECT_EQ(alerts(R"({"id":7,"delivered_leads":3})").size(), 1U);
    EXPECT_TRUE(alerts(R"({"status":true,"message":"none"})").empty());

    // The three items use different names for the same values. The first has its total as the text
    // "12", which still reads as 12; the second gives only "count"; the third has a lead count
    // that is no number, which becomes 0 without failing the answer.
    const std::vector<LeadHomeAlert> read = alerts(
        R"([{"id":"12","total_leads":"12","delivered_leads":5,"headline":"Batch in","body":"Five so far"},)"
        R"({"id":9,"count":4},{"lead_count":"x","lead_delivered_count":2,"title":""}])");
    EXPECT_EQ(read[0].id, QStringLiteral("12"));
    EXPECT_EQ(read[0].leadCount, 12);
    EXPECT_EQ(read[0].deliveredCount, 5);
    EXPECT_EQ(read[0].title, QStringLiteral("Batch in"));
    EXPECT_EQ(read[0].message, QStringLiteral("Five so far"));
    EXPECT_EQ(desktop_home::alertCountText(read[0]), QStringLiteral("5/12"));
    // The default title is for an alert that has no title at all. The third item sends an empty
    // one, which is kept.
    EXPECT_EQ(read[1].title, QStringLiteral("Leads received"));
    EXPECT_EQ(read[1].deliveredCount, 4) << "without a delivered count: the lead count";
    EXPECT_EQ(read[2].leadCount, 0);
    EXPECT_EQ(read[2].deliveredCount, 2);
    EXPECT_EQ(read[2].title, QString()) << "an empty title is a title";
}

}  // namespace

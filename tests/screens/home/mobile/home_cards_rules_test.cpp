// The mobile home's card texts, its sections by form and condition, and its measures.
#include "screens/home/mobile/home_activity_deck.h"
#include "screens/home/mobile/home_card_texts.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/home/mobile/home_sections.h"

#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

namespace {

using provider_home::LoadStatus;

// Compares the strings, section ids and numbers that the home's rules return for plain inputs;
// access and placements come in as lambdas, so no page or back end takes part. The language is the
// state these tests share, since DesignContext is one instance for the process. ArabicScope sets
// Arabic and its destructor sets English again, even when an ASSERT leaves the test early. It goes
// back to English whatever the language was before, which the English expectations rely on.
struct ArabicScope {
    ArabicScope() { DesignContext::instance().setLanguageCode(QStringLiteral("ar")); }
    ~ArabicScope() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
};

TEST(HomeCardTexts, EmployeeAccessNamesTheRoleCountsGrantedFeaturesAndTheHiddenOnes) {
    const QStringList granted = {"exclusive",        "deals", "crm",   "ai",     "maps",
                                 "intelligence_map", "tools", "calls", "support"};
    const auto can = [&granted](const QString& key) { return granted.contains(key); };
    const home_card_texts::EmployeeAccess manager =
        home_card_texts::employeeAccess(QStringLiteral("manager"), can);
    EXPECT_EQ(manager.title, u"Manager access");
    EXPECT_EQ(manager.onPill, u"9 on");
    EXPECT_EQ(manager.granted.size(), 9);
    EXPECT_EQ(manager.granted.first(), u"Exclusive");
    EXPECT_EQ(manager.hiddenLine, u"3 features hidden by your partner.");

    // An empty role is not replaced by a word: the title keeps its leading space. With nothing
    // refused, the hidden line is empty.
    const auto all = home_card_texts::employeeAccess(QString(), [](const QString&) { return true; });
    EXPECT_EQ(all.title, u" access");
    EXPECT_EQ(all.onPill, u"12 on");
    EXPECT_TRUE(all.hiddenLine.isEmpty());
    // Only finance is refused, which checks the singular "1 feature".
    const auto one = home_card_texts::employeeAccess(QStringLiteral("agent"),
                                                     [](const QString& key) { return key != u"finance"; });
    EXPECT_EQ(one.hiddenLine, u"1 feature hidden by your partner.");

    // The card is English in both languages, digits too.
    ArabicScope arabic;
    const auto arabicManager = home_card_texts::employeeAccess(QStringLiteral("manager"), can);
    EXPECT_EQ(arabicManager.title, u"Manager access");
    EXPECT_EQ(arabicManager.subtitle, u"managed by your partner");
    EXPECT_EQ(arabicManager.onPill, u"9 on");
    // Positions 3 and 5 are the keys ai and intelligence_map; the card shows labels of its own for
    // them, not the keys.
    EXPECT_EQ(arabicManager.granted.at(3), u"ZELTO AI");
    EXPECT_EQ(arabicManager.granted.at(5), u"Intelligence");
    EXPECT_EQ(arabicManager.hiddenLine, u"3 features hidden by your partner.");
}

// One summary and the card expected for it. The first fields are the input, and those from pill on
// are the expected texts and progress.
struct ProgressCase {
    const char* name;
    std::int64_t total;
    std::int64_t delivered;
    std::int64_t purchases;
    QString project;
    QString pill;
    QString line;
    double progress;
    QString percent;
    QString packages;
};

class LeadStoreProgressCard : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LeadStoreProgressCard, ShowsDeliveredOfTotalRemainingAndPackages) {
    const ProgressCase& c = GetParam();
    LeadStoreSummary summary;
    summary.totalLeads = c.total;
    summary.deliveredLeads = c.delivered;
    // Derived from the other two, so a case cannot contradict itself: 4 in total and 3 delivered
    // leave 1.
    summary.remainingLeads = c.total - c.delivered;
    summary.purchaseCount = c.purchases;
    summary.latestProjectName = c.project;
    const auto card = home_card_texts::leadStoreProgress(summary);
    // The card is optional, so the test must stop here when there is none; the lines below read
    // through it.
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, u"Purchased leads");
    EXPECT_EQ(card->pill, c.pill);
    EXPECT_EQ(card->line, c.line);
    EXPECT_DOUBLE_EQ(card->progress, c.progress);
    EXPECT_EQ(card->percentLine, c.percent);
    EXPECT_EQ(card->packages, c.packages);
}

// An empty project name falls back to "Lead Store". Two of three leads are 66.67 percent and show
// as 67, while the progress itself stays unrounded. Only a count of 1 says "package"; 0 and 2 take
// the plural.
INSTANTIATE_TEST_SUITE_P(
    HomeCardTexts, LeadStoreProgressCard,
    ::testing::Values(ProgressCase{"ThreeOfFour", 4, 3, 1, "Marina Vista", "3/4",
                                   "Marina Vista - 1 leads remaining", 0.75, "75% delivered", "1 package"},
                      ProgressCase{"NoneDelivered", 6, 0, 2, "", "0/6", "Lead Store - 6 leads remaining", 0.0,
                                   "0% delivered", "2 packages"},
                      ProgressCase{"RoundsToTheNearestPercent", 3, 2, 0, "Creek", "2/3",
                                   "Creek - 1 leads remaining", 2.0 / 3.0, "67% delivered", "0 packages"}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST(HomeCardTexts, LeadStoreCardIsHiddenWithoutLeadsAndArabicPackagesTakeNoPlural) {
    EXPECT_FALSE(home_card_texts::leadStoreProgress(std::nullopt));
    EXPECT_FALSE(home_card_texts::leadStoreProgress(LeadStoreSummary{}));
    ArabicScope arabic;
    LeadStoreSummary summary;
    // Some leads are needed, or there would be no card to read the packages from.
    summary.totalLeads = 2;
    summary.purchaseCount = 2;
    const auto card = home_card_texts::leadStoreProgress(summary);
    ASSERT_TRUE(card);
    // Only the ending is compared, so the way the number before it is written stays open.
    EXPECT_TRUE(card->packages.endsWith(QStringLiteral("الباقة"))) << card->packages.toStdString();
}

TEST(HomeCardTexts, AlertCardsShowDeliveredLeadsAndTheDeckTheLargerCount) {
    LeadHomeAlert alert;
    alert.id = QStringLiteral("7");
    alert.title = QStringLiteral("Creek leads");
    alert.leadCount = 10;
    alert.deliveredCount = 4;
    // Four of ten leads are delivered and the pill takes the 4. The alert has no message yet, so
    // the stock sentence stands in for it.
    EXPECT_EQ(home_card_texts::leadAlertCard(alert).pill, u"4 leads");
    EXPECT_EQ(home_card_texts::leadAlertCard(alert).message, u"Your leads are ready. Tap to open CRM.");
    EXPECT_EQ(home_card_texts::leadAlertCard(alert).footer, u"Tap to check CRM");
    // With nothing delivered the pill falls back to the lead count, 10, and a message of the
    // alert's own replaces the stock sentence.
    alert.deliveredCount = 0;
    alert.message = QStringLiteral("Ten buyers for Creek");
    EXPECT_EQ(home_card_texts::leadAlertCard(alert).pill, u"10 leads");
    EXPECT_EQ(home_card_texts::leadAlertCard(alert).message, u"Ten buyers for Creek");
}

TEST(HomeCardTexts, MonitorPillsDependOnIntelligenceAccess) {
    const auto open = home_card_texts::monitorPills(true);
    // Checked before the pills are read by index, as reading past the end of the list is not
    // allowed.
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(open[0].value, u"Explore");
    EXPECT_EQ(open[1].value, u"DLD");
    EXPECT_EQ(open[2].value, u"Market");
    const auto closed = home_card_texts::monitorPills(false);
    EXPECT_EQ(closed[0].value, u"148");
    EXPECT_EQ(closed[2].value, u"Live CSV");
    EXPECT_EQ(closed[0].icon, u"location_city");
    EXPECT_EQ(closed[1].icon, u"query_stats");
    EXPECT_EQ(closed[2].icon, u"sync");
    // An icon is named by a plain string, so a misspelt name would still compile. This asks the
    // icon table for each one.
    for (const auto& pill : closed) {
        EXPECT_TRUE(app_icons::has(pill.icon)) << pill.icon.toStdString();
    }
    // The texts are made at the call, so a language set now already counts for the next line.
    ArabicScope arabic;
    EXPECT_EQ(home_card_texts::monitorPills(false)[2].value, QStringLiteral("CSV مباشر"));
}

TEST(HomeCardTexts, DensityScaleAndBottomRoom) {
    // The scale is taken from the shorter side of the window. It runs from 0.9 at 300 to 1.25 at
    // 700, and 450 gives 1.1.
    EXPECT_DOUBLE_EQ(home_card_texts::densityScale(700), 1.25) << "a window 1000 by 700";
    EXPECT_NEAR(home_card_texts::densityScale(360), 0.923, 0.001);
    EXPECT_DOUBLE_EQ(home_card_texts::densityScale(450), 1.1);
    EXPECT_DOUBLE_EQ(home_card_texts::densityScale(300), 0.9);
    EXPECT_DOUBLE_EQ(home_card_texts::bottomRoom(1.0, 1.0), 96.0);
    // Raising the second argument from 1 to 2 adds 8 to the room, from 96 to 104, and does not
    // double it.
    EXPECT_DOUBLE_EQ(home_card_texts::bottomRoom(1.0, 2.0), 84.0 + 20.0);
    // The index counts from 0 and the label from 1, so index 1 reads as 2.
    EXPECT_EQ(home_card_texts::railCounterLabel(1, 4), u"Home updates, 2 / 4");
    EXPECT_EQ(HomeActivityUpdatesRail::pageHeight(1.0), 80);
    // Twice the text scale gives 158 and not 160, so a part of the height does not grow with the
    // text.
    EXPECT_EQ(HomeActivityUpdatesRail::pageHeight(2.0), 158);
    EXPECT_EQ(HomeActivityUpdatesRail::pageHeight(0.8), 80) << "the text scale counts from 1";
}

// The starting point for the section tests: every feature allowed, no blocks, and both side loads
// finished. The other conditions keep their defaults, so a test switches on just what it examines.
// The load states matter because a failed load brings a section of its own.
home_sections::Conditions agent() {
    home_sections::Conditions c;
    c.employeeCan = [](const QString&) { return true; };
    c.hasBlocks = [](const QString&) { return false; };
    c.leadAlerts = LoadStatus::loaded;
    c.finance = LoadStatus::loaded;
    return c;
}

TEST(HomeSections, MainPageOrderAndConditions) {
    home_sections::Conditions c = agent();
    EXPECT_EQ(home_sections::mainSections(c),
              (QStringList{"v2-header", "v2-highlights", "v2-modules", "v2-property-insights"}));
    // Three flags and one placement with blocks add one section each, so the four of the plain
    // page become eight. The lambda answers for home_top_banner alone.
    c.partnerTeamShortcut = true;
    c.bookingKyc = true;
    c.homePromotions = true;
    c.hasBlocks = [](const QString& placement) { return placement == u"home_top_banner"; };
    EXPECT_EQ(home_sections::mainSections(c),
              (QStringList{"v2-header", "v2-highlights", "v2-home-promotions", "v2-booking-kyc",
                           "v2-partner-team", "top-banner", "v2-modules", "v2-property-insights"}));
    // The installed condition filters by section id, and here it takes out a section that would
    // otherwise be there.
    c.installed = [](const QString& id) { return id != u"v2-property-insights"; };
    EXPECT_FALSE(home_sections::mainSections(c).contains(QStringLiteral("v2-property-insights")));

    home_sections::Conditions employee = c;
    // The copy brought the filter along. An unset function filters nothing, so
    // v2-property-insights is back in the list below.
    employee.installed = {};
    employee.employeeMode = true;
    // The shortcut and the KYC flag are still true in this copy. Their sections are missing
    // because of the employee mode and the refused deals key, not because the flags are off.
    employee.employeeCan = [](const QString& key) { return key != u"deals"; };
    EXPECT_EQ(home_sections::mainSections(employee),
              (QStringList{"v2-header", "employee-access", "v2-highlights", "v2-home-promotions",
                           "top-banner", "v2-modules", "v2-property-insights"}))
        << "no partner shortcut for an employee, no KYC reminder without deals";
}

TEST(HomeSections, MorePageOrderAndConditions) {
    home_sections::Conditions c = agent();
    EXPECT_EQ(home_sections::moreSections(c), (QStringList{"weekly-briefings", "wallet", "zelto-monitor"}));
    LeadStoreSummary summary;
    summary.totalLeads = 4;
    c.leadStore = summary;
    c.anyLeadAlert = true;
    c.financeOpenCount = 2;
    c.showHowToCard = true;
    // Every placement now has blocks, which adds quick-actions, before-subscription,
    // after-services and bottom-banner. The lead, finance and guide conditions add the other four
    // to the three of the plain page.
    c.hasBlocks = [](const QString&) { return true; };
    EXPECT_EQ(home_sections::moreSections(c),
              (QStringList{"quick-actions", "lead-progress", "lead-alerts", "before-subscription",
                           "finance-requests", "weekly-briefings", "wallet", "guide", "after-services",
                           "zelto-monitor", "bottom-banner"}));

    // Starts from agent() and not from c, so there is no alert and no open request; the failed
    // states alone bring the two sections.
    home_sections::Conditions failed = agent();
    failed.leadAlerts = LoadStatus::failed;
    failed.finance = LoadStatus::failed;
    EXPECT_EQ(home_sections::moreSections(failed),
              (QStringList{"lead-alerts", "finance-requests", "weekly-briefings", "wallet", "zelto-monitor"}))
        << "a failed load says so instead of vanishing";

    home_sections::Conditions employee = c;
    employee.employeeMode = true;
    // Refusing these keys in employee mode takes away lead-progress, lead-alerts, finance-requests
    // and wallet. The block sections and the guide stay, as they do not hang on either key.
    employee.employeeCan = [](const QString& key) { return key != u"lead_store" && key != u"finance"; };
    EXPECT_EQ(home_sections::moreSections(employee),
              (QStringList{"quick-actions", "before-subscription", "weekly-briefings", "guide",
                           "after-services", "zelto-monitor", "bottom-banner"}));
    home_sections::Conditions empty = agent();
    summary.totalLeads = 0;
    // A summary that is present but counts no leads is treated like a missing one.
    empty.leadStore = summary;
    EXPECT_FALSE(home_sections::moreSections(empty).contains(QStringLiteral("lead-progress")));
}

}  // namespace

// A promotion's map opens at its developer or project, and at neither for any other target.
TEST(HomePromotionMap, FocusFollowsTheTargetType) {
    // The optionals tell a focus that is not set from one set to an empty text, which plain
    // strings would not.
    struct Case {
        const char* type;
        std::optional<QString> developer;
        std::optional<QString> project;
    };
    const QString id = QStringLiteral("77");
    // The same id goes in each time, so the type alone decides where it lands. A listing and an
    // empty type set neither side.
    for (const Case& c : {Case{"developer", id, std::nullopt}, Case{"project", std::nullopt, id},
                          Case{"listing", std::nullopt, std::nullopt}, Case{"", std::nullopt, std::nullopt}}) {
        const PromotionMapFocus focus = home_openers::promotionMapFocus(QString::fromLatin1(c.type), id);
        EXPECT_EQ(focus.developer, c.developer) << c.type;
        EXPECT_EQ(focus.project, c.project) << c.type;
    }
}

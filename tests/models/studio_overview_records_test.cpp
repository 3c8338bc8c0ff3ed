// The records the AI Studio reads from the social-publishing overview and the website builder's
// dashboard: defaults for missing and mistyped keys, the literal-true flags, and limits that mean none.
#include "models/sites/zelto_sites_models.h"
#include "models/social/yevo_overview.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

// Feeds small JSON documents to the two fromJson readers and checks the records that come out
// field by field. Each reader first gets a document mixing good, mistyped and null values, then an
// input with nothing to read: an empty object for the overview and a plain array for the
// dashboard. List sizes are asserted with ASSERT_EQ before an element is indexed, so a short list
// ends the test instead of reading past its end.
TEST(StudioOverviewRecords, TheOverviewReadsItsPartsTolerantly) {
    const boost::json::value json = json_read::parse(R"({
        "profile": {"account_type": "company", "company_name": "  Waha Realty ", "brand_name": "Layla",
                    "logo_url": " ", "onboarding_completed": "true"},
        "credits": {"is_unlimited": 1, "monthly_limit": "50", "available_balance": "twelve"},
        "platforms": [{"status": "Active"}, {}, "not an object"],
        "posts": [{"headline": "Marina", "publish_status": "published", "schedule_at": null}]
    })");
    const YevoOverviewData data = YevoOverviewData::fromJson(json.as_object());
    EXPECT_EQ(data.profile.displayName(), QStringLiteral("Waha Realty"));
    EXPECT_FALSE(data.profile.hasLogo());
    EXPECT_FALSE(data.profile.onboardingCompleted) << "only the JSON value true completes the brief";
    // The flag is the number 1, which is not the JSON value true, so it stays false, while the
    // text "50" below is still read as a number.
    EXPECT_FALSE(data.credits.isUnlimited);
    EXPECT_EQ(data.credits.monthlyLimit, 50.0);
    EXPECT_EQ(data.credits.availableBalance, 0.0) << "a text that is no number reads as 0";
    // Of the three entries the text is dropped, but the empty object is kept and takes the default
    // status "inactive".
    ASSERT_EQ(data.platforms.size(), 2);
    EXPECT_EQ(data.platforms[1].status, QStringLiteral("inactive"));
    ASSERT_EQ(data.posts.size(), 1);
    EXPECT_EQ(data.posts[0].scheduleAt, QString());

    const YevoOverviewData empty = YevoOverviewData::fromJson(boost::json::object{});
    EXPECT_EQ(empty.profile.accountType, QStringLiteral("agent"));
    EXPECT_FALSE(empty.credits.availableBalance);
    // The company profile above shows its company name. This profile sets no account type and
    // shows its trimmed brand name, although a company name is present.
    YevoBrandProfile agent;
    agent.companyName = QStringLiteral("Ignored");
    agent.brandName = QStringLiteral(" Layla ");
    EXPECT_EQ(agent.displayName(), QStringLiteral("Layla"));
}

TEST(StudioOverviewRecords, TheSitesDashboardReadsAnyValueAsDefaults) {
    const boost::json::value json = json_read::parse(R"({
        "stats": {"total_sites": 3, "published_sites": "2", "total_leads": 2.0},
        "domains": {"total": 2, "verified": 1, "ssl_active": 1},
        "ai": {"generations_month_success": 7},
        "limits": {"max_sites": null, "max_ai_generations_monthly": 20},
        "usage": {"sites": 3},
        "latest_sites": [{"name": "Marina", "status": "published", "leads_count": 9}, {"name": null}, 5]
    })");
    const ZeltoSitesDashboard dashboard = ZeltoSitesDashboard::fromJson(json);
    EXPECT_EQ(dashboard.totalSites, 3);
    EXPECT_EQ(dashboard.publishedSites, 2);
    EXPECT_EQ(dashboard.totalLeads, 0) << "a fractional number reads as 0";
    EXPECT_EQ(dashboard.verifiedDomains, 1);
    EXPECT_EQ(dashboard.aiGenerationsMonthSuccess, 7);
    EXPECT_FALSE(dashboard.limits.maxSites) << "a null maximum means no limit";
    EXPECT_EQ(dashboard.limits.maxAiGenerationsMonthly, 20);
    EXPECT_EQ(dashboard.limits.usedSites, 3);
    // Unlike the platforms above, an entry that is not an object keeps its place here: the 5
    // becomes a record made of defaults, so three entries give three sites.
    ASSERT_EQ(dashboard.latestSites.size(), 3);
    EXPECT_TRUE(dashboard.latestSites[0].isPublished());
    EXPECT_EQ(dashboard.latestSites[1].name, QStringLiteral("Untitled site"));
    EXPECT_EQ(dashboard.latestSites[2].status, QStringLiteral("draft"));

    const ZeltoSitesDashboard fromList = ZeltoSitesDashboard::fromJson(boost::json::array{1, 2});
    EXPECT_EQ(fromList.totalSites, 0);
    EXPECT_TRUE(fromList.latestSites.isEmpty());
}

// The website studio home: its rules (percent halves, health chips, columns, latest counts, the Domains
// quick action), the load that keeps a shown dashboard, the publish toggle's busy site, and the page.
#include "sites_screens_support.h"

#include "screens/sites/sites_home_screen.h"
#include "screens/sites/sites_home_state.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/zelto_sites_widgets.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace sites_screens_tests;

namespace {

// Checks the home's static rules on dashboards built by hand, then drives a SitesHomeState and a
// whole SitesHomeScreen through FakeSites. The fake is made before the state or screen in those
// tests, so it outlives them. An answer queued beforehand is delivered during the call that asks;
// with nothing queued the request stays open until the test resolves or fails it through last().
// The open form is what lets a test look at the body and the busy site between a request and its
// answer.
ZeltoSitesDashboard dashboardWith(std::int64_t total, std::int64_t published) {
    ZeltoSitesDashboard d;
    d.totalSites = total;
    d.publishedSites = published;
    return d;
}

QStringList chipTexts(const ZeltoSitesDashboard& d) {
    QStringList texts;
    for (const auto& chip : SitesHomeState::healthChips(d)) {
        texts << chip.text;
    }
    return texts;
}

// Looks for an exact text, first in the labels and then in the accessible names, so a widget that
// carries its words without a QLabel is found too. Hidden children count as well, because
// findChildren does not look at visibility.
bool homeShows(const QWidget* root, const QString& text) {
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text) {
            return true;
        }
    }
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->accessibleName() == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(SitesHomeRules, PublishedPercentRoundsHalvesAwayFromZero) {
    // 1 of 8 is 12.5 and must give 13, 3 of 8 is 37.5 and must give 38, and 1 of 200 is 0.5 and
    // must give 1. The 0 of 0 row needs 0 without a division.
    const struct {
        std::int64_t total;
        std::int64_t published;
        int percent;
    } cases[] = {{3, 2, 67}, {8, 1, 13}, {2, 1, 50}, {0, 0, 0}, {200, 1, 1}, {8, 3, 38}};
    for (const auto& c : cases) {
        EXPECT_EQ(SitesHomeState::publishedPercent(dashboardWith(c.total, c.published)), c.percent) << c.published << "/" << c.total;
    }
}

TEST(SitesHomeRules, HealthChipsFollowDomainsCertificatesAndNewLeads) {
    ZeltoSitesDashboard d = dashboardWith(3, 2);
    EXPECT_EQ(chipTexts(d), QStringList{QStringLiteral("67% published")}) << "no domains give no domains chip";
    // All three domains are verified and the other counts are still zero, so exactly one chip
    // joins the percent: a zero count adds no chip of its own.
    d.totalDomains = 3;
    d.verifiedDomains = 3;
    auto chips = SitesHomeState::healthChips(d);
    ASSERT_EQ(chips.size(), 2U);
    EXPECT_EQ(chips[1].text, QStringLiteral("3/3 domains verified"));
    EXPECT_EQ(chips[1].tone, SitesHomeState::Tone::green);
    // One domain of three is now unverified, which turns the same chip from green to orange. The
    // indexes below also fix the chips' order: percent, domains, DNS, SSL, leads.
    d.verifiedDomains = 2;
    d.pendingDomains = 1;
    d.sslActiveDomains = 2;
    d.newLeads = 5;
    chips = SitesHomeState::healthChips(d);
    ASSERT_EQ(chips.size(), 5U);
    EXPECT_EQ(chips[1].tone, SitesHomeState::Tone::orange);
    EXPECT_EQ(chips[2].text, QStringLiteral("1 awaiting DNS"));
    EXPECT_EQ(chips[3].text, QStringLiteral("2 SSL active"));
    EXPECT_EQ(chips[4].text, QStringLiteral("5 leads to follow up"));
    EXPECT_EQ(chips[4].tone, SitesHomeState::Tone::accent);
}

TEST(SitesHomeRules, ColumnsAndLatestCountsFollowTheWidth) {
    // The stat columns and the latest lists change at different widths. From 1000 to 800 the
    // columns drop from 6 to 3 while the lists keep 5 sites and 6 leads; from 800 to 699 the
    // columns stay and the lists shrink to 3 and 4.
    const struct {
        int width;
        int columns;
        int sites;
        int leads;
    } cases[] = {{1200, 6, 5, 6}, {1000, 6, 5, 6}, {800, 3, 5, 6}, {699, 3, 3, 4}, {360, 3, 3, 4}, {340, 2, 3, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(SitesHomeState::statColumns(c.width), c.columns) << c.width;
        EXPECT_EQ(SitesHomeState::latestSitesShown(c.width), c.sites) << c.width;
        EXPECT_EQ(SitesHomeState::latestLeadsShown(c.width), c.leads) << c.width;
    }
}

TEST(SitesHomeRules, StatCardsAndTheDomainsQuickAction) {
    ZeltoSitesDashboard d = dashboardWith(5, 2);
    d.draftSites = 2;
    d.unpublishedSites = 1;
    const auto cards = SitesHomeState::statCards(d);
    ASSERT_EQ(cards.size(), 6U);
    // 2 drafts plus 1 unpublished site make 3.
    EXPECT_EQ(cards[2].value, 3) << "drafts count the unpublished sites too";
    EXPECT_EQ(cards[5].label, QStringLiteral("AI this month"));
    EXPECT_EQ(cards[5].tap, SitesHomeState::Target::none);
    EXPECT_EQ(cards[3].tap, SitesHomeState::Target::leads);
    EXPECT_FALSE(SitesHomeState::domainsSite(d).has_value());
    d.latestSites = {summary(9, QStringLiteral("Only"))};
    // The dashboard still counts 5 sites in total, so the answer comes from the latest list:
    // exactly one entry there gives its id, while none or two give nothing.
    EXPECT_EQ(SitesHomeState::domainsSite(d), std::optional<std::int64_t>(9));
    d.latestSites.append(summary(10, QStringLiteral("Second")));
    EXPECT_FALSE(SitesHomeState::domainsSite(d).has_value());
}

TEST(SitesHomeState, HeroWithoutSitesAndAReloadKeepsTheShownDashboard) {
    FakeSites fake;
    SitesHomeState state;
    state.load();
    EXPECT_EQ(state.body(), SitesHomeState::Body::loading);
    ZeltoSitesDashboard empty;
    empty.latestSites = {summary(1, QStringLiteral("Listed anyway"))};
    // The total stays 0 here although one latest site is listed, so the hero is chosen by the
    // total.
    fake.dashboard.last()->resolve(empty);
    EXPECT_EQ(state.body(), SitesHomeState::Body::hero) << "no sites: the hero even when latest sites are listed";

    fake.dashboard.queue(dashboardWith(2, 1));
    state.load();
    EXPECT_EQ(state.body(), SitesHomeState::Body::dashboard);
    // Nothing is queued for this load, so it is still open when the body is checked. Going back to
    // the loading body here would blank a dashboard the user is reading.
    state.load();
    EXPECT_EQ(state.body(), SitesHomeState::Body::dashboard) << "the reload keeps the dashboard on screen";
    fake.dashboard.last()->fail(refusal(QStringLiteral("Down")));
    EXPECT_EQ(state.body(), SitesHomeState::Body::dashboard) << "a failed reload over a dashboard is silent";
    // The error is kept in the state even though the body does not show it as a failure.
    EXPECT_EQ(state.error(), std::optional<QString>(QStringLiteral("Down")));
}

TEST(SitesHomeState, AFailedFirstLoadOffersRetry) {
    FakeSites fake;
    SitesHomeState state;
    fake.dashboard.queueFailure(QStringLiteral("Request failed"));
    state.load();
    EXPECT_EQ(state.body(), SitesHomeState::Body::failed);
    EXPECT_EQ(state.error(), std::optional<QString>(QStringLiteral("Request failed")));
}

TEST(SitesHomeState, TheToggledSiteIsBusyUntilItsReloadAndAFailureIsToasted) {
    FakeSites fake;
    SitesHomeState state;
    fake.dashboard.queue(dashboardWith(2, 1));
    state.load();
    state.togglePublish(summary(4, QStringLiteral("Live"), QStringLiteral("published")));
    EXPECT_EQ(state.togglingSite(), std::optional<std::int64_t>(4));
    ASSERT_EQ(fake.unpublish.count(), 1U) << "a published site is unpublished";
    EXPECT_EQ(fake.publish.count(), 0U);
    // Unpublishing succeeds, but the site must stay busy because the dashboard still holds its old
    // status. The last dashboard request is now the reload, and answering it ends the busy time.
    fake.unpublish.last()->resolve({});
    EXPECT_EQ(state.togglingSite(), std::optional<std::int64_t>(4)) << "busy until the reload ends";
    fake.dashboard.last()->resolve(dashboardWith(2, 0));
    EXPECT_FALSE(state.togglingSite().has_value());

    state.togglePublish(summary(5, QStringLiteral("Draft")));
    // A refused publish has no reload to wait for, so the site is freed at once.
    fake.publish.last()->fail(refusal(QStringLiteral("Plan limit reached")));
    EXPECT_FALSE(state.togglingSite().has_value());
    EXPECT_EQ(lastToast(), QStringLiteral("Plan limit reached"));
}

TEST(SitesHomePage, DrawsTheDashboardWithItsCardsChipsAndLatestLists) {
    FakeSites fake;
    ZeltoSitesDashboard d = dashboardWith(3, 2);
    d.totalLeads = 12;
    d.latestSites = {summary(1, QStringLiteral("Al Waha Villas"), QStringLiteral("published"), 3),
                     summary(2, QStringLiteral("Marina Homes"))};
    d.latestLeads = {lead(10, QStringLiteral("Fatima"))};
    // The test never calls load: the screen asks by itself, so the answer has to be in place
    // before it is built.
    fake.dashboard.alwaysAnswer(d);
    SitesHomeScreen screen;
    screen.resize(1200, 900);
    EXPECT_TRUE(homeShows(&screen, QStringLiteral("67% published")));
    EXPECT_TRUE(homeShows(&screen, QStringLiteral("Performance snapshot")));
    EXPECT_EQ(screen.latestSites()->findChildren<ZsSiteCard*>().size(), 2);
    EXPECT_EQ(screen.latestLeads()->findChildren<ZsLeadCard*>().size(), 1);
    EXPECT_EQ(screen.findChildren<ZsDashboardStatCard*>().size(), 6);
}

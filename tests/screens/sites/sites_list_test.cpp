// The sites list: the status filter, search and sorts over the loaded sites (no request), the columns,
// the publish toggle's busy card, deleting after the question, and the page's empty states.
#include "sites_screens_support.h"

#include "kivo/pages/virtual_list.h"
#include "screens/sites/sites_list_screen.h"
#include "screens/sites/sites_list_state.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace sites_screens_tests;

namespace {

QStringList names(const SitesListState& state) {
    QStringList shown;
    for (const ZeltoSiteSummary* site : state.visible()) {
        shown << site->name;
    }
    return shown;
}

QList<ZeltoSiteSummary> seeded() {
    return {summary(1, QStringLiteral("Palm Villas"), QStringLiteral("draft"), 3, QStringLiteral("2026-12-17T10:00:00Z")),
            summary(2, QStringLiteral("Marina"), QStringLiteral("published"), 12, QStringLiteral("2025-01-01T10:00:00Z")),
            summary(3, QStringLiteral("Old Town"), QStringLiteral("unpublished"), 0, QString()),
            summary(4, QStringLiteral("Creek"), QStringLiteral("published"), 1, QStringLiteral("2026-06-01T10:00:00Z"))};
}

}  // namespace

TEST(SitesListState, FiltersSearchesAndSortsWithoutARequest) {
    FakeSites fake;
    SitesListState state;
    fake.sites.queue(seeded());
    state.load();
    EXPECT_EQ(names(state), (QStringList{QStringLiteral("Palm Villas"), QStringLiteral("Creek"), QStringLiteral("Marina"),
                                         QStringLiteral("Old Town")}))
        << "latest updated first, a site without a time last";
    state.setSort(QStringLiteral("leads"));
    EXPECT_EQ(names(state).first(), QStringLiteral("Marina"));
    state.setSort(QStringLiteral("published"));
    EXPECT_EQ(names(state), (QStringList{QStringLiteral("Creek"), QStringLiteral("Marina"), QStringLiteral("Palm Villas"),
                                         QStringLiteral("Old Town")}));
    state.setFilter(QStringLiteral("draft"));
    EXPECT_EQ(names(state), QStringList{QStringLiteral("Palm Villas")}) << "unpublished is not a draft";
    state.setFilter(QStringLiteral("all"));
    state.setSearch(QStringLiteral("  VILLA "));
    EXPECT_EQ(names(state), QStringList{QStringLiteral("Palm Villas")});
    state.setSearch(QStringLiteral("nothing"));
    EXPECT_EQ(state.body(), SitesListState::Body::noMatches);
    state.setSearch(QString());
    EXPECT_EQ(state.body(), SitesListState::Body::sites);
    EXPECT_EQ(fake.sites.count(), 1U);
    EXPECT_EQ(SitesListState::columns(1200), 3);
    EXPECT_EQ(SitesListState::columns(800), 2);
    EXPECT_EQ(SitesListState::columns(600), 1);
}

TEST(SitesListState, TheToggleIsBusyUntilItsReloadAndDeletingReloads) {
    FakeSites fake;
    SitesListState state;
    fake.sites.queue(seeded());
    state.load();
    state.togglePublish(2);
    ASSERT_EQ(fake.unpublish.count(), 1U);
    EXPECT_EQ(state.togglingSite(), std::optional<std::int64_t>(2));
    fake.unpublish.last()->fail(refusal(QStringLiteral("Request failed")));
    EXPECT_FALSE(state.togglingSite().has_value());
    EXPECT_EQ(lastToast(), QStringLiteral("Request failed"));
    EXPECT_EQ(state.sites().size(), 4) << "the list stays as it was";

    fake.deleteSite.queue({});
    fake.sites.queue({seeded()[0]});
    state.remove(3);
    EXPECT_EQ(lastToast(), QStringLiteral("Site deleted"));
    EXPECT_EQ(state.sites().size(), 1);
}

TEST(SitesListPage, CardsAreRowsOfTheVirtualListAndTheBusyCardsButtonsAreOff) {
    FakeSites fake;
    fake.sites.queue(seeded());
    SitesListScreen screen;
    screen.resize(1200, 800);
    screen.show();
    pump();
    EXPECT_EQ(screen.list()->cards()->rowCount(), 4);
    screen.state().togglePublish(1);
    const auto row = screen.list()->cards()->rowOf(QStringLiteral("1"));
    ASSERT_TRUE(row.has_value());
    const VirtualCard& card = screen.list()->cards()->card(*row);
    int enabled = 0;
    QStringList on;
    for (const VirtualCardAction& action : card.actions) {
        enabled += action.enabled ? 1 : 0;
        on << action.id + QLatin1Char('=') + (action.enabled ? QLatin1Char('1') : QLatin1Char('0'));
    }
    SCOPED_TRACE(on.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(enabled, 3) << "Edit, Preview and Publish are off; Leads, Domains and Delete stay";
    EXPECT_EQ(screen.list()->columnCount(), 3);
}

TEST(SitesListPage, NoSitesInvitesTheFirstOne) {
    FakeSites fake;
    fake.sites.queue({});
    SitesListScreen screen;
    EXPECT_EQ(screen.state().body(), SitesListState::Body::noSites);
    bool invited = false;
    for (const QWidget* widget : screen.findChildren<QWidget*>()) {
        invited = invited || widget->accessibleName() == QStringLiteral("Build your first website");
    }
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        invited = invited || label->text() == QStringLiteral("Build your first website");
    }
    EXPECT_TRUE(invited);
}

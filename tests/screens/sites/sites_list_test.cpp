// The sites list: the status filter, search and sorts over the loaded sites (no request), the columns,
// the publish toggle's busy card, deleting after the question, and the page's empty states.
#include "sites_screens_support.h"

#include "screens/sites/sites_list_screen.h"
#include "screens/sites/sites_list_state.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

using namespace sites_screens_tests;

namespace {

// Exercises the sites list first as a SitesListState, where filter, search and sort only rearrange
// what was loaded, then as a SitesListScreen with real cards and the delete dialog. Most tests
// start from the same four seeded sites, and the names in visible order are the measure of the
// sorts. Counting the requests of the fake shows which actions stay local and which ones reload.
// The page tests call pump() after a change and before they check its effect on the page.
QStringList names(const SitesListState& state) {
    QStringList shown;
    for (const ZeltoSiteSummary* site : state.visible()) {
        shown << site->name;
    }
    return shown;
}

// The four sites are in no sorted order, so a sort that does nothing is noticed. By update time
// they are Palm Villas, Creek, Marina, Old Town, which has no time; by leads Marina leads with 12.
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
    // Published sites come first, and inside each group the latest updated is ahead. Marina was
    // loaded before Creek, so Creek's first place shows that the time breaks the tie and not the
    // loading order.
    EXPECT_EQ(names(state), (QStringList{QStringLiteral("Creek"), QStringLiteral("Marina"), QStringLiteral("Palm Villas"),
                                         QStringLiteral("Old Town")}));
    state.setFilter(QStringLiteral("draft"));
    // The filter compares the exact status, unlike the home's drafts card, which adds the
    // unpublished sites to its count.
    EXPECT_EQ(names(state), QStringList{QStringLiteral("Palm Villas")}) << "unpublished is not a draft";
    state.setFilter(QStringLiteral("all"));
    state.setSearch(QStringLiteral("  VILLA "));
    EXPECT_EQ(names(state), QStringList{QStringLiteral("Palm Villas")});
    state.setSearch(QStringLiteral("nothing"));
    // Sites are loaded but none is visible, which is a different body from an account without
    // sites.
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
    // Only the id is passed; the state finds Marina's status in its loaded list and so chooses to
    // unpublish.
    state.togglePublish(2);
    ASSERT_EQ(fake.unpublish.count(), 1U);
    EXPECT_EQ(state.togglingSite(), std::optional<std::int64_t>(2));
    fake.unpublish.last()->fail(refusal(QStringLiteral("Request failed")));
    EXPECT_FALSE(state.togglingSite().has_value());
    EXPECT_EQ(lastToast(), QStringLiteral("Request failed"));
    EXPECT_EQ(state.sites().size(), 4) << "the list stays as it was";

    // Both answers are queued first because remove() goes through the delete and the reload in one
    // call.
    fake.deleteSite.queue({});
    fake.sites.queue({seeded()[0]});
    state.remove(3);
    EXPECT_EQ(lastToast(), QStringLiteral("Site deleted"));
    // Taking site 3 out locally would leave three sites. A single one shows that the list is what
    // the reload answered.
    EXPECT_EQ(state.sites().size(), 1);
}

TEST(SitesListPage, CardsAreTheBuildersSiteCardsInRowsByTheWidth) {
    FakeSites fake;
    fake.sites.queue(seeded());
    SitesListScreen screen;
    screen.resize(1200, 800);
    screen.show();
    pump();
    ASSERT_EQ(screen.cards().size(), 4U);
    EXPECT_EQ(screen.columnCount(), 3);
    for (const ZsSiteCard* card : screen.cards()) {
        EXPECT_EQ(card->height(), SitesListScreen::kRowCardHeight) << "rows of several: cards of one height";
        EXPECT_EQ(card->menuValues(), (QStringList{QStringLiteral("leads"), QStringLiteral("domains"), QStringLiteral("delete")}));
    }
    EXPECT_EQ(screen.cards().front()->site().name, QStringLiteral("Palm Villas")) << "latest updated first";

    // The busy card: its three buttons are off; the others stay usable.
    screen.state().togglePublish(1);
    pump();
    const ZsSiteCard* busy = screen.cards().front();
    EXPECT_TRUE(busy->isBusy());
    EXPECT_FALSE(busy->editButton()->isUsable());
    EXPECT_FALSE(busy->previewButton()->isUsable());
    EXPECT_TRUE(busy->toggleButton()->isBusy());
    EXPECT_TRUE(screen.cards()[1]->editButton()->isUsable());

    // A search that matches one site lays out the same card again, no request, no new card.
    const ZsSiteCard* creek = screen.cards()[1];
    screen.state().setSearch(QStringLiteral("creek"));
    pump();
    ASSERT_EQ(screen.cards().size(), 1U);
    EXPECT_EQ(screen.cards().front(), creek);
    EXPECT_EQ(fake.sites.count(), 1U);

    struct Width {
        int width;
        int columns;
    };
    // Clearing the search brings all four cards back, so the narrower layouts are checked with the
    // full list.
    screen.state().setSearch(QString());
    for (const Width& at : {Width{800, 2}, Width{600, 1}}) {
        screen.resize(at.width, 800);
        pump();
        EXPECT_EQ(screen.columnCount(), at.columns) << at.width;
    }
    EXPECT_LT(screen.cards().back()->maximumHeight(), QWIDGETSIZE_MAX + 1) << "one a row: a plain column";
    // In a single column the card must not keep the fixed minimum height that lines up cards
    // standing side by side.
    EXPECT_NE(screen.cards().back()->minimumHeight(), SitesListScreen::kRowCardHeight);
}

TEST(SitesListPage, TheCreateButtonFloatsAndOnlyAConfirmedDeleteIsSent) {
    FakeSites fake;
    fake.sites.queue(seeded());
    SitesListScreen screen;
    screen.resize(1200, 800);
    screen.show();
    pump();
    ZeltoLiquidButton* create = screen.createButton();
    EXPECT_EQ(create->icon(), QStringLiteral("add"));
    EXPECT_TRUE(create->isVisible());
    // The right half is the end of the page in a left-to-right layout, and together with the next
    // check this places the button in the lower right quarter.
    EXPECT_GT(create->geometry().center().x(), screen.width() / 2) << "at the end of the page, over the body";
    EXPECT_GT(create->geometry().center().y(), screen.height() / 2);

    // The refusal comes first because the request count only grows: it must be 0 after reject()
    // and 1 after accept(). The other way round, the refused pass would find the 1 already there.
    for (const bool confirm : {false, true}) {
        screen.askDelete(2);
        pump();
        // Looked for from the window, so the dialog is found wherever it hangs below it.
        auto* dialog = screen.window()->findChild<QDialog*>(QStringLiteral("sites_delete_dialog"));
        ASSERT_NE(dialog, nullptr);
        bool asked = false;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            asked = asked || label->text() == QStringLiteral("\"Marina\" will be taken offline and removed from your account. "
                                                              "This cannot be undone from the app.");
        }
        EXPECT_TRUE(asked);
        if (confirm) {
            // Queued before accept(), since accepting starts the delete and then the reload.
            fake.deleteSite.queue({});
            fake.sites.queue({seeded()[0]});
            auto* button = dialog->findChild<ZeltoLiquidButton*>(QStringLiteral("sites_delete_confirm"));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->labelColor(), colors::contrastOn(design::palette().danger)) << "Delete is filled red";
            dialog->accept();
        } else {
            dialog->reject();
        }
        pump();
        EXPECT_EQ(fake.deleteSite.count(), confirm ? 1U : 0U);
    }
    EXPECT_EQ(lastToast(), QStringLiteral("Site deleted"));
    // One request from opening the page and one from the reload; the refused dialog added none.
    EXPECT_EQ(fake.sites.count(), 2U) << "reloaded after the delete";
}

TEST(SitesListPage, NoSitesInvitesTheFirstOne) {
    FakeSites fake;
    // An empty list is a successful answer, so the page must show the invitation and not an error.
    fake.sites.queue({});
    SitesListScreen screen;
    EXPECT_EQ(screen.state().body(), SitesListState::Body::noSites);
    bool invited = false;
    for (const QWidget* widget : screen.findChildren<QWidget*>()) {
        // The invitation may be a widget's accessible name or a label's text, so either is enough.
        invited = invited || widget->accessibleName() == QStringLiteral("Build your first website");
    }
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        invited = invited || label->text() == QStringLiteral("Build your first website");
    }
    EXPECT_TRUE(invited);
}

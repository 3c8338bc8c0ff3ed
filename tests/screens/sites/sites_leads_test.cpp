// The leads inbox: one site's pages filtered here against every site's filtered by the server, the
// search pause, "Load more" appending only to the list it was asked for, marking read, and the page.
#include "screens/screen_pictures.h"
#include "sites_screens_support.h"
#include "support/manual_clock.h"

#include "kivo/pages/virtual_list.h"
#include "models/sites/zelto_sites_utils.h"
#include "screens/sites/sites_leads_screen.h"
#include "screens/sites/sites_leads_state.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace sites_screens_tests;
using namespace std::chrono_literals;

// Runs the leads inbox at three levels: the static matching rule, SitesLeadsState against recorded
// requests, and SitesLeadsScreen with the cards of its virtual list. FakeSites keeps two sources
// apart, leads for one site's pages and allLeads for every site's, and leadAsks records what each
// request carried. Passing a site id to the state selects the first source and std::nullopt the
// second. The two numbers given to leadPage are the page and the last page, and they decide
// whether more can be loaded. Requests with no queued answer stay open, which the tests use to
// answer them late or out of order.
TEST(SitesLeadsRules, ASitesPagesAreFilteredAndSearchedHere) {
    const ZeltoSiteLead fatima = lead(1, QStringLiteral("Fatima Al Mansoori"), QStringLiteral("new"), QStringLiteral("050 123 4567"),
                                      QStringLiteral("fatima@mail.ae"));
    // Filter and search must both pass. The search is trimmed and ignores case, so " FATIMA "
    // matches, and it covers the phone and the email as well as the name: "4567" is found in the
    // phone and "mail.ae" in the address.
    const struct {
        const char* filter;
        const char* search;
        bool shown;
    } cases[] = {{"all", "", true},      {"new", "", true},        {"read", "", false},    {"all", " FATIMA ", true},
                 {"all", "4567", true},  {"all", "mail.ae", true}, {"all", "omar", false}, {"new", "fat", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SitesLeadsState::matches(fatima, QString::fromLatin1(c.filter), QString::fromLatin1(c.search)), c.shown)
            << c.filter << " / " << c.search;
    }
    EXPECT_EQ(SitesLeadsState::whatsAppText(fatima), QStringLiteral("Hi Fatima Al Mansoori, thanks for your enquiry on our website."));
}

TEST(SitesLeadsState, OneSiteAsksForPlainPagesAndKeepsOnlyMatchingRows) {
    FakeSites fake;
    SitesLeadsState state(7);
    EXPECT_EQ(state.title(), QStringLiteral("Website leads"));
    fake.leads.queue(leadPage({lead(1, QStringLiteral("A")), lead(2, QStringLiteral("B"))}, 1, 3));
    state.load();
    // The answer is queued before setFilter because changing the filter asks for page 1 again at
    // once. The only lead on it is read, so the filter "new" drops it on this side.
    fake.leads.queue(leadPage({lead(3, QStringLiteral("C"), QStringLiteral("read"))}, 1, 3));
    state.setFilter(QStringLiteral("new"));
    EXPECT_EQ(fake.leadAsks.back().siteId, std::optional<std::int64_t>(7));
    EXPECT_FALSE(fake.leadAsks.back().status.has_value()) << "no status goes to a site's pages";
    EXPECT_TRUE(state.leads().empty()) << "a page with no new lead adds no row";
    // Page 1 of 3 leaves more to load although no row is shown: hasMore follows the page numbers
    // and not the rows kept. A matching lead may still be on a later page.
    EXPECT_TRUE(state.hasMore());
    EXPECT_EQ(state.body(), SitesLeadsState::Body::empty);
    EXPECT_EQ(state.emptyTitle(), QStringLiteral("Nothing here"));
    EXPECT_EQ(state.emptyText(), QStringLiteral("No new leads match your search."));
}

TEST(SitesLeadsState, EverySiteSendsTheFilterAndTheSearchAfterThePause) {
    ManualClock clock;
    // The override is in place before the state is made and lasts until after it is destroyed, so
    // the pause is measured by the manual clock and the test never waits in real time.
    ScopedClockOverride overridden(clock);
    FakeSites fake;
    SitesLeadsState state(std::nullopt);
    fake.allLeads.alwaysAnswer(leadPage({lead(1, QStringLiteral("Omar"), QStringLiteral("new"))}, 1, 1));
    state.load();
    state.setFilter(QStringLiteral("new"));
    // The filter goes out at once, with the clock standing still; only the search waits.
    EXPECT_EQ(fake.leadAsks.back().status, std::optional<QString>(QStringLiteral("new")));
    // Counted after the filter's own request, so that a difference from here on can only come from
    // the search.
    const std::size_t before = fake.leadAsks.size();
    state.setSearch(QStringLiteral("o"));
    clock.advance(100ms);
    state.setSearch(QStringLiteral("om"));
    clock.advance(100ms);
    state.setSearch(QStringLiteral("oma"));
    // Each key restarts the pause. The last one comes at 200 ms, so the request is due at 600 ms:
    // this step reaches 599 and must send nothing, and the next millisecond sends it.
    clock.advance(399ms);
    EXPECT_EQ(fake.leadAsks.size(), before);
    clock.advance(1ms);
    ASSERT_EQ(fake.leadAsks.size(), before + 1) << "one request 400 ms after the last key";
    EXPECT_EQ(fake.leadAsks.back().search, QStringLiteral("oma"));
    // A new search starts a new list, so it has to ask from the first page.
    EXPECT_EQ(fake.leadAsks.back().page, 1);
}

TEST(SitesLeadsState, LoadMoreAppendsOnlyToTheListItWasAskedFor) {
    FakeSites fake;
    SitesLeadsState state(std::nullopt);
    fake.allLeads.queue(leadPage({lead(1, QStringLiteral("A"))}, 1, 3));
    state.load();
    state.load(true);
    EXPECT_EQ(fake.leadAsks.back().page, 2);
    // Kept before the filter changes, because last() will then be the filter's request and the
    // open page 2 could no longer be reached.
    auto morePage = fake.allLeads.last();
    state.setFilter(QStringLiteral("read"));
    // The answers arrive in the opposite order to the requests: the new list first, then page 2 of
    // the old one. If the late page were appended, a lead that does not belong to the filter
    // "read" would stand under R.
    fake.allLeads.last()->resolve(leadPage({lead(5, QStringLiteral("R"), QStringLiteral("read"))}, 1, 1));
    morePage->resolve(leadPage({lead(2, QStringLiteral("B"))}, 2, 3));
    ASSERT_EQ(state.leads().size(), 1U);
    EXPECT_EQ(state.leads()[0].name, QStringLiteral("R")) << "the older list's second page is dropped";
    EXPECT_FALSE(state.loading());

    // The ordinary case after the dropped page: a plain load replaces R with S, then page 2 of 2
    // appends T. That gives two rows and nothing more to load.
    fake.allLeads.queue(leadPage({lead(6, QStringLiteral("S"), QStringLiteral("read"))}, 1, 2));
    state.load();
    fake.allLeads.queue(leadPage({lead(7, QStringLiteral("T"), QStringLiteral("read"))}, 2, 2));
    state.load(true);
    ASSERT_EQ(state.leads().size(), 2U);
    EXPECT_FALSE(state.hasMore());
}

TEST(SitesLeadsState, OpeningANewLeadMarksItReadOnItsOwnSite) {
    FakeSites fake;
    SitesLeadsState state(std::nullopt);
    // An empty page is the standing answer, so the reload after marking also completes. The leads
    // opened below are passed in directly and need not be in the list.
    fake.allLeads.alwaysAnswer(leadPage({}, 1, 1));
    state.load();
    state.open(lead(9, QStringLiteral("N"), QStringLiteral("new"), {}, {}, 12));
    ASSERT_EQ(fake.marked.size(), 1U);
    // The pair is the site and then the lead. In the list of every site the site comes from the
    // lead itself, since the state has none.
    EXPECT_EQ(fake.marked[0], std::make_pair(std::int64_t{12}, std::int64_t{9}));
    // Taken while the marking is still open, so the one extra request is the reload that its
    // success starts.
    const std::size_t asks = fake.leadAsks.size();
    fake.markLeadRead.last()->resolve({});
    EXPECT_EQ(fake.leadAsks.size(), asks + 1) << "page 1 again after marking";
    // Site id 0 stands for no site. There is nothing to address the marking to, so no request is
    // sent and the count stays at 1.
    state.open(lead(10, QStringLiteral("Z"), QStringLiteral("new"), {}, {}, 0));
    EXPECT_EQ(fake.marked.size(), 1U) << "a lead without a site is not marked";
    state.open(lead(11, QStringLiteral("R"), QStringLiteral("read"), {}, {}, 12));
    EXPECT_EQ(fake.marked.size(), 1U);
    state.markRead(lead(12, QStringLiteral("F"), QStringLiteral("new"), {}, {}, 12));
    fake.markLeadRead.last()->fail(refusal(QStringLiteral("Not allowed")));
    EXPECT_EQ(lastToast(), QStringLiteral("Not allowed"));
}

TEST(SitesLeadsPage, ThreeHundredLeadsAreRowsOfTheVirtualListAndTheSheetOffersOnlyTheContactsGiven) {
    FakeSites fake;
    std::vector<ZeltoSiteLead> many;
    for (int i = 1; i <= 300; ++i) {
        // Odd leads are new and even ones read. Only lead 1 has a phone and only lead 2 an email,
        // so the sheet for lead 1 must offer the two phone buttons and leave out Email.
        many.push_back(lead(i, QStringLiteral("Lead %1").arg(i), i % 2 ? QStringLiteral("new") : QStringLiteral("read"),
                            i == 1 ? QStringLiteral("050 123 4567") : QString(), i == 2 ? QStringLiteral("b@mail.ae") : QString()));
    }
    fake.allLeads.queue(leadPage(many, 1, 2));
    SitesLeadsScreen screen(std::nullopt);
    screen.resize(900, 700);
    EXPECT_EQ(screen.list()->cards()->rowCount(), 300);
    QWidget* sheet = screen.openLead(many[0]);
    ASSERT_NE(sheet, nullptr);
    QStringList buttons;
    for (const QWidget* widget : sheet->findChildren<QWidget*>()) {
        if (widget->accessibleName() == QStringLiteral("Call") || widget->accessibleName() == QStringLiteral("WhatsApp") ||
            widget->accessibleName() == QStringLiteral("Email")) {
            buttons << widget->accessibleName();
        }
    }
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Call"), QStringLiteral("WhatsApp")}));
    EXPECT_EQ(fake.marked.size(), 1U) << "opening a new lead marks it read";
}

// The sheet's buttons: "Call" filled, "WhatsApp" on glass, "Email" outlined. "Load more" shows its
// spinner alone and takes no press while a page loads, and keeps its name.
TEST(SitesLeadsPage, TheSheetsButtonsHaveTheirOwnLooksAndLoadMoreSpinsWhileAPageLoads) {
    FakeSites fake;
    fake.allLeads.queue(leadPage({lead(1, QStringLiteral("A"), QStringLiteral("read"), QStringLiteral("+971 50 123 4567"),
                                       QStringLiteral("a@mail.ae"))},
                                 1, 2));
    SitesLeadsScreen screen(std::nullopt);
    screen.resize(900, 700);
    // The lead opened is read, so opening it sends nothing and the list and its "Load more" button
    // are left as they were for the second half of the test.
    QWidget* sheet = screen.openLead(screen.state().leads()[0]);
    ASSERT_NE(sheet, nullptr);
    auto* call = sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("sites_lead_call"));
    auto* whatsapp = sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("sites_lead_whatsapp"));
    auto* email = sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("sites_lead_email"));
    ASSERT_TRUE(call != nullptr && whatsapp != nullptr && email != nullptr);
    EXPECT_EQ(call->icon(), QStringLiteral("call"));
    EXPECT_FALSE(whatsapp->outlineLook());
    EXPECT_TRUE(email->outlineLook());
    EXPECT_EQ(fake.marked.size(), 0U) << "a read lead is not marked again";

    auto* more = screen.findChild<ZeltoLiquidButton*>(QStringLiteral("sites_leads_more"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isUsable());
    EXPECT_EQ(more->icon(), QStringLiteral("keyboard_arrow_down"));
    // No page 2 is queued, so the button stays in its loading look until the answer below. The
    // pointer taken before the load is used throughout, so the same button has to change its look
    // in place.
    screen.state().load(true);
    EXPECT_TRUE(more->isBusy());
    EXPECT_FALSE(more->isUsable());
    EXPECT_TRUE(more->icon().isEmpty()) << "the spinner alone";
    EXPECT_EQ(more->accessibleName(), QStringLiteral("Load more"));
    fake.allLeads.last()->resolve(leadPage({lead(2, QStringLiteral("B"))}, 2, 2));
    EXPECT_FALSE(more->isBusy());
}

TEST(SitesLeadsPage, APageThatArrivesKeepsTheCardsBeforeItAndANewLookOrListMakesThemAnew) {
    FakeSites fake;
    const auto page = [](int from, int count, std::int64_t current) {
        std::vector<ZeltoSiteLead> items;
        for (int id = from; id < from + count; ++id) {
            items.push_back(lead(id, QStringLiteral("Lead %1").arg(id)));
        }
        return leadPage(std::move(items), current, 2);
    };
    fake.allLeads.queue(page(1, 20, 1));
    SitesLeadsScreen screen(std::nullopt);
    const VirtualListModel* cards = screen.list()->cards();
    ASSERT_EQ(cards->rowCount(), 20);
    // The address identifies the card object. It is only compared later and never read through,
    // since a change of look replaces the cards.
    const VirtualCard* first = &cards->card(0);
    EXPECT_EQ(screen.cardsMade(), 20U);

    fake.allLeads.queue(page(21, 20, 2));
    screen.state().load(true);
    ASSERT_EQ(cards->rowCount(), 40);
    // cardsMade is a running total: 20 for the first page and 20 for the second. Making the whole
    // list again for the second page would have brought it to 60.
    EXPECT_EQ(screen.cardsMade(), 40U) << "the second page made the first page's cards again";
    EXPECT_EQ(&cards->card(0), first);

    // The cards hold the language's words and the theme's colours.
    const bool dark = DesignContext::instance().darkMode();
    // Every change of theme or language makes all 40 cards again, so the total goes from 40 to 80,
    // 120 and 160.
    DesignContext::instance().setDarkMode(!dark);
    EXPECT_EQ(screen.cardsMade(), 80U);
    DesignContext::instance().setDarkMode(dark);
    EXPECT_EQ(screen.cardsMade(), 120U);
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(screen.cardsMade(), 160U);
    // The design context is one shared instance, so the language, like the theme above, is put
    // back for the tests that follow.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));

    // A first page again puts other leads at the same places.
    fake.allLeads.queue(page(501, 5, 1));
    screen.state().load();
    // Five rows show that a first page replaces the 40 shown. The title check matters because the
    // new leads take places that held other cards, and a card reused by its place would still say
    // "Lead 1".
    ASSERT_EQ(cards->rowCount(), 5);
    EXPECT_EQ(cards->card(0).title, QStringLiteral("Lead 501"));
}

// A lead that comes again on a later page keeps the first one's key and takes its place in its own;
// a tap on either row opens that lead.
TEST(SitesLeadsPage, ALeadRepeatedOnALaterPageIsToldApartByItsPlace) {
    FakeSites fake;
    fake.allLeads.queue(leadPage({lead(1, QStringLiteral("Aisha")), lead(2, QStringLiteral("Rahul"))}, 1, 2));
    SitesLeadsScreen screen(std::nullopt);
    fake.allLeads.queue(leadPage({lead(2, QStringLiteral("Rahul")), lead(3, QStringLiteral("Olga"))}, 2, 2));
    screen.state().load(true);
    const VirtualListModel* cards = screen.list()->cards();
    // A key is the site and the lead, as in "7:1". Rahul stands at places 1 and 2; the first keeps
    // "7:2" and the repeat gets "7:2#2", so no two rows share a key.
    EXPECT_EQ(cards->keys(), (QStringList{QStringLiteral("7:1"), QStringLiteral("7:2"), QStringLiteral("7:2#2"), QStringLiteral("7:3")}));
    EXPECT_EQ(screen.state().indexOf(QStringLiteral("7:2")), std::optional<std::size_t>(1));
    // Olga is the third different lead but the fourth row. The repeat takes up a place, so the
    // index has to count rows and not distinct leads.
    EXPECT_EQ(screen.state().indexOf(QStringLiteral("7:3")), std::optional<std::size_t>(3));
    ASSERT_NE(screen.state().leadOf(QStringLiteral("7:3")), nullptr);
    EXPECT_EQ(screen.state().leadOf(QStringLiteral("7:3"))->name, QStringLiteral("Olga"));
    EXPECT_EQ(screen.state().leadOf(QStringLiteral("7:9")), nullptr);

    // A first page again makes the index anew.
    fake.allLeads.queue(leadPage({lead(3, QStringLiteral("Olga"))}, 1, 1));
    screen.state().load();
    EXPECT_EQ(cards->keys(), QStringList{QStringLiteral("7:3")});
    EXPECT_EQ(screen.state().indexOf(QStringLiteral("7:3")), std::optional<std::size_t>(0));
    // The keys of the replaced list must be gone, or a lookup would point at a place that now
    // holds another lead or none.
    EXPECT_FALSE(screen.state().indexOf(QStringLiteral("7:1")).has_value());
}

// A lead's card is the studio's lead card: its state as the dot at the start of the name's row (no bar,
// no pill), the name heavier while new, the time at the row's end, the contact buttons, then "Mark read"
// at the far end for a new lead only.
TEST(SitesLeadsPage, ALeadsCardShowsItsStateAsTheDotAndOffersMarkReadOnlyWhileNew) {
    FakeSites fake;
    ZeltoSiteLead fresh = lead(1, QStringLiteral("Aisha"), QStringLiteral("new"),
                               QStringLiteral("050 123 4567"), QStringLiteral("a@mail.ae"));
    // Set relative to the current time so that the card has a real age to show. The expected text
    // comes from the same helper, and the check that it is not empty keeps two empty strings from
    // passing.
    fresh.createdAt = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(Qt::ISODate);
    fake.allLeads.queue(leadPage(
        {fresh, lead(2, QStringLiteral("Rahul"), QStringLiteral("read"), {}, QStringLiteral("r@mail.ae"))}, 1,
        1));
    SitesLeadsScreen screen(std::nullopt);
    const VirtualListModel* cards = screen.list()->cards();
    ASSERT_EQ(cards->rowCount(), 2);
    const auto ids = [](const VirtualCard& card) {
        QStringList out;
        for (const VirtualCardAction& action : card.actions) {
            out << action.id;
        }
        return out;
    };
    const VirtualCard& first = cards->card(0);
    const VirtualCard& second = cards->card(1);
    EXPECT_FALSE(first.accent.isValid());
    EXPECT_TRUE(first.pills.empty());
    EXPECT_TRUE(first.footer.isEmpty());
    EXPECT_EQ(first.titleEnd, zelto_sites_utils::zsTimeAgo(fresh.createdAt));
    EXPECT_FALSE(first.titleEnd.isEmpty());
    // Both dots must be valid before they are compared. If one card had no dot at all, the two
    // would also differ and the next check would prove nothing.
    ASSERT_TRUE(first.titleStartDot.isValid() && second.titleStartDot.isValid());
    EXPECT_NE(first.titleStartDot, second.titleStartDot) << "new and read leads show their dots apart";
    EXPECT_GT(first.titleWeight, second.titleWeight);
    // The phone gives call and whatsapp, the email gives email, and being new adds mark_read last.
    // The second lead has an email only and is read, so a single action is left.
    EXPECT_EQ(ids(first), (QStringList{QStringLiteral("call"), QStringLiteral("whatsapp"),
                                       QStringLiteral("email"), QStringLiteral("mark_read")}));
    EXPECT_TRUE(first.lastActionAtEnd);
    EXPECT_TRUE(first.actions.back().flat && !first.actions.back().label.isEmpty())
        << "Mark read is a text button";
    EXPECT_EQ(ids(second), QStringList{QStringLiteral("email")});
}

// Pictures of the inbox's cards in both languages and themes, where ZELTO_TEST_PICTURES names a folder.
TEST(SitesLeadsPage, WritesTheLeadCardsWhenAsked) {
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        // Marks the test as skipped and leaves it, so a normal run writes no files and does not
        // count this as a pass.
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        // Each pass builds its own fake and screen, so the cards are made under that pass's
        // language and theme.
        FakeSites fake;
        ZeltoSiteLead fresh = lead(1, QStringLiteral("Aisha Rahman"), QStringLiteral("new"),
                                   QStringLiteral("+971 50 123 4567"), QStringLiteral("aisha@mail.ae"));
        fresh.message = QStringLiteral(
            "Hello, I would like to see the three-bedroom villa this weekend. Is Saturday morning possible?");
        fresh.createdAt = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600).toString(Qt::ISODate);
        ZeltoSiteLead read = lead(2, QStringLiteral("Rahul Mehta"), QStringLiteral("read"), {},
                                  QStringLiteral("rahul@mail.ae"));
        read.createdAt = QDateTime::currentDateTimeUtc().addDays(-3).toString(Qt::ISODate);
        // The three leads cover the card's variants: new with both contacts and a message, read
        // with an email only, and new with a phone only.
        fake.allLeads.queue(
            leadPage({fresh, read,
                      lead(3, QStringLiteral("Olga"), QStringLiteral("new"), QStringLiteral("050 000 1111"))},
                     1, 2));
        auto* screen = new SitesLeadsScreen(std::nullopt);
        // The string_view makes this a comparison of characters; comparing the two const char
        // pointers would compare addresses.
        screen_pictures::save(screen, {1280, 720},
                              QStringLiteral("sites-leads-") +
                                  screen_pictures::variant(std::string_view(language) == "ar", dark));
    });
}

// The ticket list: pages and chips, the list kept through a failure, the reload event lighting the chip
// of the rows it shows, and an answer that comes after the list has gone.
#include "help_desk_test_support.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/virtual_list.h"
#include "screens/help_desk/help_desk_item_component.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/help_desk/help_desk_list_page.h"
#include "screens/help_desk/help_desk_list_state.h"
#include "store/app_configuration_store.h"
#include "ui/presentation/design_context.h"
#include "utils/event_bus.h"

#include <QUrlQuery>

#include <algorithm>

using namespace help_desk_tests;

namespace {

// Tests on this fixture share the loopback back end and the signed-in agent with both help-desk
// rights. They script an answer for /api/helpdesk-list, drive either the whole HelpDeskListScreen
// or a bare HelpDeskListState, and pump the event loop until loading() drops. Answers arrive
// asynchronously, so whatever is read before that pump still belongs to the previous state.
class HelpDeskListTest : public HelpDeskFixture {};

// Answers page N of any status with `rows(N)`.
void answerPages(LoopbackServer& backend, std::function<std::string(const QString& status, int page)> rows) {
    // The handler keeps its own copy of `rows`, because it runs during a later pump, after this
    // function has returned. A missing page reads as 0, not as 1.
    backend.on("GET", QStringLiteral("/api/helpdesk-list"), [rows](const RecordedRequest& request) {
        return ScriptedResponse::json(200, rows(request.queryItem(u"status"), request.queryItem(u"page").toInt()));
    });
}

}  // namespace

TEST_F(HelpDeskListTest, PagesOf25GoOnAtTheEndAndChipsFilterFromPageOne) {
    answerPages(backend, [](const QString& status, int page) {
        if (status == u"closed") {
            return ticketRows(2, 500, "closed");
        }
        // Ids count down from the first one: page 1 holds 1000 to 976 and page 2 goes on with 975
        // to 973, so the two pages never overlap.
        return page == 1 ? ticketRows(25, 1000) : ticketRows(3, 975);
    });
    HelpDeskListScreen screen;
    // loading() alone would pass at once if the request had not begun yet, so the area has to be
    // `rows` as well.
    ASSERT_TRUE(pumpUntil([&] { return screen.state().area() == HelpDeskListState::Area::rows && !screen.state().loading(); }));
    EXPECT_EQ(screen.list()->cards()->rowCount(), 25);
    // A full page of 25 does not count as the last one. The three rows of page 2 do, and 25 + 3
    // gives the 28 below.
    EXPECT_FALSE(screen.state().isLastPage());

    screen.state().loadMore();
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    EXPECT_EQ(screen.list()->cards()->rowCount(), 28);
    EXPECT_TRUE(screen.state().isLastPage());
    // The requests so far are the baseline: loadMore() on the last page must not add to them.
    const auto asked = backend.requestsTo("GET", u"/api/helpdesk-list").size();
    screen.state().loadMore();
    EXPECT_EQ(backend.requestsTo("GET", u"/api/helpdesk-list").size(), asked) << "no page after the last";

    // Chip 2 is the closed filter, as the recorded query shows. The loader is checked without a
    // pump in between, so activate() has to raise the flag before it returns.
    screen.chips()[2]->activate();
    EXPECT_TRUE(store().isLoading()) << "a chip shows the loader";
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    EXPECT_EQ(backend.lastRequest().queryItem(u"status"), QStringLiteral("closed"));
    // Page 2 was the last one loaded, so the filter has to reset the paging; going on with page 3
    // would skip the first closed tickets. The two new rows replace the 28 and are not added to
    // them.
    EXPECT_EQ(backend.lastRequest().queryItem(u"page"), QStringLiteral("1"));
    EXPECT_EQ(screen.list()->cards()->rowCount(), 2);
    EXPECT_TRUE(screen.chips()[2]->isSelected());
    EXPECT_FALSE(store().isLoading());
}

TEST_F(HelpDeskListTest, TheReloadEventLightsTheChipOfTheRowsItShows) {
    // The two answers differ in both count and status, so the rows tell which request filled the
    // list: one open ticket, or three closed ones for any other status.
    answerPages(backend, [](const QString& status, int) {
        return status == u"open" ? ticketRows(1, 7, "open") : ticketRows(3, 900, "closed");
    });
    HelpDeskListState state;
    state.start();
    state.selectChip(HelpDeskStatus::closed);
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));

    // The payload is a status. The state has to load that status and also move the chip, which
    // stood on closed; reloading the rows alone would leave closed lit above an open ticket. The
    // wait below relies on loading() being set by the time emitEvent() returns.
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateHelpDeskList), QStringLiteral("open"));
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    ASSERT_EQ(state.rows().size(), 1u);
    EXPECT_EQ(state.rows().front().status, std::optional<QString>("open"));
    EXPECT_EQ(state.selected(), HelpDeskStatus::open) << "the lit chip matches the open tickets shown";
}

TEST_F(HelpDeskListTest, AWrongTypeOrADeadBackEndShowsTheErrorAndKeepsTheRows) {
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, ticketRows(4, 40));
    HelpDeskListState state;
    state.start();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    ASSERT_EQ(state.rows().size(), 4u);

    // The first answer is a 200 that fails on its content, with an id that is text instead of a
    // number; the second fails by its HTTP status. Both must end in the same state. The second
    // round also shows that retry() works from an area that is already failed.
    for (const ScriptedResponse& broken : {ScriptedResponse::json(200, R"({"data":[{"id":"12"}]})"),
                                           ScriptedResponse::json(500, R"({"message":"Server error"})")}) {
        backend.respond("GET", QStringLiteral("/api/helpdesk-list"), broken);
        state.retry();
        ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
        EXPECT_EQ(state.area(), HelpDeskListState::Area::failed);
        EXPECT_FALSE(state.failureText().isEmpty());
        EXPECT_EQ(state.rows().size(), 4u) << "the last rows stay";
        // The failure path has to clear the shared loading flag too, or the loader would stay over
        // the page.
        EXPECT_FALSE(store().isLoading());
    }
    // A valid answer without tickets is no failure: it takes the area from failed to empty,
    // although four rows were held until then.
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, R"({"data":[]})");
    state.retry();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.area(), HelpDeskListState::Area::empty);
    EXPECT_EQ(state.emptyMessage(), QStringLiteral("No records found for all queries."));
    // The agent may add tickets in both checks, so the difference comes from the chip: no offer
    // before one is chosen, an offer for the same empty answer under open.
    EXPECT_FALSE(state.emptyOffersAdd());
    state.selectChip(HelpDeskStatus::open);
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_TRUE(state.emptyOffersAdd());
}

TEST_F(HelpDeskListTest, AnAnswerAfterTheListClosedReachesNothingButTheCache) {
    ScriptedResponse slow = ScriptedResponse::json(200, ticketRows(2, 77));
    // The delay keeps the answer out long enough for the screen to be destroyed between request
    // and answer.
    slow.delay = std::chrono::milliseconds(300);
    backend.respond("GET", QStringLiteral("/api/helpdesk-list"), slow);
    {
        // The screen lives only in this block. It waits until the back end has recorded the
        // request, then goes while the answer is outstanding, so whatever completes the request
        // must not touch the screen or its state.
        HelpDeskListScreen screen;
        ASSERT_TRUE(pumpUntil([&] { return !backend.requestsTo("GET", u"/api/helpdesk-list").isEmpty(); }));
    }
    // The cache is null until an answer has been stored, hence the check before rows(). Two rows
    // prove that the request ran to its end without its list.
    ASSERT_TRUE(pumpUntil([&] { return rest_apis::cachedHelpDeskList() && rest_apis::cachedHelpDeskList()->rows().size() == 2; }));
    // The next list shows the cached rows at once, before its own answer.
    HelpDeskListState state;
    // Nothing is pumped between start() and the checks, so rows 77 and 76 can only come from the
    // cache.
    state.start();
    EXPECT_EQ(state.area(), HelpDeskListState::Area::rows);
    EXPECT_EQ(state.rows().size(), 2u);
}

TEST_F(HelpDeskListTest, TheChatLinkCarriesTheHelplineDigitsAndTheGreeting) {
    // The plus sign, the spaces and the hyphen have to go: "+971 4 401-2345" becomes the path
    // /97144012345.
    ASSERT_TRUE(run(main::appConfigurationStore().setHelplineNumber(QStringLiteral("+971 4 401-2345"))).ok());
    const QUrl link = HelpDeskListState::supportChatLink();
    EXPECT_EQ(link.scheme(), QStringLiteral("https"));
    EXPECT_EQ(link.host(), QStringLiteral("wa.me"));
    EXPECT_EQ(link.path(), QStringLiteral("/97144012345"));
    // FullyDecoded turns the percent-encoded spaces back, so the greeting compares as plain text.
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Hi ZELTO support, I need help with my account."));
}

// Every status has its own fill, and its text is dark on a fill brighter than 0.179 in luminance, white on
// a darker one; the card compares the status as received, so "Open" takes the fallback green.
TEST(HelpDeskStatusColours, FillAndTextFollowTheStatusAndItsLuminance) {
    using help_desk_status::Tone;
    // The resolved fill doubles as the fallback, so the unknown "on hold" looks like resolved.
    // Only ignoreCase brings "Open" to the open fill.
    const struct {
        const char* status;
        bool ignoreCase;
        quint32 fill;
    } cases[] = {{"open", false, 0xFF00968A},   {"pending", false, 0xFF2CAFAF}, {"resolved", false, 0xFF3CAE5C},
                 {"closed", false, 0xFFFF0303}, {"Open", false, 0xFF3CAE5C},   {"Open", true, 0xFF00968A},
                 {"on hold", false, 0xFF3CAE5C}};
    for (const auto& c : cases) {
        const QColor fill = help_desk_kit::statusColour(help_desk_status::tone(QString::fromLatin1(c.status), c.ignoreCase));
        EXPECT_EQ(fill.rgba(), c.fill) << c.status;
        // The closed red comes nearest to the limit, with a luminance of about 0.21. None of the
        // fills reaches the white branch, so the dark blue below, at about 0.03, covers it.
        EXPECT_EQ(help_desk_kit::statusTextColour(fill).rgba(), 0xFF17182AU) << c.status << ": every status fill is light enough";
    }
    EXPECT_EQ(help_desk_kit::statusTextColour(QColor::fromRgba(0xFF1A237E)), QColor(Qt::white));
}

// The card: "Closed on:" under a closed-like status whatever its case (the pill compares it as received),
// and "View Detail" with its chevron (drawn mirrored right to left) in the card's language.
TEST(HelpDeskItemComponent, ClosedRowAndStatusPillFollowTheStatusAsReceived) {
    const struct {
        const char* status;
        bool closedRow;
        quint32 pill;
    } cases[] = {{"open", false, 0xFF00968A}, {"pending", false, 0xFF2CAFAF}, {"resolved", true, 0xFF3CAE5C},
                 {"closed", true, 0xFFFF0303}, {"Closed", true, 0xFF3CAE5C}};
    for (const auto& c : cases) {
        HelpDeskListData ticket;
        ticket.id = 7;
        ticket.status = QString::fromLatin1(c.status);
        ticket.createdAt = QStringLiteral("2025-10-30T09:30:00.000000Z");
        ticket.updatedAt = QStringLiteral("2025-10-30T11:00:00.000000Z");
        const VirtualCard card = HelpDeskItemComponent::card(ticket, QStringLiteral("0:7"));
        // The closing row is recognised by its divider, so no other line of the card may have one;
        // otherwise an open ticket would seem to be closed.
        const auto closed = std::find_if(card.lines.begin(), card.lines.end(), [](const VirtualCardLine& line) { return line.divider; });
        EXPECT_EQ(closed != card.lines.end(), c.closedRow) << c.status;
        if (closed != card.lines.end()) {
            ASSERT_EQ(closed->spans.size(), 2u);
            EXPECT_EQ(closed->spans[1].text, help_desk_kit::ticketDate(ticket.updatedAt)) << "the closing is the last update";
            EXPECT_EQ(closed->spans[0].tone, QColor(0xFF69F0AE)) << "Closed on: in green accent";
        }
        ASSERT_EQ(card.pills.size(), 2u);
        EXPECT_EQ(card.pills[0].text, QStringLiteral("#7"));
        EXPECT_EQ(card.pills[1].tone.rgba(), c.pill) << c.status;
        EXPECT_TRUE(card.pills[1].filled);
        ASSERT_EQ(card.headLines.size(), 1u);
        EXPECT_EQ(card.headLines[0].text, help_desk_kit::ticketDate(ticket.createdAt));
        EXPECT_EQ(card.titleLines, 2);
        EXPECT_EQ(card.lines.front().maxLines, 3) << "the description";
        EXPECT_TRUE(card.accessibleName.startsWith(QStringLiteral("#7, "))) << c.status;
    }
    for (const bool arabic : {false, true}) {
        DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        const VirtualCard card = HelpDeskItemComponent::card(HelpDeskListData{}, QStringLiteral("0:0"));
        EXPECT_EQ(card.lines.back().text, arabic ? QStringLiteral("عرض التفاصيل") : QStringLiteral("View Detail"));
        EXPECT_EQ(card.lines.back().trailingIcon, QStringLiteral("chevron_right"));
    }
    // The design context is one shared instance, so Arabic would carry over into later tests.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// A tap on a card (or Enter on it) opens that ticket's thread.
TEST_F(HelpDeskListTest, ACardOpensItsOwnTicket) {
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, ticketRows(3, 60));
    std::optional<int> opened;
    // Only openDetail is replaced, and the kept copy goes back at the end. That matters because
    // the hook refers to the local `opened`, which dies with this test.
    const help_desk_kit::Navigation kept = help_desk_kit::navigation();
    help_desk_kit::Navigation navigation = kept;
    navigation.openDetail = [&opened](QWidget*, const HelpDeskListData& ticket) { opened = ticket.id; };
    help_desk_kit::setNavigation(navigation);
    HelpDeskListScreen screen;
    ASSERT_TRUE(pumpUntil([&] { return screen.list()->cards()->rowCount() == 3; }));
    const QStringList keys = screen.list()->cards()->keys();
    // The middle card is pressed, ticket 59 of 60 to 58, so opening the first or the last row by
    // mistake would not pass.
    screen.list()->pressCard(keys[1]);
    EXPECT_EQ(opened, screen.state().rows()[1].id);
    help_desk_kit::setNavigation(kept);
}

// "+" in the header needs both permissions; "New ticket" in the support panel needs adding only.
TEST_F(HelpDeskListTest, TheAddActionsFollowThePermissions) {
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, ticketRows(1, 5));
    auto& roles = main::rolesAndPermissionStore();
    // The second case separates the two rules: with adding but no list right, "+" is missing while
    // "New ticket" stays.
    const struct {
        bool list;
        bool add;
        bool plus;
        bool newTicket;
    } cases[] = {{true, true, true, true}, {false, true, false, true}, {true, false, false, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(run(roles.setHelpDeskList(c.list)).ok());
        ASSERT_TRUE(run(roles.setHelpDeskAdd(c.add)).ok());
        // The screen is built after both rights are saved, so each round checks what a new screen
        // creates. An action that is not allowed is absent from the widget tree, not just hidden.
        const HelpDeskListScreen screen;
        EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("help_desk_add")) != nullptr, c.plus) << c.list << c.add;
        EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("help_desk_new_ticket")) != nullptr, c.newTicket)
            << c.list << c.add;
    }
}

// While the session is busy the loader lies over the page and an empty answer shows nothing; the empty
// panel comes once the flag is cleared.
TEST_F(HelpDeskListTest, BusyShowsTheLoaderAndHoldsBackTheEmptyPanel) {
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, R"({"data":[]})");
    HelpDeskListScreen screen;
    screen.resize(900, 700);
    // isVisible() is true only if the parents are shown too, so the overlay checks need a shown
    // screen.
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return screen.state().area() == HelpDeskListState::Area::empty && !screen.state().loading(); }));
    // The panel is looked up afresh on each call, because it goes away while busy and comes back
    // later; a kept pointer could dangle.
    const auto emptyPanel = [&screen] { return screen.findChild<QWidget*>(QStringLiteral("help_desk_empty")); };
    auto* overlay = screen.findChild<QWidget*>(QStringLiteral("busy_overlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(emptyPanel(), nullptr);
    EXPECT_FALSE(overlay->isVisible());

    store().setLoading(true);
    // The overlay follows the flag at once, whereas the panel's removal needs the event loop and
    // is therefore pumped for.
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return emptyPanel() == nullptr; })) << "nothing while busy";
    store().setLoading(false);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(pumpUntil([&] { return emptyPanel() != nullptr && emptyPanel()->isVisibleTo(&screen); }));
}

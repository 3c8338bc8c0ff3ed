// The listings home and the list of one kind offscreen, over a fake listings client: the kinds split by
// type and by the pocket registry, cards in one, two or three columns by the available width, the
// search narrowing at every keystroke, the error panel keeping the held listings, and a late load
// overtaken by a newer one changing nothing.
#include "kivo/pages/virtual_list.h"
#include "networks/listings/zelto_listing_api.h"
#include "networks/zelto_network_exception.h"
#include "screens/listings/listing_card.h"
#include "screens/listings/listings_home_screen.h"
#include "screens/listings/listing_list_parts.h"
#include "screens/listings/listings_list_screen.h"
#include "services/listings/listing_formatting.h"
#include "ui/controls/liquid_button.h"

#include <QCoro/QCoroTimer>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The parsed value is a temporary that lives until the end of this statement, so the object handed
// to fromJson is good for that call alone. Malformed text makes parse throw, which ends the test
// with an exception instead of giving an empty listing.
ZeltoListingItem fakeListing(std::string_view json) {
    return ZeltoListingItem::fromJson(boost::json::parse(json).as_object());
}

// Answers each myListings with the next scripted answer (a failure when none is scripted), after
// `delayMs` of real time.
class FakeListingApi final : public ZeltoListingApi {
public:
    FakeListingApi() : ZeltoListingApi(QStringLiteral("http://127.0.0.1:1"), QString()) {}
    // One entry per call, taken from the front. An empty optional is a scripted failure, while a
    // present but empty vector is a success with no listings.
    std::deque<std::optional<std::vector<ZeltoListingItem>>> answers;
    // Matched to the calls by position like the answers, but popped on its own: when this queue
    // runs out first, later calls answer with a delay of 0.
    std::deque<int> delays;
    // Counts calls as they start, before their answer is due. A test that waits for the count to
    // reach 1 knows that a load began, not that it ended.
    int calls = 0;

    // The answer and the delay are both taken before the first suspension, so overlapping calls
    // get theirs in the order they were made, whichever of them finishes first.
    QCoro::Task<std::vector<ZeltoListingItem>> myListings() override {
        ++calls;
        auto answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        const int delay = delays.empty() ? 0 : delays.front();
        if (!delays.empty()) {
            delays.pop_front();
        }
        // The timer lives in the coroutine's frame and so survives the suspension. Even a delay of
        // 0 needs a turn of the event loop, so a caller can look at the loading state before the
        // answer comes.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(delay);
        co_await timer;
        // The exception is kept in the task and thrown again in whoever awaits it. Its second text
        // is the one the tests expect as the shown error.
        if (!answer) {
            throw ZeltoNetworkException(QStringLiteral("service_unavailable"), QStringLiteral("Listings is down."));
        }
        co_return *answer;
    }
};

// Three listings carry no type, one is typed as pocket and one is typed as standard. With
// fakeRegistry, which names id 5, they split into 2 pocket and 3 standard; by type alone they
// split into 1 and 4.
std::vector<ZeltoListingItem> fakeListings() {
    return {fakeListing(R"({"id":1,"title":"Marina loft","community":"Dubai Marina","status":"draft"})"),
            fakeListing(R"({"id":2,"title":"Hills villa","community":"Dubai Hills","status":"draft"})"),
            fakeListing(R"({"id":3,"title":"Creek flat","community":"Creek Harbour","status":"published"})"),
            fakeListing(R"({"id":4,"title":"Private penthouse","listing_type":"pocket","status":"draft"})"),
            fakeListing(R"({"id":5,"title":"Known pocket","listing_type":"standard","status":"draft"})")};
}

// Names id 5 as pocket although its type says standard, so a test can tell the registry's word
// from the type's.
bool fakeRegistry(qint64 id) { return id == 5; }

// Asks the condition before each wait of 5 ms, for at most 200 waits or about a second, so one
// that already holds costs no time. The condition is asked once more at the end and runs many
// times over, so it must have no side effects.
bool settleListingScreen(const std::function<bool()>& done) {
    for (int turn = 0; turn < 200 && !done(); ++turn) {
        QTest::qWait(5);
    }
    return done();
}

}  // namespace

TEST(ListingsListState, KindsFiltersAndTheLatestLoad) {
    auto api = std::make_shared<FakeListingApi>();
    ZeltoListingsListState pocket(api, QStringLiteral("pocket"), fakeListings(), &fakeRegistry);
    ASSERT_EQ(pocket.items().size(), 2u) << "the pocket type and the registry's id";
    EXPECT_FALSE(pocket.loading()) << "held listings show at once";
    ZeltoListingsListState standard(api, QStringLiteral("standard"), fakeListings(), &fakeRegistry);
    EXPECT_EQ(standard.items().size(), 3u);
    // The search works on the held listings without a load: "mar" is found in "Marina loft" and
    // "Dubai Marina" and in neither of the other two standard listings. It also matches without
    // regard to case.
    standard.setSearch(QStringLiteral("mar"));
    ASSERT_EQ(standard.visible().size(), 1u);
    EXPECT_EQ(standard.visible().front()->id, 1);
    standard.setSearch({});
    EXPECT_EQ(standard.visible().size(), 3u);

    // A slow load overtaken by a quick one: only the quick one's answer applies.
    api->answers = {std::vector<ZeltoListingItem>{fakeListing(R"({"id":9,"title":"Old"})")},
                    std::vector<ZeltoListingItem>{fakeListing(R"({"id":8,"title":"New"})")}};
    // The first call waits 60 ms and the second 0, so the answers arrive in the reverse order of
    // the calls.
    api->delays = {60, 0};
    // A load runs up to its first suspension as soon as it is called, so both requests are out
    // before waitFor turns the event loop. The order of these two lines makes the quick load the
    // newer one.
    auto slow = standard.load(false);
    auto quick = standard.load(false);
    QCoro::waitFor(std::move(quick));
    // The slow load must be waited for as well: without this its late answer, id 9, would not have
    // arrived yet and the check below would prove nothing.
    QCoro::waitFor(std::move(slow));
    ASSERT_EQ(standard.items().size(), 1u);
    EXPECT_EQ(standard.items().front().id, 8);

    // A failed reload keeps the listings (hidden behind the error) for the next success.
    api->answers = {std::nullopt};
    // The delays are used up, so this answer comes after 0 ms. The wait returns normally because
    // load turns the exception into error() instead of passing it on.
    QCoro::waitFor(standard.load(false));
    ASSERT_TRUE(standard.error().has_value());
    EXPECT_EQ(*standard.error(), QStringLiteral("Listings is down."));
    EXPECT_EQ(standard.items().size(), 1u);
}

TEST(ListingsListScreen, ColumnsFollowTheAvailableWidth) {
    auto api = std::make_shared<FakeListingApi>();
    // One answer is enough because the screen starts one load by itself. A second load would find
    // the queue empty and fail.
    api->answers = {fakeListings()};
    ZeltoListingsListScreen screen(api, QStringLiteral("standard"), fakeListings());
    screen.resize(1440, 900);
    screen.show();
    // The held listings can fill the rows before the load has begun, so the row count alone would
    // not show that the screen asked its client; the call count covers that.
    ASSERT_TRUE(settleListingScreen([&] { return api->calls == 1 && screen.list()->cards()->rowCount() > 0; }));
    // A vertical bar would take its width from the viewport, and the column count follows the
    // viewport.
    screen.list()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A keystroke picks the cards made at the load: the same card objects come back after a search.
    const auto cardOf = [&](const QString& key) {
        // Looks the row up afresh on each call because a search changes the row numbers. A key
        // that is filtered out gives a null pointer.
        const auto row = screen.list()->cards()->rowOf(key);
        return row ? &screen.list()->cards()->card(*row) : nullptr;
    };
    const VirtualCard* before = cardOf(QStringLiteral("1"));
    ASSERT_NE(before, nullptr);
    screen.state().setSearch(QStringLiteral("hills"));
    EXPECT_EQ(screen.list()->cards()->rowCount(), 1);
    screen.state().setSearch({});
    // Compares addresses, not contents: a card rebuilt with the same text would fail here.
    EXPECT_EQ(cardOf(QStringLiteral("1")), before);
    // The thresholds themselves (650, 1040) are the layout rule's tests; here the list follows its own
    // viewport's width as the window changes.
    for (const auto& [window, columns] : {std::pair{600, 1}, std::pair{900, 2}, std::pair{1440, 3}}) {
        screen.resize(window, 900);
        // Lets the resize and the layout that follows it finish before the columns are read.
        QApplication::processEvents();
        EXPECT_EQ(screen.columns(), columns) << window;
        EXPECT_EQ(screen.columns(), listing_layout::listColumns(screen.list()->viewport()->width())) << window;
    }
}

TEST(ListingsHome, CountsByKindAndTheFirstLoadFailing) {
    auto api = std::make_shared<FakeListingApi>();
    // The screen's own first load takes the failure, and the refresh further down takes the five
    // listings.
    api->answers = {std::nullopt, fakeListings()};
    ZeltoListingsHomeScreen home(api, true);
    home.resize(1200, 800);
    home.show();
    // The reload action is on the bar except while the skeleton stands.
    const auto reloadShown = [&home] {
        // Finds the action by its accessible name and lets the first match decide. An action that
        // does not exist and one that is hidden both give false.
        for (QWidget* child : home.findChildren<QWidget*>()) {
            if (child->accessibleName() == QStringLiteral("Reload")) {
                return child->isVisibleTo(&home);
            }
        }
        return false;
    };
    // Read before the event loop turns again, so the first answer cannot have come yet, even with
    // a delay of 0.
    EXPECT_TRUE(home.state().showsSkeleton());
    EXPECT_FALSE(reloadShown()) << "no reload on the first load's skeleton";
    // loaded() turns true after a failed load too; the next check tells which of the two it was.
    ASSERT_TRUE(settleListingScreen([&] { return home.state().loaded(); }));
    EXPECT_TRUE(home.state().failedWithNothing());
    EXPECT_TRUE(reloadShown());
    home.refresh();
    EXPECT_TRUE(home.state().showsSkeleton()) << "a retry with nothing held shows the skeleton";
    // With the next check this asks that the old error stays until the answer arrives. If the
    // retry dropped it on starting, the wait would end at once with the skeleton still standing.
    ASSERT_TRUE(settleListingScreen([&] { return !home.state().error().has_value(); }));
    EXPECT_FALSE(home.state().showsSkeleton());
    EXPECT_TRUE(reloadShown());
    // Together the two kinds hold all five listings, 4 standard and 1 pocket; id 5 counts as
    // standard here, since fakeRegistry is not passed to this screen.
    EXPECT_EQ(home.state().standardItems().size() + home.state().pocketItems().size(), 5u);
    EXPECT_EQ(home.state().pocketItems().size(), 1u) << "the process-wide registry knows no id here";
    EXPECT_TRUE(home.cardsSideBySide());
    using Form = std::pair<bool, int>;
    // One pair per card: whether it is compact, then how many bullet points it shows.
    EXPECT_EQ(home.cardForms(), (QList<Form>{{false, 3}, {false, 3}})) << "roomy cards show every bullet point";
    home.resize(700, 800);
    QApplication::processEvents();
    EXPECT_FALSE(home.cardsSideBySide());
    // Stacked in a low window each card has less than 270 of height: compact, two bullet points.
    home.resize(700, 460);
    // Polls instead of reading once, because the cards may need several turns of the event loop to
    // settle on their form.
    ASSERT_TRUE(settleListingScreen([&] { return home.cardForms() == QList<Form>{{true, 2}, {true, 2}}; }))
        << "compact cards in a low window";
    home.resize(1200, 800);
    ASSERT_TRUE(settleListingScreen([&] { return home.cardForms() == QList<Form>{{false, 3}, {false, 3}}; }))
        << "whole again with room";
}

namespace {

// The count goes up before the suspension, so it tells how many actions started, not how many
// ended. The 30 ms keep the first action running while the second is tried, and the counter must
// outlive the task.
QCoro::Task<void> slowGuardedAction(int* runs) {
    ++*runs;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(30);
    co_await timer;
    // Ending in a failure makes the guard prove that it gives up its busy state on that path too.
    throw ZeltoNetworkException(QStringLiteral("request_failed"), QStringLiteral("Only drafts can be submitted."));
}

}  // namespace

TEST(ListingsListState, OneGuardedActionAtATime) {
    ZeltoListingsListState state(std::make_shared<FakeListingApi>(), QStringLiteral("standard"), fakeListings(), &fakeRegistry);
    int runs = 0;
    QStringList toasts;
    const auto failed = [&toasts](const QString& text) { toasts.push_back(text); };
    // guard takes a function that makes the task, not a running task, so an action it refuses is
    // not started at all.
    auto first = state.guard([&runs] { return slowGuardedAction(&runs); }, failed);
    EXPECT_TRUE(state.busy());
    auto second = state.guard([&runs] { return slowGuardedAction(&runs); }, failed);
    // The refused call has a task that ends without running the action, so it can be waited for
    // while the first is still under way.
    QCoro::waitFor(std::move(second));
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(runs, 1) << "a second tap while one runs is ignored";
    EXPECT_FALSE(state.busy());
    // The toast is the exception's own message, and the refused second tap adds none.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Only drafts can be submitted.")});
}

TEST(ListingCard, TheThumbnailIsTheFirstMediaAddressWhenItMayBeLoaded) {
    // The rows are judged against this host and port: the plain http address on port 8080 passes,
    // while the one on 9999 differs in its port alone and is refused.
    const QString backEnd = QStringLiteral("http://127.0.0.1:8080");
    // An empty expected address stands for the icon. Blank addresses are skipped in favour of a
    // later one and spaces around an address are trimmed, but an address that is refused ends the
    // search.
    const struct {
        const char* media;
        const char* expected;
    } cases[] = {
        {R"([])", ""},
        {R"([{"type":"video","url":"  "},{"type":"video","url":" https://cdn.example/a.mp4 "}])", "https://cdn.example/a.mp4"},
        {R"([{"url":"http://127.0.0.1:8080/media/1.jpg"}])", "http://127.0.0.1:8080/media/1.jpg"},
        // Plain http elsewhere, another port of this computer, no host: the building icon, not a later photo.
        {R"([{"url":"http://cdn.example/a.jpg"},{"url":"https://cdn.example/b.jpg"}])", ""},
        {R"([{"url":"http://127.0.0.1:9999/media/1.jpg"}])", ""},
        {R"([{"url":"file:///etc/passwd"}])", ""},
        {R"([{"url":"https:///nohost.jpg"}])", ""},
    };
    for (const auto& one : cases) {
        // The media text is put into the listing unquoted, so each row must be valid JSON by
        // itself.
        const ZeltoListingItem item = fakeListing(std::string(R"({"id":9,"media":)") + one.media + "}");
        EXPECT_EQ(listing_cards::thumbnailAddress(item, backEnd), QString::fromUtf8(one.expected)) << one.media;
        const VirtualCard card = listing_cards::card(item, false, backEnd);
        // The picture is there even when its address is empty, because it also carries the icon
        // and its tone.
        ASSERT_TRUE(card.picture.has_value());
        EXPECT_EQ(card.picture->address, QString::fromUtf8(one.expected));
        EXPECT_EQ(card.picture->icon, QStringLiteral("apartment"));
        EXPECT_EQ(card.picture->tone, card.accent);
    }
}

TEST(ListingsListScreen, AListNarrowedByASearchFillsEveryColumnOfItsFirstRow) {
    std::vector<ZeltoListingItem> many;
    for (int id = 1; id <= 30; ++id) {
        // Three matches out of thirty, exactly one row at three columns, so one match pushed to a
        // second row shows in the tops below.
        const std::string place = id <= 3 ? "Palm" : "Hills";
        many.push_back(fakeListing(R"({"id":)" + std::to_string(id) + R"(,"title":"Home )" + std::to_string(id) +
                                   R"(","community":")" + place + R"(","status":"draft"})"));
    }
    auto api = std::make_shared<FakeListingApi>();
    api->answers = {many};
    ZeltoListingsListScreen screen(api, QStringLiteral("standard"), many);
    screen.resize(1440, 900);
    screen.show();
    ASSERT_TRUE(settleListingScreen([&] { return api->calls == 1 && screen.list()->cards()->rowCount() == 30; }));
    ASSERT_EQ(screen.columns(), 3);
    screen.state().setSearch(QStringLiteral("palm"));
    // Waits a fixed 100 ms or so instead of for a condition, so that layout work put off after the
    // search is done before the positions are read.
    for (int turn = 0; turn < 20; ++turn) {
        QTest::qWait(5);
    }
    ASSERT_EQ(screen.list()->cards()->rowCount(), 3);
    // visualRect is in the list's viewport coordinates, so equal tops mean the same row of cards.
    const auto top = [&](int row) { return screen.list()->visualRect(screen.list()->cards()->index(row)).top(); };
    EXPECT_EQ(top(1), top(0));
    EXPECT_EQ(top(2), top(0));
}

// The list page scrolls as one: the search panel goes up with the cards, which grow the page instead of
// scrolling themselves; the new-listing button floats over them with the kind's icon.
TEST(ListingsListScreen, TheSearchPanelScrollsWithTheCardsUnderAFloatingButton) {
    std::vector<ZeltoListingItem> many;
    for (int id = 1; id <= 24; ++id) {
        many.push_back(fakeListing(R"({"id":)" + std::to_string(id) + R"(,"title":"Home )" + std::to_string(id) +
                                   R"(","community":"Hills","status":"draft"})"));
    }
    for (const bool pocket : {false, true}) {
        auto api = std::make_shared<FakeListingApi>();
        std::vector<ZeltoListingItem> kind = many;
        for (ZeltoListingItem& item : kind) {
            // The type is what keeps all 24 listings on the screen of their kind; the parsed text
            // leaves it out.
            item.listingType = pocket ? QStringLiteral("pocket") : QStringLiteral("standard");
        }
        api->answers = {kind};
        ZeltoListingsListScreen screen(api, pocket ? QStringLiteral("pocket") : QStringLiteral("standard"), kind);
        screen.resize(1280, 720);
        screen.show();
        ASSERT_TRUE(settleListingScreen([&] { return api->calls == 1 && screen.list()->cards()->rowCount() == 24; }));
        auto* scroll = screen.findChild<QScrollArea*>(QStringLiteral("listing_scroll"));
        ASSERT_NE(scroll, nullptr);
        // The search panel and the list both lie inside the widget that the area scrolls, so they
        // move together.
        EXPECT_TRUE(scroll->widget()->isAncestorOf(screen.findChild<QWidget*>(QStringLiteral("listing_search"))));
        EXPECT_TRUE(scroll->widget()->isAncestorOf(screen.list()));
        EXPECT_TRUE(screen.list()->growsWithRows());
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page scrolls, not the list";
        auto* fab = screen.findChild<ZeltoLiquidButton*>(QStringLiteral("listing_new"));
        ASSERT_NE(fab, nullptr);
        EXPECT_FALSE(scroll->isAncestorOf(fab));
        // geometry() is relative to the button's parent, so the scroll area's rectangle is first
        // brought into those coordinates. The two could not be compared otherwise.
        const QRect scrollBox(scroll->mapTo(fab->parentWidget(), QPoint()), scroll->size());
        EXPECT_TRUE(scrollBox.intersects(fab->geometry())) << "the button floats over the cards";
        EXPECT_EQ(fab->icon(), pocket ? QStringLiteral("lock_clock") : QStringLiteral("add_home_work"));
        EXPECT_EQ(fab->accessibleName(), pocket ? QStringLiteral("New Pocket Listing") : QStringLiteral("New Listing"));
    }
}

// The loading placeholder keeps its four panels' heights in a short window and scrolls instead.
TEST(ListingsListScreen, TheSkeletonScrollsItsPanelsAtTheirHeights) {
    ZeltoListingSkeleton skeleton;
    skeleton.resize(800, 400);
    skeleton.show();
    QApplication::processEvents();
    auto* scroll = skeleton.findChild<QScrollArea*>(QStringLiteral("listing_skeleton_scroll"));
    ASSERT_NE(scroll, nullptr);
    QList<int> heights;
    // Direct children alone: the widgets nested inside a panel would add their own heights to the
    // list.
    for (QWidget* panel : scroll->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        heights.push_back(panel->height());
    }
    // The four heights add up to 680, more than the 400 of the window, so the column has to scroll
    // if no panel is squeezed.
    EXPECT_EQ(heights, (QList<int>{150, 110, 210, 210}));
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the column scrolls";
}

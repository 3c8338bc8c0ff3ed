// The opportunity feed controller: freshness, windows and pages, filters and sorts, state changes,
// failures and revocation.
#include "services/zero/zero_controller.h"

#include "support/manual_clock.h"
#include "zero_test_support.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace zero_controller_tests {
namespace {

using zero_tests::Answer;
using zero_tests::item;
using zero_tests::page;
using zero_tests::ScopedToken;
using zero_tests::ScriptedServer;
using zero_tests::settle;

// Runs the feed controller on a repository whose sender is a scripted server, with a manual clock
// for the feed's age. A test queues answers, calls the controller, lets finish() deliver them, and
// then compares the feed, the visible cards, the error and the requests sent. The controller asks
// for permission and identity through callbacks into the fixture, so changing those fields while a
// request is under way imitates an account that changes meanwhile. Losing access is final for a
// controller: it drops its cards and loads no more.
QStringList ids(const QList<ZeroOpportunity>& items) {
    QStringList list;
    for (const auto& item : items) {
        list.append(item.id());
    }
    return list;
}

QList<QByteArray> numbered(const char* prefix, int from, int count) {
    QList<QByteArray> items;
    for (int index = from; index < from + count; ++index) {
        // Scores fall as the index rises: a0 has 90 and a7 has 83, so order by id and order by
        // score agree until a test changes one.
        const QByteArray id = QByteArray(prefix) + QByteArray::number(index);
        items.append(item(id.constData(), 90 - index));
    }
    return items;
}

class ZeroControllerTest : public ::testing::Test {
protected:
    ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-01T12:00:00Z"), Qt::ISODate)};
    ScopedClockOverride clockOverride{clock};
    ScopedToken token;
    ScriptedServer server;
    ZeroRepository repository{server.sender(), [] { return std::optional<QString>(); }};
    bool allowed = true;
    QString identity = QStringLiteral("1:2:provider:null:{}");
    // Declared last and so destroyed first, while the repository and the fields its callbacks read
    // still exist.
    ZeroController controller{[this] { return allowed; }, [this] { return identity; }, &repository};

    // The first settle gets the request going, the second lets the waiting code run on after the
    // clock has moved.
    void finish() {
        settle();
        clock.advance(std::chrono::seconds(1));
        settle();
    }
    void loadWith(const QByteArray& body) {
        // Replaces the whole queue, so answers left over from an earlier step cannot be served
        // here.
        server.answers = {Answer{200, body}};
        controller.load(true);
        finish();
    }
};

TEST_F(ZeroControllerTest, ReloadsOnlyWhenOldStaleOrAsked) {
    loadWith(page(numbered("a", 0, 2)));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(boost::json::serialize(*server.requests[0].body), R"({"refresh":true})");
    // Generated at 12:00:00; one second has passed in `finish`.
    clock.setNow(QDateTime::fromString(QStringLiteral("2025-03-01T12:09:59Z"), Qt::ISODate));
    controller.load();
    finish();
    EXPECT_EQ(server.requests.size(), 1);
    // At 12:09:59 the feed was one second short of ten minutes and was kept; an age of exactly ten
    // minutes counts as old.
    clock.setNow(QDateTime::fromString(QStringLiteral("2025-03-01T12:10:00Z"), Qt::ISODate));
    controller.load();
    finish();
    EXPECT_EQ(server.requests.size(), 2);
    // A reload because of age does not ask the server for a refresh; only the explicit load(true)
    // did.
    EXPECT_EQ(boost::json::serialize(*server.requests[1].body), R"({"refresh":false})");
}

TEST_F(ZeroControllerTest, WindowWidensBeforeFetchingAndPagesMergeById) {
    loadWith(page(numbered("a", 0, 8), "c1"));
    EXPECT_EQ(controller.window().size(), 6);
    EXPECT_TRUE(controller.hasMore());
    // Six of the eight cards are shown, so the two still hidden are used up before the server is
    // asked.
    controller.loadMore();
    finish();
    EXPECT_EQ(server.requests.size(), 1);  // the window only
    // The window grows by six to 12, although only 8 cards are there to fill it.
    EXPECT_EQ(controller.windowSize(), 12);
    EXPECT_EQ(controller.window().size(), 8);

    // The next page repeats a3 with a new score and adds b0.
    server.answers = {Answer{200, page({item("a3", 89), item("b0", 1)})}};
    // The window of 12 already covers all 8 cards, so this call has to use the cursor.
    controller.loadMore();
    EXPECT_TRUE(controller.loadingMore());
    controller.load(true);  // refused while a next page loads
    finish();
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(boost::json::serialize(*server.requests[1].body), R"({"cursor":"c1","refresh":false})");
    ASSERT_EQ(controller.feed()->items.size(), 9);
    // a3 is replaced where it stood, with 89 instead of 87, and only b0 is appended: 8 + 1 = 9.
    // Appending both would show the same opportunity twice.
    EXPECT_EQ(controller.feed()->items[3].id(), u"a3");
    EXPECT_EQ(controller.feed()->items[3].score(), 89);
    EXPECT_EQ(controller.feed()->items[8].id(), u"b0");
    EXPECT_FALSE(controller.feed()->nextCursor);
    EXPECT_EQ(controller.windowSize(), 18);
    // The last page brought no cursor and the window of 18 covers the 9 cards, so neither source
    // has more.
    EXPECT_FALSE(controller.hasMore());
}

TEST_F(ZeroControllerTest, FailuresKeepOrDropTheCards) {
    loadWith(page(numbered("a", 0, 3), "c1"));
    server.answers = {Answer{500}};
    controller.load(true);
    finish();
    // A server error on a reload keeps the three cards but marks them as stale.
    EXPECT_TRUE(controller.stale());
    EXPECT_EQ(controller.error(), 500);
    EXPECT_EQ(controller.feed()->items.size(), 3);

    // A stale feed refuses details without a request, and the next load runs even though it is young.
    const auto before = server.requests.size();
    controller.detail(QStringLiteral("a0"), false);
    finish();
    EXPECT_EQ(server.requests.size(), before);

    loadWith(page(numbered("a", 0, 3), "c1"));
    EXPECT_FALSE(controller.stale());
    server.answers = {Answer{410}};
    controller.select(QStringLiteral("all"));
    // Three cards fit into the window of six, so this goes straight to the server for the next
    // page.
    controller.loadMore();
    finish();
    EXPECT_EQ(controller.error(), 410);
    // Failing to get a next page says nothing against the cards already loaded, so they are not
    // marked as stale.
    EXPECT_FALSE(controller.stale());
    EXPECT_EQ(controller.feed()->items.size(), 3);

    server.answers = {Answer{0, {}, true}};
    controller.loadMore();
    finish();
    // A request that fails without a status, scripted here as 0, is reported as 503.
    EXPECT_EQ(controller.error(), 503);

    server.answers = {Answer{403}};
    controller.load(true);
    finish();
    EXPECT_EQ(controller.error(), 403);
    // A 403 takes the cards away, unlike the failures above, because they may no longer be shown
    // to this account.
    EXPECT_FALSE(controller.feed());
    EXPECT_TRUE(controller.revoked());
    EXPECT_FALSE(controller.authorized());
}

TEST_F(ZeroControllerTest, AChangedIdentityDuringALoadDropsTheAnswer) {
    server.answers = {Answer{200, page(numbered("a", 0, 3))}};
    controller.load();
    // The request is already under way, so the identity has to be compared again when the answer
    // comes.
    identity = QStringLiteral("1:2:provider:null:{\"ai\":false}");
    finish();
    EXPECT_FALSE(controller.feed());
    EXPECT_TRUE(controller.revoked());
    // The server answered 200; the 403 is the controller's own verdict on the changed identity.
    EXPECT_EQ(controller.error(), 403);
    EXPECT_FALSE(controller.loading());
    // Terminal: even with the old identity back nothing loads.
    identity = controller.ownerIdentity();
    controller.load(true);
    finish();
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(ZeroControllerTest, FiltersAndSorts) {
    loadWith(page({
        item("ready", 40, R"(,"market":"ready","kind":"follow_up","urgency_at":"2025-03-02T00:00:00Z")"),
        item("signal", 70, R"(,"market":"off_plan","kind":"rental_gap","state":"saved","observed_at":"2025-02-01T00:00:00Z")"),
        item("bucket", 60, R"(,"kind":"deal_blocker","state":"saved","urgency_at":"2025-04-01T00:00:00Z")"),
        item("deal", 80, R"(,"market":"deals","kind":"handover","state":"saved","observed_at":"2025-02-20T00:00:00Z")"),
        item("late", 50, R"(,"market":"deals","kind":"handover")"),
        item("soon", 30, R"(,"market":"deals","kind":"handover","urgency_at":"2025-03-05T00:00:00Z")"),
        item("gone", 99, R"(,"state":"dismissed")"),
        item("old", 10, R"(,"market":"ready","expired":true)"),
    }));
    // Scores run 80, 70, 60, 50, 40, 30, 10. The dismissed card is left out although its 99 is the
    // highest, while the expired one is still listed, at the end.
    EXPECT_EQ(ids(controller.visible()), (QStringList{"deal", "signal", "bucket", "late", "ready", "soon", "old"}));
    // Passing no filter keeps the current one and changes only the sort.
    controller.select(std::nullopt, ZeroSort::Urgency);
    // Within a rank a missing urgency time comes last.
    EXPECT_EQ(ids(controller.visible()).mid(0, 5), (QStringList{"bucket", "ready", "soon", "deal", "late"}));
    controller.select(std::nullopt, ZeroSort::Newest);
    EXPECT_EQ(ids(controller.visible()).mid(0, 2), (QStringList{"deal", "signal"}));
    controller.select(QStringLiteral("market"), ZeroSort::Priority, true);
    // deal is saved too, but belongs to the deals market and so falls outside this filter.
    EXPECT_EQ(ids(controller.visible()), (QStringList{"signal", "bucket"}));
    controller.select(QStringLiteral("ready"), std::nullopt, false);
    EXPECT_EQ(ids(controller.visible()), (QStringList{"ready", "old"}));
    // Counts cover the whole feed without expired or dismissed items.
    EXPECT_EQ(controller.opportunities(), 6);
    EXPECT_EQ(controller.count([](const ZeroOpportunity& item) { return item.saved(); }), 3);
}

TEST_F(ZeroControllerTest, StateChangesReplaceTheCardOnePerOpportunity) {
    loadWith(page({item("a", 50), item("b", 40)}));
    server.answers = {Answer{200, R"({"ok":true,"item":{"id":"a","score":50,"state":"dismissed"}})"}};
    // An empty optional means still running, which sets a pending update apart from one that
    // returned false.
    std::optional<bool> first;
    std::optional<bool> second;
    auto record = [](QCoro::Task<bool> task, std::optional<bool>* into) -> QCoro::Task<void> {
        *into = co_await std::move(task);
    };
    // A copy is used, because the answer replaces the card in the feed.
    const ZeroOpportunity card = controller.feed()->items[0];
    record(controller.update(card, QStringLiteral("dismissed")), &first);
    record(controller.update(card, QStringLiteral("dismissed")), &second);
    // The second change ends at once with false, before any answer, because the first one for the
    // same id is still pending.
    EXPECT_EQ(second, false);
    EXPECT_TRUE(controller.pending().contains(QStringLiteral("a")));
    finish();
    EXPECT_EQ(first, true);
    EXPECT_TRUE(controller.pending().isEmpty());
    EXPECT_EQ(ids(controller.visible()), QStringList{"b"});
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(boost::json::serialize(*server.requests[1].body), R"({"state":"dismissed"})");

    server.answers = {Answer{401}};
    std::optional<bool> refused;
    // The dismissed card is hidden but stays in the feed at index 0, so index 1 is still b.
    record(controller.update(controller.feed()->items[1], QStringLiteral("saved")), &refused);
    finish();
    EXPECT_EQ(refused, false);
    EXPECT_EQ(controller.error(), 401);
    // A 401 on a state change ends access just as a 403 on a load does.
    EXPECT_TRUE(controller.revoked());
    EXPECT_FALSE(controller.feed());
}

TEST_F(ZeroControllerTest, DisposedControllerIgnoresAnswers) {
    int notices = 0;
    QObject::connect(&controller, &ZeroController::changed, [&notices] { ++notices; });
    server.answers = {Answer{200, page(numbered("a", 0, 3))}};
    controller.load();
    // Starting the load may already notify, so the count is taken here and only later notices
    // would be wrong.
    const int started = notices;
    controller.dispose();
    finish();
    EXPECT_EQ(notices, started);
    EXPECT_FALSE(controller.feed());
    // The permission callback still says yes; being disposed is enough to lose authorization.
    EXPECT_FALSE(controller.authorized());
}

}  // namespace
}  // namespace zero_controller_tests

// The opportunity feed workspace: the navigation's rules, the page geometry, the statistics, the
// coverage lines, the cards, the messages; the state's save, dismiss and Undo, discover more and its
// messages; and the page offscreen on a scripted back end (statistics and cards, "Access changed").
#include "screens/zero/zelto_zero_page.h"
#include "screens/zero/zero_shell.h"
#include "screens/zero/zero_workspace_state.h"
#include "services/zero/zero_controller.h"

#include "kivo/controls/bottom_nav.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/bottom_sheet.h"
#include "kivo/pages/virtual_list.h"
#include "services/zero/zero_test_support.h"
#include "support/manual_clock.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace zero_workspace_tests {
namespace {

using zero_tests::Answer;
using zero_tests::item;
using zero_tests::page;
using zero_tests::ScopedToken;
using zero_tests::ScriptedServer;
using zero_tests::settle;

// The order is that of `kFilters`, and the tests rely on it: "off_plan" is entry 2, "market" 3 and
// "deals" 5. The entries carry no callback, so tests that tap one set `onSelected` themselves.
QList<ZeroNavAction> sixFilters() {
    QList<ZeroNavAction> actions;
    for (const auto& filter : zero_workspace::kFilters) {
        actions.append({QString::fromLatin1(filter.key), QString::fromUtf8(filter.english), QString::fromLatin1(filter.icon), {}});
    }
    return actions;
}

TEST(ZeroNavigationRules, ThreeEntriesAndMoreBelow600OrAboveTextScale14) {
    struct Case {
        double width;
        double scale;
        bool compact;
    };
    // Both limits are pinned from each side: 599 folds and 600 does not, a scale of 1.4 still
    // shows all six and 1.41 folds even at a width of 1200.
    for (const Case& c : {Case{599, 1.0, true}, Case{600, 1.0, false}, Case{600, 1.4, false}, Case{1200, 1.41, true}}) {
        EXPECT_EQ(zero_navigation::compact(c.width, c.scale), c.compact) << c.width << " " << c.scale;
        EXPECT_EQ(zero_navigation::shownCount(6, c.compact), c.compact ? 3 : 6);
    }
    const QList<ZeroNavAction> actions = sixFilters();
    // Compact: "market" is not in the bar, so no slot is selected and "More" carries the selection.
    EXPECT_EQ(zero_navigation::selectedIndex(actions, 3, QStringLiteral("market")), -1);
    EXPECT_TRUE(zero_navigation::moreHighlighted(actions, 3, QStringLiteral("market")));
    // "off_plan" is entry 2, the last of the three shown, so it is selected in the bar itself and
    // "More" stays plain.
    EXPECT_EQ(zero_navigation::selectedIndex(actions, 3, QStringLiteral("off_plan")), 2);
    EXPECT_FALSE(zero_navigation::moreHighlighted(actions, 3, QStringLiteral("off_plan")));
    EXPECT_EQ(zero_navigation::selectedIndex(actions, 6, QStringLiteral("market")), 3);
    EXPECT_FALSE(zero_navigation::moreHighlighted(actions, 6, QStringLiteral("market")));
    // With no current filter nothing is selected, even when all six entries fit.
    EXPECT_EQ(zero_navigation::selectedIndex(actions, 6, std::nullopt), -1);
}

// Starts folded at 560 and is widened to 900 while on screen. "deals" is entry 5, so the folded
// bar has no selected slot (-1) and the wide one selects 5. The bar is fetched anew through
// `bar()` after the resize, since a pointer taken earlier may refer to the replaced one.
TEST(ZeroNavigationView, NarrowWindowShowsThreeAndMoreWideShowsSix) {
    QWidget window;
    window.resize(560, 700);
    auto* navigation = new ZeroNavigation(sixFilters(), QStringLiteral("deals"), true, &window);
    window.show();
    QApplication::processEvents();
    settle();
    ASSERT_NE(navigation->bar(), nullptr);
    EXPECT_TRUE(navigation->isCompact());
    EXPECT_EQ(navigation->bar()->slotControls().size(), 3);
    ASSERT_NE(navigation->moreButton(), nullptr);
    EXPECT_EQ(navigation->bar()->selectedIndex(), -1);
    window.resize(900, 700);
    QApplication::processEvents();
    settle();
    EXPECT_FALSE(navigation->isCompact());
    ASSERT_NE(navigation->bar(), nullptr);
    EXPECT_EQ(navigation->bar()->slotControls().size(), 6);
    // The folded bar and its "More" are gone, not left behind the new bar.
    int bars = 0;
    for (const KivoBottomNav* bar : navigation->findChildren<KivoBottomNav*>()) {
        bars += bar->isVisibleTo(&window) ? 1 : 0;
    }
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(navigation->moreButton(), nullptr);
    EXPECT_EQ(navigation->bar()->selectedIndex(), 5);
    // Disabled: a tap does nothing.
    int runs = 0;
    QList<ZeroNavAction> counted = sixFilters();
    // The counter hangs on entry 0, the slot tapped below.
    counted[0].onSelected = [&runs] { ++runs; };
    navigation->setActions(counted);
    navigation->setNavigationEnabled(false);
    // The signal is emitted directly, past the mouse handling in which Qt itself would stop a
    // disabled widget. So it is the navigation's own check that must hold the action back, and the
    // same tap must count once after enabling.
    Q_EMIT navigation->bar()->slotControls()[0]->tapped();
    EXPECT_EQ(runs, 0);
    navigation->setNavigationEnabled(true);
    Q_EMIT navigation->bar()->slotControls()[0]->tapped();
    EXPECT_EQ(runs, 1);
}

TEST(ZeroNavigationView, MoreListsEveryEntryWithTheCurrentOneCheckedAndRunsTheChosenOne) {
    QWidget window;
    window.resize(560, 700);
    QString chosen;
    QList<ZeroNavAction> actions = sixFilters();
    for (ZeroNavAction& action : actions) {
        // The id is captured by value, because the loop variable is gone by the time a row is
        // tapped; `chosen` lives in the test body and is safely captured by reference.
        action.onSelected = [&chosen, id = action.id] { chosen = id; };
    }
    auto* navigation = new ZeroNavigation(actions, QStringLiteral("matches"), true, &window);
    window.show();
    QApplication::processEvents();
    settle();
    navigation->openMore();
    QApplication::processEvents();
    // Searched from the window, not from the navigation, so the rows are found wherever in the
    // window the sheet is placed. All six entries are listed, including the three already in the
    // bar.
    const QList<ListRow*> rows = window.findChildren<ListRow*>();
    ASSERT_EQ(rows.size(), 6);
    ListRow* matches = window.findChild<ListRow*>(QStringLiteral("zero-more-matches"));
    ASSERT_NE(matches, nullptr);
    EXPECT_FALSE(matches->accessibleDescription().isEmpty());  // the current one, checked
    EXPECT_TRUE(window.findChild<ListRow*>(QStringLiteral("zero-more-all"))->accessibleDescription().isEmpty());
    Q_EMIT window.findChild<ListRow*>(QStringLiteral("zero-more-deals"))->tapped();
    // Several rounds of the event loop let the choice run and the sheet close before both are
    // checked.
    for (int turn = 0; turn < 5; ++turn) {
        QApplication::processEvents();
        settle();
    }
    EXPECT_EQ(chosen, QStringLiteral("deals"));
    for (const ZeltoBottomSheet* sheet : window.findChildren<ZeltoBottomSheet*>()) {
        EXPECT_FALSE(sheet->isVisible());
    }
}

// Pins the layout numbers at their edges. A window of 1500 caps the content at 1200 and splits the
// rest evenly, (1500 - 1200) / 2 = 150 on each side. Two columns need both a width of at least 880
// and a text scale below 1.5: 879 fails the first, 1.5 the second.
TEST(ZeroWorkspaceRules, GeometryColumnsAndTilesPerLine) {
    EXPECT_EQ(zero_workspace::geometry(599, 1.0).gutter, 16);
    const zero_workspace::Geometry wide = zero_workspace::geometry(1500, 1.0);
    EXPECT_EQ(wide.gutter, 28);
    EXPECT_EQ(wide.content, 1200);
    EXPECT_EQ(wide.margin, 150);
    EXPECT_EQ(wide.columns, 2);
    EXPECT_EQ(zero_workspace::columns(879, 1.0), 1);
    EXPECT_EQ(zero_workspace::columns(880, 1.49), 2);
    EXPECT_EQ(zero_workspace::columns(880, 1.5), 1);
    // k = floor((W + 10) / (106 t + 10)), 1…count.
    EXPECT_EQ(zero_workspace::tilesPerLine(500, 1.0, 4), 4);
    EXPECT_EQ(zero_workspace::tilesPerLine(300, 1.0, 4), 2);
    EXPECT_EQ(zero_workspace::tilesPerLine(300, 0.8, 4), 2);  // the scale counts from 1
    EXPECT_EQ(zero_workspace::tilesPerLine(50, 2.0, 3), 1);
}

TEST(ZeroWorkspaceRules, CoverageLinesWarningAndObservedTime) {
    // Three shapes of coverage entry: "maps" is complete; "areas" is a bare number instead of an
    // object and must read as 0 and partial, not as 5; "other" has no known label and no count, so
    // its raw key and 0 are shown.
    ZeroFeed feed = ZeroFeed::read(boost::json::parse(
        R"({"ok":true,"coverage":{"maps":{"loaded":40,"complete":true},"areas":5,"other":{"complete":false}},"warnings":["x"],
            "generated_at":"2025-03-05T10:00:00Z"})").as_object());
    const zero_workspace::Coverage english = zero_workspace::coverage(feed, QStringLiteral("en"));
    EXPECT_EQ(english.lines, (QStringList{QStringLiteral("Projects: 40 · complete source page set"),
                                          QStringLiteral("Area publications: 0 · partial coverage"),
                                          QStringLiteral("other: 0 · partial coverage")}));
    // One warning is enough for the general sentence; its own text "x" is not shown to the user.
    EXPECT_EQ(english.warning, QStringLiteral("Some source data could not be loaded. Other discoveries remain available."));
    // Only the beginning is compared, so the format of what follows the date is left open here.
    EXPECT_TRUE(english.observed.startsWith(QStringLiteral("Observed: Mar 5, 2025"))) << english.observed.toStdString();
    const zero_workspace::Coverage arabic = zero_workspace::coverage(feed, QStringLiteral("ar"));
    EXPECT_EQ(arabic.lines[0], QStringLiteral("المشاريع: 40 · مجموعة صفحات المصدر مكتملة"));
}

ZeroOpportunity opportunity(const char* json) { return ZeroOpportunity(boost::json::parse(json).as_object()); }

TEST(ZeroWorkspaceRules, CardTrustLinesMarketLabelsAndSourceDates) {
    // With the clock held in March 2025, evidence that expires in 2099 is live and evidence from
    // 2020 has expired, whatever day the test runs. The clock is declared before its override so
    // that it outlives it.
    ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-01T12:00:00Z"), Qt::ISODate)};
    ScopedClockOverride over(clock);
    const QString en = QStringLiteral("en");
    struct Case {
        const char* json;
        const char* trust;
    };
    // Expiry is decided first: "b" is historical but expired, so it asks for a refresh just like
    // "c", which has no expiry date at all. Only unexpired evidence is then told apart by
    // `historical`, as "a" and "d" show.
    const Case cases[] = {
        {R"({"id":"a","historical":true,"expires_at":"2099-01-01T00:00:00Z"})", "Recorded market evidence · not a listing"},
        {R"({"id":"b","historical":true,"expires_at":"2020-01-01T00:00:00Z"})", "Saved evidence · refresh required"},
        {R"({"id":"c"})", "Saved evidence · refresh required"},
        {R"({"id":"d","expires_at":"2099-01-01T00:00:00Z"})", "Source reported · verify before action"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zero_workspace::trustLine(opportunity(c.json), en), QString::fromUtf8(c.trust)) << c.json;
    }
    EXPECT_EQ(zero_workspace::trustLine(opportunity(cases[0].json), QStringLiteral("ar")), QStringLiteral("أدلة سوق مسجلة · ليست إعلاناً"));
    // Half an hour before midnight UTC: a date taken in a zone an hour ahead would already read
    // Mar 6. An unreadable time, as in the next check, yields an empty text instead of a made-up
    // date.
    EXPECT_EQ(zero_workspace::sourceUpdated(opportunity(R"({"observed_at":"2025-03-05T23:30:00Z"})"), en), QStringLiteral("Source updated: Mar 5, 2025"));
    EXPECT_EQ(zero_workspace::sourceUpdated(opportunity(R"({"observed_at":"yesterday"})"), en), QString());

    // The controller is here only because `card` takes one; nothing is loaded, so the server needs
    // no answers.
    ScriptedServer server;
    ZeroRepository repository{server.sender(), [] { return std::optional<QString>(); }};
    ZeroController controller{[] { return true; }, [] { return QStringLiteral("1"); }, &repository};
    // One opportunity with several edge cases: an unknown market falls back to "All", the score
    // 130.7 is capped at 100, the layout code "2br" is spelled out, and the missing expiry date
    // makes it saved evidence.
    const VirtualCard blocker = zero_workspace::card(
        opportunity(R"({"id":"x","kind":"deal_blocker","market":"rental","score":130.7,"title":{"en":"T"},"subject":{"name":"Marina Gate","area":"Dubai Marina","layout":"2br"}})"),
        controller, en);
    ASSERT_EQ(blocker.pills.size(), 2u);
    EXPECT_EQ(blocker.pills[0].text, QStringLiteral("All"));  // "rental" is no filter key
    EXPECT_EQ(blocker.pills[0].icon, QStringLiteral("shield"));
    EXPECT_EQ(blocker.pills[1].text, QStringLiteral("Priority 100"));
    // The head line comes first: the kind's icon and market without a chip, the priority chip at the end.
    EXPECT_TRUE(blocker.pillsFirst);
    EXPECT_TRUE(blocker.pills[0].bare);
    EXPECT_FALSE(blocker.pills[1].bare);
    // The trust line: saved evidence carries the history mark; live evidence the fact-check mark in teal.
    ASSERT_GE(blocker.lines.size(), 2u);
    EXPECT_EQ(blocker.lines[1].icon, QStringLiteral("history"));
    EXPECT_FALSE(blocker.lines[1].iconTone.isValid());
    const VirtualCard live = zero_workspace::card(opportunity(R"({"id":"l","expires_at":"2099-01-01T00:00:00Z"})"), controller, en);
    ASSERT_GE(live.lines.size(), 2u);
    EXPECT_EQ(live.lines[1].icon, QStringLiteral("fact_check"));
    EXPECT_EQ(zero_workspace::card(opportunity(R"({"id":"i","kind":"market_activity"})"), controller, en).pills[0].icon,
              QStringLiteral("insights"));
    EXPECT_EQ(live.lines[1].iconTone.rgba(), 0xFF14B8A6U);
    // No text of the card is cut short: the title and the reason take the lines they need.
    EXPECT_GE(blocker.titleLines, 100);
    EXPECT_GE(blocker.lines[0].maxLines, 100);
    // Read aloud as title, name and area; the layout stays out of it.
    EXPECT_EQ(blocker.accessibleName, QStringLiteral("T · Marina Gate · Dubai Marina"));
    ASSERT_EQ(blocker.subtitle.size(), 2u);
    EXPECT_EQ(blocker.subtitle[1].text, QStringLiteral("2 bedrooms"));
    ASSERT_EQ(blocker.actions.size(), 3u);
    // "Review evidence" is a text button: the arrow in the feed's accent, the label in its text colour.
    EXPECT_EQ(blocker.actions[0].label, QStringLiteral("Review evidence"));
    EXPECT_TRUE(blocker.actions[0].flat);
    EXPECT_EQ(blocker.actions[0].iconTone.rgba(), 0xFFFF5200U);
    EXPECT_EQ(blocker.actions[0].ink, zero_ui::zeroAccentText());
    EXPECT_TRUE(blocker.actions[0].followsDirection) << "the forward arrow points the way Arabic reads";
    EXPECT_EQ(blocker.actions[1].tooltip, QStringLiteral("Save opportunity"));
    // The second action is a toggle: the opportunity's own state decides whether it offers to save
    // or to unsave.
    const VirtualCard saved = zero_workspace::card(opportunity(R"({"id":"y","state":"saved"})"), controller, en);
    EXPECT_EQ(saved.actions[1].tooltip, QStringLiteral("Unsave"));
    EXPECT_EQ(saved.actions[1].icon, QStringLiteral("bookmark"));
}

// The message depends on two things at once. The error picks the text, and the number of added
// cards picks the button, except that a 410 offers a refresh. So a 500 after two cards had been
// added still reports the failure but offers to view them.
TEST(ZeroWorkspaceRules, DiscoverMoreMessages) {
    using Action = zero_workspace::Message::Action;
    struct Case {
        std::optional<int> error;
        int added;
        const char* text;
        Action action;
    };
    const Case cases[] = {
        {std::nullopt, 0, "Sources checked. No additional qualifying opportunities in this view yet.", Action::none},
        {std::nullopt, 1, "1 opportunity added.", Action::view},
        {std::nullopt, 4, "4 opportunities added.", Action::view},
        {410, 0, "This discovery session has ended. Refresh to continue.", Action::refresh},
        {500, 0, "Unable to check the next sources. Your reviewed evidence is still available.", Action::none},
        {500, 2, "Unable to check the next sources. Your reviewed evidence is still available.", Action::view},
    };
    for (const Case& c : cases) {
        const zero_workspace::Message message = zero_workspace::moreMessage(c.error, c.added, QStringLiteral("en"));
        EXPECT_EQ(message.text, QString::fromUtf8(c.text));
        EXPECT_EQ(message.action, c.action) << c.text;
    }
    EXPECT_EQ(zero_workspace::moreMessage(std::nullopt, 3, QStringLiteral("ar")).text, QStringLiteral("تمت إضافة 3 من الفرص."));
    // One and zero have wording of their own; zero gives an invitation to start instead of a
    // count.
    EXPECT_EQ(zero_workspace::summary(1, QStringLiteral("en")), QStringLiteral("1 evidence-backed opportunity discovered so far."));
    EXPECT_EQ(zero_workspace::summary(0, QStringLiteral("en")),
              QStringLiteral("Start with a focused set of verified discoveries. No CRM records needed."));
}

// The state on a scripted back end, with the app clock in hand.
class ZeroWorkspaceStateTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the declaration order matters: the clock outlives
    // its override, and `state` goes before the server whose sender it was given.
    ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-01T12:00:00Z"), Qt::ISODate)};
    ScopedClockOverride clockOverride{clock};
    ScopedToken token;
    ScriptedServer server;
    // Read by the hooks on each call, as is `identity`, so a test can change either in the middle
    // of a run.
    bool allowed = true;
    QString identity = QStringLiteral("1:2:provider:null:{}");
    // Empty until `make` has the scripted answers in place.
    std::optional<ZeroWorkspaceState> state;
    QList<zero_workspace::Message> messages;
    QStringList actionsRun;

    // Takes the key by value, so the coroutine owns it, and finishes without waiting; the gate's
    // decision is then visible in `actionsRun`.
    static QCoro::Task<void> record(QStringList* runs, QString key) {
        runs->append(key);
        co_return;
    }

    // Order matters: the answers are scripted and the message signal is connected before
    // `start()`, so the first load finds its answer and no early message is lost. On return the
    // first load has been given time to finish.
    void make(QList<Answer> answers) {
        server.answers = {answers.begin(), answers.end()};
        ZeroWorkspaceState::Hooks hooks;
        hooks.allowed = [this] { return allowed; };
        hooks.identity = [this] { return identity; };
        hooks.languageCode = [] { return QStringLiteral("en"); };
        hooks.send = server.sender();
        hooks.runAction = [this](QString key, ZeroOpportunity) { return record(&actionsRun, std::move(key)); };
        state.emplace(std::move(hooks));
        QObject::connect(&*state, &ZeroWorkspaceState::message, [this](const zero_workspace::Message& message) { messages.append(message); });
        state->start();
        finish();
    }
    // Settles pending work, moves the app clock one second, then settles whatever that set off.
    // Each call therefore costs a second of test time, far below the 600 s refresh period.
    void finish() {
        settle();
        clock.advance(std::chrono::seconds(1));
        settle();
    }
    // Ids of the visible window only, in display order. The feed may hold more: ten loaded items
    // show as six at first.
    QStringList shown() {
        QStringList ids;
        for (const ZeroOpportunity& entry : state->controller().window()) {
            ids.append(entry.id());
        }
        return ids;
    }
};

// Ids count up from z0 while scores fall from 90, so the order by score equals the order by
// number: z1 has 89, z2 has 88. A test can thus tell a card's place from its id.
QList<QByteArray> numbered(int count, const char* extra = "") {
    QList<QByteArray> items;
    for (int index = 0; index < count; ++index) {
        const QByteArray id = "z" + QByteArray::number(index);
        items.append(item(id.constData(), 90 - index, extra));
    }
    return items;
}

TEST_F(ZeroWorkspaceStateTest, DismissThenUndoSendsDismissedThenActiveAndPutsTheCardBack) {
    const QByteArray dismissed = R"({"ok":true,"item":{"id":"z1","score":89,"state":"dismissed","expires_at":"2099-01-01T00:00:00Z"}})";
    const QByteArray active = R"({"ok":true,"item":{"id":"z1","score":89,"state":"active","expires_at":"2099-01-01T00:00:00Z"}})";
    // One answer for each expected request, in order: the load, the dismissal, the undo. The
    // bodies repeat z1's score of 89, so the restored card belongs between z0 and z2 again.
    make({Answer{200, page(numbered(3))}, Answer{200, dismissed}, Answer{200, active}});
    ASSERT_EQ(shown(), (QStringList{"z0", "z1", "z2"}));
    state->dismiss(QStringLiteral("z1"));
    // A second press while the first is in flight sends nothing.
    state->dismiss(QStringLiteral("z1"));
    finish();
    EXPECT_EQ(shown(), (QStringList{"z0", "z2"}));
    // One message for two presses: the repeated press must stay silent too.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("Opportunity dismissed"));
    EXPECT_EQ(messages[0].action, zero_workspace::Message::Action::undo);
    // Undo goes by the id carried in the message, as the card itself is no longer in the window.
    state->undo(messages[0].id);
    finish();
    EXPECT_EQ(shown(), (QStringList{"z0", "z1", "z2"}));
    // Load, dismissal and undo make three; a request sent by the second press would make it four.
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_TRUE(server.requests[1].path.contains(QStringLiteral("/z1/state")));
    EXPECT_EQ(boost::json::serialize(*server.requests[1].body), R"({"state":"dismissed"})");
    EXPECT_EQ(boost::json::serialize(*server.requests[2].body), R"({"state":"active"})");
}

TEST_F(ZeroWorkspaceStateTest, DiscoverMoreWidensFirstThenFetchesAndA410OffersAFreshDiscovery) {
    // Ten items are loaded but the window opens at six, so four are in hand before the server has
    // to be asked again.
    make({Answer{200, page(numbered(10), "c1")}, Answer{410, R"({"ok":false})"}, Answer{200, page(numbered(2))}});
    EXPECT_EQ(shown().size(), 6);
    state->more();
    finish();
    // Still only the first load: the four hidden cards were revealed locally, and 10 - 6 = 4 is
    // the number in the message.
    EXPECT_EQ(server.requests.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("4 opportunities added."));
    EXPECT_EQ(messages[0].action, zero_workspace::Message::Action::view);
    // Now nothing is hidden any more, so this press reaches the server and receives the 410.
    state->more();
    finish();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].action, zero_workspace::Message::Action::refresh);
    EXPECT_EQ(shown().size(), 10);  // the reviewed cards stay
    // An ended session stops further paging but does not make the loaded evidence stale, so it
    // differs from a failed refresh.
    EXPECT_FALSE(state->controller().stale());
    state->refresh();
    finish();
    EXPECT_EQ(server.requests.size(), 3);
    // The new discovery must ask for a refresh explicitly instead of continuing the ended session.
    EXPECT_EQ(boost::json::serialize(*server.requests[2].body), R"({"refresh":true})");
}

TEST_F(ZeroWorkspaceStateTest, RefreshesEvery600sOnlyInTheForegroundAndActionsWaitForFreshEvidence) {
    make({Answer{200, page(numbered(2))}});
    EXPECT_TRUE(state->timerRunning());
    state->setForeground(false);
    // 700 s is past the 600 s period, so a timer still running in the background would have sent a
    // second request.
    clock.advance(std::chrono::seconds(700));
    finish();
    EXPECT_EQ(server.requests.size(), 1);
    // Back in the foreground with an old feed: one load.
    state->setForeground(true);
    finish();
    EXPECT_EQ(server.requests.size(), 2);
    // The action gate: an action runs for a live opportunity, never for an expired one or while the
    // evidence is stale.
    const ZeroOpportunity live = state->controller().feed()->items[0];
    state->action(QStringLiteral("agent"), live);
    // Expired in 2020, so it is refused although the feed around it is fresh; only "agent" is
    // recorded.
    state->action(QStringLiteral("report"), opportunity(R"({"id":"old","expires_at":"2020-01-01T00:00:00Z"})"));
    finish();
    EXPECT_EQ(actionsRun, QStringList{QStringLiteral("agent")});
    // The failed refresh makes the feed stale. The same opportunity that passed before is now
    // refused, which shows that the gate looks at the controller's state as well as at the expiry
    // date.
    server.answers = {Answer{500, R"({"ok":false})"}};
    state->refresh();
    finish();
    ASSERT_TRUE(state->controller().stale());
    state->action(QStringLiteral("agent"), live);
    finish();
    EXPECT_EQ(actionsRun.size(), 1);
    // A permission flip: the watch lets the controller revoke.
    identity = QStringLiteral("1:2:provider:null:{\"ai\":false}");
    state->accessChanged();
    EXPECT_TRUE(state->controller().revoked());
    EXPECT_FALSE(state->controller().feed().has_value());
}

// The page offscreen on the scripted back end.
class ZeroWorkspacePageTest : public ZeroWorkspaceStateTest {
protected:
    // The counterpart of `make` for the whole page, which builds its own state from the hooks; the
    // fixture's `state` stays empty. `runAction` is not set, so these tests do not trigger
    // actions. The caller owns the page and, holding it in the test body, destroys it before the
    // fixture's server and clock.
    std::unique_ptr<ZeroWorkspace> open(bool sectionRoot, QList<Answer> answers) {
        server.answers = {answers.begin(), answers.end()};
        ZeroWorkspaceState::Hooks hooks;
        hooks.allowed = [this] { return allowed; };
        hooks.identity = [this] { return identity; };
        hooks.languageCode = [] { return QStringLiteral("en"); };
        hooks.send = server.sender();
        auto page = std::make_unique<ZeroWorkspace>(sectionRoot, std::move(hooks));
        page->resize(1280, 900);
        page->show();
        finish();
        return page;
    }
    // Compares the whole text of a label, not a part of it, and ignores hidden labels, so a false
    // result can also mean that the text exists but is not shown.
    static bool showsText(const QWidget& root, const QString& text) {
        for (const QLabel* label : root.findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisibleTo(&root)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ZeroWorkspacePageTest, ShowsStatisticsCardsAndCoverageThenOnlyTheAccessNoticeAfterA403) {
    QList<QByteArray> items = numbered(7);
    // The first item is replaced with a blocker of score 95, which keeps it at the head of the
    // feed, where "START HERE" is expected.
    items[0] = item("z0", 95, R"(,"kind":"deal_blocker","title":{"en":"Blocked deal"})");
    const auto view = open(true, {Answer{200, page(items, "c1")}, Answer{403, R"({"ok":false})"}});
    // The statistic counts all seven loaded items, padded to two digits, while the list below
    // holds only the six of the first window.
    EXPECT_TRUE(showsText(*view, QStringLiteral("07")));  // opportunities
    EXPECT_TRUE(showsText(*view, QStringLiteral("Deal blockers")));
    EXPECT_TRUE(showsText(*view, QStringLiteral("START HERE")));
    EXPECT_TRUE(showsText(*view, QStringLiteral("Blocked deal")));
    EXPECT_TRUE(showsText(*view, QStringLiteral("Evidence coverage")));
    EXPECT_EQ(view->cards()->model()->rowCount(), 6);
    ASSERT_NE(view->navigation(), nullptr);
    // A section root has no app bar, so neither the saved toggle nor a reload control shows anywhere.
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("zero-saved-toggle-bar"))->isVisibleTo(view.get()), false);
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("zero-saved-toggle")), nullptr);
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("zero-refresh")), nullptr);

    view->state().more();  // window 7: widened without a request
    finish();
    EXPECT_EQ(view->messageText(), QStringLiteral("1 opportunity added."));
    view->state().more();  // the next page answers 403
    finish();
    // After the 403 the page must take away everything drawn from the feed: coverage, statistics,
    // cards and navigation. Checking the notice alone would miss evidence left standing next to
    // it.
    EXPECT_TRUE(showsText(*view, QStringLiteral("Access changed")));
    EXPECT_FALSE(showsText(*view, QStringLiteral("Evidence coverage")));
    EXPECT_FALSE(showsText(*view, QStringLiteral("07")));
    EXPECT_FALSE(view->cards()->isVisibleTo(view.get()));
    EXPECT_EQ(view->navigation(), nullptr);
}

// The app bar's Reload exists only while the page can reload: not while a discovery runs, never once
// access is revoked (the bar itself stays for the saved toggle until then).
TEST_F(ZeroWorkspacePageTest, TheReloadActionIsGoneWhileLoadingAndAfterAccessIsRevoked) {
    // The answers serve the first load, a successful refresh and a refresh that is refused.
    const auto view = open(false, {Answer{200, page(numbered(2))}, Answer{200, page(numbered(3))}, Answer{401, R"({"ok":false})"}});
    // Searches the tree afresh on each call, because a tile found earlier may have been replaced
    // when the bar changed. The tile is recognised by its icon, and a hidden one does not count.
    const auto reloadShown = [&view] {
        for (const GlassAppBarActionTile* tile : view->findChildren<GlassAppBarActionTile*>()) {
            if (tile->icon() == u"refresh" && tile->isVisibleTo(view.get())) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(reloadShown());
    view->state().refresh();
    // Checked before the event loop runs again, while the scripted answer is still outstanding;
    // after `finish()` the loading state would be over.
    ASSERT_TRUE(view->state().controller().loading());
    EXPECT_FALSE(reloadShown());
    finish();
    EXPECT_TRUE(reloadShown());
    view->state().refresh();
    finish();
    // The 401 revokes access. This is fatal if it fails, since the check after it would otherwise
    // say nothing about revocation.
    ASSERT_TRUE(view->state().controller().revoked());
    EXPECT_FALSE(reloadShown());
}

TEST_F(ZeroWorkspacePageTest, A429ShowsWaitAndAnEmptySavedViewSaysSo) {
    // The very first load fails, so there are no earlier cards to fall back on: the page shows the
    // error with its advice to wait, and a dash where a statistic has no number.
    const auto view = open(false, {Answer{429, R"({"ok":false})"}});
    EXPECT_TRUE(showsText(*view, QStringLiteral("Unable to complete this discovery")));
    EXPECT_TRUE(showsText(*view, QStringLiteral("Please wait a moment, then try again.")));
    EXPECT_TRUE(showsText(*view, QStringLiteral("—")));
    // Replaces the script so that the retry succeeds; the empty view below then comes from the
    // selection and not from the earlier error.
    server.answers = {Answer{200, page(numbered(2))}};
    view->state().refresh();
    finish();
    // No filter, saved only. Neither loaded item is saved, so the view is empty and must say so
    // under its own heading, without the "START HERE" mark that belongs to a first card.
    view->state().select(std::nullopt, true);
    finish();
    EXPECT_TRUE(showsText(*view, QStringLiteral("Saved opportunities")));
    EXPECT_TRUE(showsText(*view, QStringLiteral("No qualifying opportunities in this view")));
    EXPECT_FALSE(showsText(*view, QStringLiteral("START HERE")));
}

}  // namespace
}  // namespace zero_workspace_tests

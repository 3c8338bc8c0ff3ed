// The console's rules and tab states against a loopback back end that records the calls.
#include "screens/ai_chat/admin/admin_loopback_fixture.h"
#include "screens/ai_chat/admin/chat_admin_catalog_state.h"
#include "screens/ai_chat/admin/chat_admin_overview_state.h"
#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "screens/ai_chat/admin/chat_admin_wallet_state.h"
#include "services/ai/zelto_ai_config.h"
#include "services/ai/zelto_chat_repository.h"
#include "ui/controls/app_icons.h"
#include "utils/json_read.h"

#include <boost/json/serialize.hpp>

#include <QThread>

#include <atomic>

namespace {

using admin_tests::AdminLoopbackFixture;
using network_tests::pumpUntil;

// Returns the object by value, so it does not depend on the parsed temporary. Text that is not a
// JSON object makes as_object throw, which fails the test at once.
boost::json::object objectOf(const char* text) {
    return json_read::parse(text).as_object();
}

TEST(ChatAdminRules, TilesColumnsEntryLimitsLedgerAndOptions) {
    // Leaves most counts out and sets one to null: both cases must read "0", while a fraction such
    // as 12.5 keeps its decimals. The size is asserted first because the checks after it index up
    // to 7.
    const auto tiles = chat_admin::overviewTiles(objectOf(R"({"conversations":3,"credits_spent_30d":12.5,"seeds":null})"));
    ASSERT_EQ(tiles.size(), 8);
    EXPECT_EQ(tiles.at(0).label, QStringLiteral("Conversations"));
    EXPECT_EQ(tiles.at(0).value, QStringLiteral("3"));
    EXPECT_EQ(tiles.at(4).value, QStringLiteral("12.5"));
    EXPECT_EQ(tiles.at(5).label, QStringLiteral("Tokens (30d)"));
    EXPECT_EQ(tiles.at(5).value, QStringLiteral("0"));
    EXPECT_EQ(tiles.at(6).value, QStringLiteral("0"));
    // Bubbles, a bubble, people, a day, a coin, a chip, a leaf and a bookmark, each drawn by the icon set.
    const QStringList icons{QStringLiteral("forum"), QStringLiteral("chat_bubble"), QStringLiteral("groups"),
                            QStringLiteral("calendar_today"), QStringLiteral("token"), QStringLiteral("memory"),
                            QStringLiteral("eco"), QStringLiteral("bookmark")};
    // The second check catches an icon name that matches the list here but that the icon set
    // cannot draw.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(tiles.at(i).icon, icons.at(i)) << i;
        EXPECT_TRUE(app_icons::has(tiles.at(i).icon)) << i;
    }
    // The boundary belongs to the narrow layout: 700 still gives two columns and 701 gives four.
    EXPECT_EQ(chat_admin::overviewColumns(700), 2);
    EXPECT_EQ(chat_admin::overviewColumns(701), 4);

    // The account type is matched without regard to case, and an empty type gets no entry. Only
    // the first element spells out std::pair; the others take their type from it.
    for (const auto& [type, shown] : {std::pair{"Admin", true}, {"super_admin", true}, {"ADMINISTRATOR", true},
                                     {"provider", false}, {"handyman", false}, {"", false}}) {
        EXPECT_EQ(chat_admin::showsAdminEntry(QString::fromUtf8(type)), shown) << type;
    }

    // A limit of 0 means no limit and reads ∞. The user number is added for the user scope only.
    EXPECT_EQ(chat_admin::limitRowText(objectOf(R"({"scope":"global","daily_limit":0,"monthly_limit":300})")),
              QStringLiteral("global  ·  daily ∞  ·  monthly 300"));
    EXPECT_EQ(chat_admin::limitRowText(
                  objectOf(R"({"scope":"user","user_id":42,"daily_limit":20,"monthly_limit":0})")),
              QStringLiteral("user #42  ·  daily 20  ·  monthly ∞"));
    // The flag may come as a number or as a boolean, and both forms must read the same.
    EXPECT_TRUE(chat_admin::limitEnabled(objectOf(R"({"enabled":1})")));
    EXPECT_TRUE(chat_admin::limitEnabled(objectOf(R"({"enabled":true})")));
    EXPECT_FALSE(chat_admin::limitEnabled(objectOf(R"({"enabled":0})")));
    EXPECT_FALSE(chat_admin::limitEnabled(objectOf(R"({"enabled":false})")));

    // A positive amount gets a plus sign and zero gets none. Whole numbers in quotes are read, so
    // "-3" gives -3, but "7.5" in quotes counts as 0, as does a missing amount.
    const struct {
        const char* entry;
        const char* text;
        bool negative;
    } amounts[] = {{R"({"credits_charged":25})", "+25", false}, {R"({"credits_charged":-25})", "-25", true},
                   {R"({"credits_charged":0})", "0", false},   {R"({"credits_charged":"7.5"})", "0", false},
                   {R"({"credits_charged":"-3"})", "-3", true}, {R"({})", "0", false}};
    for (const auto& row : amounts) {
        const auto amount = chat_admin::ledgerAmount(objectOf(row.entry));
        EXPECT_EQ(amount.text, QString::fromUtf8(row.text)) << row.entry;
        EXPECT_EQ(amount.negative, row.negative) << row.entry;
    }
    // A part of the line that the entry does not give reads "-", so the line keeps its shape.
    EXPECT_EQ(chat_admin::ledgerLine(objectOf(R"({"user_id":7,"reason":"grant"})")), QStringLiteral("User #7 · grant · -"));

    // A current value outside the list goes in front of it, making three options of two; one
    // already in the list adds nothing, so no option appears twice.
    EXPECT_EQ(chat_admin::dropdownOptions(QStringLiteral("rocket"), {QStringLiteral("gavel"), QStringLiteral("map")}),
              (QStringList{QStringLiteral("rocket"), QStringLiteral("gavel"), QStringLiteral("map")}));
    EXPECT_EQ(chat_admin::dropdownOptions(QStringLiteral("map"), {QStringLiteral("gavel"), QStringLiteral("map")}).size(), 2);
    // An id in quotes is accepted. A missing or fractional id gives no value rather than 0, so a
    // request cannot go to a made-up record.
    EXPECT_EQ(chat_admin::rowId(objectOf(R"({"id":"12"})")), 12);
    EXPECT_FALSE(chat_admin::rowId(objectOf(R"({"key":"x"})")));
    EXPECT_FALSE(chat_admin::rowId(objectOf(R"({"id":1.5})")));
}

TEST(ChatAdminRules, EditorValuesAndWhatTheySend) {
    chat_admin::ModeEditorValues mode;
    EXPECT_EQ(mode.problem(), QStringLiteral("Key and title are required"));
    // The key is trimmed and lower-cased, and its inner space stays: "  In Vest " becomes "in
    // vest". The title is trimmed but keeps its capitals.
    mode.key = QStringLiteral("  In Vest ");
    mode.title = QStringLiteral(" Invest ");
    EXPECT_FALSE(mode.problem());
    const AdminModeFields sent = mode.fields();
    EXPECT_EQ(sent.key, QStringLiteral("in vest"));
    EXPECT_EQ(sent.title, QStringLiteral("Invest"));
    // A blank prompt or subtitle is left unset instead of being sent as an empty string; unset
    // goes out as null.
    EXPECT_FALSE(sent.systemPrompt);
    EXPECT_FALSE(sent.subtitle);
    EXPECT_EQ(sent.icon, QStringLiteral("auto_awesome"));

    const auto builtIn = objectOf(R"({"id":1,"key":"law","title":"Law","icon":"rocket","is_builtin":true,"enabled":true})");
    // from() takes a pointer to the row, so the row needs a name here. Starting from a row makes
    // this an edit, and is_builtin picks the hint that says what a blank prompt does.
    const auto edited = chat_admin::ModeEditorValues::from(&builtIn);
    EXPECT_FALSE(edited.isNew);
    EXPECT_EQ(edited.promptHint(), QStringLiteral("System prompt (leave blank = built-in default)"));
    EXPECT_EQ(edited.seedTag, QStringLiteral("general"));
    EXPECT_EQ(chat_admin::dropdownOptions(edited.icon, chat_admin::modeIconOptions()).front(), QStringLiteral("rocket"));

    chat_admin::ImagePresetEditorValues preset;
    preset.key = QStringLiteral("Poster");
    preset.label = QStringLiteral("Poster");
    // Blank entries are treated by field: the icon is left unset, while aspect and size fall back
    // to "1:1" and "1024x1024". The aspect is given as spaces to show that trimming comes before
    // the test for blank.
    preset.icon.clear();
    preset.aspect = QStringLiteral("  ");
    preset.size.clear();
    const AdminImagePresetFields presetSent = preset.fields();
    EXPECT_EQ(presetSent.key, QStringLiteral("poster"));
    EXPECT_FALSE(presetSent.icon);
    EXPECT_EQ(presetSent.aspect, QStringLiteral("1:1"));
    EXPECT_EQ(presetSent.size, QStringLiteral("1024x1024"));

    chat_admin::SeedDialogValues seed;
    seed.content = QStringLiteral(" https://x.example ");
    seed.type = QStringLiteral("link");
    // The same content moves between link and text as the type changes, and the field not chosen
    // stays unset. The values are worked out on each call, so changing the type needs no other
    // step.
    EXPECT_EQ(seed.fields().link, QStringLiteral("https://x.example"));
    EXPECT_FALSE(seed.fields().text);
    EXPECT_EQ(seed.contentLines(), 1);
    seed.type = QStringLiteral("text");
    EXPECT_EQ(seed.fields().text, QStringLiteral("https://x.example"));
    EXPECT_FALSE(seed.fields().link);
}

// Drives the tab states without widgets. The hooks stand in for the screen and collect the
// messages a user would see, which most tests here also use as the sign that a request has ended.
class ChatAdminStateTest : public AdminLoopbackFixture {
protected:
    // The hooks point into the fixture. The states are locals of the test bodies, so they are gone
    // before the members they write to.
    ChatAdminTabState::Hooks hooks() {
        return {[this] { ++redraws; }, [this](const QString& text) { messages.append(text); }};
    }
    // Holds the answers to a path until `release` (or 4 s).
    void hold(const char* method, const QString& path, int status, const char* body) {
        // The handler reads the flag when a request arrives, so a hold set up while released is
        // still true answers at once. The body is captured as a pointer and must outlive the
        // handler, which string literals do. The bound on the loop keeps a forgotten release from
        // hanging the run.
        backend.on(method, path, [this, status, body](const RecordedRequest&) {
            for (int waited = 0; !released.load() && waited < 2000; ++waited) {
                QThread::msleep(2);
            }
            return ScriptedResponse::json(status, body);
        });
    }

    std::shared_ptr<ZeltoChatRepository> repository = std::make_shared<ZeltoChatRepository>();
    QStringList messages;
    int redraws = 0;
    // Atomic because the test sets it while a held handler is polling it.
    std::atomic<bool> released{false};
};

TEST_F(ChatAdminStateTest, OverviewShowsStatisticsRefusalAndAnswerWithoutStats) {
    ChatAdminOverviewState overview(repository, hooks());
    backend.respondJson("GET", "/api/zelto-chat/admin/stats", 200, R"({"stats":{"messages":9}})");
    overview.load();
    ASSERT_TRUE(pumpUntil([&] { return !overview.loading(); }));
    EXPECT_EQ(overview.tiles().at(1).value, QStringLiteral("9"));

    backend.respondJson("GET", "/api/zelto-chat/admin/stats", 403, R"({"message":"forbidden"})");
    overview.load();
    ASSERT_TRUE(pumpUntil([&] { return overview.error().has_value(); }));
    EXPECT_EQ(*overview.error(), QStringLiteral("Not authorized or unavailable."));
    // A refused load clears the earlier figures, so the 9 from the first answer cannot be read as
    // current.
    EXPECT_TRUE(overview.tiles().isEmpty());

    // A good answer without "stats" is a third outcome, neither an error nor a row of zeros. The
    // error of the load before must be cleared by it.
    backend.respondJson("GET", "/api/zelto-chat/admin/stats", 200, R"({"ok":true})");
    overview.load();
    ASSERT_TRUE(pumpUntil([&] { return overview.noStatistics(); }));
    EXPECT_FALSE(overview.loading());
    EXPECT_FALSE(overview.error());
}

TEST_F(ChatAdminStateTest, AModelSwitchThatTimesOutOrIsRefusedReturnsAndSaysSo) {
    backend.respondJson("GET", "/api/zelto-chat/admin/models", 200,
                        R"({"models":[{"key":"gpt","configured":true,"enabled":true},{"key":"x","configured":false,"enabled":true}]})");
    ChatAdminListState models(ChatAdminListState::Kind::models, repository, hooks());
    models.load();
    ASSERT_TRUE(pumpUntil([&] { return !models.loading(); }));
    ASSERT_EQ(models.rows().size(), 2);
    EXPECT_FALSE(models.switchable(models.rows().at(1)));

    // Held back so that the state can be looked at while the request is still running.
    hold("POST", QStringLiteral("/api/zelto-chat/admin/models/toggle"), 200, "{}");
    models.toggle(QStringLiteral("gpt"), false);
    // The row changes at once, before there is an answer, and is locked until the answer comes.
    // That is why a failure has to put the old value back.
    EXPECT_FALSE(chat_admin::isSet(models.rows().at(0), "enabled"));
    EXPECT_FALSE(models.switchable(models.rows().at(0)));
    models.toggle(QStringLiteral("gpt"), true);  // refused while the first runs
    // The two requests are the list load and the first toggle. The toggle must have reached the
    // back end before the clock moves, so that what expires is a running request.
    ASSERT_TRUE(backend.waitForRequests(2));
    // Moving the test clock by the repository's timeout ends the request without waiting that
    // long.
    clock.advance(ZeltoChatRepository::kDefaultTimeout);
    ASSERT_TRUE(pumpUntil([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Could not update model")});
    EXPECT_TRUE(chat_admin::isSet(models.rows().at(0), "enabled"));
    EXPECT_TRUE(models.switchable(models.rows().at(0)));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/zelto-chat/admin/models/toggle").size(), 1);
    // Lets the handler that is still held finish now instead of polling until its bound.
    released = true;

    // A refusal by the back end must undo the change in the same way as a timeout. The messages
    // are emptied first because the wait below ends on the first one.
    backend.respondJson("POST", "/api/zelto-chat/admin/models/toggle", 422, "{}");
    messages.clear();
    models.toggle(QStringLiteral("gpt"), false);
    ASSERT_TRUE(pumpUntil([&] { return !messages.isEmpty(); }));
    EXPECT_TRUE(chat_admin::isSet(models.rows().at(0), "enabled"));
}

TEST_F(ChatAdminStateTest, OnlyRowsWithAnIdThatAreNotBuiltInOfferDelete) {
    // Three rows: no id, built in, and an id in quotes, which still counts as an id and puts 8 in
    // the path.
    backend.respondJson("GET", "/api/zelto-chat/admin/modes", 200,
                        R"({"modes":[{"key":"nokey"},{"id":3,"key":"law","is_builtin":true},{"id":"8","key":"invest"}]})");
    backend.respondJson("DELETE", "/api/zelto-chat/admin/modes/8", 403, "{}");
    ChatAdminListState modes(ChatAdminListState::Kind::modes, repository, hooks());
    modes.load();
    ASSERT_TRUE(pumpUntil([&] { return !modes.loading(); }));
    EXPECT_FALSE(modes.offersDelete(modes.rows().at(0)));
    EXPECT_FALSE(modes.offersDelete(modes.rows().at(1)));
    EXPECT_TRUE(modes.offersDelete(modes.rows().at(2)));
    // The row without an id must send nothing. The later check on path 0 would catch a missing id
    // read as zero.
    modes.remove(modes.rows().at(0));
    modes.remove(modes.rows().at(2));
    // Repeated at once, so the first delete is still running and this one must be dropped: one
    // DELETE in all.
    modes.remove(modes.rows().at(2));
    // The delete is refused with 403, yet the list is loaded again. The three rows checked at the
    // end are therefore what the back end holds, not a guess made when the button was pressed.
    ASSERT_TRUE(pumpUntil([&] { return backend.requestsTo("GET", u"/api/zelto-chat/admin/modes").size() == 2; }));
    ASSERT_TRUE(pumpUntil([&] { return !modes.loading(); }));
    const auto deletes = backend.requestsTo("DELETE", u"/api/zelto-chat/admin/modes/8");
    EXPECT_EQ(deletes.size(), 1);
    EXPECT_EQ(backend.requestsTo("DELETE", u"/api/zelto-chat/admin/modes/0").size(), 0);
    EXPECT_EQ(modes.rows().size(), 3);
}

TEST_F(ChatAdminStateTest, AFailedListSaysSoAndASaveIsRefusedWhileOneRuns) {
    // The status is 200 but the body is not JSON. It must count as a failed load and not as an
    // empty list.
    backend.respond("GET", "/api/zelto-chat/admin/seeds", 200, "not json");
    ChatAdminListState seeds(ChatAdminListState::Kind::seeds, repository, hooks());
    seeds.load();
    ASSERT_TRUE(pumpUntil([&] { return !seeds.loading(); }));
    EXPECT_TRUE(seeds.failed());

    hold("POST", QStringLiteral("/api/zelto-chat/admin/seeds"), 200, "{}");
    // The shared outcome takes the first save's result whenever it comes, so the test can go on
    // while that save is held.
    auto first = std::make_shared<SharedOutcome<ChatAdminListState::SaveResult>>();
    SharedOutcome<ChatAdminListState::SaveResult>::settleFrom(first, seeds.addSeed({}));
    EXPECT_TRUE(seeds.saving());
    const auto second = run(seeds.addSeed({}));
    // A refused save still completes as a call; the empty result inside it is what tells the
    // caller that nothing was sent.
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second.value->has_value());
    released = true;
    ASSERT_TRUE(pumpUntil([&] { return first->isSettled(); }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/zelto-chat/admin/seeds").size(), 1);
    EXPECT_FALSE(seeds.saving());

    // A mode's Save sends again while the first runs (the same key names the same record).
    released = false;
    // The flag was set back to false beforehand; otherwise this hold would answer at once and the
    // two saves might not overlap.
    hold("POST", QStringLiteral("/api/zelto-chat/admin/modes"), 200, "{}");
    ChatAdminListState modes(ChatAdminListState::Kind::modes, repository, hooks());
    auto one = std::make_shared<SharedOutcome<ChatAdminListState::SaveResult>>();
    auto two = std::make_shared<SharedOutcome<ChatAdminListState::SaveResult>>();
    SharedOutcome<ChatAdminListState::SaveResult>::settleFrom(one, modes.saveMode({QStringLiteral("invest")}));
    SharedOutcome<ChatAdminListState::SaveResult>::settleFrom(two, modes.saveMode({QStringLiteral("invest")}));
    released = true;
    ASSERT_TRUE(pumpUntil([&] { return one->isSettled() && two->isSettled(); }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/zelto-chat/admin/modes").size(), 2);
    // With two saves overlapping, the busy mark must be off once both have settled.
    EXPECT_FALSE(modes.saving());
}

TEST_F(ChatAdminStateTest, LimitsTakeWholeNumbersAndAUserLimitWithoutItsUserGoesWithANullUser) {
    // The number 3 among the limits is not an object and is dropped, leaving one row.
    backend.respondJson("GET", "/api/zelto-chat/admin/limits", 200,
                        R"({"enabled_env":true,"limits":[{"scope":"global","daily_limit":0},3]})");
    backend.respondJson("POST", "/api/zelto-chat/admin/limits", 200, "{}");
    ChatAdminLimitsState limits(repository, hooks());
    limits.load();
    ASSERT_TRUE(pumpUntil([&] { return !limits.loading(); }));
    EXPECT_TRUE(limits.enforced());
    EXPECT_EQ(limits.limits().size(), 1);

    // A fraction, a negative number, a word and exponent notation. Each is refused inside save(),
    // so the four messages are there without waiting and no request is sent.
    for (const char* bad : {"12.5", "-1", "ten", "1e3"}) {
        limits.daily = QString::fromUtf8(bad);
        limits.save();
    }
    EXPECT_EQ(messages, QStringList(4, QStringLiteral("Limits must be whole numbers of 0 or more")));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/zelto-chat/admin/limits").size(), 0);

    // The form refuses no user limit: without a whole-number user id it goes with "user_id" null.
    messages.clear();
    limits.daily = QStringLiteral("5");
    limits.scope = QStringLiteral("user");
    limits.userId = QStringLiteral(" ");
    limits.monthly.clear();
    limits.save();
    ASSERT_TRUE(pumpUntil([&] { return !messages.isEmpty(); }));
    auto sent = backend.requestsTo("POST", u"/api/zelto-chat/admin/limits");
    ASSERT_EQ(sent.size(), 1);
    // The blank user id goes as null and the cleared monthly limit as 0, which means unlimited.
    EXPECT_EQ(boost::json::serialize(json_read::parse(sent.front().body)),
              R"({"scope":"user","user_id":null,"daily_limit":5,"monthly_limit":0,"enabled":true})");

    // Each Save sends, a second one while the first runs too.
    messages.clear();
    limits.userId = QStringLiteral(" 42 ");
    limits.save();
    limits.save();
    ASSERT_TRUE(pumpUntil([&] { return messages.size() == 2; }));
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("Limit saved")));
    sent = backend.requestsTo("POST", u"/api/zelto-chat/admin/limits");
    // One request from the save without a user and two from the pair just sent.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(boost::json::serialize(json_read::parse(sent.back().body)),
              R"({"scope":"user","user_id":42,"daily_limit":5,"monthly_limit":0,"enabled":true})");
    EXPECT_FALSE(sent.back().header("idempotency-key").isEmpty());
    // The spaces are trimmed for the request only; the field keeps what was typed.
    EXPECT_EQ(limits.userId, QStringLiteral(" 42 "));
}

TEST_F(ChatAdminStateTest, ADoubleGrantSendsOneRequestAndAFailedLoadIsNotAnEmptyWallet) {
    backend.respondJson("GET", "/api/zelto-chat/admin/credits", 503, "{}");
    ChatAdminCreditsState credits(repository, hooks());
    credits.load();
    ASSERT_TRUE(pumpUntil([&] { return !credits.loading(); }));
    EXPECT_TRUE(credits.failed());

    // No user, then an amount of zero, a negative one and a fraction: a grant needs a user id and
    // a whole amount above 0.
    for (const auto& [user, amount] : {std::pair{"", "1000"}, {"7", "0"}, {"7", "-5"}, {"7", "1.5"}}) {
        credits.userId = QString::fromUtf8(user);
        credits.credits = QString::fromUtf8(amount);
        credits.grant();
    }
    EXPECT_EQ(messages, QStringList(4, QStringLiteral("Enter a user ID and amount")));
    messages.clear();

    QString wallets = QStringLiteral(R"({"wallets":[)");
    // 80 wallets exceed what the state keeps, so 50 are left at the end. Each one ends in a comma,
    // and the closing "x" makes the array valid JSON.
    for (int i = 0; i < 80; ++i) {
        wallets += QStringLiteral(R"({"user_id":%1,"balance":10},)").arg(i);
    }
    wallets += QStringLiteral(R"("x"],"ledger":[]})");
    // Scripted before the grant, because a successful grant loads the wallets again. That load
    // also clears the failure left by the 503.
    backend.respondJson("GET", "/api/zelto-chat/admin/credits", 200, wallets.toStdString());
    backend.respondJson("POST", "/api/zelto-chat/admin/credits/grant", 200, "{}");
    credits.userId = QStringLiteral("7");
    credits.credits = QStringLiteral("1000");
    credits.grant();
    credits.grant();
    // The message and the reload end at different times, so both are awaited before the wallets
    // are read.
    ASSERT_TRUE(pumpUntil([&] { return !messages.isEmpty() && !credits.loading(); }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Credits granted")});
    EXPECT_EQ(backend.requestsTo("POST", u"/api/zelto-chat/admin/credits/grant").size(), 1);
    EXPECT_FALSE(credits.failed());
    EXPECT_EQ(credits.wallets().size(), 50);
}

}  // namespace

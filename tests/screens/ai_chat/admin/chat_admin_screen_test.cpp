// The console on screen, offscreen, against a loopback back end that records the calls: every tab
// draws its answer, its failures and its empty lists, and its buttons send what they should once.
#include "screens/ai_chat/admin/chat_admin_screen.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_kit.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"
#include "screens/ai_chat/admin/admin_loopback_fixture.h"
#include "services/ai/zelto_ai_config.h"
#include "services/ai/zelto_chat_repository.h"
#include "support/shown_dialogs.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "utils/json_read.h"

#include <boost/json/serialize.hpp>

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using admin_tests::AdminLoopbackFixture;
using network_tests::pumpUntil;

// Searches the descendants of root (not root itself) and returns the first of type T with exactly
// this accessible name, or null. With T = QWidget a widget of whatever class matches, which suits
// checks that something is absent. Callers that use the result without a null check rely on an
// earlier wait having seen the tab drawn.
template <class T>
T* adminNamed(const QWidget& root, const QString& accessibleName) {
    for (T* widget : root.findChildren<T*>()) {
        // isVisibleTo asks whether the widget would show if its window did, so a match inside a
        // hidden page is passed over and the result does not depend on the window being mapped on
        // a real display.
        if (widget->accessibleName() == accessibleName && widget->isVisibleTo(root.window())) {
            return widget;
        }
    }
    return nullptr;
}

// Compares a label's whole text, so "14" is not found in "140", and text drawn by something other
// than a QLabel does not count. Like adminNamed it skips labels hidden below the window, so a
// false answer means not shown rather than not created.
bool showsText(const QWidget& root, const QString& text) {
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root.window())) {
            return true;
        }
    }
    return false;
}

// Runs the whole screen with a real repository over the recording back end. SetUp scripts one good
// answer for each tab; a test that needs another answer scripts the same path again, and the later
// answer replaces the earlier one for the requests that follow.
class ChatAdminScreenTest : public AdminLoopbackFixture {
protected:
    // The base fixture is set up first and the screen is made last, because the overview asks for
    // its statistics as soon as the screen opens and its answer must be scripted by then.
    void SetUp() override {
        AdminLoopbackFixture::SetUp();
        backend.respondJson("GET", "/api/zelto-chat/admin/stats", 200,
                            R"({"stats":{"conversations":14,"messages":120,"credits_spent_30d":12.5}})");
        // The second model has no label, so its row goes by its key, "claude". It is enabled but
        // not configured, which separates the two flags.
        backend.respondJson("GET", "/api/zelto-chat/admin/models", 200,
                            R"({"models":[{"key":"gpt-4o","label":"GPT-4o","provider":"openai","configured":true,"enabled":true},)"
                            R"({"key":"claude","provider":"anthropic","configured":false,"enabled":true}]})");
        // Three rows for the three delete cases: built in with an id, no id at all, and an
        // ordinary row with id 9. Only the last may offer Delete.
        backend.respondJson("GET", "/api/zelto-chat/admin/modes", 200,
                            R"({"modes":[{"id":1,"key":"chat","title":"Smart","is_builtin":true,"enabled":true,"icon":"auto_awesome"},)"
                            R"({"key":"orphan","title":"Orphan","icon":"rocket"},)"
                            R"({"id":9,"key":"invest","title":"Invest","subtitle":"ROI","icon":"rocket","enabled":true}]})");
        backend.respondJson("GET", "/api/zelto-chat/admin/image-presets", 200,
                            R"({"presets":[{"id":2,"key":"poster","label":"Poster","is_builtin":true,"enabled":false,"aspect":"3:4","size":"1024x1536"}]})");
        backend.respondJson("GET", "/api/zelto-chat/admin/seeds", 200, R"({"seeds":[{"id":4,"source_type":"text","mode_tag":"law"}]})");
        // enabled_env false brings up the warning banner on the limits tab, and the monthly limit
        // of 0 is there to be shown as ∞.
        backend.respondJson("GET", "/api/zelto-chat/admin/limits", 200,
                            R"({"enabled_env":false,"limits":[{"scope":"user","user_id":42,"daily_limit":20,"monthly_limit":0,"enabled":1}]})");
        backend.respondJson("GET", "/api/zelto-chat/admin/credits", 200,
                            R"({"wallets":[{"user_id":7,"balance":1500}],"ledger":[{"user_id":7,"reason":"chat","credits_charged":-25}]})");
        // One answer for the POSTs under the admin path, so a test can press Save or Grant without
        // scripting it. It does not cover DELETE.
        backend.onPrefix("POST", QStringLiteral("/api/zelto-chat/admin/"),
                         [](const RecordedRequest&) { return ScriptedResponse::json(200, R"({"ok":true})"); });
        screen = std::make_unique<ChatAdminScreen>(nullptr, repository);
        screen->resize(900, 700);
        screen->show();
    }
    // The screen goes before the base fixture is torn down, so no widget is left to ask or redraw
    // while the back end is being taken apart.
    void TearDown() override {
        screen.reset();
        AdminLoopbackFixture::TearDown();
    }
    bool until(const std::function<bool()>& done) { return pumpUntil(done); }
    // Counts the requests recorded so far, the first load included: 2 means the tab loaded once
    // more, and an unchanged count means an action asked nothing.
    int gets(const char16_t* path) const { return static_cast<int>(backend.requestsTo("GET", path).size()); }
    // Null both when no dialog is up and when the one on top is of another class, so waiting for
    // null is how a test sees the dialog close.
    ZeltoLiquidAlertDialog* dialog() const {
        return qobject_cast<ZeltoLiquidAlertDialog*>(shown_dialogs::onTop());
    }

    std::shared_ptr<ZeltoChatRepository> repository = std::make_shared<ZeltoChatRepository>();
    std::unique_ptr<ChatAdminScreen> screen;
};

TEST_F(ChatAdminScreenTest, OverviewTilesRefusalAndATabShownAgainLoadsAgain) {
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("14")); }));
    EXPECT_TRUE(showsText(*screen, QStringLiteral("12.5")));
    EXPECT_TRUE(showsText(*screen, QStringLiteral("Active users (30d)")));
    // The scripted statistics hold no token count, and the tile reads 0 instead of being left out.
    // A tile's accessible name joins its label and value.
    EXPECT_NE(adminNamed<QWidget>(*screen, QStringLiteral("Tokens (30d): 0")), nullptr);

    // Scripted before the tabs change, since coming back to tab 0 sends the second request. Tab 1
    // is shown in between because this test is about a tab that was left and shown again.
    backend.respondJson("GET", "/api/zelto-chat/admin/stats", 403, "{}");
    screen->showTab(1);
    screen->showTab(0);
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("Not authorized or unavailable.")); }));
    EXPECT_EQ(gets(u"/api/zelto-chat/admin/stats"), 2);
    // The tiles of the first, good load must go when the refusal shows, so old numbers do not
    // stand beside the error.
    EXPECT_FALSE(showsText(*screen, QStringLiteral("Conversations")));
    // The failure has no way back within the tab: the page's refresh asks nothing.
    screen->refresh();
    // There is no event to wait for when nothing should happen, so the event loop runs for a
    // moment to let a stray request reach the back end before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(gets(u"/api/zelto-chat/admin/stats"), 2);
    EXPECT_TRUE(showsText(*screen, QStringLiteral("Not authorized or unavailable.")));
}

TEST_F(ChatAdminScreenTest, ModelsSwitchOnlyConfiguredModels) {
    screen->showTab(1);
    ASSERT_TRUE(until([&] { return adminNamed<KivoSwitchRow>(*screen, QStringLiteral("GPT-4o")) != nullptr; }));
    auto* unconfigured = adminNamed<KivoSwitchRow>(*screen, QStringLiteral("claude"));
    ASSERT_NE(unconfigured, nullptr);
    // The answer says enabled true for this model, so it is the missing configuration that locks
    // the switch.
    EXPECT_FALSE(unconfigured->isEnabled());
    // Under each name its provider and whether its key is configured; a missing key reads in amber, the
    // configured one in the faded caption colour.
    QLabel* configuredLine = adminNamed<QLabel>(*screen, QStringLiteral("openai · key configured"));
    QLabel* missingLine = adminNamed<QLabel>(*screen, QStringLiteral("anthropic · no API key"));
    ASSERT_NE(configuredLine, nullptr);
    ASSERT_NE(missingLine, nullptr);
    EXPECT_EQ(configuredLine->palette().color(QPalette::WindowText), page_text::color(page_text::Role::caption));
    EXPECT_EQ(missingLine->palette().color(QPalette::WindowText),
              page_text::readable(design::palette().warning, design::palette().surfaceCard));
    auto* gpt = adminNamed<KivoSwitchRow>(*screen, QStringLiteral("GPT-4o"));
    EXPECT_TRUE(gpt->value());
    gpt->activate();
    ASSERT_TRUE(until([&] { return !backend.requestsTo("POST", u"/api/zelto-chat/admin/models/toggle").isEmpty(); }));
    // Parsing and serializing again removes differences in white space but keeps the order of the
    // keys, so the order of the fields is part of what is compared here and in the other body
    // checks.
    EXPECT_EQ(boost::json::serialize(json_read::parse(backend.requestsTo("POST", u"/api/zelto-chat/admin/models/toggle").back().body)),
              R"({"model_key":"gpt-4o","enabled":false})");
    // The row is looked up afresh on each poll, so the check does not rest on a pointer that a
    // redraw may have replaced. It waits for the row to be enabled too, because a switch is locked
    // while its request runs. The scripted list still says enabled true, so the off value comes
    // from the switch and not from a new load.
    ASSERT_TRUE(until([&] {
        auto* row = adminNamed<KivoSwitchRow>(*screen, QStringLiteral("GPT-4o"));
        return row != nullptr && !row->value() && row->isEnabled();
    }));
}

TEST_F(ChatAdminScreenTest, ModesOfferDeleteOnlyWithAnIdAndTheEditorKeepsAnUnknownIcon) {
    screen->showTab(2);
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("Invest")); }));
    EXPECT_EQ(adminNamed<QWidget>(*screen, QStringLiteral("Delete Smart")), nullptr);
    EXPECT_EQ(adminNamed<QWidget>(*screen, QStringLiteral("Delete Orphan")), nullptr);
    ASSERT_NE(adminNamed<QWidget>(*screen, QStringLiteral("Delete Invest")), nullptr);

    auto* edit = adminNamed<TapControl>(*screen, QStringLiteral("Edit Invest"));
    ASSERT_NE(edit, nullptr);
    edit->activate();
    ASSERT_TRUE(until([&] { return dialog() != nullptr; }));
    ZeltoLiquidAlertDialog* editor = dialog();
    EXPECT_EQ(editor->accessibleName(), QStringLiteral("Edit mode"));
    auto* icon = adminNamed<QComboBox>(*editor, QStringLiteral("Icon"));
    ASSERT_NE(icon, nullptr);
    // "rocket" is not among the icons the editor offers, so it is put in front of them and
    // selected. Without that, saving an unrelated change would replace the stored icon with one
    // from the list.
    EXPECT_EQ(icon->itemText(0), QStringLiteral("rocket"));
    EXPECT_EQ(icon->currentText(), QStringLiteral("rocket"));
    // The key is locked when editing, because it names the record that the save writes to; the
    // body below carries the key and no id.
    EXPECT_FALSE(adminNamed<QLineEdit>(*editor, QStringLiteral("key (e.g. invest)  — lowercase, no spaces"))->isEnabled());
    adminNamed<ZeltoLiquidButton>(*editor, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(until([&] { return !backend.requestsTo("POST", u"/api/zelto-chat/admin/modes").isEmpty(); }));
    // Opening and saving without a change sends the row's own values back. What the row lacked
    // goes as a default: the absent prompt as null, the absent seed tag as "general".
    EXPECT_EQ(boost::json::serialize(json_read::parse(backend.requestsTo("POST", u"/api/zelto-chat/admin/modes").back().body)),
              R"({"key":"invest","title":"Invest","subtitle":"ROI","icon":"rocket","system_prompt":null,"seed_tag":"general","enabled":true})");
    // A save loads the list again. The count alone would be met when the request arrives, before
    // the rows are drawn, so the Delete button is awaited as well.
    ASSERT_TRUE(until([&] {
        return gets(u"/api/zelto-chat/admin/modes") == 2 &&
               adminNamed<TapControl>(*screen, QStringLiteral("Delete Invest")) != nullptr;
    }));

    adminNamed<TapControl>(*screen, QStringLiteral("Delete Invest"))->activate();
    // One press sends the DELETE with no further question, and the id in the path is the row's 9.
    ASSERT_TRUE(until([&] { return backend.requestsTo("DELETE", u"/api/zelto-chat/admin/modes/9").size() == 1; }));
}

TEST_F(ChatAdminScreenTest, ImageTypesShowBuiltInAndDisabledAndSeedsSendTheirLink) {
    screen->showTab(3);
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("Poster")); }));
    EXPECT_TRUE(showsText(*screen, QStringLiteral("disabled")));
    EXPECT_EQ(adminNamed<QWidget>(*screen, QStringLiteral("Delete Poster")), nullptr);
    adminNamed<ZeltoLiquidButton>(*screen, QStringLiteral("Add type"))->activate();
    ASSERT_TRUE(until([&] { return dialog() != nullptr; }));
    adminNamed<ZeltoLiquidButton>(*dialog(), QStringLiteral("Save"))->activate();
    // An empty form is refused on the spot: the message is there without waiting, and the dialog
    // stays open so the entries can be completed.
    EXPECT_EQ(screen->message(), QStringLiteral("Key and label are required"));
    ASSERT_NE(dialog(), nullptr);
    adminNamed<ZeltoLiquidButton>(*dialog(), QStringLiteral("Cancel"))->activate();
    // The list is loaded again when the dialog closes, even after Cancel: one request from showing
    // the tab and one from here make 2.
    ASSERT_TRUE(until([&] { return dialog() == nullptr && gets(u"/api/zelto-chat/admin/image-presets") == 2; }));

    screen->showTab(4);
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("Seed")); }));
    // The add button floats with its plus at the tab's lower right, over the list.
    auto* addSeed = adminNamed<ZeltoLiquidButton>(*screen, QStringLiteral("Add seed"));
    ASSERT_NE(addSeed, nullptr);
    EXPECT_EQ(addSeed->icon(), QStringLiteral("add"));
    // A widget's geometry is given in its parent's coordinates, so the button's centre can be
    // compared directly with half the tab's width and height.
    const QWidget* tab = addSeed->parentWidget();
    EXPECT_EQ(tab->layout()->indexOf(addSeed), -1) << "over the list, not below it";
    EXPECT_GT(addSeed->geometry().center().x(), tab->width() / 2);
    EXPECT_GT(addSeed->geometry().center().y(), tab->height() / 2);
    addSeed->activate();
    ASSERT_TRUE(until([&] { return dialog() != nullptr; }));
    ZeltoLiquidAlertDialog* seed = dialog();
    // The type is switched before the content box is looked up by the name it carries for a link.
    adminNamed<QComboBox>(*seed, QStringLiteral("Type"))->setCurrentText(QStringLiteral("link"));
    auto* content = adminNamed<QPlainTextEdit>(*seed, QStringLiteral("https://…"));
    ASSERT_NE(content, nullptr);
    content->setPlainText(QStringLiteral(" https://law.example/rera "));
    adminNamed<ZeltoLiquidButton>(*seed, QStringLiteral("Add"))->activate();
    ASSERT_TRUE(until([&] { return !backend.requestsTo("POST", u"/api/zelto-chat/admin/seeds").isEmpty(); }));
    // The spaces around the address are trimmed. The content goes in the field that matches the
    // type and the other is null, while the blank title goes as an empty string.
    EXPECT_EQ(boost::json::serialize(json_read::parse(backend.requestsTo("POST", u"/api/zelto-chat/admin/seeds").back().body)),
              R"({"source_type":"link","mode_tag":"general","title":"","text":null,"link":"https://law.example/rera"})");
    ASSERT_TRUE(until([&] { return gets(u"/api/zelto-chat/admin/seeds") == 2; }));
}

TEST_F(ChatAdminScreenTest, LimitsShowTheirRowAndRefuseAFractionalLimit) {
    screen->showTab(5);
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("user #42  ·  daily 20  ·  monthly ∞")); }));
    ASSERT_NE(screen->findChild<WarningBanner*>(), nullptr);
    EXPECT_TRUE(screen->findChild<WarningBanner*>()->isVisibleTo(screen.get()));
    adminNamed<QLineEdit>(*screen, QStringLiteral("Daily (0=∞)"))->setText(QStringLiteral("12.5"));
    adminNamed<ZeltoLiquidButton>(*screen, QStringLiteral("Save"))->activate();
    EXPECT_EQ(screen->message(), QStringLiteral("Limits must be whole numbers of 0 or more"));
    QTest::qWait(20);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/zelto-chat/admin/limits").isEmpty());
    // The refused entry stays in its field, so it can be corrected instead of typed again.
    EXPECT_EQ(adminNamed<QLineEdit>(*screen, QStringLiteral("Daily (0=∞)"))->text(), QStringLiteral("12.5"));
    // No pull-down on this tab: the page's refresh asks nothing.
    screen->refresh();
    QTest::qWait(20);
    EXPECT_EQ(gets(u"/api/zelto-chat/admin/limits"), 1);
}

TEST_F(ChatAdminScreenTest, CreditsGrantOnceAndAFailedLoadIsNotAnEmptyWallet) {
    // Replaces the good answer from SetUp before tab 6 is shown, because showing the tab is what
    // loads it.
    backend.respondJson("GET", "/api/zelto-chat/admin/credits", 500, "{}");
    screen->showTab(6);
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("Could not load the wallets and the ledger.")); }));
    // Wallets and ledger come in one answer, so a failure must keep both empty-list texts away;
    // either one would claim that there is nothing to show.
    EXPECT_FALSE(showsText(*screen, QStringLiteral("No wallets yet.")));
    EXPECT_FALSE(showsText(*screen, QStringLiteral("No activity yet.")));

    backend.respondJson("GET", "/api/zelto-chat/admin/credits", 200,
                        R"({"wallets":[{"user_id":7,"balance":1500}],"ledger":[{"user_id":7,"reason":"chat","credits_charged":-25}]})");
    adminNamed<ZeltoLiquidButton>(*screen, QStringLiteral("Retry"))->activate();
    ASSERT_TRUE(until([&] { return showsText(*screen, QStringLiteral("1500 cr")); }));
    // Found by object name, as the ledger's single entry has a single amount. A charge of -25
    // keeps its sign and takes the danger colour.
    auto* amount = screen->findChild<QLabel*>(QStringLiteral("amount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), QStringLiteral("-25"));
    EXPECT_EQ(amount->palette().color(QPalette::WindowText), page_text::color(page_text::Role::danger));

    adminNamed<QLineEdit>(*screen, QStringLiteral("User ID"))->setText(QStringLiteral("7"));
    auto* grant = adminNamed<ZeltoLiquidButton>(*screen, QStringLiteral("Grant"));
    // Both presses come before the event loop runs again, so the second one meets the first grant
    // still under way and must be dropped.
    grant->activate();
    grant->activate();
    ASSERT_TRUE(until([&] { return screen->message() == QStringLiteral("Credits granted"); }));
    const auto grants = backend.requestsTo("POST", u"/api/zelto-chat/admin/credits/grant");
    ASSERT_EQ(grants.size(), 1);
    // Only the user id was typed; the 1000 credits are what the form starts with.
    EXPECT_EQ(boost::json::serialize(json_read::parse(grants.front().body)), R"({"user_id":7,"credits":1000,"reason":"grant"})");
    EXPECT_FALSE(grants.front().header("idempotency-key").isEmpty());
}

}  // namespace

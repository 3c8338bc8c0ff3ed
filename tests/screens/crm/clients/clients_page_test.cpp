// The clients page offscreen: cards starred first, search and "Starred only", the star button, saving a
// new client through the editor, and deleting one.
#include "screens/crm/clients/clients_page.h"

#include "locale/app_language.h"
#include "screens/crm/clients/client_editor.h"

#include "screens/crm/activity/record_page_support.h"
#include "screens/crm/crm_screen_support.h"
#include "screens/crm/deals/record_widgets.h"
#include "ui/controls/glass_text_field.h"

#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using namespace crm_record_tests;
using crm_screen_tests::CrmScreenFixture;

// Drives the clients page through the same path a user takes, with the back end replaced by canned
// answers. The constructor sets up the client list, each test calls load() to fill the state from
// it, and then a PageWindow shows a page built on that state. Presses on cards, menus and dialogs
// go out as requests which the backend records, so a test can check the toast, the request sent or
// the list afterwards. Results that arrive through the event loop are polled with waitFor.
class ClientsPageTest : public CrmScreenFixture {
protected:
    ClientsPageTest() {
        // The two records are opposites on purpose: 1 has a full name, an email and a creation
        // date but no star, while 2 is starred, has a name of two spaces and lacks email and date.
        // Changing either one shifts the expected order, avatar or filter results in several
        // tests.
        backend.respondJson("GET", "/api/crm/clients", 200,
                            R"([{"id":1,"name":"Sara Khan","phone":"0501111","email":"sara@x.ae","type":"end-user",
                                 "created_at":"2026-03-05T08:00:00"},
                                {"id":2,"name":"  ","phone":"0552222","type":"buyer","starred":true}])");
        acceptWrites();
    }
    RecordOpeners openers;

    // Ids come back in row order, so comparing them with a list checks the sorting as well as
    // which clients are shown.
    static QStringList cardIds(QWidget* page) { return rowKeys(page); }
};

TEST_F(ClientsPageTest, CardsSearchAndStarredFilter) {
    load();
    PageWindow window;
    auto* page = window.show<ClientsPage>(*state);
    // Client 2 was sent second but is starred, so it comes ahead of client 1.
    EXPECT_EQ(cardIds(page), (QStringList{"2", "1"}));
    EXPECT_TRUE(shows(page, QStringLiteral("?")));
    EXPECT_TRUE(shows(page, QStringLiteral("0501111 • sara@x.ae")));
    // Only the day of "2026-03-05T08:00:00" is shown; the time is dropped.
    EXPECT_TRUE(shows(page, QStringLiteral("Created: 2026-03-05")));
    EXPECT_TRUE(shows(page, QStringLiteral("buyer")));
    auto* search = page->findChild<CrmSearchField*>();
    // The search also looks at the type: "end-user" occurs in no name, phone or email here, yet it
    // finds client 1.
    search->edit()->setText(QStringLiteral("end-user"));
    EXPECT_TRUE(waitFor([&] { return cardIds(page) == QStringList{"1"}; }));
    search->edit()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(waitFor([&] { return shows(page, QStringLiteral("No clients")); }));
    EXPECT_TRUE(shows(page, QStringLiteral("Add a client or clear filters.")));
    // The query has to go first, because search and the star filter both apply: with "zzz" still
    // in the field the starred list would stay empty.
    search->edit()->clear();
    named<crm_records_ui::ChoiceChip>(page, QStringLiteral("Starred only"))->activate();
    // The flag is expected to change at once, while the rows may follow later and are waited for.
    EXPECT_TRUE(page->starredOnly());
    EXPECT_TRUE(waitFor([&] { return cardIds(page) == QStringList{"2"}; }));
}

// The card's own parts: a round avatar of the name's first letter ("?" for a blank name), the star in
// the tertiary colour, the type through the copy table (Arabic: translated), one menu button.
TEST_F(ClientsPageTest, CardShowsItsAvatarTypeAndMenu) {
    load();
    for (const char* language : {"en", "ar"}) {
        // The language is set before the page is built, and each round gets a window of its own,
        // so no card carries texts over from the other language.
        app_language::set(QString::fromLatin1(language));
        PageWindow window;
        auto* page = window.show<ClientsPage>(*state);
        const VirtualListModel* model = page->list()->cards();
        const VirtualCard& blank = model->card(*model->rowOf(QStringLiteral("2")));
        const VirtualCard& sara = model->card(*model->rowOf(QStringLiteral("1")));
        // Both pictures are optional, so this must hold before their initials are read below.
        ASSERT_TRUE(blank.picture && sara.picture);
        EXPECT_EQ(blank.picture->initials, QStringLiteral("?"));
        EXPECT_EQ(sara.picture->initials, QStringLiteral("S"));
        EXPECT_EQ(sara.title, QStringLiteral("Sara Khan"));
        ASSERT_TRUE(blank.corner.has_value());
        EXPECT_TRUE(blank.corner->on);
        const ColorScheme& scheme = design::theme().scheme;
        // A scheme may have no valid tertiary colour; the star then takes the secondary one. The
        // same choice is repeated here so that the check holds for either kind of scheme.
        EXPECT_EQ(blank.corner->onTone, scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary);
        ASSERT_EQ(blank.actions.size(), 1u);
        EXPECT_EQ(blank.actions.front().id, client_cards::kMenu);
        const bool arabic = QLatin1String(language) == QLatin1String("ar");
        EXPECT_EQ(blank.pills.front().text, arabic ? QStringLiteral("مشترٍ") : QStringLiteral("buyer"));
    }
    // The language is not owned by the window, so closing it does not bring English back.
    app_language::set(u"en");
}

TEST_F(ClientsPageTest, SavedToastStaysAsWrittenInArabic) {
    load();
    app_language::set(u"ar");
    PageWindow window;
    auto* page = window.show<ClientsPage>(*state);
    ASSERT_TRUE(page->list()->pressAction(QStringLiteral("1"), client_cards::kMenu));
    // The item is asked for by its English text although the page is in Arabic.
    ASSERT_TRUE(chooseMenuItem(page, QStringLiteral("Edit")));
    GlassDialog* dialog = openDialog(window.window());
    ASSERT_NE(dialog, nullptr);
    auto* editor = dialog->findChild<ClientEditor*>();
    ASSERT_NE(editor, nullptr);
    // Nothing was edited, so the loaded name "Sara Khan" passes the check for an empty name and
    // the save goes through.
    editor->save();
    // The toast is expected in English here even with Arabic set, unlike the type on the card,
    // which is translated.
    EXPECT_TRUE(waitFor([&] { return toasted(QStringLiteral("Client saved.")); }));
    app_language::set(u"en");
}

TEST_F(ClientsPageTest, StarButtonSavesTheFlippedStar) {
    load();
    PageWindow window;
    auto* page = window.show<ClientsPage>(*state);
    const std::optional<int> sara = page->list()->cards()->rowOf(QStringLiteral("1"));
    ASSERT_TRUE(sara.has_value());
    // Sara is not starred yet, so the tooltip names what a press will do, not the present state.
    EXPECT_EQ(page->list()->cards()->card(*sara).corner->tooltip, QStringLiteral("Star"));
    ASSERT_TRUE(tapRowAction(page, QStringLiteral("1"), client_cards::kStar));
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Starred")); }));
    // Requests are read only after the toast, when the save has gone through. Exactly one POST
    // means one press saves once.
    const auto posts = backend.requestsTo("POST", u"/api/crm/clients");
    ASSERT_EQ(posts.size(), 1);
    // The star travels as the string "1", not as a JSON true. Sara began without a star, so "1" is
    // the flipped value.
    EXPECT_TRUE(posts.first().body.contains("\"starred\":\"1\"")) << posts.first().body.toStdString();
}

TEST_F(ClientsPageTest, SavesANewClientFromTheEditor) {
    load();
    PageWindow window;
    auto* page = window.show<ClientsPage>(*state);
    named(page, QStringLiteral("Add"))->activate();
    GlassDialog* dialog = openDialog(window.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "New Client");
    // The name is still empty, so this press must be refused. The dialog stays open, and the same
    // one is filled in and saved below.
    named(dialog, QStringLiteral("Save"))->activate();
    EXPECT_TRUE(waitFor([&] { return toasted(QStringLiteral("Name is required.")); }));
    const QList<GlassTextField*> fields = dialog->findChildren<GlassTextField*>();
    // The fields are picked by position, 0 for the name and 3 for the type, so a field added or
    // removed has to stop the test here before text lands in the wrong one.
    ASSERT_EQ(fields.size(), 4);
    fields[0]->lineEdit()->setText(QStringLiteral(" Huda Saleh "));
    fields[3]->lineEdit()->clear();  // the type falls back to "end-user"
    named(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Client saved.")); }));
    const auto posts = backend.requestsTo("POST", u"/api/crm/clients");
    // One POST in total also proves that the refused first press sent nothing.
    ASSERT_EQ(posts.size(), 1);
    // The quotes sit right against the name, so this passes only if the spaces typed around it
    // were trimmed.
    EXPECT_TRUE(posts.first().body.contains("\"Huda Saleh\"")) << posts.first().body.toStdString();
    EXPECT_TRUE(posts.first().body.contains("\"end-user\"")) << posts.first().body.toStdString();
    // Two clients were loaded, so the new one makes three; the store gains it without another
    // load() in the test.
    EXPECT_TRUE(waitFor([&] { return state->clients().size() == 3u; }));
}

TEST_F(ClientsPageTest, DeletesAClientAfterConfirming) {
    load();
    PageWindow window;
    auto* page = window.show<ClientsPage>(*state);
    ASSERT_TRUE(page->list()->pressAction(QStringLiteral("2"), client_cards::kMenu));
    ASSERT_TRUE(chooseMenuItem(page, QStringLiteral("Delete")));
    GlassDialog* confirm = openDialog(window.window());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title(), "Delete client?");
    named(confirm, QStringLiteral("Confirm"))->activate();
    // No request may be expected before "Confirm", as the menu item only opens the dialog. The id
    // at the end of the path ties the request to the card whose menu was used.
    EXPECT_TRUE(waitFor([&] { return !backend.requestsTo("DELETE", u"/api/crm/clients/2").isEmpty(); }));
}

// A saved star reaches the list as one changed row, starred first: the page stays, no reset.
TEST_F(ClientsPageTest, AStoreChangeMovesAndChangesOnlyItsRow) {
    load();
    PageWindow window;
    auto* page = window.show<ClientsPage>(*state);
    const VirtualListModel* model = page->list()->cards();
    // The three counters cover the ways a list could be rebuilt. A row that moves or changes its
    // data is reported by other signals, so it leaves them at zero.
    int resets = 0;
    int inserted = 0;
    int removed = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    // A QPointer turns null when its object is destroyed, so it shows whether the page outlived
    // the change without touching a dead pointer.
    QPointer<ClientsPage> same(page);
    ASSERT_TRUE(tapRowAction(page, QStringLiteral("1"), client_cards::kStar));
    // The row is looked up again on each try, since starring can change its place in the list.
    ASSERT_TRUE(waitFor([&] { return model->card(*model->rowOf(QStringLiteral("1"))).corner->on; }));
    EXPECT_FALSE(same.isNull());
    EXPECT_EQ(resets + inserted + removed, 0);
    EXPECT_EQ(model->rowCount(), 2);
}

}  // namespace

// The activity page offscreen: the timeline newest first with its chips, the empty state, adding a
// note through the dialog, refusing a blank one, and deleting an entry.
#include "screens/crm/activity/activity_page.h"

#include "locale/app_language.h"
#include "screens/crm/activity/activity_state.h"
#include "screens/crm/activity/record_page_support.h"
#include "screens/crm/crm_screen_support.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace crm_record_tests;
using crm_screen_tests::CrmScreenFixture;

// Each test scripts the backend's replies, loads the fixture's state, shows an ActivityPage in a
// PageWindow, then reads the page's cards or the requests the backend recorded. Replies are
// scripted before load(), because the page draws from the state that load() fills. The page takes
// a reference to that state, and the window is a local of the test body, so the page is destroyed
// before the fixture. Dialogs, toasts and requests arrive later through the event loop, so those
// checks wait instead of reading once.
class ActivityPageTest : public CrmScreenFixture {
protected:
    // As a fixture member this is constructed before the test body and destroyed after its local
    // window, so the dialog openers and the switched-off animations hold for as long as a page is
    // on screen.
    RecordOpeners openers;
};

TEST_F(ActivityPageTest, EmptyTimelineSaysSo) {
    load();
    PageWindow window;
    auto* page = window.show<ActivityPage>(*state);
    EXPECT_TRUE(shows(page, QStringLiteral("Activity")));
    EXPECT_TRUE(shows(page, QStringLiteral("No activity yet")));
    EXPECT_TRUE(shows(page, QStringLiteral("New saves, notes, and actions will appear here.")));
    EXPECT_NE(named(page, QStringLiteral("Add note")), nullptr);
}

TEST_F(ActivityPageTest, ListsNewestFirstWithChips) {
    backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":1,"name":"Sara Khan"}])");
    // The reply puts the older entry first, so the page has to reorder it. The note's related_id 1
    // matches the lead above, while deal 4 matches no scripted record.
    backend.respondJson("GET", "/api/crm/activities", 200,
                        R"([{"id":1,"type":"note","message":"Older note","related_type":"lead","related_id":1,
                             "at":"2026-03-01T08:00:00"},
                            {"id":2,"type":"system","message":"Deal deleted.","related_type":"deal","related_id":4,
                             "at":"2026-03-04T08:00:00"}])");
    load();
    PageWindow window;
    auto* page = window.show<ActivityPage>(*state);
    ASSERT_EQ(rowKeys(page).size(), 2);
    const QStringList all = texts(page);
    // texts() walks the cards row by row, so a lower index means a higher row.
    EXPECT_LT(all.indexOf(QStringLiteral("Deal deleted.")), all.indexOf(QStringLiteral("Older note")));
    EXPECT_TRUE(shows(page, QStringLiteral("Lead: Sara Khan")));
    // The match is on whole strings, so the "Deal deleted." message cannot stand in for the bare
    // "Deal" chip.
    EXPECT_TRUE(shows(page, QStringLiteral("Deal")));
    EXPECT_TRUE(shows(page, QStringLiteral("2026-03-01 08:00")));
    EXPECT_TRUE(shows(page, QStringLiteral("system")));
    // Each card: the type's icon on a square badge, the message as its text, and chips of the type, the
    // linked record and the time, in that order.
    const VirtualCard& newest = page->list()->cards()->card(0);
    ASSERT_TRUE(newest.picture.has_value());
    EXPECT_EQ(newest.picture->icon, QStringLiteral("bolt"));
    EXPECT_TRUE(newest.picture->initials.isEmpty()) << "square, not an avatar";
    EXPECT_EQ(newest.title, QStringLiteral("Deal deleted."));
    EXPECT_EQ(newest.titleLines, 2);
    QStringList chips;
    // Row 1 is the older note, the entry whose lead exists, so its linked chip carries a name.
    for (const VirtualCardPill& pill : page->list()->cards()->card(1).pills) {
        chips << pill.text;
    }
    EXPECT_EQ(chips, (QStringList{"note", "Lead: Sara Khan", "2026-03-01 08:00"}));
    EXPECT_EQ(page->list()->cards()->card(1).picture->icon, QStringLiteral("sticky_note_2"));
}

TEST_F(ActivityPageTest, ArabicReadsTheSystemsOwnTextsAndKeepsTypedNotes) {
    // Both entries hold the same message, so only their type can decide which one is translated.
    backend.respondJson("GET", "/api/crm/activities", 200,
                        R"([{"id":1,"type":"system","message":"Lead saved.","related_type":"deal","related_id":4,
                             "at":"2026-03-04T08:00:00"},
                            {"id":2,"type":"note","message":"Lead saved.","related_type":"task","related_id":3,
                             "at":"2026-03-01T08:00:00"}])");
    load();
    // The language changes after the load and before the page is built. The inner block destroys
    // the window before English is restored for the tests that follow.
    app_language::set(u"ar");
    {
        PageWindow window;
        auto* page = window.show<ActivityPage>(*state);
        ASSERT_EQ(rowKeys(page).size(), 2);
        const VirtualCard& system = page->list()->cards()->card(0);
        EXPECT_EQ(system.title, QStringLiteral("تم حفظ العميل المحتمل."));
        // This stops the test before pills[1] would be read out of range.
        ASSERT_GE(system.pills.size(), 2U);
        EXPECT_EQ(system.pills[1].text, QStringLiteral("صفقة")) << "the deal's chip through the copy";
        const VirtualCard& note = page->list()->cards()->card(1);
        EXPECT_EQ(note.title, QStringLiteral("Lead saved.")) << "a typed note stays as typed";
        EXPECT_EQ(note.pills.size(), 2U) << "a task link has no chip: the type and the time only";
    }
    app_language::set(u"en");
}

TEST_F(ActivityPageTest, AddsANoteLinkedToTheChosenRecord) {
    backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":1,"name":"Sara Khan"}])");
    backend.respondJson("GET", "/api/crm/clients", 200, R"([{"id":7,"name":"Omar Client"}])");
    load();
    PageWindow window;
    auto* page = window.show<ActivityPage>(*state);
    named(page, QStringLiteral("Add note"))->activate();
    GlassDialog* dialog = openDialog(window.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Add Note");
    auto* form = dialog->findChild<AddNoteForm*>();
    ASSERT_NE(form, nullptr);
    // A blank note is refused.
    named(dialog, QStringLiteral("Save"))->activate();
    // The dialog has to survive the refusal, since the steps below go on using the same dialog and
    // form.
    EXPECT_TRUE(waitFor([&] { return toasted(QStringLiteral("Write a note.")); }));
    // "Related to" → Client picks the first client at once.
    auto* related = named<QComboBox>(dialog, QStringLiteral("Related to"));
    ASSERT_NE(related, nullptr);
    related->setCurrentIndex(related->findData(QStringLiteral("client")));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the test
    // emits it to reach what a real pick would run.
    Q_EMIT related->activated(related->currentIndex());
    EXPECT_EQ(form->form().relatedType(), "client");
    // No record was picked by hand: 7 is the id of the only client scripted above.
    EXPECT_EQ(form->form().relatedId(), "7");
    dialog->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("  Called about the viewing  "));
    named(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Note added.")); }));
    const auto posts = backend.requestsTo("POST", u"/api/crm/activities");
    ASSERT_FALSE(posts.isEmpty());
    const QByteArray body = posts.last().body;
    // The quotes are part of the match, so it holds only if the spaces typed around the note were
    // trimmed before sending.
    EXPECT_TRUE(body.contains("\"Called about the viewing\"")) << body.toStdString();
    EXPECT_TRUE(body.contains("\"client\"")) << body.toStdString();
    // findChild() also finds hidden dialogs, so this waits until the dialog has left the window's
    // children, not merely until it closes.
    EXPECT_TRUE(waitFor([&] { return window.window()->findChild<GlassDialog*>() == nullptr; }));
}

TEST_F(ActivityPageTest, DeletesAnEntryAfterConfirming) {
    backend.respondJson("GET", "/api/crm/activities", 200,
                        R"([{"id":5,"type":"call","message":"Called","at":"2026-03-01T08:00:00"}])");
    // The id is the last part of the path, so a prefix handler answers the delete and the exact
    // path is checked afterwards.
    backend.onPrefix("DELETE", QStringLiteral("/api/crm/activities/"),
                     [](const RecordedRequest&) { return ScriptedResponse::json(200, R"({"status":true})"); });
    load();
    PageWindow window;
    auto* page = window.show<ActivityPage>(*state);
    // A row's key is the activity's id as text, which is also what pressAction() takes below.
    ASSERT_EQ(rowKeys(page), QStringList{QStringLiteral("5")});
    const VirtualCard& card = page->list()->cards()->card(0);
    EXPECT_TRUE(card.actions.empty()) << "the menu is its only action";
    ASSERT_TRUE(card.corner.has_value());
    EXPECT_EQ(card.corner->id, activity_cards::kMenu);
    ASSERT_TRUE(page->list()->pressAction(QStringLiteral("5"), activity_cards::kMenu));
    ASSERT_NE(poppedMenu(page), nullptr);
    QStringList items;
    for (QAction* action : poppedMenu(page)->actions()) {
        items << action->data().toString();
    }
    EXPECT_EQ(items, QStringList{QStringLiteral("Delete")});
    ASSERT_TRUE(chooseMenuItem(page, QStringLiteral("Delete")));
    GlassDialog* confirm = openDialog(window.window());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title(), "Delete activity?");
    // The list reply becomes empty before Confirm is pressed, so that a fetch following the delete
    // does not bring entry 5 back.
    backend.respondJson("GET", "/api/crm/activities", 200, "[]");
    named(confirm, QStringLiteral("Confirm"))->activate();
    // The request is awaited before the state is checked, which separates a delete that was never
    // sent from a list that did not update.
    EXPECT_TRUE(waitFor([&] { return !backend.requestsTo("DELETE", u"/api/crm/activities/5").isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return state->activities().empty(); }));
}

}  // namespace

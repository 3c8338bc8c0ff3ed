// The deals pipeline offscreen: the board's columns, moving a deal to another column (one row moves, one
// deal is saved), the narrow list with its stage chips, and the editor's save.
#include "screens/crm/deals/deals_page.h"

#include "locale/app_language.h"
#include "screens/crm/activity/record_page_support.h"
#include "screens/crm/crm_screen_support.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/virtual_board.h"
#include "screens/crm/deals/record_widgets.h"
#include "ui/controls/glass_text_field.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace crm_record_tests;
using crm_screen_tests::CrmScreenFixture;

// Drives the deals page in an offscreen window against a scripted backend. The constructor
// registers the replies, load() fills the state from them, and the width given to PageWindow
// decides between board and list. A move on the board and a save in the editor both lead to a
// POST, a toast and, on success, a changed store that the page follows. These results arrive
// later, so the tests wait for a toast or a widget change before they read requests or counts.
class DealsPageTest : public CrmScreenFixture {
protected:
    // The replies must be in place before load() asks for them. The single deal links lead 1 and
    // client 3 and names no project, so its card covers both a resolved name and a missing link.
    // acceptWrites() lets saves succeed unless a test overrides it.
    DealsPageTest() {
        backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":1,"name":"Sara Khan"},{"id":2,"name":"Ali"}])");
        backend.respondJson("GET", "/api/crm/clients", 200, R"([{"id":3,"name":"Omar Client"}])");
        backend.respondJson("GET", "/api/crm/deals", 200,
                            R"([{"id":12,"lead_id":1,"client_id":3,"stage":"intake","value":1500000.75,"currency":"AED",
                                 "updated_at":"2026-03-04T08:00:00"}])");
        acceptWrites();
    }

    RecordOpeners openers;
};

TEST_F(DealsPageTest, BoardShowsEveryStageWithItsCards) {
    load();
    PageWindow window(1600);
    auto* page = window.show<DealsPipelinePage>(*state);
    ASSERT_TRUE(page->showsBoard());
    VirtualBoard* board = page->board();
    ASSERT_EQ(board->columnCount(), 7);
    EXPECT_TRUE(shows(page, QStringLiteral("Deals Pipeline")));
    EXPECT_TRUE(shows(page, QStringLiteral("Drag cards between stages (Kanban).")));
    int empty = 0;
    for (int column = 0; column < board->columnCount(); ++column) {
        empty += board->column(column)->count() == 0 ? 1 : 0;
        // The hint is set on the column that holds the deal too, not just on the empty ones.
        EXPECT_EQ(board->list(column)->placeholder(), QStringLiteral("Drop here"));
    }
    EXPECT_EQ(empty, 6);
    ASSERT_EQ(board->column(0)->count(), 1);
    // The deal carries only lead_id 1; the title is that lead's name, looked up in the loaded
    // leads.
    EXPECT_EQ(board->list(0)->cards()->card(0).title, QStringLiteral("Sara Khan"));
    EXPECT_TRUE(shows(page, QStringLiteral("Client: Omar Client")));
    EXPECT_TRUE(shows(page, QStringLiteral("Project: —")));
    // The card rounds 1500000.75 to a whole amount. The stored value keeps its decimals, and the
    // editor shows them.
    EXPECT_TRUE(shows(page, QStringLiteral("AED 1500001")));
    EXPECT_TRUE(shows(page, QStringLiteral("Updated: 2026-03-04 08:00")));
}

TEST_F(DealsPageTest, ADropOnItsOwnColumnSavesTheDealUnchangedAndSaysSo) {
    load();
    PageWindow window(1600);
    auto* page = window.show<DealsPipelinePage>(*state);
    VirtualBoard* board = page->board();
    // A drop on the deal's own column is not ignored: it is accepted and leads to a save like any
    // other move.
    ASSERT_TRUE(board->requestMove(QStringLiteral("12"), 0)) << "its own column takes it too";
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Moved to Intake")); }));
    const auto posts = backend.requestsTo("POST", u"/api/crm/deals");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts.first().body.contains("\"stage\":\"intake\"")) << posts.first().body.toStdString();
    // The board's own look: 320-wide columns with a drop arrow, and a card's Delete a full-width
    // outlined button.
    EXPECT_EQ(board->column(0)->width(), 320);
    const VirtualCard& card = board->list(0)->cards()->card(0);
    ASSERT_EQ(card.actions.size(), 1U);
    EXPECT_TRUE(card.actions.front().outlined);
    EXPECT_GT(card.actionsSplitWidth, 0);
    EXPECT_FALSE(board->column(0)->showsDropArrow()) << "only while a deal is held over it";
}

TEST_F(DealsPageTest, AMoveToAnotherColumnSavesOneDealAndMovesOneRow) {
    load();
    PageWindow window(1600);
    auto* page = window.show<DealsPipelinePage>(*state);
    VirtualBoard* board = page->board();
    // An id that no card has is refused. The single POST counted further down shows that nothing
    // was sent for it.
    EXPECT_FALSE(board->requestMove(QStringLiteral("unknown"), 3));
    // Both spies must exist before the move, because a spy records only signals emitted after it
    // was attached.
    QSignalSpy left(board->list(0)->cards(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy arrived(board->list(3)->cards(), &QAbstractItemModel::rowsInserted);
    // Ties column index 3 to the offer stage, so a changed stage order stops the test here and not
    // at a puzzling request body.
    ASSERT_EQ(deal_pipeline::kStages[3], DealStage::offer);
    ASSERT_TRUE(board->requestMove(QStringLiteral("12"), 3));
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Moved to Offer")); }));
    const auto posts = backend.requestsTo("POST", u"/api/crm/deals");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts.first().body.contains("\"stage\":\"offer\"")) << posts.first().body.toStdString();
    // The saved deal replaces the stored one with the same id; it is not added as a second.
    ASSERT_EQ(state->deals().size(), 1u);
    EXPECT_EQ(state->deals().front().stage, DealStage::offer);
    // The page follows the store: one row leaves its column and arrives in the other, the board stays.
    ASSERT_TRUE(waitFor([&] { return board->column(3)->count() == 1; }));
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(arrived.size(), 1);
    EXPECT_EQ(page->board(), board);
}

TEST_F(DealsPageTest, NarrowListChoosesAStageByChips) {
    load();
    PageWindow window(500);
    auto* page = window.show<DealsPipelinePage>(*state);
    ASSERT_FALSE(page->showsBoard());
    EXPECT_TRUE(shows(page, QStringLiteral("Track each deal from intake to close.")));
    EXPECT_TRUE(shows(page, QStringLiteral("Intake (1)")));
    EXPECT_TRUE(shows(page, QStringLiteral("Sara Khan")));
    // The label includes the count, so finding it shows that a stage without deals still has a
    // chip.
    auto* offer = named<crm_records_ui::ChoiceChip>(page, QStringLiteral("Offer (0)"));
    ASSERT_NE(offer, nullptr);
    offer->activate();
    // The selection changes at once, while the list's new text has to be waited for.
    EXPECT_EQ(page->selectedStage(), DealStage::offer);
    EXPECT_TRUE(waitFor([&] { return shows(page, QStringLiteral("No deals in Offer")); }));
    EXPECT_TRUE(shows(page, QStringLiteral("Choose another stage or create a deal.")));
}

TEST_F(DealsPageTest, ArabicTranslatesTitlesButKeepsChipLabelsAndToasts) {
    load();
    // Set before the pages are built, so that their texts are created in Arabic.
    app_language::set(u"ar");
    {
        PageWindow board(1600);
        auto* page = board.show<DealsPipelinePage>(*state);
        EXPECT_TRUE(shows(page, QStringLiteral("الاستقبال")));
        EXPECT_TRUE(shows(page, QStringLiteral("مسار الصفقات")));
        EXPECT_FALSE(shows(page, QStringLiteral("Intake")));
        // Calls the drop handler directly, without going through the board. The save also prepares
        // the next block: it empties Intake and puts one deal in Offer.
        page->dropDeal(state->deals().front(), DealStage::offer);
        EXPECT_TRUE(waitFor([&] { return toasted(QStringLiteral("Moved to Offer")); }));
    }
    {
        // A new page starts on Intake, which is empty by now. That is why the empty-stage text
        // appears next to a chip reading Offer (1).
        PageWindow narrow(500);
        auto* page = narrow.show<DealsPipelinePage>(*state);
        EXPECT_TRUE(shows(page, QStringLiteral("Offer (1)")));
        EXPECT_TRUE(shows(page, QStringLiteral("لا توجد صفقات في الاستقبال")));
    }
    // The language outlives the page and the fixture's windows, so it has to go back to English
    // for later tests. An ASSERT added above could return before this line and leave Arabic set.
    app_language::set(u"en");
}

TEST_F(DealsPageTest, EditorSavesAValueWithSeparatorsAndRefusesText) {
    load();
    PageWindow window(1600);
    auto* page = window.show<DealsPipelinePage>(*state);
    named(page, QStringLiteral("New Deal"))->activate();
    GlassDialog* dialog = openDialog(window.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "New Deal");
    auto* editor = dialog->findChild<DealEditor*>();
    ASSERT_NE(editor, nullptr);
    // A new deal starts with the first loaded lead and client already chosen, so the test only has
    // to type a value before saving.
    EXPECT_EQ(editor->form().leadId, "1");
    EXPECT_EQ(editor->form().clientId, "3");
    GlassTextField* value = nullptr;
    GlassTextField* currency = nullptr;
    // Tells the two text fields apart by content: in a new deal the value starts empty and the
    // currency filled. With a third text field one pointer would be overwritten; the icon checks
    // below confirm the match.
    for (GlassTextField* field : dialog->findChildren<GlassTextField*>()) {
        (field->lineEdit()->text().isEmpty() ? value : currency) = field;
    }
    ASSERT_NE(value, nullptr);
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->leadingIcon(), QStringLiteral("currency_exchange"));
    EXPECT_EQ(value->leadingIcon(), QStringLiteral("payments"));
    auto* save = named<GlassButton>(dialog, QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->icon(), QStringLiteral("save"));
    value->lineEdit()->setText(QStringLiteral("twelve"));
    named(dialog, QStringLiteral("Save"))->activate();
    // Refused text leaves an error on the field and sends no request.
    EXPECT_FALSE(value->error().isEmpty());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/deals").isEmpty());
    value->lineEdit()->setText(QStringLiteral("1,500,000"));
    // Changing the text clears the error right away, before Save is pressed again.
    EXPECT_TRUE(value->error().isEmpty());
    named(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Deal saved.")); }));
    const auto posts = backend.requestsTo("POST", u"/api/crm/deals");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts.first().body.contains("1500000")) << posts.first().body.toStdString();
    // The dialog is destroyed after a successful save, so the pointers to it and to its fields
    // must not be used beyond this point.
    EXPECT_TRUE(waitFor([&] { return window.window()->findChild<GlassDialog*>() == nullptr; }));
}

TEST_F(DealsPageTest, AFailedSaveKeepsTheDialogAndItsInputs) {
    // Registered after acceptWrites() in the constructor; the test relies on this later handler
    // answering saves of deals.
    backend.on("POST", QStringLiteral("/api/crm/deals"),
               [](const RecordedRequest&) { return ScriptedResponse::json(500, R"({"message":"down"})"); });
    load();
    PageWindow window(1600);
    auto* page = window.show<DealsPipelinePage>(*state);
    // Emitting the signal stands in for opening card 12 by hand; the page responds with the editor
    // for that deal.
    Q_EMIT page->board()->opened(QStringLiteral("12"));
    GlassDialog* dialog = openDialog(window.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Edit Deal");
    named(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(crm_home::kSaveFailedText); }));
    EXPECT_TRUE(dialog->isVisible());
    // The field still holds the exact amount and not the rounded one from the card, so a retry
    // would lose nothing.
    EXPECT_EQ(dialog->findChild<DealEditor*>()->form().valueText, "1500000.75");
    // Closes the dialog as not accepted before its window goes out of scope.
    dialog->closeWith(false);
}

}  // namespace

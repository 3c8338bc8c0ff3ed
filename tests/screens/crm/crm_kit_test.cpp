// The CRM page kit's views and runners: what a change reports, the editors' save step, the confirmation,
// and how the folding views lay out by their own width.
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_viewport_insets.h"

#include "screens/crm/crm_screen_support.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using crm_screen_tests::CrmScreenFixture;

// Both lists must be scripted before a test calls load(), since load() reads them. The store then
// holds one lead (id 1, "Lead 1", status newLead) and one client, which the tests below reach as
// leads()[0] and clients()[0].
class CrmKit : public CrmScreenFixture {
protected:
    CrmKit() {
        backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(1));
        backend.respondJson("GET", "/api/crm/clients", 200, R"([{"id":3,"name":"Omar"}])");
    }
};

TEST_F(CrmKit, ChangeOutcomesAreToastedAsTheyEnd) {
    load();
    acceptWrites();
    QWidget page;
    const Lead lead = state->leads()[0];
    // The result has two layers: ok() says the coroutine itself ended normally, the value inside
    // says whether the change went through. A failed change therefore still has ok() true, with
    // false as its value.
    const auto done =
        run(crm_home::runCrmMutation(&page, state->toggleLeadStar(lead), QStringLiteral("Starred")));
    ASSERT_TRUE(done.ok());
    EXPECT_TRUE(*done.value);
    EXPECT_TRUE(state->leads()[0].starred);
    EXPECT_TRUE(toasted(QStringLiteral("Starred")));

    // A second change of the same lead while one runs is refused without a word.
    shown.clear();
    // Started but not awaited. A QCoro task runs at once up to its first suspension, so this
    // change is already under way when the next one is asked for. Its answer can only be handled
    // once the event loop runs.
    auto first = crm_home::runCrmMutation(&page, state->toggleLeadStar(state->leads()[0]),
                                          QStringLiteral("Unstarred"));
    // The refusal goes by the lead, not by the kind of change: a status change is turned down
    // while a star change is pending.
    const auto refused = run(crm_home::runCrmMutation(
        &page, state->changeLeadStatus(state->leads()[0], LeadStatus::won), QStringLiteral("x")));
    ASSERT_TRUE(refused.ok());
    EXPECT_FALSE(*refused.value);
    ASSERT_TRUE(run(std::move(first)).ok());
    // Comparing the whole list, cleared above, also proves that the refused change showed no toast
    // of its own.
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Unstarred")});

    // Replaces the accepting handler for leads. The star has gone on and off by now, so this third
    // toggle would set it; after the failure it must still be off.
    backend.respondJson("POST", "/api/crm/leads", 500, R"({"message":"nope"})");
    const auto failed = run(
        crm_home::runCrmMutation(&page, state->toggleLeadStar(state->leads()[0]), QStringLiteral("Starred")));
    ASSERT_TRUE(failed.ok());
    EXPECT_FALSE(*failed.value);
    EXPECT_TRUE(toasted(crm_home::kChangeFailedText));
    EXPECT_FALSE(state->leads()[0].starred);  // the list stays as it was
}

TEST_F(CrmKit, ASavedChangeWhoseActivityFailedCountsAsDone) {
    load();
    acceptWrites();
    // acceptWrites() does not cover activities, so this makes only the history entry fail, while
    // the client's own POST is answered with 200.
    backend.respondJson("POST", "/api/crm/activities", 500, R"({"message":"no log"})");
    QWidget page;
    const auto done = run(crm_home::runCrmMutation(&page, state->toggleClientStar(state->clients()[0]),
                                                   QStringLiteral("Starred")));
    ASSERT_TRUE(done.ok());
    // True although one request failed: the client is stored, and reporting a failure would invite
    // a second save.
    EXPECT_TRUE(*done.value);
    EXPECT_TRUE(toasted(QStringLiteral(
        "Client saved. Activity history could not be updated. Refresh to check it; do not save again.")));
}

// Counts how often the saving state is announced. Each submission that runs adds two, one when
// saving starts and one when it ends.
class CountingEditor final : public CrmEditorSubmission {
public:
    int changes = 0;

protected:
    void savingChanged() override { ++changes; }
};

TEST_F(CrmKit, EditorSaveRunsOnceKeepsTheDialogOnFailureAndClosesOnAWarning) {
    load();
    QWidget dialog;
    CountingEditor editor;
    int saves = 0;
    int closes = 0;
    // With no co_await or co_return in its body this lambda is a plain function, not a coroutine.
    // The exception leaves the call itself, before any task exists, so submitEditor has to make
    // the call inside its error handling and not just the await.
    auto slow = [&saves]() -> QCoro::Task<void> {
        ++saves;
        throw std::runtime_error("back end said no");
    };
    ASSERT_TRUE(run(editor.submitEditor(&dialog, slow, [&closes] { ++closes; })).ok());
    EXPECT_EQ(saves, 1);
    // The close callback must not run after a failure, so that what the user typed stays in the
    // open dialog.
    EXPECT_EQ(closes, 0);
    // The flag has to drop on the failure path too; otherwise the dialog that stayed open would
    // remain in its saving state.
    EXPECT_FALSE(editor.saving());
    EXPECT_TRUE(toasted(crm_home::kSaveFailedText));

    auto warned = []() -> QCoro::Task<void> {
        // This exception type means that the record was stored but something needs saying. The
        // dialog closes as after a success, and the exception's own text is the toast.
        throw CrmSaveWarning(QStringLiteral("Task saved (due: x). Careful."));
    };
    ASSERT_TRUE(run(editor.submitEditor(&dialog, warned, [&closes] { ++closes; })).ok());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(toasted(QStringLiteral("Task saved (due: x). Careful.")));
    EXPECT_EQ(editor.changes, 4);  // on and off, twice
}

TEST_F(CrmKit, ConfirmIsTrueOnlyForConfirm) {
    QWidget window;
    window.resize(900, 700);
    window.show();
    for (const auto& [button, expected] :
         std::vector<std::pair<QString, bool>>{{QStringLiteral("Confirm"), true},
                                               {QStringLiteral("Cancel"), false},
                                               {QStringLiteral("Close"), false}}) {
        // The task stays pending while the dialog is open, so it is kept here and only awaited
        // after a button was activated.
        auto asking = crm_home::confirm(&window, QStringLiteral("Delete lead?"),
                                        QStringLiteral("This cannot be undone."));
        GlassDialog* dialog = nullptr;
        // The condition also assigns the pointer, looking again at each poll until the dialog
        // exists and is visible.
        ASSERT_TRUE(waitFor(
            [&] { return (dialog = window.findChild<GlassDialog*>()) != nullptr && dialog->isVisible(); }));
        TapControl* control = nullptr;
        for (TapControl* each : dialog->findChildren<TapControl*>()) {
            if (each->accessibleName() == button) {
                control = each;
            }
        }
        ASSERT_NE(control, nullptr) << button.toStdString();
        control->activate();
        const auto answer = run(std::move(asking));
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(*answer.value, expected) << button.toStdString();
        // Lets the events posted by the closing run before the next round searches the same window
        // for its dialog.
        QCoreApplication::processEvents();
    }
}

TEST(CrmKitViews, FoldingViewsFollowTheirOwnWidth) {
    auto* search = new CrmSearchField(QStringLiteral("Search leads"), {});
    CrmActionBar bar(search, {new CrmIconAction(QStringLiteral("Add"), QStringLiteral("add"), [] {})});
    bar.show();
    // No layout sizes this free-standing bar, so the test asks for the height that belongs to the
    // width and sets both. 599 and 600 are the two sides of the fold.
    bar.resize(599, bar.heightForWidth(599));
    EXPECT_TRUE(bar.isStacked());
    bar.resize(600, bar.heightForWidth(600));
    EXPECT_FALSE(bar.isStacked());
    EXPECT_LT(bar.heightForWidth(600), bar.heightForWidth(599));
    // The search field keeps its whole 56 px: side by side the bar is as tall, stacked the actions start
    // under it.
    EXPECT_GE(bar.heightForWidth(600), search->minimumHeight());
    // Back to the stacked form, because the positions compared below only apply there.
    bar.resize(599, bar.heightForWidth(599));
    QWidget* add = bar.findChild<CrmIconAction*>();
    ASSERT_NE(add, nullptr);
    EXPECT_GE(search->height(), search->minimumHeight());
    // QRect::bottom() is the last row inside the rectangle. A field at top 0 with height 56 has
    // bottom 55, so "greater" lets the actions start at 56, directly below it.
    EXPECT_GT(add->geometry().top(), search->geometry().bottom()) << "the actions run under the field";

    QList<QWidget*> cards;
    for (int i = 0; i < 5; ++i) {
        cards.append(new QWidget());
    }
    // Column counts for desktop, tablet and mobile, then the gap of 12 and the card height of 80.
    CrmAdaptiveGrid grid(cards, {4, 2, 1}, 12, 80);
    grid.show();
    grid.resize(1200, grid.heightForWidth(1200));
    EXPECT_EQ(grid.columnCount(), 4);
    // Four columns have three gaps: (1200 - 3 * 12) / 4 = 291.
    EXPECT_EQ(cards[0]->width(), 291);
    // Five cards in four columns need two rows with one gap between them, 172 in all.
    EXPECT_EQ(grid.heightForWidth(1200), 80 + 12 + 80);
    // 700 falls in the tablet class (600 to 1099), so the second count applies.
    grid.resize(700, grid.heightForWidth(700));
    EXPECT_EQ(grid.columnCount(), 2);

    // A button without a callback must be disabled as a widget too, not merely ignore the tap.
    CrmGlassButton inert(QStringLiteral("Save"), QStringLiteral("done"), nullptr);
    EXPECT_FALSE(inert.isUsable());
    EXPECT_FALSE(inert.isEnabled());
}

// A priority's chip: its glyph and tone by level (low in the primary colour), the fill at 12 % and the
// outline at 27 % of the tone.
TEST(CrmKitViews, PriorityChipsTakeTheirLevelsToneAndTheChipsTint) {
    struct Row {
        Priority priority;
        const char* label;
        const char* glyph;
        PillTone tone;
    };
    for (const Row& row : {Row{Priority::low, "low", "arrow_downward", PillTone::primary},
                           Row{Priority::medium, "medium", "drag_handle", PillTone::info},
                           Row{Priority::high, "high", "arrow_upward", PillTone::warning},
                           Row{Priority::urgent, "urgent", "priority_high", PillTone::danger}}) {
        // pill() hands over a raw pointer to a widget without a parent, so the test owns it and
        // frees it at the end of each round.
        std::unique_ptr<StatusPill> chip(crm_priority::pill(row.priority));
        EXPECT_EQ(chip->text(), QString::fromLatin1(row.label));
        EXPECT_EQ(chip->glyph(), QString::fromLatin1(row.glyph)) << row.label;
        EXPECT_EQ(chip->tone(), row.tone) << row.label;
        EXPECT_DOUBLE_EQ(chip->fillOpacity(), 0.12);
        EXPECT_DOUBLE_EQ(chip->outlineOpacity(), 0.27);
    }
}

// The search field's label lies in the empty, idle field and floats above a text or while focused.
TEST(CrmKitViews, SearchFieldLabelFloatsOverATextOrFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Holds the focus first, so that the search field starts out idle; focus alone would already
    // float its label.
    auto* other = new QLineEdit(&window);
    auto* field = new CrmSearchField(QStringLiteral("Search clients"), nullptr, &window);
    layout->addWidget(other);
    layout->addWidget(field);
    window.show();
    // A widget only gets the keyboard focus in the active window, and the hasFocus() check at the
    // end depends on it.
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QCoreApplication::processEvents();
    auto* label = field->findChild<QLabel*>(QStringLiteral("crm_search_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Search clients"));
    EXPECT_FALSE(field->isLabelFloating());
    // isVisibleTo() asks whether the label would show along with the window, whatever the window's
    // own state on screen. At rest the label is hidden and the edit's placeholder carries the same
    // words.
    EXPECT_FALSE(label->isVisibleTo(&window));
    EXPECT_EQ(field->edit()->placeholderText(), QStringLiteral("Search clients"));
    field->setText(QStringLiteral("Sara"));
    EXPECT_TRUE(field->isLabelFloating());
    EXPECT_TRUE(label->isVisibleTo(&window));
    // The placeholder has to be empty while the label floats, or the words would appear twice once
    // the text is deleted with the focus still in the field.
    EXPECT_TRUE(field->edit()->placeholderText().isEmpty());
    // Without text or focus the label must sink again; the focus is still on the other edit here,
    // so the next step tests focus alone.
    field->setText(QString());
    EXPECT_FALSE(field->isLabelFloating());
    field->edit()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->edit()->hasFocus());
    EXPECT_TRUE(label->isVisibleTo(&window));
}

TEST(CrmKitViews, PagePaddingAddsTheViewportInsets) {
    QWidget host;
    host.resize(1200, 800);
    auto* layout = new QVBoxLayout(&host);
    auto* page = new CrmPage({}, QMargins(2, 2, 2, 26), &host);
    layout->addWidget(page);
    EXPECT_EQ(page->effectivePadding(), QMargins(2, 2, 2, 26));
    // The insets are attached to the host after the page was built, and the page must still take
    // them up.
    CrmViewportInsets* insets = CrmViewportInsets::ensure(&host);
    insets->setInsets(70, 90);
    // Only top and bottom change: 2 + 70 = 72 and 26 + 90 = 116. The page's own padding is added
    // to, not replaced.
    EXPECT_EQ(page->effectivePadding(), QMargins(2, 72, 2, 116));
}

}  // namespace

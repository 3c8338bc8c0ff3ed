// The tasks page offscreen (10:00 UTC on 5 March 2026 by the fixture's clock): the tabs, ticking a task
// off, a second tick while the first still saves, the overdue mark, and the editor's save.
#include "screens/crm/tasks/tasks_page.h"

#include "screens/crm/activity/record_page_support.h"
#include "screens/crm/crm_screen_support.h"
#include "kivo/bars/liquid_bars.h"
#include "ui/controls/glass_text_field.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace crm_record_tests;
using crm_screen_tests::CrmScreenFixture;

// Shares one scripted backend among the page tests: one lead and two tasks, which the tests find
// again by the row keys 20 and 21.
class TasksPageTest : public CrmScreenFixture {
protected:
    // Each test calls load() itself, after these answers are in place. Task 20 is due at 15:00 on
    // the clock's own day. Task 21 was due two days earlier and points at deal 99, which no answer
    // here supplies, so its related name has to fall back to Unknown.
    TasksPageTest() {
        // The page prints due times in local time, so the zone is pinned, and tzset makes the C
        // library read the changed variable. In a UTC+4 zone the 15:00 task would read 19:00.
        qputenv("TZ", "UTC");
        tzset();
        backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":1,"name":"Sara Khan"}])");
        backend.respondJson("GET", "/api/crm/tasks", 200,
                            R"([{"id":20,"title":"Call Sara","related_type":"lead","related_id":1,
                                 "due_at":"2026-03-05T15:00:00Z","priority":"high","notes":"  about JVC "},
                                {"id":21,"title":"Send brochure","related_type":"deal","related_id":99,
                                 "due_at":"2026-03-03T09:00:00Z","priority":"low"}])");
    }
    // Removes the variable and has the C library read it again, so the pinned zone does not reach
    // tests that run later in the same process.
    ~TasksPageTest() override {
        qunsetenv("TZ");
        tzset();
    }
    RecordOpeners openers;
};

TEST_F(TasksPageTest, TabsSplitTheTasksAndMarkTheOverdueOne) {
    load();
    PageWindow window;
    auto* page = window.show<TasksPage>(*state);
    EXPECT_TRUE(shows(page, QStringLiteral("Tasks")));
    EXPECT_TRUE(shows(page, QStringLiteral("Follow-ups grouped by urgency.")));
    EXPECT_EQ(page->tab(), task_lists::Tab::overdue);
    EXPECT_TRUE(shows(page, QStringLiteral("Send brochure")));
    EXPECT_TRUE(shows(page, QStringLiteral("Deal: Unknown • Due: 2026-03-03 09:00")));
    // Reads the card data instead of painted text: a line counts only when its text, its icon and
    // a valid tone all match.
    const auto overdueMark = [page] {
        const VirtualListModel* model = page->list()->cards();
        // Visibility is part of the loop condition, so a hidden list gives false even if its model
        // still holds rows from the tab before.
        for (int row = 0; page->list()->isVisibleTo(page->window()) && row < model->rowCount(); ++row) {
            for (const VirtualCardLine& line : model->card(row).lines) {
                if (line.text == u"Overdue" && line.icon == u"warning_amber" && line.tone.isValid()) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(overdueMark());
    // Task 20 is due five hours after the clock's 10:00, so it is not late and must stay out of
    // this tab.
    EXPECT_FALSE(shows(page, QStringLiteral("Call Sara")));
    page->selectTab(task_lists::Tab::today);
    EXPECT_TRUE(waitFor([&] { return shows(page, QStringLiteral("Call Sara")); }));
    // The backend sends these notes with spaces around them; the lookup uses the trimmed text.
    EXPECT_TRUE(shows(page, QStringLiteral("about JVC")));
    // An absence cannot be waited for, so the mark gets a short time to turn up and the check
    // passes only if it does not.
    EXPECT_FALSE(waitFor(overdueMark, 200));
    EXPECT_TRUE(shows(page, QStringLiteral("Lead: Sara Khan • Due: 2026-03-05 15:00")));
    page->selectTab(task_lists::Tab::upcoming);
    EXPECT_TRUE(waitFor([&] { return shows(page, QStringLiteral("No tasks")); }));
    EXPECT_TRUE(shows(page, QStringLiteral("You are clear in this section.")));
}

TEST_F(TasksPageTest, TickingATaskSavesItDoneOnce) {
    // The save takes a moment, so the second tick lands while the first still runs.
    backend.on("POST", QStringLiteral("/api/crm/tasks"), [](const RecordedRequest& request) {
        // Echoes the posted task under "data", so the page gets back as saved whatever it sent.
        boost::json::object answer;
        answer["data"] = boost::json::parse(request.body.toStdString()).as_object();
        ScriptedResponse response = ScriptedResponse::jsonValue(200, answer);
        response.delay = std::chrono::milliseconds(300);
        return response;
    });
    load();
    PageWindow window;
    auto* page = window.show<TasksPage>(*state);
    page->selectTab(task_lists::Tab::today);
    // Comparing the whole key list shows that the tab has switched, so row 0 below is task 20 and
    // not a row of the overdue tab.
    ASSERT_TRUE(waitFor([&] { return rowKeys(page) == QStringList{QStringLiteral("20")}; }));
    const VirtualCard& card = page->list()->cards()->card(0);
    ASSERT_TRUE(card.leading.has_value());
    EXPECT_EQ(card.leading->tooltip, QStringLiteral("Done: Call Sara"));
    EXPECT_TRUE(card.leading->checkable);
    EXPECT_FALSE(card.leading->on);
    ASSERT_TRUE(tapRowAction(page, QStringLiteral("20"), task_cards::kDone));
    // While the first change still saves: refused, no toast.
    ASSERT_TRUE(tapRowAction(page, QStringLiteral("20"), task_cards::kDone));
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Marked done")); }));
    // One toast and one request together show that the second tick was dropped, not queued to run
    // after the first save.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), QStringLiteral("Marked done")), 1);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/crm/tasks").size(), 1);
    // The order of the tasks in the state is left open here; with two tasks, front and back cover
    // both.
    EXPECT_TRUE(state->tasks().front().done || state->tasks().back().done);
}

// The card: the done box at its start, the priority pill on the title's line in the priority's colour,
// and one menu button of "Edit" and "Delete", whose "Delete" asks first.
TEST_F(TasksPageTest, CardCarriesItsPriorityPillAndAMenuOfEditAndDelete) {
    load();
    PageWindow window;
    auto* page = window.show<TasksPage>(*state);
    // The two tasks fall in different day tabs, so this tab is the one that puts both cards in a
    // single model.
    page->selectTab(task_lists::Tab::all);
    ASSERT_TRUE(waitFor([&] { return page->list()->cards()->rowCount() == 2; }));
    const VirtualListModel* model = page->list()->cards();
    for (const auto& [key, priority, text] : {std::tuple{"20", Priority::high, "high"}, std::tuple{"21", Priority::low, "low"}}) {
        // Looked up by key, so the order of the rows does not matter. The optional row may be
        // dereferenced because the wait above has seen both cards.
        const VirtualCard& card = model->card(*model->rowOf(QString::fromLatin1(key)));
        ASSERT_TRUE(card.titlePill.has_value()) << key;
        EXPECT_EQ(card.titlePill->text, QString::fromLatin1(text));
        EXPECT_EQ(card.titlePill->tone, crm_home::priorityColor(priority)) << key;
        EXPECT_TRUE(card.pills.empty()) << key;
        ASSERT_TRUE(card.corner.has_value());
        EXPECT_EQ(card.corner->id, task_cards::kMenu);
        EXPECT_TRUE(card.actions.empty()) << "no buttons of their own beside the menu";
    }
    ASSERT_TRUE(page->list()->pressAction(QStringLiteral("21"), task_cards::kMenu));
    ASSERT_NE(poppedMenu(page), nullptr);
    QStringList items;
    for (QAction* action : poppedMenu(page)->actions()) {
        // Compares the data stored on each action, not its caption.
        items << action->data().toString();
    }
    EXPECT_EQ(items, (QStringList{"Edit", "Delete"}));
    ASSERT_TRUE(chooseMenuItem(page, QStringLiteral("Delete")));
    GlassDialog* confirm = nullptr;
    ASSERT_TRUE((confirm = openDialog(window.window())) != nullptr);
    EXPECT_EQ(confirm->title(), "Delete task?");
}

TEST_F(TasksPageTest, EditorSavesATrimmedTaskLinkedToTheFirstLead) {
    // The constructor scripts only GET answers, so the POST that Save sends needs an answer of its
    // own.
    acceptWrites();
    load();
    PageWindow window;
    auto* page = window.show<TasksPage>(*state);
    named(page, QStringLiteral("Add"))->activate();
    GlassDialog* dialog = openDialog(window.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "New Task");
    // The first Save runs with an empty title. It must be refused with the dialog still open,
    // because the same dialog is filled in and saved next.
    named(dialog, QStringLiteral("Save"))->activate();
    EXPECT_TRUE(waitFor([&] { return toasted(QStringLiteral("Title is required.")); }));
    // findChild returns the first text field it meets, which has to be the title; a field placed
    // ahead of it would take the text instead.
    auto* title = dialog->findChild<GlassTextField*>();
    title->lineEdit()->setText(QStringLiteral("  Visit site  "));
    named(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Task saved.")); }));
    const auto posts = backend.requestsTo("POST", u"/api/crm/tasks");
    // A single request in total also proves that the refused Save sent nothing.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts.first().body.contains("\"Visit site\"")) << posts.first().body.toStdString();
    // The clock's 10:00 plus the editor's default of four hours gives 14:00 UTC. Only the start of
    // the value is matched, which leaves the rest of its format free.
    EXPECT_TRUE(posts.first().body.contains("\"2026-03-05T14:00:00")) << posts.first().body.toStdString();
}

}  // namespace

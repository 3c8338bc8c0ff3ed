// The tasks page offscreen (10:00 UTC on 5 March 2026 by the fixture's clock): the tabs, ticking a task
// off, a second tick while the first still saves, the overdue mark, and the editor's save.
#include "screens/crm/tasks/tasks_page.h"

#include "screens/crm/activity/record_page_support.h"
#include "screens/crm/crm_screen_support.h"
#include "kivo/bars/liquid_bars.h"
#include "ui/controls/glass_text_field.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace crm_record_tests;
using crm_screen_tests::CrmScreenFixture;

class TasksPageTest : public CrmScreenFixture {
protected:
    TasksPageTest() {
        qputenv("TZ", "UTC");
        tzset();
        backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":1,"name":"Sara Khan"}])");
        backend.respondJson("GET", "/api/crm/tasks", 200,
                            R"([{"id":20,"title":"Call Sara","related_type":"lead","related_id":1,
                                 "due_at":"2026-03-05T15:00:00Z","priority":"high","notes":"  about JVC "},
                                {"id":21,"title":"Send brochure","related_type":"deal","related_id":99,
                                 "due_at":"2026-03-03T09:00:00Z","priority":"low"}])");
    }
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
    const auto overdueMark = [page] {
        const VirtualListModel* model = page->list()->cards();
        for (int row = 0; page->list()->isVisibleTo(page->window()) && row < model->rowCount(); ++row) {
            for (const VirtualCardPill& pill : model->card(row).pills) {
                if (pill.text == u"Overdue") {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(overdueMark());
    EXPECT_FALSE(shows(page, QStringLiteral("Call Sara")));
    page->selectTab(task_lists::Tab::today);
    EXPECT_TRUE(waitFor([&] { return shows(page, QStringLiteral("Call Sara")); }));
    EXPECT_TRUE(shows(page, QStringLiteral("about JVC")));
    EXPECT_FALSE(waitFor(overdueMark, 200));
    EXPECT_TRUE(shows(page, QStringLiteral("Lead: Sara Khan • Due: 2026-03-05 15:00")));
    page->selectTab(task_lists::Tab::upcoming);
    EXPECT_TRUE(waitFor([&] { return shows(page, QStringLiteral("No tasks")); }));
    EXPECT_TRUE(shows(page, QStringLiteral("You are clear in this section.")));
}

TEST_F(TasksPageTest, TickingATaskSavesItDoneOnce) {
    // The save takes a moment, so the second tick lands while the first still runs.
    backend.on("POST", QStringLiteral("/api/crm/tasks"), [](const RecordedRequest& request) {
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
    ASSERT_TRUE(waitFor([&] { return rowKeys(page) == QStringList{QStringLiteral("20")}; }));
    const VirtualCard& card = page->list()->cards()->card(0);
    ASSERT_TRUE(card.corner.has_value());
    EXPECT_EQ(card.corner->tooltip, QStringLiteral("Done: Call Sara"));
    EXPECT_FALSE(card.corner->on);
    ASSERT_TRUE(tapRowAction(page, QStringLiteral("20"), task_cards::kDone));
    // While the first change still saves: refused, no toast.
    ASSERT_TRUE(tapRowAction(page, QStringLiteral("20"), task_cards::kDone));
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Marked done")); }));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), QStringLiteral("Marked done")), 1);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/crm/tasks").size(), 1);
    EXPECT_TRUE(state->tasks().front().done || state->tasks().back().done);
}

TEST_F(TasksPageTest, EditorSavesATrimmedTaskLinkedToTheFirstLead) {
    acceptWrites();
    load();
    PageWindow window;
    auto* page = window.show<TasksPage>(*state);
    named(page, QStringLiteral("Add"))->activate();
    GlassDialog* dialog = openDialog(window.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "New Task");
    named(dialog, QStringLiteral("Save"))->activate();
    EXPECT_TRUE(waitFor([&] { return toasted(QStringLiteral("Title is required.")); }));
    auto* title = dialog->findChild<GlassTextField*>();
    title->lineEdit()->setText(QStringLiteral("  Visit site  "));
    named(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Task saved.")); }));
    const auto posts = backend.requestsTo("POST", u"/api/crm/tasks");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts.first().body.contains("\"Visit site\"")) << posts.first().body.toStdString();
    EXPECT_TRUE(posts.first().body.contains("\"2026-03-05T14:00:00")) << posts.first().body.toStdString();
}

}  // namespace

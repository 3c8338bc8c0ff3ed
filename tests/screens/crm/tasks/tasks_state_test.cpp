// The tasks page's rules at the agent's day boundaries (10:00 on 5 March 2026 in Dubai, from the
// injected clock), the related record's text, and the task editor's presets and save checks.
#include "screens/crm/tasks/tasks_state.h"

#include "screens/crm/dashboard/dashboard_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace crm_dashboard_tests;
using task_lists::Tab;

// The title repeats the id. The due time is passed in UTC while the ids below carry Dubai time, so
// "today-08:00" is given as 04:00Z.
FollowUpTask task(const char* id, const char* dueUtc, bool done = false) {
    FollowUpTask record = saved(FollowUpTask{}, id);
    record.title = QString::fromLatin1(id);
    record.dueAt = utc(dueUtc);
    record.done = done;
    return record;
}

// Keeps the order of its input, so comparing ids checks both which tasks a tab holds and how they
// are sorted.
QStringList ids(const std::vector<FollowUpTask>& tasks) {
    QStringList out;
    for (const FollowUpTask& each : tasks) {
        out.append(each.id);
    }
    return out;
}

class TaskRules : public DashboardFixture {};

// The tasks are listed out of due order on purpose of the check: the expected lists below are
// sorted, so a tab that kept the input order would fail.
TEST_F(TaskRules, TabsFollowTheLocalCalendarDay) {
    // Dubai is UTC+4: local 23:59 yesterday is 19:59 UTC on 4 March.
    const std::vector<FollowUpTask> tasks{
        task("tomorrow-00:01", "2026-03-05T20:01:00Z"),
        task("yesterday-23:59", "2026-03-04T19:59:00Z"),
        task("today-08:00", "2026-03-05T04:00:00Z"),
        task("now", "2026-03-05T06:00:00Z"),
        task("today-23:59", "2026-03-05T19:59:00Z"),
        task("done-last-week", "2026-02-26T06:00:00Z", true),
        task("done-today", "2026-03-05T05:00:00Z", true),
    };
    // One instant serves all the calls, so every tab is judged against the same moment.
    const DateTime at = now();
    EXPECT_EQ(ids(task_lists::list(tasks, Tab::overdue, at)), QStringList{"yesterday-23:59"});
    // The whole local day belongs to this tab: 08:00 has passed and 23:59 is still to come, yet
    // both are listed. The finished "done-today" is left out.
    EXPECT_EQ(ids(task_lists::list(tasks, Tab::today, at)), (QStringList{"today-08:00", "now", "today-23:59"}));
    EXPECT_EQ(ids(task_lists::list(tasks, Tab::upcoming, at)), QStringList{"tomorrow-00:01"});
    // Finished tasks appear here among the open ones, by due time: "done-today" at 05:00Z stands
    // between "today-08:00" at 04:00Z and "now" at 06:00Z.
    EXPECT_EQ(ids(task_lists::list(tasks, Tab::all, at)),
              (QStringList{"done-last-week", "yesterday-23:59", "today-08:00", "done-today", "now", "today-23:59",
                           "tomorrow-00:01"}));
    // The indices follow the vector above: 1 is "yesterday-23:59", 2 is "today-08:00" and 5 is
    // "done-last-week".
    EXPECT_TRUE(task_lists::isOverdue(tasks[1], at));
    EXPECT_FALSE(task_lists::isOverdue(tasks[2], at));  // passed, but today
    EXPECT_FALSE(task_lists::isOverdue(tasks[5], at));  // done
    EXPECT_TRUE(task_lists::list({}, Tab::today, at).empty());
}

TEST_F(TaskRules, AMidnightMovesTasksAtTheNextBuild) {
    // 19:00Z is 23:00 in Dubai, so the task still belongs to 5 March there.
    const std::vector<FollowUpTask> tasks{task("late-today", "2026-03-05T19:00:00Z")};
    EXPECT_EQ(ids(task_lists::list(tasks, Tab::today, now())), QStringList{"late-today"});
    clock.advance(std::chrono::hours(15));  // 01:00 on 6 March in Dubai
    // The task itself is unchanged and only the instant passed in differs, so the tab is worked
    // out anew at each call and not stored with the task.
    EXPECT_EQ(ids(task_lists::list(tasks, Tab::overdue, now())), QStringList{"late-today"});
    EXPECT_TRUE(task_lists::list(tasks, Tab::today, now()).empty());
}

TEST_F(TaskRules, RelatedNameByType) {
    Lead lead = saved(Lead{}, "1");
    lead.name = QStringLiteral("Sara");
    Client client = saved(Client{}, "2");
    client.name = QStringLiteral("Omar");
    Project project = saved(Project{}, "3");
    project.name = QStringLiteral("Vista");
    // The deal is shown by its lead's name: leadId 1 leads to Sara, which gives "Deal: Sara".
    Deal deal = saved(Deal{}, "4");
    deal.leadId = QStringLiteral("1");
    AppState& state = fill({.leads = {lead}, .clients = {client}, .projects = {project}, .deals = {deal}});
    // A known type whose record is missing keeps its label and says Unknown; an unlisted or empty
    // type gives the dash alone. The "developer" row reuses id 1, which a lead has, so matching by
    // id without the type would be noticed.
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"lead", "1", "Lead: Sara"},       {"lead", "gone", "Lead: Unknown"}, {"client", "2", "Client: Omar"},
        {"project", "3", "Project: Vista"}, {"deal", "4", "Deal: Sara"},      {"deal", "gone", "Deal: Unknown"},
        {"developer", "1", "—"},           {"", "", "—"}};
    for (const auto& [type, id, text] : cases) {
        FollowUpTask linked;
        linked.relatedType = type;
        linked.relatedId = id;
        EXPECT_EQ(task_lists::relatedName(state, linked), text) << type.toStdString() << id.toStdString();
    }
}

TEST_F(TaskRules, NewTaskIsDueInFourHoursLinkedToTheFirstLead) {
    Lead first = saved(Lead{}, "1");
    Lead second = saved(Lead{}, "2");
    Deal deal = saved(Deal{}, "9");
    deal.leadId = QStringLiteral("2");
    AppState& state = fill({.leads = {first, second}, .deals = {deal}});
    TaskEditorState form(state, std::nullopt, std::nullopt, now());
    EXPECT_EQ(form.title(), "New Task");
    // Four hours in microseconds: 4 × 3,600 × 1,000,000 = 14,400,000,000.
    EXPECT_EQ(form.dueAt.microsecondsSinceEpoch() - now().microsecondsSinceEpoch(), std::int64_t{14'400'000'000});
    EXPECT_EQ(form.priority, Priority::medium);
    EXPECT_EQ(form.relatedType, "lead");
    EXPECT_EQ(form.relatedId, "1");
    // Changing the type drops the lead chosen before and picks the first item of the new type,
    // here deal 9.
    form.chooseType(QStringLiteral("deal"));
    const auto deals = form.items();
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_EQ(form.relatedId, "9");
    // There are no projects, so the id must become empty. Keeping 9 would leave a deal's id under
    // the type "project".
    form.chooseType(QStringLiteral("project"));
    EXPECT_TRUE(form.items().empty());
    EXPECT_TRUE(form.relatedId.isEmpty());
    // "Create Follow-up Task" from the second lead's details.
    EXPECT_EQ(TaskEditorState(state, std::nullopt, std::make_pair(QStringLiteral("lead"), QStringLiteral("2")), now())
                  .relatedId,
              "2");
    // This task carries a link but no id, so the editor takes its link and still treats it as a
    // new task.
    FollowUpTask preset;
    preset.relatedType = QStringLiteral("lead");
    preset.relatedId = QStringLiteral("2");
    TaskEditorState fromPreset(state, preset, std::nullopt, now());
    EXPECT_FALSE(fromPreset.editing());
    EXPECT_EQ(fromPreset.relatedId, "2");
}

TEST_F(TaskRules, SaveChecksTitleFirstThenTheLinkAndTrims) {
    AppState& state = fill({});
    TaskEditorState form(state, std::nullopt, std::nullopt, now());
    // Three spaces trim to nothing. No related item is chosen either, so the title's message shows
    // which check comes first.
    form.taskTitle = QStringLiteral("   ");
    EXPECT_EQ(form.build().toast, "Title is required.");
    form.taskTitle = QStringLiteral("  Call back ");
    EXPECT_EQ(form.build().toast, "Select a related item.");
    // The state holds no record with id 5. The save check asks only that an id is present, not
    // that it can be found.
    form.relatedId = QStringLiteral("5");
    form.notes = QStringLiteral("  bring the brochure \n");
    form.priority = Priority::urgent;
    const auto outcome = form.build();
    ASSERT_TRUE(outcome.task.has_value());
    EXPECT_EQ(outcome.task->title, "Call back");
    EXPECT_EQ(outcome.task->notes, "bring the brochure");
    EXPECT_EQ(outcome.task->priority, Priority::urgent);
    // The form was opened without a task to edit, so the result has to be marked as local.
    EXPECT_TRUE(outcome.task->localId);
}

TEST_F(TaskRules, EditingKeepsTheIdAndADeletedLink) {
    AppState& state = fill({});
    FollowUpTask existing = task("77", "2026-03-06T06:00:00Z", true);
    existing.relatedType = QStringLiteral("lead");
    existing.relatedId = QStringLiteral("deleted");
    TaskEditorState form(state, existing, std::nullopt, now());
    EXPECT_EQ(form.title(), "Edit Task");
    EXPECT_TRUE(form.done);
    // No leads exist, so there is nothing to choose from, yet opening the editor must not clear
    // the link the way chooseType does when its list is empty.
    EXPECT_TRUE(form.items().empty());
    const auto outcome = form.build();
    ASSERT_TRUE(outcome.task.has_value());
    EXPECT_EQ(outcome.task->id, "77");
    EXPECT_EQ(outcome.task->relatedId, "deleted");
    // The stored due time is kept; the default of four hours from now applies to new tasks.
    EXPECT_EQ(outcome.task->dueAt, existing.dueAt);
}

}  // namespace

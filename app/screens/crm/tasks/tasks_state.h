// The tasks page's rules without widgets: the four lists by the agent's calendar day, the overdue mark,
// the linked record's text, and the task editor's form.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/activity/related_items.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class AppState;

namespace task_lists {

enum class Tab { overdue, today, upcoming, all };
inline constexpr std::array<Tab, 4> kTabs{Tab::overdue, Tab::today, Tab::upcoming, Tab::all};

// "Overdue", "Today", "Upcoming", "All / Done".
[[nodiscard]] QString tabTitle(Tab tab);
// The tab's tasks, earliest due first: open tasks due on an earlier local day than `now`, on its day
// (passed or not) or on a later day; every task, done or not, for `all`.
[[nodiscard]] std::vector<FollowUpTask> list(const std::vector<FollowUpTask>& tasks, Tab tab,
                                             const crm_home::DateTime& now);
// Not done and due on an earlier local day than `now`.
[[nodiscard]] bool isOverdue(const FollowUpTask& task, const crm_home::DateTime& now);
// "Lead: <name>", "Client: <name>", "Project: <name>", "Deal: <lead of the deal>" ("Unknown" for a
// missing record or deal), "—" for any other type.
[[nodiscard]] QString relatedName(const AppState& state, const FollowUpTask& task);

}  // namespace task_lists

// The task editor's form. A handed task with a server id is edited; one still carrying its local id is
// a new task whose related type and id are presets (the lead details hand such a task).
class TaskEditorState {
public:
    static inline const QString kTitleRequiredText = QStringLiteral("Title is required.");
    static inline const QString kRelatedRequiredText = QStringLiteral("Select a related item.");

    TaskEditorState(const AppState& state, std::optional<FollowUpTask> existing,
                    std::optional<std::pair<QString, QString>> prefillRelated, const crm_home::DateTime& now);

    [[nodiscard]] bool editing() const { return m_existing.has_value(); }
    [[nodiscard]] QString title() const {
        return editing() ? QStringLiteral("Edit Task") : QStringLiteral("New Task");
    }

    // The items of the related type; taking them fills an empty related id with the first item's id.
    [[nodiscard]] std::vector<crm_related::Item> items();
    void chooseType(const QString& type);

    QString taskTitle;
    QString notes;
    QString relatedType = QStringLiteral("lead");
    QString relatedId;
    Priority priority = Priority::medium;
    crm_home::DateTime dueAt;
    bool done = false;

    struct Outcome {
        std::optional<FollowUpTask> task;
        QString toast;
    };
    [[nodiscard]] Outcome build() const;

private:
    const AppState& m_state;
    std::optional<FollowUpTask> m_existing;
};

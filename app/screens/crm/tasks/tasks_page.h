// The CRM's tasks page: "Overdue", "Today", "Upcoming" and "All / Done" tabs over the follow-up tasks as
// cards of a virtual list, each with its done box and its "Edit" and "Delete" buttons, and the task
// editor opened from "Add" or a card. The page follows the store itself: a change reaches the list as
// the rows that changed.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/crm/crm_records.h"
#include "screens/crm/tasks/tasks_state.h"

#include <QWidget>

class AppState;
class CrmEmptyState;
class ZeltoLiquidTabBar;

namespace task_cards {
inline const QString kDone = QStringLiteral("done");
inline const QString kEdit = QStringLiteral("edit");
inline const QString kDelete = QStringLiteral("delete");

// The task's card: the title with its done box ("Done: <title>", on when done), the linked record and
// the due time, the priority pill and "Overdue" when it is, the notes, "Edit" and "Delete".
[[nodiscard]] VirtualCard card(const AppState& state, const FollowUpTask& task, const crm_home::DateTime& now);
}  // namespace task_cards

class TasksPage final : public QWidget {
    Q_OBJECT
public:
    explicit TasksPage(AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] task_lists::Tab tab() const { return m_tab; }
    void selectTab(task_lists::Tab tab);
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void refresh();
    // What a tap on a card's button does: saves the flipped done flag, opens the editor, or asks and deletes.
    void runAction(const QString& id, const QString& actionId);
    AppState& m_state;
    VirtualList* m_list = nullptr;
    CrmEmptyState* m_empty = nullptr;
    ZeltoLiquidTabBar* m_tabs = nullptr;
    task_lists::Tab m_tab = task_lists::Tab::overdue;
};

// The CRM's tasks page: "Overdue", "Today", "Upcoming" and "All / Done" tabs over the follow-up tasks as
// cards of a virtual list, each with its done box and a menu of "Edit" and "Delete", and the task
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
inline const QString kMenu = QStringLiteral("menu");

// The task's card: its done box at the start ("Done: <title>", checked when done), the title with the
// priority pill in the priority's colour, the linked record and the due time, the notes, "Overdue" with
// a warning mark in red when it is, and the menu button ("More") at the end.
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
    // What a tap on a card's button or menu item does: saves the flipped done flag, opens the menu (under
    // `at`, in global coordinates), opens the editor, or asks and deletes.
    void runAction(const QString& id, const QString& actionId, const QRect& at = {});
    void openMenu(const QString& id, const QRect& at);
    AppState& m_state;
    VirtualList* m_list = nullptr;
    CrmEmptyState* m_empty = nullptr;
    ZeltoLiquidTabBar* m_tabs = nullptr;
    task_lists::Tab m_tab = task_lists::Tab::overdue;
};

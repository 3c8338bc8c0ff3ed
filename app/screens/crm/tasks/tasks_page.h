// The CRM's tasks page: "Overdue", "Today", "Upcoming" and "All / Done" tabs over the follow-up tasks,
// each task a card with its done box, and the task editor opened from "Add", a card or its menu.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/tasks/tasks_state.h"
#include "ui/controls/tap_control.h"

#include <QWidget>

class AppState;
class QVBoxLayout;

// The done box of a task card; a checkbox to assistive technology.
class TaskDoneBox final : public TapControl {
    Q_OBJECT
public:
    TaskDoneBox(bool checked, const QString& name, QWidget* parent = nullptr);
    [[nodiscard]] bool isChecked() const { return m_checked; }
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    bool m_checked;
};

class TaskCard final : public QWidget {
    Q_OBJECT
public:
    TaskCard(const FollowUpTask& task, AppState& state, const crm_home::DateTime& now, QWidget* parent = nullptr);
    [[nodiscard]] const FollowUpTask& task() const { return m_task; }
    // The box was changed: the store saves the task with the new flag ("Marked done" / "Marked not done").
    void toggleDone();
    void edit();
    // The menu's "Delete": asks, then deletes the task through the store.
    void deleteTask();

private:
    FollowUpTask m_task;
    AppState& m_state;
};

class TasksPage final : public QWidget {
    Q_OBJECT
public:
    explicit TasksPage(AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] task_lists::Tab tab() const { return m_tab; }
    void selectTab(task_lists::Tab tab);

private:
    void rebuild();
    AppState& m_state;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    task_lists::Tab m_tab = task_lists::Tab::overdue;
};

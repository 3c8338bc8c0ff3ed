/*
 * Turns the store's follow-up tasks into cards and carries out what the user does with them. Data
 * flows one way: refresh() reads the store, filters by the chosen tab and hands the list a full
 * set of rows; it runs at construction, on a tab change and from the followStore() callback. Taps
 * come back as a task id and an action id, which runAction() looks up in the store at that moment,
 * so a card never holds the task itself. Edits and deletions go to the store or the editor, and no
 * row is altered in place.
 */
#include "screens/crm/tasks/tasks_page.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/pages/status_pill.h"
#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_controls.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "services/error_reporting/error_reporting.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

// The toolkit's red accent (an overdue task's mark).
const QColor kRedAccent(0xFF, 0x52, 0x52);

// Runs on its own after runAction() has returned, so the id and the guarded card pointer are taken
// by value: references could dangle once the dialog suspends the coroutine.
QCoro::Task<void> removeTask(QPointer<QWidget> card, AppState* state, QString id) {
    // Taken before the first suspension, because the store may be gone by the time the question is
    // answered.
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking =
        crm_home::confirm(card, QStringLiteral("Delete task?"), QStringLiteral("This will remove the follow-up task."));
    const bool yes = co_await std::move(asking);
    // The token is tested before `state` is dereferenced again; after a "no" nothing is touched.
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto deleting = state->deleteTask(id);
        co_await std::move(deleting);
    } catch (...) {
        // The caller drops the returned task, so an exception that left here would reach nobody;
        // it is reported instead.
        platform_errors::report(std::current_exception());
    }
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------------------

VirtualCard task_cards::card(const AppState& state, const FollowUpTask& task, const crm_home::DateTime& now) {
    VirtualCard card;
    // The key is what the list hands back with an action, and runAction() finds the task by it.
    card.key = task.id;
    card.title = task.title;
    // The box shows only an icon, so its spoken name includes the title: a task "Call Ann" gives
    // "Done: Call Ann", which tells the boxes of different cards apart.
    const QString doneName = design::context().copy(QStringLiteral("Done")) + QStringLiteral(": ") + task.title;
    VirtualCardAction done{kDone, task.done ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                           {}, doneName, task.done};
    done.checkable = true;
    card.leading = done;
    card.titlePill = VirtualCardPill{design::context().copy(crm_home::enumLabel(task.priority)), {},
                                     crm_home::priorityColor(task.priority)};
    card.corner = VirtualCardAction{kMenu, QStringLiteral("more_vert"), {}, design::context().copy(QStringLiteral("More"))};
    card.subtitle.push_back(VirtualCardLine{ui_copy::formatZeltoUiCopy(design::context().copy(
        QStringLiteral("{value1} • Due: {value2}")), {{QStringLiteral("value1"), task_lists::relatedName(state, task)},
                                                     {QStringLiteral("value2"), crm_home::fmtDateTime(task.dueAt)}})});
    const QString notes = task.notes.trimmed();
    // Notes made only of spaces are empty after trimming and add no line to the card.
    if (!notes.isEmpty()) {
        card.lines.push_back(VirtualCardLine{notes, {}, 2});
    }
    // Uses the same `now` as the tab filter. A done task in "All / Done" gets no mark, however old
    // its due time.
    if (task_lists::isOverdue(task, now)) {
        VirtualCardLine overdue{design::context().copy(QStringLiteral("Overdue")), QStringLiteral("warning_amber")};
        overdue.tone = kRedAccent;
        card.lines.push_back(overdue);
    }
    card.accessibleName = task.title;
    // Relies on the subtitle line pushed above; front() on an empty subtitle would be undefined.
    card.accessibleDescription = card.subtitle.front().text;
    return card;
}

// ---- Page ----------------------------------------------------------------------------------------------

TasksPage::TasksPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("crm_tasks_page"));
    // A rebuilt page takes over the tab of the one it replaces; without a previous page the
    // default, the overdue tab, stays.
    if (auto* previous = qobject_cast<TasksPage*>(crm_records_ui::previousPage("tasks", &state, this))) {
        m_tab = previous->m_tab;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<TasksPage> self(this);
    AppState* store = &m_state;
    auto* add = new CrmPrimaryActionButton(QStringLiteral("Add"), QStringLiteral("add"), [self, store] {
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openTaskEditor(self, *store);
        }
    });
    auto* page = new CrmPage({}, std::nullopt, this);
    page->setObjectName(QStringLiteral("crm_tasks_list"));
    page->addChild(new CrmSection(
        new CrmActionBar(new Header(QStringLiteral("Tasks"), QStringLiteral("Follow-ups grouped by urgency.")), {add})));
    QStringList titles;
    // Titles follow the order of kTabs, which is also the order of the enumerators. That lets a
    // tab index and a Tab value be cast into each other: index 2 is "Upcoming" in both.
    for (const task_lists::Tab tab : task_lists::kTabs) {
        titles.append(design::context().copy(task_lists::tabTitle(tab)));
    }
    m_tabs = new ZeltoLiquidTabBar(titles);
    m_tabs->setObjectName(QStringLiteral("crm_tasks_tabs"));
    m_tabs->setScrollable(true);
    m_tabs->setCurrentIndex(static_cast<int>(m_tab));
    m_tabs->setOnTap([self](int index) {
        // The index comes from the widget, so it is checked before it is used to read the array.
        if (self && index >= 0 && index < static_cast<int>(task_lists::kTabs.size())) {
            self->selectTab(task_lists::kTabs[static_cast<std::size_t>(index)]);
        }
    });
    page->addChild(new PremiumCrmCard(m_tabs, QMargins(6, 6, 6, 6)));
    m_empty = new CrmEmptyState(QStringLiteral("No tasks"), QStringLiteral("You are clear in this section."),
                                QStringLiteral("inbox"));
    page->addChild(m_empty);
    m_list = new VirtualList();
    m_list->setObjectName(QStringLiteral("crm_tasks_cards"));
    m_list->setAccessibleName(design::context().copy(QStringLiteral("Tasks")));
    connect(m_list, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect& at) { runAction(key, actionId, at); });
    // Opening a card is the same as choosing "Edit" in its menu.
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) { runAction(key, task_cards::kEdit); });
    page->addChild(m_list);
    layout->addWidget(page);
    crm_list_view::keepFitted(m_list, this);
    // Subscribing does not replace the first fill, so refresh() is also called directly below.
    crm_home::followStore(this, state, [this] { refresh(); });
    refresh();
}

void TasksPage::selectTab(task_lists::Tab tab) {
    m_tab = tab;
    // A tap and a call from code both end here; the bar is moved only when it shows another tab.
    if (m_tabs->currentIndex() != static_cast<int>(tab)) {
        m_tabs->setCurrentIndex(static_cast<int>(tab));
    }
    refresh();
}

void TasksPage::refresh() {
    // One reading of the clock serves the filter and the cards, so a task cannot be listed under
    // "Today" and marked overdue when midnight falls in between.
    const crm_home::DateTime now = crm_home::DateTime::now();
    const std::vector<FollowUpTask> tasks = task_lists::list(m_state.tasks(), m_tab, now);
    std::vector<VirtualCard> cards;
    cards.reserve(tasks.size());
    for (const FollowUpTask& task : tasks) {
        cards.push_back(task_cards::card(m_state, task, now));
    }
    // The empty state and the list are never shown together. Both are set before the rows are
    // moved away, as `cards` must not be read after that.
    m_empty->setVisible(cards.empty());
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
}

void TasksPage::openMenu(const QString& id, const QRect& at) {
    QPointer<TasksPage> self(this);
    // Builds one callback per menu item. Each holds the id and a guarded pointer, because the menu
    // can outlive the page or the task.
    const auto run = [self, id](const QString& actionId) {
        return [self, id, actionId] {
            if (self) {
                self->runAction(id, actionId);
            }
        };
    };
    crm_records_ui::popMenu({{QStringLiteral("Edit"), run(task_cards::kEdit)}, {QStringLiteral("Delete"), run(task_cards::kDelete)}},
                            this, at);
}

void TasksPage::runAction(const QString& id, const QString& actionId, const QRect& at) {
    // The task may have been deleted while its card or menu was still showing; an unknown id is
    // ignored.
    const auto found = std::find_if(m_state.tasks().begin(), m_state.tasks().end(),
                                    [&id](const FollowUpTask& task) { return task.id == id; });
    if (found == m_state.tasks().end()) {
        return;
    }
    // A copy, so the steps below do not depend on an iterator into a list that they may change.
    const FollowUpTask task = *found;
    if (actionId == task_cards::kDone) {
        // The new value is the opposite of the stored one, not of what the box shows: an open task
        // becomes done and the message reads "Marked done".
        const bool done = !task.done;
        auto change = m_state.setTaskDone(task, done);
        [[maybe_unused]] auto running = crm_home::runCrmMutation(
            this, std::move(change), done ? QStringLiteral("Marked done") : QStringLiteral("Marked not done"));
    } else if (actionId == task_cards::kMenu) {
        openMenu(task.id, at);
    } else if (actionId == task_cards::kEdit) {
        [[maybe_unused]] auto opening = crm_home::openTaskEditor(this, m_state, task);
    } else if (actionId == task_cards::kDelete) {
        [[maybe_unused]] auto removing = removeTask(QPointer<QWidget>(this), &m_state, task.id);
    }
}

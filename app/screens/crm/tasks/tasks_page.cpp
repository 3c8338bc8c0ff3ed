#include "screens/crm/tasks/tasks_page.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/pages/clamped_text.h"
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

namespace {

QCoro::Task<void> removeTask(QPointer<QWidget> card, AppState* state, QString id) {
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking =
        crm_home::confirm(card, QStringLiteral("Delete task?"), QStringLiteral("This will remove the follow-up task."));
    const bool yes = co_await std::move(asking);
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto deleting = state->deleteTask(id);
        co_await std::move(deleting);
    } catch (...) {
        platform_errors::report(std::current_exception());
    }
}

}  // namespace

// ---- Done box ----------------------------------------------------------------------------------------

TaskDoneBox::TaskDoneBox(bool checked, const QString& name, QWidget* parent) : TapControl(parent), m_checked(checked) {
    setFixedSize(44, 44);
    setFocusRingRadius(12);
    setAccessibleName(name);
    setToolTip(name);
    accessibility::setRole(this, QAccessible::CheckBox);
    accessibility::setChecked(this, true, checked);
}

void TaskDoneBox::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(11, 11, 22, 22);
    painter.setPen(m_checked ? QPen(Qt::NoPen) : QPen(theme.palette.outlineStrong, 2));
    painter.setBrush(m_checked ? theme.scheme.primary : QColor(Qt::transparent));
    painter.drawRoundedRect(box, 6, 6);
    if (m_checked) {
        app_icons::paint(painter, box.adjusted(3, 3, -3, -3), u"check", theme.scheme.onPrimary);
    }
}

// ---- Card ----------------------------------------------------------------------------------------------

TaskCard::TaskCard(const FollowUpTask& task, AppState& state, const crm_home::DateTime& now, QWidget* parent)
    : QWidget(parent), m_task(task), m_state(state) {
    const AppTheme& theme = design::theme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* body = nullptr;
    PremiumCrmCard* card = crm_records_ui::recordCard(&body, this);
    outer->addWidget(card);
    QPointer<TaskCard> self(this);
    card->setOnTap([self] {
        if (self) {
            self->edit();
        }
    });
    card->setAccessibleName(task.title);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    body->addLayout(row);
    auto* box = new TaskDoneBox(task.done, crm_home::copy(QStringLiteral("Done")) + QStringLiteral(": ") + task.title, card);
    connect(box, &TapControl::tapped, this, [self] {
        if (self) {
            self->toggleDone();
        }
    });
    row->addWidget(box, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(6);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(8);
    TextStyle titleStyle = theme.text.titleMedium;
    titleStyle.weight = 700;
    auto* title = new ClampedText(task.title, titleStyle, theme.palette.textPrimary, 1, card);
    title->setAccessibleName(task.title);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(crm_priority::pill(task.priority, card));
    texts->addLayout(titleRow);
    const QString meta = crm_home::copyFormat(QStringLiteral("{value1} • Due: {value2}"),
                                              {{QStringLiteral("value1"), task_lists::relatedName(state, task)},
                                               {QStringLiteral("value2"), crm_home::fmtDateTime(task.dueAt)}});
    auto* metaView = new ClampedText(meta, theme.text.bodyMedium, crm_home::secondaryText(), 1, card);
    metaView->setAccessibleName(meta);
    texts->addWidget(metaView);
    const QString notes = task.notes.trimmed();
    if (!notes.isEmpty()) {
        auto* notesView = new ClampedText(notes, theme.text.bodyMedium, crm_home::secondaryText(), 2, card);
        notesView->setAccessibleName(notes);
        texts->addWidget(notesView);
    }
    if (task_lists::isOverdue(task, now)) {
        auto* mark = new QHBoxLayout();
        mark->addWidget(new StatusPill(QStringLiteral("Overdue"), PillTone::danger,
                                       QStringLiteral("priority_high"), card));
        mark->addStretch(1);
        texts->addLayout(mark);
    }
    row->addLayout(texts, 1);
    row->addWidget(crm_records_ui::menuButton({{QStringLiteral("Edit"),
                                                [self] {
                                                    if (self) {
                                                        self->edit();
                                                    }
                                                }},
                                               {QStringLiteral("Delete"),
                                                [self] {
                                                    if (self) {
                                                        self->deleteTask();
                                                    }
                                                }}},
                                              card),
                   0, Qt::AlignTop);
}

void TaskCard::toggleDone() {
    const bool done = !m_task.done;
    auto change = m_state.setTaskDone(m_task, done);
    [[maybe_unused]] auto running = crm_home::runCrmMutation(
        this, std::move(change), done ? QStringLiteral("Marked done") : QStringLiteral("Marked not done"));
}

void TaskCard::edit() {
    [[maybe_unused]] auto opening = crm_home::openTaskEditor(this, m_state, m_task);
}

void TaskCard::deleteTask() {
    [[maybe_unused]] auto removing = removeTask(QPointer<QWidget>(this), &m_state, m_task.id);
}

// ---- Page ----------------------------------------------------------------------------------------------

TasksPage::TasksPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("crm_tasks_page"));
    if (auto* previous = qobject_cast<TasksPage*>(crm_records_ui::previousPage("tasks", &state, this))) {
        m_tab = previous->m_tab;
    }
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void TasksPage::selectTab(task_lists::Tab tab) {
    m_tab = tab;
    rebuild();
}

void TasksPage::rebuild() {
    const crm_home::DateTime now = crm_home::DateTime::now();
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
    for (const task_lists::Tab tab : task_lists::kTabs) {
        titles.append(crm_home::copy(task_lists::tabTitle(tab)));
    }
    auto* tabs = new ZeltoLiquidTabBar(titles);
    tabs->setObjectName(QStringLiteral("crm_tasks_tabs"));
    tabs->setScrollable(true);
    tabs->setCurrentIndex(static_cast<int>(m_tab));
    tabs->setOnTap([self](int index) {
        if (self && index >= 0 && index < static_cast<int>(task_lists::kTabs.size())) {
            // After the tap has finished: the bar is replaced by the rebuild.
            QMetaObject::invokeMethod(
                self,
                [self, index] {
                    if (self) {
                        self->selectTab(task_lists::kTabs[static_cast<std::size_t>(index)]);
                    }
                },
                Qt::QueuedConnection);
        }
    });
    page->addChild(new PremiumCrmCard(tabs, QMargins(6, 6, 6, 6)));
    const std::vector<FollowUpTask> tasks = task_lists::list(m_state.tasks(), m_tab, now);
    if (tasks.empty()) {
        page->addChild(new CrmEmptyState(QStringLiteral("No tasks"), QStringLiteral("You are clear in this section."),
                                         QStringLiteral("inbox")));
    }
    for (const FollowUpTask& task : tasks) {
        page->addChild(new TaskCard(task, m_state, now));
    }
    QWidget* old = m_content;
    m_content = page;
    m_layout->addWidget(page);
    if (old != nullptr) {
        old->hide();
        old->deleteLater();
    }
}

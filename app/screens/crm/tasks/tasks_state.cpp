/*
 * Decides which tasks a tab shows and in what order, how a linked record is named, and how the
 * editor's form is filled and checked. The list functions keep no state; the current time is
 * passed in, so one moment can serve a whole refresh. The form starts from a saved task, from a
 * preset or from defaults, the view edits its public fields, and build() turns them into a task or
 * a message. Taking the items of a type can also change the form, since it selects the first item
 * when none is chosen.
 */
#include "screens/crm/tasks/tasks_state.h"

#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"

#include <algorithm>

namespace task_lists {

QString tabTitle(Tab tab) {
    switch (tab) {
        case Tab::overdue:
            return QStringLiteral("Overdue");
        case Tab::today:
            return QStringLiteral("Today");
        case Tab::upcoming:
            return QStringLiteral("Upcoming");
        case Tab::all:
            return QStringLiteral("All / Done");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::vector<FollowUpTask> list(const std::vector<FollowUpTask>& tasks, Tab tab, const crm_home::DateTime& now) {
    // The local day is worked out once and then used to sort every task into a bucket.
    const crm_dashboard::LocalDay day = crm_dashboard::LocalDay::of(now);
    std::vector<FollowUpTask> out;
    for (const FollowUpTask& task : tasks) {
        if (tab == Tab::all) {
            out.push_back(task);
            continue;
        }
        // Done tasks appear only under "All / Done", which was handled above.
        if (task.done) {
            continue;
        }
        const crm_dashboard::TaskBucket bucket = day.bucketOf(task.dueAt);
        const bool keep = (tab == Tab::overdue && bucket == crm_dashboard::TaskBucket::overdue) ||
                          (tab == Tab::today && bucket == crm_dashboard::TaskBucket::dueToday) ||
                          (tab == Tab::upcoming && bucket == crm_dashboard::TaskBucket::upcoming);
        if (keep) {
            out.push_back(task);
        }
    }
    // Stable, so tasks due at the same moment keep the store's order and do not swap places
    // between refreshes.
    std::stable_sort(out.begin(), out.end(),
                     [](const FollowUpTask& a, const FollowUpTask& b) { return a.dueAt.isBefore(b.dueAt); });
    return out;
}

bool isOverdue(const FollowUpTask& task, const crm_home::DateTime& now) {
    return !task.done && crm_dashboard::bucketOf(task.dueAt, now) == crm_dashboard::TaskBucket::overdue;
}

QString relatedName(const AppState& state, const FollowUpTask& task) {
    const QString& type = task.relatedType;
    if (type == u"lead") {
        return QStringLiteral("Lead: ") + state.nameOfLead(task.relatedId);
    }
    if (type == u"client") {
        return QStringLiteral("Client: ") + state.nameOfClient(task.relatedId);
    }
    if (type == u"project") {
        return QStringLiteral("Project: ") + state.nameOfProject(task.relatedId);
    }
    if (type == u"deal") {
        // A deal is named by its lead, so the deal is looked up first and then its lead.
        for (const Deal& deal : state.deals()) {
            if (deal.id == task.relatedId) {
                return QStringLiteral("Deal: ") + state.nameOfLead(deal.leadId);
            }
        }
        return QStringLiteral("Deal: Unknown");
    }
    return QStringLiteral("—");
}

}  // namespace task_lists

TaskEditorState::TaskEditorState(const AppState& state, std::optional<FollowUpTask> existing,
                                 std::optional<std::pair<QString, QString>> prefillRelated,
                                 const crm_home::DateTime& now)
    : dueAt(now.addMicroseconds(std::int64_t{14'400} * 1'000'000)), m_state(state) {
    // A task with a local id gives only its link to the form; its title, notes and other fields
    // are dropped. An explicit `prefillRelated` wins over that link. Clearing `existing` makes
    // editing() false.
    if (existing && existing->localId) {
        // A preset for a new task, not a saved one.
        if (!prefillRelated && !existing->relatedType.isEmpty()) {
            prefillRelated = std::make_pair(existing->relatedType, existing->relatedId);
        }
        existing.reset();
    }
    m_existing = std::move(existing);
    if (m_existing) {
        taskTitle = m_existing->title;
        notes = m_existing->notes;
        relatedType = m_existing->relatedType;
        relatedId = m_existing->relatedId;
        priority = m_existing->priority;
        dueAt = m_existing->dueAt;
        done = m_existing->done;
    } else if (prefillRelated) {
        relatedType = prefillRelated->first;
        relatedId = prefillRelated->second;
    } else if (!state.leads().empty()) {
        // The type is still the default "lead" here, so the first lead's id fits it. With no leads
        // the id stays empty and build() asks for a selection.
        relatedId = state.leads().front().id;
    }
}

std::vector<crm_related::Item> TaskEditorState::items() {
    std::vector<crm_related::Item> list = crm_related::items(m_state, relatedType);
    // Not const for this reason: the form's id changes along with what the view is about to show.
    relatedId = crm_related::firstWhenEmpty(list, relatedId);
    return list;
}

void TaskEditorState::chooseType(const QString& type) {
    relatedType = type;
    // The old id belongs to a record of the previous type. It stays empty until items() is called
    // for the new one.
    relatedId.clear();
}

TaskEditorState::Outcome TaskEditorState::build() const {
    // Exactly one side is filled: a message for the first failed check, the title before the link,
    // or the task.
    Outcome outcome;
    const QString trimmedTitle = taskTitle.trimmed();
    if (trimmedTitle.isEmpty()) {
        outcome.toast = kTitleRequiredText;
        return outcome;
    }
    if (relatedId.trimmed().isEmpty()) {
        outcome.toast = kRelatedRequiredText;
        return outcome;
    }
    // An edit starts from a copy of the saved task, so what the form does not offer, such as its
    // id, is carried over as far as the JSON form holds it.
    FollowUpTask task = m_existing ? FollowUpTask::fromJson(m_existing->toJson()) : FollowUpTask{};
    task.title = trimmedTitle;
    task.relatedType = relatedType;
    task.relatedId = relatedId;
    task.dueAt = dueAt;
    task.priority = priority;
    task.done = done;
    task.notes = notes.trimmed();
    outcome.task = std::move(task);
    return outcome;
}

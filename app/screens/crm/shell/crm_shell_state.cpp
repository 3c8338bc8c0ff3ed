// The CRM shell's rules: layout by width, badges and counts from the store, the command bar's content,
// the selected page and one synchronisation at a time.
#include "screens/crm/shell/crm_shell_state.h"

#include "screens/crm/shell/crm_pages.h"
#include "services/crm/crm_state.h"

namespace crm_shell {

// Derives what the shell shows from plain inputs: a width, the store and a given time. The free
// functions keep no state, so equal inputs give equal layouts, badges and counts. CrmShellState
// holds what does change, the selected page and the flag that admits one sync at a time.
CrmShellLayout layoutFor(int width) {
    if (width >= 1100) {
        return CrmShellLayout::desktop;
    }
    return width >= 600 ? CrmShellLayout::medium : CrmShellLayout::mobile;
}

int bottomBarEntries(int width) {
    return width >= 360 ? 4 : 3;
}

namespace {

// A task due exactly now is not overdue yet; the comparison is strict.
int overdueOpenTasks(const AppState& state, const crm_home::DateTime& now) {
    const std::int64_t nowMicros = now.microsecondsSinceEpoch();
    int count = 0;
    for (const FollowUpTask& task : state.tasks()) {
        if (!task.done && task.dueAt.microsecondsSinceEpoch() < nowMicros) {
            ++count;
        }
    }
    return count;
}

std::optional<QString> countBadge(std::size_t count) {
    if (count == 0) {
        return std::nullopt;
    }
    return QString::number(count);
}

}  // namespace

std::optional<QString> sidebarBadge(const AppState& state, int index, const crm_home::DateTime& now) {
    switch (index) {
        case crm_pages::leads:
            return countBadge(state.leads().size());
        case crm_pages::deals:
            return countBadge(state.deals().size());
        case crm_pages::projects:
            return countBadge(state.projects().size());
        case crm_pages::tasks:
            return countBadge(static_cast<std::size_t>(overdueOpenTasks(state, now)));
        default:
            return std::nullopt;
    }
}

std::optional<QString> moreSheetBadge(const AppState& state, int index, const crm_home::DateTime& now) {
    if (index == crm_pages::projects) {
        return std::nullopt;
    }
    return sidebarBadge(state, index, now);
}

InsightCounts insightCounts(const AppState& state, const crm_home::DateTime& now) {
    InsightCounts counts;
    for (const FollowUpTask& task : state.tasks()) {
        // Looks at the day, not the hour: at 15:00 an open task due at 9:00 today counts here and
        // as overdue.
        if (!task.done && crm_home::isSameLocalDay(task.dueAt, now)) {
            ++counts.followUpsToday;
        }
    }
    for (const Deal& deal : state.deals()) {
        if (deal.stage != DealStage::closed && deal.stage != DealStage::canceled) {
            ++counts.activeDeals;
        }
    }
    return counts;
}

CommandBarContent commandBarContent(bool sectionShowsUtilityBar, bool sectionRoot) {
    // Tested first, so a visible utility bar wins even at a section's root.
    if (sectionShowsUtilityBar) {
        return {false, false, true};
    }
    if (sectionRoot) {
        return {true, true, true};  // the title row carries "Quick create"
    }
    return {false, true, true};
}

}  // namespace crm_shell

int CrmShellState::resolveIndex() {
    if (m_selected < 0 || m_selected >= crm_pages::kCount) {
        m_selected = 0;
    }
    return m_selected;
}

QCoro::Task<std::optional<bool>> CrmShellState::sync(AppState& state) {
    // The check and the flag below run without a wait between them, so a second call on the same
    // thread cannot slip in.
    if (m_syncing) {
        co_return std::nullopt;
    }
    m_syncing = true;
    // The coroutine's own copy outlives this object, whose destructor sets it to false. Testing it
    // after the wait avoids writing m_syncing into freed memory.
    const std::shared_ptr<bool> alive = m_alive;
    bool ok = true;
    try {
        auto running = state.syncNow();
        co_await std::move(running);
    } catch (...) {
        ok = false;
    }
    if (*alive) {
        m_syncing = false;
    }
    co_return ok;
}

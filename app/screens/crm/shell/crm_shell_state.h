// The CRM shell's rules without widgets: which layout a width gets, the badges and counts read from the
// store, what the command bar holds where the shell is shown, the selected page and one sync at a time.
#pragma once

#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppState;

enum class CrmShellLayout { desktop, medium, mobile };

namespace crm_shell {

// Desktop from 1100, medium from 600, mobile below (the width the CRM's pane gives it).
[[nodiscard]] CrmShellLayout layoutFor(int width);
// The mobile bottom bar's entries: 4 from 360, else 3.
[[nodiscard]] int bottomBarEntries(int width);

// The sidebar's badge: leads (1), deals (2), projects (3) and overdue open tasks (6) when at least one.
[[nodiscard]] std::optional<QString> sidebarBadge(const AppState& state, int index,
                                                  const crm_home::DateTime& now);
// The more sheet's badge: the same without projects.
[[nodiscard]] std::optional<QString> moreSheetBadge(const AppState& state, int index,
                                                    const crm_home::DateTime& now);

// Open tasks due on the local calendar day of `now`, and deals neither closed nor canceled.
struct InsightCounts {
    int followUpsToday = 0;
    int activeDeals = 0;
};
[[nodiscard]] InsightCounts insightCounts(const AppState& state, const crm_home::DateTime& now);

// What the command bar shows, by whether the workspace section shows its utility bar (which then holds
// "Sync CRM") and whether the shell is a workspace section's root page.
struct CommandBarContent {
    bool titleRow = false;
    bool sync = false;
    bool quickCreate = false;
};
[[nodiscard]] CommandBarContent commandBarContent(bool sectionShowsUtilityBar, bool sectionRoot);

}  // namespace crm_shell

class CrmShellState {
public:
    CrmShellState() = default;
    ~CrmShellState() { *m_alive = false; }
    CrmShellState(const CrmShellState&) = delete;
    CrmShellState& operator=(const CrmShellState&) = delete;

    [[nodiscard]] int selectedIndex() const { return m_selected; }
    // The index the next build shows: the selected one, or 0 when it is out of range (the selection is
    // then set to 0).
    int resolveIndex();
    void select(int index) { m_selected = index; }
    [[nodiscard]] bool syncing() const { return m_syncing; }

    // One synchronisation at a time; a second call while one runs returns at once with nothing.
    // Gives true when the store synchronised, false when it failed; none when it was refused.
    QCoro::Task<std::optional<bool>> sync(AppState& state);

private:
    int m_selected = 0;
    bool m_syncing = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

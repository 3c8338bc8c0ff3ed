// Who may use the market monitor and its way in: `open` checks the intelligence right, the tab (0 Market
// … 5 Insights), then the module controls in order ("workspace.propertyInsights" on tab 5 only,
// "workspace.intelligenceMap", "workspace.zeltoMonitor"), stops when the calling view went away during a
// wait, checks the right and the account again, and pushes the workspace page until it closes.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

// What `open` needs of the shell; bound by the wiring (tests give their own). Must not be capturing
// lambda coroutines: return a coroutine function's task.
struct MonitorOpenHooks {
    // IntelligenceV2Access::permitted() and identity() when empty.
    std::function<bool()> permitted;
    std::function<QString()> identity;
    // The calling view is still on screen (empty counts as gone).
    std::function<bool()> isMounted;
    // The module controls' answer for the key (they show their own blocked sheet on a refusal).
    std::function<QCoro::Task<bool>(QString moduleKey)> canOpen;
    // Pushes the workspace page on `tab` inside its module boundaries and completes once it is closed.
    std::function<QCoro::Task<void>(int tab)> pushPage;
};

namespace MonitorAccess {

inline constexpr char kIntelligenceModule[] = "workspace.intelligenceMap";
inline constexpr char kMonitorModule[] = "workspace.zeltoMonitor";
inline constexpr char kInsightsModule[] = "workspace.propertyInsights";
inline constexpr int kInsightsTab = 5;
inline constexpr int kTabCount = 6;

// IntelligenceV2Access::permitted().
[[nodiscard]] bool allowed();
// The module keys a page on `tab` stands behind, outermost first (the insights module on tab 5 only).
[[nodiscard]] QStringList moduleKeys(int tab);
// True once the page was opened and then closed; false when it was not opened.
QCoro::Task<bool> open(MonitorOpenHooks hooks, int tab = 0);

}  // namespace MonitorAccess

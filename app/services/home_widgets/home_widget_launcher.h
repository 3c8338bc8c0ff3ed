// Which home-widget modules the signed-in user may be offered, the launcher that opens one by its id,
// and the link coordinator the workspace dashboard keeps while it is shown.
#pragma once

#include "services/home_widgets/home_widget_models.h"

#include <QCoro/QCoroTask>

#include <functional>

// The pages the launcher can push itself (modules outside the workspace's registry).
enum class HomeWidgetPage { exclusiveCatalogue, deals, financeRequests, wallet, walletHistory };

// What the launcher needs of the view it opens from; bound by the shell. Every member may be empty
// (an empty `isMounted` counts as gone, an empty `canOpen` as a refusal).
struct HomeWidgetOpener {
    // The view the launcher opens from is still on screen.
    std::function<bool()> isMounted;
    // The workspace's module registry has an entry of that name.
    std::function<bool(const QString& id)> hasRegistryEntry;
    // Starts that registry entry (which asks the module gate itself).
    std::function<void(const QString& id)> startRegistryEntry;
    // The module gate's answer for the key (shows the blocked sheet on a refusal). Must not be a
    // capturing lambda coroutine: return a coroutine function's task.
    std::function<QCoro::Task<bool>(const QString& moduleKey)> canOpen;
    // Pushes `page` inside a module boundary for `moduleKey`.
    std::function<void(const QString& moduleKey, HomeWidgetPage page)> pushModulePage;
};

namespace home_widget_launcher {

// Signed in as "provider" or "handyman", the team key granted (and "ai" for insights and ZERO), never
// the marketplace for an employee, the wallet history only with online payment, and not hidden.
[[nodiscard]] bool canDiscoverHomeWidgetModule(const HomeWidgetModule& module);
[[nodiscard]] QList<HomeWidgetModule> availableHomeWidgetModules();
// Opens the module when allowed; stops quietly when the view goes or the account changes meanwhile.
QCoro::Task<void> openHomeWidgetModule(HomeWidgetOpener opener, QString id);

}  // namespace home_widget_launcher

// Rewrites the stored selection in its normalised form while the dashboard is shown. Nothing of the
// operating system is observed on this desktop.
class HomeWidgetLinkCoordinator {
public:
    // `isMounted` and `languageCode` describe the dashboard (either may be empty).
    HomeWidgetLinkCoordinator(std::function<bool()> isMounted, std::function<QString()> languageCode);

    // Completes at once: no lifecycle observer, no listener on the controls' revision here.
    void start();
    // The dashboard's inherited dependencies changed (its locale): take the snapshot.
    void _sync();
    // Runs _sync on "resumed" only when registered as a lifecycle observer (never here).
    void didChangeAppLifecycleState(bool resumed);
    void dispose();
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

private:
    void _syncSnapshot();
    std::function<bool()> m_isMounted;
    std::function<QString()> m_languageCode;
    bool m_disposed = false;
    bool m_observing = false;
};

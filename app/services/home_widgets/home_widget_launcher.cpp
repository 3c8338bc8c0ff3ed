// Offering and opening home-widget modules; the dashboard's link coordinator.
#include "services/home_widgets/home_widget_launcher.h"

#include "services/module_controls/module_gate_service.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QLoggingCategory>

// Decides which home-widget modules the current session may see, opens one on request and passes
// the user's selection to the bridge as a snapshot. canDiscoverHomeWidgetModule is the shared
// rule: it filters the catalogue and is asked again during an opening, since the session can
// change while the coroutine waits. The coordinator uses the same filtered list when it saves a
// snapshot on resume.
Q_LOGGING_CATEGORY(lcHomeWidgets, "zelto.home_widgets")

namespace {

// A missing isMounted function counts as not mounted, so an opener without one opens nothing.
bool mounted(const HomeWidgetOpener& opener) {
    return opener.isMounted && opener.isMounted();
}

// An id without a page gives nullopt, and openHomeWidgetModule then pushes nothing.
std::optional<HomeWidgetPage> pageOf(const QString& id) {
    if (id == u"exclusiveCatalog") {
        return HomeWidgetPage::exclusiveCatalogue;
    }
    if (id == u"deals") {
        return HomeWidgetPage::deals;
    }
    if (id == u"financeRequests") {
        return HomeWidgetPage::financeRequests;
    }
    if (id == u"wallet") {
        return HomeWidgetPage::wallet;
    }
    if (id == u"walletHistory") {
        return HomeWidgetPage::walletHistory;
    }
    return std::nullopt;
}

}  // namespace

namespace home_widget_launcher {

bool canDiscoverHomeWidgetModule(const HomeWidgetModule& module) {
    const AppStore& store = main::appStore();
    if (!store.isLoggedIn()) {
        return false;
    }
    const QString type = store.userType();
    if (type != u"provider" && type != u"handyman") {
        return false;
    }
    if (!store.canAccessTeamFeature(module.teamFeature)) {
        return false;
    }
    // These two need the "ai" feature on top of their own teamFeature; lacking either one hides
    // them.
    if ((module.id == u"propertyInsights" || module.id == u"zeltoZero") &&
        !store.canAccessTeamFeature(QStringLiteral("ai"))) {
        return false;
    }
    if (type == u"handyman" && module.id == u"pemqaMarketplace") {
        return false;
    }
    if (module.id == u"walletHistory" && !main::appConfigurationStore().onlinePaymentStatus()) {
        return false;
    }
    // The gate is asked under "workspace." plus the id, such as "workspace.wallet";
    // openHomeWidgetModule builds the same key for canOpen.
    return !ZeltoModuleGateService::instance().isHidden(QStringLiteral("workspace.") + module.id);
}

QList<HomeWidgetModule> availableHomeWidgetModules() {
    QList<HomeWidgetModule> available;
    for (const HomeWidgetModule& module : home_widget_models::catalogue()) {
        if (canDiscoverHomeWidgetModule(module)) {
            available.append(module);
        }
    }
    return available;
}

QCoro::Task<void> openHomeWidgetModule(HomeWidgetOpener opener, QString id) {
    const std::optional<HomeWidgetModule> module = home_widget_models::homeWidgetModule(id);
    if (!module || !canDiscoverHomeWidgetModule(*module)) {
        co_return;
    }
    // Remembered before the first wait: if another user has logged in meanwhile, stillFor fails
    // even when that user could open the module too.
    const qint64 userId = main::appStore().userId();
    QCoro::Task<void> loaded = ZeltoModuleGateService::instance().ensureLoaded();
    co_await std::move(loaded);
    const auto stillFor = [&] {
        return mounted(opener) && main::appStore().userId() == userId &&
               canDiscoverHomeWidgetModule(*module);
    };
    if (!stillFor()) {
        co_return;
    }
    // A registry entry ends the opening here, whether or not a start function is set, and canOpen
    // is not asked on this path.
    if (opener.hasRegistryEntry && opener.hasRegistryEntry(id)) {
        if (opener.startRegistryEntry) {
            opener.startRegistryEntry(id);
        }
        co_return;
    }
    const QString key = QStringLiteral("workspace.") + id;
    if (!opener.canOpen) {
        co_return;
    }
    QCoro::Task<bool> asked = opener.canOpen(key);
    const bool allowed = co_await std::move(asked);
    // Permission alone is not enough: the view, the user or the module's access may have changed
    // while canOpen was pending.
    if (!allowed || !stillFor()) {
        co_return;
    }
    const std::optional<HomeWidgetPage> page = pageOf(id);
    if (page && opener.pushModulePage) {
        opener.pushModulePage(key, *page);
    }
}

}  // namespace home_widget_launcher

HomeWidgetLinkCoordinator::HomeWidgetLinkCoordinator(std::function<bool()> isMounted,
                                                     std::function<QString()> languageCode)
    : m_isMounted(std::move(isMounted)), m_languageCode(std::move(languageCode)) {}

void HomeWidgetLinkCoordinator::start() {
    // No operating-system widget surface here: nothing to observe.
}

void HomeWidgetLinkCoordinator::_sync() {
    _syncSnapshot();
}

void HomeWidgetLinkCoordinator::didChangeAppLifecycleState(bool resumed) {
    // Resuming does nothing unless m_observing is set, and dispose clears it.
    if (resumed && m_observing) {
        _sync();
    }
}

void HomeWidgetLinkCoordinator::dispose() {
    m_disposed = true;
    m_observing = false;
}

void HomeWidgetLinkCoordinator::_syncSnapshot() {
    try {
        const HomeWidgetSelection selection = HomeWidgetBridge::load();
        // With an empty selection save is not called, so no snapshot is written from here.
        if (m_disposed || !m_isMounted || !m_isMounted() || selection.modules().isEmpty()) {
            return;
        }
        const QString language = m_languageCode ? m_languageCode() : QStringLiteral("en");
        // The module list is worked out at this moment, so it follows the current login, user type
        // and gate.
        HomeWidgetBridge::save(selection, language, home_widget_launcher::availableHomeWidgetModules());
    } catch (const std::exception& error) {
        // A standard exception from loading or saving ends here as a debug line and does not reach
        // the lifecycle callback.
        qCDebug(lcHomeWidgets).noquote() << "Home widget snapshot unavailable" << error.what();
    }
}

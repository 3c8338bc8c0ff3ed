// The root navigator's side of notification taps.
#include "shell/notification_routes.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "networks/rest_apis.h"
#include "services/home_widgets/home_widget_launcher.h"
#include "services/module_controls/workspace_module_keys.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "utils/toast_rules.h"

#include <QPointer>

#include <map>

namespace {

// Turns a tapped notification into a page on the root navigator. Features register page builders,
// an insight reader and a registry starter in one process-wide table, and the tap handlers look
// them up at the moment of the tap, so registration has to come before it. Plain targets go
// through open, which builds the page at once. Home-widget modules go to a detached launcher,
// which gets callbacks for the module gate and for pushing the page inside a boundary.
struct Routes {
    std::map<notification_routes::Target, notification_routes::PageBuilder> builders;
    std::function<std::optional<QString>(const QMap<QString, QString>&)> insightIdReader;
    std::function<bool(const QString&, QWidget*)> registryStarter;
};

// Built on first use, so a feature can register from its own static initialisation without
// depending on the order in which files are initialised.
Routes& routes() {
    static Routes instance;
    return instance;
}

// Deal routes carry the numeric id, so case 42 becomes /booking/42 and record 42 becomes
// /service/42. Order, marketplace and insight routes are fixed; the order's id travels only in the
// request.
QString routeName(const notification_routes::Request& request) {
    switch (request.target) {
        case notification_routes::Target::dealCase:
            return QStringLiteral("/booking/%1").arg(request.id);
        case notification_routes::Target::dealRecord:
            return QStringLiteral("/service/%1").arg(request.id);
        case notification_routes::Target::propertyInsight:
            return QStringLiteral("/insight");
        case notification_routes::Target::marketplaceOrder:
            return QStringLiteral("/marketplace/order");
        case notification_routes::Target::marketplace:
            return QStringLiteral("/marketplace");
        case notification_routes::Target::workspaceModule:
            return u'/' + request.text;
    }
    return {};
}

void showUnavailable() {
    common::showAppToast(notification_routes::unavailableMessage(), AppToastType::info);
}

// Pushes the request's page on the root navigator, or says that this version has none yet.
void open(const notification_routes::Request& request) {
    AppNavigator* navigator = AppNavigator::root();
    if (navigator == nullptr) {
        return;
    }
    const auto found = routes().builders.find(request.target);
    QWidget* page = nullptr;
    try {
        // An unregistered target and a registered but empty builder both end as null, which leads
        // to the unavailable toast below.
        page = found != routes().builders.end() && found->second ? found->second(request) : nullptr;
    } catch (const notification_routes::Refused& refused) {
        // Returning here keeps the refusal's own message from being followed by the unavailable
        // toast.
        common::showAppToast(refused.message, AppToastType::error);
        return;
    }
    if (page == nullptr) {
        showUnavailable();
        return;
    }
    navigator->push(page, routeName(request));
}

bool isRegistryName(const QString& id) {
    for (const ServiceKey key : workspace_module_control::allServiceKeys()) {
        if (workspace_module_control::serviceKeyName(key) == id) {
            return true;
        }
    }
    return false;
}

// The page pointer and the key are taken by value so that they live in the coroutine's frame while
// it waits for the gate.
QCoro::Task<bool> askGate(QPointer<QWidget> context, QString moduleKey) {
    QCoro::Task<bool> asked = ZeltoModuleGateTap::canOpen(context, moduleKey);
    co_return co_await std::move(asked);
}

void pushModulePage(const QString& moduleKey, HomeWidgetPage page) {
    AppNavigator* navigator = AppNavigator::root();
    if (navigator == nullptr) {
        return;
    }
    notification_routes::Request request;
    request.target = notification_routes::Target::workspaceModule;
    // The text chosen here serves twice, as the page id handed to the builder and as the route
    // name: walletHistory opens under /walletHistory. The catalogue's enumerator and its text
    // differ in spelling, so the text cannot be derived from the enumerator.
    switch (page) {
        case HomeWidgetPage::exclusiveCatalogue:
            request.text = QStringLiteral("exclusiveCatalog");
            break;
        case HomeWidgetPage::deals:
            request.text = QStringLiteral("deals");
            break;
        case HomeWidgetPage::financeRequests:
            request.text = QStringLiteral("financeRequests");
            break;
        case HomeWidgetPage::wallet:
            request.text = QStringLiteral("wallet");
            break;
        case HomeWidgetPage::walletHistory:
            request.text = QStringLiteral("walletHistory");
            break;
    }
    const auto found = routes().builders.find(request.target);
    // Checked before a boundary is made, so that a missing builder gives a toast and no empty page
    // is pushed.
    if (found == routes().builders.end() || !found->second) {
        showUnavailable();
        return;
    }
    // The boundary keeps this copy and the request for as long as it may build content, so a later
    // registration for the target does not change a page already open.
    notification_routes::PageBuilder builder = found->second;
    auto* boundary = new WorkspaceModuleBoundary(moduleKey, [builder, request](QWidget* parent) {
        QWidget* content = builder(request);
        if (content != nullptr) {
            // The builder returns a page without a parent; giving it the boundary's widget here
            // lets Qt delete it together with that widget.
            content->setParent(parent);
        }
        return content;
    });
    navigator->push(boundary, routeName(request));
}

}  // namespace

namespace notification_routes {

void setPageBuilder(Target target, PageBuilder builder) {
    routes().builders[target] = std::move(builder);
}

PageBuilder pageBuilder(Target target) {
    const auto found = routes().builders.find(target);
    return found != routes().builders.end() ? found->second : PageBuilder();
}

void setInsightIdReader(std::function<std::optional<QString>(const QMap<QString, QString>&)> reader) {
    routes().insightIdReader = std::move(reader);
}

void setRegistryStarter(std::function<bool(const QString& id, QWidget* context)> starter) {
    routes().registryStarter = std::move(starter);
}

QString unavailableMessage() {
    return ui_copy::zeltoUiCopy(app_language::currentCode(),
                                QStringLiteral("This page is not available in this version yet."));
}

void resetForTests() {
    routes() = Routes{};
}

}  // namespace notification_routes

bool ShellNotificationNavigator::hasCurrentPage() const {
    const AppNavigator* navigator = AppNavigator::root();
    return navigator != nullptr && navigator->currentPage() != nullptr;
}

// Packs what the launcher needs into callbacks and starts it detached. The launcher may still be
// running when this method returns, so the callbacks capture the page pointer and nothing of this
// object.
void ShellNotificationNavigator::openHomeWidgetModule(const QString& moduleKey) {
    AppNavigator* navigator = AppNavigator::root();
    if (navigator == nullptr) {
        return;
    }
    // The page may be deleted while the launcher waits; the QPointer then turns null, which
    // isMounted reports as false.
    const QPointer<QWidget> context = navigator->currentPage();
    HomeWidgetOpener opener;
    opener.isMounted = [context] { return !context.isNull(); };
    opener.hasRegistryEntry = [](const QString& id) { return isRegistryName(id); };
    opener.startRegistryEntry = [context](const QString& id) {
        // The starter is looked up when the callback runs. A missing starter and one that returns
        // false both show the unavailable toast.
        const auto& starter = routes().registryStarter;
        if (!starter || !starter(id, context.data())) {
            showUnavailable();
        }
    };
    opener.canOpen = [context](const QString& key) { return askGate(context, key); };
    opener.pushModulePage = [](const QString& key, HomeWidgetPage page) { pushModulePage(key, page); };
    rest_apis::startDetached(home_widget_launcher::openHomeWidgetModule(std::move(opener), moduleKey),
                             "home-widget module from a notification");
}

std::optional<QString> ShellNotificationNavigator::propertyInsightId(
    const QMap<QString, QString>& data) const {
    const auto& reader = routes().insightIdReader;
    // Until a reader is registered no data yields an id, so openPropertyInsight returns without a
    // toast.
    return reader ? reader(data) : std::nullopt;
}

void ShellNotificationNavigator::openPropertyInsight(const QMap<QString, QString>& data) {
    // Without a valid insight id nothing opens.
    if (!propertyInsightId(data)) {
        return;
    }
    notification_routes::Request request;
    request.target = notification_routes::Target::propertyInsight;
    // The whole data map goes into the request, since the id read above serves only as a check and
    // is not passed on.
    request.data = data;
    open(request);
}

void ShellNotificationNavigator::openMarketplaceOrder(const QString& orderPublicId) {
    notification_routes::Request request;
    request.target = notification_routes::Target::marketplaceOrder;
    request.text = orderPublicId;
    open(request);
}

void ShellNotificationNavigator::openMarketplace(int initialTab) {
    notification_routes::Request request;
    request.target = notification_routes::Target::marketplace;
    request.tab = initialTab;
    open(request);
}

void ShellNotificationNavigator::openDealCase(qint64 bookingId) {
    notification_routes::Request request;
    request.target = notification_routes::Target::dealCase;
    request.id = bookingId;
    open(request);
}

void ShellNotificationNavigator::openDealRecord(qint64 serviceId) {
    notification_routes::Request request;
    request.target = notification_routes::Target::dealRecord;
    request.id = serviceId;
    open(request);
}

ShellNotificationNavigator& ShellNotificationNavigator::instance() {
    static ShellNotificationNavigator navigator;
    return navigator;
}

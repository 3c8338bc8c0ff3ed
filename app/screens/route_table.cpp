// The route table of the first screens.
#include "screens/route_table.h"

#include "screens/maintenance/maintenance_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/placeholders/placeholder_page.h"
#include "screens/splash/splash_screen.h"
#include "services/startup/startup_flow.h"

#include <QHash>

namespace app_routes {

namespace {

// A function-local static is built on first use, so a builder can be registered during static
// initialisation of another source without depending on its order. build() and setBuilder() share
// this one table.
QHash<int, Builder>& installed() {
    static QHash<int, Builder> builders;
    return builders;
}

QWidget* placeholder(AppRoute route, QWidget* parent) {
    switch (route) {
    case AppRoute::workspace:
        return new PlaceholderPage(QStringLiteral("workspace"), QStringLiteral("Workspace"), parent);
    case AppRoute::workspaceEmployee:
        return new PlaceholderPage(QStringLiteral("workspace_employee"), QStringLiteral("Workspace (employee mode)"),
                                   parent);
    case AppRoute::workspaceEmployeeMode:
        return new PlaceholderPage(QStringLiteral("workspace_employee_mode"), QStringLiteral("Workspace (employee mode)"),
                                   parent);
    case AppRoute::access:
        return new PlaceholderPage(QStringLiteral("access"), QStringLiteral("Welcome to ZELTO"), parent);
    case AppRoute::signIn:
    // Shares the sign-in page with any route not named above. build() handles splash and
    // maintenance itself, so they do not get here.
    default:
        return new PlaceholderPage(QStringLiteral("sign_in"), QStringLiteral("Sign in"), parent);
    }
}

}  // namespace

QString name(AppRoute route) {
    switch (route) {
    case AppRoute::splash:
        return QStringLiteral("Splash");
    case AppRoute::maintenance:
        return QStringLiteral("Maintenance");
    case AppRoute::workspace:
        return QStringLiteral("Provider dashboard");
    case AppRoute::workspaceEmployee:
        return QStringLiteral("Provider dashboard (employee)");
    case AppRoute::signIn:
        return QStringLiteral("Sign in");
    case AppRoute::access:
        return QStringLiteral("Access");
    case AppRoute::workspaceEmployeeMode:
        return QStringLiteral("Provider dashboard (employee mode)");
    }
    // Reached only by a value outside the enumerators, as the switch has no default.
    return QStringLiteral("Sign in");
}

AppRoute forFirstScreen(FirstScreen screen) {
    switch (screen) {
    case FirstScreen::maintenance:
        return AppRoute::maintenance;
    case FirstScreen::workspace:
        return AppRoute::workspace;
    case FirstScreen::workspaceEmployee:
        // The employee first screen opens the employee mode route, not the similarly named
        // workspaceEmployee.
        return AppRoute::workspaceEmployeeMode;
    case FirstScreen::access:
        return AppRoute::access;
    case FirstScreen::signIn:
        return AppRoute::signIn;
    }
    return AppRoute::signIn;
}

// An installed builder wins over every built-in page, splash and maintenance included. A missing
// entry yields an empty builder, which tests false and falls through to the switch. The builder is
// a copy, so it may replace its own entry while it runs.
QWidget* build(AppRoute route, QWidget* parent) {
    if (const Builder builder = installed().value(static_cast<int>(route))) {
        return builder(parent);
    }
    switch (route) {
    case AppRoute::splash:
        return new SplashScreen(parent);
    case AppRoute::maintenance:
        return new MaintenanceModeScreen(parent);
    default:
        return placeholder(route, parent);
    }
}

// An empty builder removes the entry, which brings the built-in page back; the table therefore
// never holds an empty one.
void setBuilder(AppRoute route, Builder builder) {
    if (builder) {
        installed().insert(static_cast<int>(route), std::move(builder));
    } else {
        installed().remove(static_cast<int>(route));
    }
}

// The route is captured by value and the page is built only when the navigation calls the lambda
// with its parent, so the builder installed at that moment is used.
void openAsOnlyPage(AppRoute route) {
    desktop_navigation::desktopOpenRoot([route](QWidget* parent) { return build(route, parent); }, name(route));
}

}  // namespace app_routes

// The developer network and the exclusive module: the tab dashboard's "Exclusive" tab and the home
// widget "exclusiveCatalog" (notification route workspaceModule) open the exclusive hub; the sign-in
// screen's entry step ends with the invitation to apply to the network when its configuration has
// applications open. Outside a section root the hub's header opens the notifications and the profile.
#include "main/wiring/feature_wiring.h"

#include "networks/qova/public_qova_network.h"
#include "screens/auth/sign_in_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/notifications/notification_fragment.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/qova/developers_exclusive_screen.h"
#include "screens/qova/qova_application_entry.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "shell/notification_routes.h"

namespace feature_wiring {

void installNetwork() {
    DevelopersExclusiveScreen::setHeaderOpeners(
        {[](QWidget* from) { (void)NotificationFragment::open(from); },
         [](QWidget* from) {
             desktop_navigation::desktopPush(
                 from, [](QWidget* parent) { return new ProviderProfileFragment(parent, false); }, QStringLiteral("/profile"));
         }});
    SignInScreen::setEntryFooter(
        [](QWidget* parent) -> QWidget* { return new QovaApplicationEntry(&PublicQovaNetwork::applicationsOpen, parent); });
    dashboard_openers::setPage(provider_dashboard::DashboardPage::exclusive,
                               [](const DashboardPageContext&, QWidget* parent) { return new DevelopersExclusiveScreen(parent); });
    notification_routes::setPageBuilder(
        notification_routes::Target::workspaceModule,
        [earlier = notification_routes::pageBuilder(notification_routes::Target::workspaceModule)](
            const notification_routes::Request& request) -> QWidget* {
            if (request.text == u"exclusiveCatalog") {
                return new DevelopersExclusiveScreen();
            }
            return earlier ? earlier(request) : nullptr;
        });
}

}  // namespace feature_wiring

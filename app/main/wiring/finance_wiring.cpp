// Commission financing: the home's "Financing Requests" opener, the workspace's "Requests" section (the
// list as a section root, without its back button), the home-widget module "financeRequests", the
// finance request's browser location, and the deal case's "Open Financing" and "Go to Financing",
// which open the financing page of that deal case.
#include "main/wiring/feature_wiring.h"

#include "screens/deal_case/booking_detail_screen.h"
#include "screens/deal_case/stages/deal_stage_flows.h"
#include "screens/finance/finance_request_details_page.h"
#include "screens/finance/finance_requests_page.h"
#include "screens/finance/finance_views.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_pages.h"
#include "services/navigation/browser_location.h"
#include "shell/notification_routes.h"

namespace feature_wiring {

void installFinance() {
    section_pages::setBuilder(ProviderSectionId::financeRequests,
                              [](QWidget* parent) { return new FinanceRequestsPage({}, parent); });

    ProviderHomeOpeners home = home_openers::get();
    home.openFinanceRequests = [](QWidget* from) {
        desktop_navigation::desktopPush(
            from, [](QWidget* parent) { return new FinanceRequestsPage({}, parent); },
            QStringLiteral("/finance-requests"));
    };
    home_openers::set(std::move(home));

    notification_routes::setPageBuilder(
        notification_routes::Target::workspaceModule,
        [earlier = notification_routes::pageBuilder(notification_routes::Target::workspaceModule)](
            const notification_routes::Request& request) -> QWidget* {
            if (request.text == u"financeRequests") {
                return new FinanceRequestsPage();
            }
            return earlier ? earlier(request) : nullptr;
        });

    browser_page_routes::setDetailPageBuilder(BrowserDetailPageKind::financeRequestDetails,
                                              [](const BrowserDetailPage& page) -> QWidget* {
                                                  return page.id && *page.id > 0
                                                             ? new FinanceRequestDetailsPage(*page.id)
                                                             : nullptr;
                                              });

    const auto openFinancing = [](QWidget* from, std::int64_t bookingId) {
        finance_views::openFinancing(from, bookingId);
    };
    deal_stage_flows::setFinancingOpener(openFinancing);
    BookingDetailScreen::setFinancingOpener(openFinancing);
}

}  // namespace feature_wiring

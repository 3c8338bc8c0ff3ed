// The deal case page and every way it opens by id: a row of the deals list, a booking notification on
// the notifications page, a tapped push notification, and the deal wizard's thank-you dialog.
#include "main/wiring/feature_wiring.h"

#include "screens/deal_case/booking_detail_screen.h"
#include "screens/deal_wizard/deal_wizard_openers.h"
#include "screens/deals_list/booking_fragment.h"
#include "screens/notifications/notification_fragment.h"
#include "shell/notification_routes.h"

namespace feature_wiring {

void installDealCase() {
    DealsListOpeners deals = dealsListOpeners();
    deals.openDealCase = [](QWidget* from, qint64 bookingId) { BookingDetailScreen::open(from, bookingId); };
    setDealsListOpeners(std::move(deals));

    NotificationOpeners notifications = notificationOpeners();
    notifications.openDealCase = [](QWidget* from, qint64 bookingId) { BookingDetailScreen::open(from, bookingId); };
    setNotificationOpeners(std::move(notifications));

    notification_routes::setPageBuilder(notification_routes::Target::dealCase,
                                        [](const notification_routes::Request& request) -> QWidget* {
                                            return request.id > 0 ? new BookingDetailScreen(request.id) : nullptr;
                                        });

    // The thank-you dialog's "Generate QR Code" has no page of its own to push from: the root navigator.
    deal_wizard_openers::setDealCaseOpener([](qint64 bookingId) { BookingDetailScreen::open(nullptr, bookingId); });
}

}  // namespace feature_wiring

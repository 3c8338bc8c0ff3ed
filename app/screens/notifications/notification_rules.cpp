// The notification list's rules.
#include "screens/notifications/notification_rules.h"

#include <algorithm>

namespace notification_rules {

// The table is built on the first call and handed out by reference afterwards.
// NotificationScreenState::count walks it and uses each entry's enum value as an index into its
// five counters, so a tab missing here would stay at 0 after an answer, and a sixth tab needs a
// larger counter array.
const std::vector<NotifTabInfo>& tabs() {
    static const std::vector<NotifTabInfo> list = {
        {NotifTab::all, QStringLiteral("All"), QStringLiteral("inbox"), QStringLiteral("It Looks A Bit Empty Here"),
         QStringLiteral("We'll notify you once we have something for you")},
        {NotifTab::unread, QStringLiteral("Unread"), QStringLiteral("mail_outline"), QStringLiteral("You're all caught up"),
         QStringLiteral("No unread notifications right now.")},
        {NotifTab::bookings, QStringLiteral("Bookings"), QStringLiteral("event_available"), QStringLiteral("No booking updates"),
         QStringLiteral("Booking activity will appear here.")},
        {NotifTab::payments, QStringLiteral("Payments"), QStringLiteral("account_balance_wallet"), QStringLiteral("No payment activity"),
         QStringLiteral("Wallet, payouts and withdrawals show here.")},
        {NotifTab::updates, QStringLiteral("Updates"), QStringLiteral("campaign"), QStringLiteral("Nothing new"),
         QStringLiteral("Service and general updates show here.")},
    };
    return list;
}

QString tabType(const NotificationData& notification) {
    if (!notification.data || !notification.data->notificationType) {
        return {};
    }
    return *notification.data->notificationType;
}

bool isPayment(const QString& type) {
    // The word "payment" by itself matches nothing here: "payment_message_status" is a booking
    // type. "withdraw" also covers longer forms such as "withdrawal_done".
    return type.contains(u"wallet") || type.contains(u"payout") || type.contains(u"withdraw");
}

bool isBooking(const QString& type) {
    return type.contains(u"booking") || type.contains(u"payment_message_status");
}

bool isService(const QString& type) {
    return type.contains(u"service_request_approved") || type.contains(u"service_request_reject") ||
           type.contains(u"service");
}

bool isUnread(const NotificationData& notification) {
    return !notification.readAt.has_value();
}

bool matchesTab(const NotificationData& notification, NotifTab tab) {
    const QString type = tabType(notification);
    switch (tab) {
    case NotifTab::all:
        return true;
    case NotifTab::unread:
        return isUnread(notification);
    case NotifTab::bookings:
        return isBooking(type);
    case NotifTab::payments:
        return isPayment(type);
    case NotifTab::updates:
        // What is left over after bookings and payments, so service types land here, and so does a
        // notification without a type. A type holding both "booking" and "wallet" counts in both
        // of those tabs, so the tab counts need not add up to the total.
        return !isBooking(type) && !isPayment(type);
    }
    return false;
}

int countFor(const std::vector<NotificationData>& list, NotifTab tab) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [tab](const NotificationData& n) { return matchesTab(n, tab); }));
}

NotifVisual visualFor(const NotificationData& notification) {
    const QString type = tabType(notification);
    // The first match wins. A type with both "wallet" and "booking" is drawn as a payment,
    // although matchesTab lists it under both tabs.
    if (isPayment(type)) {
        return {NotifCategory::payment, QStringLiteral("account_balance_wallet"), QColor(0xFF34D399), QStringLiteral("Payment")};
    }
    if (isBooking(type)) {
        return {NotifCategory::booking, QStringLiteral("event_available"), QColor(0xFF38BDF8), QStringLiteral("Booking")};
    }
    if (isService(type)) {
        return {NotifCategory::service, QStringLiteral("home_repair_service"), QColor(0xFFFBBF24), QStringLiteral("Service")};
    }
    return {NotifCategory::update, QStringLiteral("notifications_active"), QColor(0xFFA78BFA), QStringLiteral("Update")};
}

QString titleFor(const NotificationData& notification) {
    if (!notification.data) {
        return QStringLiteral("-");
    }
    const Data& data = *notification.data;
    // An empty subject counts as absent and falls through to the type.
    if (data.subject && !data.subject->isEmpty()) {
        return *data.subject;
    }
    // This reads the record's `type`, not the notification type the tabs go by.
    // "NEW_BOOKING_ADDED" becomes "New booking added"; an absent type gives an empty title, not
    // "-".
    QString type = data.type.value_or(QString());
    type.replace(u'_', u' ');
    if (type.isEmpty()) {
        return type;
    }
    return type.left(1).toUpper() + type.mid(1).toLower();
}

int tabPillWidth(int available, double s) {
    // The cast drops the fraction. At scale 1, a width of 400 gives (400 - 40) / 3 = 120, 300
    // gives 86.7 and is raised to 104, and 700 gives 220 and is cut to 180. An int width picks
    // this overload, a double width the unrounded one. The scale must not be negative, or the
    // clamp's bounds would be reversed.
    return static_cast<int>(std::clamp((available - 40 * s) / 3, 104 * s, 180 * s));
}

QString badgeText(int count) {
    if (count <= 0) {
        return {};
    }
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

bool opensAsPanel(int windowWidth) {
    return windowWidth >= kPanelMinimumWindowWidth;
}

double panelWidth(double windowWidth) {
    // A 1400 wide window gives 420. At the 700 threshold 30 % is just 210, so the lower bound of
    // 380 applies.
    return std::clamp(windowWidth * 0.3, 380.0, 460.0);
}

double layoutScale(double windowWidth) {
    return std::clamp(windowWidth / 390.0, 0.9, 1.25);
}

double tabPillWidth(double availableWidth, double scale) {
    return std::clamp((availableWidth - 40 * scale) / 3, 104 * scale, 180 * scale);
}

QString routingType(const NotificationData& notification) {
    if (!notification.data) {
        return {};
    }
    if (notification.data->notificationType) {
        return *notification.data->notificationType;
    }
    return notification.data->type.value_or(QString());
}

bool hasDataId(const NotificationData& notification) {
    // The order matters: each test makes the next dereference valid.
    return notification.data && notification.data->id && !notification.data->id->is_null();
}

std::optional<std::int64_t> integerId(const NotificationData& notification) {
    if (!hasDataId(notification)) {
        return std::nullopt;
    }
    const boost::json::value& id = *notification.data->id;
    if (id.is_int64()) {
        return id.get_int64();
    }
    // An unsigned id above INT64_MAX does not fit the signed result and is refused. So are strings
    // and fractions: "12" and 12.5 both give no id.
    if (id.is_uint64() && id.get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(id.get_uint64());
    }
    return std::nullopt;
}

TapRoute routeFor(const NotificationData& notification, const QString& userType) {
    const QString type = routingType(notification);
    // The briefing and insight rules come before the user type is looked at, so they hold for
    // every user.
    if (type.startsWith(u"qova_briefing_")) {
        return {TapAction::weeklyBrief, {}, {}};
    }
    if (type == u"zelto_property_insight") {
        QString insight = notification.data ? notification.data->insightId.value_or(QString()) : QString();
        return {TapAction::propertyInsight, {}, insight};
    }
    const bool withId = hasDataId(notification);
    if (userType == u"handyman") {
        if (isBooking(type) && withId) {
            return {TapAction::dealCase, QStringLiteral("booking"), {}};
        }
        // A default route means the detail sheet with an empty readKind, so tap sends no read
        // marking.
        return {};
    }
    if (userType == u"provider") {
        // Payments go before bookings and need no data id; a type matching both leads to the
        // wallet history.
        if (isPayment(type)) {
            return {TapAction::walletHistory, {}, {}};
        }
        if (isBooking(type) && withId) {
            return {TapAction::dealCase, QStringLiteral("booking"), {}};
        }
        // Narrower than isService: another type containing "service" ends in the sheet.
        if ((type.contains(u"service_request_approved") || type.contains(u"service_request_reject")) && withId) {
            return {TapAction::dealRecord, QStringLiteral("service"), {}};
        }
        return {};
    }
    return {};
}

}  // namespace notification_rules

// The notification list's rules: tabs, categories, titles, counts, the panel's size, and where a tapped
// notification leads.
#pragma once

#include "models/notifications/notification_list.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

enum class NotifTab { all, unread, bookings, payments, updates };
enum class NotifCategory { payment, booking, service, update };

struct NotifTabInfo {
    NotifTab tab;
    // English label and icon name.
    QString label;
    QString icon;
    // The empty state's English title and subtitle.
    QString emptyTitle;
    QString emptySubtitle;
};

struct NotifVisual {
    NotifCategory category = NotifCategory::update;
    QString icon;
    QColor colour;
    // English label.
    QString label;
};

namespace notification_rules {

[[nodiscard]] const std::vector<NotifTabInfo>& tabs();

// "notification-type", or "" when the data record or the field is absent.
[[nodiscard]] QString tabType(const NotificationData& notification);
// Case-sensitive substring rules on that type.
[[nodiscard]] bool isPayment(const QString& type);
[[nodiscard]] bool isBooking(const QString& type);
[[nodiscard]] bool isService(const QString& type);
[[nodiscard]] bool isUnread(const NotificationData& notification);
[[nodiscard]] bool matchesTab(const NotificationData& notification, NotifTab tab);
[[nodiscard]] int countFor(const std::vector<NotificationData>& list, NotifTab tab);
[[nodiscard]] NotifVisual visualFor(const NotificationData& notification);
// The subject; else the type with "_" as blanks, first letter upper-cased, the rest lower-cased; "-"
// without a data record.
[[nodiscard]] QString titleFor(const NotificationData& notification);
// The count badge: the number, "99+" from 100; "" for 0 or less.
[[nodiscard]] QString badgeText(int count);

// A window at least this wide opens the page as a panel from the end edge.
inline constexpr int kPanelMinimumWindowWidth = 700;
[[nodiscard]] bool opensAsPanel(int windowWidth);
// clamp(window width × 0.3, 380, 460).
[[nodiscard]] double panelWidth(double windowWidth);
// clamp(window width / 390, 0.9, 1.25).
[[nodiscard]] double layoutScale(double windowWidth);
// A tab pill's width in a row `available` wide at scale `s`: clamp((available − 40 s) / 3, 104 s, 180 s).
[[nodiscard]] int tabPillWidth(int available, double s);
// clamp((available − 40 s) / 3, 104 s, 180 s).
[[nodiscard]] double tabPillWidth(double availableWidth, double scale);

// ---- Taps ----

enum class TapAction { weeklyBrief, propertyInsight, dealCase, dealRecord, walletHistory, detailSheet };

struct TapRoute {
    TapAction action = TapAction::detailSheet;
    // "booking" or "service" when a read marking goes first; empty otherwise.
    QString readKind;
    // The insight id for property insights (empty when absent).
    QString insightId;
};

// "notification-type" when present, else "type" when present, else "".
[[nodiscard]] QString routingType(const NotificationData& notification);
// The first matching rule of the routing table for the signed-in user's type. For the deal case and
// the deal record the route still needs an integer data id; without one it ends in the sheet.
[[nodiscard]] TapRoute routeFor(const NotificationData& notification, const QString& userType);
// The data id when it is a JSON integer.
[[nodiscard]] std::optional<std::int64_t> integerId(const NotificationData& notification);
// The data id is present and not null.
[[nodiscard]] bool hasDataId(const NotificationData& notification);

}  // namespace notification_rules

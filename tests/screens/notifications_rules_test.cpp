// The notifications page's rules: classification into tabs and categories, titles, the badge, the
// panel's size and scale, and where a tap leads for each kind of notification and user.
#include "screens/notifications/notification_rules.h"

#include "utils/json_read.h"

#include "ui/controls/app_icons.h"

#include <gtest/gtest.h>

namespace {

using namespace notification_rules;

// Builds a row whose data is present, unlike a bare NotificationData{}, which the tests pass
// separately. An argument left at std::nullopt means the field is absent, while QString() means it
// is there but empty, and the rules are tested on both.
NotificationData notification(std::optional<QString> notificationType, std::optional<QString> type = std::nullopt,
                              std::optional<boost::json::value> id = std::nullopt, bool unread = true) {
    NotificationData row;
    // The timestamp alone marks a row as read, so an unread row leaves readAt unset.
    if (!unread) {
        row.readAt = QStringLiteral("2025-01-01 10:00:00");
    }
    Data data;
    data.notificationType = std::move(notificationType);
    data.type = std::move(type);
    data.id = std::move(id);
    row.data = data;
    return row;
}

// Tabs and category are separate answers, so one row may sit in two tabs but has one category.
// "wallet_booking" is listed under bookings and payments, yet counts as a payment.
// "payment_message_status" is a booking and stays out of the payments tab despite its name.
// Matching is case-sensitive: "Booking_Update" lands in updates, where "booking_update" gets the
// booking icon in the next test.
TEST(NotificationRules, TabsAndCategoryByNotificationTypeOnly) {
    struct Case {
        std::optional<QString> type;
        bool bookings;
        bool payments;
        bool updates;
        NotifCategory category;
    };
    const Case cases[] = {
        {QStringLiteral("wallet_booking"), true, true, false, NotifCategory::payment},
        {QStringLiteral("payment_message_status"), true, false, false, NotifCategory::booking},
        {QStringLiteral("payout"), false, true, false, NotifCategory::payment},
        {QStringLiteral("withdraw_request"), false, true, false, NotifCategory::payment},
        {QStringLiteral("service_request_approved"), false, false, true, NotifCategory::service},
        {QStringLiteral("Booking_Update"), false, false, true, NotifCategory::update},
        {std::nullopt, false, false, true, NotifCategory::update},
        {QString(), false, false, true, NotifCategory::update},
    };
    for (const Case& c : cases) {
        // The record's own type plays no part.
        const NotificationData row = notification(c.type, QStringLiteral("booking"));
        // Names the failing row in the output, and value_or keeps the row without a type
        // distinguishable from the one with an empty type.
        SCOPED_TRACE(c.type.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_TRUE(matchesTab(row, NotifTab::all));
        EXPECT_EQ(matchesTab(row, NotifTab::bookings), c.bookings);
        EXPECT_EQ(matchesTab(row, NotifTab::payments), c.payments);
        EXPECT_EQ(matchesTab(row, NotifTab::updates), c.updates);
        EXPECT_EQ(visualFor(row).category, c.category);
    }
    // The unread tab looks at the read state and not at the type, so the meaningless type "x" is
    // enough here.
    EXPECT_TRUE(matchesTab(notification(QStringLiteral("x")), NotifTab::unread));
    EXPECT_FALSE(matchesTab(notification(QStringLiteral("x"), std::nullopt, std::nullopt, false), NotifTab::unread));
    // A row with no data at all must still get a category, and it is the same one as for an
    // unknown type.
    EXPECT_EQ(visualFor(NotificationData{}).category, NotifCategory::update);
}

// Each category's icon and colour, and each tab's icon: a wallet, a calendar with a check mark, a toolbox,
// a ringing bell; the tabs an inbox, unread mail, the calendar, the wallet and a megaphone.
TEST(NotificationRules, CategoriesAndTabsCarryTheirOwnIcons) {
    struct Case {
        const char* type;
        const char* icon;
        QRgb colour;
    };
    // The colours are QRgb values whose leading FF is full opacity, and "news" stands for a type
    // that no specific rule claims.
    const Case cases[] = {
        {"wallet_credit", "account_balance_wallet", 0xFF34D399},
        {"booking_update", "event_available", 0xFF38BDF8},
        {"service_request_approved", "home_repair_service", 0xFFFBBF24},
        {"news", "notifications_active", 0xFFA78BFA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const NotifVisual visual = visualFor(notification(QString::fromUtf8(c.type)));
        EXPECT_EQ(visual.icon, QString::fromUtf8(c.icon));
        EXPECT_EQ(visual.colour, QColor(c.colour));
        // A matching name does not prove that the app can draw the icon, so the set itself is
        // asked too.
        EXPECT_TRUE(app_icons::has(visual.icon)) << "drawn by the app's set";
    }
    // Collecting the icons in sequence makes the comparison below fix the number and order of the
    // tabs as well as their icons.
    QStringList icons;
    for (const NotifTabInfo& tab : tabs()) {
        icons << tab.icon;
        EXPECT_TRUE(app_icons::has(tab.icon)) << tab.icon.toStdString();
    }
    EXPECT_EQ(icons, (QStringList{QStringLiteral("inbox"), QStringLiteral("mail_outline"), QStringLiteral("event_available"),
                                  QStringLiteral("account_balance_wallet"), QStringLiteral("campaign")}));
}

// The subject wins over the type, and the type is made readable: "booking_CONFIRMED" becomes
// "Booking confirmed", with the underscore turned into a space and only the first letter capital.
// The source is the record's own type, not its notification type, which is just "booking" here.
TEST(NotificationRules, TitleFallsBackOnTheTypeThenADash) {
    NotificationData row = notification(QStringLiteral("booking"), QStringLiteral("booking_CONFIRMED"));
    EXPECT_EQ(titleFor(row), QStringLiteral("Booking confirmed"));
    row.data->subject = QStringLiteral("Deal approved");
    EXPECT_EQ(titleFor(row), QStringLiteral("Deal approved"));
    // A subject that is present but empty still does not bring back the dash, which is the answer
    // for a row without data.
    row.data->subject = QString();
    row.data->type = std::nullopt;
    EXPECT_EQ(titleFor(row), QString()) << "empty subject and type: empty, not a dash";
    EXPECT_EQ(titleFor(NotificationData{}), QStringLiteral("-"));
}

// Values on both sides of each limit pin where it falls. The panel's 420 is 30 % of 1400; at that
// share 1000 and 2000 would give 300 and 600, but the results stay at 380 and 460. The scale is
// relative to 390, so 487.5 gives exactly the upper limit of 1.25. A tab pill of 120 is 30 % of
// 400, held between 104 and 180.
TEST(NotificationRules, BadgePanelAndScaleClamps) {
    EXPECT_EQ(badgeText(0), QString());
    EXPECT_EQ(badgeText(7), QStringLiteral("7"));
    EXPECT_EQ(badgeText(99), QStringLiteral("99"));
    EXPECT_EQ(badgeText(100), QStringLiteral("99+"));
    EXPECT_FALSE(opensAsPanel(699));
    EXPECT_TRUE(opensAsPanel(700));
    EXPECT_DOUBLE_EQ(panelWidth(1000), 380);
    EXPECT_DOUBLE_EQ(panelWidth(1400), 420);
    EXPECT_DOUBLE_EQ(panelWidth(2000), 460);
    EXPECT_DOUBLE_EQ(layoutScale(300), 0.9);
    EXPECT_DOUBLE_EQ(layoutScale(390), 1.0);
    EXPECT_DOUBLE_EQ(layoutScale(487.5), 1.25);
    EXPECT_DOUBLE_EQ(layoutScale(900), 1.25);
    EXPECT_DOUBLE_EQ(tabPillWidth(400, 1.0), 120);
    EXPECT_DOUBLE_EQ(tabPillWidth(200, 1.0), 104);
    EXPECT_DOUBLE_EQ(tabPillWidth(1000, 1.0), 180);
}

TEST(NotificationRules, TapRoutesByKindAndUserType) {
    const boost::json::value id = 812;
    struct Case {
        NotificationData row;
        const char* userType;
        TapAction action;
        const char* readKind;
    };
    // The helper has no parameter for the insight id, so this row is completed by hand before the
    // table copies it.
    NotificationData insight = notification(std::nullopt, QStringLiteral("zelto_property_insight"));
    insight.data->insightId = QStringLiteral("77");
    // The same row can lead elsewhere for another user: "wallet" opens the history for a provider
    // but the detail sheet for a handyman. A deal needs an id, so "booking" without one falls back
    // on the detail sheet. An empty readKind goes with each route that opens no deal.
    const Case cases[] = {
        {notification(QStringLiteral("qova_briefing_weekly")), "handyman", TapAction::weeklyBrief, ""},
        {notification(QStringLiteral("qova_briefing_weekly")), "other", TapAction::weeklyBrief, ""},
        {insight, "provider", TapAction::propertyInsight, ""},
        {notification(QStringLiteral("booking"), std::nullopt, id), "handyman", TapAction::dealCase, "booking"},
        {notification(QStringLiteral("wallet"), std::nullopt, id), "handyman", TapAction::detailSheet, ""},
        {notification(QStringLiteral("wallet"), std::nullopt, id), "provider", TapAction::walletHistory, ""},
        {notification(QStringLiteral("booking"), std::nullopt, id), "provider", TapAction::dealCase, "booking"},
        // Routing falls back on "type" when "notification-type" is absent.
        {notification(std::nullopt, QStringLiteral("booking"), id), "provider", TapAction::dealCase, "booking"},
        {notification(QStringLiteral("booking")), "provider", TapAction::detailSheet, ""},
        {notification(QStringLiteral("service_request_approved"), std::nullopt, 57), "provider", TapAction::dealRecord,
         "service"},
        {notification(QStringLiteral("service_request_rejected"), std::nullopt, 57), "provider", TapAction::dealRecord,
         "service"},
        {notification(QStringLiteral("service_update"), std::nullopt, 57), "provider", TapAction::detailSheet, ""},
        {notification(QStringLiteral("booking"), std::nullopt, id), "user", TapAction::detailSheet, ""},
        {NotificationData{}, "provider", TapAction::detailSheet, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(routingType(c.row).toStdString() + " as " + c.userType);
        const TapRoute route = routeFor(c.row, QString::fromLatin1(c.userType));
        EXPECT_EQ(route.action, c.action);
        EXPECT_EQ(route.readKind, QString::fromLatin1(c.readKind));
    }
    EXPECT_EQ(routeFor(insight, QStringLiteral("provider")).insightId, QStringLiteral("77"));
    // An id written as text is not converted, even when it holds digits only; just the JSON number
    // 812 counts.
    EXPECT_EQ(integerId(notification(QStringLiteral("booking"), std::nullopt, boost::json::value("812"))), std::nullopt);
    EXPECT_EQ(integerId(notification(QStringLiteral("booking"), std::nullopt, id)), 812);
}

}  // namespace

// The notification list: in-app copies of the push notifications with their payload.
#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The payload of a notification. The notification screen routes by "notification-type", then "type".
struct Data {
    // The object the notification is about (a deal case or deal record id), as the back end sent it.
    std::optional<boost::json::value> id;
    std::optional<QString> type;
    // The title line: "subject", or for a property insight its "title" when one came.
    std::optional<QString> subject;
    std::optional<QString> message;
    std::optional<QString> notificationType;
    std::optional<QString> checkBookingType;
    // The text form of whatever came.
    std::optional<QString> insightId;

    bool operator==(const Data&) const = default;
    [[nodiscard]] static Data fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct NotificationData {
    std::optional<QString> id;
    // Absent for an unread notification.
    std::optional<QString> readAt;
    std::optional<QString> createdAt;
    std::optional<QString> profileImage;
    std::optional<Data> data;

    bool operator==(const NotificationData&) const = default;
    [[nodiscard]] static NotificationData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct NotificationListResponse {
    std::optional<std::vector<NotificationData>> notificationData;
    std::optional<std::int64_t> allUnreadCount;

    [[nodiscard]] static NotificationListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// The notifications the notifications list benchmarks show: bookings, wallet credits, approved deal
// records and announcements in turn, one unread in five, as the back end sends them.
#pragma once

#include <boost/json.hpp>

#include <string>

namespace bench_notifications {

// Notification `index` (0-based).
inline boost::json::object notification(int index) {
    static const char* types[] = {"booking_status", "wallet_credit", "service_request_approved", "announcement"};
    const boost::json::object data{
        {"id", 800 + index},
        {"type", types[index % 4]},
        {"subject", "Deal case " + std::to_string(800 + index) + " moved to the SPA stage"},
        {"message", "The buyer signed the SPA; the developer's approval is next. Open the deal case to upload the receipt."},
        {"notification-type", index % 4 == 1 ? "wallet" : "booking"}};
    boost::json::object json{{"id", std::to_string(index + 1)}, {"created_at", "2025-11-21 08:00"}, {"data", data}};
    json["read_at"] = index % 5 == 0 ? boost::json::value(nullptr) : boost::json::value("2025-11-21 09:00");
    return json;
}

}  // namespace bench_notifications

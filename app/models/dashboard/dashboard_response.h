// The home dashboards of an agent (also in employee mode) and of an employee, with their commission
// scheme, wallet row, lead-store summary and monthly revenue points. Typed fields are strict.
#pragma once

#include "models/deals/booking_data.h"
#include "models/deals/booking_detail.h"
#include "models/deals/service_data.h"
#include "models/team_permissions.h"
#include "models/user_data.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The account's commission scheme; its JSON text is kept under "DASHBOARD_COMMISSION".
struct Commission {
    std::optional<json_read::JsonNumber> commission;
    std::optional<QString> createdAt;
    std::optional<QString> deletedAt;
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> status;
    std::optional<QString> type;
    std::optional<QString> updatedAt;

    [[nodiscard]] static Commission fromJson(const boost::json::object& json);
    // "commission", "created_at", "id", "name", "status", "type", "updated_at", "deleted_at".
    [[nodiscard]] boost::json::object toJson() const;
};

struct ProviderWallet {
    std::optional<std::int64_t> id;
    std::optional<QString> title;
    std::optional<std::int64_t> userId;
    std::optional<json_read::JsonNumber> amount;
    std::optional<std::int64_t> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    [[nodiscard]] static ProviderWallet fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// The agent's purchases in the lead store; counts never absent, never failing.
struct LeadStoreSummary {
    std::int64_t totalLeads = 0;
    // At most the total.
    std::int64_t deliveredLeads = 0;
    std::int64_t purchaseCount = 0;
    std::int64_t remainingLeads = 0;
    std::optional<std::int64_t> latestPurchaseId;
    QString latestProjectName;
    QString latestStatus;

    [[nodiscard]] static LeadStoreSummary fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    // Delivered ÷ total within 0..1; 0 below one lead.
    [[nodiscard]] double progress() const;
};

namespace dashboard_response {
// Missing or null 0; an integer as it is; a real truncated; anything else its text as a decimal
// integer, 0 when that fails.
[[nodiscard]] std::int64_t _toInt(const boost::json::value* value);
}  // namespace dashboard_response

// One point of the monthly revenue chart.
struct RevenueChartData {
    QString month;
    double revenue = 0;

    [[nodiscard]] bool operator==(const RevenueChartData&) const = default;
};

// "monthly_revenue"."revenueData": one object per month, January first, each keyed by its month
// number ("3" for March); at most twelve points (later entries are ignored). Required: a missing
// block or list fails the answer.
[[nodiscard]] std::vector<RevenueChartData> readRevenueChart(const boost::json::object& answer);

struct DashboardResponse {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    DashboardResponse();
    DashboardResponse(const DashboardResponse&);
    DashboardResponse(DashboardResponse&&) noexcept;
    DashboardResponse& operator=(const DashboardResponse&);
    DashboardResponse& operator=(DashboardResponse&&) noexcept;
    ~DashboardResponse();

    bool hasBookingKyc = false;
    bool hasEnrolledBookingKyc = false;
    std::optional<bool> status;
    std::optional<std::int64_t> totalBooking;
    std::optional<std::int64_t> totalService;
    std::optional<json_read::JsonNumber> todayCash;
    std::optional<json_read::JsonNumber> totalCashInHand;
    std::optional<std::int64_t> totalActiveHandyman;
    std::optional<std::vector<ServiceData>> service;
    std::optional<std::vector<UserData>> handyman;
    std::optional<json_read::JsonNumber> totalRevenue;
    std::optional<Commission> commission;
    // 0 in a record made empty by a screen.
    std::optional<std::int64_t> isEmailVerified = 0;
    std::optional<ProviderWallet> providerWallet;
    std::optional<QStringList> onlineHandyman;
    std::optional<std::vector<PostJobData>> postRequests;
    std::optional<std::vector<BookingData>> upcommingBooking;
    std::optional<json_read::JsonNumber> notificationUnreadCount;
    std::optional<json_read::JsonNumber> remainingPayout;
    std::optional<LeadStoreSummary> leadStoreSummary;
    // The text form of whatever came.
    std::optional<QString> teamRole;
    // Never absent: the role's (or "member"'s) defaults merged with what came.
    TeamPermissions teamPermissions = TeamPermissionKeys::defaultsForRole(u"member");
    // The revenue chart of this answer.
    std::vector<RevenueChartData> chart;

    [[nodiscard]] static DashboardResponse fromJson(const boost::json::object& json);
};

struct HandymanDashBoardResponse {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    HandymanDashBoardResponse();
    HandymanDashBoardResponse(const HandymanDashBoardResponse&);
    HandymanDashBoardResponse(HandymanDashBoardResponse&&) noexcept;
    HandymanDashBoardResponse& operator=(const HandymanDashBoardResponse&);
    HandymanDashBoardResponse& operator=(HandymanDashBoardResponse&&) noexcept;
    ~HandymanDashBoardResponse();

    std::optional<Commission> commission;
    std::optional<std::vector<RatingData>> handymanReviews;
    std::optional<bool> status;
    std::optional<json_read::JsonNumber> todayBooking;
    std::optional<json_read::JsonNumber> todayCash;
    std::optional<json_read::JsonNumber> totalCashInHand;
    std::optional<json_read::JsonNumber> totalBooking;
    std::optional<json_read::JsonNumber> totalRevenue;
    std::optional<std::vector<BookingData>> upcommingBooking;
    std::optional<std::int64_t> isHandymanAvailable;
    std::optional<std::int64_t> completedBooking;
    std::optional<json_read::JsonNumber> notificationUnreadCount;
    std::optional<std::int64_t> isEmailVerified;
    std::optional<json_read::JsonNumber> remainingPayout;
    std::optional<json_read::JsonNumber> employeeSplitPercent;
    std::optional<json_read::JsonNumber> providerRetainedPercent;
    std::optional<QString> splitStatus;
    std::optional<std::int64_t> splitRequiresApproval;
    std::vector<RevenueChartData> chart;

    [[nodiscard]] static HandymanDashBoardResponse fromJson(const boost::json::object& json);
};

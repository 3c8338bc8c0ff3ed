// Reading the dashboards and their revenue chart.
#include "models/dashboard/dashboard_response.h"

#include "locale/formats.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

using json_read::boolean;
using json_read::integer;
using json_read::number;
using json_read::text;
using model_json::putOrNull;

Commission Commission::fromJson(const boost::json::object& json) {
    Commission c;
    c.commission = number(json, "commission");
    c.createdAt = text(json, "created_at");
    c.deletedAt = text(json, "deleted_at");
    c.id = integer(json, "id");
    c.name = text(json, "name");
    c.status = integer(json, "status");
    c.type = text(json, "type");
    c.updatedAt = text(json, "updated_at");
    return c;
}

boost::json::object Commission::toJson() const {
    boost::json::object json;
    putOrNull(json, "commission", commission);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    putOrNull(json, "status", status);
    putOrNull(json, "type", type);
    putOrNull(json, "updated_at", updatedAt);
    putOrNull(json, "deleted_at", deletedAt);
    return json;
}

ProviderWallet ProviderWallet::fromJson(const boost::json::object& json) {
    return ProviderWallet{integer(json, "id"),     text(json, "title"),     integer(json, "user_id"),
                          number(json, "amount"),  integer(json, "status"), text(json, "created_at"),
                          text(json, "updated_at")};
}

boost::json::object ProviderWallet::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "title", title);
    putOrNull(json, "user_id", userId);
    putOrNull(json, "amount", amount);
    putOrNull(json, "status", status);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "updated_at", updatedAt);
    return json;
}

namespace dashboard_response {

namespace {

std::optional<std::int64_t> decimalInteger(const QString& text) {
    bool ok = false;
    const qlonglong parsed = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
}

std::int64_t truncated(double value) {
    return json_read::JsonNumber(value).toInt64();
}

}  // namespace

std::int64_t _toInt(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_double()) {
        return truncated(value->get_double());
    }
    return decimalInteger(json_read::textForm(*value)).value_or(0);
}

std::optional<std::int64_t> latestPurchaseId(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_double()) {
        return truncated(value->get_double());
    }
    return decimalInteger(json_read::textForm(*value));
}

}  // namespace dashboard_response

namespace {

const boost::json::value* present(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    return value == nullptr || value->is_null() ? nullptr : value;
}

QString textFormOrEmpty(const boost::json::object& json, std::string_view key) {
    const auto* value = present(json, key);
    return value == nullptr ? QString() : json_read::textForm(*value);
}

bool isTrue(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

}  // namespace

LeadStoreSummary LeadStoreSummary::fromJson(const boost::json::object& json) {
    LeadStoreSummary summary;
    const auto* total = present(json, "total_leads");
    summary.totalLeads =
        dashboard_response::_toInt(total != nullptr ? total : json.if_contains("lead_count"));
    const auto* delivered = present(json, "delivered_leads");
    summary.deliveredLeads = std::min(
        dashboard_response::_toInt(delivered != nullptr ? delivered : json.if_contains("delivered_count")),
        summary.totalLeads);
    summary.purchaseCount = dashboard_response::_toInt(json.if_contains("purchase_count"));
    summary.remainingLeads = dashboard_response::_toInt(json.if_contains("remaining_leads"));
    summary.latestPurchaseId = dashboard_response::latestPurchaseId(json.if_contains("latest_purchase_id"));
    summary.latestProjectName = textFormOrEmpty(json, "latest_project_name");
    summary.latestStatus = textFormOrEmpty(json, "latest_status");
    return summary;
}

boost::json::object LeadStoreSummary::toJson() const {
    boost::json::object json;
    json["purchase_count"] = purchaseCount;
    json["total_leads"] = totalLeads;
    json["delivered_leads"] = deliveredLeads;
    json["remaining_leads"] = remainingLeads;
    putOrNull(json, "latest_purchase_id", latestPurchaseId);
    json["latest_project_name"] = model_json::toJsonText(latestProjectName);
    json["latest_status"] = model_json::toJsonText(latestStatus);
    return json;
}

double LeadStoreSummary::progress() const {
    if (totalLeads < 1) {
        return 0.0;
    }
    return std::clamp(static_cast<double>(deliveredLeads) / static_cast<double>(totalLeads), 0.0, 1.0);
}

std::vector<RevenueChartData> readRevenueChart(const boost::json::object& answer) {
    const boost::json::object* monthly = json_read::object(answer, "monthly_revenue");
    if (monthly == nullptr) {
        throw json_read::JsonReadError("monthly_revenue", "object", "nothing");
    }
    const boost::json::array* data = json_read::array(*monthly, "revenueData");
    if (data == nullptr) {
        throw json_read::JsonReadError("revenueData", "list", "nothing");
    }
    const QStringList& labels = constant::months();
    const std::size_t count = std::min<std::size_t>(data->size(), static_cast<std::size_t>(labels.size()));
    std::vector<RevenueChartData> chart;
    chart.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const boost::json::value& element = (*data)[index];
        if (!element.is_object()) {
            record_json::fail("revenueData", "object", element);
        }
        const std::string key = std::to_string(index + 1);
        double revenue = 0.0;
        if (const auto* value = element.get_object().if_contains(key);
            value != nullptr && !value->is_null()) {
            bool ok = false;
            const double parsed = json_read::textForm(*value).trimmed().toDouble(&ok);
            revenue = ok && std::isfinite(parsed) ? parsed : 0.0;
        }
        chart.push_back(RevenueChartData{labels.at(static_cast<qsizetype>(index)), revenue});
    }
    return chart;
}

DashboardResponse::DashboardResponse() = default;
DashboardResponse::DashboardResponse(const DashboardResponse&) = default;
DashboardResponse::DashboardResponse(DashboardResponse&&) noexcept = default;
DashboardResponse& DashboardResponse::operator=(const DashboardResponse&) = default;
DashboardResponse& DashboardResponse::operator=(DashboardResponse&&) noexcept = default;
DashboardResponse::~DashboardResponse() = default;

DashboardResponse DashboardResponse::fromJson(const boost::json::object& json) {
    DashboardResponse d;
    d.hasBookingKyc = isTrue(json, "has_booking_kyc");
    d.hasEnrolledBookingKyc = isTrue(json, "has_enrolled_booking_kyc");
    d.status = boolean(json, "status");
    d.totalBooking = integer(json, "total_booking");
    d.totalService = integer(json, "total_service");
    d.todayCash = number(json, "today_cash");
    d.totalCashInHand = number(json, "total_cash_in_hand");
    d.totalActiveHandyman = integer(json, "total_active_handyman");
    d.service = record_json::list<ServiceData>(json, "service");
    d.handyman = record_json::list<UserData>(json, "handyman");
    d.totalRevenue = number(json, "total_revenue");
    d.commission = record_json::member<Commission>(json, "commission");
    d.isEmailVerified = integer(json, "is_email_verified");
    d.providerWallet = record_json::member<ProviderWallet>(json, "provider_wallet");
    d.onlineHandyman = json_read::textList(json, "online_handyman");
    d.postRequests = record_json::list<PostJobData>(json, "post_requests");
    d.upcommingBooking = record_json::list<BookingData>(json, "upcomming_booking");
    d.notificationUnreadCount = number(json, "notification_unread_count");
    d.remainingPayout = number(json, "remaining_payout");
    d.leadStoreSummary = record_json::member<LeadStoreSummary>(json, "lead_store_summary");
    if (const auto* role = present(json, "team_role")) {
        d.teamRole = json_read::textForm(*role);
    }
    const auto* permissions = json.if_contains("team_permissions");
    d.teamPermissions =
        TeamPermissionKeys::fromJson(permissions != nullptr ? *permissions : boost::json::value(nullptr),
                                     d.teamRole.value_or(QStringLiteral("member")));
    d.chart = readRevenueChart(json);
    return d;
}

HandymanDashBoardResponse::HandymanDashBoardResponse() = default;
HandymanDashBoardResponse::HandymanDashBoardResponse(const HandymanDashBoardResponse&) = default;
HandymanDashBoardResponse::HandymanDashBoardResponse(HandymanDashBoardResponse&&) noexcept = default;
HandymanDashBoardResponse& HandymanDashBoardResponse::operator=(const HandymanDashBoardResponse&) = default;
HandymanDashBoardResponse& HandymanDashBoardResponse::operator=(HandymanDashBoardResponse&&) noexcept = default;
HandymanDashBoardResponse::~HandymanDashBoardResponse() = default;

HandymanDashBoardResponse HandymanDashBoardResponse::fromJson(const boost::json::object& json) {
    HandymanDashBoardResponse d;
    d.commission = record_json::member<Commission>(json, "commission");
    d.handymanReviews = record_json::list<RatingData>(json, "handyman_reviews");
    d.status = boolean(json, "status");
    d.todayBooking = number(json, "today_booking");
    d.todayCash = number(json, "today_cash");
    d.totalCashInHand = number(json, "total_cash_in_hand");
    d.totalBooking = number(json, "total_booking");
    d.totalRevenue = number(json, "total_revenue");
    d.upcommingBooking = record_json::list<BookingData>(json, "upcomming_booking");
    d.isHandymanAvailable = integer(json, "isHandymanAvailable");
    d.completedBooking = integer(json, "completed_booking");
    d.chart = readRevenueChart(json);
    d.notificationUnreadCount = number(json, "notification_unread_count");
    d.isEmailVerified = integer(json, "is_email_verified");
    d.remainingPayout = number(json, "remaining_payout");
    d.employeeSplitPercent = number(json, "employee_split_percent");
    d.providerRetainedPercent = number(json, "provider_retained_percent");
    d.splitStatus = text(json, "split_status");
    d.splitRequiresApproval = integer(json, "split_requires_approval");
    return d;
}

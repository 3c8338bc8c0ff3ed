// A referral or concierge request as the back end returns it, read tolerantly, and the display rules the
// request screens share: its type, the status classes, labels, amounts, dates, deal range and commission.
#pragma once

#include "utils/json_read.h"

#include <QDateTime>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

enum class RequestType { refer, concierge, other };

// The tone a status is drawn in; screens map it onto their theme's roles.
enum class StatusColor { redAccent, greenAccent, amberAccent, neutral };

class ZeltoServiceRequest {
public:
    using Keys = std::initializer_list<std::string_view>;

    // Each field from the first of its alias keys that is present and not null (even when that value is
    // unusable): "id"; "service_key", "request_type", "type", "serviceKey"; "service_name", "serviceName",
    // "title", "service"; "status" (else "pending"); "created_at", "createdAt", "created_date", "date"
    // (empty text is no date); "notes", "note", "message"; "commission_aed", "commissionAed",
    // "commission", "amount_aed" (0 when none is present, none when the value is not a number).
    [[nodiscard]] static ZeltoServiceRequest fromJson(const boost::json::object& json);
    // "id", "service_key", "service_name", "status", "created_at", "notes", "commission_aed" in this
    // order, absent values as null; `raw` is not written.
    [[nodiscard]] boost::json::object toJson() const;

    // The first key whose value's text form, trimmed, is not empty.
    [[nodiscard]] std::optional<QString> fieldString(Keys keys) const;
    // The first key whose value is a number, or whose trimmed text reads as an integer or a real number.
    [[nodiscard]] std::optional<double> fieldNum(Keys keys) const;

    std::optional<std::int64_t> id;
    std::optional<QString> serviceKey;
    std::optional<QString> serviceName;
    QString status = QStringLiteral("pending");
    std::optional<QString> createdAt;
    std::optional<QString> notes;
    std::optional<json_read::JsonNumber> commissionAed = json_read::JsonNumber(std::int64_t{0});
    // The whole object as it came, for keys the record does not model.
    boost::json::object raw;
};

namespace service_requests {

[[nodiscard]] RequestType requestTypeOf(const ZeltoServiceRequest& request);

// Substring tests on the lower-cased status; one status may be in several classes.
[[nodiscard]] bool isPendingStatus(const QString& status);
[[nodiscard]] bool isReviewStatus(const QString& status);
[[nodiscard]] bool isApprovedStatus(const QString& status);
[[nodiscard]] bool isCompletedStatus(const QString& status);
[[nodiscard]] bool isRejectedStatus(const QString& status);

// Rejected, then completed, then approved; anything else neutral.
[[nodiscard]] StatusColor statusColor(const QString& status);
// "in_review" → "In Review", "PAID" → "Paid", blank → "Pending".
[[nodiscard]] QString formatStatusLabel(const QString& status);
// Rounded half away from zero, no grouping: "1500 AED".
[[nodiscard]] QString formatAed(double amount);

// An ISO 8601 date, optionally with a time (a blank for the "T") and a zone; blank or unreadable → none.
[[nodiscard]] std::optional<QDateTime> tryParseDate(const std::optional<QString>& text);
// "5 Mar 2025" from the date as written; unreadable text trimmed; none or blank → "Unknown".
[[nodiscard]] QString formatDateSafe(const std::optional<QString>& text);

// "500000 AED - 750000 AED", one amount when the ends are equal or only one is sent, none without either.
[[nodiscard]] std::optional<QString> dealRangeText(const ZeltoServiceRequest& request);
[[nodiscard]] QString displayServiceName(const ZeltoServiceRequest& request);

// `commissionAed`, else the first of "commission_aed", "commission", "amount_aed" that reads as a number.
[[nodiscard]] std::optional<double> commissionValue(const ZeltoServiceRequest& request);
[[nodiscard]] bool hasCommission(const ZeltoServiceRequest& request);
// The commission in AED when above 0, else "Pending review".
[[nodiscard]] QString requestCommissionLabel(const ZeltoServiceRequest& request);

}  // namespace service_requests

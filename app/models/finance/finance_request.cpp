// The finance request record and its tolerant readers.
#include "models/finance/finance_request.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

#include <cmath>

namespace {

// Reads an id through its text form, so a number and a digit string follow one path: 12 and "12"
// both give 12. A missing key, a null and the string "null" give 0.
std::int64_t integerRule(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    const QString text = value == nullptr ? QStringLiteral("null") : json_read::textForm(*value);
    if (text.isEmpty() || text == u"null") {
        return 0;
    }
    // toLongLong alone would also take a sign or surrounding spaces; this check turns "-3", "+5"
    // and " 12" into 0.
    for (const QChar character : text) {
        if (character < u'0' || character > u'9') {
            return 0;
        }
    }
    bool ok = false;
    const qlonglong parsed = text.toLongLong(&ok);
    // Digits can still overflow 64 bits: "9223372036854775808" fails here and gives 0.
    return ok ? parsed : 0;
}

// Takes JSON numbers directly and other values through their text: " 12.5 " gives 12.5, while
// "1,250" does not parse and gives 0. Negative amounts pass unchanged.
double realRule(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    double result = 0;
    if (value->is_double()) {
        result = value->get_double();
    } else if (value->is_int64()) {
        result = static_cast<double>(value->get_int64());
    } else if (value->is_uint64()) {
        result = static_cast<double>(value->get_uint64());
    } else {
        bool ok = false;
        result = json_read::textForm(*value).trimmed().toDouble(&ok);
        if (!ok) {
            return 0;
        }
    }
    // "Infinity" and "NaN" are no amounts.
    return std::isfinite(result) ? result : 0;
}

// Keeps absent apart from present, so an empty string in the JSON does not become none.
std::optional<QString> financeText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

}  // namespace

FinanceRequestModel FinanceRequestModel::fromJson(const boost::json::object& json) {
    FinanceRequestModel model;
    model.id = integerRule(json, "id");
    model.bookingId = integerRule(json, "booking_id");
    // An absent status becomes an empty string, which isOpen counts as not open.
    model.status = financeText(json, "status").value_or(QString());
    model.financePercent = realRule(json, "finance_percent");
    model.interestPercent = realRule(json, "interest_percent");
    model.requestedAmount = realRule(json, "requested_amount");
    model.commissionAmount = realRule(json, "commission_amount");
    model.eligibleCommissionAmount = realRule(json, "eligible_commission_amount");
    model.developerName = financeText(json, "developer_name");
    model.projectName = financeText(json, "project_name");
    model.notes = financeText(json, "notes");
    model.submittedAt = financeText(json, "submitted_at");
    model.approvedAt = financeText(json, "approved_at");
    model.paidAt = financeText(json, "paid_at");
    return model;
}

bool FinanceRequestModel::isOpen() const {
    // The match is exact and case-sensitive, so "Approved" or an unknown status is not open. These
    // are the first five entries of vocabulary(), held separately: a new open status belongs in
    // both.
    for (const char* open : {"pending", "in_review", "needs_docs", "approved", "pending_payment"}) {
        if (status == QLatin1String(open)) {
            return true;
        }
    }
    return false;
}

// For 10000 at 2.5 percent the fee is 250 and the result 9750. Nothing is clamped: a rate above
// 100 makes a positive amount negative.
double FinanceRequestModel::netToAgent() const {
    return requestedAmount - interestPercent / 100.0 * requestedAmount;
}

namespace finance_status {

// Built on the first call and kept, so the returned reference stays valid. fromJson does not check
// statuses against it.
const QStringList& vocabulary() {
    static const QStringList statuses{QStringLiteral("pending"),  QStringLiteral("in_review"),
                                      QStringLiteral("needs_docs"), QStringLiteral("approved"),
                                      QStringLiteral("pending_payment"), QStringLiteral("paid"),
                                      QStringLiteral("rejected"), QStringLiteral("cancelled")};
    return statuses;
}

}  // namespace finance_status

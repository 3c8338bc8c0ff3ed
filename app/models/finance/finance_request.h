// A finance request: the back office's advance against the agent's commission on one deal case, as the
// financing screen, the finance requests list, the request details and the home pages read it. Built
// only from the back end's JSON by fromJson, whose tolerant rules never fail for an object.
#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

struct FinanceRequestModel {
    std::int64_t id = 0;
    std::int64_t bookingId = 0;
    QString status;
    double financePercent = 0;
    double interestPercent = 0;
    double requestedAmount = 0;
    double commissionAmount = 0;
    double eligibleCommissionAmount = 0;
    std::optional<QString> developerName;
    std::optional<QString> projectName;
    std::optional<QString> notes;
    std::optional<QString> submittedAt;
    std::optional<QString> approvedAt;
    std::optional<QString> paidAt;

    // Ids: plain ASCII digits only (12 and "12"); 12.0, "12.0", "-3", "" and null give 0. Amounts and
    // percents: numbers as they are, texts read as decimals, anything else 0. Texts: null or missing is
    // none, any other value its text form. The status stays as received (compared exactly).
    [[nodiscard]] static FinanceRequestModel fromJson(const boost::json::object& json);

    // "pending", "in_review", "needs_docs", "approved" or "pending_payment".
    [[nodiscard]] bool isOpen() const;
    // requestedAmount less the fee (interestPercent of it).
    [[nodiscard]] double netToAgent() const;
};

namespace finance_status {

// The statuses the back end moves a request through, in the order the filters list them.
[[nodiscard]] const QStringList& vocabulary();

}  // namespace finance_status

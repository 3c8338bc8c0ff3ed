// The desktop home's side feeds from the main back end: the open count of the agent's finance requests
// (read by rest_apis::getMyFinanceRequests) and the lead-delivery alerts with their dismissal.
#pragma once

#include "models/finance/finance_request.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One lead-delivery alert (read by lead_home_alerts::readAlert, screens/home/lead_alerts).
struct LeadHomeAlert {
    // The text form of the integer "id" (0 when absent or unreadable): what the dismissal sends.
    QString id;
    std::int64_t leadCount = 0;
    std::int64_t deliveredCount = 0;
    QString title;
    QString message;
};

namespace home_feeds {

using FinanceRequestList = std::vector<FinanceRequestModel>;

// How many of `requests` are open.
[[nodiscard]] int openCount(const FinanceRequestList& requests);

// The alerts of an answer (lead_home_alerts::readAlerts): an item that is not an object fails the
// whole answer.
[[nodiscard]] std::vector<LeadHomeAlert> readLeadHomeAlerts(const boost::json::value& answer);
// GET "lead-store/home-alerts". Failures are raised.
[[nodiscard]] QCoro::Task<std::vector<LeadHomeAlert>> getLeadHomeAlerts();
// POST "lead-store/home-alerts/<id>/dismiss" with an empty JSON object (the id percent-encoded).
// Failures are raised.
[[nodiscard]] QCoro::Task<void> dismissLeadHomeAlert(QString id);

}  // namespace home_feeds

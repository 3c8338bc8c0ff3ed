// The desktop home's side feeds from the main back end: the agent's finance requests (for the open
// count) and the lead-delivery alerts with their dismissal.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One finance request of the agent, as far as the home reads it.
struct FinanceRequestModel {
    std::optional<std::int64_t> id;
    QString status;

    [[nodiscard]] static FinanceRequestModel fromJson(const boost::json::object& json);
    // "pending", "in_review", "needs_docs", "approved" or "pending_payment".
    [[nodiscard]] bool isOpen() const;
};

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

inline constexpr int kFinancePageSize = 25;

using FinanceRequestList = std::vector<FinanceRequestModel>;

// The list of a finance-requests answer: "data"."data" when a list, else "data" when a list, else none.
[[nodiscard]] std::vector<FinanceRequestModel> readFinanceRequests(const boost::json::value& answer);
// GET "finance/my-requests?per_page=25&page=<page>&include_advanced=1" (and "&status=<status>" when
// one is given). Page 1 empties `list` first; the parsed records are appended; `lastPage` hears true
// when fewer than 25 came. Returns the list. Failures are raised.
[[nodiscard]] QCoro::Task<FinanceRequestList> getMyFinanceRequests(int page,
                                                                   std::function<void(bool)> lastPage,
                                                                   std::shared_ptr<FinanceRequestList> list,
                                                                   QString status = {});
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

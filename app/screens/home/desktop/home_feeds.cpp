// The desktop home's finance-request count and lead-delivery alerts.
#include "screens/home/desktop/home_feeds.h"

#include "screens/home/lead_alerts/lead_home_alert_reader.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_api_requests.h"
#include "utils/json_read.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcHomeFeeds, "zelto.home.feeds")

namespace home_feeds {

int openCount(const FinanceRequestList& requests) {
    int open = 0;
    for (const FinanceRequestModel& request : requests) {
        open += request.isOpen() ? 1 : 0;
    }
    return open;
}

std::vector<LeadHomeAlert> readLeadHomeAlerts(const boost::json::value& answer) {
    return lead_home_alerts::readAlerts(answer);
}

QCoro::Task<std::vector<LeadHomeAlert>> getLeadHomeAlerts() {
    // Only the status and the count reach the log, never the body.
    try {
        // The body of this coroutine stays inside the try block so that both a failed request and
        // a malformed alert item pass through the handler below.
        auto sending = network_utils::buildHttpResponse(QStringLiteral("lead-store/home-alerts"));
        const HttpResponse response = co_await std::move(sending);
        qCDebug(lcHomeFeeds) << "Lead home alerts response status:" << response.statusCode;
        const std::optional<boost::json::value> answer = network_utils::handleResponse(response);
        // An answer that yields no JSON value gives an empty list, so the caller sees "no alerts"
        // and not an error.
        std::vector<LeadHomeAlert> alerts = answer ? readLeadHomeAlerts(*answer) : std::vector<LeadHomeAlert>{};
        co_return alerts;
    } catch (const std::exception& error) {
        qCDebug(lcHomeFeeds) << "Lead home alerts exception:" << error.what();
        // The handler adds a log line and nothing else: rethrowing hands the same exception to
        // whoever awaits the task.
        throw;
    }
}

// The id is taken by value because a coroutine may resume after the caller's own string is gone;
// the copy lives in the coroutine frame.
QCoro::Task<void> dismissLeadHomeAlert(QString id) {
    auto sending = rest_requests::postObject(
        QStringLiteral("lead-store/home-alerts/") + rest_requests::encoded(id) + QStringLiteral("/dismiss"),
        boost::json::object{});
    (void)co_await std::move(sending);
}

}  // namespace home_feeds

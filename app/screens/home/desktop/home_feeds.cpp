// The desktop home's finance-request count and lead-delivery alerts.
#include "screens/home/desktop/home_feeds.h"

#include "screens/home/lead_alerts/lead_home_alert_reader.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_api_requests.h"
#include "utils/json_read.h"

#include <boost/json.hpp>


FinanceRequestModel FinanceRequestModel::fromJson(const boost::json::object& json) {
    FinanceRequestModel model;
    if (const boost::json::value* id = json.if_contains("id")) {
        model.id = json_read::tolerantInt(*id);
    }
    model.status = json_read::tolerantText(json, "status").value_or(QString()).trimmed();
    return model;
}

bool FinanceRequestModel::isOpen() const {
    for (const char* open : {"pending", "in_review", "needs_docs", "approved", "pending_payment"}) {
        if (status == QLatin1String(open)) {
            return true;
        }
    }
    return false;
}

namespace home_feeds {

std::vector<FinanceRequestModel> readFinanceRequests(const boost::json::value& answer) {
    std::vector<FinanceRequestModel> rows;
    const boost::json::array* list = nullptr;
    if (const boost::json::object* root = answer.if_object()) {
        if (const boost::json::value* data = root->if_contains("data")) {
            if (const boost::json::object* inner = data->if_object()) {
                if (const boost::json::value* nested = inner->if_contains("data")) {
                    list = nested->if_array();
                }
            } else {
                list = data->if_array();
            }
        }
    }
    if (list == nullptr) {
        return rows;
    }
    for (const boost::json::value& item : *list) {
        if (const boost::json::object* row = item.if_object()) {
            rows.push_back(FinanceRequestModel::fromJson(*row));
        }
    }
    return rows;
}

QCoro::Task<FinanceRequestList> getMyFinanceRequests(int page, std::function<void(bool)> lastPage,
                                                     std::shared_ptr<FinanceRequestList> list,
                                                     QString status) {
    if (!list) {
        list = std::make_shared<FinanceRequestList>();
    }
    QString endpoint = QStringLiteral("finance/my-requests?per_page=%1&page=%2&include_advanced=1")
                           .arg(kFinancePageSize)
                           .arg(page);
    if (!status.isEmpty()) {
        endpoint += QStringLiteral("&status=") + rest_requests::encoded(status);
    }
    auto sending = network_utils::buildHttpResponse(std::move(endpoint));
    const HttpResponse response = co_await std::move(sending);
    const std::optional<boost::json::value> answer = network_utils::handleResponse(response);
    const std::vector<FinanceRequestModel> rows =
        answer ? readFinanceRequests(*answer) : std::vector<FinanceRequestModel>{};
    if (page == 1) {
        list->clear();
    }
    list->insert(list->end(), rows.begin(), rows.end());
    if (lastPage) {
        lastPage(static_cast<int>(rows.size()) < kFinancePageSize);
    }
    co_return *list;
}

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
    auto sending = network_utils::buildHttpResponse(QStringLiteral("lead-store/home-alerts"));
    const HttpResponse response = co_await std::move(sending);
    const std::optional<boost::json::value> answer = network_utils::handleResponse(response);
    co_return answer ? readLeadHomeAlerts(*answer) : std::vector<LeadHomeAlert>{};
}

QCoro::Task<void> dismissLeadHomeAlert(QString id) {
    auto sending = rest_requests::postObject(
        QStringLiteral("lead-store/home-alerts/") + rest_requests::encoded(id) + QStringLiteral("/dismiss"),
        boost::json::object{});
    (void)co_await std::move(sending);
}

}  // namespace home_feeds

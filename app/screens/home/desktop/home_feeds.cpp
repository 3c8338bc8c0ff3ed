// The desktop home's finance-request count and lead-delivery alerts.
#include "screens/home/desktop/home_feeds.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_api_requests.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <initializer_list>
#include <string_view>

namespace {

// The first of `keys` that is present and not null.
const boost::json::value* firstPresent(const boost::json::object& json,
                                       std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (const boost::json::value* value = json.if_contains(key); value != nullptr && !value->is_null()) {
            return value;
        }
    }
    return nullptr;
}

std::int64_t countOf(const boost::json::value* value) {
    if (value == nullptr || value->is_bool()) {
        return 0;
    }
    return json_read::tolerantInt(*value).value_or(0);
}

QString textOf(const boost::json::object& json, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (const std::optional<QString> text = json_read::tolerantText(json, key)) {
            return *text;
        }
    }
    return {};
}

bool looksLikeAlert(const boost::json::object& json) {
    for (const char* key : {"crm_url", "crm_link", "lead_count", "delivered_count", "delivered_leads"}) {
        if (json.contains(key)) {
            return true;
        }
    }
    return false;
}

}  // namespace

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

LeadHomeAlert LeadHomeAlert::fromJson(const boost::json::object& json) {
    LeadHomeAlert alert;
    if (const boost::json::value* id = json.if_contains("id"); id != nullptr && !id->is_null()) {
        alert.id = json_read::textForm(*id).trimmed();
    }
    alert.leadCount = countOf(firstPresent(json, {"lead_count", "total_leads", "count"}));
    const boost::json::value* delivered =
        firstPresent(json, {"delivered_count", "delivered_leads", "lead_delivered_count"});
    alert.deliveredCount = delivered != nullptr ? countOf(delivered) : alert.leadCount;
    alert.title = textOf(json, {"title", "headline"});
    if (alert.title.isEmpty()) {
        alert.title = QStringLiteral("Leads received");
    }
    alert.message = textOf(json, {"message", "body", "description"});
    if (const boost::json::value* purchase = firstPresent(json, {"purchase_id", "lead_purchase_id"})) {
        alert.purchaseId = json_read::tolerantInt(*purchase);
    }
    alert.crmLink = textOf(json, {"crm_url", "crm_link"});
    alert.createdAt = textOf(json, {"created_at"});
    return alert;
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
    const boost::json::array* list = answer.if_array();
    const boost::json::object* root = answer.if_object();
    if (list == nullptr && root != nullptr) {
        const boost::json::value* data = root->if_contains("data");
        if (data != nullptr && data->is_array()) {
            list = &data->get_array();
        } else if (data != nullptr && data->is_object() && data->get_object().contains("alerts") &&
                   data->get_object().at("alerts").is_array()) {
            list = &data->get_object().at("alerts").get_array();
        } else if (const boost::json::value* alerts = root->if_contains("alerts");
                   alerts != nullptr && alerts->is_array()) {
            list = &alerts->get_array();
        }
    }
    std::vector<LeadHomeAlert> alerts;
    if (list != nullptr) {
        for (const boost::json::value& item : *list) {
            if (const boost::json::object* row = item.if_object()) {
                alerts.push_back(LeadHomeAlert::fromJson(*row));
            }
        }
        return alerts;
    }
    if (root != nullptr && looksLikeAlert(*root)) {
        alerts.push_back(LeadHomeAlert::fromJson(*root));
    }
    return alerts;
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

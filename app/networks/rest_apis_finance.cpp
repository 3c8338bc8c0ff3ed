// The finance requests over the shared request function and response handler.
#include "networks/rest_apis_finance.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_api_requests.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace rest_apis {
namespace {

// The answer's "data" when the answer is an object holding one that is not null.
const boost::json::value* dataOf(const std::optional<boost::json::value>& answer) {
    if (!answer || !answer->is_object()) {
        return nullptr;
    }
    const boost::json::value* data = answer->get_object().if_contains("data");
    return data == nullptr || data->is_null() ? nullptr : data;
}

const boost::json::array* itemsOf(const boost::json::value* data) {
    if (data == nullptr) {
        return nullptr;
    }
    if (const boost::json::object* page = data->if_object()) {
        const boost::json::value* inner = page->if_contains("data");
        return inner != nullptr ? inner->if_array() : nullptr;
    }
    return data->if_array();
}

QCoro::Task<std::optional<boost::json::value>> financeAnswer(QString endpoint, std::optional<boost::json::object> body,
                                                    qint64 maxBytes = 0) {
    RequestOptions options;
    if (body) {
        options.method = RequestMethod::Post;
        options.request = network_utils::jsonBody(std::move(*body));
    }
    if (maxBytes > 0) {
        options.maxResponseBytes = maxBytes;
    }
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return network_utils::handleResponse(response);
}

}  // namespace

QCoro::Task<std::vector<FinanceRequestModel>> getMyFinanceRequests(int page, std::function<void(bool)> lastPage,
                                                                   std::shared_ptr<FinanceRequestPages> list,
                                                                   QString status) {
    if (!list) {
        list = std::make_shared<FinanceRequestPages>();
    }
    QString endpoint = QStringLiteral("finance/my-requests?per_page=%1&page=%2&include_advanced=1")
                           .arg(kFinancePageSize)
                           .arg(page);
    if (!status.isEmpty()) {
        endpoint += QStringLiteral("&status=") + rest_requests::encoded(status);
    }
    const auto ticket = list->begin(page);
    std::vector<FinanceRequestModel> rows;
    try {
        auto request = financeAnswer(std::move(endpoint), std::nullopt, rest_requests::kListPageMaxBytes);
        const std::optional<boost::json::value> answer = co_await std::move(request);
        if (const boost::json::array* items = itemsOf(dataOf(answer))) {
            rows.reserve(items->size());
            for (const boost::json::value& item : *items) {
                rows.push_back(FinanceRequestModel::fromJson(json_read::asObject(item, "finance request")));
            }
        }
    } catch (...) {
        list->abandon(ticket);
        throw;
    }
    const bool isLastPage = rows.size() != static_cast<std::size_t>(kFinancePageSize);
    list->deliver(ticket, std::move(rows), [lastPage = std::move(lastPage), isLastPage] {
        if (lastPage) {
            lastPage(isLastPage);
        }
    });
    co_return list->rows();
}

QCoro::Task<FinanceRequestModel> getFinanceRequestById(std::int64_t requestId) {
    auto request = financeAnswer(QStringLiteral("finance/") + rest_requests::encoded(requestId), std::nullopt);
    const std::optional<boost::json::value> answer = co_await std::move(request);
    const boost::json::value* data = dataOf(answer);
    if (data == nullptr) {
        throw FinanceResponseError("Invalid response");
    }
    co_return FinanceRequestModel::fromJson(json_read::asObject(*data, "data"));
}

QCoro::Task<FinanceRequestModel> applyFinanceRequest(bool acceptedTerms, std::int64_t bookingId, double financePercent,
                                                     double interestPercent) {
    boost::json::object body;
    body["booking_id"] = bookingId;
    body["finance_percent"] = financePercent;
    body["interest_percent"] = interestPercent;
    body["accepted_terms"] = acceptedTerms;
    body["include_advanced"] = 1;
    auto request = financeAnswer(QStringLiteral("finance/apply"), std::move(body));
    const std::optional<boost::json::value> answer = co_await std::move(request);
    const boost::json::value* data = dataOf(answer);
    if (data == nullptr) {
        throw FinanceResponseError("Invalid response (data is null)");
    }
    co_return FinanceRequestModel::fromJson(json_read::asObject(*data, "data"));
}

QCoro::Task<std::optional<FinanceRequestModel>> fetchFinanceRequestByBooking(std::int64_t bookingId) {
    boost::json::object body;
    body["booking_id"] = bookingId;
    body["include_advanced"] = 1;
    auto request = financeAnswer(QStringLiteral("finance/by-booking"), std::move(body));
    const std::optional<boost::json::value> answer = co_await std::move(request);
    const boost::json::value* data = dataOf(answer);
    if (data == nullptr) {
        co_return std::nullopt;
    }
    co_return FinanceRequestModel::fromJson(json_read::asObject(*data, "data"));
}

}  // namespace rest_apis

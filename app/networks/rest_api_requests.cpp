// GET and POST helpers of the classic API functions.
#include "networks/rest_api_requests.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "utils/json_read.h"

#include <QUrl>

#include <boost/json.hpp>

namespace rest_requests {

namespace {

RequestOptions postOptions(std::optional<boost::json::object> body) {
    RequestOptions options;
    options.method = RequestMethod::Post;
    if (body) {
        options.request = network_utils::jsonBody(std::move(*body));
    }
    return options;
}

boost::json::object objectOf(const std::optional<boost::json::value>& json) {
    if (!json) {
        return {};
    }
    return json_read::asObject(*json);
}

boost::json::array arrayOf(const std::optional<boost::json::value>& json) {
    if (!json) {
        return json_read::asArray(boost::json::value(nullptr));
    }
    return json_read::asArray(*json);
}

}  // namespace

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString encoded(qint64 value) {
    return encoded(QString::number(value));
}

QCoro::Task<boost::json::object> getObject(QString endpoint, std::optional<HeaderMap> headers) {
    RequestOptions options;
    options.header = std::move(headers);
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return objectOf(network_utils::handleResponse(response));
}

QCoro::Task<boost::json::object> postObject(QString endpoint, std::optional<boost::json::object> body) {
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), postOptions(std::move(body)));
    const HttpResponse response = co_await std::move(sending);
    co_return objectOf(network_utils::handleResponse(response));
}

QCoro::Task<boost::json::object> getListPage(QString endpoint) {
    RequestOptions options;
    options.maxResponseBytes = kListPageMaxBytes;
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return objectOf(network_utils::handleResponse(response));
}

QCoro::Task<boost::json::object> postListPage(QString endpoint, std::optional<boost::json::object> body) {
    RequestOptions options = postOptions(std::move(body));
    options.maxResponseBytes = kListPageMaxBytes;
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return objectOf(network_utils::handleResponse(response));
}

QCoro::Task<boost::json::array> getArray(QString endpoint) {
    auto sending = network_utils::buildHttpResponse(std::move(endpoint));
    const HttpResponse response = co_await std::move(sending);
    co_return arrayOf(network_utils::handleResponse(response));
}

QCoro::Task<boost::json::array> postArray(QString endpoint, std::optional<boost::json::object> body) {
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), postOptions(std::move(body)));
    const HttpResponse response = co_await std::move(sending);
    co_return arrayOf(network_utils::handleResponse(response));
}

}  // namespace rest_requests

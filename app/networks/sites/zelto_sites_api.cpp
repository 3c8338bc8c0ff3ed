#include "networks/sites/zelto_sites_api.h"

#include "networks/rest_api_requests.h"

#include <boost/json.hpp>

namespace ZeltoSitesApi {

QCoro::Task<ZeltoSitesDashboard> dashboard() {
    auto request = rest_requests::getObject(QStringLiteral("zelto-sites/dashboard"));
    const boost::json::object answer = co_await std::move(request);
    const boost::json::value* data = answer.if_contains("data");
    co_return ZeltoSitesDashboard::fromJson(data != nullptr ? *data : boost::json::value());
}

}  // namespace ZeltoSitesApi

#include "networks/social/yevo_api.h"

#include "networks/rest_api_requests.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace rest_apis {

QCoro::Task<YevoOverviewData> yevoOverview() {
    auto request = rest_requests::getObject(QStringLiteral("yevo/overview"));
    const boost::json::object answer = co_await std::move(request);
    const boost::json::value* data = answer.if_contains("data");
    if (data == nullptr || data->is_null()) {
        co_return YevoOverviewData::fromJson(boost::json::object{});
    }
    co_return YevoOverviewData::fromJson(json_read::asObject(*data, "data"));
}

}  // namespace rest_apis

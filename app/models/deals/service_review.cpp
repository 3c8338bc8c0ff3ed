// Reading and writing the reviews answer.
#include "models/deals/service_review.h"

#include <boost/json.hpp>

ServiceReviewResponse ServiceReviewResponse::fromJson(const boost::json::object& json) {
    return ServiceReviewResponse{record_json::list<RatingData>(json, "data")};
}

boost::json::object ServiceReviewResponse::toJson() const {
    boost::json::object json;
    record_json::putList(json, "data", data);
    return json;
}

// The reviews of one employee, and one entry of the about page (built locally, never fetched).
#pragma once

#include "models/deals/booking_detail.h"

#include <boost/json/object.hpp>

#include <QString>

#include <optional>
#include <vector>

struct ServiceReviewResponse {
    std::optional<std::vector<RatingData>> data;

    [[nodiscard]] static ServiceReviewResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct AboutModel {
    // The entry's label.
    QString title;
    // Its icon among the application's assets.
    QString image;
};

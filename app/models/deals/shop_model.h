// A shop: the back end's record of a lead or client of the agent to whom a deal record can be offered.
// Read tolerantly: only its "shop_image" and "services" lists can fail the answer.
#pragma once

#include "models/deals/service_data.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct ShopModel {
    std::int64_t id = -1;
    QString registrationNumber;
    QString name;
    std::int64_t countryId = -1;
    QString countryName;
    std::int64_t stateId = -1;
    QString stateName;
    std::int64_t cityId = -1;
    QString cityName;
    QString address;
    QString shopStartTime;
    QString shopEndTime;
    // Any JSON number as a real (a whole 25 is 25.0); anything else 0.0.
    double latitude = 0.0;
    double longitude = 0.0;
    QString contactNumber;
    QString email;
    QStringList shopImage;
    std::vector<ServiceData> services;
    std::int64_t providerId = -1;
    QString providerName;
    QString providerImage;
    std::int64_t isFavourite = 0;
    // The deal wizard's picker sets it; never read nor written.
    bool isSelected = false;

    [[nodiscard]] static ShopModel fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct ShopListResponse {
    std::vector<ShopModel> data;

    [[nodiscard]] static ShopListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

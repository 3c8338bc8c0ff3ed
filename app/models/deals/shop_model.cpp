// Reading and writing shops.
#include "models/deals/shop_model.h"

#include <boost/json.hpp>

using record_json::integerOr;
using record_json::stringOrEmpty;

ShopModel ShopModel::fromJson(const boost::json::object& json) {
    ShopModel shop;
    shop.id = integerOr(json, "id", -1);
    shop.registrationNumber = stringOrEmpty(json, "registration_number");
    shop.name = stringOrEmpty(json, "name");
    shop.countryId = integerOr(json, "country_id", -1);
    shop.countryName = stringOrEmpty(json, "country_name");
    shop.stateId = integerOr(json, "state_id", -1);
    shop.stateName = stringOrEmpty(json, "state_name");
    shop.cityId = integerOr(json, "city_id", -1);
    shop.cityName = stringOrEmpty(json, "city_name");
    shop.address = stringOrEmpty(json, "address");
    shop.shopStartTime = stringOrEmpty(json, "shop_start_time");
    shop.shopEndTime = stringOrEmpty(json, "shop_end_time");
    shop.latitude = record_json::realOr(json, "latitude", 0.0);
    shop.longitude = record_json::realOr(json, "longitude", 0.0);
    shop.contactNumber = stringOrEmpty(json, "contact_number");
    shop.email = stringOrEmpty(json, "email");
    if (const auto* images = json.if_contains("shop_image"); images != nullptr && images->is_array()) {
        shop.shopImage = json_read::textList(json, "shop_image").value_or(QStringList());
    }
    if (const auto* services = json.if_contains("services"); services != nullptr && services->is_array()) {
        shop.services = record_json::readObjects<ServiceData>(services->get_array(), "services");
    }
    shop.providerId = integerOr(json, "provider_id", -1);
    shop.providerName = stringOrEmpty(json, "provider_name");
    shop.providerImage = stringOrEmpty(json, "provider_image");
    shop.isFavourite = integerOr(json, "is_favourite", 0);
    return shop;
}

boost::json::object ShopModel::toJson() const {
    boost::json::object json;
    json["id"] = id;
    json["registration_number"] = model_json::toJsonText(registrationNumber);
    json["name"] = model_json::toJsonText(name);
    json["country_id"] = countryId;
    json["country_name"] = model_json::toJsonText(countryName);
    json["state_id"] = stateId;
    json["state_name"] = model_json::toJsonText(stateName);
    json["city_id"] = cityId;
    json["city_name"] = model_json::toJsonText(cityName);
    json["address"] = model_json::toJsonText(address);
    json["shop_start_time"] = model_json::toJsonText(shopStartTime);
    json["shop_end_time"] = model_json::toJsonText(shopEndTime);
    json["latitude"] = latitude;
    json["longitude"] = longitude;
    json["contact_number"] = model_json::toJsonText(contactNumber);
    json["email"] = model_json::toJsonText(email);
    record_json::putTextList(json, "shop_image", shopImage);
    json["services"] = record_json::toArray(services);
    json["provider_id"] = providerId;
    json["provider_name"] = model_json::toJsonText(providerName);
    json["provider_image"] = model_json::toJsonText(providerImage);
    json["is_favourite"] = isFavourite;
    return json;
}

ShopListResponse ShopListResponse::fromJson(const boost::json::object& json) {
    ShopListResponse response;
    if (const auto* data = json.if_contains("data"); data != nullptr && data->is_array()) {
        response.data = record_json::readObjects<ShopModel>(data->get_array(), "data");
    }
    return response;
}

boost::json::object ShopListResponse::toJson() const {
    return boost::json::object{{"data", record_json::toArray(data)}};
}

// Reading and writing the deal record detail.
#include "models/deals/service_detail.h"

#include <boost/json.hpp>

using json_read::integer;
using json_read::text;
using model_json::put;
using model_json::putOrNull;

Provider::Provider() = default;
Provider::Provider(const Provider&) = default;
Provider::Provider(Provider&&) noexcept = default;
Provider& Provider::operator=(const Provider&) = default;
Provider& Provider::operator=(Provider&&) noexcept = default;
Provider::~Provider() = default;

Provider Provider::fromJson(const boost::json::object& json) {
    Provider p;
    p.address = text(json, "address");
    p.cityId = integer(json, "city_id");
    p.cityName = text(json, "city_name");
    p.contactNumber = text(json, "contact_number");
    p.countryId = integer(json, "country_id");
    p.createdAt = text(json, "created_at");
    p.description = text(json, "description");
    p.displayName = text(json, "display_name");
    p.email = text(json, "email");
    p.firstName = text(json, "first_name");
    p.id = integer(json, "id");
    p.isFeatured = integer(json, "is_featured");
    p.lastName = text(json, "last_name");
    p.lastNotificationSeen = text(json, "last_notification_seen");
    p.loginType = text(json, "login_type");
    p.profileImage = text(json, "profile_image");
    p.providerId = record_json::anyValue(json, "provider_id");
    p.providertype = text(json, "providertype");
    p.providertypeId = record_json::anyValue(json, "providertype_id");
    p.serviceAddressId = record_json::anyValue(json, "service_address_id");
    p.stateId = integer(json, "state_id");
    p.status = integer(json, "status");
    p.timeZone = text(json, "time_zone");
    p.uid = record_json::anyValue(json, "uid");
    p.updatedAt = text(json, "updated_at");
    p.userType = text(json, "user_type");
    p.username = text(json, "username");
    return p;
}

boost::json::object Provider::toJson() const {
    boost::json::object json;
    putOrNull(json, "address", address);
    putOrNull(json, "city_id", cityId);
    putOrNull(json, "city_name", cityName);
    putOrNull(json, "contact_number", contactNumber);
    putOrNull(json, "country_id", countryId);
    putOrNull(json, "created_at", createdAt);
    put(json, "description", description);
    putOrNull(json, "display_name", displayName);
    putOrNull(json, "email", email);
    putOrNull(json, "first_name", firstName);
    putOrNull(json, "id", id);
    putOrNull(json, "is_featured", isFeatured);
    putOrNull(json, "last_name", lastName);
    putOrNull(json, "last_notification_seen", lastNotificationSeen);
    put(json, "login_type", loginType);
    putOrNull(json, "profile_image", profileImage);
    record_json::putAny(json, "provider_id", providerId);
    putOrNull(json, "providertype", providertype);
    record_json::putAnyOrNull(json, "providertype_id", providertypeId);
    record_json::putAny(json, "service_address_id", serviceAddressId);
    putOrNull(json, "state_id", stateId);
    putOrNull(json, "status", status);
    putOrNull(json, "time_zone", timeZone);
    record_json::putAny(json, "uid", uid);
    putOrNull(json, "updated_at", updatedAt);
    putOrNull(json, "user_type", userType);
    putOrNull(json, "username", username);
    return json;
}

Serviceaddon Serviceaddon::fromJson(const boost::json::object& json) {
    Serviceaddon addon;
    addon.id = record_json::integerOr(json, "id", -1);
    addon.name = record_json::stringOrEmpty(json, "name");
    addon.serviceaddonImage = record_json::stringOrEmpty(json, "serviceaddon_image");
    addon.serviceId = record_json::integerOr(json, "service_id", -1);
    addon.price = record_json::numberOrZero(json, "price");
    addon.status = record_json::integerOr(json, "status", -1);
    addon.deletedAt = record_json::stringOrEmpty(json, "deleted_at");
    addon.createdAt = record_json::stringOrEmpty(json, "created_at");
    addon.updatedAt = record_json::stringOrEmpty(json, "updated_at");
    return addon;
}

boost::json::object Serviceaddon::toJson() const {
    return boost::json::object{{"id", id},
                               {"name", model_json::toJsonText(name)},
                               {"serviceaddon_image", model_json::toJsonText(serviceaddonImage)},
                               {"service_id", serviceId},
                               {"price", model_json::toJsonNumber(price)},
                               {"status", status},
                               {"deleted_at", model_json::toJsonText(deletedAt)},
                               {"created_at", model_json::toJsonText(createdAt)},
                               {"updated_at", model_json::toJsonText(updatedAt)}};
}

ServiceFaq ServiceFaq::fromJson(const boost::json::object& json) {
    return ServiceFaq{text(json, "created_at"),    text(json, "description"), integer(json, "id"),
                      integer(json, "service_id"), integer(json, "status"),   text(json, "title"),
                      text(json, "updated_at")};
}

boost::json::object ServiceFaq::toJson() const {
    boost::json::object json;
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "description", description);
    putOrNull(json, "id", id);
    putOrNull(json, "service_id", serviceId);
    putOrNull(json, "status", status);
    putOrNull(json, "title", title);
    putOrNull(json, "updated_at", updatedAt);
    return json;
}

ServiceDetailResponse ServiceDetailResponse::fromJson(const boost::json::object& json) {
    ServiceDetailResponse detail;
    detail.provider = record_json::member<Provider>(json, "provider");
    detail.ratingData = record_json::list<RatingData>(json, "rating_data");
    detail.serviceFaq = record_json::list<ServiceFaq>(json, "service_faq");
    detail.serviceDetail = record_json::member<ServiceData>(json, "service_detail");
    detail.shop = record_json::list<ShopModel>(json, "shop").value_or(std::vector<ShopModel>{});
    detail.zones = record_json::list<Zones>(json, "zones");
    detail.taxes = record_json::list<TaxData>(json, "taxes");
    detail.serviceaddon = record_json::list<Serviceaddon>(json, "serviceaddon");
    return detail;
}

boost::json::object ServiceDetailResponse::toJson() const {
    boost::json::object json;
    record_json::putMember(json, "provider", provider);
    record_json::putList(json, "rating_data", ratingData);
    record_json::putList(json, "service_faq", serviceFaq);
    record_json::putMember(json, "service_detail", serviceDetail);
    json["shop"] = record_json::toArray(shop);
    record_json::putList(json, "zones", zones);
    record_json::putList(json, "taxes", taxes);
    record_json::putList(json, "serviceaddon", serviceaddon);
    return json;
}

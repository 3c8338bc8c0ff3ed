// Reading and writing the deal record and its member records.
#include "models/deals/service_data.h"

#include <boost/json.hpp>

using json_read::integer;
using json_read::number;
using json_read::text;
using json_read::textList;
using model_json::put;
using model_json::putOrNull;

namespace {

QString typeText(const std::optional<QString>& type) {
    if (!type || *type == QLatin1String("null")) {
        return {};
    }
    return *type;
}

}  // namespace

Attachments Attachments::fromJson(const boost::json::object& json) {
    return Attachments{integer(json, "id"), text(json, "url"), text(json, "name")};
}

boost::json::object Attachments::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "url", url);
    putOrNull(json, "name", name);
    return json;
}

SlotData SlotData::fromJson(const boost::json::object& json) {
    return SlotData{text(json, "day"), textList(json, "slot")};
}

boost::json::object SlotData::toJson() const {
    boost::json::object json;
    putOrNull(json, "day", day);
    if (slot) {
        QStringList unique;
        for (const QString& time : *slot) {
            if (!unique.contains(time)) {
                unique.append(time);
            }
        }
        record_json::putTextList(json, "slot", unique);
    }
    return json;
}

Zones Zones::fromJson(const boost::json::object& json) {
    return Zones{integer(json, "id"), text(json, "name")};
}

boost::json::object Zones::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    return json;
}

ProviderAddressMapping ProviderAddressMapping::fromJson(const boost::json::object& json) {
    ProviderAddressMapping mapping;
    mapping.address = text(json, "address");
    mapping.createdAt = text(json, "created_at");
    mapping.id = integer(json, "id");
    mapping.latitude = text(json, "latitude");
    mapping.longitude = text(json, "longitude");
    mapping.providerId = integer(json, "provider_id");
    mapping.status = record_json::anyValue(json, "status");
    mapping.updatedAt = text(json, "updated_at");
    return mapping;
}

boost::json::object ProviderAddressMapping::toJson() const {
    boost::json::object json;
    putOrNull(json, "address", address);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "id", id);
    putOrNull(json, "latitude", latitude);
    putOrNull(json, "longitude", longitude);
    putOrNull(json, "provider_id", providerId);
    record_json::putAnyOrNull(json, "status", status);
    putOrNull(json, "updated_at", updatedAt);
    return json;
}

ServiceAddressMapping ServiceAddressMapping::fromJson(const boost::json::object& json) {
    ServiceAddressMapping mapping;
    mapping.createdAt = text(json, "created_at");
    mapping.id = integer(json, "id");
    mapping.providerAddressId = integer(json, "provider_address_id");
    mapping.providerAddressMapping =
        record_json::member<ProviderAddressMapping>(json, "provider_address_mapping");
    mapping.serviceId = integer(json, "service_id");
    mapping.updatedAt = text(json, "updated_at");
    return mapping;
}

boost::json::object ServiceAddressMapping::toJson() const {
    boost::json::object json;
    put(json, "created_at", createdAt);
    putOrNull(json, "id", id);
    putOrNull(json, "provider_address_id", providerAddressId);
    record_json::putMember(json, "provider_address_mapping", providerAddressMapping);
    putOrNull(json, "service_id", serviceId);
    put(json, "updated_at", updatedAt);
    return json;
}

ServiceData::ServiceData() = default;
ServiceData::ServiceData(const ServiceData&) = default;
ServiceData::ServiceData(ServiceData&&) noexcept = default;
ServiceData& ServiceData::operator=(const ServiceData&) = default;
ServiceData& ServiceData::operator=(ServiceData&&) noexcept = default;
ServiceData::~ServiceData() = default;

ServiceData ServiceData::fromJson(const boost::json::object& json) {
    ServiceData data;
    data.id = integer(json, "id");
    data.name = text(json, "name");
    data.providerImage = text(json, "provider_image");
    data.categoryId = integer(json, "category_id");
    data.subcategoryId = integer(json, "subcategory_id");
    data.providerId = integer(json, "provider_id");
    data.price = number(json, "price");
    data.priceFormat = record_json::anyValue(json, "price_format");
    data.type = text(json, "type");
    data.discount = number(json, "discount");
    data.duration = text(json, "duration");
    data.status = integer(json, "status");
    data.isSlot = number(json, "is_slot");
    data.visitType = text(json, "visit_type");
    data.description = text(json, "description");
    data.isFeatured = integer(json, "is_featured");
    data.providerName = text(json, "provider_name");
    data.cityId = integer(json, "city_id");
    data.categoryName = text(json, "category_name");
    data.attchments = textList(json, "attchments");
    data.attchmentsArray = record_json::list<Attachments>(json, "attchments_array");
    data.slots = record_json::list<SlotData>(json, "slots");
    data.subcategoryName = text(json, "subcategory_name");
    data.translations = record_json::translations(json, "translations");
    data.totalReview = number(json, "total_review");
    data.totalRating = number(json, "total_rating");
    data.isFavourite = integer(json, "is_favourite");
    data.reason = text(json, "reason");
    data.rejectReason = record_json::stringOrEmpty(json, "reject_reason");
    data.serviceRequestStatus = record_json::stringOrEmpty(json, "service_request_status");
    data.serviceAddressMapping = record_json::list<ServiceAddressMapping>(json, "service_address_mapping");
    data.servicePackage = record_json::list<PackageData>(json, "servicePackage");
    data.advancePaymentSetting = number(json, "advance_payment_setting");
    data.isEnableAdvancePayment = number(json, "is_enable_advance_payment");
    data.advancePaymentAmount = number(json, "advance_payment_amount");
    data.zones = record_json::list<Zones>(json, "zones");
    data.bookingSlot = text(json, "booking_slot");
    data.bookingDate = text(json, "booking_date");
    data.bookingDay = text(json, "booking_day");
    return data;
}

boost::json::object ServiceData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    putOrNull(json, "provider_image", providerImage);
    putOrNull(json, "category_id", categoryId);
    putOrNull(json, "subcategory_id", subcategoryId);
    putOrNull(json, "provider_id", providerId);
    putOrNull(json, "price", price);
    record_json::putAnyOrNull(json, "price_format", priceFormat);
    putOrNull(json, "type", type);
    putOrNull(json, "discount", discount);
    putOrNull(json, "duration", duration);
    putOrNull(json, "status", status);
    putOrNull(json, "is_slot", isSlot);
    putOrNull(json, "visit_type", visitType);
    putOrNull(json, "description", description);
    putOrNull(json, "is_featured", isFeatured);
    putOrNull(json, "provider_name", providerName);
    putOrNull(json, "city_id", cityId);
    putOrNull(json, "category_name", categoryName);
    record_json::putTextList(json, "attchments", attchments);
    record_json::putList(json, "attchments_array", attchmentsArray);
    record_json::putList(json, "slots", slots);
    putOrNull(json, "subcategory_name", subcategoryName);
    record_json::putTranslations(json, "translations", translations);
    putOrNull(json, "total_review", totalReview);
    putOrNull(json, "total_rating", totalRating);
    putOrNull(json, "is_favourite", isFavourite);
    putOrNull(json, "reason", reason);
    json["reject_reason"] = model_json::toJsonText(rejectReason);
    json["service_request_status"] = model_json::toJsonText(serviceRequestStatus);
    record_json::putList(json, "service_address_mapping", serviceAddressMapping);
    record_json::putList(json, "servicePackage", servicePackage);
    putOrNull(json, "advance_payment_setting", advancePaymentSetting);
    putOrNull(json, "is_enable_advance_payment", isEnableAdvancePayment);
    putOrNull(json, "advance_payment_amount", advancePaymentAmount);
    record_json::putListOrNull(json, "zones", zones);
    putOrNull(json, "booking_slot", bookingSlot);
    putOrNull(json, "booking_date", bookingDate);
    putOrNull(json, "booking_day", bookingDay);
    return json;
}

bool ServiceData::isFreeService() const {
    return !price || price->toDouble() == 0;
}

bool ServiceData::isFixedService() const {
    return typeText(type) == QLatin1String("fixed");
}

bool ServiceData::isHourlyService() const {
    return typeText(type) == QLatin1String("hourly");
}

bool ServiceData::isAdvancePayment() const {
    return record_json::numberEquals(isEnableAdvancePayment, 1);
}

bool ServiceData::isSlotAvailable() const {
    return record_json::numberEquals(isSlot, 1);
}

bool ServiceData::isOnlineService() const {
    return visitType && *visitType == QLatin1String("online");
}

PackageData::PackageData() = default;
PackageData::PackageData(const PackageData&) = default;
PackageData::PackageData(PackageData&&) noexcept = default;
PackageData& PackageData::operator=(const PackageData&) = default;
PackageData& PackageData::operator=(PackageData&&) noexcept = default;
PackageData::~PackageData() = default;

PackageData PackageData::fromJson(const boost::json::object& json) {
    PackageData package;
    package.id = integer(json, "id");
    package.name = text(json, "name");
    package.categoryName = text(json, "category_name");
    package.subcategoryName = text(json, "subcategory_name");
    package.description = text(json, "description");
    package.price = number(json, "price");
    package.startDate = text(json, "start_date");
    package.endDate = text(json, "end_date");
    package.status = integer(json, "status");
    package.packageType = text(json, "package_type");
    package.services = record_json::list<ServiceData>(json, "services");
    package.attchmentsArray = record_json::list<Attachments>(json, "attchments_array");
    package.attchments = textList(json, "attchments");
    package.categoryId = integer(json, "category_id");
    package.subcategoryId = integer(json, "subcategory_id");
    package.isFeatured = record_json::anyValue(json, "is_featured");
    package.translations = record_json::translations(json, "translations");
    return package;
}

boost::json::object PackageData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    putOrNull(json, "category_name", categoryName);
    putOrNull(json, "subcategory_name", subcategoryName);
    putOrNull(json, "description", description);
    putOrNull(json, "price", price);
    putOrNull(json, "start_date", startDate);
    putOrNull(json, "end_date", endDate);
    putOrNull(json, "status", status);
    putOrNull(json, "package_type", packageType);
    record_json::putList(json, "services", services);
    record_json::putList(json, "attchments_array", attchmentsArray);
    record_json::putTextList(json, "attchments", attchments);
    putOrNull(json, "category_id", categoryId);
    putOrNull(json, "subcategory_id", subcategoryId);
    record_json::putAnyOrNull(json, "is_featured", isFeatured);
    record_json::putTranslations(json, "translations", translations);
    return json;
}
